#include "base/core/ToolLocators.h"
#include "base/media/ProbeCache.h"
#include "base/media/ProbeOutputParser.h"
#include "base/media/VideoProbe.h"

#include "ReportClips.h"
#include "TestFiles.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Several files probed with one FFmpeg run give each file the record a probe of its own gives
// it, whatever the files are (missing, damaged, odd names) and wherever they stand in the run.
class TestSharedProbe : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameRecordsAsAlone_data();
    void sameRecordsAsAlone();
    void partCutShortIsProbedAlone();
    void cacheKeepsSharedProbes();
    void splitNumbersEachInputAsTheOnlyOne();

private:
    // An ffmpeg that logs each run's arguments (one line per run) to FLog and then runs the real one.
    QString loggingFFmpeg(const QString& name, const QByteArray& body = {});
    int runsLogged() const;
    QStringList probeShared(const QStringList& files, const QString& ffmpeg);

    QTemporaryDir FDir;
    QString FMediaInfo;
    QString FLog;
    QHash<QString, QString> FFiles; // by the short names the table uses
};

namespace {

// The facts of a record that the conversion and the windows use, one "name=value" per entry.
QStringList facts(const TVideoFileInfo& info) {
    QStringList out;
    const auto add = [&out](const QString& name, const auto& value) {
        out << name + u'=' + QVariant::fromValue(value).toString();
    };
    add(u"FileName"_s, info.FileName);
    add(u"FileSize"_s, info.FileSize);
    add(u"Seconds"_s, info.Seconds);
    add(u"Duration"_s, info.Duration);
    add(u"DurationStr"_s, info.DurationStr);
    add(u"Start"_s, info.Start);
    add(u"Format"_s, info.Format);
    add(u"OverallBitrate"_s, info.OverallBitrate);
    add(u"Video streams"_s, int(info.NumberOfVideoStreams));
    add(u"Audio streams"_s, int(info.NumberOfAudioStreams));
    add(u"Data streams"_s, int(info.NumberOfDataStreams));
    add(u"Menu"_s, info.MenuExists);
    for (const TSTreamInfoStr& s : info.StreamsStr)
        if (s.StreamExists)
            add(u"Stream line"_s, s.Str1);
    for (int i = 0; i < MaxVideoStreams; ++i) {
        const TVideoStreamInfo& v = info.VideoStreams[std::size_t(i)];
        if (!v.Exists)
            continue;
        const QString p = u"Video %1 "_s.arg(i);
        add(p + u"Codec"_s, v.Codec);
        add(p + u"Size"_s, u"%1x%2"_s.arg(v.Width).arg(v.Height));
        add(p + u"Bitrate"_s, v.Bitrate);
        add(p + u"FPS"_s, v.FPS);
        add(p + u"Frames"_s, v.Frames);
        add(p + u"PixelFormat"_s, v.PixelFormat);
        add(p + u"ScanType"_s, v.ScanType);
        add(p + u"StreamIndex"_s, int(v.StreamIndex));
        add(p + u"StreamSize"_s, v.StreamSize);
    }
    for (int i = 0; i < MaxAudioStreams; ++i) {
        const TAudioStreamInfo& a = info.AudioStreams[std::size_t(i)];
        if (!a.Exists)
            continue;
        const QString p = u"Audio %1 "_s.arg(i);
        add(p + u"Codec"_s, a.Codec);
        add(p + u"Bitrate"_s, a.Bitrate);
        add(p + u"Channels"_s, int(a.Channels));
        add(p + u"SamplingRate"_s, a.SamplingRate);
        add(p + u"Language"_s, a.Language);
        add(p + u"StreamIndex"_s, int(a.StreamIndex));
    }
    add(u"MediaInfo text"_s, info.MediaInfoFull_Text);
    return out;
}

} // namespace

void TestSharedProbe::initTestCase() {
    QVERIFY(FDir.isValid());
    FMediaInfo = FindSystemMediaInfoLibrary();
    QVERIFY2(!FMediaInfo.isEmpty(), "libmediainfo is needed");
    FLog = FDir.filePath(u"runs.log"_s);
    ReportClips::TClipSet set;
    QString error;
    QVERIFY2(ReportClips::makeAll(FDir.path(), set, &error), qPrintable(error));
    FFiles[u"mp4"_s] = set.Mp4;
    FFiles[u"mkv"_s] = set.Mkv;
    FFiles[u"m4a"_s] = set.AudioOnly;
    FFiles[u"damaged"_s] = set.Damaged;
    FFiles[u"clip"_s] = FDir.filePath(u"clip.mp4"_s);
    QVERIFY2(TestMedia::makeClip(FFiles[u"clip"_s], 1.0, 160, 120, &error), qPrintable(error));
    FFiles[u"missing"_s] = FDir.filePath(u"missing.mp4"_s);
    FFiles[u"folder"_s] = FDir.filePath(u"folder.mkv"_s);
    QVERIFY(QDir(FDir.path()).mkdir(u"folder.mkv"_s));
    // Names FFmpeg must not read as anything but the file.
    const QHash<QString, QString> odd{{u"blank"_s, u"with blank.mp4"_s},
                                      {u"quotes"_s, u"it's \"quoted\".mkv"_s},
                                      {u"dash"_s, u"-i.mp4"_s},
                                      {u"non-ASCII"_s, u"été – 日本.m4a"_s}};
    for (auto it = odd.cbegin(); it != odd.cend(); ++it) {
        const QString from = it.key() == u"quotes"      ? set.Mkv
                             : it.key() == u"non-ASCII" ? set.AudioOnly
                                                        : set.Mp4;
        FFiles[it.key()] = FDir.filePath(it.value());
        QVERIFY(QFile::copy(from, FFiles[it.key()]));
    }
}

