/*
 * Checks the complete FFmpeg and ffplay command lines that settings lead to: one pass, two passes,
 * time and chapter ranges, and both previews. Settings entries go into a state, GetEncodingParams
 * turns the state, the file description and the environment into a TEncodingParams record, and its
 * texts and millisecond fields are compared. Later tests pass those texts on to ArgumentVector and
 * SplitPreviewEncoding and look at the single arguments, to prove that odd paths and typed junk
 * cannot shift or split them. File names must be in the record before the build, because the lines
 * are written from them.
 */
#include "BuilderTestKit.h"

#include "base/builders/CommandLines.h"
#include "base/builders/RunnableArgs.h"
#include "base/core/EncodingParams.h"

#include <QTest>

using namespace BuilderTestKit;
using namespace Qt::StringLiterals;

class TestBuildersCommandLines : public QObject {
    Q_OBJECT

private slots:
    void onePass_data();
    void onePass();
    void twoPass_data();
    void twoPass();
    void x265AfterX264UsesPassOption();
    void timeRange_data();
    void timeRange();
    void chapterRange_data();
    void chapterRange();
    void extraArgumentsAndAll();
    void previewStrings_data();
    void previewStrings();
    void percentPreviewRunsToTheEnd();
    void argumentVector();
    void awkwardPathsStayWhole_data();
    void awkwardPathsStayWhole();
    void typedJunkNeverBreaksTheLine_data();
    void typedJunkNeverBreaksTheLine();
};

namespace {

const QString Q = QStringLiteral("\"");

// Fills a new record for in.avi and the given output name. Without a chapter the time boxes count
// from the start of the file, with one they count from the start of the chapter.
TEncodingParams build(const QStringList& settings, const QString& out = QStringLiteral("out.mp4"),
                      std::optional<TChapterRange> chapter = std::nullopt,
                      const TVideoFileInfo& info = makeInfo()) {
    TSettingsState state;
    const QString error = applySettings(state, settings);
    // A mistyped settings entry stops the program, because the QVERIFY macros cannot return from a
    // function that yields a record.
    if (!error.isEmpty())
        qFatal("%s", qPrintable(error));
    TEncodingParams ep;
    // Both names are set before GetEncodingParams, which writes them into the lines it builds.
    ep.fIn = QStringLiteral("in.avi");
    ep.fOut = out;
    GetEncodingParams(ep, TBuildContext(state, info, exampleEnv(), chapter));
    return ep;
}

// The texts of the examples write Q for one double quote.
QString q(QString text) {
    // The first step also turns the Q of "Press Q to exit!" into a quote, so the second step puts
    // that one back. An expected text therefore cannot hold any other capital Q.
    return text.replace(u'Q', u'"').replace(QStringLiteral("Press \" to"), QStringLiteral("Press Q to"));
}

} // namespace

