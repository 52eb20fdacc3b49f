/*
 * Starts the program under test in a prepared environment and collects its exit code and output.
 * run goes through start, the optional callback and finish; a test may also call start and finish
 * itself and act on the process between them.
 */
#include "UnattendedRun.h"

#include <QProcessEnvironment>

namespace TestSupport {

QProcessEnvironment UnattendedRunner::environment(const QString& path) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VIDARRO_HOME"), FWork + QStringLiteral("/home"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Null and empty differ here: a null path keeps the inherited PATH, while an empty one that is
    // not null replaces it.
    if (!path.isNull())
        env.insert(QStringLiteral("PATH"), path);
    return env;
}

void UnattendedRunner::start(QProcess& p, const QStringList& args, const QString& path,
                             const QString& input) const {
    p.setProcessEnvironment(environment(path));
    p.setWorkingDirectory(FWork);
    if (!input.isEmpty())
        p.setStandardInputFile(input);
    p.start(FExe, QStringList{QStringLiteral("-autoconvert"), QStringLiteral("-nogui")} + args);
}

RunOutput UnattendedRunner::finish(QProcess& p, int timeoutMs) {
    RunOutput out;
    // A program that ended while the caller watched it counts as finished.
    if (p.state() != QProcess::NotRunning && !p.waitForFinished(timeoutMs)) {
        // The second wait lets the killed process end before its QProcess is destroyed. The result
        // keeps exit code -1 and carries no output.
        p.kill();
        p.waitForFinished();
        return out;
    }
    out.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    out.rows = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    out.err = QString::fromUtf8(p.readAllStandardError());
    return out;
}

RunOutput UnattendedRunner::run(const QStringList& args, const std::function<void(QProcess&)>& whileRunning,
                                const QString& path, const QString& input) const {
    QProcess p;
    start(p, args, path, input);
    if (!p.waitForStarted(10000))
        return {};
    if (whileRunning)
        whileRunning(p);
    return finish(p);
}

} // namespace TestSupport
