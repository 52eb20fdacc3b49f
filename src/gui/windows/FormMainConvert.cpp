// The main window's side of a conversion: starting it, following it, and the recovery of an
// unfinished one.
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/driver/RecoveryFile.h"
#include "base/filelist/FileListModel.h"
#include "gui/convert/ConvertController.h"
#include "gui/models/ListAdder.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/windows/FormErrors.h"
#include "gui/windows/FormMain.h"
#include "gui/windows/FormProgress.h"
#include "gui/windows/QuestionBox.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QSystemTrayIcon>
#include <QTimer>

using namespace Qt::StringLiterals;

// Ties the conversion controller to the main window and decides when a conversion may begin. The
// controller acts on the window through hooks, while the window's commands reach it through
// commandTriggered. startConversion serves both the Convert command and an automatic start, and
// waits for FAdder if files are still being read. Without an automatic start, startUpConversion
// offers to bring back the rows of an unfinished run. initConversion has to come before the
// others, since startConversion uses FConvert without a check.
void TFormMain::initConversion() {
    FConvert = new TConvertController(FAp, FStrings, FState, FList, this);
    TConvertWindowHooks& h = FConvert->hooks;
    // The hook speaks of the window being enabled, setConverting of it being locked, hence the
    // negation.
    h.SetMainEnabled = [this](bool on) { setConverting(!on); };
    h.SetMainTitle = [this](const QString& title) { setWindowTitle(title); };
    h.CloseMain = [this] {
        // Closing hides the window; a window hidden first would not end the program.
        FConvert->progressWindow()->hide();
        close();
    };
    h.MainActive = [this] { return isActiveWindow(); };
    h.TrayMessage = [this](const QString& title, const QString& message) {
        if (FTray && QSystemTrayIcon::isSystemTrayAvailable())
            FTray->showMessage(title, message);
    };
    h.TrayHint = [this](const QString& hint) {
        if (FTray)
            FTray->setToolTip(hint);
    };
    // Handles three of the announced commands and ignores the other names, which setupPreviews
    // listens for on the same signal.
    connect(this, &TFormMain::commandTriggered, this, [this](const QString& name, int) {
        if (name == u"actConvert"_s) {
            startConversion();
        } else if (name == u"actShowProgressWindow"_s) {
            FConvert->progressWindow()->show();
            FConvert->progressWindow()->raise();
        } else if (name == u"actShowHideFormErrors"_s) {
            TFormErrors* errors = FConvert->errorsWindow();
            errors->setVisible(!errors->isVisible());
            if (errors->isVisible())
                errors->raise();
        }
    });
    connect(this, &TFormMain::closingSecondaryWindows, this, [this] {
        FConvert->progressWindow()->hide();
        FConvert->errorsWindow()->hide();
    });
}

void TFormMain::startConversion() {
    // FConvertPending covers the wait for the adder, when the controller is not running yet;
    // without it a second request would connect a second start.
    if (FConvert->isRunning() || FConvertPending)
        return;
    // With rows but no selection, the first row is selected before the conversion begins.
    if (FList.rowCount() > 0 && FGrid->selectionModel() && !FGrid->selectionModel()->hasSelection())
        FGrid->selectRow(0);
    emit closePreviewRequested();
    if (FAdder->busy()) {
        // The rows the conversion works on must be complete: a file that is still being read
        // may yet become several chapter rows.
        FConvertPending = true;
        // Locks the window during the wait, so the list cannot be edited between the request and
        // the start.
        setConverting(true);
        // The single-shot connection is dropped after the first finished signal; a lasting one
        // would start a conversion after every later add. The pending flag and the lock are
        // cleared before start, which applies its own lock through the SetMainEnabled hook.
        connect(
            FAdder, &TListAdder::finished, this,
            [this] {
                FConvertPending = false;
                setConverting(false);
                FConvert->start();
            },
            Qt::SingleShotConnection);
        return;
    }
    FConvert->start();
}

void TFormMain::startUpConversion() {
    if (FAp.RunParams.bAutoConvert) {
        // The zero delay moves the start into the event loop, after the current start-up code has
        // returned. Recovery is not offered on this path, so no question holds up an automatic
        // run.
        QTimer::singleShot(0, this, [this] { startConversion(); });
        return;
    }
    offerRecovery();
}

// Returns true when rows were put back into the list, and false when there was nothing to recover
// or the user declined. A given ask callback takes the place of the question box.
bool TFormMain::offerRecovery(const std::function<bool(const QString&)>& ask) {
    const QString path = TRecoveryFile::pathFor(FAp);
    if (!TRecoveryFile::isOrphaned(path))
        return false;
    const QList<TFileListRow> rows = TRecoveryFile::unfinishedRows(path);
    if (rows.isEmpty()) {
        QFile::remove(path);
        return false;
    }
    const QString question = ExpandAppString(FStrings.Main.RestoreUnfinished, QString::number(rows.size()));
    const bool yes = ask ? ask(question) : TQuestionBox(FStrings, u"Vidarro"_s, question, true, this).ask();
    // The file goes whatever the answer, so the same run is not offered twice. The rows were
    // already read into memory and remain usable below.
    QFile::remove(path);
    if (!yes)
        return false;
    for (const TFileListRow& r : rows) {
        // A chapter row is put back as it was stored, because its path alone would not tell which
        // chapter it is. An ordinary file is added by path and analysed again by the call after
        // the loop.
        if (r.isChapter())
            FList.insertRow(FList.rowCount(), r);
        else
            FList.AddToList(r.fullPath(), true);
    }
    FAdder->startAnalysis();
    CalcFooter();
    InitControls();
    return true;
}
