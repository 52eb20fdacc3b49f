#pragma once

#include "base/driver/HtmlReport.h"
#include "base/driver/OutputNaming.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// The output name of one row and what naming asked for.
struct TRowNaming {
    QString OutputPath;
    QString Status; // the success status naming left ("Done", "OK - Renamed", ...)
    TNamingOutcome Outcome = TNamingOutcome::Named;
    QString Error;              // the message of an Error outcome
    bool bShowWarning = true;   // show the message in a warning box
    bool bQuitAfterRun = false; // naming asked for the end of the program once the run stops
    int ExistsRule = 0;         // 0 rename, 1 overwrite, 2 skip: also decides about the HTML report
};

// What a finished output turned out to be.
struct TOutputProbe {
    bool bReadable = false; // at least one video or audio stream was found in it
    qint64 DurationMs = 0;
    THtmlReportValues Values; // for the HTML report; only from a full probe
    bool bFull = true;        // the FFmpeg probe; false for the quick look of the MediaInfo library
};

// What the driver hands the host for one run.
struct TRunContext {
    // Probes end at once when this answers true (asked at least every 100 ms).
    std::function<bool()> StopRequested;
    // An output path planned or produced by an earlier row of this run.
    std::function<bool(const QString&)> IsTakenInRun;
};

// The command lines of one row, as text (shown, exported) and as argument vectors (run).
struct TRowJob {
    bool bInvalid = false; // a fragment holds the "ERROR" marker of an invalid setting
    bool bTwoPass = false;
    QString ParamsOnePass;
    QString Params1stPass;
    QString Params2ndPass;
    QStringList ArgsOnePass;
    QStringList Args1stPass;
    QStringList Args2ndPass;
    qint64 DurationMs = 0;
    qint64 StartOffsetMs = 0;
    qint64 EndOffsetMs = 0;
};

// The rest of the program as the batch driver sees it: the file list, the probe of the
// current input, output naming and the argument builders.
class TConvertHost {
public:
    virtual ~TConvertHost() = default;

    // Called before the driver looks at `row`: rows still being analysed get their results up to
    // it (a file split into chapters inserts its chapter rows). True when rows were inserted.
    virtual bool awaitRow(int row) {
        (void)row;
        return false;
    }
    // Called at the start of every run, before any other call.
    virtual void beginRun(const TRunContext& context) { FRun = context; }

    virtual int RowCount() const = 0;
    virtual bool isRowChecked(int row) const = 0;
    virtual QString rowInputPath(int row) const = 0;
    virtual bool IsChapterRow(int row) const = 0;
    // Builds the parameters once without a row; true when the run makes audio but no video.
    virtual bool prepareRun() = 0;
    // Probes the input; it stays the current file information until the next call.
    virtual void probeInput(const QString& path) = 0;
    virtual qint64 probedSeconds() const = 0;
    virtual quint64 probedFrameCount() const = 0;
    virtual TRowNaming nameOutput(int row, bool isChapter, const QString& doneStatus) = 0;
    virtual TRowJob buildJob(int row, const QString& input, const QString& output) = 0;
    // Probes a finished output: whether it is whole, and with `full` the values of its HTML
    // report. Without `full` a quick look that starts no program will do (bFull false then);
    // the driver asks again with `full` before it calls an output bad. Called on a thread of its
    // own while the driver goes on with the next row (never two at once): it may not touch the
    // list or the settings, and ends at once when `cancelled` answers true.
    virtual TOutputProbe probeOutput(const QString& output, bool full,
                                     const std::function<bool()>& cancelled) = 0;
    // True when `path` names an input of the list, however it is spelled.
    virtual bool isListedInput(const QString& path) const {
        (void)path;
        return false;
    }

protected:
    TRunContext FRun;
};
