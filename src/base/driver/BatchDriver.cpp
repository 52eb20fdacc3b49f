/*
 * Runs FFmpeg over the checked rows of a list, or in batch mode writes the same commands to a
 * script without running them. For each row, run() has the host name the output and build the job,
 * reserves the output name on disk, converts in one or two passes and hands the result to a
 * background check. That check overlaps with the next row, so at most one row is pending, and it
 * is reported before the next row's own result. Console callbacks drive the progress display and
 * the stop handling. The exits of a started run pass through cleanUp(), which closes the pending
 * row and enables the main window again.
 */
#include "base/driver/BatchDriver.h"

#include "base/core/FileIdentity.h"
#include "base/core/Version.h"
#include "base/driver/NoiseFilter.h"
#include "base/driver/OutputCheck.h"
#include "base/driver/PassLogs.h"
#include "base/runner/ConsoleRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Taken means that something already stands at the name, which is worth another try under a new
// one. Failed covers the other errors; the row then goes on without a reservation.
enum class TReservation { Created, Taken, Failed };

// Creates the output file empty, exclusively: the name is ours before FFmpeg writes it, and a
// second program choosing the same name at the same moment gets Taken and picks another.
TReservation reserveOutput(const QString& path) {
    // O_EXCL together with O_CREAT makes the test for the name and its creation one step, so two
    // programs cannot both succeed. O_CLOEXEC keeps the descriptor out of child processes such as
    // FFmpeg.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) {
        ::close(fd);
        // The descriptor is no longer needed: the empty file itself holds the name until FFmpeg
        // writes to it.
        return TReservation::Created;
    }
    return errno == EEXIST ? TReservation::Taken : TReservation::Failed;
}

QString padded(const QString& text) {
    return u' ' + text + u' ';
}

// Success means that nothing is left at the path, so a file that was already gone counts as
// removed. The results of the single attempts do not decide.
bool removeFile(const QString& path) {
    QFile f(path);
    if (!f.remove()) {
        // A read-only file is made writable once and tried again.
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        f.remove();
    }
    return !QFileInfo::exists(path);
}

} // namespace

TBatchDriver::TBatchDriver(TConvertHost& host, TConvertObserver& observer)
    : FHost(host), FObserver(observer) {}

// The flag must be set before the reset. The future comes from std::async, so destroying it blocks
// until the worker ends, and the worker still uses the host and this flag.
TBatchDriver::~TBatchDriver() {
    FCancelChecks = true;
    FPending.reset();
}

// Fills in the first "%s" only; a text without one comes back unchanged, and a "%s" inside the
// argument is not expanded again.
QString TBatchDriver::expand(const QString& text, const QString& arg) const {
    QString out = text;
    const qsizetype at = out.indexOf(QLatin1StringView("%s"));
    if (at >= 0)
        out.replace(at, 2, arg);
    return out;
}

