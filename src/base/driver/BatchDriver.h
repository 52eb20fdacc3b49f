#pragma once

#include "base/driver/BatchScript.h"
#include "base/driver/ConvertHost.h"
#include "base/driver/ConvertObserver.h"
#include "base/driver/ErrorLog.h"
#include "base/driver/FileDates.h"
#include "base/driver/OutputCheck.h"
#include "base/driver/ProgressParser.h"
#include "base/driver/RunOutputs.h"

#include <QElapsedTimer>

#include <QString>
#include <QStringList>

#include <atomic>
#include <future>
#include <memory>

// The texts of a run; English by default, replaced by the language texts.
struct TDriverTexts {
    QString Converting = QStringLiteral("Converting");
    QString Done = QStringLiteral("Done");
    QString Error = QStringLiteral("Error");
    QString Aborted = QStringLiteral("Aborted");
    QString Skipped = QStringLiteral("Skipped");
    QString PleaseWait = QStringLiteral("Please wait...");
    QString ErrorsCaption = QStringLiteral("Errors");
    QString ProgressCaption = QStringLiteral("Conversion");
    QString FFmpegMissing = QStringLiteral("Could not find FFmpeg encoder!");
    QString CantCreateDirectory = QStringLiteral("Couldn't create directory \"%s\" !");
    QString DeleteUnfinished = QStringLiteral(
        "The conversion has been aborted.\n\nDo you want to delete a partially converted file:\n\n%s");
    QString CannotDeleteFile = QStringLiteral("Cannot delete file:\n\n%s");
    QString UnsafeBatchName =
        QStringLiteral("This file name cannot be written safely into a batch file:\n\n%s");
    QString CannotWriteScript = QStringLiteral("Cannot write file:\n\n%s");
    QString ExportIsInput =
        QStringLiteral("The script would replace a file of the list, so it was not written:\n\n%s");
    TProgressTexts Progress;
};

// How one run is to go.
struct TBatchDriverOptions {
    QString FFmpeg;          // the located FFmpeg program
    QString LogDir;          // a fresh folder name for the pass statistics of this run
    QString BatPreview;      // the preview script, removed with the pass logs
    bool bBatchMode = false; // write the command lines into BatchFile instead of running them
    QString BatchFile;
    bool bKeepDates = false;
    bool bSaveHtml = false;
    bool bScrollToBottom = false;
    bool bAutoConvert = false;
    bool bAutoClose = false;
    int Silent = 0;
    int AfterConversion = 0; // 0 nothing, 1 close the program, 2 power off
};

// How a run ended.
struct TRunResult {
    bool bEndedEarly = false; // FFmpeg missing, nothing checked, a naming, folder or setting error
    bool bStopped = false;    // the user stopped it
    bool bStopTimedOut = false;
    bool bQuitRequested = false;  // naming asked for the end of the program
    bool bWriteFailed = false;    // the exported script could not be written
    bool bNothingChecked = false; // the list held no checked row
    int CheckedCount = 0;
    int ErrorCount = 0;
};

// The "Convert" action without windows: walks the checked rows, runs FFmpeg for one or two
// passes, judges each job by its exit code, keeps the error log, and at the end cleans up,
// asks about a partial file and carries out the after-conversion action. In export mode the
// same loop writes the command lines into a script instead.
class TBatchDriver {
public:
    static constexpr int StopTimeoutMs = 2500;

    TBatchDriver(TConvertHost& host, TConvertObserver& observer);
    ~TBatchDriver();
    TBatchDriver(const TBatchDriver&) = delete;
    TBatchDriver& operator=(const TBatchDriver&) = delete;

    TDriverTexts Texts;

    // Runs the whole conversion. Throws ERunnerError when FFmpeg cannot be started (after the
    // clean-up has run).
    TRunResult run(const TBatchDriverOptions& options);

    // The abort button: sends "q" to FFmpeg and asks the loop to stop; after StopTimeoutMs the
    // next output line ends FFmpeg by force.
    void requestStop();
    // A stop that does not wait: FFmpeg and any probe are ended at once (a second Ctrl+C).
    void forceStop();
    // The line handler: called by the runner after every line of the current FFmpeg run.
    void onConsoleLine();

