#include "convert/ChildProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#include "convert/RunnerError.h"

namespace {

// How long one wait for output lasts before the loop looks again whether the output was closed
// by a child that keeps running.
constexpr int OutputPollMs = 100;

constexpr quint32 StillActiveCode = 259;

} // namespace

TChildProcess::TChildProcess() {
    QObject::connect(&FProcess, &QProcess::readChannelFinished, [this] { FOutputClosed = true; });
}

TChildProcess::~TChildProcess() {
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished(-1);
    }
}

QString TChildProcess::resolveWorkDir(const QString& workDir, const QString& exe) {
    if (!workDir.isEmpty())
        return workDir;
    if (exe.contains(u'/'))
        return QFileInfo(exe).absolutePath();
    return QDir::homePath();
}

void TChildProcess::start(const QString& exe, const QStringList& args, const QString& workDir,
                          bool mayShowWindows, ErrorOutput errorOutput) {
    FOutputClosed = false;
    // A relative path names a file from our current folder, not from the child's.
    FProcess.setProgram(exe.contains(u'/') ? QFileInfo(exe).absoluteFilePath() : exe);
    FProcess.setArguments(args);
    FProcess.setWorkingDirectory(resolveWorkDir(workDir, exe));
    if (errorOutput == ErrorOutput::Merged)
        FProcess.setProcessChannelMode(QProcess::MergedChannels);
    else
        FProcess.setStandardErrorFile(QProcess::nullDevice());
    if (!mayShowWindows) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        FProcess.setProcessEnvironment(env);
    }
    const pid_t parent = ::getpid();
    FProcess.setChildProcessModifier([parent] {
        // Die with us; and if we died before that request took hold, do not run at all.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    });
    FProcess.start(QIODevice::ReadWrite);
    if (!FProcess.waitForStarted(-1)) {
        const QString message = FProcess.errorString();
        FProcess.waitForFinished(-1);
        throw ERunnerError(message);
    }
}

void TChildProcess::readOutput(qsizetype blockSize, const std::function<void(QByteArrayView)>& feed) {
    QByteArray block(blockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = FProcess.read(block.data(), blockSize);
        if (n > 0) {
            feed(QByteArrayView(block.constData(), n));
            continue;
        }
        if (n < 0 || FOutputClosed || FProcess.state() == QProcess::NotRunning)
            return;
        FProcess.waitForReadyRead(OutputPollMs);
    }
}

quint32 TChildProcess::finish(int waitMs) {
    quint32 code = StillActiveCode;
    if (FProcess.state() == QProcess::NotRunning || FProcess.waitForFinished(waitMs)) {
        const int status = FProcess.exitCode();
        code = FProcess.exitStatus() == QProcess::NormalExit ? quint32(status) : quint32(128 + status);
    } else {
        // Nobody reads from it any more and it must not outlive the run.
        FProcess.kill();
        FProcess.waitForFinished(-1);
    }
    FProcess.closeWriteChannel();
    return code;
}

bool TChildProcess::send(const QString& text) {
    if (FProcess.state() != QProcess::Running)
        return false;
    const QByteArray bytes = text.toLatin1();
    if (bytes.isEmpty())
        return true;
    if (FProcess.write(bytes) != bytes.size())
        return false;
    while (FProcess.bytesToWrite() > 0) {
        if (!FProcess.waitForBytesWritten(5000))
            return false;
    }
    return true;
}