// Runs on the caller's thread until the last row is done, and handles events in between, so
// requestStop() and forceStop() can arrive while it works. The state of an earlier run is reset
// first, because the same driver can be used again.
TRunResult TBatchDriver::run(const TBatchDriverOptions& options) {
    FOptions = options;
    TRunResult result;
    const bool batch = FOptions.bBatchMode;

    FObserver.repaintPause(400);
    FStopRequested = false;
    FStopTimedOut = false;
    FCancelChecks = false;
    FStopTimer.invalidate();
    FPos = TProgressPosition();
    FProgressTotal = 0;
    FLastRowTwoPass = false;
    FLogDirClaimed = false;
    FCurrentOutput.clear();
    FReservedOutput.clear();
    FOutput.clear();
    FRunning = true;
    FErrorLog.ResetErrorLog();
    FObserver.errorLogChanged(FErrorLog);
    FObserver.setErrorsCaption(Texts.ErrorsCaption);

    // Common way out for a run that cannot go on. It reports the pending row and restores the
    // window through cleanUp(), so a plain return after this point would leave the program marked
    // as running.
    auto endEarly = [&]() {
        result.bEndedEarly = true;
        cleanUp(result);
        return result;
    };

    FRunOutputs.clear();
    resetOutputTracking();
    TRunContext context;
    // Lets the host notice a stop during its own long work. The call also handles events and
    // reports a pending row that is ready, so it does more than read a flag.
    context.StopRequested = [this] { return pollStop(); };
    context.IsTakenInRun = [this](const QString& path) { return FRunOutputs.contains(path); };
    FHost.beginRun(context);

    try {
        const bool audioOnly = FHost.prepareRun();
        FObserver.setMainEnabled(false);
        // Commands are collected in a normal run too, where the kind is simply Bat, but the script
        // is written to disk in batch mode only.
        FScript =
            TBatchScript(batch ? TBatchScript::kindForFile(FOptions.BatchFile) : TBatchScript::Kind::Bat);
        FScript.begin();

        if (FOptions.FFmpeg.isEmpty() || !QFileInfo(FOptions.FFmpeg).isFile()) {
            FObserver.Warning(Texts.FFmpegMissing);
            return endEarly();
        }
        // Names need this test only when they end up as text in a Bat script. A normal run passes
        // them to FFmpeg as an argument list.
        const bool batScript = batch && FScript.scriptKind() == TBatchScript::Kind::Bat;
        if (batScript && !TBatchScript::isBatSafe(FOptions.FFmpeg)) {
            FObserver.Warning(expand(Texts.UnsafeBatchName, FOptions.FFmpeg));
            return endEarly();
        }
        // The script must never take the place of a file it is about to convert.
        if (batch && FHost.isListedInput(FOptions.BatchFile)) {
            FObserver.errorMessage(expand(Texts.ExportIsInput, FOptions.BatchFile));
            result.bWriteFailed = true;
            return endEarly();
        }
        FScript.setFFmpeg(FOptions.FFmpeg);
        FObserver.setProgressBar(0);
        FObserver.setAbortButton(true);
        FObserver.SetMemoText(QString(), false);

        const int checked = countChecked();
        result.CheckedCount = checked;
        if (checked == 0) {
            result.bNothingChecked = true;
            return endEarly();
        }
        if (!batch && !(FOptions.bAutoConvert && FOptions.Silent >= 1))
            FObserver.showProgressWindow(true);
        FPos.bAudioOnly = audioOnly;
        FPos.FileCount = checked;

        int fileNo = 0;
        // The row count is asked for again on each round, since rows can turn into chapter rows
        // while the loop runs.
        for (int row = 0; row < FHost.RowCount(); ++row) {
            // A file whose analysis ends now may have become chapter rows: the count follows.
            if (FHost.awaitRow(row))
                FPos.FileCount = countChecked();
            if (!FHost.isRowChecked(row))
                continue;
            FObserver.repaintPause(150);
            // Numbers the checked rows, not the list rows: with rows 0 and 3 checked, row 3 is
            // file 2.
            FPos.FileNo = ++fileNo;
            FPos.bTwoPass = false;
            FPos.Pass = 1;

            const QString input = FHost.rowInputPath(row);
            FHost.probeInput(input);
            const bool chapter = FHost.IsChapterRow(row);
            FObserver.repaintPause(150);

            FObserver.setInputLabel(padded(input));
            FObserver.clearValueLabels();
            FObserver.resetElapsedText();
            if (!batch)
                FObserver.setRowStatus(row, Texts.Converting);

            TRowNaming naming;
            FReservedOutput.clear();
            bool createdOutput = false; // this row made the file; a failure removes it again
            bool dirFailed = false;
            // Each round asks the host for a name and tries to reserve it. Only a name lost to
            // another program leads to a further round, and attempts 0 to 100 bound the loop.
            for (int attempt = 0;; ++attempt) {
                naming = FHost.nameOutput(row, chapter, Texts.Done);
                if (naming.Outcome != TNamingOutcome::Named)
                    break;
                const QString outDir = QFileInfo(naming.OutputPath).absolutePath();
                if (!QFileInfo(outDir).isDir())
                    QDir().mkpath(outDir);
                // Whether the folder exists now is what counts, not the result of mkpath, so a
                // folder made by someone else in the meantime is accepted.
                if (!QFileInfo(outDir).isDir()) {
                    FObserver.Warning(expand(Texts.CantCreateDirectory, outDir));
                    dirFailed = true;
                    break;
                }
                // A script run creates the folder but reserves nothing, because no output is
                // written until the script itself is started.
                if (batch)
                    break;
                // A link at the output name is replaced, never written through.
                if (naming.ExistsRule == 1 && PathIsSymLink(naming.OutputPath))
                    QFile::remove(naming.OutputPath);
                // createdOutput stays false here, so a failed conversion does not delete, as its
                // own creation, a file that stood there before.
                if (PathEntryExists(naming.OutputPath))
                    break; // overwriting an existing file the rule allows
                const TReservation reserved = reserveOutput(naming.OutputPath);
                if (reserved == TReservation::Created) {
                    createdOutput = true;
                    // Remembered for the exception handler of run(), which removes the reservation
                    // if it is still empty.
                    FReservedOutput = naming.OutputPath;
                }
                // Another program took the name in the meantime: name the row again.
                if (reserved != TReservation::Taken || attempt >= 100)
                    break;
            }
            // What the row before turned out to be comes first.
            if (dirFailed || naming.Outcome != TNamingOutcome::Named)
                finishPendingRow(true);
            if (dirFailed)
                return endEarly();
            const QString output = naming.OutputPath;
            QString status = naming.Status;
            // A skipped row is reported as finished without error and does not touch the error
            // count.
            if (naming.Outcome == TNamingOutcome::Skip) {
                if (!batch) {
                    FObserver.setRowStatus(row, status);
                    FObserver.rowFinished(row, status, input, output, true);
                }
                FObserver.setStatusLabel(padded(status), TConvertObserver::TStatusColor::Normal);
                FObserver.setOutputLabel(padded(output));
                continue;
            }
            // Error ends the whole run, whereas Refused below costs just this row: it is logged
            // and counted, and the loop goes on.
            if (naming.Outcome == TNamingOutcome::Error) {
                if (naming.bShowWarning)
                    FObserver.Warning(naming.Error);
                result.bQuitRequested = naming.bQuitAfterRun;
                return endEarly();
            }
            if (naming.Outcome == TNamingOutcome::Refused) {
                ++FErrorLog.ErrorCount;
                FErrorLog.AddToErrorLog(TErrorLog::badOutputText(row, input, naming.Error, {}),
                                        FErrorLog.ErrorCount);
                FObserver.errorLogChanged(FErrorLog);
                FObserver.setStatusLabel(padded(status), TConvertObserver::TStatusColor::Error);
                FObserver.setOutputLabel(padded(output));
                if (!batch) {
                    FObserver.setRowStatus(row, status);
                    FObserver.rowFinished(row, status, input, output, false);
                }
                continue;
            }
            // Later rows must not choose this name again. In batch mode this record is the only
            // sign of it, since no file exists on disk yet.
            FRunOutputs.add(output);

            FObserver.setProgressBar(0);
            FObserver.setOutputLabel(padded(output));
            // The row before can still be under check at this point, but it keeps its own copy of
            // the FFmpeg output, so the list may be emptied.
            clearOutput();
            FObserver.SetMemoText(QString(), false);
            FObserver.setStatusLabel(padded(Texts.PleaseWait), TConvertObserver::TStatusColor::Normal);
            FObserver.processEvents();

            const TRowJob job = FHost.buildJob(row, input, output);
            FProgressTotal = job.DurationMs / 1000;
            // With a start offset and an open end, the length is what remains after the start: 600
            // probed seconds and an offset of 120000 ms give 480 seconds.
            if (job.StartOffsetMs > 0 && job.EndOffsetMs < 0)
                FProgressTotal = FHost.probedSeconds() - job.StartOffsetMs / 1000;
            FPos.TotalFrames = FHost.probedFrameCount();

            FScript.beginFile(fileNo);
            if (job.bInvalid)
                return endEarly();
            // The warning names the input if that is the unsuitable one, otherwise the output.
            if (batScript && (!TBatchScript::isBatSafe(input) || !TBatchScript::isBatSafe(output))) {
                FObserver.Warning(
                    expand(Texts.UnsafeBatchName, TBatchScript::isBatSafe(input) ? output : input));
                return endEarly();
            }

            // Stays 0 when a stop keeps the pass from starting, so 0 alone does not prove success;
            // the stop flag is tested along with it below.
            quint32 exitCode = 0;
            bool converted = false; // the last pass ended with 0: the output is looked at first
            FPos.bTwoPass = job.bTwoPass;
            FLastRowTwoPass = job.bTwoPass;
            // The file that cleanUp() offers to delete if the run is stopped.
            FCurrentOutput = output;
            TFileDates dates;
            const auto passFailed = [&] {
                // Every failed run reads the same, "Error (N)", whatever its pass.
                status = errorStatus(exitCode);
                failedPass(row, input, exitCode);
            };

            if (!job.bTwoPass) {
                FScript.addCommand(job.ParamsOnePass, job.ArgsOnePass);
                if (!batch) {
                    clearOutput();
                    FObserver.clearValueLabels();
                    if (FOptions.bKeepDates)
                        dates = TFileDates::Read(input);
                    FObserver.startElapsedClock();
                    if (!stopFlag())
                        exitCode = runPass(job.ArgsOnePass, QString());
                    // The row before is reported before anything of this one.
                    finishPendingRow(true);
                    if (exitCode != 0)
                        passFailed();
                    else
                        converted = !stopFlag();
                }
            } else {
                // Claimed once, at the first two-pass row, and stored back in the options, so that
                // later two-pass rows and the clean-up of the logs use the same folder.
                if (!FLogDirClaimed) {
                    FOptions.LogDir = ClaimLogDir(FOptions.LogDir);
                    FLogDirClaimed = true;
                }
                if (batch) {
                    FScript.addCommand(job.Params1stPass, job.Args1stPass);
                    FScript.addCommand(job.Params2ndPass, job.Args2ndPass);
                } else {
                    FPos.Pass = 1;
                    clearOutput();
                    FObserver.startElapsedClock();
                    if (!stopFlag())
                        exitCode = runPass(job.Args1stPass, FOptions.LogDir);
                    finishPendingRow(true);
                    // The second pass depends on the logs of the first, so it is started only
                    // after an exit code of 0 and without a stop. A failure in either pass is
                    // logged once.
                    if (exitCode != 0) {
                        passFailed();
                    } else if (!stopFlag()) {
                        FPos.Pass = 2;
                        clearOutput();
                        if (FOptions.bKeepDates)
                            dates = TFileDates::Read(input);
                        FObserver.startElapsedClock();
                        if (!stopFlag())
                            exitCode = runPass(job.Args2ndPass, FOptions.LogDir);
                        if (exitCode != 0)
                            passFailed();
                        else
                            converted = !stopFlag();
                    }
                }
            }

            if (!stopFlag())
                FObserver.setProgressBar(100);
            // Not set in batch mode, nor after a failure or a stop; such rows are completed by the
            // code below the block instead.
            if (converted) {
                // Reported once its output has been looked at, which happens while the next
                // row converts.
                TOutputCheckJob check;
                check.Output = output;
                check.ExpectedMs = job.DurationMs;
                // Same open end as for the progress total, here in milliseconds: 600 seconds with
                // an offset of 120000 ms leave 480000 ms.
                if (job.StartOffsetMs > 0 && job.EndOffsetMs < 0)
                    check.ExpectedMs = FHost.probedSeconds() * 1000 - job.StartOffsetMs;
                // The report name is chosen here and not in the worker, because choosing it reads
                // and changes FRunOutputs, which belongs to this thread.
                if (FOptions.bSaveHtml)
                    check.ReportPath = htmlReportPath(output, naming.ExistsRule);
                if (FOptions.bKeepDates)
                    check.Dates = dates;
                check.bCreatedOutput = createdOutput;
                startOutputCheck(row, input, status, check);
                continue;
            }
            // A stop takes precedence over an error status set by a failed pass.
            if (stopFlag())
                status = Texts.Aborted;
            const bool ok = !stopFlag() && exitCode == 0;
            FObserver.setStatusLabel(padded(status), ok ? TConvertObserver::TStatusColor::OK
                                                        : TConvertObserver::TStatusColor::Error);
            if (!batch)
                FObserver.setRowStatus(row, status);

            const QFileInfo outInfo(output);
            // An empty output is removed whatever the row's result, which also clears an unused
            // reservation. After a stop there is then no file left for cleanUp() to ask about.
            if (!batch && outInfo.exists() && outInfo.isFile() && outInfo.size() == 0)
                QFile::remove(output);
            // A failed row leaves nothing that a later run could take for a finished file; an
            // aborted one keeps the question of the clean-up.
            else if (!batch && !ok && !stopFlag() && createdOutput)
                QFile::remove(output);
            // Reached with valid dates only by a failed or stopped row whose file was kept; a
            // converted row gave its dates to the check.
            if (FOptions.bKeepDates && dates.bValid && !batch && QFileInfo::exists(output))
                dates.applyTo(output);
            if (!batch)
                FObserver.rowFinished(row, status, input, output, ok);
            if (stopFlag())
                break;
        }
        // The last converted row has no successor to report it. Its result must be in before the
        // error count is used below.
        finishPendingRow(true);

        FScript.finish();
        if (batch) {
            const TWriteResult written = FScript.write(FOptions.BatchFile);
            if (!written) {
                FObserver.errorMessage(written.message().isEmpty()
                                           ? expand(Texts.CannotWriteScript, FOptions.BatchFile)
                                           : written.message());
                result.bWriteFailed = true;
            }
        }
        FObserver.setAbortButton(false);
        // Must come before the decisions below: it fills bStopped, which the action after
        // conversion depends on.
        cleanUp(result);

        const QString errorsCaption =
            Texts.ErrorsCaption + QStringLiteral(" (") + QString::number(FErrorLog.ErrorCount) + u')';
        if (FOptions.bAutoClose) {
            // Silent level 2 suppresses the error window when the program closes by itself, and a
            // stop that timed out suppresses it in both branches.
            if (FErrorLog.ErrorCount >= 1 && FOptions.Silent != 2) {
                FObserver.setErrorsCaption(errorsCaption);
                if (!FStopTimedOut)
                    FObserver.showErrors(FErrorLog, true);
            }
            FObserver.closeProgram();
        } else {
            if (FErrorLog.ErrorCount > 0) {
                FObserver.setErrorsCaption(errorsCaption);
                if (!FStopTimedOut)
                    FObserver.showErrors(FErrorLog, false);
            }
            // The chosen action is carried out only after a run with checked rows, no stop and no
            // errors.
            if (result.CheckedCount > 0 && !result.bStopped && FErrorLog.ErrorCount == 0 &&
                FOptions.AfterConversion != 0)
                FObserver.afterConversion(FOptions.AfterConversion);
        }
        return result;
    } catch (...) {
        // Only a file of zero bytes is taken away; once FFmpeg has written to it, it stays.
        const QFileInfo reserved(FReservedOutput);
        if (!FReservedOutput.isEmpty() && reserved.isFile() && reserved.size() == 0)
            QFile::remove(FReservedOutput);
        // FRunning is already false if the exception came after cleanUp(), which then must not run
        // a second time.
        if (FRunning)
            cleanUp(result);
        FCancelChecks = true;
        FPending.reset(); // waits for the look at the output to end
        throw;
    }
}

