/*
 * Runs GetVideoFileInfo, FillFromMediaInfo and ReadChapters on real clips and checks the
 * TVideoFileInfo record that they fill. initTestCase makes the clips in one temporary directory
 * and finds the tools and the library; the slots then build their paths with path() and share
 * those members. Qt Test runs the private slots in the order of their declaration, and the order
 * matters: the slot for an unloadable library has to run before a slot that loads the real one,
 * because a loaded library stays for the life of the process. The later slots compare probes with
 * and without the library, then turn to damaged, missing, blocking and oddly named inputs.
 */
#include "base/media/ChapterReader.h"
#include "base/media/MediaInfoLibrary.h"
#include "base/media/MediaInfoPass.h"
#include "base/media/VideoProbe.h"

#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// The probe, the MediaInfo pass and the chapter reader on clips that the real ffmpeg makes,
// read by the real ffmpeg, ffprobe and libmediainfo.
class TestMediaProbe : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, and a failed check in it keeps them from
    // running.
    void initTestCase();
    // Before anything loads the library: a path that is not a library loads nothing.
    void unloadableLibraryChangesNothing();
    void h264AacMp4();
    void withoutMediaInfo();
    void twoAudioStreamsWithLanguages();
    void audioOnlyMp3();
    void interlacedVideo();
    void oddFrameSize();
    void mkvStreamSizes();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row.
    // Renaming one of the two breaks the pair.
    void brokenInputs_data();
    void brokenInputs();
    void missingFileOrTool();
    void pipeThatNeverAnswersIsStoppable();
    void awkwardFileNames_data();
    void awkwardFileNames();
    void libraryIsLoadedOnce();
    void chaptersFromMkv();
    void chaptersMissing_data();
    void chaptersMissing();

private:
    QString path(const QString& name) const { return FDir.filePath(name); }
    void make(const QStringList& args);

    // Owns the clips: the directory and its contents are removed when the test object goes, so
    // nothing in it may be needed after the run.
    QTemporaryDir FDir;
    QString FFFmpeg;
    QString FFFprobe;
    // Either a full path or a bare library name, so it cannot be tested for existence as a file.
    QString FLibrary;
};

// Runs ffmpeg with the given arguments and shows its error text if that fails. A failed check
// returns from make() alone, so initTestCase goes on to the next clip, but the failure is recorded
// and the test slots are still not run.
void TestMediaProbe::make(const QStringList& args) {
    QString error;
    QVERIFY2(TestMedia::runFFmpeg(args, &error), qPrintable(error));
}

