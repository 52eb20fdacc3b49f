#include "base/runner/PreviewProcesses.h"

#include "base/runner/ChildProcess.h"
#include "base/runner/RunnerError.h"

#include <QFileInfo>

#include <csignal>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

TPreviewProcesses::TPreviewProcesses(QObject* parent) : QObject(parent) {}

TPreviewProcesses::~TPreviewProcesses() {
    // No signal may reach a half-destroyed owner.
    blockSignals(true);
    stop();
}

std::unique_ptr<QProcess> TPreviewProcesses::makeProcess(const QString& exe, const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    // A relative path names a file from our current folder, not from the child's.
    process->setProgram(exe.contains(u'/') ? QFileInfo(exe).absoluteFilePath() : exe);
    process->setArguments(args);
    process->setWorkingDirectory(TChildProcess::resolveWorkDir(QString(), exe));
    process->setStandardErrorFile(QProcess::nullDevice());
    process->setChildProcessModifier([] {
#ifdef Q_OS_LINUX
        // A preview never outlives the program, even when the program dies.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
        // Ctrl+C in our terminal is ours to handle, not a signal for the player.
        ::setpgid(0, 0);
    });
    return process;
}

void TPreviewProcesses::startPlayer(const QString& player, const QStringList& playerArgs) {
    stop();
    FPlayer = makeProcess(player, playerArgs);
    // Nobody reads the player's status line; a full pipe would stop it.
    FPlayer->setStandardInputFile(QProcess::nullDevice());
    FPlayer->setStandardOutputFile(QProcess::nullDevice());
    connect(FPlayer.get(), &QProcess::finished, this, &TPreviewProcesses::childEnded);
    FPlayer->start();
    if (!FPlayer->waitForStarted(-1)) {
        const QString message = player + QStringLiteral(": ") + FPlayer->errorString();
        FPlayer.reset();
        throw ERunnerError(message);
    }
    FRunning = true;
}

void TPreviewProcesses::startPiped(const QString& ffmpeg, const QStringList& ffmpegArgs,
                                   const QString& player, const QStringList& playerArgs) {
    stop();
    FEncoder = makeProcess(ffmpeg, ffmpegArgs);
    FPlayer = makeProcess(player, playerArgs);
    // FFmpeg reads keys from its input; it gets none, the preview ends through stop().
    FEncoder->setStandardInputFile(QProcess::nullDevice());
    FEncoder->setStandardOutputProcess(FPlayer.get());
    FPlayer->setStandardOutputFile(QProcess::nullDevice());
    connect(FEncoder.get(), &QProcess::finished, this, &TPreviewProcesses::childEnded);
    connect(FPlayer.get(), &QProcess::finished, this, &TPreviewProcesses::childEnded);
    FEncoder->start();
    FPlayer->start();
    const bool encoderStarted = FEncoder->waitForStarted(-1);
    const bool playerStarted = FPlayer->waitForStarted(-1);
    if (!encoderStarted || !playerStarted) {
        const QString message = encoderStarted ? player + QStringLiteral(": ") + FPlayer->errorString()
                                               : ffmpeg + QStringLiteral(": ") + FEncoder->errorString();
        FEncoder->disconnect(this);
        FPlayer->disconnect(this);
        endProcess(FEncoder.get());
        endProcess(FPlayer.get());
        FEncoder.reset();
        FPlayer.reset();
        throw ERunnerError(message);
    }
    FRunning = true;
}

void TPreviewProcesses::endProcess(QProcess* process) {
    if (!process || process->state() == QProcess::NotRunning)
        return;
    // Both programs end cleanly on SIGTERM; one that does not is killed.
    process->terminate();
    if (!process->waitForFinished(StopWaitMs)) {
        process->kill();
        process->waitForFinished(-1);
    }
}

void TPreviewProcesses::stop() {
    if (!FEncoder && !FPlayer)
        return;
    for (QProcess* p : {FEncoder.get(), FPlayer.get()})
        if (p)
            p->disconnect(this);
    // The player first: FFmpeg then meets a closed pipe as well as its own signal.
    endProcess(FPlayer.get());
    endProcess(FEncoder.get());
    FPlayer.reset();
    FEncoder.reset();
    const bool wasRunning = FRunning;
    FRunning = false;
    if (wasRunning)
        emit finished();
}

void TPreviewProcesses::childEnded() {
    const bool playerAlive = FPlayer && FPlayer->state() != QProcess::NotRunning;
    const bool encoderAlive = FEncoder && FEncoder->state() != QProcess::NotRunning;
    // FFmpeg reached the end of the source; the player keeps showing until closed.
    if (playerAlive)
        return;
    for (QProcess* p : {FEncoder.get(), FPlayer.get()})
        if (p)
            p->disconnect(this);
    // Nobody watches any more: the encoder has nothing left to do.
    if (encoderAlive)
        endProcess(FEncoder.get());
    // Called from a child's own signal: the objects go once the signal has returned.
    for (std::unique_ptr<QProcess>* p : {&FEncoder, &FPlayer})
        if (*p)
            p->release()->deleteLater();
    FRunning = false;
    emit finished();
}

bool TPreviewProcesses::isRunning() const {
    return FRunning;
}

qint64 TPreviewProcesses::playerProcessId() const {
    return FPlayer ? FPlayer->processId() : 0;
}

qint64 TPreviewProcesses::encoderProcessId() const {
    return FEncoder ? FEncoder->processId() : 0;
}
