/*
 * Keeps an INI document in memory as ordered sections of ordered lines and turns it back into
 * text. load checks the file, settles the encoding, decodes the bytes and hands the text to parse,
 * which fills FSections and FSectionIndex. Reads and writes then work on memory alone until
 * UpdateFile encodes the result of ToText and writes it out. FSectionIndex maps folded section
 * names to positions in FSections, so a change to the order, number or folding of sections must be
 * matched there. The typed accessors are layers over findEntry and WriteString, and the overloads
 * without a section go through CurrentSection.
 */
#include "base/core/QepMemIniFile.h"

#include "base/core/AtomicFile.h"
#include "base/core/Numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cmath>

namespace {

// The program's own INI files are a few kilobytes; anything beyond this is not one of them and
// is not read into memory.
constexpr qint64 kMaxIniFileSize = 8 * 1024 * 1024;

// Blanks in the dialect's sense: space and the control characters.
bool isBlank(QChar c) {
    return c.unicode() <= 0x20;
}

QString trimBlanks(QStringView text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start).toString();
}

// One blank per line break (CR LF, CR or LF): a written text must stay on its line.
QString flattenLineBreaks(const QString& text) {
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += u' ';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

// The written form of an entry. Built into a fresh string, since `key` may view the old one.
QString entryText(QStringView key, QStringView value) {
    QString text;
    text.reserve(key.size() + 1 + value.size());
    text.append(key).append(u'=').append(value);
    return text;
}

// Takes bare hex digits in either letter case, without prefix or sign. On failure `value` keeps
// what it had.
bool parseHex(QStringView digits, int& value) {
    if (digits.isEmpty())
        return false;
    quint64 result = 0;
    for (const QChar c : digits) {
        int digit;
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else
            return false;
        result = result * 16 + quint64(digit);
        // Testing after every digit keeps the product below 2^36, so a long run of digits cannot
        // overflow the 64-bit result. Leading zeros do no harm.
        if (result > 0xFFFFFFFFull)
            return false;
    }
    // Eight hex digits cover the whole 32 bits, so "$FFFFFFFF" is -1 like any 32-bit word.
    value = int(quint32(result));
    return true;
}

// Reads "0x1F" and "$1F" as 31, or a decimal number with an optional sign. A sign before a hex
// prefix, inner blanks and trailing characters are refused. `value` is written only on success.
bool parseIniInteger(QStringView text, int& value) {
    if (text.size() > 2 && text.startsWith(u"0x", Qt::CaseInsensitive))
        return parseHex(text.mid(2), value);
    if (text.size() > 1 && text[0] == u'$')
        return parseHex(text.mid(1), value);
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    if (pos == text.size())
        return false;
    qint64 result = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t u = text[pos].unicode();
        if (u < u'0' || u > u'9')
            return false;
        result = result * 10 + (u - u'0');
        // 2147483648 may pass here because it is the magnitude of the smallest int; the test after
        // the sign is applied refuses it for positive numbers. Stopping at this point also keeps
        // long digit strings from overflowing qint64.
        if (result > 2147483648LL)
            return false;
    }
    if (negative)
        result = -result;
    if (result > 2147483647LL)
        return false;
    value = int(result);
    return true;
}

// System8Bit has no mark and gives an empty array. The lengths are passed explicitly, so the bytes
// are taken as they stand.
QByteArray byteOrderMark(TIniEncoding encoding) {
    switch (encoding) {
    case TIniEncoding::Utf8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case TIniEncoding::Utf16LE:
        return QByteArray("\xFF\xFE", 2);
    case TIniEncoding::Utf16BE:
        return QByteArray("\xFE\xFF", 2);
    case TIniEncoding::System8Bit:
        break;
    }
    return {};
}

QString decode(const QByteArray& data, TIniEncoding encoding) {
    switch (encoding) {
    case TIniEncoding::Utf8:
        return QString::fromUtf8(data);
    case TIniEncoding::Utf16LE:
    case TIniEncoding::Utf16BE: {
        QStringDecoder decoder(encoding == TIniEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                                 : QStringConverter::Utf16BE);
        return decoder.decode(data);
    }
    case TIniEncoding::System8Bit:
        break;
    }
    return QString::fromLocal8Bit(data);
}

