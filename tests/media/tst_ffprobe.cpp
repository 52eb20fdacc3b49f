/*
 * Checks TFFProbe in two ways: ParseReport on hand-written INI text, and ReadFile on clips that a
 * real ffprobe reads. Both fill the same lists, reached through Format(), Streams() and
 * Chapters(), and AsText turns these into the indented text report that several slots compare
 * literally. initTestCase makes the clips once; the slots with hand-written reports do not use
 * them. Each slot has its own TFFProbe, so no parsed state passes from one to the next.
 */
#include "base/media/FFProbe.h"

#include "ReportClips.h"
#include "TestMedia.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The ffprobe reader: INI report parsing, the text report, and real runs of ffprobe.
class TestFFProbe : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void twoStreamsText();
    void escapedColonInTag();
    void codecType_data();
    void codecType();
    void noChaptersNoBlock();
    void chaptersBlock();
    void limits();
    void keysCaseInsensitiveAndOrderKept();
    void failedReadGivesTheEmptyReport();
    void missingFileOrTool();
    void realMp4TwoAudio();
    void realMkvChaptersSubtitles();
    void realAudioOnly();
    void realDamagedFile();

private:
    QTemporaryDir FDir;
    // Paths of the clips in FDir, set once in initTestCase and only read afterwards.
    QString FMp4, FMkv, FAudio, FDamaged;
};

namespace {

// One level of indentation, handed to AsText.
const QString S = QStringLiteral("  ");

// Builds a stream section and its disposition section. The template names the codec before the
// type, so the arguments are passed in the opposite order to the parameters.
QString streamSection(int i, const QString& type, const QString& codec) {
    return QStringLiteral("[streams.stream.%1]\nindex=%1\ncodec_name=%2\ncodec_type=%3\n\n"
                          "[streams.stream.%1.disposition]\ndefault=1\n\n")
        .arg(i)
        .arg(codec, type);
}

} // namespace

void TestFFProbe::initTestCase() {
    QVERIFY(FDir.isValid());
    ReportClips::TClipSet clips;
    QString error;
    // The clips are needed by the slots that run ffprobe, so a failure here stops the whole test
    // with the tool's message.
    QVERIFY2(ReportClips::makeAll(FDir.path(), clips, &error), qPrintable(error));
    FMp4 = clips.Mp4;
    FMkv = clips.Mkv;
    FAudio = clips.AudioOnly;
    FDamaged = clips.Damaged;
}

// The stream's own lines get the separator twice over: headings by S + S, pairs by four S.
void TestFFProbe::twoStreamsText() {
    TFFProbe probe;
    probe.ParseReport(QStringLiteral("[format]\nformat_name=mov\n\n") +
                      streamSection(0, u"video"_qs, u"h264"_qs) + streamSection(1, u"audio"_qs, u"aac"_qs));
    const QString text = probe.AsText(S);
    // Headings count from one while the index values stay as reported, so STREAM 1 shows index=0.
    // Lines end in CR LF, the STREAMS line keeps a blank after the count, and an empty line closes
    // each stream.
    const QString expected = QStringLiteral("FORMAT\r\n"
                                            "  FORMAT INFO\r\n"
                                            "    format_name=mov\r\n"
                                            "\r\n"
                                            "STREAMS (2) \r\n"
                                            "  STREAM 1\r\n"
                                            "    STREAM INFO\r\n"
                                            "        index=0\r\n"
                                            "        codec_name=h264\r\n"
                                            "        codec_type=video\r\n"
                                            "    STREAM DISPOSITION\r\n"
                                            "        default=1\r\n"
                                            "\r\n"
                                            "  STREAM 2\r\n"
                                            "    STREAM INFO\r\n"
                                            "        index=1\r\n"
                                            "        codec_name=aac\r\n"
                                            "        codec_type=audio\r\n"
                                            "    STREAM DISPOSITION\r\n"
                                            "        default=1\r\n"
                                            "\r\n");
    QCOMPARE(text, expected);
}

void TestFFProbe::escapedColonInTag() {
    TFFProbe probe;
    probe.ParseReport(QStringLiteral("[format]\nformat_name=matroska\n[format.tags]\ntitle=Part\\: one\n"));
    // The escape is undone during parsing, so the stored tag and the text report both show the
    // plain colon.
    QCOMPARE(probe.Format().FormatTags.value(u"title"_qs), u"Part: one"_qs);
    QVERIFY(probe.AsText(S).contains(u"    title=Part: one\r\n"_qs));
}

