/*
 * Fetches the text, JSON and HTML reports of a media file from the MediaInfo library and cuts the
 * text report into lists of key and value sections, one list per kind of stream. Data enters
 * either through the constructor, which calls readLibrary, or through fromReports with reports
 * already at hand; both finish in parseTextReport. AsHtml then builds its own page from those
 * lists, not from the library's HTML report. The library's options are shared by the whole
 * process, so they are set, used and put back under one mutex.
 */
#include "base/media/MediaInfo.h"

#include "base/media/MediaInfoLibrary.h"

#include <QFileInfo>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <mutex>

namespace {

struct TSchemeColors {
    const char* Light;
    const char* Dark;
};

// P1 ends inside an open style attribute: appendTable writes the row's background colour there,
// and P2 closes the attribute and opens the nobr element that appendTable closes after the key.
const QString P1 = QStringLiteral("<td class=\"tdParam\" style=\"");
const QString P2 = QStringLiteral("\"><nobr>");
const QString P3 = QStringLiteral("<td class=\"tdValue\">");
const QString P4 =
    QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />");
const QString P5 = QStringLiteral("<div style=\"font-weight: bold; margin-top: 12px; margin-bottom: 0px;\">");
const QString P6 = QStringLiteral("<span class=\"highlight\">");

// Both schemes use the same selectors and differ only in colours. The class names tdParam, tdValue
// and highlight must stay equal to those in P1, P3 and P6, or the cells lose their style.
QStringList styleLines(bool dark) {
    QStringList lines;
    lines << (dark ? QStringLiteral("  body {font-family: Verdana; font-size: 9pt; color: #DBDBDB; "
                                    "background-color: #3C3C3C;}")
                   : QStringLiteral("  body {font-family: Verdana; font-size: 9pt; color: black; "
                                    "background-color: #f0f0f0;}"));
    lines << QStringLiteral(
        "  h1 {font-family: Verdana; font-size: 13pt; font-weight: bold; margin: 10px 0px 8px 0px;}");
    lines << QStringLiteral(
        "  h2 {font-family: Verdana; font-size: 10pt; font-weight: bold; margin: 10px 0px 6px 0px;}");
    lines << QStringLiteral(
        "  h3 {font-family: Verdana; font-size: 9pt; font-weight: bold; margin: 10px 0px 3px 0px;}");
    lines << QStringLiteral("  table {border-collapse: collapse; margin-top: 4px;}");
    lines << (dark ? QStringLiteral("  table, th, td {border: 1px solid #202020;}")
                   : QStringLiteral("  table, th, td {border: 1px solid #c0c0c0;}"));
    lines << (dark ? QStringLiteral(
                         "  th {font-family: Verdana; font-size: 8pt; font-weight: bold; padding: 3px; "
                         "background-color: #484848;}")
                   : QStringLiteral(
                         "  th {font-family: Verdana; font-size: 8pt; font-weight: bold; padding: 3px; "
                         "background-color: #e2e2e2;}"));
    // The white background does not show in the cells of appendTable: value cells take the colour
    // of the .tdValue class, and parameter cells have an inline colour that overrides both rules.
    lines << QStringLiteral("  td {padding: 2px 4px 2px 4px; background-color: white; font-size: 9pt;}");
    lines << QStringLiteral("  .tdParam {padding: 2px 4px 2px 4px; background-color: white; font-size: 9pt; "
                            "font-family: Verdana; min-width: 120px;}");
    lines << (dark ? QStringLiteral("  .tdValue {padding: 2px 4px 2px 4px; background-color: #585858; "
                                    "font-size: 10pt; font-family: 'Fira Mono',Consolas;}")
                   : QStringLiteral("  .tdValue {padding: 2px 4px 2px 4px; background-color: #fdfdfd; "
                                    "font-size: 10pt; font-family: 'Fira Mono',Consolas;}"));
    lines << (dark ? QStringLiteral("  .highlight {background-color: #16627E; font-weight: bold;}")
                   : QStringLiteral("  .highlight {background-color: #C1E6F4; font-weight: bold;}"));
    return lines;
}

// The ampersand has to be replaced first; otherwise the "&lt;" made from "<" would become
// "&amp;lt;". Quotes are left alone, which is enough for text between tags but not for attribute
// values.
QString htmlEscape(QString text) {
    text.replace(u'&', QStringLiteral("&amp;"));
    text.replace(u'<', QStringLiteral("&lt;"));
    text.replace(u'>', QStringLiteral("&gt;"));
    return text;
}

QString highlighted(const QString& text) {
    return P6 + text + QStringLiteral("</span>");
}

// Adds markup to the values worth noticing. `value` must already be escaped, because the result
// goes into the page as it is. Keys are compared whole and without regard to case, so "Format" is
// highlighted but "Format profile" is not.
QString markedValue(const QString& key, QString value) {
    const QString k = key.toLower();
    if (k == u"encoding settings") {
        static const char* const tokens[] = {
            "subme=",   "threads=",    "rc=",           "bitrate=",      "crf=",   "ref=",
            "bframes=", "numa-pools=", "rc-lookahead=", "rc_lookahead=", "qpmin=", "qpmax="};
        for (const char* token : tokens) {
            const QString t = QString::fromLatin1(token);
            // Only the first occurrence of a token is marked, and only the token itself: in
            // "crf=23" the number stays plain. The inserted span contains none of the tokens, so a
            // later search cannot hit earlier markup; a new token must keep to that.
            const qsizetype at = value.indexOf(t);
            if (at >= 0)
                value.replace(at, t.size(), highlighted(t));
        }
        return value;
    }
    if (k == u"format" || k == u"bit rate")
        return highlighted(value);
    if (k == u"width" || k == u"height" || k == u"language")
        return QStringLiteral("<b>") + value + QStringLiteral("</b>");
    return value;
}

// Appends one section as a two-column table, in the order of `pairs`. An empty title leaves out
// the heading above it.
void appendTable(QStringList& lines, const QString& title, const TPairs& pairs, const QString& rowColor) {
    if (!title.isEmpty())
        lines << P5 + title + QStringLiteral("</div>");
    lines << QStringLiteral("<table>");
    lines << QStringLiteral("<th>Param</th><th>Value</th>");
    for (const auto& [rawKey, rawValue] : pairs) {
        const QString key = htmlEscape(rawKey);
        // Escaping comes before marking; the other way round the highlight tags would appear as
        // visible text.
        const QString value = markedValue(key, htmlEscape(rawValue));
        lines << QStringLiteral("<tr>");
        lines << QStringLiteral("  ") + P1 + QStringLiteral("background-color: ") + rowColor + P2 + key +
                     QStringLiteral("</nobr></td>");
        lines << QStringLiteral("  ") + P3 + value + QStringLiteral("</td>");
        lines << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>");
}

} // namespace

// The library is read during construction. A failure throws nothing here but leaves FValid false
// and the reports and lists empty.
TMediaInfo::TMediaInfo(const QString& dll, const QString& mediaFile, bool readCompleteInfo)
    : FDll(dll), FMediaFile(mediaFile), FReadCompleteInfo(readCompleteInfo) {
    readLibrary();
}

// Builds the object without the library, giving the reports the same trimming, JSON layout and
// parsing as readLibrary. The result counts as valid whatever the reports contain, even when they
// are empty.
TMediaInfo TMediaInfo::fromReports(const QString& textReport, const QString& jsonReport,
                                   const QString& htmlReport) {
    TMediaInfo info;
    info.FFullTextReport = textReport.trimmed();
    info.FFullJsonReport = ReindentJson(jsonReport.trimmed());
    info.FFullHtmlReport = htmlReport.trimmed();
    info.FValid = true;
    info.parseTextReport();
    return info;
}

// Resets the results only. FDll, FMediaFile and FReadCompleteInfo must survive, because
// readLibrary calls this first and then works from them.
void TMediaInfo::clear() {
    FValid = false;
    FFullTextReport.clear();
    FFullJsonReport.clear();
    FFullHtmlReport.clear();
    FTextGeneralList.clear();
    FTextVideoList.clear();
    FTextAudioList.clear();
    FTextTextList.clear();
    FTextMenuList.clear();
    FTextImageList.clear();
    FTextOtherList.clear();
}

// Each early return happens before FValid is set and before a report is stored, so a failed read
// leaves the cleared state behind.
void TMediaInfo::readLibrary() {
    clear();
    const QFileInfo media(FMediaFile);
    // Directories, missing files and files of zero length are turned away before the library is
    // loaded.
    if (FDll.isEmpty() || FMediaFile.isEmpty() || !media.isFile() || media.size() <= 0)
        return;
    // The library is given by path or, for the system's copy, by the name the loader finds.
    if (FDll.contains(u'/') && !QFileInfo::exists(FDll))
        return;
    if (!LoadMediaInfoLibrary(FDll))
        return;
    const TMediaInfoApi* api = MediaInfoApi();
    if (!api || !api->Inform || !api->Option)
        return;
    {
        // Held from the first option to the last reset: another reader taking the same mutex
        // cannot switch "Output" between an option call and its inform(). The handle is declared
        // after the lock and is therefore destroyed before the mutex is released.
        std::lock_guard<std::mutex> lock(MediaInfoReportMutex());
        TMediaInfoHandle handle(*api, FMediaFile);
        if (!handle.isOpen())
            return;
        MediaInfoStaticOption(*api, QStringLiteral("Complete"),
                              FReadCompleteInfo ? QStringLiteral("1") : QStringLiteral("0"));
        // inform() answers in the format set last, so each "Output" call must stay directly before
        // its inform(). One open handle serves all three reports.
        MediaInfoStaticOption(*api, QStringLiteral("Output"), QStringLiteral("Text"));
        FFullTextReport = handle.inform().trimmed();
        MediaInfoStaticOption(*api, QStringLiteral("Output"), QStringLiteral("JSON"));
        FFullJsonReport = handle.inform().trimmed();
        MediaInfoStaticOption(*api, QStringLiteral("Output"), QStringLiteral("HTML"));
        FFullHtmlReport = handle.inform().trimmed();
        // Back to the defaults, for every other reader of the library in this process.
        MediaInfoStaticOption(*api, QStringLiteral("Output"), QString());
        MediaInfoStaticOption(*api, QStringLiteral("Complete"), QStringLiteral("0"));
    }
    // From here on only this object's own strings are used, so the slower formatting and parsing
    // run after the mutex is released.
    FValid = true;
    FFullJsonReport = ReindentJson(FFullJsonReport);
    parseTextReport();
}

// Lays JSON out with an indent of two blanks. Empty input stays empty and input that does not
// parse becomes "{}", so the result is either nothing or well-formed JSON.
QString TMediaInfo::ReindentJson(const QString& json) {
    if (json.isEmpty())
        return {};
    const QByteArray utf8 = json.toUtf8();
    // ordered_json keeps the keys in the order of the report, where the plain json type would sort
    // them. With exceptions off, a syntax error comes back as a discarded value, which is tested
    // next.
    const auto parsed = nlohmann::ordered_json::parse(utf8.constBegin(), utf8.constEnd(), nullptr,
                                                      /*allow_exceptions=*/false);
    if (parsed.is_discarded())
        return QStringLiteral("{}");
    // Characters outside ASCII are kept as UTF-8, which fromStdString expects. The replace handler
    // substitutes invalid bytes, where the default one would throw.
    const std::string out = parsed.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return QString::fromStdString(out);
}

// Walks the report line by line: a line without a colon opens a section, lines with ": " add pairs
// to it, and a blank line or the end of the report closes it.
void TMediaInfo::parseTextReport() {
    QList<TPairs>* target = nullptr;
    TPairs pending;
    bool hasPending = false;
    // Stores the collected pairs only when a heading was seen and its kind is known, then resets
    // all three variables for the next section. After that `target` is null, so a section with an
    // unlisted name is passed over.
    auto closeSection = [&]() {
        if (target && hasPending)
            target->append(pending);
        target = nullptr;
        hasPending = false;
        pending.clear();
    };
    const QStringList lines = FFullTextReport.split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            closeSection();
            continue;
        }
        if (!line.contains(u':')) {
            QString name = line;
            // Drops the counter: "Audio #2" becomes "AUDIO". The position in the list takes its
            // place, and AsHtml numbers the sections from that.
            const qsizetype hash = name.indexOf(u'#');
            if (hash >= 0)
                name = name.left(hash);
            name = name.trimmed().toUpper();
            if (name == u"GENERAL")
                target = &FTextGeneralList;
            else if (name == u"VIDEO")
                target = &FTextVideoList;
            else if (name == u"AUDIO")
                target = &FTextAudioList;
            else if (name == u"TEXT")
                target = &FTextTextList;
            else if (name == u"MENU")
                target = &FTextMenuList;
            else if (name == u"IMAGE")
                target = &FTextImageList;
            else if (name == u"OTHER")
                target = &FTextOtherList;
            // Starts an empty section without storing an earlier one; storing is left to
            // closeSection.
            pending.clear();
            hasPending = true;
            continue;
        }
        // Splits at the first colon followed by a blank, not at the first colon: "00:01:30.000 :
        // Part 2" gives the key "00:01:30.000" and the value "Part 2". A line whose colons have no
        // blank after them adds nothing.
        const qsizetype sep = line.indexOf(QStringLiteral(": "));
        if (target && hasPending && sep >= 0)
            pending.Add(line.left(sep).trimmed(), line.mid(sep + 2).trimmed());
    }
    // The reports are trimmed before parsing, so no blank line follows the last section; without
    // this call it would be lost.
    closeSection();
}

