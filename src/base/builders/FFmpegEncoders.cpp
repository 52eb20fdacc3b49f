#include "base/builders/FFmpegEncoders.h"

#include "base/runner/ConsoleRunner.h"

#include <QHash>
#include <QRegularExpression>

#include <mutex>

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
        if (words.size() >= 2 && flags.match(words.first()).hasMatch())
            names.insert(words.at(1));
    }
    return names;
}

QSet<QString> GetFFmpegEncoders(const QString& ffmpegExe) {
    // Asked from several threads (a run's start-up asks beside the analysis of its files); the
    // lock guards the cache only, never a running query.
    static std::mutex cacheMutex;
    static QHash<QString, QSet<QString>> cache;
    if (ffmpegExe.isEmpty())
        return {};
    {
        const std::lock_guard<std::mutex> lock(cacheMutex);
        const auto it = cache.constFind(ffmpegExe);
        if (it != cache.constEnd())
            return it.value();
    }
    QSet<QString> names;
    QStringList output;
    try {
        const quint32 code =
            RunConsoleAppArgs(ffmpegExe, {QStringLiteral("-hide_banner"), QStringLiteral("-encoders")},
                              output, QString(), ConsoleShowHide);
        if (code == 0)
            names = ParseFFmpegEncoders(output.join(u'\n'));
    } catch (const ERunnerError&) {
        // A program that cannot be started can encode nothing.
    }
    // A failed query is not cached, so a tool installed later is asked again.
    if (!names.isEmpty()) {
        const std::lock_guard<std::mutex> lock(cacheMutex);
        cache.insert(ffmpegExe, names);
    }
    return names;
}
