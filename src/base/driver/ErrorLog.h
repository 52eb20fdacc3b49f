#pragma once

#include "base/core/WriteResult.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

// Failed FFmpeg passes of a run, one entry each, as the text the errors window shows and saves.
class TErrorLog {
public:
    // Number of failed passes in the current run; the driver raises it before adding an entry.
    int ErrorCount = 0;

    // Counter back to 0 and the text emptied, at the start of every run.
    void ResetErrorLog();
    // Empties the text only; the numbering of the run goes on.
    void clearLog() { FLines.clear(); }
    void AddToErrorLog(const QString& entryText, int number,
                       const QDateTime& now = QDateTime::currentDateTime(),
                       const QLocale& locale = QLocale());

    const QStringList& lines() const { return FLines; }
    // The lines joined with line feeds.
    QString Text() const { return FLines.join(u'\n'); }
    // Text with CR LF line ends, as the saved ".log" file holds it.
    QByteArray fileBytes() const;

    // The lines of one entry: "Error # n" and ten hyphens when n > 0, the date line, the text, 69 hyphens.
    static QStringList entryLines(const QString& entryText, int number, const QDateTime& now,
                                  const QLocale& locale = QLocale());
    // "File no <row+1> "<input>" is probably damaged!", "ExitCode: <code>", then FFmpeg's output.
    // When FFmpeg named a cause that is not the input's fault (a full disk, a permission, a
    // missing folder), the first line names that cause instead of blaming the input.
    static QString failedPassText(int rowIndex, const QString& inputPath, quint32 exitCode,
                                  const QStringList& output);
    // The cause FFmpeg gave for a failure that is not the input's fault; empty when none.
    static QString systemCause(const QStringList& output);
    // A pass that ended with 0 but left an output that is unreadable or too short:
    // "File no <row+1> "<input>": <finding>", "ExitCode: 0", then FFmpeg's output.
    static QString badOutputText(int rowIndex, const QString& inputPath, const QString& finding,
                                 const QStringList& output);

    // Saves the text (CR LF line ends) to `fileName`, atomically.
    TWriteResult saveToFile(const QString& fileName) const;

private:
    QStringList FLines;
};
