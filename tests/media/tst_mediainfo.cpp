/*
 * Checks how a MediaInfo text report is split into lists of name and value pairs by section, and
 * how HTML and indented JSON are made from the reports. Hand-written reports go in through
 * fromReports, which needs no library, and pin down parsing and markup. The setup finds the
 * library and makes the real clips once; the tests on them go through the constructor that reads a
 * file. The output format is a setting of the whole library, so the last test runs reports and
 * records on two threads at once to show that neither disturbs the other.
 */
#include "base/core/ToolLocators.h"
#include "base/media/MediaInfo.h"
#include "base/media/MediaInfoLibrary.h"
#include "base/media/MediaInfoPass.h"

#include "ReportClips.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

#include <nlohmann/json.hpp>

// The MediaInfo reports: text sections, the JSON page and the program's HTML page, on reports
// written by hand and on real clips read by the real library.
class TestMediaInfo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sectionsAndTitles();
    void headerWithoutTargetKeepsTarget();
    void menuTimesAreKeys();
    void escapesValues();
    void encodingSettingsHighlight();
    void markedValues_data();
    void markedValues();
    void darkScheme();
    void jsonReindent_data();
    void jsonReindent();
    void realMp4TwoAudio();
    void realMkvChaptersSubtitles();
    void realAudioOnly();
    void realDamagedFile();
    void notValid_data();
    void notValid();
    void recordTextBesideReports();

private:
    // Asks the library itself for its JSON report, as a reference for the page that TMediaInfo
    // keeps.
    QString rawJson(const QString& file);
    QTemporaryDir FDir;
    QString FLibrary;
    QString FMp4, FMkv, FAudio, FDamaged;
};

namespace {

// Blank lines end the sections, except the last, which ends with the text; the parser must close
// that one too. The two numbered Audio headers belong to the same list.
const QString twoAudioReport = QStringLiteral("General\n"
                                              "Complete name                            : /tmp/a.mp4\n"
                                              "Format                                   : MPEG-4\n"
                                              "\n"
                                              "Video\n"
                                              "ID                                       : 1\n"
                                              "Width                                    : 160 pixels\n"
                                              "\n"
                                              "Audio #1\n"
                                              "ID                                       : 2\n"
                                              "Language                                 : English\n"
                                              "\n"
                                              "Audio #2\n"
                                              "ID                                       : 3\n"
                                              "Bit rate                                 : 128 kb/s\n");

// Every quoted key of a JSON text, in the order of the text.
QStringList jsonKeys(const QString& json) {
    // Matches a quoted string followed by a colon. The inner group takes a backslash together with
    // the character after it, so an escaped quote does not end the string. In {"a": "x", "b": 1}
    // it finds a and b, while "x" is passed over because a comma follows it.
    static const QRegularExpression key(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\"\\s*:"));
    QStringList keys;
    auto it = key.globalMatch(json);
    while (it.hasNext())
        keys << it.next().captured(1);
    return keys;
}

QStringList tableTitles(const QString& html) {
    // Finds a title by the end of the style attribute just before it and takes the text up to the
    // next tag. A change to the order or spacing of that style makes the list empty and the title
    // checks fail.
    static const QRegularExpression title(QStringLiteral("margin-bottom: 0px;\">([^<]*)</div>"));
    QStringList titles;
    auto it = title.globalMatch(html);
    while (it.hasNext())
        titles << it.next().captured(1);
    return titles;
}

} // namespace

void TestMediaInfo::initTestCase() {
    QVERIFY(FDir.isValid());
    FLibrary = FindSystemMediaInfoLibrary();
    // The real-clip tests cannot run without the library, and a failure here stops the whole run
    // with a clear message.
    QVERIFY2(!FLibrary.isEmpty(), "libmediainfo is not installed");
    ReportClips::TClipSet clips;
    QString error;
    QVERIFY2(ReportClips::makeAll(FDir.path(), clips, &error), qPrintable(error));
    FMp4 = clips.Mp4;
    FMkv = clips.Mkv;
    FAudio = clips.AudioOnly;
    FDamaged = clips.Damaged;
}

