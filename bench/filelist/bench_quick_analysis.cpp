// Adds 2 000 copies of one tiny clip with the quick analysis, read by one worker and by the pool
// of one worker per processor, and compares each time with one `mediainfo` command-line run
// over the same files. Wall time decides; the CPU time of each side is printed as well, since
// it does not depend on what else the machine runs.
//
// bench_filelist_quick_analysis [count [workers]]: with `workers` only that pool runs (no
// `mediainfo` run, no ratio), for profiling.
#include "base/core/ToolLocators.h"
#include "base/filelist/AnalysisPool.h"
#include "base/filelist/ExtFileInfo.h"
#include "base/filelist/FileListModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

double processCpuMs() {
    timespec t = {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double childrenCpuMs() {
    rusage u = {};
    getrusage(RUSAGE_CHILDREN, &u);
    return (double(u.ru_utime.tv_sec) + double(u.ru_stime.tv_sec)) * 1e3 +
           (double(u.ru_utime.tv_usec) + double(u.ru_stime.tv_usec)) / 1e3;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int onlyWorkers = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : -1;
    QTemporaryDir tmp;
    const QString clips = tmp.filePath(u"clips"_s);
    QDir().mkpath(clips);
    const QString first = clips + u"/clip0000.mp4"_s;
    QProcess ff;
    ff.start(
        u"ffmpeg"_s,
        {u"-hide_banner"_s, u"-v"_s,      u"error"_s,     u"-y"_s,
         u"-f"_s,           u"lavfi"_s,   u"-i"_s,        u"testsrc2=size=160x120:rate=25:duration=0.4"_s,
         u"-f"_s,           u"lavfi"_s,   u"-i"_s,        u"sine=duration=0.4"_s,
         u"-c:v"_s,         u"libx264"_s, u"-preset"_s,   u"ultrafast"_s,
         u"-c:a"_s,         u"aac"_s,     u"-shortest"_s, first});
    if (!ff.waitForFinished(-1) || ff.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed\n");
        return 1;
    }
    QStringList files{first};
    for (int i = 1; i < count; ++i) {
        const QString copy = clips + u"/clip%1.mp4"_s.arg(i, 4, 10, QChar(u'0'));
        QFile::copy(first, copy);
        files << copy;
    }

    // The same analysis on one worker (the list read one file after the other) and on the pool
    // of one worker per processor.
    TExtInfoEnv env;
    env.Analysis = faQuick;
    env.MediaInfoLibrary = FindSystemMediaInfoLibrary();
    auto analyse = [&](int workers, int& rows, int& analysed, double& cpuMs) {
        const double cpu0 = processCpuMs();
        QElapsedTimer clock;
        clock.start();
        TFileListModel m;
        m.addFolder(clips);
        TAnalysisPool pool(m, env, workers);
        pool.start(false);
        pool.applyAll();
        const double ms = clock.nsecsElapsed() / 1e6;
        cpuMs = processCpuMs() - cpu0;
        rows = m.rowCount();
        analysed = 0;
        for (const TFileListRow& r : m.rows())
            analysed += r.Duration > 0 ? 1 : 0;
        return ms;
    };
    int rows = 0;
    int analysed = 0;
    if (onlyWorkers >= 0) {
        double cpuMs = 0;
        const double ms = analyse(onlyWorkers, rows, analysed, cpuMs);
        std::printf(
            "add folder + quick analysis, %d workers: %d rows (%d with a duration) in %.1f ms, %.1f ms CPU\n",
            onlyWorkers, rows, analysed, ms, cpuMs);
        return 0;
    }

    const QString mediainfo = QStandardPaths::findExecutable(u"mediainfo"_s);
    QElapsedTimer t;
    const double childCpu0 = childrenCpuMs();
    t.start();
    QProcess mi;
    mi.start(mediainfo, files);
    mi.waitForFinished(-1);
    const qsizetype reportBytes = mi.readAllStandardOutput().size();
    const double miMs = t.nsecsElapsed() / 1e6;
    const double miCpuMs = childrenCpuMs() - childCpu0;

    double serialCpuMs = 0;
    const double serialMs = analyse(1, rows, analysed, serialCpuMs);
    std::printf("mediainfo CLI: %d files in %.1f ms, %.1f ms CPU (%lld bytes of report)\n", int(files.size()),
                miMs, miCpuMs, static_cast<long long>(reportBytes));
    std::printf(
        "add folder + quick analysis, 1 worker: %d rows (%d with a duration) in %.1f ms, %.1f ms CPU\n", rows,
        analysed, serialMs, serialCpuMs);
    const int workers = qMax(1, QThread::idealThreadCount());
    double poolCpuMs = 0;
    const double poolMs = analyse(0, rows, analysed, poolCpuMs);
    std::printf(
        "add folder + quick analysis, %d workers: %d rows (%d with a duration) in %.1f ms, %.1f ms CPU\n",
        workers, rows, analysed, poolMs, poolCpuMs);
    std::printf("ratio add / mediainfo: 1 worker %.2f, %d workers %.2f (CPU: %.2f, %.2f)\n", serialMs / miMs,
                workers, poolMs / miMs, serialCpuMs / miCpuMs, poolCpuMs / miCpuMs);
    return 0;
}
