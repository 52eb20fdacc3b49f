#include "base/media/FFProbe.h"

#include "base/core/QepMemIniFile.h"
#include "base/media/ChapterReport.h"
#include "base/media/ToolPath.h"
#include "base/runner/ChildProcess.h"
#include "base/runner/RunnerError.h"

#include <QFileInfo>

namespace {

// How long ffprobe may go on after it closed its output before it is ended.
constexpr int FinishWaitMs = 5000;

} // namespace

void TFFProbe::ClearAll() {
    FFormat.ClearAll();
    FStreams.ClearAll();
    FChapters.ClearAll();
}

bool TFFProbe::ReadFile(const QString& ffprobeExe, const QString& fileName) {
    ClearAll();
    FFileName = fileName;
    const QFileInfo media(fileName);
    if (fileName.isEmpty() || !media.exists() || media.isDir())
        return false;
    const QString exe = ResolveToolPath(ffprobeExe);
    if (exe.isEmpty())
        return false;

    QStringList args{QStringLiteral("-hide_banner")};
    if (FReadFormatInfo)
        args << QStringLiteral("-show_format");
    if (FReadStreamsInfo)
        args << QStringLiteral("-show_streams");
    if (FReadChapters)
        args << QStringLiteral("-show_chapters");
    if (args.size() == 1)
        return true;
    // The file is one whole argument, absolute so that a name like "concat:x" stays a file.
    args << QStringLiteral("-print_format") << QStringLiteral("ini") << QStringLiteral("-i")
         << media.absoluteFilePath();

    QByteArray output;
    try {
        TChildProcess child;
        // Only standard output: ffprobe's messages on standard error are not part of the report.
        child.start(exe, args, QFileInfo(exe).absolutePath(), false, TChildProcess::ErrorOutput::Discarded);
        child.readOutput(64 * 1024, [&output](QByteArrayView bytes) { output.append(bytes); });
        child.finish(FinishWaitMs);
    } catch (const ERunnerError&) {
        return true; // ran nothing readable: the parts stay empty
    }
    ParseReport(QString::fromUtf8(output));
    return true;
}

void TFFProbe::ParseReport(const QString& report) {
    TQepMemIniFile ini{QString()};
    ini.SetText(UnescapeFFprobeIni(report));
    if (FReadFormatInfo)
        FFormat.readFrom(ini);
    if (FReadStreamsInfo)
        FStreams.readFrom(ini);
    if (FReadChapters)
        FChapters.readFrom(ini);
}

QString TFFProbe::AsText(const QString& separator) const {
    QString text = FFormat.AsText(separator) + QStringLiteral("\r\n") + FStreams.AsText(separator);
    if (!FChapters.Items.isEmpty())
        text += QStringLiteral("\r\n") + FChapters.AsText(separator);
    return text;
}