// Puts the mark in front for the Unicode encodings, so a file that was read without a mark under
// an explicitly given Unicode encoding has one after it is written.
QByteArray encode(const QString& text, TIniEncoding encoding) {
    switch (encoding) {
    case TIniEncoding::Utf8:
        return byteOrderMark(encoding) + text.toUtf8();
    case TIniEncoding::Utf16LE:
    case TIniEncoding::Utf16BE: {
        QStringEncoder encoder(encoding == TIniEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                                 : QStringConverter::Utf16BE);
        return byteOrderMark(encoding) + QByteArray(encoder.encode(text));
    }
    case TIniEncoding::System8Bit:
        break;
    }
    return text.toLocal8Bit();
}

} // namespace

// Detects the encoding from the file's mark. A file without one is read in the system's 8-bit
// encoding and is written back in it too.
TQepMemIniFile::TQepMemIniFile(const QString& fileName) {
    load(fileName, true, TIniEncoding::System8Bit);
}

// Uses the given encoding whatever the file starts with. Only a mark of that same encoding is cut
// off before decoding.
TQepMemIniFile::TQepMemIniFile(const QString& fileName, TIniEncoding encoding, bool updateOnExit)
    : FUpdateOnExit(updateOnExit) {
    load(fileName, false, encoding);
}

TQepMemIniFile::~TQepMemIniFile() {
    // A destructor has nobody to tell; callers that care call UpdateFile themselves.
    if (FUpdateOnExit)
        (void)UpdateFile();
}

