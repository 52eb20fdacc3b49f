// Throughput of the file checksums (CRC-32, MD5 and SHA-256 in one pass) against `md5sum` on
// the same 1 GB file, in the same run. Goal: the three together within 1.5x of md5sum alone.
#include "base/media/FileChecksums.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

// User + system seconds of this process (`who` RUSAGE_SELF) or of its finished children.
double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double runMd5sum(const QString& file) {
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.start(QStringLiteral("md5sum"), {file});
    p.waitForFinished(-1);
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Arguments: [size in MiB, 1024 by default] [rounds, 5 by default].
    const qint64 size =
        argc > 1 ? QByteArray(argv[1]).toLongLong() * 1024 * 1024 : qint64(1024) * 1024 * 1024;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("data.bin"));
    {
        // Random content, so nothing in the pass can profit from zeros.
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        QByteArray block(4 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator generator(42);
        generator.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        for (qint64 written = 0; written < size; written += block.size())
            f.write(block);
    }
    runMd5sum(file); // both read from the page cache from here on
    // Taken in turns, so that both sides see the same load of this shared machine; the best of
    // each counts.
    double md5sum = 1e9;
    double ours = 1e9;
    double md5sumCpu = 1e9;
    double oursCpu = 1e9;
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 5;
    for (int round = 0; round < rounds; ++round) {
        double cpu = cpuSeconds(RUSAGE_CHILDREN);
        md5sum = std::min(md5sum, runMd5sum(file));
        md5sumCpu = std::min(md5sumCpu, cpuSeconds(RUSAGE_CHILDREN) - cpu);
        cpu = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer timer;
        timer.start();
        const TFileChecksums sums = ComputeFileChecksums(file);
        ours = std::min(ours, double(timer.nsecsElapsed()) / 1e9);
        oursCpu = std::min(oursCpu, cpuSeconds(RUSAGE_SELF) - cpu);
        if (!sums.Valid)
            return 1;
    }
    const double mb = double(size) / (1024.0 * 1024.0);
    std::printf("file: %.0f MB, best of %d rounds\n", mb, rounds);
    std::printf("md5sum:                 %.3f s  (%.0f MB/s), CPU %.3f s\n", md5sum, mb / md5sum, md5sumCpu);
    std::printf("CRC-32 + MD5 + SHA-256: %.3f s  (%.0f MB/s), CPU %.3f s on two threads\n", ours, mb / ours,
                oursCpu);
    std::printf("ratio (ours / md5sum):  %.2f  (goal <= 1.50)\n", ours / md5sum);
    // On a busy machine the wall times follow the CPU each side needs.
    std::printf("CPU ratio:              %.2f\n", oursCpu / md5sumCpu);
    return 0;
}
