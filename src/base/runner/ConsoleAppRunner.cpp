/*
 * Runs the configured program to its end on the calling thread. Execute splits the parameters,
 * starts a TChildProcess, passes its output blocks through a TConsoleTextSplitter, which reports
 * lines to the handler, and then takes the exit code. The process fields and FWritePipe are set
 * only during that run, so SendText has a child to write to only then, while the exit code and the
 * output stay until the next Execute.
 */
#include "base/runner/ConsoleAppRunner.h"

#include <algorithm>
#include <climits>

#include <QFileInfo>

#include "base/runner/ChildProcess.h"
#include "base/runner/CommandLineSplit.h"
#include "base/runner/ConsoleTextSplitter.h"

QString TConsoleAppRunner::folderOfExecutable() const {
    return FExecutable.contains(u'/') ? QFileInfo(FExecutable).absolutePath() : QString();
}

void TConsoleAppRunner::SetExecutable(const QString& value) {
    FExecutable = value;
    // A folder that still exists is kept, even when it belongs to the previous executable.
    if (FExeCurrentDir.isEmpty() || !QFileInfo(FExeCurrentDir).isDir())
        FExeCurrentDir = folderOfExecutable();
}

void TConsoleAppRunner::SetExeCurrentDir(const QString& value) {
    FExeCurrentDir = value.isEmpty() ? folderOfExecutable() : value;
}

QString TConsoleAppRunner::GetCommandLine() const {
    if (FExecutable.isEmpty())
        return {};
    if (FParams.trimmed().isEmpty())
        return FExecutable;
    return FExecutable + u' ' + FParams;
}

bool TConsoleAppRunner::Execute(const QString& executable, const QString& params, const QString& currentDir,
                                bool showConsole) {
    SetExecutable(executable);
    SetParams(params);
    // An empty currentDir is resolved from FExecutable, so the executable must be set before this.
    SetExeCurrentDir(currentDir);
    SetShowConsole(showConsole);
    return Execute();
}

bool TConsoleAppRunner::Execute() {
    FConProcessHandle = FConProcessID = FConThreadHandle = FConThreadID = 0;
    // Set before the early return and the start, so a run that never starts leaves 1 and not the
    // code of the previous run.
    FConExitCode = 1;
    FConsoleOutput.clear();
    if (FExecutable.isEmpty())
        return false;

    TChildProcess child;
    child.start(FExecutable, SplitCommandLine(FParams), FExeCurrentDir, FShowConsole,
                FIncludeStdErrorInOutput ? TChildProcess::ErrorOutput::Merged
                                         : TChildProcess::ErrorOutput::Discarded);
    // Zero the record however the run ends, a throwing handler included.
    struct TRecordReset {
        TConsoleAppRunner* r;
        ~TRecordReset() {
            r->FConProcessHandle = r->FConProcessID = r->FConThreadHandle = r->FConThreadID = 0;
            r->FWritePipe = nullptr;
        }
    } reset{this};
    // A process has no separate handle here, and its main thread's id is the process id.
    FConProcessHandle = FConProcessID = FConThreadHandle = FConThreadID = quint32(child.processId());
    // The reset object is declared after the child and so destroyed before it: this pointer is
    // cleared while the child still exists.
    FWritePipe = &child;

    TConsoleTextSplitter splitter(FConsoleOutput, [this](const QString& text) {
        if (FOnConsoleNewLine)
            FOnConsoleNewLine(FConProcessHandle, text);
    });
    child.readOutput(TConsoleTextSplitter::ReadBufferSize,
                     [&splitter](QByteArrayView bytes) { splitter.feed(bytes); });
    // The cap keeps a large unsigned value from turning negative as an int: 4294967295 would
    // become -1, which QProcess takes as a wait without limit.
    FConExitCode = child.finish(int(std::min<quint32>(FTerminationWaitTime, INT_MAX)));
    splitter.finish();
    return true;
}

bool TConsoleAppRunner::SendText(const QString& text) {
    return FWritePipe && FWritePipe->send(text);
}
