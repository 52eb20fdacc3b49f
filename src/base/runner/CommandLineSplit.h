#pragma once

#include <QString>
#include <QStringList>

// Splits an argument text into an argument vector by the Windows command-line convention:
// blanks and tabs separate arguments, double quotes group and are removed, "" inside a quoted
// part is one literal quote, 2n backslashes before a quote give n backslashes and the quote
// groups, 2n+1 give n backslashes and a literal quote, other backslashes are literal.
//
// `wholeArgs` are values (file paths) that were spliced into the text as "<value>": where an
// argument starts with a double quote, the value and a closing quote followed by a blank or
// the end of the text, that value is taken verbatim as one argument, whatever characters it
// holds. The longest matching value wins.
QStringList SplitCommandLine(const QString& text, const QStringList& wholeArgs = {});
