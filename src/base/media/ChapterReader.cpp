#include "base/media/ChapterReader.h"

#include "base/media/ChapterReport.h"
#include "base/media/ToolPath.h"
#include "base/runner/ConsoleRunner.h"

#include <QFileInfo>

void ReadChapters(const QString& fileName, const QString& ffprobeExe, TVideoFileInfo& info) {
    const QFileInfo file(fileName);
    if (!file.exists() || file.isDir())
        return;
    const QString exe = ResolveToolPath(ffprobeExe);
    if (exe.isEmpty())
        return;
    QStringList output;
    try {
        // The absolute path keeps a name like "concat:..." from being read as a protocol.
        RunConsoleAppArgs(exe,
                          {QStringLiteral("-show_chapters"), QStringLiteral("-print_format"),
                           QStringLiteral("ini"), QStringLiteral("-i"), file.absoluteFilePath()},
                          output, QString(), ConsoleShowHide);
    } catch (const ERunnerError&) {
        return; // a tool that cannot be started gives no chapters
    }
    ParseChaptersReport(output.join(u'\n'), info);
}
