#include "base/media/VideoProbe.h"

#include "base/media/MediaInfoPass.h"
#include "base/media/ProbeOutputParser.h"
#include "base/media/ToolPath.h"
#include "base/runner/ConsoleRunner.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace {

// Inputs per FFmpeg run: FFmpeg keeps every input open until it ends.
constexpr int MaxInputsPerRun = 32;

// The record before FFmpeg is asked: the name, and the size of an existing file.
std::shared_ptr<TVideoFileInfo> bareRecord(const QFileInfo& file, const QString& fileName) {
    auto info = std::make_shared<TVideoFileInfo>();
    SetVideoFileInfoName(*info, fileName);
    if (file.exists() && !file.isDir())
        info->FileSize = file.size();
    return info;
}

// What FFmpeg printed about the input, then the MediaInfo pass and the reconciliations.
void completeRecord(const QStringList& output, const QFileInfo& file, const QString& fileName,
                    const QString& mediaInfoLibrary, TVideoFileInfo& work) {
    ParseFFmpegProbeOutput(output, work);
    if (!mediaInfoLibrary.isEmpty() && file.isFile())
        FillFromMediaInfo(fileName, mediaInfoLibrary, work);
    EstimateSingleVideoStreamSize(work);
    ApplyAudioOnlyRule(work);
}

// A name FFmpeg prints on one line, so that its part of a shared output can be found.
bool sharesARun(const QFileInfo& file, const QString& fileName) {
    return file.isFile() && !fileName.contains(u'\n') && !fileName.contains(u'\r');
}

} // namespace

TVideoFileInfo GetVideoFileInfo(const QString& fileName, const QString& ffmpegExe,
                                const QString& mediaInfoLibrary, const std::function<bool()>& cancelled) {
    const QFileInfo file(fileName);
    const std::shared_ptr<TVideoFileInfo> info = bareRecord(file, fileName);
    const bool isFile = file.exists() && !file.isDir();
    const QString exe = ResolveToolPath(ffmpegExe);
    if (!isFile || exe.isEmpty())
        return *info;

    QStringList output;
    try {
        // The absolute path keeps a name like "concat:..." from being read as a protocol.
        TRunWatch watch;
        watch.TimeLimitMs = ProbeTimeLimitMs;
        watch.onTick = cancelled;
        const quint32 code = RunConsoleAppWatched(exe, {QStringLiteral("-i"), file.absoluteFilePath()},
                                                  output, QString(), ConsoleShowHide, watch);
        if (code == ProbeEndedCode)
            return *info; // stopped or out of time: nothing trustworthy was read
    } catch (const ERunnerError&) {
        return *info; // an ffmpeg that cannot be started is treated like a missing one
    }
    TVideoFileInfo work = *info;
    completeRecord(output, file, fileName, mediaInfoLibrary, work);
    return work;
}

void GetVideoFileInfos(const QStringList& fileNames, const QString& ffmpegExe,
                       const QString& mediaInfoLibrary, const std::function<bool()>& cancelled,
                       const TProbedFile& onProbed) {
    const QString exe = ResolveToolPath(ffmpegExe);
    const auto alone = [&](int index) {
        onProbed(index, std::make_shared<TVideoFileInfo>(
                            GetVideoFileInfo(fileNames.at(index), ffmpegExe, mediaInfoLibrary, cancelled)));
    };
    int next = 0;
    while (next < fileNames.size()) {
        if (cancelled && cancelled()) {
            // As a stopped probe: nothing was read.
            for (; next < fileNames.size(); ++next)
                onProbed(next, bareRecord(QFileInfo(fileNames.at(next)), fileNames.at(next)));
            return;
        }
        // The files from `next` on that can share a run.
        QList<QFileInfo> files;
        QStringList args;
        while (next + files.size() < fileNames.size() && files.size() < MaxInputsPerRun) {
            const QString& name = fileNames.at(next + int(files.size()));
            QFileInfo file(name);
            if (exe.isEmpty() || !sharesARun(file, name))
                break;
            args << QStringLiteral("-i") << file.absoluteFilePath();
            files << file;
        }
        if (files.size() < 2) {
            alone(next++);
            continue;
        }

        QStringList output;
        bool stalled = false;
        quint32 code = 0;
        try {
            // Each input may take ProbeTimeLimitMs, counted from the moment the previous one was
            // read; a stop request ends the run at once.
            QElapsedTimer sinceInput;
            sinceInput.start();
            qsizetype seen = 0;
            TRunWatch watch;
            watch.onTick = [&] {
                for (; seen < output.size(); ++seen)
                    if (output.at(seen).startsWith(QLatin1StringView("Input #")))
                        sinceInput.restart();
                if (sinceInput.elapsed() >= ProbeTimeLimitMs) {
                    stalled = true;
                    return true;
                }
                return cancelled && cancelled();
            };
            code = RunConsoleAppWatched(exe, args, output, QString(), ConsoleShowHide, watch);
        } catch (const ERunnerError&) {
            // An ffmpeg that cannot be started: each file as GetVideoFileInfo treats it.
            for (qsizetype i = 0; i < files.size(); ++i)
                alone(next++);
            continue;
        }
        if (code == ProbeEndedCode && cancelled && cancelled())
            continue; // the records of the stopped files are made above
        TProbeOutputParts parts = SplitProbeOutputByInput(output, int(files.size()));
        if (stalled && parts.bCut) {
            // Its part was printed long before the time ran out: the input after it is the one
            // that never came.
            parts.Inputs.append(parts.Cut);
        }
        const qsizetype read = parts.Inputs.size();
        for (qsizetype i = 0; i < read; ++i) {
            const QString& name = fileNames.at(next);
            std::shared_ptr<TVideoFileInfo> work = bareRecord(files.at(i), name);
            completeRecord(parts.Inputs.at(i), files.at(i), name, mediaInfoLibrary, *work);
            onProbed(next++, std::move(work));
        }
        if (read < files.size()) {
            if (stalled) {
                // As a probe out of time: nothing trustworthy was read.
                onProbed(next, bareRecord(files.at(read), fileNames.at(next)));
                ++next;
            } else {
                alone(next++); // the file FFmpeg stopped at, or whose part was cut short
            }
        }
    }
}