// Two clips depend on files made earlier here: chapters.mkv takes its metadata from chapters.txt,
// and truncated.mkv is the first half of sizes.mkv. Keep those steps in this order.
void TestMediaProbe::initTestCase() {
    FFFmpeg = TestMedia::ffmpeg();
    FFFprobe = TestMedia::ffprobe();
    QVERIFY2(!FFFmpeg.isEmpty() && !FFFprobe.isEmpty(), "ffmpeg and ffprobe are needed");
    FLibrary = QStringLiteral("/usr/lib/x86_64-linux-gnu/libmediainfo.so.0");
    if (!QFileInfo::exists(FLibrary))
        FLibrary = QStringLiteral("libmediainfo.so.0"); // left to the system loader
    // The paths below are built from this directory, so without it no clip could be written.
    QVERIFY(FDir.isValid());

    // The frame size is what later slots compare with: the clips made from this source and not
    // rescaled must report a width of 160.
    const QString video = QStringLiteral("testsrc2=size=160x120:rate=25:duration=1");
    const QString sine = QStringLiteral("sine=frequency=440:sample_rate=44100:duration=1");
    const QString lavfi = QStringLiteral("lavfi");
    QString error;
    // The length and size given here return as exact expected values in h264AacMp4: one second,
    // 160 by 120.
    QVERIFY2(TestMedia::makeClip(path(u"clip.mp4"_qs), 1.0, 160, 120, &error), qPrintable(error));

    // Two audio streams with languages.
    make({u"-f"_qs,
          lavfi,
          u"-i"_qs,
          video,
          u"-f"_qs,
          lavfi,
          u"-i"_qs,
          sine,
          u"-f"_qs,
          lavfi,
          u"-i"_qs,
          u"sine=frequency=880:duration=1"_qs,
          u"-map"_qs,
          u"0"_qs,
          u"-map"_qs,
          u"1"_qs,
          u"-map"_qs,
          u"2"_qs,
          u"-c:v"_qs,
          u"libx264"_qs,
          u"-preset"_qs,
          u"ultrafast"_qs,
          u"-c:a"_qs,
          u"aac"_qs,
          u"-metadata:s:a:0"_qs,
          u"language=eng"_qs,
          u"-metadata:s:a:1"_qs,
          u"language=ger"_qs,
          u"-shortest"_qs,
          path(u"languages.mkv"_qs)});
    // Audio only, constant rate.
    make({u"-f"_qs, lavfi, u"-i"_qs, sine, u"-c:a"_qs, u"libmp3lame"_qs, u"-b:a"_qs, u"64k"_qs,
          path(u"audio.mp3"_qs)});
    // Interlaced-flagged video.
    make({u"-f"_qs, lavfi, u"-i"_qs, video, u"-vf"_qs, u"setfield=tff"_qs, u"-flags"_qs, u"+ildct+ilme"_qs,
          u"-c:v"_qs, u"libx264"_qs, u"-preset"_qs, u"ultrafast"_qs, path(u"interlaced.mp4"_qs)});
    // Odd frame size (4:4:4 allows it).
    make({u"-f"_qs, lavfi, u"-i"_qs, video, u"-vf"_qs, u"scale=161:121"_qs, u"-c:v"_qs, u"libx264"_qs,
          u"-preset"_qs, u"ultrafast"_qs, u"-pix_fmt"_qs, u"yuv444p"_qs, path(u"odd.mp4"_qs)});
    // One video and one constant-rate audio stream in Matroska.
    make({u"-f"_qs, lavfi, u"-i"_qs, video, u"-f"_qs, lavfi, u"-i"_qs, sine, u"-c:v"_qs, u"libx264"_qs,
          u"-preset"_qs, u"ultrafast"_qs, u"-c:a"_qs, u"libmp3lame"_qs, u"-b:a"_qs, u"64k"_qs,
          u"-shortest"_qs, path(u"sizes.mkv"_qs)});
    // Three chapters: a title with a colon, an empty title, a title with a backslash.
    QFile meta(path(u"chapters.txt"_qs));
    QVERIFY(meta.open(QIODevice::WriteOnly));
    // With a time base of 1/1000, START and END are milliseconds, so the second chapter lasts 700
    // - 400 = 300 ms. The C++ literal doubles each backslash: the file itself holds "\:" for the
    // colon and "\\" for the single backslash, as the metadata format wants them escaped.
    meta.write(";FFMETADATA1\n"
               "[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=400\ntitle=Intro\\: part one\n"
               "[CHAPTER]\nTIMEBASE=1/1000\nSTART=400\nEND=700\ntitle=\n"
               "[CHAPTER]\nTIMEBASE=1/1000\nSTART=700\nEND=1000\ntitle=Back\\\\slash\n");
    // Closing writes out the buffered text. ffmpeg is another process and could otherwise find the
    // file empty or cut short.
    meta.close();
    make({u"-f"_qs, lavfi, u"-i"_qs, video, u"-i"_qs, path(u"chapters.txt"_qs), u"-map_metadata"_qs, u"1"_qs,
          u"-map_chapters"_qs, u"1"_qs, u"-c:v"_qs, u"libx264"_qs, u"-preset"_qs, u"ultrafast"_qs,
          path(u"chapters.mkv"_qs)});

    // Broken inputs: empty, cut in half, text under a video name.
    QFile empty(path(u"empty.mp4"_qs));
    // Opening for writing creates the file; with nothing written it stays at zero bytes.
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile whole(path(u"sizes.mkv"_qs));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray data = whole.readAll();
    QFile cut(path(u"truncated.mkv"_qs));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // The container describes its streams near the start, so the first half keeps the description
    // and loses later frames.
    cut.write(data.left(data.size() / 2));
    cut.close();
    QFile text(path(u"text.mp4"_qs));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // The second and third lines are shaped like ffmpeg's own report. If file content were ever
    // mistaken for that report, the probe would show a duration of five seconds and a video
    // stream, and brokenInputs would fail.
    text.write("This is not a video.\nDuration: 00:00:05.00, start: 0\nStream #0:0: Video: fake\n");
    text.close();
}

