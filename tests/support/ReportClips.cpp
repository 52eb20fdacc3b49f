/*
 * Creates media clips by handing ffmpeg argument lists to TestMedia::runFFmpeg and reporting the
 * result as a bool, with a message going through the optional error pointer. Two makers need
 * helper files, which are placed beside the target under longer names: the chapters clip reads its
 * subtitles and chapter marks from text files, and the damaged clip takes its head from a whole
 * one. makeAll fills in the four paths first and then runs the makers in sequence, ending at the
 * first that fails.
 */
#include "ReportClips.h"

#include "TestFiles.h"
#include "TestMedia.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace ReportClips {

namespace {

using TestSupport::writeFile;

// The suffix goes after the complete name, extension included: "/t/chapters.mkv" with ".srt"
// becomes "/t/chapters.mkv.srt". The helper file therefore lands in the clip's own folder and
// cannot have the clip's own name.
QString sibling(const QString& path, const QString& suffix) {
    return path + suffix;
}

} // namespace

// Inputs count from 0 in the order of their "-i": 0 is the picture, 1 the 440 Hz tone, 2 the 880
// Hz tone. The explicit maps are needed because ffmpeg by default takes only one audio stream. In
// "s:a:0" and "s:a:1" the numbers count the audio streams of the output, so "eng" marks the 440 Hz
// track at 44100 Hz and "ger" the 880 Hz track at 48000 Hz. Changing the order of inputs or maps
// moves the languages to other tones.
bool makeTwoAudioMp4(const QString& path, QString* error) {
    return TestMedia::runFFmpeg({QStringLiteral("-f"),
                                 QStringLiteral("lavfi"),
                                 QStringLiteral("-i"),
                                 QStringLiteral("testsrc2=size=160x120:rate=25:duration=1"),
                                 QStringLiteral("-f"),
                                 QStringLiteral("lavfi"),
                                 QStringLiteral("-i"),
                                 QStringLiteral("sine=frequency=440:sample_rate=44100:duration=1"),
                                 QStringLiteral("-f"),
                                 QStringLiteral("lavfi"),
                                 QStringLiteral("-i"),
                                 QStringLiteral("sine=frequency=880:sample_rate=48000:duration=1"),
                                 QStringLiteral("-map"),
                                 QStringLiteral("0:v"),
                                 QStringLiteral("-map"),
                                 QStringLiteral("1:a"),
                                 QStringLiteral("-map"),
                                 QStringLiteral("2:a"),
                                 QStringLiteral("-c:v"),
                                 QStringLiteral("libx264"),
                                 QStringLiteral("-preset"),
                                 QStringLiteral("ultrafast"),
                                 QStringLiteral("-pix_fmt"),
                                 QStringLiteral("yuv420p"),
                                 QStringLiteral("-c:a"),
                                 QStringLiteral("aac"),
                                 QStringLiteral("-metadata:s:a:0"),
                                 QStringLiteral("language=eng"),
                                 QStringLiteral("-metadata:s:a:1"),
                                 QStringLiteral("language=ger"),
                                 QStringLiteral("-shortest"),
                                 path},
                                error);
}

