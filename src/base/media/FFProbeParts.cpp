/*
 * Holds the format, stream and chapter parts of an ffprobe report as key and value pairs, and
 * renders them as indented text. Each readFrom clears its part and then copies the matching INI
 * sections through ReadFFIniSection; ParseIniString does the same from a text. Rendering goes
 * through appendPairs for one group of pairs and listAsText for numbered items, with the
 * indentation built by repeating the separator.
 */
#include "base/media/FFProbeParts.h"

#include "base/core/QepMemIniFile.h"

namespace {

const QString crlf = QStringLiteral("\r\n");

// One heading line and one indented line per pair; nothing for an empty list.
void appendPairs(QString& text, const QString& separator, const QString& heading, const TPairs& pairs) {
    // An empty group leaves no heading behind, so the text shows just the groups that were filled.
    if (pairs.isEmpty())
        return;
    text += separator + heading + crlf;
    for (const auto& [key, value] : pairs)
        text += separator + separator + key + u'=' + value + crlf;
}

// "STREAMS (n) " (or "CHAPTERS (n) "), then per item its number line and its own text.
template <typename Items>
QString listAsText(const QString& heading, const QString& itemWord, const Items& items,
                   const QString& separator) {
    // The heading line is written for an empty list too, as "STREAMS (0) ".
    QString text =
        heading + QStringLiteral(" (") + QString::number(items.size()) + QStringLiteral(") ") + crlf;
    for (qsizetype n = 0; n < items.size(); ++n) {
        // Items are numbered from 1 in the text, although the report's sections count from 0.
        text += separator + itemWord + u' ' + QString::number(n + 1) + crlf;
        // The item gets a doubled separator and doubles it again for its pairs. With one tab, the
        // number line has one tab, the group headings two and the pairs four.
        text += items.at(n)->AsText(separator + separator) + crlf;
    }
    return text;
}

// Parses a report text in the INI dialect and hands it to the part's reader.
template <typename Part> void parseInto(Part& part, const QString& ini) {
    // Escapes are not undone here, so the text must already have been through UnescapeFFprobeIni
    // if it comes straight from ffprobe.
    TQepMemIniFile doc{QString()};
    doc.SetText(ini);
    part.readFrom(doc);
}

} // namespace

// Letter case does not matter. Types without a branch here, such as "data" or "attachment", count
// as unknown.
TFFStreamType FFStreamTypeFromCodecType(const QString& codecType) {
    const QString t = codecType.toLower();
    if (t == u"audio")
        return TFFStreamType::ffstAudio;
    if (t == u"video")
        return TFFStreamType::ffstVideo;
    if (t == u"subtitle")
        return TFFStreamType::ffstSubtitle;
    return TFFStreamType::ffstUnknown;
}

// Adds to `pairs` without clearing it, so a caller that wants just this section passes an empty
// list. A missing section changes nothing.
void ReadFFIniSection(const TQepMemIniFile& ini, const QString& section, TPairs& pairs) {
    if (!ini.SectionExists(section))
        return;
    const QStringList entries = ini.ReadSectionValues(section);
    for (const QString& entry : entries) {
        // The first "=" splits the entry, so "comment=a=b" gives the key "comment" and the value
        // "a=b". Entries without "=" or with a blank key are skipped; an empty value is kept.
        const qsizetype eq = entry.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = entry.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        pairs.Add(key, entry.mid(eq + 1).trimmed());
    }
}

void TFFFormat::ClearAll() {
    FormatInfo.clear();
    FormatTags.clear();
}

void TFFFormat::ParseIniString(const QString& ini) {
    parseInto(*this, ini);
}

// Clearing first keeps a second read from adding to the pairs of the first. A report without these
// sections leaves the part empty.
void TFFFormat::readFrom(const TQepMemIniFile& ini) {
    ClearAll();
    ReadFFIniSection(ini, QStringLiteral("format"), FormatInfo);
    ReadFFIniSection(ini, QStringLiteral("format.tags"), FormatTags);
}

