#pragma once

#include <QString>
#include <QtGlobal>

// Number helpers shared by every layer. Numbers that FFmpeg reads or that the settings files
// keep use "." whatever the locale; numbers the user types may use "." or ",".

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
qint64 RoundHalfEven(double value);

// Rounds to the given number of decimals, halves to even: (0.125, 2) -> 0.12, (0.375, 2) -> 0.38.
// A half is judged on the binary value (2.675 is slightly less, so it gives 2.67); negative
// decimals count as 0, decimals above 15 leave the value as it is.
double RoundHalfEvenTo(double value, int decimals);

// The shortest general decimal form with up to `significant` (1 ... 17) significant digits and "."
// as separator: 1 -> "1", 0.8 -> "0.8", 1.5 -> "1.5", -0.25 -> "-0.25". Very large or very
// small magnitudes use an exponent: 1e20 -> "1E20", 1e-7 -> "1E-7". NaN -> "NAN", infinities
// -> "INF" / "-INF".
QString FloatToDotStr(double value, int significant = 15);

// Fixed number of decimals with "." as separator, halves to even: (23.976, 3) -> "23.976",
// (25, 3) -> "25.000", (0.125, 2) -> "0.12".
QString FloatToDotStrFixed(double value, int decimals);

// Parses a typed decimal: blanks around it are ignored, "." or "," (one of them, once) is the
// separator, an optional leading "+" or "-", digits; an exponent ("1.5e3") is also accepted.
// Returns false (and leaves `value` alone) for anything else, for empty text and for
// NaN/infinity.
bool TryStrToDecimal(const QString& text, double& value);

// TryStrToDecimal with a default for text that is not a decimal.
double StrToDecimalDef(const QString& text, double defaultValue);

// Integers for people: grouped by threes with a blank, "-" for negatives (1234567 -> "1 234 567").
QString GroupThousands(qint64 value);