QString TestMediaInfo::rawJson(const QString& file) {
    // An empty result means the library did not load; realMp4TwoAudio checks for it before
    // parsing.
    if (!LoadMediaInfoLibrary(FLibrary))
        return {};
    const TMediaInfoApi* api = MediaInfoApi();
    TMediaInfoHandle handle(*api, file);
    // The format counts when inform builds the report, so it can be set after the file has been
    // opened.
    MediaInfoStaticOption(*api, QStringLiteral("Output"), QStringLiteral("JSON"));
    const QString json = handle.inform();
    // The setting belongs to the library and outlives the handle; left at JSON, it would carry
    // over into later reports.
    MediaInfoStaticOption(*api, QStringLiteral("Output"), QString());
    return json;
}

void TestMediaInfo::sectionsAndTitles() {
    // Only the text report is given, as the lists and the HTML page are built from it alone.
    const TMediaInfo mi = TMediaInfo::fromReports(twoAudioReport, QString(), QString());
    QCOMPARE(mi.TextGeneralList().size(), 1);
    QCOMPARE(mi.TextVideoList().size(), 1);
    QCOMPARE(mi.TextAudioList().size(), 2);
    QCOMPARE(mi.TextGeneralList().first().value(u"Format"_qs), u"MPEG-4"_qs);
    // The padding before the colon is not part of the name, nor the space after it part of the
    // value.
    QCOMPARE(mi.TextAudioList().at(1).value(u"Bit rate"_qs), u"128 kb/s"_qs);
    const QString html = mi.AsHtml(false);
    // The numbers in the titles come from the place in the list and its size, not from the header:
    // "Audio #2" becomes "Audio 2 / 2".
    QCOMPARE(tableTitles(html),
             (QStringList{u"General"_qs, u"Video 1 / 1"_qs, u"Audio 1 / 2"_qs, u"Audio 2 / 2"_qs}));
    // One rule before the video tables and one before the audio tables, none before General.
    QCOMPARE(html.count(u"<hr>"_qs), 2);
    // The title list and the rule count are already checked, so these searches find their text and
    // the comparisons are between real positions.
    const qsizetype hrVideo = html.indexOf(u"<hr>"_qs);
    QVERIFY(hrVideo > html.indexOf(u">General</div>"_qs));
    QVERIFY(hrVideo < html.indexOf(u">Video 1 / 1</div>"_qs));
    // Searches from one past the first rule, or it would find the same one again.
    const qsizetype hrAudio = html.indexOf(u"<hr>"_qs, hrVideo + 1);
    QVERIFY(hrAudio > html.indexOf(u">Video 1 / 1</div>"_qs));
    QVERIFY(hrAudio < html.indexOf(u">Audio 1 / 2</div>"_qs));
    QVERIFY(html.startsWith(u"<html>\n\n<head>\n<META http-equiv=\"Content-Type\" content=\"text/html; "
                            u"charset=utf-8\" />\n\n<style>\n  body {"_qs));
    QVERIFY(html.endsWith(u"</table>\n</body>\n</html>"_qs));
    QVERIFY(
        html.contains(u"<table>\n<th>Param</th><th>Value</th>\n<tr>\n  <td class=\"tdParam\" style=\""
                      u"background-color: #FCFCE0\"><nobr>Complete name</nobr></td>\n  <td class=\"tdValue\">"
                      u"/tmp/a.mp4</td>\n</tr>\n"_qs));
    // Both Video and Audio have an ID row; this colour is the one of the audio tables, so it shows
    // that each kind colours its own rows.
    QVERIFY(html.contains(u"background-color: #DFF2E7\"><nobr>ID</nobr></td>"_qs));
}

void TestMediaInfo::headerWithoutTargetKeepsTarget() {
    // An unknown section name keeps the current target; a pending list not closed by an empty
    // line is dropped when the next header starts.
    const TMediaInfo mi = TMediaInfo::fromReports(
        u"Audio\nID : 1\nStrange\nID : 2\n\nGeneral\nFormat : X\nVideo\nID : 5\n"_qs, QString(), QString());
    // "ID : 1" is dropped when the line Strange starts a new section, while Audio stays the
    // target. "ID : 2" is closed by the empty line and becomes the only audio entry.
    QCOMPARE(mi.TextAudioList().size(), 1);
    QCOMPARE(mi.TextAudioList().first().value(u"ID"_qs), u"2"_qs);
    // "Format : X" has no empty line after it, so the Video header discards it and General stays
    // empty.
    QCOMPARE(mi.TextGeneralList().size(), 0);
    QCOMPARE(mi.TextVideoList().size(), 1);
}

