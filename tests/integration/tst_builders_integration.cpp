/*
 * Turns lists of settings into ffmpeg command lines, runs them with the real ffmpeg on two
 * generated clips and compares what ffprobe reports with expected streams, sizes and lengths. The
 * clips and tool paths are made once at the start and shared by the tests that follow. Each
 * conversion row goes from settings to state, to source info, to built parameters, to one or two
 * ffmpeg runs and then to a probe of the result. The preview test builds its command the same way,
 * but splits it and runs just the ffmpeg half, with its standard output sent to a file.
 */
#include "BuilderTestKit.h"

#include "base/builders/CommandLines.h"
#include "base/builders/FFmpegEncoders.h"
#include "base/builders/RunnableArgs.h"
#include "base/core/EncodingParams.h"
#include "base/media/ChapterReader.h"
#include "base/media/VideoProbe.h"
#include "base/runner/ConsoleRunner.h"

#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace BuilderTestKit;
using namespace Qt::StringLiterals;

// The built argument strings run through the real ffmpeg on tiny generated clips; the results
// are checked with the real ffprobe.
class TestBuildersIntegration : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots and skips them if it fails, so they can rely
    // on the clips and both tool paths.
    void initTestCase();
    void convert_data();
    void convert();
    void encodingPreviewStream();

private:
    // What probe() read from one file. The defaults stay when ffprobe fails, so a failed probe
    // shows up as an empty codec list in the caller's comparison.
    struct TProbe {
        QStringList codecs; // u"video:h264"_s, u"audio:aac"_s, u"subtitle:subrip"_s, in stream order
        // Width, height and dar come from a video stream: they stay 0 and empty without one, and
        // the last one wins if there are several.
        int width = 0;
        int height = 0;
        QString dar;
        // The container's length, not a stream's; 0 when the container states none.
        double seconds = 0;
    };
    TProbe probe(const QString& file);

    QTemporaryDir FDir;
    QString FFFmpeg;
    QString FFFprobe;
    QString FClip;    // 2 s, 160x120, H.264 + AAC, MP4
    QString FMkvClip; // the same with a subtitle stream and two chapters, MKV
};

void TestBuildersIntegration::initTestCase() {
    FFFmpeg = TestMedia::ffmpeg();
    FFFprobe = TestMedia::ffprobe();
    QVERIFY2(!FFFmpeg.isEmpty() && !FFFprobe.isEmpty(), "ffmpeg and ffprobe are needed");
    QVERIFY(FDir.isValid());
    // The input's name holds a blank and a quote: it must reach ffmpeg as one argument.
    FClip = FDir.filePath(u"source \"clip\".mp4"_s);
    QString error;
    QVERIFY2(TestMedia::makeClip(FClip, 2.0, 160, 120, &error), qPrintable(error));

    const QString srt = FDir.filePath(u"subs.srt"_s);
    const QString meta = FDir.filePath(u"chapters.txt"_s);
    QFile s(srt);
    QVERIFY(s.open(QIODevice::WriteOnly));
    // The cue ends at 1.5 s, inside the 2 s clip, so copied subtitles can't stretch the output
    // past the 2.0 s its row expects.
    s.write("1\n00:00:00,000 --> 00:00:01,500\nHello\n\n");
    // Closing writes the buffered text out; ffmpeg opens the file by name, so this has to come
    // before the run below.
    s.close();
    QFile m(meta);
    QVERIFY(m.open(QIODevice::WriteOnly));
    // With a time base of 1/1000 the numbers are milliseconds: two chapters, 0 to 1000 and 1000 to
    // 2000, each half of the clip.
    m.write(";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\ntitle=One\n"
            "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=2000\ntitle=Two\n");
    m.close();
    FMkvClip = FDir.filePath(u"with subs.mkv"_s);
    // ffmpeg numbers its inputs in the order of the -i options: 0 is the picture, 1 the tone, 2
    // the subtitles and 3 the chapters. The -map and -map_chapters values refer to these numbers,
    // so an input added in between shifts them.
    QVERIFY2(TestMedia::runFFmpeg({u"-f"_s,
                                   u"lavfi"_s,
                                   u"-i"_s,
                                   u"testsrc2=size=160x120:rate=25:duration=2"_s,
                                   u"-f"_s,
                                   u"lavfi"_s,
                                   u"-i"_s,
                                   u"sine=frequency=440:sample_rate=44100:duration=2"_s,
                                   u"-i"_s,
                                   srt,
                                   u"-i"_s,
                                   meta,
                                   u"-map"_s,
                                   u"0:v"_s,
                                   u"-map"_s,
                                   u"1:a"_s,
                                   u"-map"_s,
                                   u"2:s"_s,
                                   u"-map_chapters"_s,
                                   u"3"_s,
                                   u"-c:v"_s,
                                   u"libx264"_s,
                                   u"-preset"_s,
                                   u"ultrafast"_s,
                                   u"-pix_fmt"_s,
                                   u"yuv420p"_s,
                                   u"-c:a"_s,
                                   u"aac"_s,
                                   u"-c:s"_s,
                                   u"srt"_s,
                                   FMkvClip},
                                  &error),
             qPrintable(error));
}

