/*
 * Text with a slash must name an existing non-folder; without one it is searched on PATH.
 */
#include "base/media/ToolPath.h"

#include <QFileInfo>
#include <QStandardPaths>

QString ResolveToolPath(const QString& tool) {
    if (tool.isEmpty())
        return {};
    if (!tool.contains(u'/'))
        return QStandardPaths::findExecutable(tool);
    const QFileInfo info(tool);
    return info.exists() && !info.isDir() ? tool : QString();
}
