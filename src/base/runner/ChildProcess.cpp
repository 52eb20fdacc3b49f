#include "base/runner/ChildProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

#include "base/runner/RunnerError.h"

namespace {

constexpr quint32 StillActiveCode = 259;

void closeFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

TChildProcess::TChildProcess() = default;

TChildProcess::~TChildProcess() {
    closeFd(FReadFd);
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished(-1);
    }
}

QString TChildProcess::resolveWorkDir(const QString& workDir, const QString& exe) {
    if (!workDir.isEmpty())
        return workDir;
    if (exe.contains(u'/')) {
        const QFileInfo folder(QFileInfo(exe).absolutePath());
        if (folder.isDir())
            return folder.filePath();
    }
    return QDir::homePath();
}

void TChildProcess::start(const QString& exe, const QStringList& args, const QString& workDir,
                          bool mayShowWindows, ErrorOutput errorOutput) {
    // Our own pipe rather than QProcess's: only a read on it tells that the child closed its
    // output while it may still be running.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw ERunnerError(qt_error_string(errno));
    closeFd(FReadFd);
    FReadFd = fds[0];
    int writeFd = fds[1];
    const bool merged = errorOutput == ErrorOutput::Merged;

    // A relative path names a file from our current folder, not from the child's.
    FProcess.setProgram(exe.contains(u'/') ? QFileInfo(exe).absoluteFilePath() : exe);
    FProcess.setArguments(args);
    FProcess.setWorkingDirectory(resolveWorkDir(workDir, exe));
    FProcess.setStandardOutputFile(QProcess::nullDevice());
    FProcess.setStandardErrorFile(QProcess::nullDevice());
    if (!mayShowWindows) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        FProcess.setProcessEnvironment(env);
    }
    const pid_t parent = ::getpid();
    FProcess.setChildProcessModifier([parent, writeFd, merged] {
#ifdef Q_OS_LINUX
        // Die with us (with the thread that starts the run, the interface thread); and if we
        // died before that request took hold, do not run at all.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
        if (::getppid() != parent)
            ::_exit(127);
        // A group of its own: Ctrl+C in our terminal is ours to handle (a clean "q" stop),
        // not a signal that kills the child behind our back.
        ::setpgid(0, 0);
        ::dup2(writeFd, STDOUT_FILENO);
        if (merged)
            ::dup2(writeFd, STDERR_FILENO);
    });
    FProcess.start(QIODevice::ReadWrite);
    const bool started = FProcess.waitForStarted(-1);
    // Only the child writes; with our end closed its end of life is the end of the output.
    closeFd(writeFd);
    if (!started) {
        const QString message = FProcess.errorString();
        closeFd(FReadFd);
        FProcess.waitForFinished(-1);
        throw ERunnerError(message);
    }
}

void TChildProcess::kill() {
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished(-1);
    }
}

void TChildProcess::readOutput(qsizetype blockSize, const std::function<void(QByteArrayView)>& feed,
                               const std::function<bool()>& tick) {
    QByteArray block(blockSize, Qt::Uninitialized);
    QElapsedTimer sinceTick;
    sinceTick.start();
    while (FReadFd >= 0) {
        if (tick) {
            // A silent child must not keep a stop request or a time limit waiting: the read
            // waits on the pipe for one tick at most.
            pollfd pfd = {FReadFd, POLLIN, 0};
            const int ready = ::poll(&pfd, 1, TickMs);
            if (ready < 0 && errno != EINTR)
                break;
            if (ready <= 0 || sinceTick.elapsed() >= TickMs) {
                sinceTick.restart();
                if (tick()) {
                    kill();
                    break;
                }
                if (ready <= 0)
                    continue;
            }
        }
        const ssize_t n = ::read(FReadFd, block.data(), size_t(blockSize));
        if (n > 0)
            feed(QByteArrayView(block.constData(), n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    closeFd(FReadFd);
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
