/*
 * Feeds hand-written ffprobe INI text to UnescapeFFprobeIni and ParseChaptersReport and checks the
 * chapters they produce, so neither a tool nor a media file is needed. Two helpers build the
 * sections of one chapter from its zero-based index; the slots join them, some behind ffprobe's
 * banner, and parse the result into a new TVideoFileInfo. Together the slots fix the rules of the
 * parser: where the list ends, how the count goes on, which title is used when none is given, and
 * how times are rounded and limited.
 */
#include "base/media/ChapterReport.h"

#include <QTest>

// Chapters from ffprobe's INI report.
class TestChapterReader : public QObject {
    Q_OBJECT

private slots:
    void unescape_data();
    void unescape();
    void twoChapters();
    void titles_data();
    void titles();
    void stopsAtTheFirstBadTime_data();
    void stopsAtTheFirstBadTime();
    void countIsIncrementedNotReset();
    void atMost256Chapters();
    void timesRoundHalfToEven();
    void noChapters();
};

namespace {

// Text that ffprobe prints around its report. It stands before the first section and contains
// colons and equals signs, none of which may be taken for chapter data.
const QString banner = QStringLiteral("ffprobe version 5.1 Copyright (c) 2007-2024 the FFmpeg developers\n"
                                      "  configuration: --prefix=/usr --enable-gpl\n"
                                      "Input #0, matroska,webm, from 'c.mkv':\n"
                                      "  Duration: 00:00:01.50, start: 0.000000, bitrate: 28 kb/s\n"
                                      "# ffprobe output\n\n");

// The id is one more than the index. The raw start and end values are the same for every chapter,
// so a parser that read them in place of start_time and end_time would fail the checks.
QString chapterSection(int i, const QString& start, const QString& end) {
    return QStringLiteral(
               "[chapters.chapter.%1]\nid=%2\ntime_base=1/1000000000\nstart=0\nstart_time=%3\nend=1\n"
               "end_time=%4\n\n")
        .arg(i)
        .arg(i + 1)
        .arg(start, end);
}

// Takes the whole line and not just the title, so that a row can also vary the key, its case and
// the blanks.
QString tagsSection(int i, const QString& titleLine) {
    return QStringLiteral("[chapters.chapter.%1.tags]\n%2\n\n").arg(i).arg(titleLine);
}

} // namespace

void TestChapterReader::unescape_data() {
    QTest::addColumn<QString>("escaped");
    QTest::addColumn<QString>("plain");
    QTest::newRow("colon") << u"a\\:b"_qs << u"a:b"_qs;
    QTest::newRow("quotes and question mark") << u"\\'x\\\" \\?"_qs << u"'x\" ?"_qs;
    // Both escapes become a full CR LF pair, not the single character they name.
    QTest::newRow("line feed and return") << u"a\\nb\\rc"_qs << u"a\r\nb\r\nc"_qs;
    QTest::newRow("backslash") << u"a\\\\b"_qs << u"a\\b"_qs;
    // The line feed is undone before the backslash, so an escaped backslash before "n" reads
    // as a backslash and a line break.
    QTest::newRow("backslash before n") << u"x\\\\ny"_qs << u"x\\\r\ny"_qs;
    // Escapes of the equals sign, the hash and the semicolon are not undone; their backslash stays
    // in the text.
    QTest::newRow("others stay") << u"a\\=b\\#c\\;"_qs << u"a\\=b\\#c\\;"_qs;
}

void TestChapterReader::unescape() {
    QFETCH(QString, escaped);
    QTEST(UnescapeFFprobeIni(escaped), "plain");
}

void TestChapterReader::twoChapters() {
    TVideoFileInfo info;
    ParseChaptersReport(
        banner + chapterSection(0, u"0.000000"_qs, u"60.000000"_qs) + tagsSection(0, u"title=Opening"_qs) +
            chapterSection(1, u"60.000000"_qs, u"125.500000"_qs) + tagsSection(1, u"title="_qs),
        info);
    QCOMPARE(info.ChapterCount, 2);
    const TMediaChapter& a = info.Chapters[0];
    const TMediaChapter& b = info.Chapters[1];
    QVERIFY(a.Exists && b.Exists);
    QVERIFY(!info.Chapters[2].Exists);
    QCOMPARE(a.IDStr, u"1"_qs);
    QCOMPARE(a.StartTimeStr, u"0.000000"_qs);
    QCOMPARE(a.EndTimeStr, u"60.000000"_qs);
    QCOMPARE(a.StartTimeMs, 0);
    QCOMPARE(a.EndTimeMs, 60000);
    QCOMPARE(a.DurationMs, 60000);
    QCOMPARE(a.Title, u"Opening"_qs);
    QCOMPARE(b.StartTimeMs, 60000);
    QCOMPARE(b.EndTimeMs, 125500);
    // 125.5 s - 60 s = 65.5 s.
    QCOMPARE(b.DurationMs, 65500);
    QCOMPARE(b.Title, u"Chapter 2"_qs);
    // An unused entry has a start of -1, which sets it apart from a chapter that starts at 0.
    QCOMPARE(info.Chapters[2].StartTimeMs, -1);
}