// Doubled blanks in the expected texts are intended: a part that is empty still leaves its
// separator. "-y  -i" has an empty place where "-y -ss 50.000 -i" carries a seek.
void TestBuildersCommandLines::onePass_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("expected");
    QTest::newRow("defaults")
        << QStringList{} << u"out.mp4"_s
        << u"-y  -i Qin.aviQ -c:v libx264 -r 25.000 -crf 22 -preset:v fast -threads 4 -map 0:0 -c:a libfdk_aac "_s
           u"-async 1 -map 0:1   -f mp4 Qout.mp4Q"_s;
    QTest::newRow("mkv, no metadata, subtitles")
        << QStringList{u"cbOutputFormat#2"_s, u"chDontCopyMetadata+"_s, u"chCopySubtitles+"_s} << u"out.mkv"_s
        << u"-y  -i Qin.aviQ -c:v libx264 -r 25.000 -crf 22 -preset:v fast -threads 4 -map 0:0 -c:a libfdk_aac "_s
           u"-async 1 -map 0:1   -map_metadata -1  -c:s copy -map 0:s  -f matroska Qout.mkvQ"_s;
    // FFmpeg applies an option to the file that follows it, so -fflags +genpts has to stand before
    // -i to work on the input. It appears here because the video is copied.
    QTest::newRow("no metadata and no chapters")
        << QStringList{u"chDontCopyMetadata+"_s, u"chDontCopyChapters+"_s, u"cbVideoEncoder#5"_s,
                       u"cbAudioCodec#3"_s}
        << u"out.mp4"_s
        << u"-y  -fflags +genpts -i Qin.aviQ -c:v copy -map 0:0 -c:a copy -map 0:1   -map_metadata -1 -map_chapters -1  "_s
           u"-f mp4 Qout.mp4Q"_s;
    // The extension differs but the container does not: m4v also uses the mp4 format. Without
    // video there is -vn and no -map 0:0.
    QTest::newRow("m4v is mp4") << QStringList{u"cbOutputFormat#1"_s, u"cbVideoEncoder#6"_s,
                                               u"cbAudioCodec#3"_s}
                                << u"out.m4v"_s
                                << u"-y  -i Qin.aviQ -vn -c:a copy -map 0:1   -f mp4 Qout.m4vQ"_s;
    QTest::newRow("cuda decoder")
        << QStringList{u"cbVideoDecoder#2"_s, u"cbAudioCodec#4"_s} << u"out.mp4"_s
        << u"-y  -hwaccel cuda -i Qin.aviQ -c:v libx264 -r 25.000 -crf 22 -preset:v fast "_s
           u"-threads 4 -map 0:0 -an   -f mp4 Qout.mp4Q"_s;
    // Position gives -c:v its meaning: before -i it names the decoder, after it the encoder.
    QTest::newRow("cuvid decoder")
        << QStringList{u"cbVideoDecoder#9"_s, u"cbAudioCodec#4"_s} << u"out.mp4"_s
        << u"-y  -c:v mpeg4_cuvid -i Qin.aviQ -c:v libx264 -r 25.000 -crf 22 -preset:v fast "_s
           u"-threads 4 -map 0:0 -an   -f mp4 Qout.mp4Q"_s;
    // Copying decodes nothing, so the chosen hardware decoder is left out.
    QTest::newRow("cuda decoder with video copy")
        << QStringList{u"cbVideoDecoder#2"_s, u"cbVideoEncoder#5"_s, u"cbAudioCodec#4"_s} << u"out.mp4"_s
        << u"-y  -fflags +genpts -i Qin.aviQ -c:v copy -map 0:0 -an   -f mp4 Qout.mp4Q"_s;
    // Fixes the order after the audio part: filters, then the chapter switch, then the user's own
    // line, then the format. The user's arguments thus come after the generated ones.
    QTest::newRow("filters between audio and metadata")
        << QStringList{u"chFlipHorizontal+"_s, u"chDontCopyChapters+"_s, u"cbAudioCodec#4"_s,
                       u"meParams|-metadata title=x"_s}
        << u"out.mp4"_s
        << u"-y  -i Qin.aviQ -c:v libx264 -r 25.000 -crf 22 -preset:v fast -threads 4 -map 0:0 -an -vf hflip "_s
           u" -map_chapters -1 -metadata title=x -f mp4 Qout.mp4Q"_s;
}

void TestBuildersCommandLines::onePass() {
    QFETCH(QStringList, settings);
    QFETCH(QString, out);
    QFETCH(QString, expected);
    const TEncodingParams ep = build(settings, out);
    QCOMPARE(ep.Params_OnePass, q(expected));
    // Guards against a row that would need two runs being judged by its one-pass line.
    QVERIFY(!ep.bVideo2Pass);
}

// The two lines of a row differ in the pass number alone. Note the spelling of the check boxes:
// 2pass for x264, 2Pass for x265.
void TestBuildersCommandLines::twoPass_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Encoding mode 0 with a typed rate replaces -crf 22 by -b:v 2000k. For x264 the pass is an
    // FFmpeg option of its own, placed just before the format.
    QTest::newRow("x264")
        << QStringList{u"cbH264_x264_EncodingMode#0"_s, u"cbH264_x264_Bitrate=2000"_s,
                       u"chH264_x264_2pass+"_s}
        << u"-y  -i Qin.aviQ -c:v libx264 -r 25.000 -b:v 2000k -preset:v fast -threads 4 -map 0:0 -c:a libfdk_aac "_s
           u"-async 1 -map 0:1   -pass 1 -f mp4 Qout.mp4Q"_s
        << u"-y  -i Qin.aviQ -c:v libx264 -r 25.000 -b:v 2000k -preset:v fast -threads 4 -map 0:0 -c:a libfdk_aac "_s
           u"-async 1 -map 0:1   -pass 2 -f mp4 Qout.mp4Q"_s;
    // x265 takes the pass number inside -x265-params, joined by a colon with the thread pools, so
    // no separate -pass option may appear.
    QTest::newRow("x265")
        << QStringList{u"cbVideoEncoder#1"_s, u"cbH265_x265_EncodingMode#0"_s, u"cbH265_x265_Bitrate=2000"_s,
                       u"chH265_x265_2Pass+"_s}
        << u"-y  -i Qin.aviQ -c:v libx265 -r 25.000 -b:v 2000k -preset:v faster -x265-params pass=1:pools=4 -map 0:0 "_s
           u"-c:a libfdk_aac -async 1 -map 0:1   -f mp4 Qout.mp4Q"_s
        << u"-y  -i Qin.aviQ -c:v libx265 -r 25.000 -b:v 2000k -preset:v faster -x265-params pass=2:pools=4 -map 0:0 "_s
           u"-c:a libfdk_aac -async 1 -map 0:1   -f mp4 Qout.mp4Q"_s;
}