// Holds only while no library is loaded. Once one is, LoadMediaInfoLibrary returns true even for
// this same text file, as libraryIsLoadedOnce checks, and MediaInfoApi() is no longer null.
void TestMediaProbe::unloadableLibraryChangesNothing() {
    // The chapter metadata file exists but is no library.
    QVERIFY(!LoadMediaInfoLibrary(path(u"chapters.txt"_qs)));
    QVERIFY(MediaInfoApi() == nullptr);
    TVideoFileInfo info;
    // One record goes through both calls, first with a file that is no library, then with a path
    // that does not exist. A field filled by either call would show in the checks below.
    FillFromMediaInfo(path(u"clip.mp4"_qs), path(u"chapters.txt"_qs), info);
    FillFromMediaInfo(path(u"clip.mp4"_qs), path(u"missing/libmediainfo.so.0"_qs), info);
    QVERIFY(info.MediaInfoFull_Text.isEmpty());
    QVERIFY(info.Format.isEmpty());
    QCOMPARE(int(info.NumberOfDataStreams), 0);
    // Checked again because FillFromMediaInfo also tries to load: its failed attempts must leave
    // no half-made function table behind.
    QVERIFY(MediaInfoApi() == nullptr);
}

// The full probe, with ffmpeg's text and the library together. Values fixed by the clip are
// compared exactly; those that depend on the encoder or on tool versions are checked by prefix or
// range.
void TestMediaProbe::h264AacMp4() {
    const QString file = path(u"clip.mp4"_qs);
    const TVideoFileInfo info = GetVideoFileInfo(file, FFFmpeg, FLibrary);
    QCOMPARE(info.FileName, file);
    QCOMPARE(info.FileSize, QFileInfo(file).size());
    QCOMPARE(info.DurationStr, u"00:00:01.00"_qs);
    // The same second in three forms: text with hundredths, milliseconds as a floating-point
    // number, and whole seconds.
    QCOMPARE(info.Duration, 1000.0);
    QCOMPARE(info.Seconds, 1u);
    QCOMPARE(info.Start, 0u);
    QCOMPARE(info.Format, u"MPEG-4"_qs);
    QVERIFY(info.OverallBitrate > 0);
    QVERIFY(info.EncodedApplication.startsWith(u"Lavf"_qs));
    QCOMPARE(int(info.NumberOfVideoStreams), 1);
    QCOMPARE(int(info.NumberOfAudioStreams), 1);
    // This count comes from the MediaInfo pass, here one video plus one audio stream. It stays 0
    // when that pass does not run, unlike the two counts above.
    QCOMPARE(int(info.NumberOfDataStreams), 2);
    QVERIFY(!info.MenuExists);
    QVERIFY(info.MediaInfoFull_Text.contains(u"General"_qs));
    // StreamsStr holds ffmpeg's stream lines in file order, and the first unused entry has
    // StreamExists false.
    QVERIFY(info.StreamsStr[0].Str1.startsWith(u"Stream #0:0"_qs));
    QVERIFY(info.StreamsStr[1].Str1.startsWith(u"Stream #0:1"_qs));
    QVERIFY(!info.StreamsStr[2].StreamExists);

    const TVideoStreamInfo& v = info.VideoStreams[0];
    QVERIFY(v.Exists);
    QCOMPARE(int(v.StreamIndex), 0);
    QCOMPARE(v.Codec, u"AVC"_qs); // the library's name replaces ffmpeg's text
    QCOMPARE(v.CodecID, u"avc1"_qs);
    QCOMPARE(v.PixelFormat, u"yuv420p(progressive)"_qs);
    QCOMPARE(int(v.Width), 160);
    QCOMPARE(int(v.Height), 120);
    QCOMPARE(v.FPS, 25.0);
    // 25 frames a second for one second.
    QCOMPARE(v.Frames, 25u);
    QVERIFY(v.Bitrate > 0);
    QVERIFY(v.BitsPerPixel > 0);
    // 160:120 reduces to 4:3.
    QCOMPARE(v.DARStr, u"4:3"_qs);
    QCOMPARE(v.ScanType, u"Progressive"_qs);
    QVERIFY(v.StreamSize > 0);
    QVERIFY(v.StreamSizeStr.endsWith(u" KB"_qs));
    QVERIFY(v.StreamSizeInPercent > 0 && v.StreamSizeInPercent <= 100);
    QVERIFY(v.EncodedLibrary.startsWith(u"x264"_qs));

    const TAudioStreamInfo& a = info.AudioStreams[0];
    QVERIFY(a.Exists);
    // The index counts the streams of the whole file, not the audio streams: the first audio
    // stream has index 1 because the video stream is 0.
    QCOMPARE(int(a.StreamIndex), 1);
    // CodecFF keeps ffmpeg's name even when the library's name has taken the place of Codec.
    QCOMPARE(a.CodecFF, u"aac"_qs);
    QCOMPARE(a.Codec, u"AAC"_qs);
    QCOMPARE(a.CodecID, u"mp4a-40-2"_qs);
    QCOMPARE(a.SamplingRate, 44100);
    QCOMPARE(int(a.Channels), 1);
    QVERIFY(a.Bitrate > 0);
    // AAC is coded in frames of 1024 samples, about 23 ms at 44100 Hz, so the audio need not last
    // exactly 1000 ms.
    QVERIFY(a.DurationMs > 900 && a.DurationMs <= 1100);
    QVERIFY(a.StreamSize > 0);
    QVERIFY(!info.AudioStreams[1].Exists);
    QCOMPARE(info.ChapterCount, 0);
}

