/*
 * Finds out which encoders an FFmpeg program lists and whether its NVENC encoders really work
 * here. A cached answer is used while the program's stamp matches; otherwise the program is run
 * for its list, then for the test encodes, and the result is stored.
 */
#include "base/builders/EncoderAvailability.h"

#include "base/builders/FFmpegEncoders.h"
#include "base/core/QepMemIniFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

// Runs the program and gives its exit code, -1 when it could not be run or took too long.
int runQuiet(const QString& exe, const QStringList& args, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(exe, args);
    // Also false when the program could not start. After the kill, a short second wait lets the
    // process end before the object is destroyed.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(2000);
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    // A crash counts as -1, so callers only compare with 0.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool testEncode(const QString& exe, const QString& encoder) {
    // At 25 frames per second, 0.04 s is one generated black frame. The null output discards the
    // result, so only the exit code matters.
    return runQuiet(exe, {u"-hide_banner"_s, u"-loglevel"_s, u"error"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
                          u"color=c=black:s=256x256:r=25:d=0.04"_s, u"-frames:v"_s, u"1"_s, u"-c:v"_s,
                          encoder, u"-f"_s, u"null"_s, u"-"_s}) == 0;
}

QString stamp(const QFileInfo& info) {
    return QString::number(info.size()) + u'/' + QString::number(info.lastModified().toMSecsSinceEpoch());
}

} // namespace

TEncoderAvailability CheckEncoderAvailability(const QString& ffmpegExe, const QString& cacheFile) {
    TEncoderAvailability result;
    const QFileInfo info(ffmpegExe);
    // Early returns leave Known false, so hasEncoder answers true for every name.
    if (ffmpegExe.isEmpty() || !info.isFile())
        return result;
    const QString section = info.absoluteFilePath();
    if (!cacheFile.isEmpty()) {
        const TQepMemIniFile cache(cacheFile);
        // A missing entry reads as empty text and cannot match, since a stamp contains a slash.
        if (cache.ReadString(section, u"Stamp"_s, {}) == stamp(info)) {
            result.Known = true;
            for (const QString& name :
                 cache.ReadString(section, u"Encoders"_s, {}).split(u' ', Qt::SkipEmptyParts))
                result.Encoders.insert(name);
            result.NvencH264 = cache.ReadBool(section, u"NvencH264"_s, false);
            result.NvencHevc = cache.ReadBool(section, u"NvencHevc"_s, false);
            return result;
        }
    }
    QString output;
    if (runQuiet(ffmpegExe, {u"-hide_banner"_s, u"-encoders"_s}, &output) != 0)
        return result;
    result.Encoders = ParseFFmpegEncoders(output);
    // An empty list counts as a failed query and is not cached, so the next call asks again.
    if (result.Encoders.isEmpty())
        return result;
    result.Known = true;
    // An encoder that is not listed is set to false without a test run.
    result.NvencH264 = result.Encoders.contains(u"h264_nvenc"_s) && testEncode(ffmpegExe, u"h264_nvenc"_s);
    result.NvencHevc = result.Encoders.contains(u"hevc_nvenc"_s) && testEncode(ffmpegExe, u"hevc_nvenc"_s);
    if (!cacheFile.isEmpty()) {
        TQepMemIniFile cache(cacheFile, TIniEncoding::Utf8);
        QStringList names(result.Encoders.cbegin(), result.Encoders.cend());
        // QSet has no fixed order; sorting keeps the stored text the same for the same encoders.
        names.sort();
        cache.WriteString(section, u"Stamp"_s, stamp(info));
        cache.WriteString(section, u"Encoders"_s, names.join(u' '));
        cache.WriteBool(section, u"NvencH264"_s, result.NvencH264);
        cache.WriteBool(section, u"NvencHevc"_s, result.NvencHevc);
        static_cast<void>(
            cache.UpdateFile()); // a cache that cannot be written only costs a new check next time
    }
    return result;
}