QString TFFFormat::AsText(const QString& separator) const {
    QString text = QStringLiteral("FORMAT") + crlf;
    appendPairs(text, separator, QStringLiteral("FORMAT INFO"), FormatInfo);
    appendPairs(text, separator, QStringLiteral("FORMAT TAGS"), FormatTags);
    return text;
}

// The type is reset along with the pairs it was derived from.
void TFFStream::ClearAll() {
    StreamType = TFFStreamType::ffstUnknown;
    StreamInfo.clear();
    StreamDisposition.clear();
    StreamTags.clear();
}

QString TFFStream::AsText(const QString& separator) const {
    QString text;
    appendPairs(text, separator, QStringLiteral("STREAM INFO"), StreamInfo);
    appendPairs(text, separator, QStringLiteral("STREAM DISPOSITION"), StreamDisposition);
    appendPairs(text, separator, QStringLiteral("STREAM TAGS"), StreamTags);
    return text;
}

void TFFStreams::ParseIniString(const QString& ini) {
    parseInto(*this, ini);
}

// Reads the stream sections in number order and stops at the first gap: with sections 0, 1 and 3,
// streams 0 and 1 are kept. At most MaxItems are read.
void TFFStreams::readFrom(const TQepMemIniFile& ini) {
    ClearAll();
    for (int i = 0; i < MaxItems; ++i) {
        const QString section = QStringLiteral("streams.stream.") + QString::number(i);
        if (!ini.SectionExists(section))
            break;
        auto stream = std::make_shared<TFFStream>();
        ReadFFIniSection(ini, section, stream->StreamInfo);
        // The type is taken from the pairs just read, so this must follow the reading of the main
        // section. Without a codec_type the stream stays unknown.
        for (const auto& [key, value] : stream->StreamInfo)
            if (key.compare(u"codec_type", Qt::CaseInsensitive) == 0)
                stream->StreamType = FFStreamTypeFromCodecType(value);
        // Disposition and tags have sections of their own; when one is missing, its list stays
        // empty and the stream is still kept.
        ReadFFIniSection(ini, section + QStringLiteral(".disposition"), stream->StreamDisposition);
        ReadFFIniSection(ini, section + QStringLiteral(".tags"), stream->StreamTags);
        Items.append(stream);
    }
}

QString TFFStreams::AsText(const QString& separator) const {
    return listAsText(QStringLiteral("STREAMS"), QStringLiteral("STREAM"), Items, separator);
}

void TFFChapter::ClearAll() {
    ChapterInfo.clear();
    ChapterTags.clear();
}

QString TFFChapter::AsText(const QString& separator) const {
    QString text;
    appendPairs(text, separator, QStringLiteral("CHAPTER INFO"), ChapterInfo);
    appendPairs(text, separator, QStringLiteral("CHAPTER TAGS"), ChapterTags);
    return text;
}

void TFFChapters::ParseIniString(const QString& ini) {
    parseInto(*this, ini);
}

// Follows the same numbering rule as the streams. Times stay as text in the pairs and are not
// checked, so a chapter with unreadable times is listed here, while ParseChaptersReport would stop
// at it.
void TFFChapters::readFrom(const TQepMemIniFile& ini) {
    ClearAll();
    for (int i = 0; i < MaxItems; ++i) {
        const QString section = QStringLiteral("chapters.chapter.") + QString::number(i);
        if (!ini.SectionExists(section))
            break;
        auto chapter = std::make_shared<TFFChapter>();
        ReadFFIniSection(ini, section, chapter->ChapterInfo);
        ReadFFIniSection(ini, section + QStringLiteral(".tags"), chapter->ChapterTags);
        Items.append(chapter);
    }
}

QString TFFChapters::AsText(const QString& separator) const {
    return listAsText(QStringLiteral("CHAPTERS"), QStringLiteral("CHAPTER"), Items, separator);
}
