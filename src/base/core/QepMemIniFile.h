#pragma once

#include "base/core/WriteResult.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// How an INI file is encoded. System8Bit is the platform's 8-bit encoding (UTF-8 on Linux)
// without a byte-order mark; the others are written with their mark.
enum class TIniEncoding { System8Bit, Utf8, Utf16LE, Utf16BE };

// The in-memory INI store behind every file the program keeps: loads the whole file at
// creation, reads and changes typed values in memory, and writes the whole document back on
// UpdateFile. Section and key lookups ignore letter case unless CaseSensitive is set.
//
// Dialect: lines are trimmed; empty lines, lines starting with ";" and everything before the
// first "[section]" are dropped; a repeated section continues the earlier one; an entry is split
// at the first "=". Written files end lines with CR LF and lose comments and spacing.
class TQepMemIniFile {
public:
    // Loads `fileName`; the encoding comes from its byte-order mark (UTF-8, UTF-16 LE/BE),
    // without one the system 8-bit encoding is used. A missing file is an empty document.
    explicit TQepMemIniFile(const QString& fileName);
    // Loads `fileName` decoded as `encoding` (a matching byte-order mark is skipped).
    TQepMemIniFile(const QString& fileName, TIniEncoding encoding, bool updateOnExit = false);
    // Writes the file first when UpdateOnExit is set (a failure is ignored then).
    ~TQepMemIniFile();

    TQepMemIniFile(const TQepMemIniFile&) = delete;
    TQepMemIniFile& operator=(const TQepMemIniFile&) = delete;

    QString FileName() const { return FFileName; }
    TIniEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TIniEncoding encoding) { FEncoding = encoding; }
    bool UpdateOnExit() const { return FUpdateOnExit; }
    void SetUpdateOnExit(bool value) { FUpdateOnExit = value; }
    QString LeftStringBound() const { return FLeftStringBound; }
    void SetLeftStringBound(const QString& bound) { FLeftStringBound = bound; }
    QString RightStringBound() const { return FRightStringBound; }
    void SetRightStringBound(const QString& bound) { FRightStringBound = bound; }
    // The section of the section-less overloads; empty or blank reads as (and becomes) "MAIN".
    QString CurrentSection();
    void SetCurrentSection(const QString& section) { FCurrentSection = section; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value);

    // False when an existing file could not be loaded (unreadable, a folder, not a regular
    // file, larger than 8 MB); the document is then empty, every read returns its default and
    // UpdateFile refuses to replace the file.
    bool Loaded() const { return FLoadError.isEmpty(); }
    // Why the file could not be loaded, naming the file; empty when it was.
    QString LoadError() const { return FLoadError; }

    // Document queries.
    // Replaces the whole document with `text`, read in the same dialect; for INI reports that
    // arrive as program output rather than as a file.
    void SetText(const QString& text);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const; // the keys, in order
    QStringList ReadSectionKeyNames(const QString& section) const { return ReadSection(section); }
    QStringList ReadSectionValues(const QString& section) const; // "key=value" per entry, in order
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

    // Strings. An existing key with an empty value reads as the empty string, not the default.
    // Line breaks in a written value (or key, or section name) become one blank each, so a value
    // can never split the file's structure.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    QString ReadString(const QString& key, const QString& defaultValue);
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteString(const QString& key, const QString& value);

    // Integers: decimal, or hexadecimal after "0x" (any case) or "$"; anything else (empty,
    // trailing letters, out of the 32-bit range) reads as the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    int ReadInteger(const QString& key, int defaultValue);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteInteger(const QString& key, int value);

    // Booleans are written "1"/"0" and read as integers: any non-zero value is true.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    bool ReadBool(const QString& key, bool defaultValue);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteBool(const QString& key, bool value);

    // Colours are integers with red in bits 0-7, green in 8-15 and blue in 16-23.
    static int ColorValue(int red, int green, int blue);
    static void SplitColorValue(int value, int& red, int& green, int& blue);

    // Floats written in the shortest form with "." whatever the locale ("1", "0.8"); read with
    // "." or the locale's decimal separator. Unparsable text reads as the default.
    double ReadDotFloat(const QString& section, const QString& key, double defaultValue) const;
    double ReadDotFloat(const QString& key, double defaultValue);
    void WriteDotFloat(const QString& section, const QString& key, double value);
    void WriteDotFloat(const QString& key, double value);

    // Bounded strings keep leading and trailing blanks: written between LeftStringBound and
    // RightStringBound ("[ - x]"). ReadBoundString reads and removes the bounds.
    void WriteBoundString(const QString& section, const QString& key, const QString& value);
    void WriteBoundString(const QString& key, const QString& value);
    QString ReadBoundString(const QString& section, const QString& key, const QString& defaultValue) const;
    QString ReadBoundString(const QString& key, const QString& defaultValue);
    // Removes one leading left bound and one trailing right bound, each when present.
    QString RemoveStringBounds(const QString& text) const;

    // String lists: WriteStrings replaces the section with Line_001, Line_002, ... in bounded
    // form, at most `maxItemsCount` of them (an empty list leaves no section). ReadStrings
    // replaces `items` with every entry value of the section, bounds removed, and leaves
    // `items` alone when the section does not exist.
    void WriteStrings(const QString& section, const QStringList& items, int maxItemsCount = 100);
    void ReadStrings(const QString& section, QStringList& items) const;

    // The document as the file text (CR LF line ends), before encoding.
    QString ToText() const;
    // Writes the document to FileName in Encoding, atomically: on failure the old file is left
    // as it was and the result says why. A document that would come to more
    // than 8 MB is not written, since it could not be loaded again.
    TWriteResult UpdateFile();

private:
    // One allocation per line keeps large files affordable: an entry is held as its written
    // form "key=value" with the length of the key.
    struct TIniLine {
        QString Text;
        qint32 KeyLength = -1; // -1: a bare line
        bool isEntry() const { return KeyLength >= 0; }
        QStringView key() const { return QStringView(Text).left(KeyLength); }
        QStringView value() const { return QStringView(Text).mid(KeyLength + 1); }
    };
    struct TIniSection {
        QString Name;
        QList<TIniLine> Lines;
    };

    void load(const QString& fileName, bool detect, TIniEncoding encoding);
    void parse(const QString& text);
    QString foldName(const QString& name) const;
    void rebuildIndex();
    qsizetype sectionIndex(const QString& section) const;
    const TIniLine* findEntry(const QString& section, const QString& key) const;

    QString FFileName;
    TIniEncoding FEncoding = TIniEncoding::System8Bit;
    bool FUpdateOnExit = false;
    QString FLeftStringBound = QStringLiteral("[");
    QString FRightStringBound = QStringLiteral("]");
    QString FCurrentSection;
    bool FCaseSensitive = false;
    QString FLoadError;
    QList<TIniSection> FSections;
    QHash<QString, qsizetype> FSectionIndex; // folded name -> position in FSections
};
