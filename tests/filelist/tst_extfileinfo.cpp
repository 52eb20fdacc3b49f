/*
 * Checks how file list rows get their media columns, from hand-filled records and from real clips.
 * initTestCase makes the clips with ffmpeg and fills FEnv with the tool paths. The reading tests
 * put clips into a fresh TFileListModel, let UpdateRowExtFileInfo, UpdateRowsExtFileInfo or a
 * TAnalysisPool fill the rows, and compare the cells with known values. FEnv and the clips are
 * shared by these tests, so a test that changes settings works on a copy of FEnv, and one that
 * deletes or alters a file works on a copy of the clip.
 */
#include "base/core/Numbers.h"
#include "base/core/ToolLocators.h"
#include "base/filelist/AnalysisPool.h"
#include "base/filelist/ExtFileInfo.h"
#include "base/filelist/FileListColumns.h"
#include "base/filelist/FileListModel.h"
#include "base/media/ProbeCache.h"
#include "base/media/VideoFileInfo.h"

#include "ReportClips.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A clip with chapters from an ffmetadata file: each entry is (end ms, title).
bool makeChapteredClip(const QString& path, const QList<QPair<int, QString>>& chapters, QString* error) {
    // ffmpeg recognises the metadata format by this first line, so it has to come before any
    // chapter.
    QString meta = u";FFMETADATA1\n"_s;
    int start = 0;
    for (const auto& [end, title] : chapters) {
        // Each chapter begins where the one before ended, and the time base makes the numbers
        // milliseconds. Ends of 1000, 2000 and 4000 give 0-1000, 1000-2000 and 2000-4000, so the
        // ends must be passed in rising order.
        meta += u"[CHAPTER]\nTIMEBASE=1/1000\nSTART=%1\nEND=%2\n"_s.arg(start).arg(end);
        // An empty title writes no title line at all, which gives a chapter without a title tag.
        // Titles are written unescaped, so they must not hold '=', ';', '#', a backslash or a line
        // break, which have a meaning of their own in ffmetadata.
        if (!title.isEmpty())
            meta += u"title="_s + title + u'\n';
        start = end;
    }
    // The metadata file is left beside the clip. The callers pass paths inside FDir, so it goes
    // away with that directory.
    const QString metaFile = path + u".meta"_s;
    QFile f(metaFile);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(meta.toUtf8());
    // The file is closed here so that the buffered text is on disk before ffmpeg, a separate
    // process, opens it.
    f.close();
    // After the loop start holds the end of the last chapter, so the clip is just as long as its
    // chapters: 4000 becomes "4.000" seconds.
    const QString seconds = QString::number(start / 1000.0, 'f', 3);
    // The inputs are numbered in the order given: 0 is the picture, 1 the tone, 2 the metadata
    // file. The -map options take the streams from 0 and 1, and -map_metadata and -map_chapters
    // point at 2, so moving an input means renumbering these too.
    return TestMedia::runFFmpeg({u"-f"_s,
                                 u"lavfi"_s,
                                 u"-i"_s,
                                 u"testsrc2=size=160x120:rate=25:duration="_s + seconds,
                                 u"-f"_s,
                                 u"lavfi"_s,
                                 u"-i"_s,
                                 u"sine=duration="_s + seconds,
                                 u"-i"_s,
                                 metaFile,
                                 u"-map"_s,
                                 u"0:v"_s,
                                 u"-map"_s,
                                 u"1:a"_s,
                                 u"-map_metadata"_s,
                                 u"2"_s,
                                 u"-map_chapters"_s,
                                 u"2"_s,
                                 u"-c:v"_s,
                                 u"libx264"_s,
                                 u"-preset"_s,
                                 u"ultrafast"_s,
                                 u"-c:a"_s,
                                 u"aac"_s,
                                 u"-shortest"_s,
                                 path},
                                error);
}

// Gives a cleared record with no streams in use. A test then sets the stream count and the fields
// it cares about.
std::unique_ptr<TVideoFileInfo> emptyInfo() {
    auto info = std::make_unique<TVideoFileInfo>();
    ClearVideoFileInfo(*info);
    return info;
}

} // namespace

