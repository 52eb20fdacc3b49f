#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "base/runner/CommandLineSplit.h"
#include "base/runner/ConsoleAppRunner.h"
#include "base/runner/RunnerError.h"

// Exit code reported when the child is still running after it closed its output and the
// wait after the output has passed (the child is then ended).
inline constexpr quint32 ConsoleStillActiveCode = 259;
// Milliseconds the line-list runner waits for the child after its output has ended.
inline constexpr int ConsoleAppWaitTime = 5000;
// Show modes handed to a child: hidden children may not open windows of their own.
inline constexpr int ConsoleShowHide = 0;
inline constexpr int ConsoleShowNormal = 5;

// Runs `exe` with the argument text `params` (split by SplitCommandLine, never by a shell),
// standard output and error merged, standard input kept open for SendToConsoleApp. The output is
// split by TLineListSplitter's rules: every emitted line is appended to `output` (or overwrites
// its last entry after a lone carriage return), then `onLine` is called, also for the final
// emit after the child has ended. Returns the exit code; 0 is the only success; a child still
// running ConsoleAppWaitTime ms after closing its output is ended and gives 259.
// An empty `workDir` means the executable's folder, then the home folder.
// Throws ERunnerError with the system's text when the child cannot be started.
quint32 RunConsoleApp(const QString& exe, const QString& params, QStringList& output, const QString& workDir,
                      int showMode, const std::function<void()>& onLine = {});

// The same with the arguments already split.
quint32 RunConsoleAppArgs(const QString& exe, const QStringList& args, QStringList& output,
                          const QString& workDir, int showMode, const std::function<void()>& onLine = {});

// What a run watches besides the output.
struct TRunWatch {
    // After every emitted line.
    std::function<void()> onLine;
    // At least every 100 ms while the child runs, whether or not it writes anything; true ends
    // the child at once (a stop that must not wait for output).
    std::function<bool()> onTick;
    // The child is ended once it has run this long; 0 means no limit.
    int TimeLimitMs = 0;
};

// How long a probe of one file may take: a pipe, a device or a file on a server that never
// answers ends as a failed probe instead of holding the program.
inline constexpr int ProbeTimeLimitMs = 30000;
// The exit code of a child ended by its watch (128 + SIGKILL).
inline constexpr quint32 ProbeEndedCode = 137;

// RunConsoleAppArgs with a watch: a child ended by the tick or the time limit gives 137.
quint32 RunConsoleAppWatched(const QString& exe, const QStringList& args, QStringList& output,
                             const QString& workDir, int showMode, const TRunWatch& watch);

// While a RunConsoleApp run with a line handler is active, writes `text` to the child's standard
// input, one byte per character, no line end. False when no run is active or the write failed.
bool SendToConsoleApp(const QString& text);

// Ends (SIGKILL) every direct child of this program whose executable is `exePath` (a script
// counts by its own path). A path without a folder is taken from the current folder, then from
// PATH. True when at least one process was ended.
bool TerminateApp(const QString& exePath);