void TestFFProbe::codecType_data() {
    QTest::addColumn<QString>("codecType");
    // The enum travels as an int, so the column type needs no registration with Qt's meta-type
    // system.
    QTest::addColumn<int>("type");
    QTest::newRow("Audio capital") << u"Audio"_qs << int(TFFStreamType::ffstAudio);
    QTest::newRow("video") << u"video"_qs << int(TFFStreamType::ffstVideo);
    QTest::newRow("SUBTITLE") << u"SUBTITLE"_qs << int(TFFStreamType::ffstSubtitle);
    // Kinds other than audio, video and subtitle are kept in the list with the unknown type; they
    // are not dropped.
    QTest::newRow("data") << u"data"_qs << int(TFFStreamType::ffstUnknown);
    QTest::newRow("attachment") << u"attachment"_qs << int(TFFStreamType::ffstUnknown);
}

void TestFFProbe::codecType() {
    QFETCH(QString, codecType);
    QFETCH(int, type);
    TFFProbe probe;
    probe.ParseReport(streamSection(0, codecType, u"x"_qs));
    QCOMPARE(probe.Streams().Items.size(), 1);
    QCOMPARE(int(probe.Streams().Items.first()->StreamType), type);
}

void TestFFProbe::noChaptersNoBlock() {
    TFFProbe probe;
    probe.ParseReport(QStringLiteral("[format]\nformat_name=mov\n") +
                      streamSection(0, u"video"_qs, u"h264"_qs));
    // The search word covers both the block's heading and the heading of a single chapter.
    QVERIFY(!probe.AsText(S).contains(u"CHAPTER"_qs));
}

void TestFFProbe::chaptersBlock() {
    TFFProbe probe;
    probe.ParseReport(QStringLiteral("[chapters.chapter.0]\nid=0\nstart_time=0.000000\n"
                                     "[chapters.chapter.0.tags]\ntitle=Opening\n"
                                     "[chapters.chapter.1]\nid=1\n"));
    QCOMPARE(probe.Chapters().Items.size(), 2);
    // The second chapter has no tags section, so its CHAPTER TAGS heading is missing too. The
    // block comes after an empty line that is not there when the report has no chapters.
    QVERIFY(probe.AsText(S).endsWith(u"\r\n\r\nCHAPTERS (2) \r\n  CHAPTER 1\r\n    CHAPTER INFO\r\n"
                                     u"        id=0\r\n        start_time=0.000000\r\n    CHAPTER TAGS\r\n"
                                     u"        title=Opening\r\n\r\n  CHAPTER 2\r\n    CHAPTER INFO\r\n"
                                     u"        id=1\r\n\r\n"_qs));
}

void TestFFProbe::limits() {
    QString report;
    for (int i = 0; i < 260; ++i)
        report += streamSection(i, u"data"_qs, u"bin"_qs);
    for (int i = 0; i < 210; ++i)
        report += QStringLiteral("[chapters.chapter.%1]\nid=%1\n").arg(i);
    TFFProbe probe;
    probe.ParseReport(report);
    // The last index taken is 250 for streams and 200 for chapters; counted from 0, that gives 251
    // and 201 entries. The sections beyond are ignored without an error.
    QCOMPARE(probe.Streams().Items.size(), 251);
    QCOMPARE(probe.Chapters().Items.size(), 201);
    QCOMPARE(probe.Streams().Items.last()->StreamInfo.value(u"index"_qs), u"250"_qs);
}

void TestFFProbe::keysCaseInsensitiveAndOrderKept() {
    TFFProbe probe;
    // Section names in another case are found; a gap stops the stream list; empty keys and
    // lines without "=" are skipped; values are trimmed.
    probe.ParseReport(
        QStringLiteral("; comment\n[STREAMS.Stream.0]\n zeta = 1 \nalpha=2\n=skipped\nnoequals\n"
                       "Codec_Type=video\n[streams.stream.2]\nindex=2\n"));
    // The section for stream 2 is present in the text but not reached, because stream 1 is
    // missing.
    QCOMPARE(probe.Streams().Items.size(), 1);
    const TPairs& info = probe.Streams().Items.first()->StreamInfo;
    // zeta, alpha and Codec_Type remain. They keep the order of the report and are not sorted,
    // since AsText is meant to print them as they came.
    QCOMPARE(info.count(), 3);
    QCOMPARE(info.at(0).first, u"zeta"_qs);
    QCOMPARE(info.at(0).second, u"1"_qs);
    QCOMPARE(info.at(1).first, u"alpha"_qs);
    QCOMPARE(probe.Streams().Items.first()->StreamType, TFFStreamType::ffstVideo);
}

void TestFFProbe::failedReadGivesTheEmptyReport() {
    TFFProbe probe;
    probe.ParseReport(QString());
    // The FORMAT and STREAMS lines are written even with no data, but the FORMAT INFO heading is
    // left out.
    QCOMPARE(probe.AsText(S), u"FORMAT\r\n\r\nSTREAMS (0) \r\n"_qs);
}