// Leaving out the library path leaves out the MediaInfo pass, even when an earlier slot has
// already loaded the library into this process.
void TestMediaProbe::withoutMediaInfo() {
    const TVideoFileInfo info = GetVideoFileInfo(path(u"clip.mp4"_qs), FFFmpeg);
    QVERIFY(info.VideoStreams[0].Codec.startsWith(u"h264 ("_qs)); // ffmpeg's own text stays
    // ffmpeg may add a profile or tag after the codec name, so only the text before the first
    // blank is compared.
    QCOMPARE(info.AudioStreams[0].Codec.section(u' ', 0, 0), u"aac"_qs);
    QVERIFY(info.MediaInfoFull_Text.isEmpty());
    QVERIFY(info.Format.isEmpty());
    QCOMPARE(int(info.NumberOfDataStreams), 0);
    QCOMPARE(int(info.VideoStreams[0].Width), 160);
}

// The same language tag is expected in two forms: the raw code in ffmpeg's stream line and the
// full name in Language, so "ger" has to become "German".
void TestMediaProbe::twoAudioStreamsWithLanguages() {
    const TVideoFileInfo info = GetVideoFileInfo(path(u"languages.mkv"_qs), FFFmpeg, FLibrary);
    QCOMPARE(int(info.NumberOfAudioStreams), 2);
    QCOMPARE(int(info.NumberOfDataStreams), 3);
    QCOMPARE(info.Format, u"Matroska"_qs);
    QCOMPARE(int(info.AudioStreams[0].StreamIndex), 1);
    QCOMPARE(int(info.AudioStreams[1].StreamIndex), 2);
    QCOMPARE(info.AudioStreams[0].Language, u"English"_qs);
    QCOMPARE(info.AudioStreams[1].Language, u"German"_qs);
    QVERIFY(info.StreamsStr[1].Str1.contains(u"(eng)"_qs));
    QVERIFY(info.StreamsStr[2].Str1.contains(u"(ger)"_qs));
}

void TestMediaProbe::audioOnlyMp3() {
    const TVideoFileInfo info = GetVideoFileInfo(path(u"audio.mp3"_qs), FFFmpeg, FLibrary);
    QCOMPARE(int(info.NumberOfVideoStreams), 0);
    QCOMPARE(int(info.NumberOfAudioStreams), 1);
    QCOMPARE(int(info.NumberOfDataStreams), 1);
    QVERIFY(!info.VideoStreams[0].Exists);
    const TAudioStreamInfo& a = info.AudioStreams[0];
    QCOMPARE(a.CodecFF, u"mp3"_qs);
    QVERIFY2(a.Codec.startsWith(u"MPEG Audio - Version 1"_qs), qPrintable(a.Codec));
    QCOMPARE(a.BitrateMode, u"CBR"_qs);
    // The rate must be even and not below the overall rate; the last check then pins it to 64,
    // which is the encoder's 64k in kilobits per second.
    QCOMPARE(a.Bitrate % 2, 0);
    // One audio stream and nothing else: at least the overall rate.
    QVERIFY(info.OverallBitrate > 0);
    QVERIFY(a.Bitrate >= info.OverallBitrate);
    QCOMPARE(a.Bitrate, 64);
}

