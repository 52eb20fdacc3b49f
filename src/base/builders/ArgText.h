#pragma once

#include <QString>
#include <QtGlobal>

// Small text rules shared by the argument builders.

// The text before the first blank ("p4 - medium (default)" -> "p4"); the whole text when it has
// no blank.
QString FirstWord(const QString& text);

// The text with every double quote removed, so typed values cannot break the command line.
QString RemoveDoubleQuotes(const QString& text);

// Whole seconds, ".", milliseconds as three digits: 75500 -> "75.500". Negative values give
// "0.000".
QString TimeText(qint64 ms);

// As TimeText with the seconds padded to four digits: 30500 -> "0030.500".
QString TimeText4(qint64 ms);

// True when text, trimmed, is the automatic-choice word (compared without regard to case).
bool IsAutoText(const QString& text, const QString& autoWord);

// A typed integer: optional sign and digits, blanks around it allowed.
bool TryTypedInt(const QString& text, qint64& value);
