/*
 * Runs ffmpeg, ffprobe and other programs through QProcess and waits for them to end. makeClip
 * builds an argument list for runFFmpeg, which merges both output channels for its error text.
 * probeEntry goes through runAndCapture instead, which returns standard output alone, so messages
 * cannot mix with the value.
 */
#include "TestMedia.h"

#include <QProcess>
#include <QStandardPaths>

namespace TestMedia {

QString ffmpeg() {
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

QString ffprobe() {
    return QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
}

bool runFFmpeg(const QStringList& args, QString* error) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(ffmpeg(), QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"),
                                  QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error")} +
                          args);
    // The limits are 10 s to start and 300 s to finish. The error text is read before kill, which
    // can itself change the process's error.
    if (!p.waitForStarted(10000) || !p.waitForFinished(300000)) {
        if (error)
            *error = QStringLiteral("ffmpeg did not run: ") + p.errorString();
        p.kill();
        return false;
    }
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    const bool ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok && error)
        *error = QString::fromUtf8(p.readAll());
    return ok;
}

bool makeClip(const QString& path, double seconds, int width, int height, QString* error) {
    // Fixed notation with three decimals keeps exponents out of the filter text: 1.0 becomes
    // "1.000".
    const QString dur = QString::number(seconds, 'f', 3);
    const QString size = QString::number(width) + u'x' + QString::number(height);
    return runFFmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("testsrc2=size=") + size + QStringLiteral(":rate=25:duration=") + dur,
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("sine=frequency=440:sample_rate=44100:duration=") + dur,
                      QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                      QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                      QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest"), path},
                     error);
}

QByteArray runAndCapture(const QString& program, const QStringList& args, int* exitCode) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(300000)) {
        p.kill();
        if (exitCode)
            *exitCode = -1;
        return {};
    }
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

QByteArray probeEntry(const QString& file, const QString& entry, const QString& streams) {
    QStringList args = {QStringLiteral("-v"), QStringLiteral("error")};
    if (!streams.isEmpty())
        args << QStringLiteral("-select_streams") << streams;
    // "p=0" drops the section name from the CSV line, leaving the bare value.
    args << QStringLiteral("-show_entries") << entry << QStringLiteral("-of") << QStringLiteral("csv=p=0")
         << file;
    // Output counts only with exit code 0; a partial answer from a failed probe is thrown away.
    int code = -1;
    const QByteArray out = runAndCapture(ffprobe(), args, &code);
    return code == 0 ? out.trimmed() : QByteArray();
}

} // namespace TestMedia
