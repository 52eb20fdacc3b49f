#pragma once

#include "base/core/FileIdentity.h"

#include <QSet>
#include <QString>

// The output paths that the rows of one run have planned (exports) or produced: a later row
// treats them as existing files and never overwrites them. Paths compare by their cleaned
// absolute spelling and, once the file exists, by identity.
class TRunOutputs {
public:
    void clear();
    void add(const QString& path);
    bool contains(const QString& path) const;

private:
    static QString key(const QString& path);

    QSet<QString> FPaths;
    QSet<TFileIdentity> FIds;
};
