/*
 * Looks pairs up by a linear scan from the front, so with duplicate keys only the first is read or
 * replaced and the later ones stay untouched.
 */
#include "base/media/Pairs.h"

qsizetype TPairs::IndexOfKey(const QString& key) const {
    for (qsizetype i = 0; i < FItems.size(); ++i)
        if (FItems.at(i).first == key)
            return i;
    return -1;
}

QString TPairs::value(const QString& key) const {
    const qsizetype i = IndexOfKey(key);
    return i < 0 ? QString() : FItems.at(i).second;
}

void TPairs::setValue(const QString& key, const QString& value) {
    const qsizetype i = IndexOfKey(key);
    if (i < 0)
        Add(key, value);
    else
        FItems[i].second = value;
}
