#pragma once

#include "base/core/Numbers.h"

#include <QString>
#include <QtGlobal>

#include <cmath>
#include <limits>

// Number reading for tool output: nothing here throws, and a text that is not a number of the
// expected kind is reported as such so the caller can leave its field unchanged.
namespace MediaNumbers {

// A signed 32-bit integer in decimal (surrounding blanks allowed).
bool TryInt(const QString& text, qint32& value);

// A decimal number with "." or "," as decimal point; infinities and NaN are refused.
bool TryDecimal(const QString& text, double& value);

// Rounds half to even and clamps into the range of T, so a wild value from a file can never
// overflow the narrow fields of the record.
template <typename T> T RoundTo(double value) {
    if (std::isnan(value))
        return T(0);
    if (value <= double(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (value >= double(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return T(RoundHalfEven(value));
}

// Stores an integer into a narrower field only when it fits; otherwise the field is unchanged.
template <typename T> bool StoreIfFits(qint64 value, T& field) {
    if (value < qint64(std::numeric_limits<T>::min()) || value > qint64(std::numeric_limits<T>::max()))
        return false;
    field = T(value);
    return true;
}

// Text before the first occurrence of `marker` (the whole text when it is missing).
QString CutBefore(const QString& text, const QString& marker);

} // namespace MediaNumbers