bool makeChaptersSubtitlesMkv(const QString& path, QString* error) {
    const QString srt = sibling(path, QStringLiteral(".srt"));
    const QString meta = sibling(path, QStringLiteral(".ffmeta"));
    // Both helper files must be complete before ffmpeg starts. The subtitle cues and the chapters
    // change at the same moment: with TIMEBASE=1/1000, START=1000 and END=2000 mean 1 s to 2 s,
    // which is also the time of the second cue.
    if (!writeFile(srt, "1\n00:00:00,000 --> 00:00:01,000\nHello: world\n\n2\n00:00:01,000 --> "
                        "00:00:02,000\nSecond line\n") ||
        !writeFile(meta, ";FFMETADATA1\ntitle=Two chapters\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\n"
                         "title=Opening\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=2000\ntitle=Ending\n")) {
        // writeFile tells only success or failure, so the message is made here, and only when the
        // caller passed a place for it.
        if (error)
            *error = QStringLiteral("cannot write the subtitle or metadata file");
        return false;
    }
    // The inputs are 0 picture, 1 tone, 2 subtitles, 3 metadata. No stream is mapped from input 3;
    // it serves "-map_metadata" and "-map_chapters" alone, so both numbers must follow if an input
    // is added before it.
    const bool ok = TestMedia::runFFmpeg({QStringLiteral("-f"),
                                          QStringLiteral("lavfi"),
                                          QStringLiteral("-i"),
                                          QStringLiteral("testsrc2=size=160x120:rate=25:duration=2"),
                                          QStringLiteral("-f"),
                                          QStringLiteral("lavfi"),
                                          QStringLiteral("-i"),
                                          QStringLiteral("sine=frequency=440:sample_rate=44100:duration=2"),
                                          QStringLiteral("-i"),
                                          srt,
                                          QStringLiteral("-i"),
                                          meta,
                                          QStringLiteral("-map"),
                                          QStringLiteral("0:v"),
                                          QStringLiteral("-map"),
                                          QStringLiteral("1:a"),
                                          QStringLiteral("-map"),
                                          QStringLiteral("2:s"),
                                          QStringLiteral("-map_metadata"),
                                          QStringLiteral("3"),
                                          QStringLiteral("-map_chapters"),
                                          QStringLiteral("3"),
                                          QStringLiteral("-c:v"),
                                          QStringLiteral("libx264"),
                                          QStringLiteral("-preset"),
                                          QStringLiteral("ultrafast"),
                                          QStringLiteral("-pix_fmt"),
                                          QStringLiteral("yuv420p"),
                                          QStringLiteral("-c:a"),
                                          QStringLiteral("aac"),
                                          QStringLiteral("-c:s"),
                                          QStringLiteral("srt"),
                                          QStringLiteral("-shortest"),
                                          path},
                                         error);
    // The outcome is kept in ok so that both helper files are removed whether or not ffmpeg
    // succeeded.
    QFile::remove(srt);
    QFile::remove(meta);
    return ok;
}

// With a tone as the single input there is nothing to choose between, so no maps are given. ffmpeg
// takes the container from the extension of `path`.
bool makeAudioOnly(const QString& path, QString* error) {
    return TestMedia::runFFmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                 QStringLiteral("sine=frequency=440:sample_rate=44100:duration=1"),
                                 QStringLiteral("-c:a"), QStringLiteral("aac"), path},
                                error);
}

bool makeDamaged(const QString& path, QString* error) {
    const QString whole = sibling(path, QStringLiteral(".whole.mp4"));
    if (!TestMedia::makeClip(whole, 1.0, 160, 120, error))
        return false;
    QFile source(whole);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // ffmpeg's MP4 writer puts the file type box first and, unless told otherwise, the index at
    // the end. The head kept here thus still looks like MP4, while the index is lost. The read
    // gives at most 2048 bytes, so the result has at most 2048 + 30000 = 32048.
    QByteArray bytes = source.read(2048);
    source.close();
    // The file is closed first because some platforms refuse to delete an open one.
    QFile::remove(whole);
    // The buffer may start uninitialized because the loop below overwrites all 30000 bytes.
    QByteArray noise(30000, Qt::Uninitialized);
    // A fixed seed gives the same noise on every run, so a test result can be repeated.
    QRandomGenerator generator(18);
    for (char& c : noise)
        c = char(generator.bounded(256));
    return writeFile(path, bytes + noise);
}

// The paths in `clips` are set before anything is made, so after a failure they may name files
// that do not exist. `dir` is expected without a slash at its end.
bool makeAll(const QString& dir, TClipSet& clips, QString* error) {
    clips.Mp4 = dir + QStringLiteral("/two audio.mp4");
    clips.Mkv = dir + QStringLiteral("/chapters.mkv");
    clips.AudioOnly = dir + QStringLiteral("/audio.m4a");
    clips.Damaged = dir + QStringLiteral("/damaged.mp4");
    // The chain stops at the first maker that returns false, so a later one cannot overwrite its
    // message in `error`.
    return makeTwoAudioMp4(clips.Mp4, error) && makeChaptersSubtitlesMkv(clips.Mkv, error) &&
           makeAudioOnly(clips.AudioOnly, error) && makeDamaged(clips.Damaged, error);
}

} // namespace ReportClips
