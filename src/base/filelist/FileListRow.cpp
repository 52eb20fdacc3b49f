#include "base/filelist/FileListRow.h"

#include <QDir>

QString TFileListRow::fullPath() const {
    // Blanks belong to a file's name; only the indent that marks a chapter row is not part of it.
    const QString name = FileType == 1 && FileName.startsWith(QString(8, u' ')) ? FileName.mid(8) : FileName;
    if (Directory.isEmpty())
        return name;
    if (Directory.endsWith(u'/'))
        return Directory + name;
    return Directory + QDir::separator() + name;
}
