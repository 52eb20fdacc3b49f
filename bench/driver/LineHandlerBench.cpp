// Feeds recorded-like FFmpeg output through the driver's line handler (noise filter, progress
// parsing, texts) the way the console runner fills the shared list, with the encoder output
// hidden and shown, and prints the time per line after 1 000 and after 100 000 lines.
// Then converts a clip with 8 000 metadata tags (FFmpeg prints every one of them, twice) once
// with the line handler and once with FFmpeg alone, and prints the ratio (goal: at most 1.2).
#include "NoRowsConvertHost.h"
#include "base/driver/BatchDriver.h"

#include "base/runner/ConsoleRunner.h"

#include <algorithm>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// A window that keeps what it is told, like a memo and labels would.
class KeepingObserver : public TConvertObserver {
public:
    bool hidden = false;
    QString memo, status, time;
    int bar = 0;
    void SetMemoText(const QString& text, bool) override {
        memo = text;
        lineEnds.clear();
    }
    // A text area that keeps its text: cut back to what is unchanged, append the rest.
    void updateMemo(const QStringList& lines, qsizetype unchanged, bool) override {
        unchanged = std::min(unchanged, lineEnds.size());
        lineEnds.resize(unchanged);
        memo.truncate(unchanged == 0 ? 0 : lineEnds.last());
        for (qsizetype i = unchanged; i < lines.size(); ++i) {
            if (i > 0)
                memo += u'\n';
            memo += lines.at(i);
            lineEnds.append(memo.size());
        }
    }
    QList<qsizetype> lineEnds; // where each shown line ends in the memo
    void setStatusLabel(const QString& text, TStatusColor) override { status = text; }
    void setValueLabels(const QString& t, const QString&, const QString&, const QString&) override {
        time = t;
    }
    void setProgressBar(int percent) override { bar = percent; }
    bool hideEncoderOutput() const override { return hidden; }
};

// One line of the recording: a progress update (overwrites the last entry) or an ordinary line.
struct Line {
    QString text;
    bool progress;
};

QList<Line> recording(int count) {
    QList<Line> lines;
    const QStringList header = {
        QStringLiteral("ffmpeg version 5.1.4-0+deb12u1 Copyright (c) 2000-2023 the FFmpeg developers"),
        QStringLiteral("  built with gcc 12 (Debian 12.2.0-14)"),
        QStringLiteral("  configuration: --prefix=/usr --extra-version=0+deb12u1 --toolchain=hardened"),
        QStringLiteral("  libavutil      57. 28.100 / 57. 28.100"),
        QStringLiteral("  libavcodec     59. 37.100 / 59. 37.100"),
        QStringLiteral("  libavformat    59. 27.100 / 59. 27.100"),
        QStringLiteral("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'in.mp4':"),
        QStringLiteral("  Duration: 01:00:00.00, start: 0.000000, bitrate: 1200 kb/s"),
        QStringLiteral("  Stream #0:0[0x1](und): Video: h264 (High), yuv420p, 1280x720, 25 fps"),
        QStringLiteral("  Stream #0:1[0x2](und): Audio: aac (LC), 44100 Hz, stereo, fltp, 128 kb/s"),
        QStringLiteral("Stream mapping:"),
        QStringLiteral("  Stream #0:0 -> #0:0 (h264 (native) -> h264 (libx264))"),
        QStringLiteral("Press [q] to stop, [?] for help"),
        QStringLiteral("[libx264 @ 0x55d5] using cpu capabilities: MMX2 SSE2Fast SSSE3 SSE4.2 AVX"),
        QStringLiteral("Output #0, mp4, to 'out.mp4':"),
    };
    for (const QString& h : header)
        lines.append({h, false});
    for (int i = 0; lines.size() < count; ++i) {
        if (i % 5000 == 4999) {
            lines.append({QStringLiteral("[aac @ 0x55d5] Queue input is backward in time"), false});
            continue;
        }
        const int frame = i + 1;
        const int seconds = frame / 25;
        lines.append(
            {QStringLiteral(
                 "frame=%1 fps= 48 q=28.0 size=%2kB time=%3:%4:%5.%6 bitrate= 419.4kbits/s speed=1.92x")
                 .arg(frame, 6)
                 .arg(frame / 4, 8)
                 .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                 .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                 .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                 .arg(frame % 25 * 4, 2, 10, QLatin1Char('0')),
             true});
    }
    return lines;
}

