/*
 * Pins down how lines of encoder output become the figures and texts of a progress display.
 * Table-driven cases settle which lines count as noise, and a list case checks that the filter
 * drops them without reordering the rest. Parsing cases feed in short lists of lines and compare
 * the resulting values. The cases for percentages, status text, titles and clock texts use values
 * set by hand instead of parsed ones, so a parser failure does not spread to them.
 */
#include "base/driver/NoiseFilter.h"
#include "base/driver/ProgressParser.h"

#include <QTest>

// Qt Test runs the private slots as tests in declaration order. A slot ending in _data is no test
// of its own: it fills the table for the slot with the same stem, which then runs once per row.
// Rename both together, or the test loses its rows and its QFETCH calls fail.
class TestProgressParsing : public QObject {
    Q_OBJECT
private slots:
    void noiseLine_data();
    void noiseLine();
    void noiseFilterKeepsOrder();
    void parse_data();
    void parse();
    void earliestEntryWins();
    void multipleFramesHalts();
    void percent_data();
    void percent();
    void statusText_data();
    void statusText();
    void titles();
    void timeTexts_data();
    void timeTexts();
};

void TestProgressParsing::noiseLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("noise");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("blanks") << QStringLiteral("   \t") << true;
    QTest::newRow("banner any case") << QStringLiteral("ffmpeg VERSION 5.1.4 Copyright") << true;
    // This row and the next name the same library and differ in the blanks around it. The padded
    // form is noise and the bare one is kept, so matching on the name alone would break the second
    // row.
    QTest::newRow("library with blanks") << QStringLiteral("  libavcodec     59. 37.100") << true;
    QTest::newRow("library without blanks") << QStringLiteral("libavcodec 59") << false;
    QTest::newRow("press q") << QStringLiteral("Press [q] to stop, [?] for help") << true;
    // Case counts here, unlike in the banner row: "Header missing" is noise, "header missing" is
    // not.
    QTest::newRow("contains case-sensitive") << QStringLiteral("[mp3] Header missing") << true;
    QTest::newRow("contains other case") << QStringLiteral("[mp3] header missing") << false;
    QTest::newRow("invalid data") << QStringLiteral("x.mp4: Invalid data found when processing input")
                                  << true;
    // Some messages need two parts to match. "Error at MB:" is noise together with the mpeg4 tag,
    // but the same text after an h264 tag must stay.
    QTest::newRow("pair both") << QStringLiteral("[mpeg4 @ 0x1] Error at MB: 12") << true;
    QTest::newRow("pair one half") << QStringLiteral("[h264 @ 0x1] Error at MB: 12") << false;
    QTest::newRow("pair swscaler")
        << QStringLiteral(
               "[swscaler @ 0x5] deprecated pixel format used, make sure you did set range correctly")
        << true;
    // If progress lines matched as noise, filtering would drop the very figures that
    // ParseProgressLines reads.
    QTest::newRow("progress")
        << QStringLiteral(
               "frame=  50 fps=0.0 q=-1.0 size=  43kB time=00:00:01.98 bitrate= 177.5kbits/s speed=17.6x")
        << false;
    QTest::newRow("stream line") << QStringLiteral("  Stream #0:0: Video: h264") << false;
}

void TestProgressParsing::noiseLine() {
    QFETCH(QString, line);
    QFETCH(bool, noise);
    QCOMPARE(IsEncoderNoiseLine(line), noise);
}

void TestProgressParsing::noiseFilterKeepsOrder() {
    // The empty string and the "built with" line are neighbours on purpose-built ground: removing
    // one while walking the list must not skip the other. Three of the seven entries remain.
    QStringList list = {QStringLiteral("ffmpeg version 5"),
                        QStringLiteral("Input #0, mov"),
                        QString(),
                        QStringLiteral("  built with gcc 12"),
                        QStringLiteral("Output #0, mp4"),
                        QStringLiteral("Past duration 0.99 too large"),
                        QStringLiteral("video:1kB audio:2kB")};
    ApplyNoiseFilter(list);
    QCOMPARE(list, QStringList({QStringLiteral("Input #0, mov"), QStringLiteral("Output #0, mp4"),
                                QStringLiteral("video:1kB audio:2kB")}));
}

