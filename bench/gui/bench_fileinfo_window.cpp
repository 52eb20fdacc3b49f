// Opening the file information window on a file with 20 streams against one run of ffprobe
// on the same file, in the same run. The window is open when it has been filled and painted;
// it is ready when its MediaInfo and ffprobe pages and the checksums, read on other threads,
// are filled too. Wall times are the best of several rounds; CPU times count this process and
// the programs it ran in the same span (another load on the machine moves them less).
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

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitCode() == 0;
}

double cpuMs(int who) {
    rusage u{};
    getrusage(who, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// CPU time of this process and of the children it has waited for.
double allCpuMs() {
    return cpuMs(RUSAGE_SELF) + cpuMs(RUSAGE_CHILDREN);
}

struct TFigure {
    std::vector<double> Values;
    void add(double v) { Values.push_back(v); }
    double best() const { return *std::min_element(Values.begin(), Values.end()); }
    double median() const {
        std::vector<double> v = Values;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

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
    TFigure probeWall, probeCpu, open, mediaInfo, ffprobePage, checksums, ready, readyCpu, read;
    const int rounds = 7;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        double cpu0 = cpuMs(RUSAGE_CHILDREN);
        timer.start();
        run(ap.ffprobe, {QStringLiteral("-hide_banner"), QStringLiteral("-show_format"),
                         QStringLiteral("-show_streams"), QStringLiteral("-show_chapters"),
                         QStringLiteral("-print_format"), QStringLiteral("ini"), QStringLiteral("-i"), file});
        probeWall.add(double(timer.nsecsElapsed()) / 1e6);
        probeCpu.add(cpuMs(RUSAGE_CHILDREN) - cpu0);

        // The record the main window hands over, read off the GUI thread before the window is filled.
        timer.restart();
        const TVideoFileInfo again = GetVideoFileInfo(file, ap.ffmpeg, ap.MediaInfoDll);
        read.add(double(timer.nsecsElapsed()) / 1e6);
        if (again.NumberOfAudioStreams != info.NumberOfAudioStreams)
            return 1;

        window.hide();
        QEventLoop loop;
        double miAt = 0, probeAt = 0, sumsAt = 0;
        bool detailsDone = false, sumsDone = false;
        const auto stopWhenReady = [&] {
            if (detailsDone && sumsDone)
                loop.quit();
        };
        QList<QMetaObject::Connection> links;
        links << QObject::connect(&window, &TFormFileInfo::mediaInfoReady, &loop,
                                  [&] { miAt = double(timer.nsecsElapsed()) / 1e6; });
        links << QObject::connect(&window, &TFormFileInfo::probeReady, &loop,
                                  [&] { probeAt = double(timer.nsecsElapsed()) / 1e6; });
        links << QObject::connect(&window, &TFormFileInfo::detailsReady, &loop, [&] {
            detailsDone = true;
            stopWhenReady();
        });
        links << QObject::connect(&window, &TFormFileInfo::checksumsReady, &loop, [&] {
            sumsAt = double(timer.nsecsElapsed()) / 1e6;
            sumsDone = true;
            stopWhenReady();
        });
        cpu0 = allCpuMs();
        timer.restart();
        window.UpdateList(info, 1, 1);
        window.show();
        window.repaint();
        open.add(double(timer.nsecsElapsed()) / 1e6);
        loop.exec();
        ready.add(double(timer.nsecsElapsed()) / 1e6);
        readyCpu.add(allCpuMs() - cpu0);
        mediaInfo.add(miAt);
        ffprobePage.add(probeAt);
        checksums.add(sumsAt);
        for (const auto& link : links)
            QObject::disconnect(link);
    }
    std::printf("streams: %d video + %d audio; %d rounds, best (median)\n", int(info.NumberOfVideoStreams),
                int(info.NumberOfAudioStreams), rounds);
    std::printf("one ffprobe run:                    %6.1f ms (%6.1f)   CPU %6.1f ms (%6.1f)\n",
                probeWall.best(), probeWall.median(), probeCpu.best(), probeCpu.median());
    std::printf("window open (filled, painted):      %6.1f ms (%6.1f)\n", open.best(), open.median());
    std::printf("  MediaInfo page filled at:         %6.1f ms (%6.1f)\n", mediaInfo.best(),
                mediaInfo.median());
    std::printf("  ffprobe page filled at:           %6.1f ms (%6.1f)\n", ffprobePage.best(),
                ffprobePage.median());
    std::printf("  checksums shown at:               %6.1f ms (%6.1f)\n", checksums.best(),
                checksums.median());
    std::printf("window ready (every page filled):   %6.1f ms (%6.1f)   CPU %6.1f ms (%6.1f)\n", ready.best(),
                ready.median(), readyCpu.best(), readyCpu.median());
    std::printf("ratio open / ffprobe:               %6.2f  (goal < 1.00)\n", open.best() / probeWall.best());
    std::printf("ratio ready / ffprobe:              %6.2f  (median %.2f; CPU %.2f)\n",
                ready.best() / probeWall.best(), ready.median() / probeWall.median(),
                readyCpu.median() / probeCpu.median());
    std::printf("probe of the file (ffmpeg -i and MediaInfo, before the window is filled): %.1f ms\n",
                read.best());
    std::printf("ratio (probe + ready) / ffprobe:    %6.2f\n",
                (read.best() + ready.best()) / probeWall.best());
    return 0;
}
