// Converts two clips from the main window (the first at real time, the second unreadable) and
// saves pictures of the progress window in the middle of the first and of the errors window at
// the end (run under Xvfb by hand; not a test):
//   convert_shot <folder for the pictures>
#include "TestMedia.h"
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/ToolLocators.h"
#include "base/driver/DriverSignals.h"
#include "base/filelist/FileListModel.h"
#include "base/state/SettingsState.h"
#include "gui/convert/ConvertController.h"
#include "gui/windows/FormErrors.h"
#include "gui/windows/FormMain.h"
#include "gui/windows/FormProgress.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString shots = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"."_s;
    QDir().mkpath(shots);
    QTemporaryDir dir;
    const QString a = dir.filePath(u"Holiday at the sea.mkv"_s);
    const QString b = dir.filePath(u"broken.mkv"_s);
    TestMedia::makeClip(a, 6.0, 320, 240);
    {
        QFile src(a);
        QFile dst(b);
        if (src.open(QIODevice::ReadOnly) && dst.open(QIODevice::WriteOnly))
            dst.write(src.read(3000));
    }
    TAppParams ap;
    InitAppParams(ap, dir.path());
    ap.IniName = dir.filePath(u"vidmill.ini"_s);
    ap.ffmpeg = TestMedia::ffmpeg();
    ap.ffprobe = TestMedia::ffprobe();
    ap.MediaInfoDll = FindSystemMediaInfoLibrary();
    ap.FileAnalysis = faNone;
    TAppStrings strings;
    TSettingsState state(strings);
    state.setItemIndex(u"cbOutDirMode"_s, 4);
    state.setText(u"cbOutDir"_s, dir.filePath(u"out"_s));
    state.setLines(u"meVideoFilters"_s, {u"realtime"_s});
    TFileListModel list;
    list.AddToList(a, true);
    list.AddToList(b, true);
    TFormMain window(ap, strings, state, list);
    window.initStyles(false, false); // the system look with its designed colours, as at start-up
    window.show();
    TConvertController& conv = *window.conversion();
    conv.dialogs.Ask = [](const QString&) { return false; };
    bool shot = false;
    QObject::connect(&conv.driverSignals(), &TDriverSignals::progressUpdated, &window,
                     [&](const TProgressPosition&, const TProgressValues&, int percent) {
                         if (shot || percent < 40)
                             return;
                         shot = true;
                         QTimer::singleShot(1200, &window, [&] {
                             conv.progressWindow()->grab().save(shots + u"/progress.png"_s);
                         });
                     });
    QEventLoop loop;
    QObject::connect(&conv, &TConvertController::runFinished, &loop, [&] {
        QTimer::singleShot(500, &loop, [&] {
            conv.errorsWindow()->grab().save(shots + u"/errors.png"_s);
            window.grab().save(shots + u"/main.png"_s);
            loop.quit();
        });
    });
    window.startConversion();
    loop.exec();
    return 0;
}
