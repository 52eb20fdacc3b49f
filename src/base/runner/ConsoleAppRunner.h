#pragma once

#include <functional>

#include <QString>

class TChildProcess;

// Runs one child program and collects its whole output as text; each completed line is also
// reported to OnConsoleNewLine. Reusable: every Execute starts afresh.
class TConsoleAppRunner {
public:
    // Gets the process handle (the process id here) and the line text with its line break.
    using TNewLineHandler = std::function<void(quint32 processHandle, const QString& text)>;

    TConsoleAppRunner() = default;
    TConsoleAppRunner(const TConsoleAppRunner&) = delete;
    TConsoleAppRunner& operator=(const TConsoleAppRunner&) = delete;

    // False when there is no executable; true when the child ran. Throws ERunnerError when the
    // child cannot be started.
    bool Execute();
    bool Execute(const QString& executable, const QString& params, const QString& currentDir,
                 bool showConsole);

    // The executable, then one blank and the arguments when they are not blank.
    QString GetCommandLine() const;

    const QString& Executable() const { return FExecutable; }
    // Also points ExeCurrentDir at the executable's folder when it is empty or not a folder.
    void SetExecutable(const QString& value);
    const QString& Params() const { return FParams; }
    void SetParams(const QString& value) { FParams = value; }
    const QString& ExeCurrentDir() const { return FExeCurrentDir; }
    // Empty means the executable's folder.
    void SetExeCurrentDir(const QString& value);
    bool ShowConsole() const { return FShowConsole; }
    void SetShowConsole(bool value) { FShowConsole = value; }
    bool IncludeStdErrorInOutput() const { return FIncludeStdErrorInOutput; }
    void SetIncludeStdErrorInOutput(bool value) { FIncludeStdErrorInOutput = value; }
    quint32 TerminationWaitTime() const { return FTerminationWaitTime; }
    void SetTerminationWaitTime(quint32 value) { FTerminationWaitTime = value; }
    const TNewLineHandler& OnConsoleNewLine() const { return FOnConsoleNewLine; }
    void SetOnConsoleNewLine(const TNewLineHandler& value) { FOnConsoleNewLine = value; }

    quint32 ConProcessHandle() const { return FConProcessHandle; }
    quint32 ConProcessID() const { return FConProcessID; }
    quint32 ConThreadHandle() const { return FConThreadHandle; }
    quint32 ConThreadID() const { return FConThreadID; }
    quint32 ConExitCode() const { return FConExitCode; }
    const QString& ConsoleOutput() const { return FConsoleOutput; }

    // Writes text to the running child's standard input (one byte per character); false when
    // no child runs or the write failed. Meant for OnConsoleNewLine handlers.
    bool SendText(const QString& text);

private:
    QString folderOfExecutable() const;

    quint32 FConProcessHandle = 0;
    quint32 FConProcessID = 0;
    quint32 FConThreadHandle = 0;
    quint32 FConThreadID = 0;
    quint32 FConExitCode = 1;
    QString FExeCurrentDir;
    bool FIncludeStdErrorInOutput = false;
    TNewLineHandler FOnConsoleNewLine;
    bool FShowConsole = false;
    quint32 FTerminationWaitTime = 5000;
    TChildProcess* FWritePipe = nullptr; // the running child, whose standard input stays open
    QString FExecutable;
    QString FParams;
    QString FConsoleOutput;
};