void TestMediaInfo::menuTimesAreKeys() {
    const TMediaInfo mi = TMediaInfo::fromReports(
        u"Menu\n00:00:00.000                             : en:Opening\n"_qs, QString(), QString());
    QCOMPARE(mi.TextMenuList().size(), 1);
    // Time and value contain colons themselves, so the line must be split at the colon set off by
    // spaces, not at the first or last one.
    QCOMPARE(mi.TextMenuList().first().value(u"00:00:00.000"_qs), u"en:Opening"_qs);
}

void TestMediaInfo::escapesValues() {
    const TMediaInfo mi =
        TMediaInfo::fromReports(u"General\nTitle : a <b> & c\nK<ey> : v\n"_qs, QString(), QString());
    const QString html = mi.AsHtml(false);
    QVERIFY(html.contains(u">a &lt;b&gt; &amp; c</td>"_qs));
    QVERIFY(html.contains(u"<nobr>K&lt;ey&gt;</nobr>"_qs));
    // The search includes the ampersand because the page may hold <b> tags of its own around
    // values such as a width.
    QVERIFY(!html.contains(u"<b> &"_qs));
}

// Option names inside the encoding settings are highlighted up to and including the equals sign,
// and the value stays outside the span. When a name occurs twice, only the first is marked.
void TestMediaInfo::encodingSettingsHighlight() {
    const TMediaInfo mi = TMediaInfo::fromReports(
        u"Video\nEncoding settings : cabac=1 / ref=3 / rc=crf / mbtree=1 / crf=23.0 / qpmin=0 / crf=24\n"_qs,
        QString(), QString());
    const QString html = mi.AsHtml(false);
    const QString span = u"<span class=\"highlight\">"_qs;
    // The settings hold crf= twice, but a single marked one is expected.
    QCOMPARE(html.count(span + u"crf=</span>"_qs), 1);
    QVERIFY(html.contains(span + u"crf=</span>23.0 / "_qs + span + u"qpmin=</span>0"_qs));
    // Passes only while the second crf is plain; a marked one would read crf=</span>24.
    QVERIFY(html.contains(u"crf=24"_qs));
    QVERIFY(html.contains(span + u"ref=</span>3"_qs));
    // Here crf is the value of rc and has no equals sign, so it is left unmarked.
    QVERIFY(html.contains(span + u"rc=</span>crf"_qs));
    QVERIFY(html.contains(span + u"qpmin=</span>0"_qs));
}

// Each row is one report line and the complete value cell expected for it: a highlighted span,
// bold text or no markup.
void TestMediaInfo::markedValues_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("cell");
    QTest::newRow("format") << u"Format : AVC"_qs
                            << u"<td class=\"tdValue\"><span class=\"highlight\">AVC</span></td>"_qs;
    // The name is in capitals on purpose: names are matched without regard to case.
    QTest::newRow("bit rate") << u"BIT RATE : 5 kb/s"_qs
                              << u"<td class=\"tdValue\"><span class=\"highlight\">5 kb/s</span></td>"_qs;
    QTest::newRow("width") << u"Width : 160 pixels"_qs << u"<td class=\"tdValue\"><b>160 pixels</b></td>"_qs;
    QTest::newRow("language") << u"Language : English"_qs << u"<td class=\"tdValue\"><b>English</b></td>"_qs;
    // The name begins with "Format" but is not equal to it, so it gets no highlight; the whole
    // name is compared.
    QTest::newRow("plain") << u"Format profile : High"_qs << u"<td class=\"tdValue\">High</td>"_qs;
}

void TestMediaInfo::markedValues() {
    QFETCH(QString, line);
    QFETCH(QString, cell);
    const TMediaInfo mi = TMediaInfo::fromReports(u"Video\n"_qs + line + u'\n', QString(), QString());
    // On failure the message is the whole page, so the actual cell can be read there.
    QVERIFY2(mi.AsHtml(false).contains(cell), qPrintable(mi.AsHtml(false)));
}