int TBatchDriver::countChecked() const {
    int checked = 0;
    for (int row = 0; row < FHost.RowCount(); ++row) {
        if (FHost.isRowChecked(row))
            ++checked;
    }
    return checked;
}

// The pending row is finished first, since it can still add an error to the count copied into the
// result. FStopRequested is cleared near the end, after the result and the question; FStopTimedOut
// is left set because run() reads it afterwards.
void TBatchDriver::cleanUp(TRunResult& result) {
    finishPendingRow(true);
    FObserver.stopElapsedClock();
    showFilteredOutput();
    FScript.Clear();
    FRunning = false;
    FObserver.setMainEnabled(true);
    if (FLastRowTwoPass)
        ClearLogs(FOptions.LogDir, FOptions.BatPreview);
    FObserver.setMainTitle(appFullVersion());
    FObserver.setProgressCaption(Texts.ProgressCaption);

    result.bStopped = stopFlag();
    result.bStopTimedOut = FStopTimedOut;
    result.ErrorCount = FErrorLog.ErrorCount;
    // The question appears only at silent level 0, and only if the stopped row left a file behind.
    if (stopFlag() && FOptions.Silent == 0 && !FCurrentOutput.isEmpty() &&
        QFileInfo::exists(FCurrentOutput) &&
        FObserver.askYesNo(expand(Texts.DeleteUnfinished, FCurrentOutput))) {
        if (!removeFile(FCurrentOutput))
            FObserver.errorMessage(expand(Texts.CannotDeleteFile, FCurrentOutput));
    }
    FStopRequested = false;
    if (FObserver.CloseAfterConversion())
        FObserver.showProgressWindow(false);
}