QString TestSharedProbe::loggingFFmpeg(const QString& name, const QByteArray& body) {
    const QByteArray log = "printf '%s\\n' \"$*\" >> '" + FLog.toUtf8() + "'\n";
    const QByteArray run = body.isEmpty() ? "exec '" + TestMedia::ffmpeg().toUtf8() + "' \"$@\"\n" : body;
    return TestSupport::writeScript(FDir.filePath(name), log + run);
}

int TestSharedProbe::runsLogged() const {
    return int(TestSupport::readFile(FLog).count('\n'));
}

QStringList TestSharedProbe::probeShared(const QStringList& files, const QString& ffmpeg) {
    QStringList problems;
    int expected = 0;
    QList<std::shared_ptr<TVideoFileInfo>> records(files.size());
    GetVideoFileInfos(files, ffmpeg, FMediaInfo, {}, [&](int index, std::shared_ptr<TVideoFileInfo> info) {
        if (index != expected)
            problems << u"record %1 came when %2 was due"_s.arg(index).arg(expected);
        ++expected;
        if (index >= 0 && index < records.size())
            records[index] = std::move(info);
    });
    if (expected != files.size())
        problems << u"%1 records for %2 files"_s.arg(expected).arg(files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const TVideoFileInfo alone = GetVideoFileInfo(files.at(i), TestMedia::ffmpeg(), FMediaInfo);
        if (!records.at(i)) {
            problems << u"no record for "_s + files.at(i);
            continue;
        }
        const QStringList want = facts(alone);
        const QStringList got = facts(*records.at(i));
        for (qsizetype k = 0; k < std::max(want.size(), got.size()); ++k)
            if (want.value(k) != got.value(k)) {
                problems << files.at(i) + u": "_s + got.value(k) + u" instead of "_s + want.value(k);
                break;
            }
    }
    return problems;
}

void TestSharedProbe::sameRecordsAsAlone_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("runs");
    // Every file that can share the run does; FFmpeg stops at a file it cannot read, which is
    // then probed alone, and the files after it share a new run.
    QTest::newRow("clip kinds") << QStringList{u"mp4"_s, u"mkv"_s, u"m4a"_s, u"clip"_s} << 1;
    QTest::newRow("odd names") << QStringList{u"blank"_s, u"quotes"_s, u"dash"_s, u"non-ASCII"_s} << 1;
    QTest::newRow("same file twice") << QStringList{u"mkv"_s, u"mkv"_s} << 1;
    QTest::newRow("one file") << QStringList{u"clip"_s} << 1;
    QTest::newRow("missing in the middle") << QStringList{u"mp4"_s, u"missing"_s, u"mkv"_s, u"m4a"_s} << 2;
    QTest::newRow("folder in the middle") << QStringList{u"mp4"_s, u"mkv"_s, u"folder"_s, u"m4a"_s} << 2;
    QTest::newRow("damaged first") << QStringList{u"damaged"_s, u"mp4"_s, u"mkv"_s} << 3;
    QTest::newRow("damaged in the middle") << QStringList{u"mp4"_s, u"damaged"_s, u"mkv"_s, u"m4a"_s} << 3;
    QTest::newRow("damaged last") << QStringList{u"mp4"_s, u"clip"_s, u"damaged"_s} << 2;
    QTest::newRow("only missing") << QStringList{u"missing"_s, u"missing"_s} << 0;
}

void TestSharedProbe::sameRecordsAsAlone() {
    QFETCH(QStringList, files);
    QFETCH(int, runs);
    for (QString& f : files)
        f = FFiles.value(f);
    QFile::remove(FLog);
    const QString ffmpeg = loggingFFmpeg(u"ffmpeg-log"_s);
    QVERIFY(!ffmpeg.isEmpty());
    const QStringList problems = probeShared(files, ffmpeg);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    QCOMPARE(runsLogged(), runs);
}

