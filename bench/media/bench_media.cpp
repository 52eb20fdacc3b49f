// Probing speed: GetVideoFileInfo (ffmpeg + MediaInfo) and the MediaInfo pass alone, each against
// plain `ffprobe -show_format -show_streams` on the same generated clips in the same run.
// Usage: bench_media [clip count, default 200] [MediaInfo library]
#include "base/media/MediaInfoPass.h"
#include "base/media/VideoProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool makeClips(const QString& ffmpeg, const QString& dir, int count) {
    // One ffmpeg run cut into 0.2 s segments: `count` short H.264/AAC clips.
    const QString duration = QString::number(count * 0.2, 'f', 1);
    QProcess p;
    // ffmpeg writes its errors to stderr; merging the channels lets the single readAll() below
    // pick them up.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The segment muxer cuts video at key frames. At 10 frames per second a 0.2 s clip holds 2
    // frames, so a key frame every 2 frames (-g 2) allows a cut at each boundary; a longer
    // interval would give fewer, longer clips. Resetting the timestamps makes each clip start near
    // zero instead of at its place in the whole run.
    p.start(ffmpeg, {u"-hide_banner"_qs,
                     u"-nostdin"_qs,
                     u"-y"_qs,
                     u"-v"_qs,
                     u"error"_qs,
                     u"-f"_qs,
                     u"lavfi"_qs,
                     u"-i"_qs,
                     u"testsrc2=size=64x48:rate=10:duration="_qs + duration,
                     u"-f"_qs,
                     u"lavfi"_qs,
                     u"-i"_qs,
                     u"sine=duration="_qs + duration,
                     u"-c:v"_qs,
                     u"libx264"_qs,
                     u"-preset"_qs,
                     u"ultrafast"_qs,
                     u"-g"_qs,
                     u"2"_qs,
                     u"-c:a"_qs,
                     u"aac"_qs,
                     u"-f"_qs,
                     u"segment"_qs,
                     u"-segment_time"_qs,
                     u"0.2"_qs,
                     u"-reset_timestamps"_qs,
                     u"1"_qs,
                     dir + u"/clip%04d.mp4"_qs});
    // The wait also returns false when ffmpeg does not finish within ten minutes.
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", p.readAll().constData());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Text that is not a number converts to 0, which is raised to 1 clip.
    const int count = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 200;
    QString library = args.size() > 2 ? args.at(2) : u"/usr/lib/x86_64-linux-gnu/libmediainfo.so.0"_qs;
    // This applies to a path given as an argument too: if it does not exist, the bare library name
    // replaces it.
    if (!QFileInfo::exists(library))
        library = u"libmediainfo.so.0"_qs;
    const QString ffmpeg = QStandardPaths::findExecutable(u"ffmpeg"_qs);
    const QString ffprobe = QStandardPaths::findExecutable(u"ffprobe"_qs);
    if (ffmpeg.isEmpty() || ffprobe.isEmpty()) {
        std::fprintf(stderr, "ffmpeg and ffprobe are needed\n");
        return 1;
    }
    QTemporaryDir dir;
    if (!dir.isValid() || !makeClips(ffmpeg, dir.path(), count))
        return 1;
    QStringList files;
    // The list comes from the directory, so the passes cover the clips ffmpeg really wrote, even
    // if their number differs from count.
    for (const QFileInfo& f : QDir(dir.path()).entryInfoList({u"*.mp4"_qs}, QDir::Files, QDir::Name))
        files << f.absoluteFilePath();
    std::printf("clips: %d\n", int(files.size()));

    QElapsedTimer timer;
    timer.start();
    qsizetype probeBytes = 0;
    for (const QString& file : files) {
        // A new process for each clip, one at a time, so the ffprobe figure includes process start
        // and exit.
        QProcess p;
        p.start(ffprobe, {u"-v"_qs, u"error"_qs, u"-show_format"_qs, u"-show_streams"_qs, file});
        p.waitForFinished(60000);
        probeBytes += p.readAllStandardOutput().size();
    }
    // restart() returns the time of this pass and begins timing the next. The minimum of 1 ms
    // keeps the divisor of both ratios above zero.
    const qint64 ffprobeMs = qMax<qint64>(1, timer.restart());

    // Each clip is made with one video stream, so the printed sum can be compared with the clip
    // count to see whether probing worked.
    int found = 0;
    for (const QString& file : files)
        found += GetVideoFileInfo(file, ffmpeg, library).NumberOfVideoStreams;
    const qint64 probeMs = timer.restart();

    int mediaInfoFound = 0;
    for (const QString& file : files) {
        // A new record for each file, so no value from the previous clip can enter the sum.
        TVideoFileInfo info;
        FillFromMediaInfo(file, library, info);
        mediaInfoFound += info.NumberOfVideoStreams;
    }
    const qint64 mediaInfoMs = timer.elapsed();

    std::printf("ffprobe -show_format -show_streams: %lld ms (%lld bytes of output)\n",
                static_cast<long long>(ffprobeMs), static_cast<long long>(probeBytes));
    std::printf("GetVideoFileInfo:  %lld ms (%d video streams)\n", static_cast<long long>(probeMs), found);
    std::printf("FillFromMediaInfo: %lld ms (%d video streams)\n", static_cast<long long>(mediaInfoMs),
                mediaInfoFound);
    std::printf("ratio GetVideoFileInfo / ffprobe:  %.2f\n", double(probeMs) / double(ffprobeMs));
    std::printf("ratio FillFromMediaInfo / ffprobe: %.2f\n", double(mediaInfoMs) / double(ffprobeMs));
    return 0;
}
