/*
 * Writes the conversion script by running the batch driver in batch mode on a thread of its own.
 * start() gathers options and copies on the caller's thread; the new thread builds its own list,
 * host and observer from them and leaves the outcome in a shared result. When the thread has
 * finished, the object frees it and emits that result. One export runs at a time.
 */
#include "gui/preview/ScriptExport.h"

#include "base/builders/BuildEnvironment.h"
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/EncodingParams.h"
#include "base/core/ToolLocators.h"
#include "base/driver/BatchDriver.h"
#include "base/driver/ListConvertHost.h"
#include "base/filelist/FileListModel.h"
#include "base/runner/RunnerError.h"
#include "base/session/DriverTexts.h"
#include "base/state/ControlNames.h"
#include "base/state/SettingsState.h"

#include <QFileInfo>
#include <QThread>

#include <memory>

namespace {

// The export shows no progress; it only keeps the messages for the window.
class TExportObserver : public TConvertObserver {
public:
    void Warning(const QString& text) override { Result.Warnings << text; }
    void errorMessage(const QString& text) override { Result.Errors << text; }
    TScriptExportResult Result;
};

} // namespace

TScriptExport::TScriptExport(TAppParams& ap, const TAppStrings& strings, const TSettingsState& state,
                             const TFileListModel& list, QObject* parent)
    : QObject(parent), FAp(ap), FStrings(strings), FState(state), FList(list) {}

TScriptExport::~TScriptExport() {
    if (FThread) {
        // Disconnected first, so the finished handler cannot run on this object or free the thread
        // a second time. The wait lasts until the export has ended, as nothing here interrupts it.
        FThread->disconnect(this);
        FThread->wait();
        delete FThread;
    }
}

bool TScriptExport::start(const QString& fileName) {
    if (FThread)
        return false;
    // The return values are not needed: the tool paths are read from FAp, below and in the copy
    // the thread gets, so both calls must come before that copy.
    GetFFmpegExe(FAp);
    GetFFplayExe(FAp);

    TBatchDriverOptions options;
    options.FFmpeg = FAp.ffmpeg.isEmpty() ? QStringLiteral("ffmpeg") : FAp.ffmpeg; // named, never run
    options.LogDir = MakeLogDirPath(FAp);
    options.BatPreview = FAp.BatPreview;
    options.bKeepDates = FState.checked(ControlNames::chKeepDates);
    options.bSaveHtml = FState.checked(ControlNames::chSaveHtml);
    options.bScrollToBottom = FAp.ScrollProgressToBottom;
    options.bBatchMode = true;
    // Made absolute here, so the target no longer depends on the current directory once the thread
    // runs.
    options.BatchFile = QFileInfo(fileName).absoluteFilePath();

    // Copies: the window may change the list and the settings while the export runs.
    auto app = std::make_shared<TAppParams>(FAp);
    auto strings = std::make_shared<TAppStrings>(FStrings);
    auto state = std::make_shared<TSettingsState>(FState);
    auto rows = std::make_shared<QList<TFileListRow>>(FList.rows());
    auto result = std::make_shared<TScriptExportResult>();

    // The shared pointers are captured by value, so the copies live as long as the thread's
    // function needs them, whatever happens to the window's objects.
    FThread = QThread::create([app, strings, state, rows, result, options] {
        TFileListModel list;
        for (int i = 0; i < rows->size(); ++i) {
            list.insertRow(i, rows->at(i));
            list.setRow(i, rows->at(i)); // the row keeps its number
        }
        TEncodingParams ep;
        TListConvertHost host(list, *state, *app, ep,
                              ToolBuildEnvironment(app->ffmpeg, app->ffplay, strings->Main.Auto),
                              strings.get());
        TExportObserver observer;
        TBatchDriver driver(host, observer);
        driver.Texts = MakeDriverTexts(*strings);
        try {
            const TRunResult run = driver.run(options);
            // Set only when the run returns; after an exception it keeps its initial false and the
            // message joins the errors.
            observer.Result.bWritten = !run.bEndedEarly && !run.bWriteFailed;
        } catch (const ERunnerError& e) {
            observer.Result.Errors << e.message();
        }
        *result = observer.Result;
    });
    // With this object as context the handler runs on its thread, after the function has ended, so
    // the result is read without a lock.
    connect(FThread, &QThread::finished, this, [this, result] {
        FThread->deleteLater();
        // Reset before the signal, so a slot connected to finished can start the next export right
        // away.
        FThread = nullptr;
        emit finished(*result);
    });
    FThread->start();
    return true;
}