// A field the line does not supply is expected at its resting value: 0 for the frame, an empty
// string for the texts and -1 for elapsed seconds, which keeps "no time" apart from a real time of
// 0.
void TestProgressParsing::parse_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<qint64>("frame");
    QTest::addColumn<QString>("fps");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("bitrate");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("time");
    QTest::addColumn<qint64>("elapsed");
    // 3072 kB divided by 1024 gives 3.00 MB, and 00:01:00.00 gives 60 seconds. The bitrate gains a
    // blank between number and unit.
    QTest::newRow("worked example") << QStringLiteral("frame= 1500 fps= 48 q=28.0 size=    3072kB "
                                                      "time=00:01:00.00 bitrate= 419.4kbits/s speed=1.92x")
                                    << qint64(1500) << QStringLiteral("48") << QStringLiteral("3.00 MB")
                                    << QStringLiteral("419.4 kbits/s") << QStringLiteral("1.92x")
                                    << QStringLiteral("00:01:00.00") << qint64(60);
    // Lsize must be read like size. 43 kB is below 1024 and stays in KB; 1.98 seconds round to 2.
    QTest::newRow("final Lsize") << QStringLiteral("frame=   50 fps=0.0 q=-1.0 Lsize=      43kB "
                                                   "time=00:00:01.98 bitrate= 177.5kbits/s speed=17.6x")
                                 << qint64(50) << QStringLiteral("0.0") << QStringLiteral("43.00 KB")
                                 << QStringLiteral("177.5 kbits/s") << QStringLiteral("17.6x")
                                 << QStringLiteral("00:00:01.98") << qint64(2);
    // Exactly 2.5 seconds round to the even 2, not up to 3. N/A has no kbits/s after it to end the
    // value, so the expected bitrate text runs on to the end of the line, while speed is still
    // read as 1x.
    QTest::newRow("half second to even")
        << QStringLiteral("size=      1kB time=00:00:02.50 bitrate=N/A speed=1x") << qint64(0) << QString()
        << QStringLiteral("1.00 KB") << QStringLiteral("N/A speed=1x") << QStringLiteral("1x")
        << QStringLiteral("00:00:02.50") << qint64(2);
    // A size of 0 kB is shown in bytes, and the leading blank is part of the expected text. 0.51
    // seconds lie past the half and round up to 1.
    QTest::newRow("audio only small size")
        << QStringLiteral("size=       0kB time=00:00:00.51 bitrate=   0.0kbits/s speed=  10x") << qint64(0)
        << QString() << QStringLiteral(" 0 bytes") << QStringLiteral("0.0 kbits/s") << QStringLiteral("10x")
        << QStringLiteral("00:00:00.51") << qint64(1);
    QTest::newRow("KiB stays raw")
        << QStringLiteral("frame=10 fps=5 q=1 size=     256KiB time=01:00:00.00 bitrate=1kbits/s speed=2x")
        << qint64(10) << QStringLiteral("5") << QStringLiteral("256KiB") << QStringLiteral("1 kbits/s")
        << QStringLiteral("2x") << QStringLiteral("01:00:00.00") << qint64(3600);
    // A time with nothing after it is not taken: its text stays empty and elapsed stays at -1,
    // although the size before it is read.
    QTest::newRow("time at line end")
        << QStringLiteral("size=1kB time=00:00:05.00") << qint64(0) << QString() << QStringLiteral("1.00 KB")
        << QString() << QString() << QString() << qint64(-1);
    QTest::newRow("frame without fps value blank")
        << QStringLiteral("frame=7 fps=") << qint64(7) << QString() << QString() << QString() << QString()
        << QString() << qint64(-1);
    QTest::newRow("not a frame number")
        << QStringLiteral("frame=abc fps=3 q=1") << qint64(0) << QStringLiteral("3") << QString() << QString()
        << QString() << QString() << qint64(-1);
    QTest::newRow("ordinary line") << QStringLiteral("Stream mapping:") << qint64(0) << QString() << QString()
                                   << QString() << QString() << QString() << qint64(-1);
}

void TestProgressParsing::parse() {
    QFETCH(QString, line);
    // The line without figures in front makes the search go past an entry that yields nothing.
    const TProgressValues v = ParseProgressLines({QStringLiteral("Output #0, mp4"), line});
    QVERIFY(!v.bHalted);
    QTEST(v.Frame, "frame");
    QTEST(v.Fps, "fps");
    QTEST(v.Size, "size");
    QTEST(v.Bitrate, "bitrate");
    QTEST(v.Speed, "speed");
    QTEST(v.Time, "time");
    QTEST(v.Elapsed, "elapsed");
}

// Both lines are complete, and the checked values must come from the one at the lower index. A
// caller that wants the newest figures has to put the newest line first.
void TestProgressParsing::earliestEntryWins() {
    const TProgressValues v = ParseProgressLines(
        {QStringLiteral("frame= 10 fps= 5 q=1 size= 1kB time=00:00:10.00 bitrate= 1.0kbits/s speed=1x"),
         QStringLiteral("frame= 20 fps= 6 q=1 size= 2kB time=00:00:20.00 bitrate= 2.0kbits/s speed=2x")});
    QCOMPARE(v.Frame, 10);
    QCOMPARE(v.Fps, QStringLiteral("5"));
    QCOMPARE(v.Elapsed, 10);
    QCOMPARE(v.Speed, QStringLiteral("1x"));
}

// The message sets bHalted even though a usable progress line follows it. What the other fields
// hold in that case is left open.
void TestProgressParsing::multipleFramesHalts() {
    const TProgressValues v = ParseProgressLines(
        {QStringLiteral("multiple frames in a packet from stream 1"),
         QStringLiteral("frame= 20 fps= 6 q=1 size= 2kB time=00:00:20.00 bitrate= 2.0kbits/s speed=2x")});
    QVERIFY(v.bHalted);
}

