/*
 * Checks that clearing a media info record resets what was put into it, and that its name setter
 * keeps at most 511 UTF-16 units. The first test dirties scalars, flags, texts and single array
 * slots, clears the record once and reads the same members back. The second takes its names and
 * expected lengths from a table and compares size, prefix and the last unit kept.
 */
#include "base/media/VideoFileInfo.h"

#include <QTest>

// The record itself: clearing and the limit of the stored file name.
class TestVideoFileInfo : public QObject {
    Q_OBJECT

private slots:
    void clearEmptiesEverything();
    void fileNameLimit_data();
    void fileNameLimit();
};

void TestVideoFileInfo::clearEmptiesEverything() {
    TVideoFileInfo info;
    info.FileName = u"a.mp4"_qs;
    info.FileSize = 5;
    info.Duration = 1000;
    info.DurationStr = u"00:00:01.00"_qs;
    info.StreamsStr[3] = {true, u"Stream #0:3"_qs};
    info.VideoStreams[9].Codec = u"AVC"_qs;
    info.VideoStreams[9].FPS = 25;
    info.AudioStreams[97].Bitrate = 128;
    info.AudioStreams[97].Exists = true;
    info.NumberOfDataStreams = 4;
    info.MenuExists = true;
    info.Chapters[255] = {u"t"_qs, u"1"_qs, u"0.0"_qs, u"1.0"_qs, 0, 1000, 1000, true};
    info.ChapterCount = 1;
    info.MediaInfoFull_Text = u"General"_qs;
    ClearVideoFileInfo(info);
    QVERIFY(info.FileName.isEmpty());
    QCOMPARE(info.FileSize, qint64(0));
    QCOMPARE(info.Duration, 0.0);
    QVERIFY(info.DurationStr.isEmpty());
    QVERIFY(!info.StreamsStr[3].StreamExists);
    QVERIFY(info.StreamsStr[3].Str1.isEmpty());
    QVERIFY(info.VideoStreams[9].Codec.isEmpty());
    QCOMPARE(info.VideoStreams[9].FPS, 0.0);
    QCOMPARE(info.AudioStreams[97].Bitrate, 0);
    QVERIFY(!info.AudioStreams[97].Exists);
    QCOMPARE(int(info.NumberOfDataStreams), 0);
    QVERIFY(!info.MenuExists);
    QCOMPARE(info.ChapterCount, 0);
    QVERIFY(info.MediaInfoFull_Text.isEmpty());
    // The three time fields go back to -1, not 0. The loop walks the whole array though only slot
    // 255 was written, so slots that were not touched must read the same after clearing.
    for (const TMediaChapter& c : info.Chapters) {
        QVERIFY(!c.Exists);
        QVERIFY(c.Title.isEmpty());
        QCOMPARE(c.StartTimeMs, -1);
        QCOMPARE(c.EndTimeMs, -1);
        QCOMPARE(c.DurationMs, -1);
    }
}

void TestVideoFileInfo::fileNameLimit_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("stored");
    QTest::newRow("short") << u"/videos/a.mp4"_qs << 13;
    QTest::newRow("exactly the limit") << QString(511, u'a') << 511;
    QTest::newRow("cut") << QString(600, u'a') << 511;
    // A character of two UTF-16 units across the limit is dropped whole.
    QTest::newRow("pair across the limit")
        << QString(510, u'a') + QString::fromUcs4(U"\U0001F3AC") + u"b"_qs << 510;
    // 509 units plus the pair make exactly 511, so the pair stays and only the trailing b is cut.
    QTest::newRow("pair before the limit")
        << QString(509, u'a') + QString::fromUcs4(U"\U0001F3AC") + u"b"_qs << 511;
}

void TestVideoFileInfo::fileNameLimit() {
    QFETCH(QString, name);
    QFETCH(int, stored);
    TVideoFileInfo info;
    SetVideoFileInfoName(info, name);
    QCOMPARE(int(info.FileName.size()), stored);
    QVERIFY(name.startsWith(info.FileName));
    // A high surrogate in last place would be half a character. The test for empty comes first
    // because back() needs at least one unit.
    QVERIFY(info.FileName.isEmpty() || !info.FileName.back().isHighSurrogate());
}

QTEST_GUILESS_MAIN(TestVideoFileInfo)
#include "tst_videofileinfo.moc"