TestBuildersIntegration::TProbe TestBuildersIntegration::probe(const QString& file) {
    // Starts as a failure, so the result counts as good only once the run has reported 0.
    int exitCode = -1;
    const QByteArray json = TestMedia::runAndCapture(
        FFFprobe,
        {u"-v"_s, u"error"_s, u"-show_entries"_s,
         u"stream=codec_type,codec_name,width,height,display_aspect_ratio:format=duration"_s, u"-of"_s,
         u"json"_s, file},
        &exitCode);
    TProbe result;
    if (exitCode != 0)
        return result;
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    // The streams are appended in the order ffprobe lists them, and callers compare the whole
    // list, so a swapped audio and video stream fails too.
    for (const QJsonValue& v : root.value(u"streams"_s).toArray()) {
        const QJsonObject stream = v.toObject();
        const QString type = stream.value(u"codec_type"_s).toString();
        result.codecs << type + u':' + stream.value(u"codec_name"_s).toString();
        if (type == u"video") {
            result.width = stream.value(u"width"_s).toInt();
            result.height = stream.value(u"height"_s).toInt();
            result.dar = stream.value(u"display_aspect_ratio"_s).toString();
        }
    }
    result.seconds = root.value(u"format"_s).toObject().value(u"duration"_s).toString().toDouble();
    return result;
}

// The values of a row must follow the order and types of these columns; Qt Test checks the types
// only at run time.
void TestBuildersIntegration::convert_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<bool>("mkvSource");
    QTest::addColumn<int>("chapter"); // -1: not a chapter row
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QStringList>("codecs");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("seconds");

    const QSize clipSize(160, 120);
    QTest::newRow("x264 crf defaults") << QStringList{} << false << -1 << u"mp4"_s
                                       << QStringList{u"video:h264"_s, u"audio:aac"_s} << clipSize << 2.0;
    QTest::newRow("x264 two-pass") << QStringList{u"cbH264_x264_EncodingMode#0"_s,
                                                  u"cbH264_x264_Bitrate=300"_s, u"chH264_x264_2pass+"_s,
                                                  u"cbH264_x264_Preset=ultrafast"_s}
                                   << false << -1 << u"mp4"_s << QStringList{u"video:h264"_s, u"audio:aac"_s}
                                   << clipSize << 2.0;
    QTest::newRow("x265 two-pass at a bit rate")
        << QStringList{u"cbVideoEncoder#1"_s,
                       u"cbH265_x265_EncodingMode#0"_s,
                       u"cbH265_x265_Bitrate=200"_s,
                       u"chH265_x265_2Pass+"_s,
                       u"cbH265_x265_Preset=ultrafast"_s,
                       u"cbH265_x265_Threads=1"_s}
        << false << -1 << u"mp4"_s << QStringList{u"video:hevc"_s, u"audio:aac"_s} << clipSize << 2.0;
    QTest::newRow("xvid with mp3") << QStringList{u"cbVideoEncoder#4"_s, u"cbAudioCodec#2"_s,
                                                  u"cbAudioBitrate=96"_s}
                                   << false << -1 << u"mp4"_s << QStringList{u"video:mpeg4"_s, u"audio:mp3"_s}
                                   << clipSize << 2.0;
    // Both streams are expected to keep the source clip's codecs, H.264 and AAC.
    QTest::newRow("copy") << QStringList{u"cbVideoEncoder#5"_s, u"cbAudioCodec#3"_s} << false << -1
                          << u"mkv"_s << QStringList{u"video:h264"_s, u"audio:aac"_s} << clipSize << 2.0;
    // The default QSize is invalid (-1 by -1), which tells convert() to leave out the size checks,
    // as there is no picture to measure.
    QTest::newRow("no video") << QStringList{u"cbVideoEncoder#6"_s, u"cbAudioCodec#1"_s, u"cbAacEncoder#1"_s}
                              << false << -1 << u"m4v"_s << QStringList{u"audio:aac"_s} << QSize() << 2.0;
    QTest::newRow("no audio") << QStringList{u"cbAudioCodec#4"_s, u"cbH264_x264_Preset=ultrafast"_s} << false
                              << -1 << u"mp4"_s << QStringList{u"video:h264"_s} << clipSize << 2.0;
    // The expected size is the requested 128x96, not swapped by the quarter turn. With square
    // pixels that would be 4:3, so the 16:9 checked in convert() has to come from the aspect
    // setting.
    QTest::newRow("crop, scale, rotate, aspect")
        << QStringList{u"udCropTop:8"_s,    u"udCropBottom:8"_s,     u"cbResolution#1"_s,
                       u"udResWidth:128"_s, u"udResHeight:96"_s,     u"chRotate+"_s,
                       u"cbRotate=90"_s,    u"cbVideoAspect=16:9"_s, u"cbAudioCodec#4"_s}
        << false << -1 << u"mp4"_s << QStringList{u"video:h264"_s} << QSize(128, 96) << 2.0;
    // Start at 500 ms, end at 1 s + 500 ms = 1500 ms: 1500 - 500 leaves 1.0 s.
    QTest::newRow("start and end offsets")
        << QStringList{u"chTimeStart+"_s, u"udTimeStartMs:500"_s, u"chTimeEnd+"_s, u"udTimeEndS:1"_s,
                       u"udTimeEndMs:500"_s}
        << false << -1 << u"mp4"_s << QStringList{u"video:h264"_s, u"audio:aac"_s} << clipSize << 1.0;
    // The subtitle stream must come third. The chapter row below uses the same source without the
    // subtitle setting and expects no such stream.
    QTest::newRow("mkv with subtitles copied")
        << QStringList{u"cbOutputFormat#2"_s, u"chCopySubtitles+"_s, u"chDontCopyMetadata+"_s} << true << -1
        << u"mkv"_s << QStringList{u"video:h264"_s, u"audio:aac"_s, u"subtitle:subrip"_s} << clipSize << 2.0;
    // Chapters count from 0, so 1 is the second one, 1000 to 2000 ms, hence 1.0 s.
    QTest::newRow("chapter row") << QStringList{u"cbOutputFormat#2"_s} << true << 1 << u"mkv"_s
                                 << QStringList{u"video:h264"_s, u"audio:aac"_s} << clipSize << 1.0;
}

