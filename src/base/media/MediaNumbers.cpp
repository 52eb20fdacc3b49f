/*
 * Reads numbers from text and cuts text at a marker; TryInt writes its output only on success, so
 * a caller's earlier value survives bad input.
 */
#include "base/media/MediaNumbers.h"

namespace MediaNumbers {

bool TryInt(const QString& text, qint32& value) {
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (ok)
        value = v;
    return ok;
}

bool TryDecimal(const QString& text, double& value) {
    return TryStrToDecimal(text, value);
}

QString CutBefore(const QString& text, const QString& marker) {
    const qsizetype p = text.indexOf(marker);
    return p < 0 ? text : text.left(p);
}

} // namespace MediaNumbers
