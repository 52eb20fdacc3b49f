/*
 * Builds the plain text that describes the FFmpeg programs, the MediaInfo library and FFmpeg's
 * shared libraries. BuildToolsInfoText asks the locators for the four paths, then joins one block
 * per tool from FileInfoText, with the version taken by running the program or by asking the
 * loaded library. The library list comes from FFmpegLibraryFiles, which prefers files next to the
 * program and otherwise asks the dynamic loader; both ways are filtered and ordered by groupOf. A
 * tool that is missing or reports no version just leaves its block shorter.
 */
#include "base/media/ToolsInfo.h"

#include "base/core/Numbers.h"
#include "base/core/ToolLocators.h"
#include "base/media/ElfBinaryType.h"
#include "base/media/FileChecksums.h"
#include "base/media/MediaInfoLibrary.h"
#include "base/media/ProbeOutputParser.h"
#include "base/media/ToolPath.h"
#include "base/runner/ConsoleRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString lineBreak = QStringLiteral("\n");

// FFmpeg's shared libraries by group, in the order they are listed. Named in full: other
// libraries begin with "libav" too (libavahi-client, which libavdevice may pull in).
int groupOf(const QString& fileName) {
    // The row number is the group; short rows are filled with nullptr, which the loop skips.
    static const char* const names[][5] = {
        {"libavcodec", "libavdevice", "libavfilter", "libavformat", "libavutil"},
        {"libswscale", "libswresample", nullptr, nullptr, nullptr},
        {"libpostproc", nullptr, nullptr, nullptr, nullptr},
    };
    // Cut at the first dot and then at the first hyphen, so "libavcodec.so.59" and
    // "libavcodec-59.so" both give "libavcodec".
    const QString base = fileName.section(u'.', 0, 0).section(u'-', 0, 0);
    for (int group = 0; group < 3; ++group)
        for (const char* name : names[group])
            if (name && base == QLatin1StringView(name))
                return group;
    // Libraries FFmpeg dropped or builds only on request.
    if (base == u"libavresample")
        return 0;
    // Callers take a negative group to mean that the file is not one of FFmpeg's libraries.
    return -1;
}

QStringList sortedByGroup(const QStringList& paths) {
    QStringList sorted = paths;
    // The sort is stable, so files of the same name in different folders keep the order they came
    // in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        const QString na = QFileInfo(a).fileName();
        const QString nb = QFileInfo(b).fileName();
        const int ga = groupOf(na);
        const int gb = groupOf(nb);
        return ga != gb ? ga < gb : na < nb;
    });
    return sorted;
}

// What the dynamic loader would map for `exe`: it lists the resolved libraries instead of
// starting the program when LD_TRACE_LOADED_OBJECTS is set.
QStringList loaderResolvedLibraries(const QString& exe) {
    // A program that does not go through the dynamic loader would ignore the variable and really
    // run.
    if (!ElfNeedsLoader(exe))
        return {};
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(exe, {QStringLiteral("-version")});
    // This is false also when the program could not be started. One that is still running after
    // five seconds is killed, and its output is not used.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    QStringList found;
    // Matches "libavutil.so.57 => /usr/lib/libavutil.so.57 (0x...)" and captures the name and the
    // path. Entries without an absolute path, such as "=> not found", do not match.
    static const QRegularExpression line(QStringLiteral("^\\s*(\\S+)\\s+=>\\s+(/\\S+)\\s"));
    const QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n');
    for (const QString& text : lines) {
        // The added blank lets the closing \s match even when the path ends the line.
        const QRegularExpressionMatch m = line.match(text + u' ');
        if (m.hasMatch() && groupOf(m.captured(1)) >= 0 && !found.contains(m.captured(2)))
            found << m.captured(2);
    }
    return found;
}

// A label is padded but not cut: "File size:" gets two blanks in front at width 12 and none at
// width 5.
QString labelled(const QString& label, int width, const QString& value) {
    return label.rightJustified(width, u' ') + u' ' + value;
}

QString block(const QString& heading, const QString& info) {
    // A missing tool gives only its heading and the separator.
    return heading + lineBreak + info;
}

} // namespace