void TestMediaInfo::darkScheme() {
    // Gives each of the seven section kinds one row, so each row colour of the scheme appears in
    // the page.
    const TMediaInfo mi = TMediaInfo::fromReports(
        u"General\nA : 1\n\nVideo\nA : 1\n\nAudio\nA : 1\n\nText\nA : 1\n\nMenu\nA : 1\n\nImage\nA : 1\n\nOther\nA : 1\n"_qs,
        QString(), QString());
    const QString dark = mi.AsHtml(true);
    const QString light = mi.AsHtml(false);
    // Matched by index with lightColors: both lists must keep the same order and length, as the
    // loop reads them side by side.
    const QStringList darkColors{u"#4d4931"_qs, u"#593737"_qs, u"#2f4a36"_qs, u"#452B4A"_qs,
                                 u"#2C3749"_qs, u"#25829c"_qs, u"#3C3C3C"_qs};
    const QStringList lightColors{u"#FCFCE0"_qs, u"#FAE4E4"_qs, u"#DFF2E7"_qs, u"#EFE2EF"_qs,
                                  u"#D1E2F8"_qs, u"#DDFDFF"_qs, u"#EFEFEF"_qs};
    for (qsizetype i = 0; i < darkColors.size(); ++i) {
        // The search runs on to the tag around the name, which ties the colour to a table row. The
        // colour alone would not do: #3C3C3C is also the page background of the dark style.
        QVERIFY(dark.contains(u"background-color: "_qs + darkColors.at(i) + u"\"><nobr>"_qs));
        QVERIFY(!dark.contains(u"background-color: "_qs + lightColors.at(i) + u"\"><nobr>"_qs));
        QVERIFY(light.contains(u"background-color: "_qs + lightColors.at(i) + u"\"><nobr>"_qs));
    }
    QVERIFY(dark.contains(
        u"  body {font-family: Verdana; font-size: 9pt; color: #DBDBDB; background-color: #3C3C3C;}"_qs));
    QVERIFY(dark.contains(u"  table, th, td {border: 1px solid #202020;}"_qs));
    QVERIFY(dark.contains(u"background-color: #484848;}"_qs));
    QVERIFY(dark.contains(u"  .tdValue {padding: 2px 4px 2px 4px; background-color: #585858;"_qs));
    QVERIFY(dark.contains(u"  .highlight {background-color: #16627E; font-weight: bold;}"_qs));
    // These belong to the light style; finding one in the dark page means a style line was not
    // switched.
    for (const QString& lightOnly :
         {u"color: black"_qs, u"#c0c0c0"_qs, u"#e2e2e2"_qs, u"#fdfdfd"_qs, u"#C1E6F4"_qs})
        QVERIFY2(!dark.contains(lightOnly), qPrintable(lightOnly));
    // Eleven style lines, in their order.
    const QString style = light.section(u"<style>\n"_qs, 1).section(u"\n</style>"_qs, 0, 0);
    // The two section calls keep the text between the opening and closing style tags without the
    // line breaks beside them, so no empty line is counted at either end.
    const QStringList lines = style.split(u'\n');
    // Must come before the loop, which uses the same index for the eleven expected starts.
    QCOMPARE(lines.size(), 11);
    // The space after each selector matters: it tells "table" from "table, th, td".
    const QStringList starts{u"  body "_qs,     u"  h1 "_qs,        u"  h2 "_qs,
                             u"  h3 "_qs,       u"  table "_qs,     u"  table, th, td "_qs,
                             u"  th "_qs,       u"  td "_qs,        u"  .tdParam "_qs,
                             u"  .tdValue "_qs, u"  .highlight "_qs};
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(lines.at(i).startsWith(starts.at(i)), qPrintable(lines.at(i)));
}

void TestMediaInfo::jsonReindent_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    // Key z stays before a, so keys are not sorted. Each level adds two spaces, and every array
    // element gets its own line.
    QTest::newRow("order kept")
        << u"{\"z\":1,\"a\":{\"y\":\"x\",\"b\":[1,2]}}"_qs
        << u"{\n  \"z\": 1,\n  \"a\": {\n    \"y\": \"x\",\n    \"b\": [\n      1,\n      2\n    ]\n  }\n}"_qs;
    // Text that does not parse becomes an empty object, while empty text, in the next row, stays
    // empty.
    QTest::newRow("broken") << u"{\"a\":"_qs << u"{}"_qs;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("unicode") << u"{\"t\":\"Überschrift\"}"_qs << u"{\n  \"t\": \"Überschrift\"\n}"_qs;
}

