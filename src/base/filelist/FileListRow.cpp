#include "base/filelist/FileListRow.h"

#include <QDir>

QString TFileListRow::fullPath() const {
    const QString name = FileName.trimmed();
    if (Directory.isEmpty())
        return name;
    if (Directory.endsWith(u'/'))
        return Directory + name;
    return Directory + QDir::separator() + name;
}
