#include "base/builders/FFmpegEncoders.h"

#include "base/runner/ConsoleRunner.h"

#include <QHash>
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
    if (!names.isEmpty())
        cache.insert(ffmpegExe, names);
    return names;
}