void TestSharedProbe::partCutShortIsProbedAlone() {
    // An FFmpeg whose shared run ends in the middle of the second input's description: that
    // file is probed again alone, the first keeps its part, the third gets a run of its own.
    QFile::remove(FLog);
    const QByteArray body = "if [ $# -gt 2 ]; then '" + TestMedia::ffmpeg().toUtf8() +
                            "' \"$@\" 2>&1 | sed '/Stream #1:0/q'; exit 1; fi\nexec '" +
                            TestMedia::ffmpeg().toUtf8() + "' \"$@\"\n";
    const QString ffmpeg = loggingFFmpeg(u"ffmpeg-cut"_s, body);
    QVERIFY(!ffmpeg.isEmpty());
    const QStringList problems = probeShared({FFiles[u"mp4"_s], FFiles[u"mkv"_s], FFiles[u"m4a"_s]}, ffmpeg);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    QCOMPARE(runsLogged(), 3);
}

void TestSharedProbe::cacheKeepsSharedProbes() {
    const QString copy = FDir.filePath(u"changes.mp4"_s);
    QFile::remove(copy);
    QVERIFY(QFile::copy(FFiles[u"clip"_s], copy));
    QFile::remove(FLog);
    TProbeCache cache(loggingFFmpeg(u"ffmpeg-log"_s), FMediaInfo);
    const QStringList files{FFiles[u"mp4"_s], copy, FFiles[u"missing"_s]};
    QList<int> order;
    cache.probeAll(files, {}, [&](int index, const std::shared_ptr<const TVideoFileInfo>& info) {
        QVERIFY(info);
        order << index;
    });
    QCOMPARE(order, QList<int>({0, 1, 2}));
    QCOMPARE(runsLogged(), 1);
    // The two files are kept; the missing one is not (it may appear later).
    QCOMPARE(cache.size(), 2);
    const std::shared_ptr<const TVideoFileInfo> kept = cache.find(copy);
    QVERIFY(kept);
    QCOMPARE(kept->NumberOfVideoStreams, 1);

    // Asked again: the kept ones come at once, without FFmpeg.
    order.clear();
    cache.probeAll(files, {},
                   [&](int index, const std::shared_ptr<const TVideoFileInfo>&) { order << index; });
    QCOMPARE(order, QList<int>({0, 1, 2}));
    QCOMPARE(runsLogged(), 1);

    // A file changed since its shared probe is probed again when the conversion asks for it.
    {
        QFile f(copy);
        QVERIFY(f.open(QIODevice::Append));
        f.write("x");
    }
    const std::shared_ptr<const TVideoFileInfo> again = cache.probe(copy);
    QVERIFY(again && again != kept);
    QCOMPARE(again->FileSize, kept->FileSize + 1);
    QCOMPARE(runsLogged(), 2);
    // And one that vanished gives the record of a missing file.
    QVERIFY(QFile::remove(copy));
    QVERIFY(!cache.find(copy));
    QCOMPARE(cache.probe(copy)->NumberOfVideoStreams, 0);
}

void TestSharedProbe::splitNumbersEachInputAsTheOnlyOne() {
    // Real output of a run over ten inputs: input 10's streams must not be taken for input 1's.
    QStringList args;
    QStringList files;
    for (int i = 0; i < 11; ++i) {
        files << (i == 1 ? FFiles[u"mkv"_s] : FFiles[u"clip"_s]);
        args << u"-i"_s << files.last();
    }
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(TestMedia::ffmpeg(), args);
    QVERIFY(ffmpeg.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(ffmpeg.readAll()).split(u'\n');
    const TProbeOutputParts parts = SplitProbeOutputByInput(lines, int(files.size()));
    QCOMPARE(parts.Inputs.size(), files.size());
    QVERIFY(!parts.bCut);
    for (qsizetype i = 0; i < parts.Inputs.size(); ++i) {
        const QStringList streams = parts.Inputs.at(i).filter(u"Stream #"_s);
        QCOMPARE(streams.size(), i == 1 ? 3 : 2);
        for (const QString& s : streams)
            QVERIFY2(s.trimmed().startsWith(u"Stream #0:"_s), qPrintable(s));
        QCOMPARE(parts.Inputs.at(i).filter(u"Input #"_s).size(), 1);
    }
    // Cut inside the last description: that part may be incomplete.
    const qsizetype lastStream = lines.lastIndexOf(QRegularExpression(u"  Stream #10:1\\b.*"_s));
    QVERIFY(lastStream > 0);
    const TProbeOutputParts cut = SplitProbeOutputByInput(lines.mid(0, lastStream + 1), int(files.size()));
    QCOMPARE(cut.Inputs.size(), 10);
    QVERIFY(cut.bCut);
    QVERIFY(cut.Cut.last().contains(u"Stream #0:1"_s));
}

QTEST_GUILESS_MAIN(TestSharedProbe)
#include "tst_sharedprobe.moc"