// Blocks until FFmpeg has ended and returns its exit code. The console text gathers in FOutput,
// and the two callbacks keep the window, the stop handling and the pending row alive meanwhile.
quint32 TBatchDriver::runPass(const QStringList& args, const QString& workDir) {
    TRunWatch watch;
    watch.onLine = [this] { onConsoleLine(); };
    // A silent FFmpeg must not keep a stop waiting: the stop is looked at on every tick too,
    // and once it has timed out the runner ends FFmpeg itself.
    watch.onTick = [this] {
        checkStop();
        return FStopTimedOut;
    };
    return RunConsoleAppWatched(FOptions.FFmpeg, args, FOutput, workDir, ConsoleShowHide, watch);
}

// Also used with 0, for a row where FFmpeg ended normally but the check of its output found a
// fault.
QString TBatchDriver::errorStatus(quint32 exitCode) const {
    return Texts.Error + QStringLiteral(" (") + QString::number(exitCode) + u')';
}

// Does not wait for a running check: a pending row is reported here only if its verdict is ready.
bool TBatchDriver::pollStop() {
    FObserver.processEvents();
    finishPendingRow(false);
    return stopFlag();
}

// Called for console lines and for ticks. Events come first, because they can bring in the stop
// request; then the time limit is tested, and only after it has passed is FFmpeg ended by force.
void TBatchDriver::checkStop() {
    FObserver.processEvents();
    // A row whose output has been looked at in the meantime is reported now, not after this one.
    finishPendingRow(false);
    noteStopTimeout();
    if (FStopTimedOut) {
        // One last polite request: if it could be sent, FFmpeg gets half a second to close its
        // file before it is terminated.
        if (sendToFFmpeg(QStringLiteral("q")))
            QThread::msleep(500);
        TerminateApp(FOptions.FFmpeg);
    }
}