// The clip is progressive material that is only flagged and coded as interlaced, which is enough
// for the scan type to change.
void TestMediaProbe::interlacedVideo() {
    const TVideoFileInfo info = GetVideoFileInfo(path(u"interlaced.mp4"_qs), FFFmpeg, FLibrary);
    QVERIFY(info.VideoStreams[0].Exists);
    // The wording for interlaced video is left open. The check for an empty string is needed
    // because an empty scan type also differs from "Progressive" and would pass if the library
    // gave nothing.
    QVERIFY2(info.VideoStreams[0].ScanType != u"Progressive"_qs && !info.VideoStreams[0].ScanType.isEmpty(),
             qPrintable(info.VideoStreams[0].ScanType));
}

// Tests the two sources of the frame size apart: the first probe has no library path and reads
// ffmpeg's text, the second uses the library without ffmpeg.
void TestMediaProbe::oddFrameSize() {
    TVideoFileInfo info = GetVideoFileInfo(path(u"odd.mp4"_qs), FFFmpeg);
    QCOMPARE(int(info.VideoStreams[0].Width), 161);
    QCOMPARE(int(info.VideoStreams[0].Height), 121);
    QCOMPARE(info.VideoStreams[0].PixelFormat, u"yuv444p(progressive)"_qs);
    // The library alone gives the same size.
    TVideoFileInfo quick;
    FillFromMediaInfo(path(u"odd.mp4"_qs), FLibrary, quick);
    QCOMPARE(int(quick.VideoStreams[0].Width), 161);
    QCOMPARE(int(quick.VideoStreams[0].Height), 121);
    // So a filled width does not prove that a stream is marked: code that asks whether a stream is
    // there has to look at Exists.
    QVERIFY(!quick.VideoStreams[0].Exists); // only the ffmpeg parse marks streams
}

void TestMediaProbe::mkvStreamSizes() {
    const TVideoFileInfo info = GetVideoFileInfo(path(u"sizes.mkv"_qs), FFFmpeg, FLibrary);
    const TVideoStreamInfo& v = info.VideoStreams[0];
    const TAudioStreamInfo& a = info.AudioStreams[0];
    QVERIFY(a.StreamSize > 0);
    QVERIFY(v.StreamSize > 0);
    // The container adds its own bytes, so the two streams together can at most equal the file.
    QVERIFY(v.StreamSize + a.StreamSize <= info.FileSize);
    // One second at 64 kb/s is about 8000 bytes, and the video stream is expected to be larger
    // than that.
    QVERIFY(v.StreamSizeInPercent > a.StreamSizeInPercent);
    // The record writes sizes in KB, and the library's own unit must not come through.
    QVERIFY(!a.StreamSizeStr.contains(u"KiB"_qs));
}

// The names are those of the files that initTestCase writes; brokenInputs joins them to the
// directory.
void TestMediaProbe::brokenInputs_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("zero size") << u"empty.mp4"_qs;
    QTest::newRow("truncated") << u"truncated.mkv"_qs;
    QTest::newRow("text named .mp4") << u"text.mp4"_qs;
}

void TestMediaProbe::pipeThatNeverAnswersIsStoppable() {
    // Nobody ever writes into this pipe: ffmpeg waits on it for ever and MediaInfo would block
    // this very process. A stop ends the probe at once, as a failed probe.
    const QString fifo = path(QStringLiteral("never.mkv"));
    // mkfifo takes bytes, so the name goes through Qt's file name encoding. Mode 0600 lets the
    // owner open the pipe, so the probe blocks on it and is not turned away by its permissions.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    int asked = 0;
    // The probe asks this function again and again while it waits. The first two calls return
    // false and the third returns true, which means stop.
    const TVideoFileInfo info = GetVideoFileInfo(fifo, FFFmpeg, FLibrary, [&] { return ++asked >= 3; });
    // Exactly 3 shows that the stop is obeyed at the first true answer and that nothing asks again
    // later.
    QCOMPARE(asked, 3);
    QCOMPARE(info.NumberOfVideoStreams, 0);
    QCOMPARE(info.NumberOfAudioStreams, 0);
    // A stopped probe still carries the name it was called with.
    QCOMPARE(info.FileName, fifo);
}

