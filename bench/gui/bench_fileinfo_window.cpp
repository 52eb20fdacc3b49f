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
#include <QFile>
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

    TFormFileInfo window(ap, TAppStrings::english());
    window.setToolsInfoProvider([] { return QString(); });
    TFigure probeWall, probeCpu, read, open, mediaInfo, ffprobePage, checksums, ready, readyCpu, fromName,
        fromNameCpu;
    int videoStreams = 0, audioStreams = 0;
    const int rounds = 7;
    for (int round = 0; round < rounds; ++round) {
        // A new copy each round: nothing the window read in an earlier round counts for it.
        const QString copy = dir.filePath(QStringLiteral("twenty-%1.mkv").arg(round));
        const QString copy2 = dir.filePath(QStringLiteral("twenty-%1b.mkv").arg(round));
        if (!QFile::copy(file, copy) || !QFile::copy(file, copy2))
            return 1;
        QElapsedTimer timer;
        double cpu0 = cpuMs(RUSAGE_CHILDREN);
        timer.start();
        run(ap.ffprobe, {QStringLiteral("-hide_banner"), QStringLiteral("-show_format"),
                         QStringLiteral("-show_streams"), QStringLiteral("-show_chapters"),
                         QStringLiteral("-print_format"), QStringLiteral("ini"), QStringLiteral("-i"), copy});
        probeWall.add(double(timer.nsecsElapsed()) / 1e6);
        probeCpu.add(cpuMs(RUSAGE_CHILDREN) - cpu0);

        // The record as the list or an earlier probe would hand it over.
        timer.restart();
        const TVideoFileInfo info = GetVideoFileInfo(copy, ap.ffmpeg, ap.MediaInfoDll);
        read.add(double(timer.nsecsElapsed()) / 1e6);
        videoStreams = info.NumberOfVideoStreams;
        audioStreams = info.NumberOfAudioStreams;

        // 1. From the record: UpdateList until every page is filled.
        window.hide();
        double miAt = 0, probeAt = 0, sumsAt = 0;
        {
            QEventLoop loop;
            bool details = false, sums = false;
            const auto check = [&] {
                if (details && sums)
                    loop.quit();
            };
            QList<QMetaObject::Connection> links;
            links << QObject::connect(&window, &TFormFileInfo::mediaInfoReady, &loop,
                                      [&] { miAt = double(timer.nsecsElapsed()) / 1e6; });
            links << QObject::connect(&window, &TFormFileInfo::probeReady, &loop,
                                      [&] { probeAt = double(timer.nsecsElapsed()) / 1e6; });
            links << QObject::connect(&window, &TFormFileInfo::detailsReady, &loop, [&] {
                details = true;
                check();
            });
            links << QObject::connect(&window, &TFormFileInfo::checksumsReady, &loop, [&] {
                sumsAt = double(timer.nsecsElapsed()) / 1e6;
                sums = true;
                check();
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
            for (const auto& link : links)
                QObject::disconnect(link);
        }
        mediaInfo.add(miAt);
        ffprobePage.add(probeAt);
        checksums.add(sumsAt);

        // 2. From the file name alone, as the main window asks: the record is probed beside the
        // other reads.
        {
            QEventLoop loop;
            bool details = false, sums = false;
            const auto check = [&] {
                if (details && sums && window.shownFile() == copy2)
                    loop.quit();
            };
            QList<QMetaObject::Connection> links;
            links << QObject::connect(&window, &TFormFileInfo::detailsReady, &loop, [&] {
                details = true;
                check();
            });
            links << QObject::connect(&window, &TFormFileInfo::checksumsReady, &loop, [&] {
                sums = true;
                check();
            });
            links << QObject::connect(&window, &TFormFileInfo::basicInfoShown, &loop, check);
            cpu0 = allCpuMs();
            timer.restart();
            window.ShowFile(copy2);
            window.repaint();
            loop.exec();
            fromName.add(double(timer.nsecsElapsed()) / 1e6);
            fromNameCpu.add(allCpuMs() - cpu0);
            for (const auto& link : links)
                QObject::disconnect(link);
        }
    }
    std::printf("streams: %d video + %d audio; %d rounds, best (median)\n", videoStreams, audioStreams,
                rounds);
    std::printf("one ffprobe run:                    %6.1f ms (%6.1f)   CPU %6.1f ms (%6.1f)\n",
                probeWall.best(), probeWall.median(), probeCpu.best(), probeCpu.median());
    std::printf("from the record (UpdateList):\n");
    std::printf("  window open (filled, painted):    %6.1f ms (%6.1f)\n", open.best(), open.median());
    std::printf("  MediaInfo page filled at:         %6.1f ms (%6.1f)\n", mediaInfo.best(),
                mediaInfo.median());
    std::printf("  ffprobe page filled at:           %6.1f ms (%6.1f)\n", ffprobePage.best(),
                ffprobePage.median());
    std::printf("  checksums shown at:               %6.1f ms (%6.1f)\n", checksums.best(),
                checksums.median());
    std::printf("  every page filled at:             %6.1f ms (%6.1f)   CPU %6.1f ms (%6.1f)\n", ready.best(),
                ready.median(), readyCpu.best(), readyCpu.median());
    std::printf("from the file name (ShowFile: record probed beside the other reads):\n");
    std::printf("  every page filled at:             %6.1f ms (%6.1f)   CPU %6.1f ms (%6.1f)\n",
                fromName.best(), fromName.median(), fromNameCpu.best(), fromNameCpu.median());
    std::printf("  (the record alone, ffmpeg -i and MediaInfo: %.1f ms (%.1f))\n", read.best(),
                read.median());
    std::printf("ratio open / ffprobe:               %6.2f  (goal < 1.00)\n", open.best() / probeWall.best());
    // Each round's figure against that round's own ffprobe run, the median of the rounds: a
    // load that comes and goes on the machine moves it less.
    const auto paired = [&probeWall](const TFigure& figure) {
        TFigure ratios;
        for (size_t i = 0; i < figure.Values.size(); ++i)
            ratios.add(figure.Values[i] / probeWall.Values[i]);
        return ratios.median();
    };
    std::printf("ratio ready from record / ffprobe:  %6.2f  (median %.2f, paired %.2f)\n",
                ready.best() / probeWall.best(), ready.median() / probeWall.median(), paired(ready));
    std::printf("ratio ready from name / ffprobe:    %6.2f  (median %.2f, paired %.2f)\n",
                fromName.best() / probeWall.best(), fromName.median() / probeWall.median(), paired(fromName));
    return 0;
}
