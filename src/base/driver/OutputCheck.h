#pragma once

#include "base/core/WriteResult.h"
#include "base/driver/ConvertHost.h"
#include "base/driver/FileDates.h"

#include <QString>

#include <functional>

// A row whose FFmpeg run ended with 0, waiting for its output to be looked at.
struct TOutputCheckJob {
    QString Output;
    qint64 ExpectedMs = 0;       // the length the job asked for; 0 when unknown
    QString ReportPath;          // where the HTML report goes; empty for none
    TFileDates Dates;            // given to the output when valid
    bool bCreatedOutput = false; // this row made the file: a bad one is removed again
};

// What the look at a finished output found.
struct TOutputVerdict {
    bool bCancelled = false; // a stop ended the probe, which then proves nothing
    bool bBad = false;       // unreadable, or shorter than the job by more than 5 % and 1 s
    QString Finding;         // what is wrong with a bad output
    TWriteResult Report;     // the HTML report's write; success when none was asked for
};

// Probes the output, judges it, writes the HTML report of a good one, removes a bad (or empty)
// file this row created and gives the output the kept dates. Touches nothing but the output and
// its report, so it may run on a thread of its own while the next row converts.
// A quick look is judged first; an output it finds bad is probed in full before the verdict, so
// only the full probe ever calls an output bad.
using TOutputProber =
    std::function<TOutputProbe(const QString& output, bool full, const std::function<bool()>& cancelled)>;
TOutputVerdict CheckFinishedOutput(const TOutputCheckJob& job, const TOutputProber& probe,
                                   const std::function<bool()>& cancelled);
