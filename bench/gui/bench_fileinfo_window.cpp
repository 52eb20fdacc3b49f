// Opening the file information window on a file with 20 streams against one run of ffprobe
// on the same file, in the same run. The window is open when it has been filled and painted;
// its MediaInfo and ffprobe pages and the checksums follow from other threads (their time is
// printed too).
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/ToolLocators.h"
#include "base/media/VideoProbe.h"
#include "gui/windows/FormFileInfo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TAppParams ap;
    InitAppParams(ap, dir.filePath(QStringLiteral("app")));
    GetFFmpegExe(ap);
    GetFFprobeExe(ap);
    GetMediaInfoDll(ap);
    const QString file = dir.filePath(QStringLiteral("twenty.mkv"));
    QStringList args{QStringLiteral("-v"), QStringLiteral("error"),
                     QStringLiteral("-f"), QStringLiteral("lavfi"),
                     QStringLiteral("-i"), QStringLiteral("testsrc2=size=160x120:rate=25:duration=2")};
    for (int i = 0; i < 19; ++i)
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=frequency=%1:duration=2").arg(300 + 40 * i);
    for (int i = 0; i < 20; ++i)
        args << QStringLiteral("-map") << QString::number(i);
    args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
         << QStringLiteral("ultrafast") << QStringLiteral("-c:a") << QStringLiteral("aac") << file;
    if (!run(ap.ffmpeg, args))
        return 1;

    const TVideoFileInfo info = GetVideoFileInfo(file, ap.ffmpeg, ap.MediaInfoDll);
    TFormFileInfo window(ap, TAppStrings::english());
    window.setToolsInfoProvider([] { return QString(); });
    double probeBest = 1e9, openBest = 1e9, detailsBest = 1e9, readBest = 1e9;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        run(ap.ffprobe, {QStringLiteral("-hide_banner"), QStringLiteral("-show_format"),
                         QStringLiteral("-show_streams"), QStringLiteral("-show_chapters"),
                         QStringLiteral("-print_format"), QStringLiteral("ini"), QStringLiteral("-i"), file});
        probeBest = std::min(probeBest, double(timer.nsecsElapsed()) / 1e6);

        // The record the main window hands over, read off the GUI thread before the window is filled.
        timer.restart();
        const TVideoFileInfo again = GetVideoFileInfo(file, ap.ffmpeg, ap.MediaInfoDll);
        readBest = std::min(readBest, double(timer.nsecsElapsed()) / 1e6);
        if (again.NumberOfAudioStreams != info.NumberOfAudioStreams)
            return 1;

        window.hide();
        QEventLoop loop;
        QObject::connect(&window, &TFormFileInfo::detailsReady, &loop, &QEventLoop::quit);
        timer.restart();
        window.UpdateList(info, 1, 1);
        window.show();
        window.repaint();
        const double open = double(timer.nsecsElapsed()) / 1e6;
        loop.exec();
        const double details = double(timer.nsecsElapsed()) / 1e6;
        openBest = std::min(openBest, open);
        detailsBest = std::min(detailsBest, details);
    }
    std::printf("streams: %d video + %d audio\n", int(info.NumberOfVideoStreams),
                int(info.NumberOfAudioStreams));
    std::printf("one ffprobe run:                 %.1f ms\n", probeBest);
    std::printf("window open (filled, painted):   %.1f ms\n", openBest);
    std::printf("MediaInfo and ffprobe pages in:  %.1f ms\n", detailsBest);
    std::printf("ratio (open / ffprobe):          %.2f  (goal < 1.00)\n", openBest / probeBest);
    std::printf("probe of the file (ffmpeg -i and MediaInfo, before the window is filled): %.1f ms\n",
                readBest);
    std::printf("ratio (probe + open) / ffprobe:  %.2f\n", (readBest + openBest) / probeBest);
    return 0;
}