void TestBuildersIntegration::convert() {
    QFETCH(QStringList, settings);
    QFETCH(bool, mkvSource);
    QFETCH(int, chapter);
    QFETCH(QString, ext);
    QFETCH(QStringList, codecs);
    QFETCH(QSize, size);
    QFETCH(double, seconds);

    TSettingsState state;
    const QString error = applySettings(state, settings);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const QString input = mkvSource ? FMkvClip : FClip;
    TVideoFileInfo info = GetVideoFileInfo(input, FFFmpeg);
    QVERIFY(info.NumberOfVideoStreams > 0);
    std::optional<TChapterRange> range;
    // For a row with -1 the range stays empty and no chapter is passed to the build.
    if (chapter >= 0) {
        ReadChapters(input, FFFprobe, info);
        // Guards the indexing below: chapter 1 needs a count of at least 2.
        QVERIFY(info.ChapterCount > chapter);
        range = TChapterRange{info.Chapters[size_t(chapter)].StartTimeMs,
                              info.Chapters[size_t(chapter)].EndTimeMs};
    }

    TBuildEnvironment env = DefaultBuildEnvironment();
    env.FFmpegPath = FFFmpeg;
    // The encoder list is asked of the same ffmpeg that runs the result, so the build works from
    // what that program offers.
    env.Encoders = GetFFmpegEncoders(FFFmpeg);
    QVERIFY(!env.Encoders.isEmpty());

    // The folder name holds blanks and single quotes and the file name below double quotes, so the
    // output path tests quoting as the input path does. A new folder for each row also means that
    // a file found later was made by this row.
    QTemporaryDir outDir(FDir.filePath(u"out 'dir' XXXXXX"_s));
    QVERIFY(outDir.isValid());
    TEncodingParams ep;
    ep.fIn = input;
    ep.fOut = outDir.filePath(u"result \"%1\".%2"_s.arg(QString::fromLatin1(QTest::currentDataTag()), ext));
    // Fills in the argument strings of ep; the input and output names have to be set before.
    GetEncodingParams(ep, TBuildContext(state, info, env, range));
    QVERIFY(!HasErrorFragment(ep));

    // Pass logs go to a working folder of their own, as the batch driver does.
    QTemporaryDir logDir;
    // The order matters: the second pass reads the statistics the first one writes. Both run in
    // the same working folder, so the second finds them.
    const QStringList passes =
        ep.bVideo2Pass ? QStringList{ep.Params_1stPass, ep.Params_2ndPass} : QStringList{ep.Params_OnePass};
    for (const QString& pass : passes) {
        QStringList output;
        const quint32 code =
            RunConsoleAppArgs(FFFmpeg, ArgumentVector(pass, ep), output, logDir.path(), ConsoleShowHide);
        // On failure the message shows the argument string together with what ffmpeg printed.
        QVERIFY2(code == 0, qPrintable(pass + u"\n"_s + output.join(u'\n')));
    }
    QVERIFY2(QFile::exists(ep.fOut), qPrintable(ep.fOut));

    const TProbe result = probe(ep.fOut);
    QCOMPARE(result.codecs, codecs);
    if (size.isValid()) {
        QCOMPARE(result.width, size.width());
        QCOMPARE(result.height, size.height());
    }
    if (settings.contains(u"cbVideoAspect=16:9"_s))
        QCOMPARE(result.dar, u"16:9"_s);
    // A quarter of a second allows for uneven frame ends in picture and sound, yet still tells a 1
    // s cut from the full 2 s.
    QVERIFY2(qAbs(result.seconds - seconds) < 0.25, qPrintable(QString::number(result.seconds)));
    // The input is never touched.
    QVERIFY(QFile::exists(input));
}

