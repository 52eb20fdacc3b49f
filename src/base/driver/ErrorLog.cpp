#include "base/driver/ErrorLog.h"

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
        lines << QStringLiteral("Error # ") + QString::number(number) << QString(10, u'-');
    }
    lines << QStringLiteral("Date & Time: ") + locale.toString(now.date(), QLocale::ShortFormat) +
                 QStringLiteral(" / ") + locale.toString(now.time(), QLocale::LongFormat);
    QString text = entryText;
    text.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    lines += text.split(u'\n');
    lines << QString(69, u'-');
    return lines;
}

QString TErrorLog::failedPassText(int rowIndex, const QString& inputPath, quint32 exitCode,
                                  const QStringList& output) {
    return QStringLiteral("File no ") + QString::number(rowIndex + 1) + QStringLiteral(" \"") + inputPath +
           QStringLiteral("\" is probably damaged!\nExitCode: ") + QString::number(exitCode) + u'\n' +
           output.join(u'\n');
}
