#pragma once

#include <QString>
#include <QStringList>

// The command lines of a conversion run as a script the user can run later: a Windows batch
// file (".bat") or a POSIX sh script. The driver builds it in every run and writes it only
// when exporting.
class TBatchScript {
public:
    enum class Kind { Bat, Sh };

    // ".bat" (any letter case) gives a batch file, every other name an sh script.
    static Kind KindForFile(const QString& fileName);

    explicit TBatchScript(Kind kind = Kind::Bat) : FKind(kind) {}

    Kind ScriptKind() const { return FKind; }
    // Starts over with the header lines.
    void Begin();
    // The line that names the FFmpeg program.
    void SetFFmpeg(const QString& ffmpegPath);
    // An empty line and the comment that opens file number `fileNo`.
    void BeginFile(int fileNo);
    // One FFmpeg run: the argument text for ".bat", the argument vector for sh.
    void AddCommand(const QString& paramsText, const QStringList& argv);
    // An empty line and, for ".bat", "pause".
    void Finish();
    void Clear() { FLines.clear(); }

    const QStringList& Lines() const { return FLines; }
    // UTF-8 without BOM; CR LF for ".bat", LF for sh.
    QByteArray FileBytes() const;
    // Writes the file whole; the sh script gets the executable bits.
    bool Write(const QString& fileName, QString* error = nullptr) const;

    // Text that the batch interpreter reads literally inside double quotes ("%" doubled).
    static QString BatEscape(const QString& text);
    // False for text that a batch file cannot carry safely inside double quotes.
    static bool IsBatSafe(const QString& text);
    // One sh word: single-quoted, each "'" written as '\''.
    static QString ShQuote(const QString& text);

private:
    Kind FKind;
    QStringList FLines;
};
