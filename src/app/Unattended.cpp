#include "Unattended.h"

#include "TerminalObserver.h"

#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/driver/BatchDriver.h"
#include "base/driver/ListConvertHost.h"
#include "base/filelist/AnalysisPool.h"
#include "base/filelist/ExtFileInfo.h"
#include "base/filelist/FileListModel.h"
#include "base/filelist/RunParamsParser.h"
#include "base/media/ProbeCache.h"
#include "base/runner/RunnerError.h"
#include "base/session/AppSession.h"
#include "base/session/DriverTexts.h"
#include "base/state/ControlNames.h"
#include "base/state/SettingsState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace {

// The number of stop signals so far: the first stops the run, a later one ends it at once.
volatile std::sig_atomic_t gStopSignals = 0;

extern "C" void onStopSignal(int) {
    gStopSignals = gStopSignals + 1;
}

bool isSwitch(const QString& arg, QLatin1StringView name) {
    return arg.trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

// "-export=FILE": the value as written, quotes removed.
QString exportFile(const QStringList& args) {
    QString file;
    for (const QString& arg : args.first(RunParamsOptionsEnd(args))) {
        const QString a = arg.trimmed();
        if (a.startsWith(QLatin1StringView("-export="), Qt::CaseInsensitive)) {
            file = a.mid(8);
            file.remove(u'"');
        }
    }
    return file;
}

// Why the list stayed empty: arguments that were all ignored, list files that added nothing.
QString noRowsReason(qsizetype ignoredArgs, const QList<TListFileRead>& lists) {
    QStringList unusable;
    for (const TListFileRead& list : lists)
        if (list.Added == 0)
            unusable << u'"' + list.ListFile + u'"';
    QStringList reasons;
    if (ignoredArgs > 0)
        reasons << QStringLiteral("every file given was ignored");
    if (unusable.size() == 1)
        reasons << QStringLiteral("the list file ") + unusable.constFirst() +
                       QStringLiteral(" has no usable entries");
    else if (unusable.size() > 1)
        reasons << QStringLiteral("the list files ") + unusable.join(QStringLiteral(", ")) +
                       QStringLiteral(" have no usable entries");
    if (reasons.isEmpty())
        return QStringLiteral("no file was given");
    return reasons.join(QStringLiteral("; "));
}

} // namespace

bool DisplayAvailable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool WantsUnattendedRun(const QStringList& args, bool displayAvailable) {
    bool noGui = false;
    bool autoConvert = false;
    for (const QString& arg : args.first(RunParamsOptionsEnd(args))) {
        noGui = noGui || isSwitch(arg, QLatin1StringView("-nogui"));
        autoConvert = autoConvert || isSwitch(arg, QLatin1StringView("-autoconvert"));
    }
    const bool exporting = !exportFile(args).isEmpty();
    return noGui || ((autoConvert || exporting) && !displayAvailable);
}

