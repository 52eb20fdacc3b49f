/*
 * Answers questions about paths with the POSIX stat calls: stat follows symbolic links to the file
 * behind them, while lstat looks at the entry itself.
 */
#include "base/core/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

TFileIdentity TFileIdentity::of(const QString& path) {
    TFileIdentity id;
    struct stat st = {};
    // On failure nothing is copied from st, and bValid stays false.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return id;
    id.Device = quint64(st.st_dev);
    id.Inode = quint64(st.st_ino);
    id.bValid = true;
    return id;
}

bool PathEntryExists(const QString& path) {
    struct stat st = {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool PathIsSymLink(const QString& path) {
    struct stat st = {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}