void TestBuildersCommandLines::twoPass() {
    QFETCH(QStringList, settings);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const TEncodingParams ep = build(settings);
    QVERIFY(ep.bVideo2Pass);
    QCOMPARE(ep.Params_1stPass, q(first));
    QCOMPARE(ep.Params_2ndPass, q(second));
}

// Ticks the two-pass boxes of both encoders, builds for x265, then switches the same state and the
// same record to x264. Nothing of the first build may survive in the second.
void TestBuildersCommandLines::x265AfterX264UsesPassOption() {
    TSettingsState state;
    QVERIFY(
        applySettings(state, {u"cbVideoEncoder#1"_s, u"cbH265_x265_EncodingMode#0"_s, u"chH265_x265_2Pass+"_s,
                              u"cbH264_x264_EncodingMode#0"_s, u"chH264_x264_2pass+"_s})
            .isEmpty());
    const TVideoFileInfo info = makeInfo();
    TEncodingParams ep;
    GetEncodingParams(ep, TBuildContext(state, info, exampleEnv()));
    QVERIFY(ep.Params_1stPass.contains(QStringLiteral("pass=1:")));
    QVERIFY(applySettings(state, {u"cbVideoEncoder#0"_s}).isEmpty());
    GetEncodingParams(ep, TBuildContext(state, info, exampleEnv()));
    QVERIFY(ep.bVideo2Pass);
    QVERIFY(ep.Params_1stPass.contains(QStringLiteral(" -pass 1 -f mp4 ")));
    QVERIFY(ep.Params_2ndPass.contains(QStringLiteral(" -pass 2 -f mp4 ")));
    // The form with an equals sign belongs to x265; the x264 option has a blank there and does not
    // match.
    QVERIFY(!ep.Params_1stPass.contains(QStringLiteral("pass=")));
    QVERIFY(!ep.Params_2ndPass.contains(QStringLiteral("pass=")));
}

