// Switches the visual style back and forth with 2 000 rows in the file list and the secondary
// windows open (offscreen), and prints the time of one switch (including the repaint it causes)
// against a plain repaint of the same windows in the same run, both as CPU time of the GUI
// thread (what the switch costs, whatever else the machine runs) and as wall time. Goal: within
// 3x.
//
// The widgets painted in each step are counted and printed: a window's plain repaint skips the
// children whose pixels its backing store still holds, while the repaint after a switch draws
// every widget in its new colours (and each first paint in new colours misses the style's
// pixmap cache), so the two steps differ in work as well as in time.
#include "ThreadCpuTime.h"
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/filelist/FileListModel.h"
#include "base/state/SettingsState.h"
#include "gui/convert/ConvertController.h"
#include "gui/style/StyleManager.h"
#include "gui/widgets/SettingsPanel.h"
#include "gui/windows/FormAbout.h"
#include "gui/windows/FormFileInfo.h"
#include "gui/windows/FormListFileEdit.h"
#include "gui/windows/FormMain.h"
#include "gui/windows/FormOptions.h"
#include "gui/windows/FormProgress.h"
#include "gui/windows/FormToolsInfo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

void repaintAll(const QList<QWidget*>& windows) {
    for (QWidget* w : windows)
        w->repaint();
    QApplication::processEvents();
}

// Counts the paint events widgets receive while switched on.
class TPaintCounter : public QObject {
public:
    bool On = false;
    qint64 Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (On && event->type() == QEvent::Paint)
            ++Count;
        return QObject::eventFilter(watched, event);
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int rounds = 40;

    QTemporaryDir dir;
    TAppParams ap;
    InitAppParams(ap, dir.path());
    ap.IniName = dir.filePath(u"vidmill.ini"_s);
    ap.StylesDir = QStringLiteral(VIDARRO_SOURCE_DIR) + u"/share/vidarro/styles"_s;
    ap.FileAnalysis = faNone;
    TAppStrings strings;
    TSettingsState state(strings);
    TFileListModel list;
    for (int i = 0; i < rows; ++i) {
        TFileListRow r;
        r.FileName = u"clip %1.mp4"_s.arg(i, 4, 10, QLatin1Char('0'));
        r.Directory = u"/videos/sample"_s;
        r.FullFileName = r.Directory + u'/' + r.FileName;
        r.bActive = i % 5 != 0;
        list.insertRow(i, r);
    }
    TFormMain window(ap, strings, state, list);
    window.resize(1045, 676);
    window.initStyles(false, false);
    window.show();
    window.showOptions();
    TFormFileInfo info(ap, strings);
    info.show();
    TFormToolsInfo tools(ap, strings);
    tools.show();
    TFormAbout about(strings, u"ffmpeg"_s, u"MediaInfo"_s);
    about.show();
    TFormListFileEdit editor(strings, ap.DataDir);
    editor.show();
    TFormProgress* progress = window.conversion()->progressWindow();
    progress->show();
    QApplication::processEvents();
    const QList<QWidget*> windows{&window, window.optionsWindow(), &info, &tools, &about, &editor, progress};

    TStyleManager& styles = window.styleManager();
    const QStringList cycle{u"Carbon"_s, u"Windows"_s, u"Iceberg Classico"_s, u"Windows"_s};
    // Warm up both paths once.
    repaintAll(windows);
    styles.ChangeStyle(u"Carbon"_s);
    repaintAll(windows);
    styles.ChangeStyle(u"Windows"_s);
    repaintAll(windows);

    TPaintCounter painted;
    app.installEventFilter(&painted);
    std::vector<double> repaint, sw, change, repaintWall, swWall;
    qint64 plainPaints = 0, switchPaints = 0;
    QElapsedTimer wall;
    for (int r = 0; r < rounds; ++r) {
        painted.On = true;
        wall.start();
        qint64 start = threadCpuUs();
        repaintAll(windows);
        repaint.push_back((threadCpuUs() - start) / 1e3);
        repaintWall.push_back(wall.nsecsElapsed() / 1e6);
        plainPaints += std::exchange(painted.Count, 0);
        wall.start();
        start = threadCpuUs();
        styles.ChangeStyle(cycle[r % cycle.size()]);
        change.push_back((threadCpuUs() - start) / 1e3);
        repaintAll(windows);
        sw.push_back((threadCpuUs() - start) / 1e3);
        swWall.push_back(wall.nsecsElapsed() / 1e6);
        switchPaints += std::exchange(painted.Count, 0);
        painted.On = false;
    }
    styles.ChangeStyle(u"Windows"_s);
    const double base = median(repaint);
    const double switching = median(sw);
    out << "rows: " << rows << ", windows: " << windows.size() << "\n";
    out << "widgets painted per step: plain repaint " << plainPaints / rounds << ", switch "
        << switchPaints / rounds << "\n";
    out << "GUI thread CPU time\n";
    out << "plain repaint (median of " << rounds << "): " << base << " ms\n";
    out << "style switch + repaint (median of " << rounds << "): " << switching << " ms\n";
    out << "  of which the switch before the repaint: " << median(change) << " ms\n";
    out << "ratio: " << switching / base << "x (goal: within 3x)\n";
    out << "wall time: plain repaint " << median(repaintWall) << " ms, switch + repaint " << median(swWall)
        << " ms, ratio " << median(swWall) / median(repaintWall) << "x\n";
    return 0;
}