// Qt Test runs initTestCase first and skips the other tests if it fails, so they may rely on the
// clips and tools being there. A slot ending in _data supplies the rows for the slot of the same
// name.
class TestExtFileInfo : public QObject {
    Q_OBJECT
private slots:
    // A missing tool or library fails the whole run instead of skipping it. The paths must be set
    // before the clips are made, since the later tests read the clips with them.
    void initTestCase() {
        QVERIFY(FDir.isValid());
        FEnv.FFmpeg = TestMedia::ffmpeg();
        FEnv.FFprobe = TestMedia::ffprobe();
        FEnv.MediaInfoLibrary = FindSystemMediaInfoLibrary();
        QVERIFY2(!FEnv.FFmpeg.isEmpty() && !FEnv.FFprobe.isEmpty(), "ffmpeg and ffprobe are needed");
        QVERIFY2(!FEnv.MediaInfoLibrary.isEmpty(), "libmediainfo is needed");
        QString error;
        // The length and size chosen here return as expected values further down: about 2000 ms
        // and 320 x 240.
        FClip = FDir.filePath(u"clip.mp4"_s);
        QVERIFY2(TestMedia::makeClip(FClip, 2.0, 320, 240, &error), qPrintable(error));
        // Three chapters of 1000, 1000 and 2000 ms. The titles cover a colon, a leading digit and
        // no title at all.
        FChaptered = FDir.filePath(u"Trip.mkv"_s);
        QVERIFY2(makeChapteredClip(
                     FChaptered, {{1000, u"Arrival: day 1"_s}, {2000, u"1st movement"_s}, {4000, QString()}},
                     &error),
                 qPrintable(error));
        // A single chapter is the limit case: chapterRows expects this file to stay one row even
        // with splitting on.
        FOneChapter = FDir.filePath(u"one.mkv"_s);
        QVERIFY2(makeChapteredClip(FOneChapter, {{1000, u"Only"_s}}, &error), qPrintable(error));
    }