void TestProgressParsing::percent_data() {
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("percent");
    QTest::newRow("worked example") << qint64(60) << qint64(1800) << 3;
    // A total of 0 must give 0 percent instead of a division by zero.
    QTest::newRow("unknown duration") << qint64(60) << qint64(0) << 0;
    QTest::newRow("no time yet") << qint64(-1) << qint64(100) << 0;
    // Rounding halves up would give 13 in this row and the next. 37.5 becomes 38 under either
    // rule, so these two rows are the ones that tell the rules apart.
    QTest::newRow("half to even down") << qint64(1) << qint64(8) << 12; // 12.5
    QTest::newRow("half to even up") << qint64(5) << qint64(40) << 12;  // 12.5
    QTest::newRow("three halves") << qint64(3) << qint64(8) << 38;      // 37.5
    QTest::newRow("past the end") << qint64(130) << qint64(100) << 100;
    QTest::newRow("done") << qint64(2) << qint64(2) << 100;
}

void TestProgressParsing::percent() {
    QFETCH(qint64, elapsed);
    QFETCH(qint64, total);
    QTEST(ProgressPercent(elapsed, total), "percent");
}

void TestProgressParsing::statusText_data() {
    QTest::addColumn<bool>("audioOnly");
    QTest::addColumn<bool>("twoPass");
    QTest::addColumn<QString>("text");
    QTest::newRow("two pass") << false << true
                              << QStringLiteral(
                                     "Converting file: 2 / 5 (pass 1)  ::::  Speed: 48 frames/sec  ::::  "
                                     "Frame: 1500 / ~43200  ::::  Complete: 3 %");
    QTest::newRow("one pass") << false << false
                              << QStringLiteral("Converting file: 2 / 5  ::::  Speed: 48 frames/sec  ::::  "
                                                "Frame: 1500 / ~43200  ::::  Complete: 3 %");
    // Audio only wins over two-pass: both flags are set, yet pass, speed, frame and percent all
    // drop out.
    QTest::newRow("audio only") << true << true << QStringLiteral("Converting file: 2 / 5");
}

void TestProgressParsing::statusText() {
    QFETCH(bool, audioOnly);
    QFETCH(bool, twoPass);
    TProgressPosition pos;
    pos.FileNo = 2;
    pos.FileCount = 5;
    pos.bAudioOnly = audioOnly;
    pos.bTwoPass = twoPass;
    // Set for the one-pass row too, which shows that a pass number alone does not bring up the
    // "(pass 1)" text; bTwoPass has to be set.
    pos.Pass = 1;
    pos.TotalFrames = 43200;
    TProgressValues v;
    v.Frame = 1500;
    v.Fps = QStringLiteral("48");
    QTEST(ProgressStatusText(pos, v, 3), "text");
}

void TestProgressParsing::titles() {
    TProgressPosition pos;
    pos.FileNo = 2;
    pos.FileCount = 5;
    // The titles write the same position with different blanks, brackets and percent signs, so
    // they cannot share one string. This one also holds the program's name and version and must
    // change along with them.
    QCOMPARE(ProgressApplicationTitle(pos, 40),
             QStringLiteral("2 / 5  ::::  40% Vidarro 2.0 BETA 1  [64-bit]"));
    QCOMPARE(ProgressWindowCaption(pos, 40), QStringLiteral("Progress: 40% (2 / 5)"));
    QCOMPARE(ProgressRunningTitle(pos, 40), QStringLiteral("(2/5) 40 % - Vidarro"));
    QCOMPARE(ProgressTimeText(QStringLiteral("00:01:00.00"), 1800), QStringLiteral("00:01:00.00 / 00:30:00"));
}

void TestProgressParsing::timeTexts_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("00:00:00");
    // Milliseconds are cut off, not rounded.
    QTest::newRow("under a second") << qint64(999) << QStringLiteral("00:00:00");
    QTest::newRow("mixed") << qint64((3600 + 2 * 60 + 3) * 1000) << QStringLiteral("01:02:03");
    // From 24 hours on a day count is put in front and the hours start again at zero: 86405
    // seconds is one day and 5 seconds. The qint64 cast is needed because Qt Test wants the exact
    // type of the column.
    QTest::newRow("one day") << qint64(86400) * 1000 + 5000 << QStringLiteral("1d 00:00:05");
    QTest::newRow("days") << qint64(3 * 86400 + 23 * 3600) * 1000 << QStringLiteral("3d 23:00:00");
}

void TestProgressParsing::timeTexts() {
    QFETCH(qint64, ms);
    QTEST(ElapsedTimeText(ms), "text");
}

// Sets up a QCoreApplication, so no display is needed. The moc include below must stay, because
// the Q_OBJECT class is defined in a .cpp file and would otherwise lack its meta-object code when
// linking.
QTEST_GUILESS_MAIN(TestProgressParsing)
#include "tst_progressparsing.moc"
