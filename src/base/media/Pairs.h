#pragma once

#include <QList>
#include <QString>

#include <utility>

// An ordered list of (key, value) texts: the order is the order of addition, lookups by key
// compare exactly and find the first pair with that key.
class TPairs {
public:
    using TPair = std::pair<QString, QString>;

    void Add(const QString& key, const QString& value) { FItems.append({key, value}); }
    // The position of the first pair with `key`, -1 when none.
    qsizetype IndexOfKey(const QString& key) const;
    bool ContainsKey(const QString& key) const { return IndexOfKey(key) >= 0; }
    // The value of the first pair with `key`, empty when none.
    QString value(const QString& key) const;
    // Replaces the value of the first pair with `key`, or adds the pair.
    void setValue(const QString& key, const QString& value);

    qsizetype count() const { return FItems.size(); }
    bool isEmpty() const { return FItems.isEmpty(); }
    const TPair& at(qsizetype i) const { return FItems.at(i); }
    void clear() { FItems.clear(); }

    QList<TPair>::const_iterator begin() const { return FItems.cbegin(); }
    QList<TPair>::const_iterator end() const { return FItems.cend(); }

private:
    QList<TPair> FItems;
};