void TestMediaProbe::brokenInputs() {
    QFETCH(QString, name);
    const QString file = path(name);
    const TVideoFileInfo info = GetVideoFileInfo(file, FFFmpeg, FLibrary);
    QCOMPARE(info.FileName, file);
    // The size is that of the file on disk, whether or not the content was recognised.
    QCOMPARE(info.FileSize, QFileInfo(file).size());
    // Goes through the whole array, unused entries included, so a negative rate is not allowed as
    // a mark for "unknown".
    for (const TVideoStreamInfo& v : info.VideoStreams)
        QVERIFY(v.Bitrate >= 0);
    if (name == u"truncated.mkv"_qs) {
        // Half a Matroska file still shows its streams.
        QCOMPARE(int(info.NumberOfVideoStreams), 1);
        QCOMPARE(int(info.VideoStreams[0].Width), 160);
    } else {
        // Nothing recognised: the fields stay cleared, even with stream-like text inside the file.
        QCOMPARE(int(info.NumberOfVideoStreams), 0);
        QCOMPARE(int(info.NumberOfAudioStreams), 0);
        QVERIFY(info.DurationStr.isEmpty());
        QVERIFY(!info.VideoStreams[0].Exists);
    }
    // Checked for the empty file alone; nothing is laid down about the library's text for the
    // other two inputs.
    if (info.FileSize == 0)
        QVERIFY(info.MediaInfoFull_Text.isEmpty());
}

// Whatever is missing, the caller gets a record back and not an error: the name is filled in, the
// size is that of the file or 0, and the stream counts are 0.
void TestMediaProbe::missingFileOrTool() {
    const QString missing = path(u"missing.mp4"_qs);
    TVideoFileInfo info = GetVideoFileInfo(missing, FFFmpeg, FLibrary);
    QCOMPARE(info.FileName, missing);
    QCOMPARE(info.FileSize, qint64(0));
    QVERIFY(info.MediaInfoFull_Text.isEmpty());

    const QString clip = path(u"clip.mp4"_qs);
    info = GetVideoFileInfo(clip, path(u"no-ffmpeg/ffmpeg"_qs), FLibrary);
    QCOMPARE(info.FileName, clip);
    QCOMPARE(info.FileSize, QFileInfo(clip).size());
    QVERIFY(info.DurationStr.isEmpty());
    QVERIFY(info.MediaInfoFull_Text.isEmpty()); // no MediaInfo pass without ffmpeg
    QCOMPARE(int(info.NumberOfVideoStreams), 0);

    // A file that exists but cannot be run is treated like a missing tool.
    info = GetVideoFileInfo(clip, path(u"chapters.txt"_qs), FLibrary);
    // QFile creates chapters.txt without execute permission, so the attempt to start it fails.
    QCOMPARE(info.FileSize, QFileInfo(clip).size());
    QCOMPARE(int(info.NumberOfVideoStreams), 0);

    // Long names are cut to what the record holds.
    const QString longName = path(QString(600, u'n'));
    // The cut is made on the whole path, so the directory at the front stays and the end of the
    // name is lost. No such file has to exist, as the name is recorded even for a failed probe.
    QCOMPARE(GetVideoFileInfo(longName, FFFmpeg).FileName, longName.left(MaxFileNameLength));
}

void TestMediaProbe::awkwardFileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("quotes and shell characters") << u"a \"b\" 'c' $(d) & e;.mp4"_qs;
    // Passed on as it stands, this name would look like an option to ffmpeg.
    QTest::newRow("leading dash") << u"-i.mp4"_qs;
    // ffmpeg has a concat protocol, and clip.mp4 does exist in this directory. If the name were
    // read as a protocol, the probe would open that clip instead, and both the format and the
    // three chapters would be wrong.
    QTest::newRow("protocol-like relative name") << u"concat:clip.mp4"_qs;
    QTest::newRow("non-ASCII") << u"Čapek – 映画.mp4"_qs;
}

void TestMediaProbe::awkwardFileNames() {
    // The name reaches the tools as one whole argument and as a path, never as syntax.
    QFETCH(QString, name);
    // The copies have Matroska content under an .mp4 name, so the format checked below has to come
    // from the content and not from the extension.
    QVERIFY(QFile::copy(path(u"chapters.mkv"_qs), path(name)));
    const QString before = QDir::currentPath();
    // The bare name is passed, without a directory, since a full path would hide a leading dash or
    // a protocol prefix. It can be found only from inside the clip directory.
    QVERIFY(QDir::setCurrent(FDir.path()));
    const TVideoFileInfo info = GetVideoFileInfo(name, FFFmpeg, FLibrary);
    TVideoFileInfo chapters;
    ReadChapters(name, FFFprobe, chapters);
    // Restored before the checks: a failed QCOMPARE returns from the slot at once and would leave
    // the process in the temporary directory for the slots that follow.
    QDir::setCurrent(before);
    QCOMPARE(info.FileName, name);
    QCOMPARE(int(info.NumberOfVideoStreams), 1);
    QCOMPARE(int(info.VideoStreams[0].Width), 160);
    QCOMPARE(info.Format, u"Matroska"_qs);
    QCOMPARE(chapters.ChapterCount, 3);
}

