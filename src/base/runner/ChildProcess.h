#pragma once

#include <functional>

#include <QByteArrayView>
#include <QProcess>
#include <QString>
#include <QStringList>

// The core both console runners share: one child program with its output read synchronously
// in blocks, its standard input kept open, and its exit code. The child is bound to this
// program's life (it is killed when this program dies) and never runs through a shell.
class TChildProcess {
public:
    enum class ErrorOutput { Merged, Discarded };

    TChildProcess();
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // Throws ERunnerError with the system's text when the child cannot be started. A child
    // started without `mayShowWindows` gets no display to open windows on.
    void start(const QString& exe, const QStringList& args, const QString& workDir, bool mayShowWindows,
               ErrorOutput errorOutput);
    // How long a read may wait for output before the caller is asked again.
    static constexpr int TickMs = 100;

    // Hands the output to `feed` in blocks of at most `blockSize` bytes until the child has
    // closed its output (normally by ending). `tick`, when given, is called at least every
    // TickMs while the child is silent as well as between blocks; when it returns true the
    // child is ended at once (SIGKILL) and reading stops.
    void readOutput(qsizetype blockSize, const std::function<void(QByteArrayView)>& feed,
                    const std::function<bool()>& tick = {});
    // Ends the child at once.
    void kill();
    // Waits up to `waitMs` for the child to end and returns its exit code; a child still running
    // then is ended and 259 returned. A child ended by a signal gives 128 + the signal number.
    quint32 finish(int waitMs);
    // Writes `text` to the child's standard input, one byte per character.
    bool send(const QString& text);

    qint64 processId() const { return FProcess.processId(); }

    // The folder a child runs in: `workDir`, else the executable's folder, else the home folder.
    static QString resolveWorkDir(const QString& workDir, const QString& exe);

private:
    QProcess FProcess;
    int FReadFd = -1; // our end of the child's output pipe
};