void TestFFProbe::missingFileOrTool() {
    TFFProbe probe;
    // A missing file and a missing tool both make ReadFile return false, and the object stays
    // empty after either.
    QVERIFY(!probe.ReadFile(TestMedia::ffprobe(), FDir.filePath(u"nothing.mp4"_qs)));
    QVERIFY(!probe.ReadFile(FDir.filePath(u"no-ffprobe"_qs), FMp4));
    QVERIFY(probe.Streams().Items.isEmpty());
    QVERIFY(probe.Format().FormatInfo.isEmpty());
}

void TestFFProbe::realMp4TwoAudio() {
    TFFProbe probe;
    QVERIFY(probe.ReadFile(TestMedia::ffprobe(), FMp4));
    QCOMPARE(probe.Streams().Items.size(), 3);
    QCOMPARE(probe.Streams().Items.at(0)->StreamType, TFFStreamType::ffstVideo);
    QCOMPARE(probe.Streams().Items.at(1)->StreamType, TFFStreamType::ffstAudio);
    QCOMPARE(probe.Streams().Items.at(2)->StreamType, TFFStreamType::ffstAudio);
    // The second audio stream is told from the first by its language tag and its sample rate,
    // which shows that tags and values land on the right stream.
    QCOMPARE(probe.Streams().Items.at(2)->StreamTags.value(u"language"_qs), u"ger"_qs);
    QCOMPARE(probe.Streams().Items.at(2)->StreamInfo.value(u"sample_rate"_qs), u"48000"_qs);
    QVERIFY(probe.Format().FormatInfo.value(u"format_name"_qs).contains(u"mp4"_qs));
    // The file name with its blank is one argument, read whole.
    QCOMPARE(probe.Format().FormatInfo.value(u"filename"_qs), FMp4);
    const QString text = probe.AsText(S);
    QVERIFY(text.startsWith(u"FORMAT\r\n  FORMAT INFO\r\n    filename="_qs));
    // The format block ends with an empty line and the streams follow in index order.
    QVERIFY(text.contains(u"\r\nSTREAMS (3) \r\n  STREAM 1\r\n    STREAM INFO\r\n        index=0\r\n"_qs));
    QVERIFY(!text.contains(u"CHAPTERS"_qs));
    QVERIFY(probe.Chapters().Items.isEmpty());
}

void TestFFProbe::realMkvChaptersSubtitles() {
    TFFProbe probe;
    QVERIFY(probe.ReadFile(TestMedia::ffprobe(), FMkv));
    // The subtitle stream counts like the others and comes last, at index 2.
    QCOMPARE(probe.Streams().Items.size(), 3);
    QCOMPARE(probe.Streams().Items.at(2)->StreamType, TFFStreamType::ffstSubtitle);
    QCOMPARE(probe.Chapters().Items.size(), 2);
    QCOMPARE(probe.Chapters().Items.at(0)->ChapterTags.value(u"title"_qs), u"Opening"_qs);
    QCOMPARE(probe.Chapters().Items.at(1)->ChapterTags.value(u"title"_qs), u"Ending"_qs);
    // The file's own title is a format tag and stays apart from the chapter titles, although the
    // key has the same name.
    QCOMPARE(probe.Format().FormatTags.value(u"title"_qs), u"Two chapters"_qs);
    QVERIFY(probe.AsText(S).contains(u"\r\n\r\nCHAPTERS (2) \r\n  CHAPTER 1\r\n"_qs));
}

void TestFFProbe::realAudioOnly() {
    TFFProbe probe;
    QVERIFY(probe.ReadFile(TestMedia::ffprobe(), FAudio));
    // With no video in the file the audio stream is the first entry, so its position in the list
    // says nothing about its type.
    QCOMPARE(probe.Streams().Items.size(), 1);
    QCOMPARE(probe.Streams().Items.first()->StreamType, TFFStreamType::ffstAudio);
    QCOMPARE(probe.Streams().Items.first()->StreamInfo.value(u"codec_name"_qs), u"aac"_qs);
}

void TestFFProbe::realDamagedFile() {
    TFFProbe probe;
    // ffprobe fails on it and says so on standard error only: the report is the empty one.
    QVERIFY(probe.ReadFile(TestMedia::ffprobe(), FDamaged));
    QVERIFY(probe.Streams().Items.isEmpty());
    QCOMPARE(probe.AsText(S), u"FORMAT\r\n\r\nSTREAMS (0) \r\n"_qs);
}

QTEST_GUILESS_MAIN(TestFFProbe)
#include "tst_ffprobe.moc"
