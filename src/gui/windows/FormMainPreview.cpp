// The main window's previews, command-line view and "Save BAT file...".
#include "base/builders/PreviewJob.h"
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/ToolLocators.h"
#include "base/core/Version.h"
#include "base/driver/CommandLineView.h"
#include "base/filelist/FileListModel.h"
#include "gui/preview/PreviewController.h"
#include "gui/preview/RowProbe.h"
#include "gui/preview/ScriptExport.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/windows/FormCmdLine.h"
#include "gui/windows/FormMain.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A name typed without an extension gets the one of the chosen filter; a name with one keeps
// it, and the extension decides the script's kind.
QString scriptFileName(const QString& chosen, int filter) {
    // An empty name, meaning a cancelled dialog, stays empty so that the caller can notice it.
    // "run" becomes "run.sh" with filter 1 and "run.bat" otherwise, while "run.v2" counts as
    // having an extension and is left alone.
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + (filter == 1 ? u".sh"_s : u".bat"_s);
}

} // namespace

// Creates the preview, script and command-line helpers as children of the window, which therefore
// deletes them, and connects their signals. The toolbar's preview buttons must exist already,
// because their menus are looked up here by object name.
void TFormMain::setupPreviews() {
    FPreview = new TPreviewController(FAp, FStrings, FState, FList, this);
    FScriptExport = new TScriptExport(FAp, FStrings, FState, FList, this);
    FCmdLineProbe = new TRowProbe(this);
    FFormCmdLine = new TFormCmdLine(FAp, FStrings, this);

    connect(FPreview, &TPreviewController::started, this, [this] { setPreviewRunning(true); });
    connect(FPreview, &TPreviewController::finished, this, [this] { setPreviewRunning(false); });
    connect(FPreview, &TPreviewController::failed, this,
            [this](const QString& message) { showPreviewMessage(message, true); });
    // closePreviewRequested is emitted both on closing and before a conversion, so stopPreview
    // serves both cases.
    connect(this, &TFormMain::closePreviewRequested, this, &TFormMain::stopPreview);
    connect(this, &TFormMain::closingSecondaryWindows, FFormCmdLine, &QWidget::close);
    // Refreshes the command line for the new row if its window is open. Passing false matters:
    // true would hide the visible window instead.
    connect(this, &TFormMain::selectedRowChanged, this, [this] {
        if (FFormCmdLine->isVisible())
            actShowCmdLineExecute(false);
    });
    connect(this, &TFormMain::commandTriggered, this, [this](const QString& name, int) {
        if (name == u"actPreview_Filters")
            startPreview(TPreviewKind::Filters, false, 0);
        else if (name == u"actPreview_Encoding")
            startPreview(TPreviewKind::Encoding, false, 0);
        else if (name == u"actShowCmdLine")
            actShowCmdLineExecute(true);
        else if (name == u"actSaveBAT")
            actSaveBATExecute();
    });
    // The "Start from N%" entries set the start request; the buttons themselves clear it.
    for (const auto& [button, kind] : {std::pair{u"btnPreview_Filters"_s, TPreviewKind::Filters},
                                       std::pair{u"btnPreview_Encoding"_s, TPreviewKind::Encoding}}) {
        auto* b = findChild<QToolButton*>(button);
        if (!b || !b->menu())
            continue;
        for (QAction* a : b->menu()->actions()) {
            // Removes earlier connections from this entry to the window; otherwise one click would
            // run the old handler as well as the new one.
            disconnect(a, &QAction::triggered, this, nullptr);
            const int percent = a->property("percent").toInt();
            connect(a, &QAction::triggered, this,
                    [this, kind, percent] { startPreview(kind, true, percent); });
        }
    }
    // The window is unlocked before any message appears, since a message box blocks until it is
    // answered and the lock would last as long.
    connect(FScriptExport, &TScriptExport::finished, this, [this](const TScriptExportResult& result) {
        setConverting(false);
        for (const QString& w : result.Warnings)
            showPreviewMessage(w, false);
        for (const QString& e : result.Errors)
            showPreviewMessage(e, true);
    });
}

