#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// The programs of one preview: the player alone, or FFmpeg writing into a pipe that the player
// reads. They run on their own, next to the program; no shell is involved, so every argument
// reaches the child exactly as given. At most one preview runs: starting one ends the last.
class TPreviewProcesses : public QObject {
    Q_OBJECT
public:
    // How long a stop waits for a child that was asked to end before it is killed.
    static constexpr int StopWaitMs = 1500;

    explicit TPreviewProcesses(QObject* parent = nullptr);
    ~TPreviewProcesses() override;

    // Starts the player. Throws ERunnerError with the program and the system's text when it
    // cannot be started.
    void startPlayer(const QString& player, const QStringList& playerArgs);
    // Starts FFmpeg with its standard output piped into the player's standard input. Throws
    // ERunnerError when one of them cannot be started; then neither runs.
    void startPiped(const QString& ffmpeg, const QStringList& ffmpegArgs, const QString& player,
                    const QStringList& playerArgs);
    // Ends whatever runs and waits until it is gone. Emits finished() when something ran.
    void stop();

    bool isRunning() const;
    // Process ids while they run, else 0.
    qint64 playerProcessId() const;
    qint64 encoderProcessId() const;

signals:
    // The preview is over: every child has ended, by itself or by stop().
    void finished();

private:
    std::unique_ptr<QProcess> makeProcess(const QString& exe, const QStringList& args);
    void childEnded();
    static void endProcess(QProcess* process);

    std::unique_ptr<QProcess> FEncoder;
    std::unique_ptr<QProcess> FPlayer;
    bool FRunning = false;
};
