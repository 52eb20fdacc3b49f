/*
 * Carries one conversion from the GUI thread to a worker and back. start gathers rows, settings
 * and texts into a TConversionSetup and runs a TConversionRun on a new thread; meanwhile the
 * driver's signals update windows, rows and hooks. onThreadFinished then frees the worker, reports
 * the result and either closes the main window or runs the after-conversion action. FThread
 * doubles as the running flag: it is non-null from start until the worker has been waited for.
 */
#include "gui/convert/ConvertController.h"

#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/ThreadPriority.h"
#include "base/core/Version.h"
#include "base/driver/ConversionRun.h"
#include "base/driver/DriverSignals.h"
#include "base/driver/RecoveryFile.h"
#include "base/filelist/FileListModel.h"
#include "base/session/DriverTexts.h"
#include "base/state/ControlNames.h"
#include "base/state/SettingsState.h"
#include "gui/convert/PowerOff.h"
#include "gui/windows/FormErrors.h"
#include "gui/windows/FormPowerOff.h"
#include "gui/windows/FormProgress.h"
#include "gui/windows/QuestionBox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Four nice steps: each of FFmpeg's encoder threads weighs about a third of the window's thread.
constexpr int kEncoderNiceSteps = 4;

} // namespace

TConvertController::TConvertController(TAppParams& ap, TAppStrings& strings, TSettingsState& state,
                                       TFileListModel& list, QWidget* mainWindow)
    : QObject(mainWindow), FAp(ap), FStrings(strings), FState(state), FList(list), FMain(mainWindow),
      FSignals(new TDriverSignals(this)), FProgress(new TFormProgress(ap, strings, mainWindow)),
      FErrors(new TFormErrors(ap, strings, mainWindow)) {
    powerOff = [](QString* error) { return PowerOffThroughLogind(error); };
    dialogs.Ask = [this](const QString& t) {
        TQuestionBox box(FStrings, u"Vidarro"_s, t, false, FMain);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        return box.ask();
    };
    dialogs.Warning = [this](const QString& t) {
        QMessageBox box(QMessageBox::Warning, u"Vidarro"_s, t, QMessageBox::Ok, FMain);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
    };
    dialogs.Error = [this](const QString& t) { QMessageBox::critical(FMain, u"Vidarro"_s, t); };

    FProgress->connectDriver(*FSignals);
    FErrors->connectDriver(*FSignals);
    // Hooks are looked up when a signal arrives, so the window may fill them in after
    // construction; an empty one is skipped.
    connect(FSignals, &TDriverSignals::mainEnabledChanged, this, [this](bool on) {
        if (hooks.SetMainEnabled)
            hooks.SetMainEnabled(on);
    });
    connect(FSignals, &TDriverSignals::mainTitleChanged, this, [this](const QString& t) {
        if (hooks.SetMainTitle)
            hooks.SetMainTitle(t);
    });
    // The run works on its own rows, and the live list may have become shorter since, so an index
    // past its end is dropped.
    connect(FSignals, &TDriverSignals::rowStatusChanged, this, [this](int row, const QString& status) {
        if (!FList.IsValidRowIndex(row))
            return;
        FList.rowRef(row).Status = status;
        FList.notifyRowsChanged(row, row);
    });
    connect(FProgress, &TFormProgress::trayHintChanged, this, [this](const QString& hint) {
        if (hooks.TrayHint)
            hooks.TrayHint(hint);
    });
    // The driver waits for these: they are answered here, on the GUI thread.
    connect(
        FSignals, &TDriverSignals::warningAsked, this, [this](const QString& t) { dialogs.Warning(t); },
        Qt::BlockingQueuedConnection);
    connect(
        FSignals, &TDriverSignals::errorAsked, this, [this](const QString& t) { dialogs.Error(t); },
        Qt::BlockingQueuedConnection);
    // The answer is written through the caller's pointer, which stays valid because the emitting
    // thread is blocked until the lambda returns. Such a connection deadlocks if the signal is
    // emitted on the GUI thread itself.
    connect(
        FSignals, &TDriverSignals::questionAsked, this,
        [this](const QString& t, bool* answer) { *answer = dialogs.Ask(t); }, Qt::BlockingQueuedConnection);
    connect(
        FSignals, &TDriverSignals::errorsShownModal, this,
        [this] {
            FErrors->setModal(true);
            FErrors->exec();
            FErrors->setModal(false);
        },
        Qt::BlockingQueuedConnection);
    connect(FSignals, &TDriverSignals::errorsShown, this, [this](bool modal) {
        if (modal)
            return;
        FErrors->show();
        FErrors->raise();
    });
    // Just noted here; onThreadFinished acts on it once the worker is gone.
    connect(FSignals, &TDriverSignals::afterConversionRequested, this,
            [this](int a) { FAfterConversion = a; });
    connect(FSignals, &TDriverSignals::closeRequested, this, [this] { FCloseRequested = true; });
}

TConvertController::~TConvertController() {
    if (FThread) {
        // The windows are going away: nothing may wait for them any more.
        FSignals->setDetached(true);
        FSignals->requestStop();
        // The order matters: disconnecting stops new calls from being posted, and removing the
        // posted ones releases a worker blocked on an unanswered question. Without that, wait()
        // would hang, because this thread handles no events while it waits.
        disconnect(FSignals, nullptr, this, nullptr);
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
        FThread->wait();
        delete FThread;
        FThread = nullptr;
    }
}

TFormPowerOff* TConvertController::powerOffDialog() const {
    return FPowerOffDialog.data();
}

QString TConvertController::text(const QString& key) const {
    return FStrings.text(key);
}