QString FileInfoText(const QString& path, int labelWidth, const QString& version) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        return {};
    QStringList lines;
    lines << labelled(QStringLiteral("File name:"), labelWidth, info.absoluteFilePath());
    const qint64 size = info.size();
    lines << labelled(QStringLiteral("File size:"), labelWidth,
                      GroupThousands(size) + QStringLiteral(" bytes (") +
                          SizeToStr(size, QStringLiteral(" bytes")) + u')');
    // Only the CRC-32 is asked for; without a valid result its line is left out and the others
    // still appear.
    const TFileChecksums sums = ComputeFileChecksums(path, {true, false, false});
    if (sums.Valid)
        lines << labelled(QStringLiteral("File CRC32:"), labelWidth, DollarCrc32(sums.Crc32));
    const QString binaryType = ElfBinaryType(path);
    if (!binaryType.isEmpty())
        lines << labelled(QStringLiteral("Binary type:"), labelWidth, binaryType);
    if (!version.isEmpty())
        lines << labelled(QStringLiteral("Product version:"), labelWidth, version);
    return lines.join(lineBreak);
}

QString ToolVersionLine(const QString& exe) {
    const QString program = ResolveToolPath(exe);
    if (program.isEmpty())
        return {};
    QStringList output;
    // A failed run counts as no version, so the caller can still list the file.
    try {
        RunConsoleAppArgs(program, {QStringLiteral("-version")}, output, QString(), ConsoleShowHide);
    } catch (const ERunnerError&) {
        return {};
    }
    for (const QString& line : output)
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return {};
}

QString MediaInfoVersionText(const QString& library) {
    // The library has to be loaded before MediaInfoApi is asked for its functions.
    if (library.isEmpty() || !LoadMediaInfoLibrary(library))
        return {};
    const TMediaInfoApi* api = MediaInfoApi();
    return api ? MediaInfoStaticOption(*api, QStringLiteral("Info_Version"), QString()).trimmed() : QString();
}

QStringList FFmpegLibraryFiles(const QString& ffmpegExe) {
    const QFileInfo exe(ffmpegExe);
    const QDir dir = exe.absoluteDir();
    QStringList own;
    // Without symbolic links a library is listed as its real file and not again for links such as
    // libavcodec.so. The patterns are broad, so groupOf then drops names like libavahi-client.
    const QFileInfoList entries = dir.entryInfoList(
        {QStringLiteral("libav*"), QStringLiteral("libsw*"), QStringLiteral("libpostproc*")},
        QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries)
        if (groupOf(entry.fileName()) >= 0)
            own << entry.absoluteFilePath();
    if (!own.isEmpty())
        return sortedByGroup(own);
    return sortedByGroup(loaderResolvedLibraries(exe.absoluteFilePath()));
}

QString BuildToolsInfoText(TAppParams& ap, int labelWidth) {
    const QString ffmpeg = GetFFmpegExe(ap);
    const QString ffplay = GetFFplayExe(ap);
    const QString ffprobe = GetFFprobeExe(ap);
    const QString mediaInfo = GetMediaInfoDll(ap);
    const QString sep = lineBreak + QString(83, u'-');

    // The version is fetched before FileInfoText looks at the file; for an empty path
    // ToolVersionLine returns at once and runs nothing.
    const auto toolBlock = [labelWidth](const QString& path) {
        return FileInfoText(path, labelWidth, ToolVersionLine(path));
    };
    QString text = block(QStringLiteral("FFmpeg"), toolBlock(ffmpeg)) + sep;
    text += lineBreak + block(QStringLiteral("FFplay"), toolBlock(ffplay)) + sep;
    text += lineBreak + block(QStringLiteral("FFprobe"), toolBlock(ffprobe)) + sep;
    text += lineBreak +
            block(QStringLiteral("MediaInfo"),
                  FileInfoText(mediaInfo, labelWidth, MediaInfoVersionText(mediaInfo))) +
            sep;

    if (!ffmpeg.isEmpty() && QFileInfo(ffmpeg).absoluteDir().exists()) {
        text += lineBreak + QStringLiteral("FFMPEG LIBRARIES") + lineBreak;
        const QStringList libraries = FFmpegLibraryFiles(ffmpeg);
        // No version is passed, so these blocks have no "Product version:" line.
        for (const QString& library : libraries)
            text += lineBreak + FileInfoText(library, labelWidth) + sep;
    }
    return text;
}