// Failures go through `fail`, which records FLoadError and leaves the document empty; UpdateFile
// later refuses to write because of that text. A missing file records no error, so UpdateFile may
// go on to create it.
void TQepMemIniFile::load(const QString& fileName, bool detect, TIniEncoding encoding) {
    FFileName = fileName;
    FEncoding = encoding;
    auto fail = [&](const QString& reason) {
        FLoadError = QStringLiteral("Cannot read \"%1\": %2").arg(fileName, reason);
    };
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        return; // a missing file is an empty document
    if (info.isDir())
        return fail(QStringLiteral("it is a folder"));
    // Devices and pipes could block or never end; only regular files are INI files.
    if (!info.isFile())
        return fail(QStringLiteral("not a regular file"));
    if (info.size() > kMaxIniFileSize)
        return fail(QStringLiteral("the file is too large"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // One byte more than the limit is requested, so a file that has grown since the size test is
    // noticed below instead of being cut short.
    const QByteArray data = file.read(kMaxIniFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (data.size() > kMaxIniFileSize)
        return fail(QStringLiteral("the file is too large"));

    qsizetype skip = 0;
    if (detect) {
        // None of the three marks is the beginning of another, so the order of the candidates does
        // not matter. Without a match FEncoding stays as the constructor passed it.
        for (TIniEncoding candidate : {TIniEncoding::Utf8, TIniEncoding::Utf16LE, TIniEncoding::Utf16BE}) {
            if (data.startsWith(byteOrderMark(candidate))) {
                FEncoding = candidate;
                break;
            }
        }
    }
    const QByteArray mark = byteOrderMark(FEncoding);
    if (!mark.isEmpty() && data.startsWith(mark))
        skip = mark.size();
    parse(decode(data.mid(skip), FEncoding));
}

// Adds the text's sections to those already present, so SetText clears them first. Blank lines and
// lines starting with ";" are not stored and are therefore gone after the next UpdateFile. A line
// without "=" is kept as it is in its section.
void TQepMemIniFile::parse(const QString& text) {
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype current = -1;
    qsizetype i = 0;
    while (i < n) {
        qsizetype start = i;
        while (i < n && p[i] != u'\r' && p[i] != u'\n')
            ++i;
        qsizetype end = i;
        // CR LF, a lone CR and a lone LF each end one line. Stepping over the break here is what
        // moves the outer loop on when a line is empty.
        if (i < n)
            i += (p[i] == u'\r' && i + 1 < n && p[i + 1] == u'\n') ? 2 : 1;

        while (start < end && isBlank(p[start]))
            ++start;
        while (end > start && isBlank(p[end - 1]))
            --end;
        if (start == end || p[start] == u';')
            continue;
        const QStringView line(p + start, end - start);
        if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
            const QString name = trimBlanks(line.mid(1, line.size() - 2));
            // A repeated section continues the first one of that name: after [A] and [B], the
            // lines under a second [A] join the first, and the first header's spelling is kept.
            current = sectionIndex(name);
            if (current < 0) {
                current = FSections.size();
                FSections.append(TIniSection{name, {}});
                FSectionIndex.insert(foldName(name), current);
            }
            continue;
        }
        if (current < 0)
            continue; // nothing counts before the first section
        // The first "=" splits the line, so a value may hold more of them: "a=b=c" has the key "a"
        // and the value "b=c".
        const qsizetype eq = line.indexOf(u'=');
        TIniLine entry;
        if (eq < 0) {
            entry.Text = line.toString();
        } else {
            qsizetype keyEnd = eq;
            while (keyEnd > 0 && isBlank(line[keyEnd - 1]))
                --keyEnd;
            qsizetype valueStart = eq + 1;
            while (valueStart < line.size() && isBlank(line[valueStart]))
                ++valueStart;
            // This is the length of the key and also the position of "=" in the stored text, from
            // which the blanks around "=" are removed. For "a = b" eq is 2 and keyEnd is 1, and
            // the text becomes "a=b" with "=" at 1.
            entry.KeyLength = qint32(keyEnd);
            if (keyEnd == eq && valueStart == eq + 1)
                entry.Text = line.toString();
            else
                entry.Text = entryText(line.left(keyEnd), line.mid(valueStart));
        }
        FSections[current].Lines.append(std::move(entry));
    }
}

QString TQepMemIniFile::foldName(const QString& name) const {
    return FCaseSensitive ? name : name.toCaseFolded();
}

// Must run after a removal, which shifts later positions, and after a change of folding, which
// changes the index keys. insert replaces an existing entry, so in this backward walk the lowest
// position is the one that stays.
void TQepMemIniFile::rebuildIndex() {
    FSectionIndex.clear();
    // Of sections whose names became equal (case sensitivity switched off) the first is found.
    for (qsizetype i = FSections.size() - 1; i >= 0; --i)
        FSectionIndex.insert(foldName(FSections[i].Name), i);
}

// Only the index follows the new setting. Sections that parse has merged are not split again, and
// sections whose names now count as equal stay separate in FSections.
void TQepMemIniFile::SetCaseSensitive(bool value) {
    if (FCaseSensitive == value)
        return;
    FCaseSensitive = value;
    rebuildIndex();
}

qsizetype TQepMemIniFile::sectionIndex(const QString& section) const {
    return FSectionIndex.value(foldName(section), -1);
}

// Searches the lines in order, so the first of several equal keys is the one that is read. The
// pointer leads into the section's lines and holds only until the document is changed.
const TQepMemIniFile::TIniLine* TQepMemIniFile::findEntry(const QString& section, const QString& key) const {
    const qsizetype index = sectionIndex(section);
    if (index < 0)
        return nullptr;
    const Qt::CaseSensitivity cs = FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const TIniLine& line : FSections[index].Lines) {
        if (line.isEntry() && line.key().compare(key, cs) == 0)
            return &line;
    }
    return nullptr;
}

// Replaces a blank FCurrentSection by "MAIN" and keeps it, so this method is not const, and
// neither are the read overloads that call it.
QString TQepMemIniFile::CurrentSection() {
    if (trimBlanks(FCurrentSection).isEmpty())
        FCurrentSection = QStringLiteral("MAIN");
    return FCurrentSection;
}

// Replaces the document in memory only: the file name and the encoding stay, and nothing is
// written until UpdateFile.
void TQepMemIniFile::SetText(const QString& text) {
    FSections.clear();
    FSectionIndex.clear();
    parse(text);
}

bool TQepMemIniFile::SectionExists(const QString& section) const {
    return sectionIndex(section) >= 0;
}

bool TQepMemIniFile::ValueExists(const QString& section, const QString& key) const {
    return findEntry(section, key) != nullptr;
}

QStringList TQepMemIniFile::ReadSections() const {
    QStringList names;
    names.reserve(FSections.size());
    for (const TIniSection& section : FSections)
        names.append(section.Name);
    return names;
}

QStringList TQepMemIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    const qsizetype index = sectionIndex(section);
    if (index >= 0) {
        for (const TIniLine& line : FSections[index].Lines) {
            if (line.isEntry())
                keys.append(line.key().toString());
        }
    }
    return keys;
}

// Gives the stored "key=value" texts of the entries; lines without "=" are passed over. A missing
// section gives an empty list, just like one without entries.
QStringList TQepMemIniFile::ReadSectionValues(const QString& section) const {
    QStringList lines;
    const qsizetype index = sectionIndex(section);
    if (index >= 0) {
        for (const TIniLine& line : FSections[index].Lines) {
            if (line.isEntry())
                lines.append(line.Text);
        }
    }
    return lines;
}

void TQepMemIniFile::EraseSection(const QString& section) {
    bool removed = false;
    // Equal names were merged at load, but a case-sensitive store may hold several.
    for (qsizetype i = FSections.size() - 1; i >= 0; --i) {
        if (foldName(FSections[i].Name) == foldName(section)) {
            // Going backwards keeps the positions still to be visited valid. FSectionIndex is out
            // of date from here until rebuildIndex runs, so the loop compares names instead of
            // using the index.
            FSections.removeAt(i);
            removed = true;
        }
    }
    if (removed)
        rebuildIndex();
}