void TestMediaProbe::libraryIsLoadedOnce() {
    QVERIFY(LoadMediaInfoLibrary(FLibrary));
    const TMediaInfoApi* api = MediaInfoApi();
    QVERIFY(api);
    // Each entry of the function table has to be resolved, as a null one would crash at its first
    // call.
    QVERIFY(api->New && api->Delete && api->Open && api->Close && api->Inform && api->Get && api->Option &&
            api->GetI && api->State_Get && api->Count_Get);
    // A later, different path changes nothing.
    QVERIFY(LoadMediaInfoLibrary(path(u"chapters.txt"_qs)));
    // The same table is handed out, so a pointer taken earlier still matches.
    QCOMPARE(MediaInfoApi(), api);
    // A file the library cannot open leaves the record alone.
    TVideoFileInfo info;
    FillFromMediaInfo(path(u"missing.mp4"_qs), FLibrary, info);
    QVERIFY(info.MediaInfoFull_Text.isEmpty());
    QCOMPARE(int(info.NumberOfDataStreams), 0);
}

void TestMediaProbe::chaptersFromMkv() {
    TVideoFileInfo info = GetVideoFileInfo(path(u"chapters.mkv"_qs), FFFmpeg, FLibrary);
    QVERIFY(info.MenuExists);
    // GetVideoFileInfo notes that chapters exist but does not read them. ReadChapters does that in
    // a second step, on the same record.
    QCOMPARE(info.ChapterCount, 0);
    ReadChapters(path(u"chapters.mkv"_qs), FFFprobe, info);
    QCOMPARE(info.ChapterCount, 3);
    QCOMPARE(info.Chapters[0].Title, u"Intro: part one"_qs);
    // The empty title is replaced by a name with the chapter's number, counted from one.
    QCOMPARE(info.Chapters[1].Title, u"Chapter 2"_qs);
    QCOMPARE(info.Chapters[2].Title, u"Back\\slash"_qs);
    QCOMPARE(info.Chapters[0].StartTimeMs, 0);
    QCOMPARE(info.Chapters[0].EndTimeMs, 400);
    QCOMPARE(info.Chapters[1].StartTimeMs, 400);
    QCOMPARE(info.Chapters[1].DurationMs, 300);
    QCOMPARE(info.Chapters[2].EndTimeMs, 1000);
    // The text form keeps ffprobe's seconds with six decimals, while the numbers beside it are
    // milliseconds.
    QCOMPARE(info.Chapters[1].StartTimeStr, u"0.400000"_qs);
    QVERIFY(!info.Chapters[0].IDStr.isEmpty());
    QVERIFY(!info.Chapters[3].Exists);
}

void TestMediaProbe::chaptersMissing_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("tool");
    QTest::newRow("no chapters") << u"clip.mp4"_qs << u"ffprobe"_qs;
    QTest::newRow("not a video") << u"text.mp4"_qs << u"ffprobe"_qs;
    QTest::newRow("missing file") << u"missing.mkv"_qs << u"ffprobe"_qs;
    // The clip does have chapters, so a count of 0 here can only come from the missing tool.
    QTest::newRow("missing ffprobe") << u"chapters.mkv"_qs << u"no-ffprobe/ffprobe"_qs;
}

void TestMediaProbe::chaptersMissing() {
    QFETCH(QString, file);
    QFETCH(QString, tool);
    TVideoFileInfo info;
    // The word "ffprobe" in the tool column stands for the real tool found in initTestCase;
    // another value is taken as a path inside the test directory.
    ReadChapters(path(file), tool == u"ffprobe"_qs ? FFFprobe : path(tool), info);
    QCOMPARE(info.ChapterCount, 0);
    QVERIFY(!info.Chapters[0].Exists);
}

// The main function made here starts no GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(TestMediaProbe)
#include "tst_mediaprobe.moc"
