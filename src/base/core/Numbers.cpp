/*
 * Rounds, formats and parses numbers without following the user's locale. RoundHalfEven is the
 * base of the rounding: RoundHalfEvenTo scales by a power of ten, rounds there and scales back,
 * and FloatToDotStrFixed applies that before formatting. FloatToDotStr lets Qt produce the digits
 * and the exponent and then lays them out itself. TryStrToDecimal goes the other way, checking
 * typed text character by character and handing a cleaned copy to Qt.
 */
#include "base/core/Numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

qint64 RoundHalfEven(double value) {
    if (std::isnan(value))
        return 0;
    // Clamp instead of overflowing: the conversion of an out-of-range double is undefined.
    constexpr double maxExact = 9223372036854774784.0; // largest double below 2^63
    if (value >= maxExact)
        return std::numeric_limits<qint64>::max();
    if (value <= -maxExact)
        return std::numeric_limits<qint64>::min();
    // floor goes towards minus infinity, so diff is not negative even for negative input: -2.5
    // gives floor -3 and diff 0.5, and since -3 is odd the result is -2.
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    double result;
    if (diff > 0.5)
        result = floorValue + 1.0;
    else if (diff < 0.5)
        result = floorValue;
    else
        result = std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
    return static_cast<qint64>(result);
}

double RoundHalfEvenTo(double value, int decimals) {
    if (!std::isfinite(value) || decimals > 15)
        return value;
    if (decimals < 0)
        decimals = 0;
    const double scale = std::pow(10.0, decimals);
    // For (0.375, 2) this is 37.5, which rounds to 38 and comes back as 0.38.
    const double scaled = value * scale;
    if (std::fabs(scaled) >= 9.0e15) // already beyond the precision a double holds
        return value;
    return static_cast<double>(RoundHalfEven(scaled)) / scale;
}

QString FloatToDotStr(double value, int significant) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (significant < 1)
        significant = 1;
    if (significant > 17)
        significant = 17;
    if (value == 0.0)
        return QStringLiteral("0");

    // The exponent form gives the rounded digits and the decimal exponent; Qt formats it the
    // same under every locale (the C library's printf would follow setlocale).
    const QByteArray text = QByteArray::number(value, 'e', significant - 1);
    // 1234.5 with 15 digits arrives as "1.23450000000000e+03" and leaves the mantissa "12345" and
    // the exponent 3.
    const int ePos = text.indexOf('e');
    const bool negative = text.startsWith('-');
    QByteArray mantissa = text.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    const int exponent = text.mid(ePos + 1).toInt();
    mantissa.replace(".", "");
    while (mantissa.size() > 1 && mantissa.endsWith('0'))
        mantissa.chop(1);
    const int digits = int(mantissa.size());

    QByteArray out;
    if (negative)
        out += '-';
    // With 15 digits 1e14 is still written out and 1e15 becomes "1E15"; at the small end 0.00001
    // stays plain and 0.000001 becomes "1E-6".
    if (exponent >= significant || exponent < -5) {
        out += mantissa.left(1);
        if (digits > 1)
            out += '.' + mantissa.mid(1);
        out += 'E' + QByteArray::number(exponent);
    } else if (exponent < 0) {
        out += "0." + QByteArray(-exponent - 1, '0') + mantissa;
    } else if (digits <= exponent + 1) {
        // For 1200 the mantissa is "12" and the exponent 3, so two zeros are added back.
        out += mantissa + QByteArray(exponent + 1 - digits, '0');
    } else {
        out += mantissa.left(exponent + 1) + '.' + mantissa.mid(exponent + 1);
    }
    return QString::fromLatin1(out);
}

QString FloatToDotStrFixed(double value, int decimals) {
    if (!std::isfinite(value))
        return FloatToDotStr(value);
    decimals = qBound(0, decimals, 30);
    // Halves go to the even neighbour like every other rounding of the program.
    return QString::number(decimals <= 15 ? RoundHalfEvenTo(value, decimals) : value, 'f', decimals);
}

bool TryStrToDecimal(const QString& text, double& value) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 400)
        return false;
    QByteArray bytes;
    bytes.reserve(t.size());
    int pos = 0;
    if (t[0] == u'+' || t[0] == u'-') {
        bytes += char(t[0].unicode());
        ++pos;
    }
    bool separatorSeen = false;
    int mantissaDigits = 0;
    for (; pos < t.size(); ++pos) {
        const QChar c = t[pos];
        if (c >= u'0' && c <= u'9') {
            bytes += char(c.unicode());
            ++mantissaDigits;
        } else if ((c == u'.' || c == u',') && !separatorSeen) {
            bytes += '.';
            separatorSeen = true;
        } else {
            break;
        }
    }
    // One digit on either side of the separator is enough, so ".5" gets past this test and "."
    // does not.
    if (mantissaDigits == 0)
        return false;
    // Only an exponent may follow the mantissa: "1,2,3" stops at the second comma and fails here.
    if (pos < t.size()) {
        if (t[pos] != u'e' && t[pos] != u'E')
            return false;
        bytes += 'e';
        ++pos;
        if (pos < t.size() && (t[pos] == u'+' || t[pos] == u'-'))
            bytes += char(t[pos++].unicode());
        int exponentDigits = 0;
        for (; pos < t.size() && t[pos] >= u'0' && t[pos] <= u'9'; ++pos, ++exponentDigits)
            bytes += char(t[pos].unicode());
        if (exponentDigits == 0 || pos != t.size())
            return false;
    }
    // strtod in the "C" locale reads "." only, which is what we built above.
    bool ok = false;
    const double parsed = QByteArray(bytes).toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

double StrToDecimalDef(const QString& text, double defaultValue) {
    double value = defaultValue;
    return TryStrToDecimal(text, value) ? value : defaultValue;
}

QString GroupThousands(qint64 value) {
    // Work on the unsigned magnitude so the minimum value does not overflow.
    const bool negative = value < 0;
    // Unsigned subtraction wraps around, so -9223372036854775808 gives 9223372036854775808, a
    // magnitude qint64 cannot hold.
    quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    const QString digits = QString::number(magnitude);
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative)
        out += u'-';
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A blank goes in wherever the digits still to come are a multiple of three: 1234567 has n
        // = 7, so before i = 1 and i = 4.
        if (i > 0 && (n - i) % 3 == 0)
            out += u' ';
        out += digits[i];
    }
    return out;
}