// Does not look at FValid: without any sections the result is a complete page with an empty body.
QString TMediaInfo::AsHtml(bool dark) const {
    QStringList lines;
    lines << QStringLiteral("<html>") << QString() << QStringLiteral("<head>") << P4 << QString()
          << QStringLiteral("<style>");
    lines << styleLines(dark);
    lines << QStringLiteral("</style>") << QString() << QStringLiteral("</head>") << QString()
          << QStringLiteral("<body>");

    const auto color = [dark](const char* light, const char* darkColor) {
        return QString::fromLatin1(dark ? darkColor : light);
    };
    // Only the first General section is shown, without a counter or a rule above it.
    if (!FTextGeneralList.isEmpty())
        appendTable(lines, QStringLiteral("General"), FTextGeneralList.first(), color("#FCFCE0", "#4d4931"));

    struct TKind {
        const char* Name;
        const QList<TPairs>* List;
        const char* Light;
        const char* Dark;
    };
    // The order of this table is the order of the kinds on the page. Each entry pairs a list with
    // its light and dark row colours.
    const TKind kinds[] = {
        {"Video", &FTextVideoList, "#FAE4E4", "#593737"}, {"Audio", &FTextAudioList, "#DFF2E7", "#2f4a36"},
        {"Text", &FTextTextList, "#EFE2EF", "#452B4A"},   {"Menu", &FTextMenuList, "#D1E2F8", "#2C3749"},
        {"Image", &FTextImageList, "#DDFDFF", "#25829c"}, {"Other", &FTextOtherList, "#EFEFEF", "#3C3C3C"},
    };
    for (const TKind& kind : kinds) {
        // Skipped before the rule is written, so an absent kind leaves no stray line on the page.
        if (kind.List->isEmpty())
            continue;
        lines << QStringLiteral("<hr>");
        const qsizetype count = kind.List->size();
        for (qsizetype n = 0; n < count; ++n) {
            // Numbered from 1 with the total of its kind: n = 1 of three audio sections gives
            // "Audio 2 / 3".
            const QString title = QString::fromLatin1(kind.Name) + u' ' + QString::number(n + 1) +
                                  QStringLiteral(" / ") + QString::number(count);
            appendTable(lines, title, kind.List->at(n), color(kind.Light, kind.Dark));
        }
    }
    lines << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines.join(u'\n');
}
