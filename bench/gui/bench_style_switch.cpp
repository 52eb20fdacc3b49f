// Switches the visual style back and forth with 2 000 rows in the file list and the secondary
// windows open (offscreen), and prints the time of one switch (including the repaint it causes)
// against a plain repaint of the same windows in the same run, both as CPU time of the GUI
// thread (what the switch costs, whatever else the machine runs) and as wall time. Goal: within
// 3x.
//
// Two baselines are measured, with the paint events and the widgets they reach counted: a
// window's own repaint() skips the children whose pixels its backing store still holds (part of
// the widgets), while the full repaint paints every visible widget of the same windows once.
// The goal's figure is the ratio against the full repaint: the switch has to redraw all those
// widgets, so that is the plain repaint of the same windows; the other ratio is printed so the
// smaller baseline misleads nobody. The switch's own update flush (with or without the forced
// repaint() here) paints some widgets twice, the dialog windows themselves among them, hence
// its paint count above its widget count.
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
#include <QHash>
#include <QImage>
#include <QLayout>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// What a window's own repaint() does: its backing store keeps the pixels of some children, so
// only part of the widgets paint.
void repaintAll(const QList<QWidget*>& windows) {
    for (QWidget* w : windows)
        w->repaint();
    QApplication::processEvents();
}

// Every visible widget of the windows painted exactly once, in the same style code, into an
// image of each window's size (the offscreen backing store is such an image too). Marking every
// widget dirty instead makes the backing store paint some windows twice, so that would not be
// the same work either.
class TFullRepaint {
public:
    void run(const QList<QWidget*>& windows) {
        for (QWidget* w : windows) {
            QImage& image = Images[w];
            if (image.size() != w->size())
                image = QImage(w->size(), QImage::Format_ARGB32_Premultiplied);
            w->render(&image);
        }
    }

private:
    QHash<QWidget*, QImage> Images;
};

// Counts the paint events widgets receive while switched on, and how many widgets got them.
class TPaintCounter : public QObject {
public:
    bool On = false;
    qint64 Count = 0;
    QSet<QObject*> Widgets;

    qint64 takeCount() {
        Widgets.clear();
        return std::exchange(Count, 0);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (On && event->type() == QEvent::Paint) {
            ++Count;
            Widgets.insert(watched);
        }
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
    // One timed step: GUI-thread CPU and wall time, paints and distinct widgets painted.
    struct TStep {
        std::vector<double> Cpu, Wall;
        qint64 Paints = 0, Widgets = 0;
    };
    TStep partial, full, sw;
    TFullRepaint fullRepaint;
    std::vector<double> change;
    QElapsedTimer wall;
    auto measure = [&](TStep& step, auto&& work) {
        painted.On = true;
        wall.start();
        const qint64 start = threadCpuUs();
        work();
        step.Cpu.push_back((threadCpuUs() - start) / 1e3);
        step.Wall.push_back(wall.nsecsElapsed() / 1e6);
        painted.On = false;
        step.Widgets += painted.Widgets.size();
        step.Paints += painted.takeCount();
    };
    for (int r = 0; r < rounds; ++r) {
        measure(partial, [&] { repaintAll(windows); });
        measure(full, [&] { fullRepaint.run(windows); });
        measure(sw, [&] {
            const qint64 start = threadCpuUs();
            styles.ChangeStyle(cycle[r % cycle.size()]);
            change.push_back((threadCpuUs() - start) / 1e3);
            repaintAll(windows);
        });
    }
    styles.ChangeStyle(u"Windows"_s);
    out << "rows: " << rows << ", windows: " << windows.size() << ", rounds: " << rounds << " (medians)\n";
    auto line = [&](const char* name, const TStep& step) {
        out << name << ": CPU " << median(step.Cpu) << " ms, wall " << median(step.Wall) << " ms, "
            << step.Paints / rounds << " paints of " << step.Widgets / rounds << " widgets\n";
    };
    line("plain repaint (window repaint(), part of the widgets)", partial);
    line("full repaint (every visible widget once, render())", full);
    line("style switch + repaint", sw);
    out << "  of which the switch before the repaint: CPU " << median(change) << " ms\n";
    out << "ratio against the full repaint (the goal's figure, within 3x): CPU "
        << median(sw.Cpu) / median(full.Cpu) << "x, wall " << median(sw.Wall) / median(full.Wall) << "x\n";
    out << "ratio against the partial repaint (fewer widgets painted): CPU "
        << median(sw.Cpu) / median(partial.Cpu) << "x, wall " << median(sw.Wall) / median(partial.Wall)
        << "x\n";
    return 0;
}
