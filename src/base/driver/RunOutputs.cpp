/*
 * Remembers a run's output paths both by spelling and by file identity, so that a file reached
 * through another path is still recognised.
 */
#include "base/driver/RunOutputs.h"

#include <QDir>
#include <QFileInfo>

QString TRunOutputs::key(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void TRunOutputs::clear() {
    FPaths.clear();
    FIds.clear();
}

void TRunOutputs::add(const QString& path) {
    FPaths.insert(key(path));
    const TFileIdentity id = TFileIdentity::of(path);
    // Without a valid identity the path is held by spelling alone.
    if (id.bValid)
        FIds.insert(id);
}

bool TRunOutputs::contains(const QString& path) const {
    if (path.isEmpty())
        return false;
    if (FPaths.contains(key(path)))
        return true;
    const TFileIdentity id = TFileIdentity::of(path);
    return id.bValid && FIds.contains(id);
}
