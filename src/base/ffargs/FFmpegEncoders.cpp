/*
 * Runs an FFmpeg executable to list its encoders and returns their names as a set. Each non-empty
 * answer is kept per executable path until the process ends, so a program replaced under the same
 * path is not asked again.
 */
#include "ffargs/FFmpegEncoders.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>

QSet<QString> ParseFFmpegEncoders(const QString& output) {
    QSet<QString> names;
    bool inList = false;
    static const QRegularExpression flags(QStringLiteral("^[A-Z.]{6}$"));
    for (const QString& line : output.split(u'\n')) {
        const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (!inList) {
            // The legend above the list ends with a line of dashes.
            inList = !words.isEmpty() && words.first().startsWith(QStringLiteral("------"));
            continue;
        }
        // An encoder line starts with six flag characters followed by the name, so "V....D
        // libx264" yields "libx264". Lines of another shape are skipped.
        if (words.size() >= 2 && flags.match(words.first()).hasMatch())
            names.insert(words.at(1));
    }
    return names;
}

QSet<QString> GetFFmpegEncoders(const QString& ffmpegExe) {
    static QHash<QString, QSet<QString>> cache;
    if (ffmpegExe.isEmpty())
        return {};
    const auto it = cache.constFind(ffmpegExe);
    if (it != cache.constEnd())
        return it.value();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(ffmpegExe, {QStringLiteral("-hide_banner"), QStringLiteral("-encoders")});
    QSet<QString> names;
    // The caller is blocked meanwhile, for up to 10 seconds until the start and 30 until the end.
    // A timeout or crash leaves the set empty.
    if (process.waitForStarted(10000)) {
        process.closeWriteChannel();
        if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit)
            names = ParseFFmpegEncoders(QString::fromUtf8(process.readAll()));
        else
            process.kill();
    }
    // A failed query is not cached, so a tool installed later is asked again.
    if (!names.isEmpty())
        cache.insert(ffmpegExe, names);
    return names;
}