void TBatchDriver::clearOutput() {
    FOutput.clear();
    resetOutputTracking();
}

// Needed whenever FOutput is emptied or filtered as a whole, since the counters are positions in
// that list. The -1 equals neither state of the filter switch, so the next console line starts
// afresh.
void TBatchDriver::resetOutputTracking() {
    FFilteredCount = 0;
    FMemoSynced = 0;
    FScan.reset();
    FHiddenScanDone = 0;
    FSawHeaders = false;
    FSawOverhead = false;
    FLastHidden = -1;
}

bool TBatchDriver::sendToFFmpeg(const QString& text) {
    return SendToConsoleApp(text);
}

// The output is filtered in place before it is copied into the log, so the log entry shows the
// same lines as the memo.
void TBatchDriver::failedPass(int row, const QString& input, quint32 exitCode) {
    ++FErrorLog.ErrorCount;
    showFilteredOutput();
    FErrorLog.AddToErrorLog(TErrorLog::failedPassText(row, input, exitCode, FOutput), FErrorLog.ErrorCount);
    FObserver.errorLogChanged(FErrorLog);
}

void TBatchDriver::showFilteredOutput() {
    ApplyNoiseFilter(FOutput);
    FObserver.SetMemoText(FOutput.join(u'\n'), FOptions.bScrollToBottom);
    resetOutputTracking();
}

