/*
 * Text helpers that read typed entries and format times for the argument builders. They hold no
 * state; both time formats share one helper that differs only in seconds width.
 */
#include "base/builders/ArgText.h"

QString FirstWord(const QString& text) {
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

QString RemoveDoubleQuotes(const QString& text) {
    QString result = text;
    result.remove(u'"');
    return result;
}

// The width is a minimum: at width 4, 12345678 ms still gives "12345.678".
static QString timeText(qint64 ms, int secondsWidth) {
    if (ms < 0)
        ms = 0;
    return QStringLiteral("%1.%2")
        .arg(ms / 1000, secondsWidth, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QString TimeText(qint64 ms) {
    return timeText(ms, 1);
}

QString TimeText4(qint64 ms) {
    return timeText(ms, 4);
}

bool IsAutoText(const QString& text, const QString& autoWord) {
    return text.trimmed().compare(autoWord.trimmed(), Qt::CaseInsensitive) == 0;
}

bool TryTypedInt(const QString& text, qint64& value) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // isDigit also accepts digits of other scripts, hence the ASCII test.
        if (c.isDigit() && c.unicode() < 128)
            continue;
        if (i == 0 && (c == u'+' || c == u'-') && t.size() > 1)
            continue;
        return false;
    }
    // Digits beyond the 64-bit range fail here and leave value untouched.
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (ok)
        value = v;
    return ok;
}