void TestChapterReader::titles_data() {
    QTest::addColumn<QString>("tags");
    QTest::addColumn<QString>("title");
    QTest::newRow("escaped colon") << tagsSection(0, u"title=Intro\\: part one"_qs) << u"Intro: part one"_qs;
    // The escape turns into a line break first, and the title is what stands before it.
    QTest::newRow("escaped line feed ends the title")
        << tagsSection(0, u"title=first\\nsecond=line"_qs) << u"first"_qs;
    QTest::newRow("empty title") << tagsSection(0, u"title="_qs) << u"Chapter 1"_qs;
    QTest::newRow("no title key") << tagsSection(0, u"language=eng"_qs) << u"Chapter 1"_qs;
    // Without a tags section the title stays empty. The fallback "Chapter 1" is used only when the
    // section is there but gives no title, as in the two rows above.
    QTest::newRow("no tags section") << QString() << QString();
    QTest::newRow("key case and blanks") << tagsSection(0, u"  TITLE = Spaced  "_qs) << u"Spaced"_qs;
    // The line is split at its first equals sign; later ones belong to the value.
    QTest::newRow("equals sign in the title") << tagsSection(0, u"title=a=b"_qs) << u"a=b"_qs;
}

void TestChapterReader::titles() {
    QFETCH(QString, tags);
    TVideoFileInfo info;
    ParseChaptersReport(banner + chapterSection(0, u"1.0"_qs, u"2.0"_qs) + tags, info);
    QCOMPARE(info.ChapterCount, 1);
    QTEST(info.Chapters[0].Title, "title");
}

void TestChapterReader::stopsAtTheFirstBadTime_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("n/a start") << u"N/A"_qs << u"3.0"_qs;
    QTest::newRow("n/a end") << u"2.0"_qs << u"N/A"_qs;
    // Gives a start_time key with nothing after the equals sign.
    QTest::newRow("missing") << QString() << u"3.0"_qs;
    QTest::newRow("negative") << u"-0.5"_qs << u"3.0"_qs;
    QTest::newRow("text") << u"two"_qs << u"3.0"_qs;
}

// The bad chapter stands between two good ones. The third must not be taken either: a bad time
// ends the list and is not skipped over.
void TestChapterReader::stopsAtTheFirstBadTime() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    TVideoFileInfo info;
    ParseChaptersReport(chapterSection(0, u"0.0"_qs, u"2.0"_qs) + chapterSection(1, start, end) +
                            chapterSection(2, u"3.0"_qs, u"4.0"_qs),
                        info);
    QCOMPARE(info.ChapterCount, 1);
    QVERIFY(info.Chapters[0].Exists);
    QVERIFY(!info.Chapters[1].Exists);
    QVERIFY(!info.Chapters[2].Exists);
    // The start text is stored before the times are judged, so a refused entry is not blank.
    // Exists is the field that tells whether it counts.
    QCOMPARE(info.Chapters[1].StartTimeStr, start);
}

// Entries are filled from index 0 whatever the count was, but the count goes on from 4 to 5 and
// the fallback title uses the new count. A caller that wants a fresh list has to pass a cleared
// record.
void TestChapterReader::countIsIncrementedNotReset() {
    TVideoFileInfo info;
    info.ChapterCount = 4;
    ParseChaptersReport(chapterSection(0, u"0"_qs, u"1"_qs) + tagsSection(0, u"title="_qs), info);
    QCOMPARE(info.ChapterCount, 5);
    QCOMPARE(info.Chapters[0].Title, u"Chapter 5"_qs);
}

void TestChapterReader::atMost256Chapters() {
    QString report;
    // More sections than the record can hold. Chapter i starts at i seconds, so the last one kept,
    // index 255, starts at 255000 ms; the other 44 are dropped.
    for (int i = 0; i < 300; ++i)
        report += chapterSection(i, QString::number(i), QString::number(i + 1));
    TVideoFileInfo info;
    ParseChaptersReport(report, info);
    QCOMPARE(info.ChapterCount, MaxChapters);
    QCOMPARE(info.Chapters[MaxChapters - 1].StartTimeMs, 255000);
    QCOMPARE(info.Chapters[MaxChapters - 1].DurationMs, 1000);
}

void TestChapterReader::timesRoundHalfToEven() {
    TVideoFileInfo info;
    // 0.5 ms rounds down to 0, 1.5 ms up to 2; a comma is a decimal point too.
    ParseChaptersReport(chapterSection(0, u"0.0005"_qs, u"0,0015"_qs) +
                            chapterSection(1, u"3000000"_qs, u"99999999"_qs),
                        info);
    QCOMPARE(info.Chapters[0].StartTimeMs, 0);
    QCOMPARE(info.Chapters[0].EndTimeMs, 2);
    // Times beyond the 32-bit millisecond range are clamped, never wrapped to negative.
    QCOMPARE(info.Chapters[1].EndTimeMs, std::numeric_limits<qint32>::max());
    QVERIFY(info.Chapters[1].DurationMs >= 0);
}

void TestChapterReader::noChapters() {
    TVideoFileInfo info;
    ParseChaptersReport(banner + u"[format]\nfilename=x\n"_qs, info);
    QCOMPARE(info.ChapterCount, 0);
    QVERIFY(!info.Chapters[0].Exists);
    QCOMPARE(info.Chapters[0].StartTimeMs, -1);
    // A second parse, of an empty report into the same record, adds nothing.
    ParseChaptersReport(QString(), info);
    QCOMPARE(info.ChapterCount, 0);
}

QTEST_GUILESS_MAIN(TestChapterReader)
#include "tst_chapterreader.moc"