// An existing or taken name gives no report under rule 2 and a new unique name under the other
// rules, except that rule 1 keeps the name if it is neither an input nor an output of this run. An
// empty result means no report.
QString TBatchDriver::htmlReportPath(const QString& output, int existsRule) {
    // The report follows the output's rule for existing files and never replaces an input or
    // a file of this run.
    QString report = HtmlReportPath(output);
    const auto taken = [this](const QString& path) {
        return FRunOutputs.contains(path) || FHost.isListedInput(path);
    };
    if (PathEntryExists(report) || taken(report)) {
        if (existsRule == 2)
            return {};
        if (existsRule != 1 || taken(report))
            report = MakeUniqueFileName(report, QStringLiteral("_"), 3, taken);
    }
    if (!report.isEmpty())
        FRunOutputs.add(report);
    return report;
}

void TBatchDriver::startOutputCheck(int row, const QString& input, const QString& status,
                                    const TOutputCheckJob& check) {
    // There is one slot for a pending row, so it must be empty before it is filled again.
    finishPendingRow(true);
    auto pending = std::make_unique<TPendingRow>();
    pending->Row = row;
    pending->Input = input;
    pending->Status = status;
    pending->Output = check.Output;
    // A copy, because FOutput is cleared for the next row while this one is still being checked.
    pending->FFmpegOutput = FOutput;
    TConvertHost& host = FHost;
    std::atomic<bool>& cancel = FCancelChecks;
    // The job is captured by value since it outlives this call; host and flag are references, so
    // the driver must wait for the worker before it goes away. The async policy is required: a
    // deferred task would never become ready in the waiting loop of finishPendingRow().
    pending->Verdict = std::async(std::launch::async, [check, &host, &cancel] {
        return CheckFinishedOutput(
            check,
            [&host](const QString& output, bool full, const std::function<bool()>& cancelled) {
                return host.probeOutput(output, full, cancelled);
            },
            [&cancel] { return cancel.load(); });
    });
    FPending = std::move(pending);
}