// The value -1 stands for a time that is not set. A start above 40 s is split in two: the part
// beyond 40 s becomes a seek before -i, the last 40 s a seek after it.
void TestBuildersCommandLines::timeRange_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("additional");
    QTest::addColumn<int>("startMs");
    QTest::addColumn<int>("endMs");
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<int>("quickMs");
    QTest::addColumn<int>("slowMs");
    QTest::newRow("none: the file's length")
        << QStringList{} << u"-y  -i Qin.aviQ -c:v libx264"_s << u""_s << -1 << -1 << 120000 << -1 << -1;
    // 1:30 is 90000 ms: 90000 - 40000 = 50000 goes before the input and 40000 after it. With a
    // start but no end, the duration is -1.
    QTest::newRow("start 1:30 splits the seek")
        << QStringList{u"chTimeStart+"_s, u"udTimeStartM:1"_s, u"udTimeStartS:30"_s}
        << u"-y -ss 50.000 -i Qin.aviQ -ss 40.000 -c:v libx264"_s << u""_s << 90000 << -1 << -1 << 50000
        << 40000;
    // The quick part is start minus 40000 even when that is negative: 20000 gives -20000. It is
    // then not written, and the whole start follows the input.
    QTest::newRow("start 0:20 seeks after the input")
        << QStringList{u"chTimeStart+"_s, u"udTimeStartS:20"_s}
        << u"-y  -i Qin.aviQ -ss 20.000 -c:v libx264"_s << u""_s << 20000 << -1 << -1 << -20000 << 20000;
    // The limit itself belongs to the unsplit case: the quick part is 0 and no seek is written
    // before -i.
    QTest::newRow("start exactly 40 s")
        << QStringList{u"chTimeStart+"_s, u"udTimeStartS:40"_s}
        << u"-y  -i Qin.aviQ -ss 40.000 -c:v libx264"_s << u""_s << 40000 << -1 << -1 << 0 << 40000;
    // One hour and 5 ms is 3600005 ms; less 40000 this leaves 3560005, written as 3560.005 with
    // all three decimals.
    QTest::newRow("start with milliseconds and hours")
        << QStringList{u"chTimeStart+"_s, u"udTimeStartH:1"_s, u"udTimeStartMs:5"_s}
        << u"-y -ss 3560.005 -i Qin.aviQ -ss 40.000 -c:v"_s << u""_s << 3600005 << -1 << -1 << 3560005
        << 40000;
    QTest::newRow("start unchecked is ignored")
        << QStringList{u"udTimeStartS:20"_s} << u"-y  -i Qin.aviQ -c:v libx264"_s << u""_s << -1 << -1
        << 120000 << -1 << -1;
    // The end box holds a position, while -t wants a length: 90 s - 60 s = 30 s.
    QTest::newRow("end is a position") << QStringList{u"chTimeStart+"_s, u"udTimeStartM:1"_s, u"chTimeEnd+"_s,
                                                      u"udTimeEndM:1"_s, u"udTimeEndS:30"_s}
                                       << u"-y -ss 20.000 -i Qin.aviQ -ss 40.000 -c:v"_s << u"-t 30.000"_s
                                       << 60000 << 90000 << 30000 << 20000 << 40000;
    QTest::newRow("end at 0:00 alone") << QStringList{u"chTimeEnd+"_s} << u"-y  -i Qin.aviQ -c:v"_s
                                       << u"-t 0.000"_s << -1 << 0 << 120000 << -1 << -1;
    // An end at 30 s lies before the start at 60 s. It is recorded as 0 and the length as 0, never
    // as a negative time.
    QTest::newRow("end before start")
        << QStringList{u"chTimeStart+"_s, u"udTimeStartM:1"_s, u"chTimeEnd+"_s, u"udTimeEndS:30"_s}
        << u"-y -ss 20.000 -i Qin.aviQ -ss 40.000 -c:v"_s << u"-t 0.000"_s << 60000 << 0 << 0 << 20000
        << 40000;
    QTest::newRow("end alone") << QStringList{u"chTimeEnd+"_s, u"udTimeEndS:10"_s, u"udTimeEndMs:250"_s}
                               << u"-y  -i Qin.aviQ -c:v"_s << u"-t 10.250"_s << -1 << 10250 << 10250 << -1
                               << -1;
}

void TestBuildersCommandLines::timeRange() {
    QFETCH(QStringList, settings);
    QFETCH(QString, begin);
    QFETCH(QString, additional);
    QFETCH(int, startMs);
    QFETCH(int, endMs);
    QFETCH(int, durationMs);
    QFETCH(int, quickMs);
    QFETCH(int, slowMs);
    const TEncodingParams ep = build(settings);
    // Just the beginning is compared, up to the seeks and the encoder; onePass() covers the rest
    // of the line.
    QVERIFY2(ep.Params_OnePass.startsWith(q(begin)), qPrintable(ep.Params_OnePass));
    // The pass lines are filled even though no row here asks for two passes, and they must carry
    // the same seeks.
    QVERIFY2(ep.Params_1stPass.startsWith(q(begin)), qPrintable(ep.Params_1stPass));
    QCOMPARE(ep.ParamsAdditional, additional);
    QCOMPARE(ep.StartOffsetMs, startMs);
    QCOMPARE(ep.EndOffsetMs, endMs);
    QCOMPARE(ep.DurationMs, durationMs);
    QCOMPARE(ep.StartOffsetQuickMs, quickMs);
    QCOMPARE(ep.StartOffsetSlowMs, slowMs);
    // For shorter starts the sum says nothing: at 20 s it is -20000 + 20000 = 0, and with no start
    // both parts are -1.
    if (ep.StartOffsetMs > 40000)
        QCOMPARE(ep.StartOffsetQuickMs + ep.StartOffsetSlowMs, ep.StartOffsetMs);
}