    bool isRunning() const { return FRunning; }
    bool stopRequested() const { return FStopRequested; }
    bool stopTimedOut() const { return FStopTimedOut; }
    const TErrorLog& errorLog() const { return FErrorLog; }
    TErrorLog& errorLog() { return FErrorLog; }
    const TBatchScript& script() const { return FScript; }
    // The shared output list of the current pass.
    const QStringList& Output() const { return FOutput; }
    QStringList& Output() { return FOutput; }
    const TProgressPosition& position() const { return FPos; }
    void setPosition(const TProgressPosition& pos) { FPos = pos; }
    qint64 progressTotal() const { return FProgressTotal; }
    void setProgressTotal(qint64 seconds) { FProgressTotal = seconds; }

private:
    bool stopFlag() const { return FStopRequested || FStopTimedOut; }
    int countChecked() const;
    void cleanUp(TRunResult& result);
    quint32 runPass(const QStringList& args, const QString& workDir);
    bool sendToFFmpeg(const QString& text);
    void failedPass(int row, const QString& input, quint32 exitCode);
    // The HTML report's file name for `output` by the output's rule for existing files, kept
    // for this run; empty when the rule skips it.
    QString htmlReportPath(const QString& output, int existsRule);
    // Looks at the output of a row FFmpeg ended with 0 on a thread of its own; the row is
    // reported by finishPendingRow once that is done.
    void startOutputCheck(int row, const QString& input, const QString& status, const TOutputCheckJob& check);
    // Reports the row whose output was being looked at, if that is done (or, with `wait`, once
    // it is). Rows are reported in their order: every report of a later row waits for it.
    void finishPendingRow(bool wait);
    // Marks the stop as timed out once StopTimeoutMs have passed since it was asked for.
    void noteStopTimeout();
    void showFilteredOutput();
    QString errorStatus(quint32 exitCode) const;
    // Lets events run and carries out the forced stop once the stop request has timed out;
    // called for every line and at least every 100 ms while FFmpeg is silent.
    void checkStop();
    // Lets events run; true when the run is to stop (ends probes at once).
    bool pollStop();
    void clearOutput();
    void resetOutputTracking();
    QString expand(const QString& text, const QString& arg) const;

    TConvertHost& FHost;
    TConvertObserver& FObserver;
    TBatchDriverOptions FOptions;
    TErrorLog FErrorLog;
    TBatchScript FScript;
    QStringList FOutput;
    TProgressPosition FPos;
    qint64 FProgressTotal = 0;
    bool FRunning = false;
    bool FStopRequested = false;
    bool FStopTimedOut = false;
    bool FLastRowTwoPass = false;
    bool FLogDirClaimed = false;
    QString FCurrentOutput;
    // The empty file the row in work made to hold its output name; an error that ends the run
    // before FFmpeg wrote to it must not leave it behind for a later run to take as finished.
    QString FReservedOutput;
    QElapsedTimer FStopTimer;
    TRunOutputs FRunOutputs;
    // What the line handler has already done with the shared output list.
    qsizetype FFilteredCount = 0; // entries filtered so far (the last of them may change)
    qsizetype FMemoSynced = 0;    // leading entries the memo shows as they are
    TProgressScan FScan;
    qsizetype FHiddenScanDone = 0;
    bool FSawHeaders = false;
    bool FSawOverhead = false;
    int FLastHidden = -1;
    // The converted row whose output is being looked at while the next one converts.
    struct TPendingRow {
        int Row = 0;
        QString Input;
        QString Output;
        QString Status;           // the success status naming left
        QStringList FFmpegOutput; // what FFmpeg printed, for the error log of a bad output
        std::future<TOutputVerdict> Verdict;
    };
    std::unique_ptr<TPendingRow> FPending;
    std::atomic<bool> FCancelChecks{false}; // ends the look at an output (a stop that timed out)
};