// Reports the row whose output was checked in the background. Without wait it returns at once if
// the verdict is not ready; with wait it stays, but handles events every 100 ms so that a stop can
// still get through.
void TBatchDriver::finishPendingRow(bool wait) {
    if (!FPending)
        return;
    std::future<TOutputVerdict>& verdict = FPending->Verdict;
    if (!wait && verdict.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    while (verdict.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        // A stop that times out while we wait ends the look at the output as well.
        FObserver.processEvents();
        noteStopTimeout();
    }
    // Taken out first: the calls below may come back here.
    const std::unique_ptr<TPendingRow> done = std::move(FPending);
    // An exception thrown in the worker comes out here and reaches the handler in run().
    const TOutputVerdict result = done->Verdict.get();
    QString status = done->Status;
    bool ok = true;
    // A cancelled check says nothing about the file, so the row is shown as aborted and no error
    // is counted.
    if (result.bCancelled) {
        status = Texts.Aborted;
        ok = false;
    } else if (result.bBad) {
        QString finding = result.Finding;
        // The cause is searched for in the unfiltered output and added in brackets. The noise
        // filter then works on a separate copy for the log.
        const QString cause = TErrorLog::systemCause(done->FFmpegOutput);
        if (!cause.isEmpty())
            finding += QStringLiteral(" (") + cause + u')';
        QStringList shown = done->FFmpegOutput;
        ApplyNoiseFilter(shown);
        ++FErrorLog.ErrorCount;
        FErrorLog.AddToErrorLog(TErrorLog::badOutputText(done->Row, done->Input, finding, shown),
                                FErrorLog.ErrorCount);
        FObserver.errorLogChanged(FErrorLog);
        status = errorStatus(0);
        ok = false;
    }
    // A report that could not be written leads to a warning but leaves the row's status as it is.
    if (!result.Report)
        FObserver.Warning(result.Report.message());
    FObserver.setStatusLabel(padded(status),
                             ok ? TConvertObserver::TStatusColor::OK : TConvertObserver::TStatusColor::Error);
    FObserver.setRowStatus(done->Row, status);
    FObserver.rowFinished(done->Row, status, done->Input, done->Output, ok);
}

// Turns a request that has lasted StopTimeoutMs into a timeout. The flag for the checks is also
// set when the timeout was forced from outside, so a waiting finishPendingRow() comes to an end.
void TBatchDriver::noteStopTimeout() {
    if (FStopRequested && !FStopTimedOut && FStopTimer.isValid() && FStopTimer.elapsed() >= StopTimeoutMs)
        FStopTimedOut = true;
    if (FStopTimedOut)
        FCancelChecks = true;
}

// Asks FFmpeg to quit with its own "q" key and starts the time limit. A repeated request is
// ignored, otherwise each click would restart the timer and put off the forced end.
void TBatchDriver::requestStop() {
    if (FStopRequested)
        return;
    if (!FRunning)
        return;
    FObserver.stopElapsedClock();
    sendToFFmpeg(QStringLiteral("q"));
    FStopTimer.start();
    FStopRequested = true;
}

// Skips the time limit; the next checkStop() then ends FFmpeg. It also works after an earlier
// request, because the two flags are set regardless of what requestStop() does.
void TBatchDriver::forceStop() {
    if (!FRunning)
        return;
    requestStop();
    FStopTimedOut = true;
    FCancelChecks = true;
}

// Turns new console output into progress values, labels and memo text. The positions kept between
// calls spare a long output from being read again for each line.
void TBatchDriver::onConsoleLine() {
    checkStop();

    // Each entry is filtered and read once: only the entries from the last one seen before
    // (which a progress update may have overwritten) are new.
    const bool hidden = FObserver.hideEncoderOutput();
    // A list shorter by one entry is still accepted: after 10 seen entries, 9 continue, while 8
    // start over.
    if (int(hidden) != FLastHidden || FOutput.size() + 1 < FFilteredCount) {
        // Switching the filter on or off, or a list emptied behind our back: start over.
        resetOutputTracking();
        FLastHidden = int(hidden);
    }
    // After 10 seen entries the work starts at index 9, the last one seen. The lower limit of 0
    // covers the first call.
    const qsizetype changedFrom = std::max<qsizetype>(0, FFilteredCount - 1);
    if (!hidden)
        ApplyNoiseFilterFrom(FOutput, changedFrom);
    FFilteredCount = FOutput.size();
    const TProgressValues values = FScan.update(FOutput);
    if (values.bHalted)
        return;

    const int percent = ProgressPercent(values.Elapsed, FProgressTotal);
    // At 0 percent the bar and the captions keep their content, but the observer is still told of
    // the values below.
    if (percent > 0) {
        FObserver.setProgressBar(percent);
        FObserver.setStatusLabel(ProgressStatusText(FPos, values, percent, Texts.Progress),
                                 TConvertObserver::TStatusColor::Normal);
        FObserver.setProgressCaption(ProgressWindowCaption(FPos, percent, Texts.Progress));
        FObserver.setMainTitle(FRunning ? ProgressRunningTitle(FPos, percent)
                                        : ProgressApplicationTitle(FPos, percent));
    }
    FObserver.progressChanged(FPos, values, percent);
    FObserver.setValueLabels(values.Time.isEmpty() ? QString()
                                                   : ProgressTimeText(values.Time, FProgressTotal),
                             values.Size, values.Bitrate, values.Speed);

    if (hidden) {
        // FFmpeg's final statistics: both texts somewhere in the output. Entries before the
        // last two are final and are looked at once.
        const qsizetype stableEnd = std::max<qsizetype>(0, FOutput.size() - 2);
        // With 10 entries, indexes up to 7 are settled and remembered in the members. Indexes 8
        // and 9 can still change, so they are read anew on each call and affect only the local
        // flags.
        for (; FHiddenScanDone < stableEnd; ++FHiddenScanDone) {
            const QString& line = FOutput.at(FHiddenScanDone);
            FSawHeaders = FSawHeaders || line.contains(QLatin1StringView("global headers:"));
            FSawOverhead = FSawOverhead || line.contains(QLatin1StringView("muxing overhead:"));
        }
        bool headers = FSawHeaders;
        bool overhead = FSawOverhead;
        for (qsizetype i = FHiddenScanDone; i < FOutput.size(); ++i) {
            headers = headers || FOutput.at(i).contains(QLatin1StringView("global headers:"));
            overhead = overhead || FOutput.at(i).contains(QLatin1StringView("muxing overhead:"));
        }
        FMemoSynced = 0;
        // While the output is hidden, the memo shows the waiting text until 100 percent is reached
        // or both statistics texts have been seen.
        FObserver.SetMemoText(
            percent == 100 || (headers && overhead) ? FOutput.join(u'\n') : Texts.PleaseWait, false);
    } else {
        // Starts at the earlier of the two positions: if the memo holds 7 entries and the change
        // begins at 9, it is updated from 7, so entries that arrived without a memo update are not
        // lost.
        FObserver.updateMemo(FOutput, std::min(FMemoSynced, changedFrom), FOptions.bScrollToBottom);
        FMemoSynced = FOutput.size();
    }
}