// Chapter limits are positions in the file, while the time boxes are offsets from the chapter's
// start. The result is again in file positions, and the 40 s split is applied to it.
void TestBuildersCommandLines::chapterRange_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("chapterStart");
    QTest::addColumn<int>("chapterEnd");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("additional");
    QTest::addColumn<int>("startMs");
    QTest::addColumn<int>("endMs");
    QTest::newRow("whole chapter") << QStringList{} << 60000 << 90000
                                   << u"-y -ss 20.000 -i Qin.aviQ -ss 40.000 -c:v"_s << u"-t 30.000"_s
                                   << 60000 << 90000;
    // A start of 0 is set, not missing, so it is recorded as 0 and not -1, yet it needs no seek.
    QTest::newRow("first chapter from 0")
        << QStringList{} << 0 << 15500 << u"-y  -i Qin.aviQ -c:v"_s << u"-t 15.500"_s << 0 << 15500;
    // 60000 + 5000 = 65000, so the quick seek is 25 s and 90000 - 65000 leaves 25 s to encode.
    QTest::newRow("start offset inside the chapter")
        << QStringList{u"chTimeStart+"_s, u"udTimeStartS:5"_s} << 60000 << 90000
        << u"-y -ss 25.000 -i Qin.aviQ -ss 40.000 -c:v"_s << u"-t 25.000"_s << 65000 << 90000;
    // 60000 + 40000 = 100000 would run past the chapter, so the end stays at 90000 and the length
    // at 30 s.
    QTest::newRow("end clamped to the chapter")
        << QStringList{u"chTimeEnd+"_s, u"udTimeEndS:40"_s} << 60000 << 90000
        << u"-y -ss 20.000 -i Qin.aviQ -ss 40.000 -c:v"_s << u"-t 30.000"_s << 60000 << 90000;
    QTest::newRow("end offset inside the chapter")
        << QStringList{u"chTimeEnd+"_s, u"udTimeEndS:10"_s} << 60000 << 90000
        << u"-y -ss 20.000 -i Qin.aviQ -ss 40.000 -c:v"_s << u"-t 10.000"_s << 60000 << 70000;
    // The start is not clamped: 60000 + 50000 = 110000 is kept and sought, and only the length
    // drops to 0. The end stays at the chapter's 90000.
    QTest::newRow("start beyond the end gives zero length")
        << QStringList{u"chTimeStart+"_s, u"udTimeStartS:50"_s} << 60000 << 90000
        << u"-y -ss 70.000 -i Qin.aviQ -ss 40.000 -c:v"_s << u"-t 0.000"_s << 110000 << 90000;
}

void TestBuildersCommandLines::chapterRange() {
    QFETCH(QStringList, settings);
    QFETCH(int, chapterStart);
    QFETCH(int, chapterEnd);
    QFETCH(QString, begin);
    QFETCH(QString, additional);
    QFETCH(int, startMs);
    QFETCH(int, endMs);
    const TEncodingParams ep =
        build(settings, QStringLiteral("out.mp4"), TChapterRange{chapterStart, chapterEnd});
    QVERIFY2(ep.Params_OnePass.startsWith(q(begin)), qPrintable(ep.Params_OnePass));
    QCOMPARE(ep.ParamsAdditional, additional);
    QCOMPARE(ep.StartOffsetMs, startMs);
    QCOMPARE(ep.EndOffsetMs, endMs);
    // The duration follows from the other two values: 110000 to 90000 would be negative and must
    // come out as 0.
    QCOMPARE(ep.DurationMs, std::max(0, endMs - startMs));
}

void TestBuildersCommandLines::extraArgumentsAndAll() {
    // Lines are passed on as written (not trimmed), each after one blank.
    const TEncodingParams ep = build({u"chTimeEnd+"_s, u"udTimeEndS:5"_s,
                                      u"meParams|-metadata title=\"My film\"|  -movflags +faststart"_s,
                                      u"chDontCopyMetadata+"_s, u"cbAudioCodec#4"_s});
    // The bar in the settings entry separates two lines. The second begins with two blanks of its
    // own, and with the joining blank that makes three. The time limit comes before the user's
    // text.
    QCOMPARE(ep.ParamsAdditional,
             QStringLiteral("-t 5.000 -metadata title=\"My film\"   -movflags +faststart"));
    // This text runs from the video encoder to the extra arguments: it has no -y, no input, no
    // format and no output name.
    QCOMPARE(ep.ParamsALL,
             u"-c:v libx264 -r 25.000 -crf 22 -preset:v fast -threads 4 -map 0:0 -an  "
             u" -map_metadata -1 -t 5.000 -metadata title=\"My film\"   -movflags +faststart"_s);
    // The user's quotes group as the user meant.
    const QStringList argv = ArgumentVector(ep.Params_OnePass, ep);
    QVERIFY(argv.contains(QStringLiteral("title=My film")));
}

