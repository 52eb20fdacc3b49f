#pragma once

#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/driver/BatchDriver.h"
#include "base/filelist/FileListRow.h"
#include "base/state/SettingsState.h"

#include <QList>
#include <QString>

class TDriverSignals;

// Everything a conversion on a worker thread works on, copied from the windows when it starts:
// the windows keep theirs, and nothing the worker reads can change under it.
struct TConversionSetup {
    QList<TFileListRow> Rows;
    TAppParams App;
    TAppStrings Strings;
    TSettingsState State;
    TDriverTexts Texts;
    TBatchDriverOptions Options;
    QString RecoveryFile; // empty: no recovery file
};

// One conversion run on the thread that calls run(): the file list copy, the host, the driver
// reporting to `driverSignals`, and the recovery file that follows every finished row.
class TConversionRun {
public:
    TConversionRun(TConversionSetup setup, TDriverSignals& driverSignals);
    ~TConversionRun();
    TConversionRun(const TConversionRun&) = delete;
    TConversionRun& operator=(const TConversionRun&) = delete;

    // The whole run. A FFmpeg that cannot be started ends it with `runnerError` set.
    TRunResult run();
    const QString& runnerError() const { return FRunnerError; }
    // The recovery file could not be written (the run went on without it).
    const QString& recoveryError() const { return FRecoveryError; }

private:
    TConversionSetup FSetup;
    TDriverSignals& FSignals;
    QString FRunnerError;
    QString FRecoveryError;
};