TBatchDriverOptions TConvertController::makeOptions() const {
    TBatchDriverOptions o;
    o.FFmpeg = FAp.ffmpeg;
    o.LogDir = MakeLogDirPath(FAp);
    o.BatPreview = FAp.BatPreview;
    o.bKeepDates = FState.checked(ControlNames::chKeepDates);
    o.bSaveHtml = FState.checked(ControlNames::chSaveHtml);
    o.bScrollToBottom = FAp.ScrollProgressToBottom;
    o.bAutoConvert = FAp.RunParams.bAutoConvert;
    o.bAutoClose = FAp.RunParams.bAutoClose;
    o.Silent = FAp.RunParams.Silent;
    // A negative index is passed on as 0, the value onThreadFinished treats as no action.
    o.AfterConversion = std::max(0, FState.itemIndex(ControlNames::cbAfterConversion));
    return o;
}

bool TConvertController::start() {
    if (FThread)
        return false;
    TConversionSetup setup;
    setup.Rows = FList.rows();
    // Set before FAp goes into the setup, or the run would get the old value.
    FAp.KeepFileDates = FState.checked(ControlNames::chKeepDates);
    setup.App = FAp;
    setup.Strings = FStrings;
    setup.State = FState;
    setup.Texts = MakeDriverTexts(FStrings);
    setup.Options = makeOptions();
    setup.RecoveryFile = TRecoveryFile::pathFor(FAp);

    QList<qint64> durations;
    for (const TFileListRow& r : std::as_const(setup.Rows)) {
        if (!r.bActive)
            continue;
        qint64 ms = r.Duration;
        // A chapter counts with its own span: start 60000 and end 150000 give 90000. Without
        // usable bounds the row's Duration stands. Each active row adds one entry, so the list
        // stays in step with the active rows.
        if (r.isChapter() && r.ChapterStart >= 0 && r.ChapterEnd > r.ChapterStart)
            ms = r.ChapterEnd - r.ChapterStart;
        durations << ms;
    }
    FProgress->setBatchDurations(durations);
    FProgress->setRunning(true);
    // What the last run left is cleared before the thread starts; an old close request would
    // otherwise close the main window after this run.
    FResult = TRunResult();
    FAfterConversion = 0;
    FCloseRequested = false;
    FSignals->clearStop();
    FSignals->setDetached(false);
    FSignals->setHideEncoderOutput(FProgress->hideEncoderOutput());
    FSignals->setCloseAfterConversion(FProgress->closeAfterConversion());

    FRun = std::make_unique<TConversionRun>(std::move(setup), *FSignals);
    // The thread borrows this pointer; FRun owns the object and releases it only after the thread
    // has been waited for.
    TConversionRun* run = FRun.get();
    FThread = QThread::create([this, run] {
        // FFmpeg inherits the thread's nice value: the encoder's threads then leave the window
        // its share of the machine, and take all of it while the window has nothing to do.
        LowerCurrentThreadPriority(kEncoderNiceSteps);
        FResult = run->run();
    });
    FThread->setObjectName(u"conversion"_s);
    connect(FThread, &QThread::finished, this, &TConvertController::onThreadFinished);
    FThread->start();
    emit runStarted();
    return true;
}

void TConvertController::abort() {
    FProgress->abort();
}

void TConvertController::onThreadFinished() {
    // finished is emitted shortly before the thread really ends, and deleting a running QThread
    // aborts the program. After wait() it is also certain that the worker has finished writing
    // FResult.
    FThread->wait();
    delete FThread;
    FThread = nullptr;
    const QString runnerError = FRun->runnerError();
    FRun.reset();
    FProgress->setRunning(false);
    FProgress->StopElapsedTimeTimer();
    if (!runnerError.isEmpty())
        dialogs.Error(runnerError);
    if (hooks.TrayHint)
        hooks.TrayHint(appName());
    // A missing MainActive hook counts as a window in the background. A stop takes precedence over
    // errors: a stopped run with 3 errors is announced as stopped.
    if (hooks.TrayMessage && !(hooks.MainActive && hooks.MainActive()) && FResult.CheckedCount > 0) {
        QString message = text(u"Main.ConversionFinished"_s);
        if (FResult.bStopped)
            message = text(u"Main.ConversionStopped"_s);
        else if (FResult.ErrorCount > 0)
            message = ExpandAppString(text(u"Main.ConversionFinishedErrors"_s),
                                      QString::number(FResult.ErrorCount));
        hooks.TrayMessage(appName(), message);
    }
    // A copy, since a slot of runFinished may call start, which resets FResult.
    const TRunResult result = FResult;
    emit runFinished(result);
    // Closing wins over the after-conversion action, so no power-off countdown opens in that case.
    if (FCloseRequested || result.bQuitRequested) {
        if (hooks.CloseMain)
            hooks.CloseMain();
        return;
    }
    if (FAfterConversion != 0)
        doAfterConversion(FAfterConversion);
}

void TConvertController::doAfterConversion(int action) {
    if (action == 1) {
        if (hooks.CloseMain)
            hooks.CloseMain();
        return;
    }
    if (action != 2)
        return;
    // Shown without blocking; the dialog deletes itself on close, which turns FPowerOffDialog
    // null.
    auto* dialog = new TFormPowerOff(FStrings, powerOffSeconds, FMain);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    FPowerOffDialog = dialog;
    connect(dialog, &QDialog::accepted, this, [this] {
        QString error;
        // On failure the main window stays open; an empty powerOff function counts as a failure
        // with no reason text.
        if (!powerOff || !powerOff(&error)) {
            dialogs.Error(ExpandAppString(text(u"Main.PowerOffFailed"_s), error));
            return;
        }
        if (hooks.CloseMain)
            hooks.CloseMain();
    });
    dialog->show();
}
