#pragma once

#include "base/core/WriteResult.h"

#include <QString>
#include <QStringList>

// The command lines of a conversion run as a script the user can run later: a Windows batch
// file (".bat") or a POSIX sh script. The driver builds it in every run and writes it only
// when exporting.
class TBatchScript {
public:
    enum class Kind { Bat, Sh };

    // ".bat" (any letter case) gives a batch file, every other name an sh script.
    static Kind kindForFile(const QString& fileName);

    explicit TBatchScript(Kind kind = Kind::Bat) : FKind(kind) {}

    Kind scriptKind() const { return FKind; }
    // Starts over with the header lines.
    void begin();
    // The line that names the FFmpeg program.
    void setFFmpeg(const QString& ffmpegPath);
    // An empty line and the comment that opens file number `fileNo`.
    void beginFile(int fileNo);
    // One FFmpeg run: the argument text for ".bat", the argument vector for sh.
    void addCommand(const QString& paramsText, const QStringList& argv);
    // An empty line and, for ".bat", "pause".
    void finish();
    void Clear() { FLines.clear(); }

    const QStringList& lines() const { return FLines; }
    // UTF-8 without BOM; CR LF for ".bat", LF for sh.
    QByteArray fileBytes() const;
    // Writes the file whole; the sh script gets the executable bits.
    TWriteResult write(const QString& fileName) const;

    // Text that the batch interpreter reads literally inside double quotes ("%" doubled).
    static QString batEscape(const QString& text);
    // False for text that a batch file cannot carry safely inside double quotes.
    static bool isBatSafe(const QString& text);
    // One sh word: single-quoted, each "'" written as '\''.
    static QString shQuote(const QString& text);

private:
    Kind FKind;
    QStringList FLines;
};
