#include "base/runner/ConsoleRunner.h"

#include "base/runner/ChildProcess.h"
#include "base/runner/LineListSplitter.h"

#include <QElapsedTimer>

#include <optional>

namespace {

// The one active line-list run that SendToConsoleApp talks to.
TChildProcess* gActiveRun = nullptr;

// Restores the previous active run however the run ends (a line handler may throw).
class TActiveRunScope {
public:
    explicit TActiveRunScope(TChildProcess* run) : FPrevious(gActiveRun) { gActiveRun = run; }
    ~TActiveRunScope() { gActiveRun = FPrevious; }
    TActiveRunScope(const TActiveRunScope&) = delete;
    TActiveRunScope& operator=(const TActiveRunScope&) = delete;

private:
    TChildProcess* FPrevious;
};

} // namespace

quint32 RunConsoleAppWatched(const QString& exe, const QStringList& args, QStringList& output,
                             const QString& workDir, int showMode, const TRunWatch& watch) {
    TChildProcess child;
    child.start(exe, args, workDir, showMode != ConsoleShowHide, TChildProcess::ErrorOutput::Merged);
    // Only a run that reports its lines can be talked to; the others (probes, which may run on
    // worker threads next to a conversion) never become the target of SendToConsoleApp.
    std::optional<TActiveRunScope> active;
    if (watch.onLine)
        active.emplace(&child);
    TLineListSplitter splitter(output, watch.onLine);
    QElapsedTimer clock;
    clock.start();
    std::function<bool()> tick;
    if (watch.onTick || watch.TimeLimitMs > 0) {
        tick = [&] {
            if (watch.TimeLimitMs > 0 && clock.elapsed() >= watch.TimeLimitMs)
                return true;
            return watch.onTick && watch.onTick();
        };
    }
    child.readOutput(
        TLineListSplitter::ReadBufferSize, [&splitter](QByteArrayView bytes) { splitter.feed(bytes); }, tick);
    const quint32 code = child.finish(ConsoleAppWaitTime);
    splitter.finish();
    return code;
}

quint32 RunConsoleAppArgs(const QString& exe, const QStringList& args, QStringList& output,
                          const QString& workDir, int showMode, const std::function<void()>& onLine) {
    TRunWatch watch;
    watch.onLine = onLine;
    return RunConsoleAppWatched(exe, args, output, workDir, showMode, watch);
}

quint32 RunConsoleApp(const QString& exe, const QString& params, QStringList& output, const QString& workDir,
                      int showMode, const std::function<void()>& onLine) {
    return RunConsoleAppArgs(exe, SplitCommandLine(params), output, workDir, showMode, onLine);
}

bool SendToConsoleApp(const QString& text) {
    return gActiveRun && gActiveRun->send(text);
}
