#include "media/VideoProbe.h"

#include "convert/ConsoleRunner.h"
#include "media/MediaInfoPass.h"
#include "media/MediaNumbers.h"
#include "media/ProbeOutputParser.h"
#include "media/ToolPath.h"

#include <QFileInfo>

using namespace MediaNumbers;

void EstimateSingleVideoStreamSize(TVideoFileInfo& info) {
    TVideoStreamInfo& video = info.VideoStreams[0];
    if (info.NumberOfVideoStreams != 1 || video.StreamSize > 0)
        return;
    qint64 audio = 0;
    for (int i = 0; i < qMin(int(info.NumberOfAudioStreams), MaxAudioStreams); ++i)
        audio += qMax<qint64>(0, info.AudioStreams[i].StreamSize);
    // Audio larger than the file means the sizes are wrong; a negative video size would be worse.
    if (audio <= 0 || audio >= info.FileSize)
        return;
    video.StreamSize = info.FileSize - audio;
    video.StreamSizeStr = SizeToStr(video.StreamSize, QStringLiteral(" bytes"));
    video.StreamSizeInPercent =
        quint8(qMin<qint64>(100, RoundTo<qint64>(double(video.StreamSize) * 100.0 / double(info.FileSize))));
}

TVideoFileInfo GetVideoFileInfo(const QString& fileName, const QString& ffmpegExe, const QString& mediaInfoLibrary) {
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
        RunConsoleAppArgs(exe, {QStringLiteral("-i"), file.absoluteFilePath()}, output, QString(), ConsoleShowHide);
    } catch (const ERunnerError&) {
        return info; // an ffmpeg that cannot be started is treated like a missing one
    }
    ParseFFmpegProbeOutput(output, work);
    if (!mediaInfoLibrary.isEmpty())
        FillFromMediaInfo(fileName, mediaInfoLibrary, work);
    EstimateSingleVideoStreamSize(work);
    ApplyAudioOnlyRule(work);
    return work;
}
