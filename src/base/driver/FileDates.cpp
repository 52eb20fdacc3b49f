/*
 * Reads a file's dates into a value that can later be applied to another file, with bValid
 * guarding against use when nothing was read.
 */
#include "base/driver/FileDates.h"

#include <QFile>
#include <QFileInfo>

TFileDates TFileDates::Read(const QString& path) {
    TFileDates d;
    const QFileInfo fi(path);
    if (!fi.exists())
        return d;
    d.Created = fi.birthTime();
    d.Modified = fi.lastModified();
    d.Accessed = fi.lastRead();
    // Only the modification time decides validity; the other two dates may be invalid, so applyTo
    // tests Accessed itself.
    d.bValid = d.Modified.isValid();
    return d;
}

bool TFileDates::applyTo(const QString& path) const {
    if (!bValid)
        return false;
    QFile f(path);
    // ExistingOnly keeps a missing output from being created as an empty file.
    if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    bool ok = f.setFileTime(Modified, QFileDevice::FileModificationTime);
    if (Accessed.isValid())
        ok = f.setFileTime(Accessed, QFileDevice::FileAccessTime) && ok;
    return ok;
}
