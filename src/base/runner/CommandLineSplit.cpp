/*
 * Turns one argument text into an argument vector in a single pass from left to right. At the
 * start of each argument the spliced-in values are tried first through matchWholeArg; when none
 * fits, the quote and backslash rules are applied character by character. Malformed text is not
 * reported: a quote left open runs to the end of the text.
 */
#include "base/runner/CommandLineSplit.h"

#include <algorithm>

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The length of the quoted whole value at `pos`, or -1 when none of them stands there.
qsizetype matchWholeArg(const QString& text, qsizetype pos, const QStringList& byLength, QString* value) {
    if (text.at(pos) != u'"')
        return -1;
    for (const QString& w : byLength) {
        const qsizetype close = pos + 1 + w.size();
        if (close >= text.size() || text.at(close) != u'"')
            continue;
        // A value that is only the front of a longer argument, as a in "a"b, is left to the
        // ordinary rules.
        if (close + 1 < text.size() && !isBlank(text.at(close + 1)))
            continue;
        if (QStringView(text).sliced(pos + 1, w.size()) != w)
            continue;
        *value = w;
        // The two extra characters are the quotes, so the caller goes on at the blank or the end
        // behind them.
        return w.size() + 2;
    }
    return -1;
}

} // namespace

QStringList SplitCommandLine(const QString& text, const QStringList& wholeArgs) {
    QStringList byLength = wholeArgs;
    // matchWholeArg takes the first fit, so the longest must come first: for the text "a" "b" both
    // a and a" "b would fit.
    std::stable_sort(byLength.begin(), byLength.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });

    QStringList args;
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (;;) {
        while (i < n && isBlank(text.at(i)))
            ++i;
        if (i >= n)
            break;

        QString whole;
        if (const qsizetype len = matchWholeArg(text, i, byLength, &whole); len >= 0) {
            args.append(whole);
            i += len;
            continue;
        }

        QString arg;
        bool quoted = false;
        while (i < n) {
            const QChar c = text.at(i);
            if (!quoted && isBlank(c))
                break;
            if (c == u'\\') {
                qsizetype j = i;
                while (j < n && text.at(j) == u'\\')
                    ++j;
                const qsizetype count = j - i;
                if (j < n && text.at(j) == u'"') {
                    // Three backslashes before a quote give one backslash and a literal quote; two
                    // give one backslash and leave the quote for the next turn, where it groups.
                    arg += QString(count / 2, u'\\');
                    if (count % 2 == 1) {
                        arg += u'"';
                        ++j;
                    }
                } else {
                    arg += QString(count, u'\\');
                }
                i = j;
                continue;
            }
            if (c == u'"') {
                if (quoted && i + 1 < n && text.at(i + 1) == u'"') {
                    arg += u'"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
                continue;
            }
            arg += c;
            ++i;
        }
        args.append(arg);
    }
    return args;
}