void TestMediaInfo::jsonReindent() {
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(TMediaInfo::ReindentJson(input), output);
}

void TestMediaInfo::realMp4TwoAudio() {
    const TMediaInfo mi(FLibrary, FMp4, false);
    QVERIFY(mi.Valid());
    QCOMPARE(mi.TextGeneralList().size(), 1);
    QCOMPARE(mi.TextVideoList().size(), 1);
    QCOMPARE(mi.TextAudioList().size(), 2);
    QCOMPARE(mi.TextVideoList().first().value(u"Width"_qs), u"160 pixels"_qs);
    QCOMPARE(mi.TextAudioList().at(1).value(u"Sampling rate"_qs), u"48.0 kHz"_qs);
    QVERIFY(mi.FullTextReport().startsWith(u"General"_qs));
    QVERIFY(mi.FullHtmlReport().startsWith(u"<html>"_qs, Qt::CaseInsensitive));
    // The JSON page parses, holds the same content as the library's report, keeps its key order.
    const QString raw = rawJson(FMp4);
    QVERIFY(!raw.isEmpty());
    // parse throws on malformed text, so an invalid page fails the test here.
    const auto page = nlohmann::ordered_json::parse(mi.FullJsonReport().toStdString());
    const auto library = nlohmann::ordered_json::parse(raw.toStdString());
    QVERIFY(page == library);
    // Compares the keys as they stand in the two texts, nested ones included, so a reordering at
    // any depth is noticed.
    QCOMPARE(jsonKeys(mi.FullJsonReport()), jsonKeys(raw));
    // Guards the comparison above, which two empty lists would also pass.
    QVERIFY(jsonKeys(raw).size() > 20);
    // The line break and two spaces show that the page was indented again.
    QVERIFY(mi.FullJsonReport().contains(u"\n  \"media\": {"_qs));
    const QString html = mi.AsHtml(false);
    QCOMPARE(tableTitles(html),
             (QStringList{u"General"_qs, u"Video 1 / 1"_qs, u"Audio 1 / 2"_qs, u"Audio 2 / 2"_qs}));
}

void TestMediaInfo::realMkvChaptersSubtitles() {
    const TMediaInfo mi(FLibrary, FMkv, false);
    QVERIFY(mi.Valid());
    QCOMPARE(mi.TextTextList().size(), 1);
    QCOMPARE(mi.TextMenuList().size(), 1);
    const TPairs& menu = mi.TextMenuList().first();
    QVERIFY(menu.ContainsKey(u"00:00:00.000"_qs));
    // Only the end is compared, since the library can put a language code before the chapter name,
    // as in "en:Opening".
    QVERIFY(menu.value(u"00:00:00.000"_qs).endsWith(u"Opening"_qs));
    QVERIFY(menu.value(u"00:00:01.000"_qs).endsWith(u"Ending"_qs));
    // Uses the dark page; the titles do not depend on the scheme.
    QCOMPARE(tableTitles(mi.AsHtml(true)), (QStringList{u"General"_qs, u"Video 1 / 1"_qs, u"Audio 1 / 1"_qs,
                                                        u"Text 1 / 1"_qs, u"Menu 1 / 1"_qs}));
    QCOMPARE(jsonKeys(mi.FullJsonReport()), jsonKeys(rawJson(FMkv)));
}

void TestMediaInfo::realAudioOnly() {
    const TMediaInfo mi(FLibrary, FAudio, false);
    QVERIFY(mi.Valid());
    QCOMPARE(mi.TextGeneralList().size(), 1);
    QCOMPARE(mi.TextAudioList().size(), 1);
    QVERIFY(mi.TextVideoList().isEmpty());
    // With no video tables the only rule is the one before the audio tables.
    QCOMPARE(mi.AsHtml(false).count(u"<hr>"_qs), 1);
}