// The ffplay line plays the source file directly, while the encoding line pipes FFmpeg's output
// into ffplay. The pipe carries Matroska although the output is out.mp4, as it can be written
// without seeking back.
void TestBuildersCommandLines::previewStrings_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("ffplay");
    QTest::addColumn<QString>("encoding");
    // With no times set, ffplay is given the length of the file, 120 s. Seconds are padded to four
    // digits in the times made for the previews.
    QTest::newRow("defaults")
        << QStringList{}
        << u" -i Qin.aviQ  -t 0120.000 -sn -window_title QVidarro - in.avi - Press Q to exit!Q"_s
        << u" -i Qin.aviQ -c:v libx264 -r 25.000 -crf 22 -preset:v fast -threads 4 -map 0:0 -c:a libfdk_aac -async 1 "_s
           u"-map 0:1   -f matroska - | Q/opt/tools/ffplayQ -i - -window_title QVidarro - Conversion Preview - Press Q to exit!Q"_s;
    // ffplay gets the start in one piece, 60 s, and the encoder gets it split, 20 s + 40 s. The
    // volume filter reaches ffplay even though the output has no audio. The user's -sn shows up in
    // the encoding line alone; ffplay has its own one anyway.
    QTest::newRow("start, filters, volume")
        << QStringList{u"chTimeStart+"_s,      u"udTimeStartM:1"_s, u"chFlipHorizontal+"_s,
                       u"tbAudioVolume:150"_s, u"cbAudioCodec#4"_s, u"meParams|-sn"_s}
        << u" -i Qin.aviQ -ss 0060.000 -vf hflip -af volume=1.50  -sn -window_title QVidarro - in.avi - Press Q to exit!Q"_s
        << u"-ss 0020.000  -i Qin.aviQ -ss 0040.000 -c:v libx264 -r 25.000 -crf 22 -preset:v fast -threads 4 -map 0:0 "_s
           u"-an -vf hflip -sn -f matroska - | Q/opt/tools/ffplayQ -i - -window_title QVidarro - Conversion Preview - "_s
           u"Press Q to exit!Q"_s;
    // A copied video cannot be filtered, so the flip is missing from both lines. The limit in the
    // encoding line comes from ParamsAdditional and is therefore not padded.
    QTest::newRow("copy plays without filters")
        << QStringList{u"cbVideoEncoder#5"_s, u"chFlipHorizontal+"_s, u"chTimeEnd+"_s, u"udTimeEndS:30"_s}
        << u" -i Qin.aviQ  -t 0030.000 -sn -window_title QVidarro - in.avi - Press Q to exit!Q"_s
        << u" -i Qin.aviQ -c:v copy -map 0:0 -c:a libfdk_aac -async 1 -map 0:1  -t 30.000 -f matroska - | "_s
           u"Q/opt/tools/ffplayQ -i - -window_title QVidarro - Conversion Preview - Press Q to exit!Q"_s;
}

void TestBuildersCommandLines::previewStrings() {
    QFETCH(QStringList, settings);
    QFETCH(QString, ffplay);
    QFETCH(QString, encoding);
    const TEncodingParams ep = build(settings);
    QCOMPARE(ep.ParamsFFplay, q(ffplay));
    QCOMPARE(ep.ParamsPreviewEncoding, q(encoding));
    QCOMPARE(ep.ffmpeg, QStringLiteral("/opt/tools/ffmpeg"));
    QCOMPARE(ep.ffplay, QStringLiteral("/opt/tools/ffplay"));
}