// Shows a preview or script message, or hands it to the previewMessage callback if one is set, in
// which case no box opens. Empty messages are dropped.
void TFormMain::showPreviewMessage(const QString& text, bool error) {
    if (text.isEmpty())
        return;
    if (previewMessage) {
        previewMessage(text, error);
        return;
    }
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Warning, appName(), text, QMessageBox::Ok,
                    this);
    if (!error)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

// Prefers the current cell's row, then the first selected one, and returns -1 when there is
// neither, so callers have to check the result.
int TFormMain::previewRow() const {
    if (FGrid->currentIndex().isValid())
        return FGrid->currentIndex().row();
    return FGrid->selectedRowIndexes().value(0, -1);
}

// Also discards a pending "start from" position, so that it does not carry over into the next
// preview. The running flag is cleared here directly, without waiting for the finished signal,
// which lets a postponed close go through.
void TFormMain::stopPreview() {
    FPreview->stop();
    FPreview->clearStartRequest();
    setPreviewRunning(false);
}

// Does nothing during a conversion or with an empty list. That second test is what makes the
// fallback to row 0 below valid.
void TFormMain::startPreview(TPreviewKind kind, bool fromPercent, int percent) {
    if (FConverting || FList.rowCount() == 0)
        return;
    int row = previewRow();
    if (!FList.IsValidRowIndex(row)) {
        row = 0;
        FGrid->selectRow(0);
    }
    // The flag is reset before the start because the controller's started signal sets it; the
    // other order could wipe out the new preview's state.
    setPreviewRunning(false);
    FPreview->start(kind, row, fromPercent, percent);
}

// Has two callers: the user's command, which hides the window if it is open, and a change of the
// selected row, which refreshes it in place.
void TFormMain::actShowCmdLineExecute(bool byUser) {
    if (byUser && FFormCmdLine->isVisible()) {
        FFormCmdLine->hide();
        return;
    }
    FPreview->clearStartRequest();
    // On a selection change the row is the one ngUpdateSelectedRowFileInfo has just stored, not
    // the grid's current cell. An invalid row leads to an empty input name.
    const int row = byUser ? previewRow() : FSelectedRow;
    const QString input = FList.IsValidRowIndex(row) ? FList.GetNgFullFileName(row) : QString();
    // The lines are filled in by the callback once the probe has its result. FState is read at
    // that moment, so settings changed in the meantime are reflected.
    FCmdLineProbe->start(input, GetFFmpegExe(FAp), GetFFplayExe(FAp), FAp.MediaInfoDll, FStrings.Main.Auto,
                         [this](const TRowProbeResult& probe) {
                             FFormCmdLine->setLines(CommandLineViewLines(
                                 CommandLineViewBlocks(FState, probe.Info, probe.Env, probe.FileName)));
                         });
    // Shown at once, so that a second F2 hides it even before the probe is back.
    FFormCmdLine->setLines({});
    FFormCmdLine->SetLang();
    FFormCmdLine->setDark(FAp.DarkStyle);
    FFormCmdLine->show();
    FFormCmdLine->raise();
}

void TFormMain::actSaveBATExecute() {
    if (FConverting || FScriptExport->isRunning())
        return;
    int filter = 0;
    QString chosen;
    if (chooseScriptFile) {
        chosen = chooseScriptFile(&filter);
    } else {
        const QStringList filters = {FStrings.Main.dlgSaveBAT_Filter, FStrings.Main.dlgSaveBAT_FilterSh};
        QString selected = filters.first();
        chosen = QFileDialog::getSaveFileName(this, FActions.value(u"actSaveBAT"_s)->text().remove(u'&'),
                                              FDirBat, filters.join(u";;"_s), &selected);
        // The dialog reports the chosen filter as text, which is turned back into its position: 1
        // for the second filter, 0 for the first or an unrecognised one. scriptFileName uses it to
        // pick the extension.
        filter = filters.indexOf(selected) == 1 ? 1 : 0;
    }
    const QString fileName = scriptFileName(chosen, filter);
    // Cancelling leaves the name empty, and this return comes before the window is locked.
    if (fileName.isEmpty())
        return;
    // The lock is released by the finished handler set up in setupPreviews, so the export has to
    // end with that signal.
    setConverting(true);
    FScriptExport->start(fileName);
}