void TestMediaInfo::realDamagedFile() {
    // The library opens the damaged file and reports only what its header says: a general
    // section marked as truncated, no streams.
    const TMediaInfo mi(FLibrary, FDamaged, false);
    QVERIFY(mi.Valid());
    QCOMPARE(mi.TextGeneralList().size(), 1);
    QCOMPARE(mi.TextGeneralList().first().value(u"Format"_qs), u"MPEG-4"_qs);
    QCOMPARE(mi.TextGeneralList().first().value(u"IsTruncated"_qs), u"Yes"_qs);
    QVERIFY(mi.TextVideoList().isEmpty());
    QVERIFY(mi.TextAudioList().isEmpty());
    // General alone needs no rule.
    QCOMPARE(mi.AsHtml(false).count(u"<hr>"_qs), 0);
    QVERIFY(!nlohmann::ordered_json::parse(mi.FullJsonReport().toStdString()).is_discarded());
}

// notValid replaces the words lib and clip by the real paths. Other libraries are passed on
// unchanged, and other file names are looked up in the temporary directory.
void TestMediaInfo::notValid_data() {
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("file");
    QTest::newRow("missing file") << u"lib"_qs << u"missing.mp4"_qs;
    QTest::newRow("empty file") << u"lib"_qs << u"empty.mp4"_qs;
    QTest::newRow("missing library") << u"/nonexistent/libmediainfo.so.0"_qs << u"clip"_qs;
    QTest::newRow("no library") << QString() << u"clip"_qs;
}

void TestMediaInfo::notValid() {
    QFETCH(QString, library);
    QFETCH(QString, file);
    // The temporary QFile closes at the end of the statement and leaves a file of zero bytes
    // behind for the "empty file" row.
    QFile(FDir.filePath(u"empty.mp4"_qs)).open(QIODevice::WriteOnly);
    const QString lib = library == u"lib" ? FLibrary : library;
    const QString path = file == u"clip" ? FMp4 : FDir.filePath(file);
    const TMediaInfo mi(lib, path, false);
    // Whatever the cause, the object must be invalid and hold no reports or sections, so callers
    // need no separate error case.
    QVERIFY(!mi.Valid());
    QVERIFY(mi.FullTextReport().isEmpty());
    QVERIFY(mi.FullJsonReport().isEmpty());
    QVERIFY(mi.FullHtmlReport().isEmpty());
    QVERIFY(mi.TextGeneralList().isEmpty());
}

// The reports switch the library's output format while the record of another file may be read
// beside them: the record keeps the text report, the reports their formats.
void TestMediaInfo::recordTextBesideReports() {
    std::atomic<bool> done{false};
    // The worker only counts its failures; the check macros run on the test's own thread once the
    // worker has ended.
    std::atomic<int> badReports{0};
    QThread* reports = QThread::create([&] {
        for (int i = 0; i < 12; ++i) {
            // Each pass builds the text, JSON and HTML reports, so the output setting changes
            // again and again while the other thread reads.
            const TMediaInfo mi(FLibrary, FMkv, false);
            if (!mi.FullTextReport().startsWith(u"General") || !mi.FullJsonReport().startsWith(u'{') ||
                !mi.FullHtmlReport().contains(u"<html"))
                ++badReports;
        }
        done = true;
    });
    reports->start();
    int records = 0;
    QStringList badRecords;
    // Keeps reading for as long as the worker runs, and makes at least 12 records even if it ends
    // early: after 5 records with the worker done, 7 more follow.
    while (!done || records < 12) {
        TVideoFileInfo info;
        // Reads a different file from the worker, so both have a handle open on the library at the
        // same time.
        FillFromMediaInfo(FMp4, FLibrary, info);
        ++records;
        // A record that begins otherwise was written in a format set by the worker; its first 20
        // characters are enough to show which.
        if (!info.MediaInfoFull_Text.startsWith(u"General"))
            badRecords << info.MediaInfoFull_Text.left(20);
    }
    // The worker uses local variables by reference and a running QThread must not be destroyed, so
    // it has to end before the delete and the checks.
    reports->wait();
    delete reports;
    QCOMPARE(badReports.load(), 0);
    QVERIFY2(badRecords.isEmpty(), qPrintable(badRecords.join(u" | ")));
}

QTEST_MAIN(TestMediaInfo)
#include "tst_mediainfo.moc"