void TestBuildersCommandLines::percentPreviewRunsToTheEnd() {
    // u"Start from 50%"_s of a 120 s file: the caller puts 60 s into the record and sets the flag.
    TSettingsState state;
    QVERIFY(applySettings(state, {u"chTimeEnd+"_s, u"udTimeEndS:30"_s}).isEmpty());
    const TVideoFileInfo info = makeInfo();
    TEncodingParams ep;
    ep.fIn = QStringLiteral("in.avi");
    // A stale value on purpose: the build has to replace it by -1 instead of trusting what it
    // finds in the record.
    ep.DurationMs = 30000; // left by an earlier build
    ep.StartOffsetMs = 60000;
    TBuildEnvironment env = exampleEnv();
    // The flag makes the start in the record count instead of the time boxes, so the ticked end at
    // 30 s must have no effect.
    env.bPreviewFromPercent = true;
    GetEncodingParams(ep, TBuildContext(state, info, env));
    // The caller's 60 s survive the build and are split like any start above 40 s, 20 s before the
    // input and 40 s after it.
    QCOMPARE(ep.StartOffsetMs, 60000);
    QCOMPARE(ep.DurationMs, -1);
    QCOMPARE(ep.ParamsAdditional, QString());
    QVERIFY2(ep.ParamsPreviewEncoding.startsWith(q(u"-ss 0020.000  -i Qin.aviQ -ss 0040.000 -c:v"_s)),
             qPrintable(ep.ParamsPreviewEncoding));
    // The two blanks before -sn mark the empty place of -t: the player runs to the end of the
    // file.
    QVERIFY2(ep.ParamsFFplay.startsWith(q(u" -i Qin.aviQ -ss 0060.000  -sn"_s)), qPrintable(ep.ParamsFFplay));
}

void TestBuildersCommandLines::argumentVector() {
    const TEncodingParams ep = build({});
    // The inner parentheses are needed because the preprocessor would otherwise split the braced
    // list at its commas. The list also shows that doubled blanks give no empty arguments and that
    // the quotes around the names are gone.
    QCOMPARE(
        ArgumentVector(ep.Params_OnePass, ep),
        (QStringList{u"-y"_s,     u"-i"_s,   u"in.avi"_s, u"-c:v"_s,      u"libx264"_s,    u"-r"_s,
                     u"25.000"_s, u"-crf"_s, u"22"_s,     u"-preset:v"_s, u"fast"_s,       u"-threads"_s,
                     u"4"_s,      u"-map"_s, u"0:0"_s,    u"-c:a"_s,      u"libfdk_aac"_s, u"-async"_s,
                     u"1"_s,      u"-map"_s, u"0:1"_s,    u"-f"_s,        u"mp4"_s,        u"out.mp4"_s}));
    QStringList ffmpegArgs;
    QStringList ffplayArgs;
    // The text is cut at the pipe. The left side ends with the dash for standard output; the right
    // side is returned without the player's path, and its quoted window title stays one argument.
    QVERIFY(SplitPreviewEncoding(ep, ffmpegArgs, ffplayArgs));
    QCOMPARE(ffmpegArgs.mid(0, 2), (QStringList{u"-i"_s, u"in.avi"_s}));
    QCOMPARE(ffmpegArgs.mid(ffmpegArgs.size() - 3), (QStringList{u"-f"_s, u"matroska"_s, u"-"_s}));
    QCOMPARE(ffplayArgs, (QStringList{u"-i"_s, u"-"_s, u"-window_title"_s,
                                      u"Vidarro - Conversion Preview - Press Q to exit!"_s}));
}

void TestBuildersCommandLines::awkwardPathsStayWhole_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("blanks") << u"/media/My Films/a b.avi"_s << u"/out dir/a b.mp4"_s;
    QTest::newRow("quotes") << u"/tmp/say \"hi\" there.avi"_s << u"/tmp/out \"1\".mp4"_s;
    // The path itself holds a backslash, quotes and what looks like options. Splitting at those
    // quotes would turn -f and null into arguments of their own.
    QTest::newRow("trailing quote and backslash") << u"/tmp/x\\\" -f null \"y.avi"_s << u"/tmp/o\\\\.mp4"_s;
    // The path imitates the place where the preview line changes from FFmpeg to ffplay, so
    // SplitPreviewEncoding must not cut inside it.
    QTest::newRow("pipe and dash") << u"/tmp/-i | \"/opt/tools/ffplay\" x.avi"_s << u"/tmp/-y.mp4"_s;
    QTest::newRow("percent, dollar, non-ascii") << u"/tmp/100% $HOME Grüße 日本.avi"_s << u"/tmp/ö'.mp4"_s;
}