// Removes all entries with this key, since a remaining duplicate would otherwise become the one
// findEntry returns. The section itself stays, even when it ends up without lines.
void TQepMemIniFile::DeleteKey(const QString& section, const QString& key) {
    const qsizetype index = sectionIndex(section);
    if (index < 0)
        return;
    const Qt::CaseSensitivity cs = FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    FSections[index].Lines.removeIf(
        [&](const TIniLine& line) { return line.isEntry() && line.key().compare(key, cs) == 0; });
}

QString TQepMemIniFile::ReadString(const QString& section, const QString& key,
                                   const QString& defaultValue) const {
    const TIniLine* line = findEntry(section, key);
    return line ? line->value().toString() : defaultValue;
}

QString TQepMemIniFile::ReadString(const QString& key, const QString& defaultValue) {
    return ReadString(CurrentSection(), key, defaultValue);
}

// Changes the first entry with this key or appends a new one, adding the section at the end of the
// document when it is missing. Line breaks are flattened before the lookup, so the names searched
// for are the names stored, and a value cannot spill into lines of its own.
void TQepMemIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString sectionName = flattenLineBreaks(section);
    const QString keyName = flattenLineBreaks(key);
    const QString text = flattenLineBreaks(value);
    qsizetype index = sectionIndex(sectionName);
    if (index < 0) {
        index = FSections.size();
        FSections.append(TIniSection{sectionName, {}});
        FSectionIndex.insert(foldName(sectionName), index);
    }
    const Qt::CaseSensitivity cs = FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (TIniLine& line : FSections[index].Lines) {
        if (line.isEntry() && line.key().compare(keyName, cs) == 0) {
            // Using the stored key instead of keyName keeps the spelling already in the document.
            // It also keeps KeyLength correct, since only the part after "=" changes.
            line.Text = entryText(line.key(), text);
            return;
        }
    }
    FSections[index].Lines.append(TIniLine{entryText(keyName, text), qint32(keyName.size())});
}

void TQepMemIniFile::WriteString(const QString& key, const QString& value) {
    WriteString(CurrentSection(), key, value);
}

// Text that is not a 32-bit integer, such as "12px" or "3000000000", gives the default just as a
// missing key does.
int TQepMemIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    const TIniLine* line = findEntry(section, key);
    int value = defaultValue;
    if (line && parseIniInteger(line->value(), value))
        return value;
    return defaultValue;
}

int TQepMemIniFile::ReadInteger(const QString& key, int defaultValue) {
    return ReadInteger(CurrentSection(), key, defaultValue);
}

void TQepMemIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TQepMemIniFile::WriteInteger(const QString& key, int value) {
    WriteInteger(CurrentSection(), key, value);
}

// Any integer other than 0 counts as true. A word such as "true" is not an integer and gives the
// default.
bool TQepMemIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TQepMemIniFile::ReadBool(const QString& key, bool defaultValue) {
    return ReadBool(CurrentSection(), key, defaultValue);
}

void TQepMemIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TQepMemIniFile::WriteBool(const QString& key, bool value) {
    WriteBool(CurrentSection(), key, value);
}

