// Pipes a large recorded-like ffmpeg console output through the line-list runner and compares
// its time with `cat` of the same bytes into /dev/null, both started through QProcess here.
// Also compares the cost per line of a short and a long list (it must not grow with the list).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include "base/runner/ConsoleRunner.h"

namespace {

// Progress updates end in a carriage return alone, as on a console that redraws one line; header,
// log lines and summary end in a line feed, so the runner meets both.
QByteArray ffmpegLikeOutput(int progressLines) {
    QByteArray out;
    out.reserve(qsizetype(progressLines) * 100);
    for (int i = 0; i < 30; ++i)
        out += "  Stream #0:" + QByteArray::number(i) +
               ": Video: h264 (High), yuv420p(progressive), 1920x1080\n";
    for (int i = 1; i <= progressLines; ++i) {
        // For i = 61 this gives frame 61, size 427kB and time 00:00:01.00: the seconds wrap at 60
        // and the minutes stay 00.
        out += "frame=" + QByteArray::number(i).rightJustified(6, ' ') +
               " fps= 30 q=28.0 size=   " + QByteArray::number(i * 7) +
               "kB time=00:00:" + QByteArray::number(i % 60).rightJustified(2, '0') +
               ".00 bitrate=1234.5kbits/s speed=1.23x    \r";
        // The leading line feed closes the progress text before it; 250000 progress lines get 50
        // of these.
        if (i % 5000 == 0)
            out += "\n[libx264 @ 0x5555] frame I:12 Avg QP:20.00 size: 12345\n";
    }
    out += "\nvideo:1234kB audio:56kB subtitle:0kB other streams:0kB global headers:0kB\n";
    return out;
}

QByteArray ordinaryLines(int lines) {
    QByteArray out;
    for (int i = 0; i < lines; ++i)
        out += "[h264 @ 0x5555] line " + QByteArray::number(i) + " of the log\n";
    return out;
}

bool writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The output goes straight to the null device, so no byte of it passes through this process; the
// time covers starting cat, its run and its end.
qint64 timeCat(const QString& path) {
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("cat"), {path});
    p.waitForFinished(-1);
    return t.nsecsElapsed();
}

qint64 timeRunner(const QString& path, qsizetype* entries) {
    QStringList output;
    QElapsedTimer t;
    t.start();
    RunConsoleAppArgs(QStringLiteral("cat"), {path}, output, QString(), ConsoleShowHide, [] {});
    // Read before the list is counted or freed, so neither is in the result.
    const qint64 ns = t.nsecsElapsed();
    *entries = output.size();
    return ns;
}

// Keeps the smallest time, as other load on the machine tends to lengthen a run: 12, 9 and 11 give
// 9. The -1 means no run yet and is also the result for zero runs.
template <typename F> qint64 best(int runs, F f) {
    qint64 b = -1;
    for (int i = 0; i < runs; ++i) {
        const qint64 ns = f();
        if (b < 0 || ns < b)
            b = ns;
    }
    return b;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const int progressLines = 250000;
    const QString progress = dir.path() + QStringLiteral("/progress.txt");
    const QByteArray data = ffmpegLikeOutput(progressLines);
    if (!writeFile(progress, data))
        return 1;

    qsizetype entries = 0;
    const qint64 cat = best(5, [&] { return timeCat(progress); });
    const qint64 runner = best(5, [&] { return timeRunner(progress, &entries); });
    std::printf("progress output: %d lines, %lld bytes, %lld list entries\n", progressLines,
                qint64(data.size()), qint64(entries));
    std::printf("cat > /dev/null: %.1f ms, line-list runner: %.1f ms, ratio %.2f\n", cat / 1e6, runner / 1e6,
                double(runner) / double(cat));

    // Every line a new entry: the cost per line of a list 8 times longer.
    const QString shortList = dir.path() + QStringLiteral("/short.txt");
    const QString longList = dir.path() + QStringLiteral("/long.txt");
    if (!writeFile(shortList, ordinaryLines(50000)) || !writeFile(longList, ordinaryLines(400000)))
        return 1;
    const qint64 shortNs = best(3, [&] { return timeRunner(shortList, &entries); });
    const qint64 longNs = best(3, [&] { return timeRunner(longList, &entries); });
    // Linear cost gives a ratio near 1: 10 ms and 80 ms are both 200 ns a line. Quadratic cost
    // would turn the 80 ms into 640 ms, 1600 ns a line and a ratio of 8. Starting cat is included
    // and weighs more on the short list.
    std::printf("per line: %.0f ns with 50 000 entries, %.0f ns with 400 000 entries, ratio %.2f\n",
                shortNs / 50000.0, longNs / 400000.0, (longNs / 400000.0) / (shortNs / 50000.0));
    return 0;
}
