#include "base/driver/BatchDriver.h"

#include "base/core/Version.h"
#include "base/driver/NoiseFilter.h"
#include "base/driver/PassLogs.h"
#include "base/runner/ConsoleRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

QString padded(const QString& text) {
    return u' ' + text + u' ';
}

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

QString TBatchDriver::expand(const QString& text, const QString& arg) const {
    QString out = text;
    const qsizetype at = out.indexOf(QLatin1StringView("%s"));
    if (at >= 0)
        out.replace(at, 2, arg);
    return out;
}

TRunResult TBatchDriver::run(const TBatchDriverOptions& options) {
    FOptions = options;
    TRunResult result;
    const bool batch = FOptions.bBatchMode;

    FObserver.repaintPause(400);
    FStopRequested = false;
    FStopTimedOut = false;
    FStopTimer.invalidate();
    FPos = TProgressPosition();
    FProgressTotal = 0;
    FLastRowTwoPass = false;
    FCurrentOutput.clear();
    FOutput.clear();
    FRunning = true;
    FErrorLog.ResetErrorLog();
    FObserver.errorLogChanged(FErrorLog);
    FObserver.setErrorsCaption(Texts.ErrorsCaption);

    auto endEarly = [&]() {
        result.bEndedEarly = true;
        cleanUp(result);
        return result;
    };

    try {
        const bool audioOnly = FHost.prepareRun();
        FObserver.setMainEnabled(false);
        FScript =
            TBatchScript(batch ? TBatchScript::kindForFile(FOptions.BatchFile) : TBatchScript::Kind::Bat);
        FScript.begin();

        if (FOptions.FFmpeg.isEmpty() || !QFileInfo(FOptions.FFmpeg).isFile()) {
            FObserver.Warning(Texts.FFmpegMissing);
            return endEarly();
        }
        const bool batScript = batch && FScript.scriptKind() == TBatchScript::Kind::Bat;
        if (batScript && !TBatchScript::isBatSafe(FOptions.FFmpeg)) {
            FObserver.Warning(expand(Texts.UnsafeBatchName, FOptions.FFmpeg));
            return endEarly();
        }
        FScript.setFFmpeg(FOptions.FFmpeg);
        FObserver.setProgressBar(0);
        FObserver.setAbortButton(true);
        FObserver.SetMemoText(QString(), false);

        const int checked = countChecked();
        result.CheckedCount = checked;
        if (checked == 0)
            return endEarly();
        if (!batch && !(FOptions.bAutoConvert && FOptions.Silent >= 1))
            FObserver.showProgressWindow(true);
        FPos.bAudioOnly = audioOnly;
        FPos.FileCount = checked;

        int fileNo = 0;
        for (int row = 0; row < FHost.RowCount(); ++row) {
            // A file whose analysis ends now may have become chapter rows: the count follows.
            if (FHost.awaitRow(row))
                FPos.FileCount = countChecked();
            if (!FHost.isRowChecked(row))
                continue;
            FObserver.repaintPause(150);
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

            const TRowNaming naming = FHost.nameOutput(row, chapter, Texts.Done);
            const QString output = naming.OutputPath;
            QString status = naming.Status;
            if (naming.Error == QLatin1StringView("skip")) {
                if (!batch) {
                    FObserver.setRowStatus(row, status);
                    FObserver.rowFinished(row, status, input, output, true);
                }
                FObserver.setStatusLabel(padded(status), TConvertObserver::TStatusColor::Normal);
                FObserver.setOutputLabel(padded(output));
                continue;
            }
            if (!naming.Error.isEmpty()) {
                if (naming.bShowWarning)
                    FObserver.Warning(naming.Error);
                result.bQuitRequested = naming.bQuitAfterRun;
                return endEarly();
            }

            const QString outDir = QFileInfo(output).absolutePath();
            if (!QFileInfo(outDir).isDir())
                QDir().mkpath(outDir);
            if (!QFileInfo(outDir).isDir()) {
                FObserver.Warning(expand(Texts.CantCreateDirectory, outDir));
                return endEarly();
            }

            FObserver.setProgressBar(0);
            FObserver.setOutputLabel(padded(output));
            FOutput.clear();
            FObserver.SetMemoText(QString(), false);
            FObserver.setStatusLabel(padded(Texts.PleaseWait), TConvertObserver::TStatusColor::Normal);
            FObserver.processEvents();

            const TRowJob job = FHost.buildJob(row, input, output);
            FProgressTotal = job.DurationMs / 1000;
            if (job.StartOffsetMs > 0 && job.EndOffsetMs < 0)
                FProgressTotal = FHost.probedSeconds() - job.StartOffsetMs / 1000;
            FPos.TotalFrames = FHost.probedFrameCount();

            FScript.beginFile(fileNo);
            if (job.bInvalid)
                return endEarly();
            if (batScript && (!TBatchScript::isBatSafe(input) || !TBatchScript::isBatSafe(output))) {
                FObserver.Warning(
                    expand(Texts.UnsafeBatchName, TBatchScript::isBatSafe(input) ? output : input));
                return endEarly();
            }

            quint32 exitCode = 0;
            FPos.bTwoPass = job.bTwoPass;
            FLastRowTwoPass = job.bTwoPass;
            FCurrentOutput = output;
            TFileDates dates;

            if (!job.bTwoPass) {
                FScript.addCommand(job.ParamsOnePass, job.ArgsOnePass);
                if (!batch) {
                    FOutput.clear();
                    FObserver.clearValueLabels();
                    if (FOptions.bKeepDates)
                        dates = TFileDates::Read(input);
                    FObserver.startElapsedClock();
                    if (!stopFlag())
                        exitCode = runPass(job.ArgsOnePass, QString());
                    if (exitCode == 0) {
                        if (FOptions.bSaveHtml && !stopFlag())
                            saveHtmlReport(output);
                    } else {
                        status = Texts.Error + QStringLiteral(" (") + QString::number(exitCode) + u')';
                        failedPass(row, input, exitCode);
                    }
                }
            } else {
                if (FOptions.LogDir.isEmpty() || !QDir().mkpath(FOptions.LogDir))
                    FOptions.LogDir.clear();
                if (batch) {
                    FScript.addCommand(job.Params1stPass, job.Args1stPass);
                    FScript.addCommand(job.Params2ndPass, job.Args2ndPass);
                } else {
                    FPos.Pass = 1;
                    FOutput.clear();
                    FObserver.startElapsedClock();
                    if (!stopFlag())
                        exitCode = runPass(job.Args1stPass, FOptions.LogDir);
                    if (exitCode != 0) {
                        // The first pass has no status text of its own; it reads like a failed single pass.
                        status = Texts.Error + QStringLiteral(" (") + QString::number(exitCode) + u')';
                        failedPass(row, input, exitCode);
                    } else if (!stopFlag()) {
                        FPos.Pass = 2;
                        FOutput.clear();
                        if (FOptions.bKeepDates)
                            dates = TFileDates::Read(input);
                        FObserver.startElapsedClock();
                        if (!stopFlag())
                            exitCode = runPass(job.Args2ndPass, FOptions.LogDir);
                        if (exitCode == 0) {
                            if (FOptions.bSaveHtml && !stopFlag())
                                saveHtmlReport(output);
                        } else {
                            status = Texts.Error + QStringLiteral(" = ") + QString::number(exitCode);
                            failedPass(row, input, exitCode);
                        }
                    }
                }
            }

            if (!stopFlag())
                FObserver.setProgressBar(100);
            else
                status = Texts.Aborted;
            const bool ok = !stopFlag() && exitCode == 0;
            FObserver.setStatusLabel(padded(status), ok ? TConvertObserver::TStatusColor::OK
                                                        : TConvertObserver::TStatusColor::Error);
            if (!batch)
                FObserver.setRowStatus(row, status);

            const QFileInfo outInfo(output);
            if (!batch && outInfo.exists() && outInfo.isFile() && outInfo.size() == 0)
                QFile::remove(output);
            if (FOptions.bKeepDates && dates.bValid && !batch && QFileInfo::exists(output))
                dates.applyTo(output);
            if (!batch)
                FObserver.rowFinished(row, status, input, output, ok);
            if (stopFlag())
                break;
        }

        FScript.finish();
        if (batch) {
            QString error;
            if (!FScript.write(FOptions.BatchFile, &error))
                FObserver.errorMessage(error.isEmpty() ? expand(Texts.CannotWriteScript, FOptions.BatchFile)
                                                       : error);
        }
        FObserver.setAbortButton(false);
        cleanUp(result);

        const QString errorsCaption =
            Texts.ErrorsCaption + QStringLiteral(" (") + QString::number(FErrorLog.ErrorCount) + u')';
        if (FOptions.bAutoClose) {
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
            if (result.CheckedCount > 0 && !result.bStopped && FErrorLog.ErrorCount == 0 &&
                FOptions.AfterConversion != 0)
                FObserver.afterConversion(FOptions.AfterConversion);
        }
        return result;
    } catch (...) {
        if (FRunning)
            cleanUp(result);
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

void TBatchDriver::cleanUp(TRunResult& result) {
    FObserver.stopElapsedClock();
    ApplyNoiseFilter(FOutput);
    FObserver.SetMemoText(FOutput.join(u'\n'), FOptions.bScrollToBottom);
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

quint32 TBatchDriver::runPass(const QStringList& args, const QString& workDir) {
    return RunConsoleAppArgs(FOptions.FFmpeg, args, FOutput, workDir, ConsoleShowHide,
                             [this] { onConsoleLine(); });
}

bool TBatchDriver::sendToFFmpeg(const QString& text) {
    return SendToConsoleApp(text);
}

void TBatchDriver::failedPass(int row, const QString& input, quint32 exitCode) {
    ++FErrorLog.ErrorCount;
    showFilteredOutput();
    FErrorLog.AddToErrorLog(TErrorLog::failedPassText(row, input, exitCode, FOutput), FErrorLog.ErrorCount);
    FObserver.errorLogChanged(FErrorLog);
}

void TBatchDriver::showFilteredOutput() {
    ApplyNoiseFilter(FOutput);
    FObserver.SetMemoText(FOutput.join(u'\n'), FOptions.bScrollToBottom);
}

void TBatchDriver::saveHtmlReport(const QString& output) {
    THtmlReportValues values;
    if (!FHost.reportValues(output, values))
        return;
    QString error;
    if (!SaveHtmlReportFile(output, values, &error))
        FObserver.Warning(error);
}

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

void TBatchDriver::onConsoleLine() {
    FObserver.processEvents();
    if (FStopRequested && !FStopTimedOut && FStopTimer.isValid() && FStopTimer.elapsed() >= StopTimeoutMs)
        FStopTimedOut = true;
    if (FStopTimedOut) {
        if (sendToFFmpeg(QStringLiteral("q")))
            QThread::msleep(500);
        TerminateApp(FOptions.FFmpeg);
    }

    const bool hidden = FObserver.hideEncoderOutput();
    if (!hidden)
        ApplyNoiseFilter(FOutput);
    const TProgressValues values = ParseProgressLines(FOutput);
    if (values.bHalted)
        return;

    const int percent = ProgressPercent(values.Elapsed, FProgressTotal);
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
        const QString whole = FOutput.join(u'\n');
        const bool finished = whole.contains(QLatin1StringView("global headers:")) &&
                              whole.contains(QLatin1StringView("muxing overhead:"));
        FObserver.SetMemoText(percent == 100 || finished ? whole : Texts.PleaseWait, false);
    } else {
        FObserver.SetMemoText(FOutput.join(u'\n'), FOptions.bScrollToBottom);
    }
}
