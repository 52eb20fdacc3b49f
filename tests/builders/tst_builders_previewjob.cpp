/*
 * Exercises GetPreviewParams, which turns the settings, the source info and a TPreviewRequest into
 * ffplay arguments, ffmpeg arguments for a trial encoding and a start offset, all stored in one
 * TEncodingParams record. PreviewScriptText and PreviewHasErrorFragment work on that record, so
 * the tests fill it before they call them. A chapter in the request comes before its percentage,
 * and the percentage before the time range of the settings.
 */
#include "BuilderTestKit.h"
#include "base/builders/PreviewJob.h"
#include "base/core/EncodingParams.h"

#include <QTest>

using namespace BuilderTestKit;
using namespace Qt::StringLiterals;

// What a preview action hands the programs: the start from a menu entry's percentage, the time
// range or the chapter, the script shown to the user, and the check of invalid settings.
class TestBuildersPreviewJob : public QObject {
    Q_OBJECT
private slots:
    void percentIsClamped_data();
    void percentIsClamped();
    void startOffset_data();
    void startOffset();
    void scriptText();
    void invalidSettingsStopOnlyTheirPreview();
};

void TestBuildersPreviewJob::percentIsClamped_data() {
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    QTest::newRow("below") << -10 << 0;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("ninety") << 90 << 90;
    QTest::newRow("hundred") << 100 << 100;
    // A value above 100 goes back to 0, the start of the file, and not to the nearest limit.
    QTest::newRow("above") << 101 << 0;
}

void TestBuildersPreviewJob::percentIsClamped() {
    QFETCH(int, in);
    QFETCH(int, out);
    QCOMPARE(PreviewPercent(in), out);
}

// Q in the expected texts stands for a double quote, which startOffset() puts in. Times are
// seconds with three decimals, padded with zeros to eight characters.
void TestBuildersPreviewJob::startOffset_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<bool>("fromPercent");
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("durationMs");
    QTest::addColumn<bool>("chapter");
    QTest::addColumn<int>("startMs");
    QTest::addColumn<QString>("ffplayStart"); // how the player's arguments begin
    QTest::addColumn<QString>("encodingStart");
    // From 5 s to 30 s, so the button row below expects a start of 5 s and a length of 25 s.
    const QStringList range = {u"chTimeStart+"_s, u"udTimeStartS:5"_s, u"chTimeEnd+"_s, u"udTimeEndS:30"_s};
    // Half of 120000 ms is 60000. The trial encoding splits this seek: 20 s before -i, where
    // ffmpeg jumps ahead, and the last 40 s after it, where ffmpeg decodes up to the point. The
    // rows that start at 36 s or earlier have just the part after -i.
    QTest::newRow("50% of 120 s") << QStringList{} << true << 50 << 120000.0 << false << 60000
                                  << u" -i Qin.aviQ -ss 0060.000  -sn"_s
                                  << u"-ss 0020.000  -i Qin.aviQ -ss 0040.000 -c:v"_s;
    // The entry's start replaces the time range of the settings and runs to the end.
    QTest::newRow("30% ignores the range")
        << range << true << 30 << 120000.0 << false << 36000 << u" -i Qin.aviQ -ss 0036.000  -sn"_s
        << u" -i Qin.aviQ -ss 0036.000 -c:v"_s;
    // 10 percent of 12345 ms is 1234.5, which goes to the even neighbour 1234; rounding halves up
    // would give 1235.
    QTest::newRow("rounds half to even")
        << QStringList{} << true << 10 << 12345.0 << false << 1234 << u" -i Qin.aviQ -ss 0001.234  -sn"_s
        << u" -i Qin.aviQ -ss 0001.234 -c:v"_s;
    // A start of 0 writes no -ss, and the length is the full 120 s instead of the 25 s of the
    // range.
    QTest::newRow("0% plays the whole file") << range << true << 0 << 120000.0 << false << 0
                                             << u" -i Qin.aviQ  -t 0120.000 -sn"_s << u" -i Qin.aviQ -c:v"_s;
    // The button (no entry) plays the time range of the settings.
    QTest::newRow("button uses the range")
        << range << false << 70 << 120000.0 << false << 5000
        << u" -i Qin.aviQ -ss 0005.000  -t 0025.000 -sn"_s << u" -i Qin.aviQ -ss 0005.000 -c:v"_s;
    // A chapter row plays its chapter, whatever the entry asked.
    QTest::newRow("chapter wins") << QStringList{} << true << 50 << 120000.0 << true << 90000
                                  << u" -i Qin.aviQ -ss 0090.000  -t 0010.000 -sn"_s
                                  << u"-ss 0050.000  -i Qin.aviQ -ss 0040.000 -c:v"_s;
}