void TestBuildersCommandLines::awkwardPathsStayWhole() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    TSettingsState state;
    const TVideoFileInfo info = makeInfo();
    TEncodingParams ep;
    ep.fIn = in;
    ep.fOut = out;
    GetEncodingParams(ep, TBuildContext(state, info, exampleEnv()));
    for (const QString& text : {ep.Params_OnePass, ep.Params_1stPass, ep.Params_2ndPass}) {
        const QStringList argv = ArgumentVector(text, ep);
        // Default settings have no seek, so -y, -i and the input are the first three arguments.
        // value() gives an empty string for a missing index, so a short list fails the comparison
        // instead of stopping the program.
        QCOMPARE(argv.value(1), QStringLiteral("-i"));
        QCOMPARE(argv.value(2), in);
        QCOMPARE(argv.last(), out);
        // The path must turn up once and as a whole; neither the title nor the output may repeat
        // it as an argument.
        QCOMPARE(argv.count(in), 1);
    }
    const QStringList player = ArgumentVector(ep.ParamsFFplay, ep);
    // The ffplay line has no -y, so the input moves up to index 1.
    QCOMPARE(player.value(1), in);
    // The title contains the file name, so its two fixed ends are checked. Both being in the last
    // argument shows that the title was not split.
    QVERIFY(player.last().startsWith(QStringLiteral("Vidarro - ")));
    QVERIFY(player.last().endsWith(QStringLiteral(" - Press Q to exit!")));
    QStringList ffmpegArgs;
    QStringList ffplayArgs;
    QVERIFY(SplitPreviewEncoding(ep, ffmpegArgs, ffplayArgs));
    QCOMPARE(ffmpegArgs.value(1), in);
    QCOMPARE(ffmpegArgs.last(), QStringLiteral("-"));
    QCOMPARE(ffplayArgs.first(), QStringLiteral("-i"));
}

void TestBuildersCommandLines::typedJunkNeverBreaksTheLine_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("rejected"); // a typed number box refuses it
    QTest::newRow("quote") << u"\""_s << true;
    QTest::newRow("quoted words") << u"\"a b\" -f null -"_s << true;
    QTest::newRow("number with quote") << u"2\"5"_s << true;
    QTest::newRow("backslash quote") << u"\\\" x"_s << true;
    QTest::newRow("line break") << u"25\n-i /etc/passwd"_s << true;
    // These are digits by Unicode, but not the ASCII ones from 0 to 9, and must be refused like
    // letters.
    QTest::newRow("non-ascii digits") << u"\u0662\u0665"_s << true;
    // Twenty nines do not fit even into a 64-bit integer, so the conversion fails rather than
    // wrapping around.
    QTest::newRow("huge number") << u"99999999999999999999"_s << true;
    // The counterpart to the other rows: a builder that reported an error for any text would fail
    // here.
    QTest::newRow("plain number") << u"25"_s << false;
}

void TestBuildersCommandLines::typedJunkNeverBreaksTheLine() {
    // The same text typed into every typed box that reaches a fragment.
    QFETCH(QString, typed);
    QFETCH(bool, rejected);
    // Encoders 0 to 4 encode video; 5 copies it and 6 leaves it out, as the onePass() rows show.
    for (int encoder = 0; encoder <= 4; ++encoder) {
        TSettingsState state;
        // An explicit audio codec is chosen because the automatic one ignores a typed bit rate.
        QStringList settings{u"cbVideoEncoder#"_s + QString::number(encoder), u"cbAudioCodec#2"_s};
        for (const char* box : {"cbVideoFPS", "cbVideoAspect", "cbRotate", "cbH264_x264_Threads",
                                "cbH265_x265_Threads", "cbAudioBitrate", "cbAudioSampling"})
            settings << QString::fromLatin1(box) + u'=' + typed;
        // Storing the text succeeds whatever it is; refusing it is up to the build below.
        QVERIFY(applySettings(state, settings).isEmpty());
        const TVideoFileInfo info = makeInfo();
        TEncodingParams ep;
        ep.fIn = u"/in/a.avi"_s;
        ep.fOut = u"/out/b.mp4"_s;
        GetEncodingParams(ep, TBuildContext(state, info, exampleEnv()));
        // A refused text has to be reported as an error fragment, and 25 must pass in all seven
        // boxes.
        QCOMPARE(HasErrorFragment(ep), rejected);
        const QStringList argv = ArgumentVector(ep.Params_OnePass, ep);
        // Even a line with an error fragment must split cleanly, with the input in third place and
        // the output last.
        QCOMPARE(argv.value(2), ep.fIn);
        QCOMPARE(argv.last(), ep.fOut);
        QCOMPARE(argv.count(ep.fIn), 1);
        // A quote or line break in an argument would mean that typed text had got into the line
        // unchecked.
        for (const QString& arg : argv)
            QVERIFY2(!arg.contains(u'"') && !arg.contains(u'\n'), qPrintable(arg));
    }
}

QTEST_GUILESS_MAIN(TestBuildersCommandLines)
#include "tst_builders_commandlines.moc"
