/*
 * Collects the error text of a run as a flat list of lines and turns it into the saved file's
 * bytes. A caller builds a message with failedPassText or badOutputText and passes it to
 * AddToErrorLog, which frames it through entryLines and appends the result to FLines. ErrorCount
 * is kept apart from the lines: adding an entry does not change it.
 */
#include "base/driver/ErrorLog.h"

#include "base/core/AtomicFile.h"

void TErrorLog::ResetErrorLog() {
    ErrorCount = 0;
    FLines.clear();
}

void TErrorLog::AddToErrorLog(const QString& entryText, int number, const QDateTime& now,
                              const QLocale& locale) {
    FLines += entryLines(entryText, number, now, locale);
}

QByteArray TErrorLog::fileBytes() const {
    QByteArray out;
    for (const QString& line : FLines)
        out += line.toUtf8() + "\r\n";
    return out;
}

QStringList TErrorLog::entryLines(const QString& entryText, int number, const QDateTime& now,
                                  const QLocale& locale) {
    QStringList lines;
    if (number > 0) {
        // With number 2 and the text "a\r\nb" the entry has six lines: "Error # 2", ten hyphens,
        // the date line, "a", "b" and 69 hyphens. A number of 0 or less drops the first two.
        lines << QStringLiteral("Error # ") + QString::number(number) << QString(10, u'-');
    }
    lines << QStringLiteral("Date & Time: ") + locale.toString(now.date(), QLocale::ShortFormat) +
                 QStringLiteral(" / ") + locale.toString(now.time(), QLocale::LongFormat);
    QString text = entryText;
    // CR LF is reduced first because fileBytes adds its own CR LF; a CR left at a line's end would
    // be written twice. An empty text still gives one blank line.
    text.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    lines += text.split(u'\n');
    lines << QString(69, u'-');
    return lines;
}

QString TErrorLog::systemCause(const QStringList& output) {
    static const QLatin1StringView causes[] = {
        QLatin1StringView("No space left on device"),   QLatin1StringView("Disk quota exceeded"),
        QLatin1StringView("Permission denied"),         QLatin1StringView("Read-only file system"),
        QLatin1StringView("No such file or directory"),
    };
    // The earliest output line that holds a cause decides, and the match is case-sensitive. The
    // fixed text is returned, not the line, so "out.mp4: Permission denied" gives "Permission
    // denied".
    for (const QString& line : output) {
        for (const QLatin1StringView cause : causes) {
            if (line.contains(cause))
                return cause;
        }
    }
    return {};
}

QString TErrorLog::failedPassText(int rowIndex, const QString& inputPath, quint32 exitCode,
                                  const QStringList& output) {
    const QString cause = systemCause(output);
    const QString verdict = cause.isEmpty() ? QStringLiteral(" is probably damaged!")
                                            : QStringLiteral(" could not be converted: ") + cause;
    // rowIndex counts from 0 while the text counts from 1: index 2 reads "File no 3".
    return QStringLiteral("File no ") + QString::number(rowIndex + 1) + QStringLiteral(" \"") + inputPath +
           u'"' + verdict + QStringLiteral("\nExitCode: ") + QString::number(exitCode) + u'\n' +
           output.join(u'\n');
}

QString TErrorLog::badOutputText(int rowIndex, const QString& inputPath, const QString& finding,
                                 const QStringList& output) {
    return QStringLiteral("File no ") + QString::number(rowIndex + 1) + QStringLiteral(" \"") + inputPath +
           QStringLiteral("\": ") + finding + QStringLiteral("\nExitCode: 0\n") + output.join(u'\n');
}

TWriteResult TErrorLog::saveToFile(const QString& fileName) const {
    return WriteFileAtomically(fileName, fileBytes());
}