// Nanoseconds per line for the first `count` lines.
double run(const QList<Line>& lines, int count, bool hidden) {
    TNoRowsConvertHost host;
    KeepingObserver observer;
    observer.hidden = hidden;
    TBatchDriver driver(host, observer);
    TProgressPosition pos;
    pos.FileNo = 1;
    pos.FileCount = 1;
    pos.TotalFrames = 90000;
    driver.setPosition(pos);
    driver.setProgressTotal(3600);
    QStringList& list = driver.Output();
    bool newEntry = true;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        const Line& l = lines.at(i);
        if (newEntry || list.isEmpty())
            list.append(l.text);
        else
            list.last() = l.text;
        newEntry = !l.progress;
        driver.onConsoleLine();
    }
    return double(timer.nsecsElapsed()) / count;
}

// Milliseconds of one conversion of `clip`, with the driver's line handler or with nothing but
// the runner's line list.
double convertMs(const QString& clip, const QString& out, bool handler) {
    const QStringList args = {
        QStringLiteral("-y"),   QStringLiteral("-i"),   clip, QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
        QStringLiteral("-c:a"), QStringLiteral("copy"), out};
    TNoRowsConvertHost host;
    KeepingObserver observer;
    TBatchDriver driver(host, observer);
    driver.setProgressTotal(1);
    QElapsedTimer timer;
    timer.start();
    if (handler) {
        RunConsoleAppArgs(QStringLiteral("ffmpeg"), args, driver.Output(), QString(), ConsoleShowHide,
                          [&driver] { driver.onConsoleLine(); });
    } else {
        QStringList output;
        RunConsoleAppArgs(QStringLiteral("ffmpeg"), args, output, QString(), ConsoleShowHide, [] {});
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// FFmpeg's output of a clip whose container carries 8 000 tags.
void manyTags(QTextStream& out) {
    QTemporaryDir dir;
    const QString meta = dir.filePath(QStringLiteral("tags.txt"));
    const QString clip = dir.filePath(QStringLiteral("tags.mkv"));
    {
        QFile f(meta);
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.write(";FFMETADATA1\n");
        for (int i = 0; i < 8000; ++i)
            f.write(QStringLiteral("tag%1=value number %1\n").arg(i).toUtf8());
    }
    QStringList made;
    const quint32 code =
        RunConsoleAppArgs(QStringLiteral("ffmpeg"),
                          {QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                           QStringLiteral("-i"), QStringLiteral("testsrc=size=64x48:rate=10:duration=1"),
                           QStringLiteral("-i"), meta, QStringLiteral("-map_metadata"), QStringLiteral("1"),
                           QStringLiteral("-c:v"), QStringLiteral("mpeg4"), clip},
                          made, QString(), ConsoleShowHide);
    if (code != 0) {
        out << "could not make the clip with 8 000 tags\n";
        return;
    }
    const QString target = dir.filePath(QStringLiteral("out.mkv"));
    convertMs(clip, target, false); // warm the caches
    double alone = 0, handled = 0;
    for (int i = 0; i < 3; ++i) {
        alone += convertMs(clip, target, false);
        handled += convertMs(clip, target, true);
    }
    out << "8 000 tags: FFmpeg alone (runner only) " << QString::number(alone / 3, 'f', 0)
        << " ms, with the line handler " << QString::number(handled / 3, 'f', 0) << " ms, ratio "
        << QString::number(handled / alone, 'f', 2) << " (goal 1.2 at most)\n";
}

} // namespace

int main() {
    QTextStream out(stdout);
    manyTags(out);
    const QList<Line> lines = recording(100000);
    for (const bool hidden : {true, false}) {
        const double small = run(lines, 1000, hidden);
        const double large = run(lines, 100000, hidden);
        out << (hidden ? "output hidden: " : "output shown:  ") << QString::number(small / 1000.0, 'f', 2)
            << " us/line at 1 000 lines, " << QString::number(large / 1000.0, 'f', 2)
            << " us/line at 100 000 lines, ratio " << QString::number(large / small, 'f', 2) << '\n';
    }
    return 0;
}