void TestBuildersIntegration::encodingPreviewStream() {
    // The FFmpeg half of the encoding preview, started at 50 %: what it writes to its standard
    // output must be a Matroska stream the player can read.
    TSettingsState state;
    QVERIFY(applySettings(state, {u"cbH264_x264_Preset=ultrafast"_s}).isEmpty());
    const TVideoFileInfo info = GetVideoFileInfo(FClip, FFFmpeg);
    TBuildEnvironment env = DefaultBuildEnvironment();
    env.FFmpegPath = FFFmpeg;
    // The player is never started here; just the arguments meant for it are looked at.
    env.FFplayPath = u"/usr/bin/ffplay"_s;
    env.Encoders = GetFFmpegEncoders(FFFmpeg);
    env.bPreviewFromPercent = true;
    TEncodingParams ep;
    ep.fIn = FClip;
    // Half of the 2 s clip, so about 1000 ms.
    ep.StartOffsetMs = qint32(info.Duration / 2);
    GetEncodingParams(ep, TBuildContext(state, info, env));

    QStringList ffmpegArgs;
    QStringList ffplayArgs;
    QVERIFY(SplitPreviewEncoding(ep, ffmpegArgs, ffplayArgs));
    // The player must take its input from standard input, which is where ffmpeg's output would be
    // piped.
    QCOMPARE(ffplayArgs.mid(0, 2), (QStringList{u"-i"_s, u"-"_s}));
    QProcess ffmpeg;
    // Has to be set before start(). The stream goes straight to the file, so nothing needs to
    // drain a pipe while ffmpeg runs.
    ffmpeg.setStandardOutputFile(FDir.filePath(u"preview.mkv"_s));
    // With -nostdin ffmpeg doesn't wait for or react to keys on its standard input.
    ffmpeg.start(FFFmpeg, QStringList{u"-nostdin"_s} + ffmpegArgs);
    // False if ffmpeg could not be started or still runs after 60 s.
    QVERIFY(ffmpeg.waitForFinished(60000));
    QCOMPARE(ffmpeg.exitCode(), 0);
    const TProbe result = probe(FDir.filePath(u"preview.mkv"_s));
    QCOMPARE(result.codecs, (QStringList{u"video:h264"_s, u"audio:aac"_s}));
    // A stream written to a pipe carries no length: count the frames of the second half (25 fps).
    const int frames =
        QString::fromUtf8(TestMedia::runAndCapture(
                              FFFprobe, {u"-v"_s, u"error"_s, u"-select_streams"_s, u"v:0"_s,
                                         u"-count_packets"_s, u"-show_entries"_s, u"stream=nb_read_packets"_s,
                                         u"-of"_s, u"csv=p=0"_s, FDir.filePath(u"preview.mkv"_s)}))
            .trimmed()
            .toInt();
    // One second at 25 fps is 25 frames, give or take five. A preview that ignored the start
    // offset would have about 50, and unreadable ffprobe output turns into 0; both fail.
    QVERIFY2(frames >= 20 && frames <= 30, qPrintable(QString::number(frames)));
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestBuildersIntegration)
#include "tst_builders_integration.moc"