    void videoSummary_data() {
        QTest::addColumn<int>("bitrate");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("resolution");
        // Thousands are grouped with a blank, so 4500 reads "4 500", and the summary joins codec,
        // bit rate and size with commas.
        QTest::newRow("full") << 4500 << 1920 << 1080 << u"AVC, 4 500 kbit/s, 1 920 x 1 080"_s
                              << u"1 920 x 1 080"_s;
        QTest::newRow("no bit rate") << 0 << 640 << 480 << u"AVC, 640 x 480"_s << u"640 x 480"_s;
        // A width of 0 is enough to drop the whole size, although the height is known.
        QTest::newRow("no size") << 800 << 0 << 480 << u"AVC, 800 kbit/s"_s << QString();
    }
    void videoSummary() {
        QFETCH(int, bitrate);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, summary);
        QFETCH(QString, resolution);
        auto info = emptyInfo();
        info->NumberOfVideoStreams = 1;
        TVideoStreamInfo& v = info->VideoStreams[0];
        v.Codec = u"AVC"_s;
        v.Bitrate = bitrate;
        v.Width = quint16(width);
        v.Height = quint16(height);
        // The blanks and the capital letter are there on purpose: the column must come out trimmed
        // and in lower case.
        v.ScanType = u" Interlaced "_s;
        TFileListRow r;
        FillRowMediaColumns(r, *info);
        QCOMPARE(r.Video, summary);
        QCOMPARE(r.VideoResolution, resolution);
        QCOMPARE(r.VideoScanType, u"interlaced"_s);
        QVERIFY(r.Audio.isEmpty()); // no audio: untouched
    }

    void audioSummary_data() {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<int>("bitrate");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("codecColumn");
        QTest::addColumn<QString>("summary");
        // The short name is found in two ways. Here the codec text itself names MP3; in the next
        // row only the profile "Layer 3" tells it.
        QTest::newRow("mp3 by name") << u"MPEG Audio (MP3)"_s << QString() << 192 << u"CBR"_s << 2 << u"MP3"_s
                                     << u"MP3, 192 kbit/s CBR, Channels: 2"_s;
        QTest::newRow("mp3 by layer") << u"MPEG Audio - Version 1"_s << u"Layer 3"_s << 128 << QString() << 1
                                      << u"MP3"_s << u"MP3, 128 kbit/s, Channels: 1"_s;
        // Layer 2 is not MP3, so the codec name stays whole. A bit rate and channel count of 0 add
        // nothing to the summary.
        QTest::newRow("layer 2 stays") << u"MPEG Audio - Version 1"_s << u"Layer 2"_s << 0 << QString() << 0
                                       << u"MPEG Audio - Version 1"_s << u"MPEG Audio - Version 1"_s;
        // The bracketed part and the trailing blank are cut off. The mode VBR does not appear
        // either, because it belongs to a bit rate and that is 0.
        QTest::newRow("wma") << u"WMA2 (Windows Media Audio) "_s << QString() << 0 << u"VBR"_s << 2
                             << u"WMA2"_s << u"WMA2, Channels: 2"_s;
        // Without a codec name the summary starts with the bit rate, with no comma before it.
        QTest::newRow("no codec name")
            << QString() << QString() << 96 << QString() << 0 << QString() << u"96 kbit/s"_s;
    }
    void audioSummary() {
        QFETCH(QString, codec);
        QFETCH(QString, profile);
        QFETCH(int, bitrate);
        QFETCH(QString, mode);
        QFETCH(int, channels);
        QFETCH(QString, codecColumn);
        QFETCH(QString, summary);
        auto info = emptyInfo();
        info->NumberOfAudioStreams = 1;
        TAudioStreamInfo& a = info->AudioStreams[0];
        a.Codec = codec;
        a.Profile = profile;
        a.Bitrate = bitrate;
        a.BitrateMode = mode;
        a.Channels = quint8(channels);
        TFileListRow r;
        FillRowMediaColumns(r, *info);
        QCOMPARE(r.AudioCodec, codecColumn);
        QCOMPARE(r.Audio, summary);
        QVERIFY(r.Video.isEmpty());
    }

    void analysisDepths_data() {
        QTest::addColumn<int>("analysis");
        QTest::newRow("none") << int(faNone);
        QTest::newRow("quick") << int(faQuick);
        QTest::newRow("full") << int(faFull);
    }
    // Reads one clip at each depth. Size, icon and status are expected at every depth, the media
    // columns just for faQuick and faFull.
    void analysisDepths() {
        QFETCH(int, analysis);
        TFileListModel m;
        QVERIFY(m.AddToList(FClip));
        // A leftover text in the status cell, to show that a successful read clears it.
        m.rowRef(0).Status = u"old"_s;
        TExtInfoEnv env = FEnv;
        env.Analysis = TFileAnalysis(analysis);
        // Answers 7 for .mp4 names alone, so an icon of 7 below shows that the callback was given
        // the name of the file.
        env.IconIndex = [](const QString& f) { return f.endsWith(u".mp4"_s) ? 7 : 9; };
        UpdateRowExtFileInfo(m, 0, env);
        const TFileListRow& r = m.row(0);
        QCOMPARE(r.StatusInt, 1);
        QCOMPARE(r.Size, QFileInfo(FClip).size());
        QCOMPARE(r.Icon, 7);
        QVERIFY(r.Status.isEmpty());
        // With faNone the row still counts as read (StatusInt is 1), but duration and summaries
        // stay empty.
        if (analysis == faNone) {
            QCOMPARE(r.Duration, 0);
            QVERIFY(r.Video.isEmpty() && r.Audio.isEmpty());
            return;
        }
        // An encoded clip need not last exactly the requested 2000 ms, so a difference of up to
        // 100 ms is accepted.
        QVERIFY2(qAbs(r.Duration - 2000) <= 100, qPrintable(QString::number(r.Duration)));
        QCOMPARE(r.VideoWidth, 320);
        QCOMPARE(r.VideoHeight, 240);
        QCOMPARE(r.VideoResolution, u"320 x 240"_s);
        QVERIFY(r.VideoFPS > 24.9 && r.VideoFPS < 25.1);
        // Only the end is compared, because the bit rate in the middle depends on the encoder.
        QVERIFY(r.Video.endsWith(u", 320 x 240"_s));
        QCOMPARE(r.AudioSampling, 44100);
        QCOMPARE(r.AudioChannels, 1);
        QVERIFY(r.Audio.startsWith(u"AAC"_s));
        QVERIFY(r.Audio.endsWith(u"Channels: 1"_s));
        // Analysed once: a second call changes nothing.
        m.rowRef(0).Video = u"kept"_s;
        UpdateRowExtFileInfo(m, 0, env);
        QCOMPARE(m.row(0).Video, u"kept"_s);
    }

    // Follows a list of three files through splitting. The chaptered file stays in row 0 and gets
    // its chapters in rows 1 to 3, which moves one.mkv from row 1 to 4 and clip.mp4 from row 2 to
    // 5.
    void chapterRows() {
        TFileListModel m;
        QVERIFY(m.AddToList(FChaptered));
        QVERIFY(m.AddToList(FOneChapter));
        QVERIFY(m.AddToList(FClip));
        TExtInfoEnv env = FEnv;
        env.Analysis = faFull;
        env.bSplitChapters = true;
        // Chapter rows ask for their icon with the name ".CHAPTER" instead of a file name, so 99
        // marks them apart from files.
        env.IconIndex = [](const QString& f) { return f == u".CHAPTER"_s ? 99 : 1; };
        QStringList progress;
        env.onProgress = [&](const QString& t) { progress << t; };
        // Every inserted chapter row and every analysed row is announced to a view.
        QList<QPair<int, int>> inserted;
        // A set, because the same row may be announced more than once and only the fact that it
        // was matters here.
        QSet<int> changed;
        connect(&m, &TFileListModel::rowsInserted, this,
                [&](int first, int last) { inserted << qMakePair(first, last); });
        connect(&m, &TFileListModel::rowsChanged, this, [&](int first, int last) {
            for (int i = first; i <= last; ++i)
                changed << i;
        });
        UpdateRowsExtFileInfo(m, false, env);
        // The chapters are inserted one at a time, each directly below the one before, so a view
        // gets three signals of one row each.
        QCOMPARE(inserted, (QList<QPair<int, int>>{{1, 1}, {2, 2}, {3, 3}}));
        QVERIFY(changed.contains(0) && changed.contains(4) && changed.contains(5));

        // Progress counts files, not rows: the total stays 3 although the list grows to six rows
        // meanwhile.
        QCOMPARE(progress, (QStringList{u"Getting detailed information... 1 / 3"_s,
                                        u"Getting detailed information... 2 / 3"_s,
                                        u"Getting detailed information... 3 / 3"_s}));
        QCOMPARE(m.rowCount(), 6);
        const TFileListRow& file = m.row(0);
        // The file row is unchecked while its chapter rows are checked, so the file and its parts
        // are not active together.
        QVERIFY(!file.bActive);
        QCOMPARE(file.Menu, 1);
        QCOMPARE(file.ChapterCount, 3);
        QCOMPARE(FileListCellText(file, colMenu), u"Yes"_s);
        QCOMPARE(FileListCellText(file, colChapterCount), u"3"_s);
        const QStringList titles{u"Arrival: day 1"_s, u"1st movement"_s, QString()};
        for (int i = 1; i <= 3; ++i) {
            const TFileListRow& c = m.row(i);
            QVERIFY(m.IsChapterRow(i));
            QVERIFY(c.bActive);
            QCOMPARE(c.StatusInt, 1);
            QCOMPARE(c.ChapterNo, i);
            // New rows are numbered after the three files already in the list: the first chapter
            // is number 4 although it stands in row 1.
            QCOMPARE(c.No, 3 + i);
            // Chapter rows carry eight leading blanks in both name columns. Use GetNgFullFileName
            // to get a path that can be opened, as checked just below.
            QCOMPARE(c.FileName, QString(8, u' ') + u"Trip.mkv"_s);
            QCOMPARE(c.FullFileName, QString(8, u' ') + FChaptered);
            QCOMPARE(m.GetNgFullFileName(i), FChaptered);
            // Whether a title is there at all is compared first, for the third chapter has none.
            QCOMPARE(c.ChapterTitle.isEmpty(), titles[i - 1].isEmpty());
            if (!titles[i - 1].isEmpty())
                QCOMPARE(c.ChapterTitle, titles[i - 1]);
            QCOMPARE(c.Icon, 99);
        }
        QCOMPARE(m.row(1).ChapterStart, 0);
        QCOMPARE(m.row(1).ChapterEnd, 1000);
        // The last chapter runs from 2000 to 4000 ms.
        QCOMPARE(m.row(3).Duration, 2000);
        // The size is shared out by duration.
        QVERIFY(file.Duration > 3900 && file.Size > 0);
        // A file of 100000 bytes lasting 4000 ms would give this chapter 100000 * 2000 / 4000 =
        // 50000 bytes.
        QCOMPARE(m.row(3).Size, qint64(qRound64(double(file.Size) * 2000 / double(file.Duration))));
        // One chapter: not split.
        QCOMPARE(m.GetNgShortFileName(4), u"one.mkv"_s);
        QVERIFY(m.row(4).bActive);
        QCOMPARE(m.row(4).Menu, 0);
        QCOMPARE(m.row(5).StatusInt, 1);
        QCOMPARE(m.ngGetRowCountWithoutExtInfo(), 0);

        // Without splitting, a chaptered file stays one row.
        TFileListModel plain;
        QVERIFY(plain.AddToList(FChaptered));
        env.bSplitChapters = false;
        UpdateRowsExtFileInfo(plain, false, env);
        QCOMPARE(plain.rowCount(), 1);
        QVERIFY(plain.row(0).bActive);
    }

    // The file must exist when it is added and be gone when it is read, which is why it is removed
    // between the two calls.
    void vanishedFileIsTriedAgain() {
        const QString path = FDir.filePath(u"gone.mp4"_s);
        QVERIFY(QFile::copy(FClip, path));
        TFileListModel m;
        QVERIFY(m.AddToList(path));
        QVERIFY(QFile::remove(path));
        TExtInfoEnv env = FEnv;
        env.Analysis = faFull;
        UpdateRowsExtFileInfo(m, false, env);
        // A failed read leaves -1, the same value that rows not yet read have. The call without
        // force therefore takes this row up again once the file is back.
        QCOMPARE(m.row(0).StatusInt, -1);
        QVERIFY(m.row(0).Video.isEmpty());
        QVERIFY(QFile::copy(FClip, path));
        UpdateRowsExtFileInfo(m, false, env);
        QCOMPARE(m.row(0).StatusInt, 1);
        QVERIFY(!m.row(0).Video.isEmpty());
        // Asking again with force re-reads the file.
        m.rowRef(0).Video.clear();
        // The cell was emptied by hand, so it can only be filled again if the file is really read
        // a second time.
        UpdateRowsExtFileInfo(m, true, env);
        QVERIFY(!m.row(0).Video.isEmpty());
    }

    void poolAppliesInListOrderOnRequest() {
        TFileListModel m;
        QVERIFY(m.AddToList(FChaptered));
        QVERIFY(m.AddToList(FOneChapter));
        QVERIFY(m.AddToList(FClip));
        TExtInfoEnv env = FEnv;
        env.Analysis = faFull;
        env.bSplitChapters = true;
        QStringList progress;
        env.onProgress = [&](const QString& t) { progress << t; };
        TAnalysisPool pool(m, env, 2);
        pool.start(false);
        // The total is the number of files to read, which the chapter rows added later do not
        // change.
        QCOMPARE(pool.total(), 3);

        // Row 0 is read and put in with its chapter rows; the later files wait for their turn
        // in the list even when a worker has already read them.
        QVERIFY(pool.applyUpTo(0));
        QCOMPARE(m.rowCount(), 6);
        QCOMPARE(m.row(0).Menu, 1);
        QVERIFY(m.IsChapterRow(3));
        QCOMPARE(m.row(4).StatusInt, -1);
        QCOMPARE(m.row(5).StatusInt, -1);
        QCOMPARE(progress, QStringList{u"Getting detailed information... 1 / 3"_s});

        // The chapter rows are not files of their own: nothing more up to row 3.
        QVERIFY(!pool.applyUpTo(3));
        QCOMPARE(m.row(4).StatusInt, -1);
        // The result does not tell whether a row was filled: row 4 is filled here and the answer
        // is still false. It was true for row 0, where chapter rows were added.
        QVERIFY(!pool.applyUpTo(4));
        QCOMPARE(m.row(4).StatusInt, 1);
        QCOMPARE(m.row(5).StatusInt, -1);
        QVERIFY(pool.pending());
        pool.applyAll();
        QVERIFY(!pool.pending());
        QCOMPARE(m.row(5).StatusInt, 1);
        QCOMPARE(m.row(5).VideoResolution, u"320 x 240"_s);
        QCOMPARE(progress.size(), 3);
    }

    // With a cache in the environment, reading the list also stores each file's probe, so that
    // asking the cache for it later does not run the tools again.
    void poolKeepsProbesForTheConversion() {
        const QString copy = FDir.filePath(u"probed once.mp4"_s);
        QVERIFY(QFile::copy(FClip, copy));
        TFileListModel m;
        QVERIFY(m.AddToList(copy));
        QVERIFY(m.AddToList(FChaptered));
        TProbeCache probes(FEnv.FFmpeg, FEnv.MediaInfoLibrary);
        TExtInfoEnv env = FEnv;
        env.Analysis = faQuick;
        // The environment holds a plain pointer, so the cache has to outlive its use; here it is
        // declared first.
        env.Probes = &probes;
        UpdateRowsExtFileInfo(m, false, env);
        QCOMPARE(probes.size(), 2);
        // This shared pointer keeps the first record alive after the cache has replaced it, so
        // that its size can still be compared further down.
        const std::shared_ptr<const TVideoFileInfo> kept = probes.find(copy);
        QVERIFY(kept);
        // The full probe of the conversion (FFmpeg's stream lines and MediaInfo's values), and the
        // columns show it.
        QVERIFY(kept->StreamsStr[0].StreamExists);
        QVERIFY(!kept->MediaInfoFull_Text.isEmpty());
        QCOMPARE(m.row(0).VideoWidth, kept->VideoStreams[0].Width);
        QCOMPARE(qint64(m.row(0).Duration), RoundHalfEven(kept->Duration));
        // The same pointer comes back, which shows that nothing was probed anew.
        QCOMPARE(probes.probe(copy), kept);

        // A file changed since its probe is probed again.
        {
            // The block closes the file at its end, so the added byte is on disk before the cache
            // looks at it again.
            QFile f(copy);
            QVERIFY(f.open(QIODevice::Append));
            f.write("x");
        }
        // find only looks up and gives null for a record that no longer fits the file; probe is
        // the call that makes a new one.
        QVERIFY(!probes.find(copy));
        const std::shared_ptr<const TVideoFileInfo> again = probes.probe(copy);
        QVERIFY(again && again != kept);
        QCOMPARE(again->FileSize, kept->FileSize + 1);
        probes.remove(copy);
        QVERIFY(!probes.find(copy));
    }

    void poolRowsEqualOneByOne() {
        // Workers read with their own copies of the MediaInfo library, which leave out the
        // human-readable texts: every cell the list shows is the same as for the files read one
        // after the other by the shared library.
        ReportClips::TClipSet clips;
        QString error;
        QVERIFY(QDir(FDir.path()).mkpath(u"set"_s));
        QVERIFY2(ReportClips::makeAll(FDir.filePath(u"set"_s), clips, &error), qPrintable(error));
        const QString lavfi = u"lavfi"_s;
        const QString video = u"testsrc2=size=320x240:rate=25:duration=1"_s;
        const QString audio = u"sine=duration=1"_s;
        // Interlaced video (the scan type column), other containers and codecs, six channels.
        const QList<QPair<QString, QStringList>> more{
            {u"interlaced.ts"_s,
             {u"-c:v"_s, u"mpeg2video"_s, u"-flags"_s, u"+ilme+ildct"_s, u"-top"_s, u"1"_s, u"-aspect"_s,
              u"16:9"_s, u"-c:a"_s, u"mp2"_s}},
            {u"camcorder.mkv"_s,
             {u"-c:v"_s, u"libx264"_s, u"-flags"_s, u"+ilme+ildct"_s, u"-x264opts"_s, u"tff=1"_s, u"-c:a"_s,
              u"ac3"_s, u"-ac"_s, u"6"_s}},
            {u"old.avi"_s, {u"-c:v"_s, u"mpeg4"_s, u"-c:a"_s, u"libmp3lame"_s}},
            {u"windows.wmv"_s, {u"-c:v"_s, u"wmv2"_s, u"-c:a"_s, u"wmav2"_s}},
            {u"web.webm"_s,
             {u"-c:v"_s, u"libvpx"_s, u"-deadline"_s, u"realtime"_s, u"-c:a"_s, u"libvorbis"_s}},
        };
        // The order matters: the checks at the end take row 0 as a clip with picture and sound and
        // row 2 as the one with sound only.
        QStringList files{clips.Mp4, clips.Mkv, clips.AudioOnly, clips.Damaged, FClip, FChaptered};
        for (const auto& [name, codecs] : more) {
            const QString path = FDir.filePath(u"set/"_s + name);
            // The sources are the same for each clip; only the codec options differ, and ffmpeg
            // picks the container from the file extension.
            QVERIFY2(TestMedia::runFFmpeg(
                         QStringList{u"-f"_s, lavfi, u"-i"_s, video, u"-f"_s, lavfi, u"-i"_s, audio} +
                             codecs + QStringList{path},
                         &error),
                     qPrintable(error));
            files << path;
        }
        TExtInfoEnv env = FEnv;
        env.Analysis = faQuick;
        TFileListModel one;
        TFileListModel pooled;
        for (const QString& f : files) {
            QVERIFY(one.AddToList(f));
            QVERIFY(pooled.AddToList(f));
        }
        for (int i = 0; i < one.rowCount(); ++i)
            UpdateRowExtFileInfo(one, i, env);
        TAnalysisPool pool(pooled, env, 3);
        pool.start(false);
        pool.applyAll();
        QCOMPARE(pooled.rowCount(), one.rowCount());
        for (int i = 0; i < one.rowCount(); ++i) {
            // Holds for clips.Damaged as well: it counts as read and its cells must agree too.
            QCOMPARE(pooled.row(i).StatusInt, 1);
            // Compares the displayed text of each column, so a new column is covered without a
            // change here.
            for (int c = 0; c < FileListColumnCount; ++c) {
                const auto column = TFileListColumn(c);
                QVERIFY2(FileListCellText(pooled.row(i), column) == FileListCellText(one.row(i), column),
                         qPrintable(u"%1, %2: \"%3\" instead of \"%4\""_s.arg(
                             one.row(i).FileName, QString::fromLatin1(FileListColumnDef(column).Name),
                             FileListCellText(pooled.row(i), column), FileListCellText(one.row(i), column))));
            }
        }
        // Not all empty: the clips were really read, interlaced ones included.
        QVERIFY(one.row(0).Duration > 0 && !one.row(0).Video.isEmpty() && !one.row(0).Audio.isEmpty());
        QVERIFY(one.row(2).Video.isEmpty() && !one.row(2).Audio.isEmpty());
        QStringList scanTypes;
        for (int i = 0; i < one.rowCount(); ++i)
            scanTypes << one.row(i).VideoScanType;
        // x264 codes interlaced pictures as MBAFF, so camcorder.mkv accounts for "mbaff" and the
        // MPEG-2 clip for "interlaced".
        QVERIFY2(scanTypes.contains(u"interlaced"_s) && scanTypes.contains(u"mbaff"_s) &&
                     scanTypes.contains(u"progressive"_s),
                 qPrintable(scanTypes.join(u", "_s)));
    }

    void poolStopsWithTheList() {
        TFileListModel m;
        QVERIFY(m.AddToList(FClip));
        QVERIFY(m.AddToList(FOneChapter));
        TAnalysisPool pool(m, FEnv, 1);
        pool.start(false);
        // Stopping is set on the model, not on the pool. The pool must then drop its results, even
        // of a file that a worker may have finished, and report nothing pending.
        m.setStop(true);
        QVERIFY(!pool.applyUpTo(1));
        QVERIFY(!pool.pending());
        QCOMPARE(m.row(0).StatusInt, -1);
        QCOMPARE(m.row(1).StatusInt, -1);
    }

private:
    // Removed with all clips in it when the test object is destroyed.
    QTemporaryDir FDir;
    TExtInfoEnv FEnv;
    QString FClip;
    QString FChaptered;
    QString FOneChapter;
};

// Starts a QCoreApplication without a GUI, so no display is needed. The .moc file is included
// after it because the class with Q_OBJECT is defined in this .cpp file and not in a header.
QTEST_GUILESS_MAIN(TestExtFileInfo)
#include "tst_extfileinfo.moc"