void InstallStopHandlers() {
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Reads from FFmpeg's pipe go on after the signal; the flag is looked at on the next line.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int RunUnattended(const QStringList& args) {
    QTextStream err(stderr);
    // Normally done by main already; a stop during the start-up or the analysis is kept and ends
    // the run at the next check, before anything is half-written.
    InstallStopHandlers();

    // The command line is read by the session, as for the windows.
    TAppSession session(QCoreApplication::applicationDirPath());
    session.start({}, args);
    TAppParams& ap = session.params();
    const TAppStrings& strings = session.strings();
    TSettingsState& state = session.state();
    TFileListModel& list = session.fileList();
    const TCommandLineReport& read = session.commandLineReport();
    for (const TIgnoredInput& input : read.Ignored)
        err << IgnoredArgumentText(input.Arg, input.Why, input.ListFile) << '\n';
    for (const TListFileRead& listRead : read.ListFiles)
        if (!listRead.Error.isEmpty())
            err << "Could not read list file \"" << listRead.ListFile << "\": " << listRead.Error << '\n';
    // The files of the command line that were left out; a tool option names no file to convert.
    const auto ignored =
        std::count_if(read.Ignored.cbegin(), read.Ignored.cend(), [](const TIgnoredInput& input) {
            return input.ListFile.isEmpty() && input.Why != TIgnoredArgument::ToolMissing &&
                   input.Why != TIgnoredArgument::ToolsDirMissing;
        });
    const QStringList& missingProfiles = read.MissingProfiles;
    err.flush();
    if (!missingProfiles.isEmpty()) {
        // Converting with other settings than the ones asked for would waste the whole run.
        for (const QString& name : missingProfiles)
            err << "Profile not found: " << name << '\n';
        return ueEndedEarly;
    }
    if (gStopSignals != 0)
        return ueFailed;

    for (const QString& name : list.unrepresentableNames())
        err << "Skipped a file whose name is not valid text here: " << name << '\n';
    // Before the run, whose progress goes to the same stream through another writer.
    err.flush();

    const QString exportTo = ap.RunParams.ExportFile;
    if (!ap.RunParams.bAutoConvert && exportTo.isEmpty()) {
        err << "Nothing to do: give -autoconvert (or -export=FILE) with the files to convert.\n";
        return ueEndedEarly;
    }

    TExtInfoEnv infoEnv;
    infoEnv.Analysis = ap.FileAnalysis;
    infoEnv.bSplitChapters = ap.SplitChapters;
    infoEnv.MediaInfoLibrary = ap.MediaInfoDll;
    infoEnv.FFmpeg = ap.ffmpeg;
    infoEnv.FFprobe = ap.ffprobe;
    infoEnv.Strings = &strings;
    // Each file is probed once, on the pool: the conversion of the first row starts as soon as
    // it is read, while the later ones are read during its encoding.
    TProbeCache probes(ap.ffmpeg, ap.MediaInfoDll);
    infoEnv.Probes = &probes;
    TAnalysisPool analysis(list, infoEnv);
    analysis.start(false);

    TListConvertHost host(list, state, ap, session.encodingParams(), session.buildEnvironment(), &strings);
    host.setAnalysis(&analysis, &probes);
    TTerminalObserver observer(isatty(STDERR_FILENO) != 0, isatty(STDIN_FILENO) != 0);
    TBatchDriver driver(host, observer);
    driver.Texts = MakeDriverTexts(strings);
    observer.StopCount = [] { return int(gStopSignals); };
    observer.OnStop = [&driver, &list] {
        driver.requestStop();
        list.setStop(true); // ends the wait for a file still being analysed
    };
    observer.OnForceStop = [&driver] { driver.forceStop(); };
    // A row still being analysed is waited for; a stop during that wait is heard too.
    list.onProcessEvents = [&observer] { observer.processEvents(); };

    TBatchDriverOptions options;
    options.FFmpeg = ap.ffmpeg;
    options.LogDir = MakeLogDirPath(ap);
    options.BatPreview = ap.BatPreview;
    options.bKeepDates = state.checked(ControlNames::chKeepDates);
    options.bSaveHtml = state.checked(ControlNames::chSaveHtml);
    options.bScrollToBottom = ap.ScrollProgressToBottom;
    options.bAutoConvert = ap.RunParams.bAutoConvert;
    // The unattended run always ends with the program; it never powers the machine off.
    options.bAutoClose = true;
    options.Silent = ap.RunParams.Silent;
    options.AfterConversion = 0;
    if (!exportTo.isEmpty()) {
        options.bBatchMode = true;
        options.BatchFile = QFileInfo(exportTo).absoluteFilePath();
    }
    if (options.FFmpeg.isEmpty())
        options.FFmpeg = QStringLiteral("ffmpeg"); // named in the message, never run

    TRunResult result;
    try {
        result = driver.run(options);
    } catch (const ERunnerError& e) {
        // The system's words alone ("Permission denied") do not say which program it was.
        err << "Error: cannot run FFmpeg \"" << options.FFmpeg << "\": " << e.message() << '\n';
        return ueEndedEarly;
    }
    if (result.bNothingChecked) {
        // Say why nothing happened; the lines above name the arguments that were left out.
        if (list.rowCount() == 0)
            err << "Nothing to convert: " << noRowsReason(ignored, read.ListFiles) << ".\n";
        else
            err << "Nothing to convert: none of the " << list.rowCount() << " rows of the list is checked.\n";
    }
    if (result.bEndedEarly || result.bWriteFailed)
        return ueEndedEarly;
    if (!exportTo.isEmpty())
        err << "Exported to " << options.BatchFile << '\n';
    if (result.bStopped || result.ErrorCount > 0)
        return ueFailed;
    return ueAllConverted;
}
