// Shows the command-line window for a two-pass job and saves a picture of it:
//   cmdline_shot <out.png> [dark]
#include "base/builders/BuildEnvironment.h"
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/driver/CommandLineView.h"
#include "base/media/VideoFileInfo.h"
#include "base/state/SettingsState.h"
#include "gui/windows/FormCmdLine.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>

// Builds a made-up two-pass job in memory, turns it into command-line text and saves a picture of
// the window showing it. Settings, media info and tool paths go through CommandLineViewBlocks,
// then CommandLineViewLines, and the result fills the window before it is shown. The clip is only
// a path string here, so its streams are set by hand.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool dark = args.contains(QStringLiteral("dark"));
    TAppStrings strings;
    TAppParams ap;
    ap.DarkStyle = dark;
    // Set before the window is built, so its widgets start with the dark colours.
    if (dark) {
        QPalette p;
        p.setColor(QPalette::Base, QColor(32, 32, 32));
        p.setColor(QPalette::Text, QColor(200, 200, 200));
        p.setColor(QPalette::Window, QColor(45, 45, 45));
        p.setColor(QPalette::WindowText, QColor(200, 200, 200));
        QApplication::setPalette(p);
    }
    TSettingsState state(strings);
    state.setItemIndex(QStringLiteral("cbH264_x264_EncodingMode"), 0);
    state.setChecked(QStringLiteral("chH264_x264_2pass"), true);
    TVideoFileInfo info;
    // Clearing comes first, since it would wipe the stream fields set below.
    ClearVideoFileInfo(info);
    info.NumberOfVideoStreams = 1;
    info.VideoStreams[0].Exists = true;
    info.VideoStreams[0].Width = 1920;
    info.VideoStreams[0].Height = 1080;
    info.VideoStreams[0].FPS = 25.0;
    info.NumberOfAudioStreams = 1;
    info.AudioStreams[0].Exists = true;
    info.AudioStreams[0].StreamIndex = 1;
    const TBuildEnvironment env =
        ToolBuildEnvironment(QStringLiteral("/usr/bin/ffmpeg"), QStringLiteral("/usr/bin/ffplay"));
    TFormCmdLine window(ap, strings);
    window.setLines(CommandLineViewLines(
        CommandLineViewBlocks(state, info, env, QStringLiteral("/home/user/Videos/My holiday film.mp4"))));
    window.show();
    // The timer fires only once exec() runs the event loop, which leaves half a second for
    // painting. The lambda can hold main's locals by reference because exec() returns only after
    // quit().
    QTimer::singleShot(500, [&] {
        window.grab().save(args.at(1));
        app.quit();
    });
    return QApplication::exec();
}