// Red sits in the lowest byte: (255, 128, 0) gives 255 + 128 * 256 = 33023. Only the low eight
// bits of each part are used, so 256 counts as 0.
int TQepMemIniFile::ColorValue(int red, int green, int blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

// The masks also drop the sign bits that shifting a negative value brings in.
void TQepMemIniFile::SplitColorValue(int value, int& red, int& green, int& blue) {
    red = value & 0xFF;
    green = (value >> 8) & 0xFF;
    blue = (value >> 16) & 0xFF;
}

double TQepMemIniFile::ReadDotFloat(const QString& section, const QString& key, double defaultValue) const {
    const TIniLine* line = findEntry(section, key);
    if (!line || line->value().isEmpty())
        return defaultValue;
    // The file has "."; the locale's own separator is accepted too, as a typed value would be.
    QString text = line->value().toString();
    const QString localePoint = QLocale().decimalPoint();
    // Under a locale with a decimal comma "1,5" becomes "1.5". Text that already has a "." is left
    // alone, so "1.234,5" fails to convert below and gives the default.
    if (!text.contains(u'.') && localePoint.size() == 1 && localePoint != u"."_qs) {
        const qsizetype pos = text.indexOf(localePoint);
        if (pos >= 0)
            text[pos] = u'.';
    }
    QLocale c = QLocale::c();
    // Without this option the C locale takes "," as a group separator and would read "1,234" as
    // 1234.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text, &ok);
    return ok && std::isfinite(value) ? value : defaultValue;
}

double TQepMemIniFile::ReadDotFloat(const QString& key, double defaultValue) {
    return ReadDotFloat(CurrentSection(), key, defaultValue);
}

// Fifteen significant digits are kept. NaN and infinities are written as words, which ReadDotFloat
// answers with its default.
void TQepMemIniFile::WriteDotFloat(const QString& section, const QString& key, double value) {
    WriteString(section, key, FloatToDotStr(value, 15));
}

void TQepMemIniFile::WriteDotFloat(const QString& key, double value) {
    WriteDotFloat(CurrentSection(), key, value);
}

// parse trims the blanks around a value. With visible bounds on both sides, blanks at the start
// and end of the text survive being saved and loaded.
void TQepMemIniFile::WriteBoundString(const QString& section, const QString& key, const QString& value) {
    WriteString(section, key, FLeftStringBound + value + FRightStringBound);
}

void TQepMemIniFile::WriteBoundString(const QString& key, const QString& value) {
    WriteBoundString(CurrentSection(), key, value);
}

// Bounds are taken off a stored value only; the default comes back exactly as the caller passed
// it.
QString TQepMemIniFile::ReadBoundString(const QString& section, const QString& key,
                                        const QString& defaultValue) const {
    const TIniLine* line = findEntry(section, key);
    return line ? RemoveStringBounds(line->value().toString()) : defaultValue;
}

QString TQepMemIniFile::ReadBoundString(const QString& key, const QString& defaultValue) {
    return ReadBoundString(CurrentSection(), key, defaultValue);
}

// Each bound is removed once at most and independently of the other, so a value stored without
// bounds is read as well.
QString TQepMemIniFile::RemoveStringBounds(const QString& text) const {
    QString result = text;
    if (!FLeftStringBound.isEmpty() && result.startsWith(FLeftStringBound))
        result.remove(0, FLeftStringBound.size());
    if (!FRightStringBound.isEmpty() && result.endsWith(FRightStringBound))
        result.chop(FRightStringBound.size());
    return result;
}

// Builds the section anew, so entries of an earlier, longer list do not remain, and the section
// moves to the end of the document. Keys run "Line_001", "Line_002" and so on. A negative
// maxItemsCount counts as 0, and with nothing to write the section is simply gone.
void TQepMemIniFile::WriteStrings(const QString& section, const QStringList& items, int maxItemsCount) {
    EraseSection(section);
    const qsizetype count = qMin<qsizetype>(items.size(), qMax(0, maxItemsCount));
    for (qsizetype i = 0; i < count; ++i)
        WriteBoundString(section, QStringLiteral("Line_%1").arg(i + 1, 3, 10, QLatin1Char('0')), items[i]);
}

// Takes the values in document order and pays no attention to the keys. A missing section leaves
// `items` as the caller filled it, while a section without entries empties it.
void TQepMemIniFile::ReadStrings(const QString& section, QStringList& items) const {
    const qsizetype index = sectionIndex(section);
    if (index < 0)
        return;
    QStringList lines;
    for (const TIniLine& line : FSections[index].Lines) {
        if (line.isEntry())
            lines.append(RemoveStringBounds(line.value().toString()));
    }
    items = lines;
}

// Lines end in CR LF on every platform. The blank line after each section is skipped by parse, so
// it does not pile up over repeated saves.
QString TQepMemIniFile::ToText() const {
    QString text;
    for (const TIniSection& section : FSections) {
        text.append(u'[').append(section.Name).append(u"]\r\n");
        for (const TIniLine& line : section.Lines)
            text.append(line.Text).append(u"\r\n");
        text.append(u"\r\n");
    }
    return text;
}

TWriteResult TQepMemIniFile::UpdateFile() {
    // A file we could not read is not ours to replace with an empty document.
    if (!FLoadError.isEmpty())
        return TWriteResult::failure(FLoadError + QStringLiteral("; not written to keep it intact"));
    // The mark is part of these bytes, as it is part of the file size that load holds against the
    // same limit.
    const QByteArray data = encode(ToText(), FEncoding);
    // Never write a file that the next load would refuse.
    if (data.size() > kMaxIniFileSize)
        return TWriteResult::cannotWrite(FFileName, QStringLiteral("the settings are too large"));
    return WriteFileAtomically(FFileName, data);
}
