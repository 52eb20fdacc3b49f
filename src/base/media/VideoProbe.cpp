#include "base/media/VideoProbe.h"

#include "base/media/MediaInfoPass.h"
#include "base/media/ProbeOutputParser.h"
#include "base/media/ToolPath.h"
#include "base/runner/ConsoleRunner.h"

#include <QFileInfo>

TVideoFileInfo GetVideoFileInfo(const QString& fileName, const QString& ffmpegExe,
                                const QString& mediaInfoLibrary, const std::function<bool()>& cancelled) {
    TVideoFileInfo info;
    SetVideoFileInfoName(info, fileName);
    const QFileInfo file(fileName);
    const bool isFile = file.exists() && !file.isDir();
    if (isFile)
        info.FileSize = file.size();
    const QString exe = ResolveToolPath(ffmpegExe);
    if (!isFile || exe.isEmpty())
        return info;

    TVideoFileInfo work = info;
    QStringList output;
    try {
        // The absolute path keeps a name like "concat:..." from being read as a protocol.
        TRunWatch watch;
        watch.TimeLimitMs = ProbeTimeLimitMs;
        watch.onTick = cancelled;
        const quint32 code = RunConsoleAppWatched(exe, {QStringLiteral("-i"), file.absoluteFilePath()},
                                                  output, QString(), ConsoleShowHide, watch);
        if (code == ProbeEndedCode)
            return info; // stopped or out of time: nothing trustworthy was read
    } catch (const ERunnerError&) {
        return info; // an ffmpeg that cannot be started is treated like a missing one
    }
    ParseFFmpegProbeOutput(output, work);
    if (!mediaInfoLibrary.isEmpty() && file.isFile())
        FillFromMediaInfo(fileName, mediaInfoLibrary, work);
    EstimateSingleVideoStreamSize(work);
    ApplyAudioOnlyRule(work);
    return work;
}
