/*
 * Checks the texts and counts that the file list shows, without reading any media. Each test fills
 * a TFileListRow, a TFileListModel or a TVideoFileInfo by hand, passes it to the function under
 * test and compares the result with exact values. The default QLocale is state shared by the whole
 * process and decides the decimal sign, so it is set to US English at the start and again after
 * each test.
 */
#include "base/filelist/FileListColumns.h"
#include "base/filelist/FileListFooter.h"
#include "base/filelist/FileListModel.h"
#include "base/filelist/GridInfo.h"
#include "base/filelist/StreamItems.h"
#include "base/media/VideoFileInfo.h"

#include <QLocale>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class TestFileListColumns : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Qt Test calls this after each test function and each data row, even a failed one. A check
    // that fails while German is set therefore cannot upset the tests that follow.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void cellText_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("expected");
        // Times are rounded to whole seconds: 59600 ms becomes 60 s and carries into the minutes,
        // while 59499 ms stays at 59 s.
        QTest::newRow("duration rounds up at half") << int(colDuration) << qint64(59600) << u"00:01:00"_s;
        QTest::newRow("duration below half") << int(colDuration) << qint64(59499) << u"00:00:59"_s;
        QTest::newRow("duration hours") << int(colDuration) << qint64(3723000) << u"01:02:03"_s;
        QTest::newRow("duration zero blank") << int(colDuration) << qint64(0) << QString();
        // A chapter may really start at 0, so zero is shown here and -1 means unset. For a
        // duration, zero itself means unknown and stays blank.
        QTest::newRow("chapter start zero shown") << int(colChapterStart) << qint64(0) << u"00:00:00"_s;
        QTest::newRow("chapter start unset blank") << int(colChapterStart) << qint64(-1) << QString();
        // Exactly half a second: 90.5 s goes up to 91 s, that is 1 min 31 s. Rounding half to even
        // would give 90.
        QTest::newRow("chapter end") << int(colChapterEnd) << qint64(90500) << u"00:01:31"_s;
        // The groups are separated by blanks although US English would use commas, so the grouping
        // does not follow the locale.
        QTest::newRow("bitrate grouped") << int(colVideoBitrate) << qint64(1234567) << u"1 234 567"_s;
        QTest::newRow("bitrate zero blank") << int(colVideoBitrate) << qint64(0) << QString();
        QTest::newRow("sampling") << int(colAudioSampling) << qint64(48000) << u"48 000"_s;
        // Byte counts are not grouped, unlike bit rates and sampling rates.
        QTest::newRow("size bytes") << int(colSize) << qint64(1000) << u"1000 bytes"_s;
        QTest::newRow("size MB") << int(colSize) << qint64(3 * 1048576) << u"3.00 MB"_s;
        QTest::newRow("size unknown blank") << int(colSize) << qint64(-1) << QString();
        QTest::newRow("menu yes") << int(colMenu) << qint64(1) << u"Yes"_s;
        QTest::newRow("menu blank") << int(colMenu) << qint64(0) << QString();
        QTest::newRow("chapter no blank in file rows") << int(colChapterNo) << qint64(-1) << QString();
        QTest::newRow("number grouped") << int(colNo) << qint64(12345) << u"12 345"_s;
    }
    void cellText() {
        QFETCH(int, column);
        QFETCH(qint64, value);
        QFETCH(QString, expected);
        TFileListRow r;
        // Puts the value into the field that belongs to the column. A data row for another column
        // needs a case here, or it ends in the QFAIL below.
        switch (column) {
        case colDuration:
            r.Duration = value;
            break;
        case colChapterStart:
            r.ChapterStart = value;
            break;
        case colChapterEnd:
            r.ChapterEnd = value;
            break;
        case colVideoBitrate:
            r.VideoBitrate = int(value);
            break;
        case colAudioSampling:
            r.AudioSampling = int(value);
            break;
        case colSize:
            r.Size = value;
            break;
        case colMenu:
            r.Menu = int(value);
            break;
        case colChapterNo:
            r.ChapterNo = int(value);
            break;
        case colNo:
            r.No = int(value);
            break;
        default:
            QFAIL("column not set up");
        }
        QCOMPARE(FileListCellText(r, TFileListColumn(column)), expected);
    }

    void decimalsFollowTheLocale() {
        TFileListRow r;
        r.VideoFPS = 23.976;
        r.VideoBpp = 0.1234;
        QCOMPARE(FileListCellText(r, colVideoFPS), u"23.98"_s);
        QCOMPARE(FileListCellText(r, colVideoBpp), u"0.123"_s);
        // The row is unchanged; only the locale differs. The text is made anew on each call, so a
        // switch of locale shows at once.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(FileListCellText(r, colVideoFPS), u"23,98"_s);
        // A rate of 0 means unknown and gives a blank cell, not "0,00".
        r.VideoFPS = 0;
        QCOMPARE(FileListCellText(r, colVideoFPS), QString());
    }

    void captions() {
        // Captions in the list start with a blank for these two columns; the menu caption of the
        // same column, checked below, has none.
        QCOMPARE(FileListColumnCaption(colFileName), u" File"_s);
        QCOMPARE(FileListColumnCaption(colDirectory), u" Directory"_s);
        QCOMPARE(FileListColumnCaption(colVideoBitrate), u"Video bitrate [kbit/s]"_s);
        QCOMPARE(FileListColumnCaption(colAudioSampling), u"Sampling [Hz]"_s);
        QCOMPARE(FileListColumnCaption(colIcon), QString());
        QCOMPARE(FileListColumnMenuCaption(colIcon), u"Icon"_s);
        QCOMPARE(FileListColumnMenuCaption(colAudioBitrate), u"Audio bitrate"_s);
        QCOMPARE(FileListColumnMenuCaption(colFileName), u"File"_s);
        // An empty menu caption is the expected answer for these two columns, not a missing text.
        QCOMPARE(FileListColumnMenuCaption(colActive), QString());
        QCOMPARE(FileListColumnMenuCaption(colStatusInt), QString());
        QVERIFY(FileListColumnDef(colFileName).bBold);
        QVERIFY(FileListColumnDef(colStatus).bVisible);
        QVERIFY(!FileListColumnDef(colFullFileName).bVisible);
        // The definition found for a column must carry that same column. An entry added to the
        // table in another order than the enum would fail here.
        for (int c = 0; c < FileListColumnCount; ++c)
            QCOMPARE(int(FileListColumnDef(TFileListColumn(c)).Column), c);
    }

    void settingsKeys_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("key");
        QTest::newRow("no") << int(colNo) << u"colNo"_s;
        // The odd spelling is part of the stored settings. Correcting it would lose what is saved
        // under the old key.
        QTest::newRow("video codec keeps its old spelling") << int(colVideoCodec) << u"colVdeoCodec"_s;
        QTest::newRow("status") << int(colStatus) << u"colStatus"_s;
        QTest::newRow("file type is not stored") << int(colFileType) << QString();
        QTest::newRow("status number is not stored") << int(colStatusInt) << QString();
    }
    void settingsKeys() {
        QFETCH(int, column);
        QFETCH(QString, key);
        QCOMPARE(FileListColumnSettingsKey(TFileListColumn(column)), key);
    }

    void footer() {
        TFileListModel m;
        QVERIFY(CalcFooter(m).caption(colNo).isEmpty());
        // Appends a row with the given values. The video stream size is half the file size, and
        // the row count goes into the name, so the names differ.
        const auto add = [&](bool active, qint64 size, qint64 ms, int vbr, double fps, qint64 audioSize) {
            TFileListRow r;
            r.bActive = active;
            r.Size = size;
            r.Duration = ms;
            r.VideoBitrate = vbr;
            r.VideoFPS = fps;
            r.VideoStreamSize = size / 2;
            r.AudioStreamSize = audioSize;
            r.FullFileName = r.FileName = u"x%1.mp4"_s.arg(m.rowCount());
            m.insertRow(m.rowCount(), r);
        };
        add(true, 1048576, 60000, 1000, 25, 100);
        add(true, 1048576, 30000, 0, 0, -5); // unknown rates are left out of the averages
        // Unchecked, with large values in each field, so that any leak into the sums or averages
        // would show.
        add(false, 999999999, 999999, 9999, 60, 999);
        add(true, 0, 0, 3000, 50, 0);
        TFileListFooter f = CalcFooter(m);
        // The number column counts all four rows, the one after it only the three that are
        // checked.
        QCOMPARE(f.caption(colNo), u"4"_s);
        QCOMPARE(f.caption(colActive), u"3"_s);
        QCOMPARE(f.caption(colSize), u"2.00 MB"_s);
        QCOMPARE(f.caption(colDuration), u"00:01:30"_s);
        // Two halves of 1048576 bytes, 524288 each, add up to 1 MB.
        QCOMPARE(f.caption(colVideoStreamSize), u"1.00 MB"_s);
        // The size of -5 stands for unknown and is left out; added in, it would give 95.
        QCOMPARE(f.caption(colAudioStreamSize), u"100 bytes"_s);
        // Only rates above 0 enter the average: (1000 + 3000) / 2 = 2000, and for the frame rate
        // (25 + 50) / 2 = 37.5. Dividing by all three checked rows would give 1333.33 and 25.
        QCOMPARE(f.caption(colVideoBitrate), u"AVG  2000.00"_s);
        QCOMPARE(f.caption(colVideoFPS), u"AVG  37.50"_s);
        QCOMPARE(f.caption(colVideoBpp), QString());
        QCOMPARE(f.caption(colAudioBitrate), QString());

        // Nothing checked: only the counts.
        m.checkAll(false);
        // The footer is a snapshot of the list, so it has to be calculated again after the check
        // marks change.
        f = CalcFooter(m);
        QCOMPARE(f.caption(colNo), u"4"_s);
        QCOMPARE(f.caption(colActive), u"0"_s);
        for (int c = colIcon; c < FileListColumnCount; ++c)
            QVERIFY2(f.Captions[std::size_t(c)].isEmpty(), qPrintable(QString::number(c)));
        f.ClearFooter();
        QVERIFY(f.caption(colNo).isEmpty());
    }

    void gridInfo() {
        TFileListModel m;
        for (int i = 0; i < 5; ++i) {
            TFileListRow r;
            r.FullFileName = r.FileName = u"g%1.mp4"_s.arg(i);
            // Rows 0, 2 and 4 are checked, 1 and 3 are not.
            r.bActive = i % 2 == 0;
            m.insertRow(i, r);
        }
        // The repeated 1 counts once, and 9 and -1 lie outside the five rows and are ignored. That
        // leaves 0, 1 and 4 as selected: two checked and one unchecked.
        const TGridInfo gi = GetGridInfo(m, {0, 1, 1, 4, 9, -1});
        QCOMPARE(gi.RowCount, 5);
        QCOMPARE(gi.CheckedCount, 3);
        QCOMPARE(gi.UncheckedCount, 2);
        QCOMPARE(gi.SelectedCount, 3);
        QCOMPARE(gi.SelectedCheckedCount, 2);
        QCOMPARE(gi.SelectedUncheckedCount, 1);
    }

    void streamItems() {
        auto info = std::make_unique<TVideoFileInfo>();
        ClearVideoFileInfo(*info);
        // Even without any stream the list has its Auto entry, so it is never empty.
        QCOMPARE(VideoStreamItems(*info), QStringList{u"Auto (first video stream)"_s});
        info->NumberOfVideoStreams = 2;
        info->VideoStreams[0] = {};
        info->VideoStreams[0].Codec = u"AVC"_s;
        info->VideoStreams[0].Width = 1920;
        info->VideoStreams[0].Height = 1080;
        info->VideoStreams[0].Bitrate = 4500;
        info->VideoStreams[1] = {};
        info->VideoStreams[1].Codec = u"MJPEG"_s;
        info->VideoStreams[1].Width = 320;
        info->VideoStreams[1].Height = 240;
        // Auto takes index 0, so the index of each further entry equals its stream number counted
        // from 1. The second stream has no bit rate and that part is dropped.
        QCOMPARE(VideoStreamItems(*info),
                 (QStringList{u"Auto (first video stream)"_s, u"1: AVC - 1920 x 1080 - 4500 kbit/s"_s,
                              u"2: MJPEG - 320 x 240"_s}));
        info->NumberOfAudioStreams = 2;
        info->AudioStreams[0] = {};
        info->AudioStreams[0].Codec = u"MPEG Audio (MP3)"_s;
        info->AudioStreams[0].Bitrate = 192;
        info->AudioStreams[0].Channels = 2;
        info->AudioStreams[0].Language = u"German"_s;
        info->AudioStreams[1] = {};
        info->AudioStreams[1].Codec = u"AAC"_s;
        info->AudioStreams[1].Channels = 6;
        // A missing language is written out as "(undefined)", while a missing bit rate is simply
        // left out. The long codec name is shortened to MP3.
        QCOMPARE(AudioTrackItems(*info),
                 (QStringList{u"Auto (first audio track)"_s,
                              u"1: MP3 - 192 kbit/s - Channels: 2 - Language: German"_s,
                              u"2: AAC - Channels: 6 - Language: (undefined)"_s}));
        // More streams counted than the record holds: the list stops at the limit.
        info->NumberOfVideoStreams = 200;
        // One more than the limit because of the Auto entry.
        QCOMPARE(VideoStreamItems(*info).size(), MaxVideoStreams + 1);
        // The arguments are the remembered index and the number of entries. With three entries 0
        // to 2 are valid; 3 and -1 fall back to 0, the Auto entry.
        QCOMPARE(RestoredItemIndex(2, 3), 2);
        QCOMPARE(RestoredItemIndex(3, 3), 0);
        QCOMPARE(RestoredItemIndex(-1, 3), 0);
    }
};

QTEST_GUILESS_MAIN(TestFileListColumns)
#include "tst_filelistcolumns.moc"