void TestBuildersPreviewJob::startOffset() {
    QFETCH(QStringList, settings);
    QFETCH(bool, fromPercent);
    QFETCH(int, percent);
    QFETCH(double, durationMs);
    QFETCH(bool, chapter);
    QFETCH(int, startMs);
    QFETCH(QString, ffplayStart);
    QFETCH(QString, encodingStart);
    TSettingsState state;
    // Compared with an empty text so that a failure prints the error message itself.
    QCOMPARE(applySettings(state, settings), QString());
    TVideoFileInfo info = makeInfo();
    info.Duration = durationMs;
    // The division drops the fraction, 12345 ms giving 12 s. The 1234 of the rounding row
    // therefore needs Duration, as a tenth of 12 s would be 1200.
    info.Seconds = quint32(durationMs / 1000);
    TPreviewRequest request;
    request.InputPath = u"in.avi"_s;
    request.bFromPercent = fromPercent;
    request.Percent = percent;
    // The chapter runs from 90 s to 100 s, hence a length of 10 s; the 50 percent in the same row
    // would have started at 60 s.
    if (chapter)
        request.Chapter = TChapterRange{90000, 100000};
    TEncodingParams ep;
    ep.StartOffsetMs = 777; // left by an earlier build
    GetPreviewParams(ep, state, info, exampleEnv(), request);
    // The text is taken by value because replace() changes it in place.
    const auto q = [](QString s) { return s.replace(u'Q', u'"'); };
    QCOMPARE(ep.fIn, u"in.avi"_s);
    // The 0% row expects 0, so the old 777 must be overwritten even when there is nothing to skip.
    QCOMPARE(ep.StartOffsetMs, startMs);
    QVERIFY2(ep.ParamsFFplay.startsWith(q(ffplayStart)), qPrintable(ep.ParamsFFplay));
    QVERIFY2(ep.ParamsPreviewEncoding.startsWith(q(encodingStart)), qPrintable(ep.ParamsPreviewEncoding));
}

void TestBuildersPreviewJob::scriptText() {
    TSettingsState state;
    TPreviewRequest request;
    // The blank makes quotes necessary and the ü takes two bytes in UTF-8, so one path covers
    // both.
    request.InputPath = u"/v/a b ü.avi"_s;
    TEncodingParams ep;
    GetPreviewParams(ep, state, makeInfo(), exampleEnv(), request);
    // Batch files use CR LF line ends, and both lines of the script must have them.
    const QByteArray expected =
        "@echo off\r\n\"/opt/tools/ffmpeg\" " + ep.ParamsPreviewEncoding.toUtf8() + "\r\n";
    QCOMPARE(PreviewScriptText(ep), expected);
    // The expected text is made from the same record, so the compare above could not notice a path
    // that was already wrong there. The bytes C3 BC are ü in UTF-8.
    QVERIFY(expected.contains("\"/v/a b \xC3\xBC.avi\""));
}

void TestBuildersPreviewJob::invalidSettingsStopOnlyTheirPreview() {
    TSettingsState state;
    // A bit rate that is not a number breaks the video fragment, which the player never uses.
    QCOMPARE(applySettings(state, {u"cbH264_x264_EncodingMode#0"_s, u"cbH264_x264_Bitrate=12a"_s}),
             QString());
    TPreviewRequest request;
    request.InputPath = u"in.avi"_s;
    TEncodingParams ep;
    QStringList errors;
    GetPreviewParams(ep, state, makeInfo(), exampleEnv(), request, &errors);
    QCOMPARE(ep.ParamsVideo, u"ERROR"_s);
    QVERIFY(!errors.isEmpty());
    QVERIFY(!PreviewHasErrorFragment(ep, TPreviewKind::Filters));
    QVERIFY(PreviewHasErrorFragment(ep, TPreviewKind::Encoding));
    // The marker is put in by hand to show that the filter preview is stopped by an error in a
    // fragment it does use.
    ep.ParamsFilters = u"ERROR"_s;
    QVERIFY(PreviewHasErrorFragment(ep, TPreviewKind::Filters));
}

QTEST_GUILESS_MAIN(TestBuildersPreviewJob)
#include "tst_builders_previewjob.moc"
