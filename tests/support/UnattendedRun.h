#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace TestSupport {

// What one unattended run of the built program printed and how it ended.
struct RunOutput {
    int exitCode = -1; // -1 when it crashed or did not end in time
    QStringList rows;  // standard output lines: status, input, output separated by tabs
    QString err;
};

// Runs the built program without windows ("-autoconvert -nogui" before `args`) in the folder
// `work`, its settings in `work`/home, with no display; `path`, when not null, is its PATH, and
// `input`, when not empty, the file its standard input reads (a terminal, say).
class UnattendedRunner {
public:
    UnattendedRunner(QString exe, QString work) : FExe(std::move(exe)), FWork(std::move(work)) {}

    // The environment the program runs in: its settings in `work`/home, no display, and `path`,
    // when not null, as its PATH.
    QProcessEnvironment environment(const QString& path = {}) const;
    // Starts the program in `p`.
    void start(QProcess& p, const QStringList& args, const QString& path = {},
               const QString& input = {}) const;
    // Waits for the program started in `p` and collects what it printed.
    static RunOutput finish(QProcess& p, int timeoutMs = 120000);
    // Starts, lets `whileRunning` act on the running program, and finishes.
    RunOutput run(const QStringList& args, const std::function<void(QProcess&)>& whileRunning = {},
                  const QString& path = {}, const QString& input = {}) const;

private:
    QString FExe;
    QString FWork;
};

} // namespace TestSupport
