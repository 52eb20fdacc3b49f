// The secondary windows the main window opens itself: file information, tools information,
// about and the update check. Each is created on first use and lives until the main window goes.
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/filelist/FileListModel.h"
#include "base/media/ToolsInfo.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/windows/FormAbout.h"
#include "gui/windows/FormCheckUpdate.h"
#include "gui/windows/FormFileInfo.h"
#include "gui/windows/FormMain.h"
#include "gui/windows/FormToolsInfo.h"
#include "gui/windows/OffGuiThread.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>

using namespace Qt::StringLiterals;

// Connects the four window actions and the two signals that act on all secondary windows together.
// FActions has to be filled beforehand, since a missing name yields a null action that can't be
// connected.
void TFormMain::connectWindowCommands() {
    connect(FActions.value(u"actShowHideFileInfo"_s), &QAction::triggered, this,
            [this] { toggleFileInfo(); });
    connect(FActions.value(u"actToolsInfo"_s), &QAction::triggered, this, [this] { showToolsInfo(); });
    connect(FActions.value(u"actAbout"_s), &QAction::triggered, this, [this] { showAbout(); });
    connect(FActions.value(u"actCheckUpdate"_s), &QAction::triggered, this, [this] { showCheckUpdate(); });
    connect(this, &TFormMain::stayOnTopChanged, this, [this] {
        // The list is built anew each time the signal fires, so it holds windows created after
        // this connection was made; those not opened yet are null and are skipped.
        for (QWidget* w : std::initializer_list<QWidget*>{FFileInfo, FToolsInfo, FAbout, FCheckUpdate})
            if (w)
                keepOnTop(w);
    });
    connect(this, &TFormMain::closingSecondaryWindows, this, [this] {
        for (QWidget* w : std::initializer_list<QWidget*>{FFileInfo, FToolsInfo, FAbout, FCheckUpdate})
            if (w)
                w->close();
    });
}

// Brings a window's stay-on-top flag in line with FStayOnTop. Nothing happens when the two already
// agree, which spares a visible window from being hidden and shown again.
void TFormMain::keepOnTop(QWidget* window) const {
    if (bool(window->windowFlags() & Qt::WindowStaysOnTopHint) == FStayOnTop)
        return;
    // Qt hides a window when its flags change, so its visibility has to be read first and restored
    // afterwards.
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, FStayOnTop);
    if (shown)
        window->show();
}

// Prefers the grid's current cell, then the first selected row, and gives -1 when there is
// neither.
int TFormMain::currentRow() const {
    const QList<int> selected = FGrid->selectedRowIndexes();
    return FGrid->currentIndex().isValid() ? FGrid->currentIndex().row() : selected.value(0, -1);
}

void TFormMain::toggleFileInfo() {
    if (FFileInfo && FFileInfo->isVisible()) {
        FFileInfo->close();
        return;
    }
    const int row = currentRow();
    // Without a usable current row the first one is shown. In an empty list row 0 is invalid too,
    // and showFileInfo then returns without opening anything.
    showFileInfo(FList.IsValidRowIndex(row) ? row : 0);
}

void TFormMain::showFileInfo(int row) {
    if (!FList.IsValidRowIndex(row))
        return;
    if (!FFileInfo) {
        FFileInfo = new TFormFileInfo(FAp, FStrings, this);
        // The stored settings are applied only at creation, so later openings keep the state the
        // window has by then.
        FFileInfo->applySettings(FMainSettings.FileInfo);
        keepOnTop(FFileInfo);
    }
    const QString file = FList.GetNgFullFileName(row);
    // A missing file is reported in the main window, but the information window still opens for
    // it.
    if (!QFileInfo(file).isFile())
        reportMissingFile(row);
    FFileInfo->show();
    FFileInfo->raise();
    // The window probes the file off the GUI thread, beside its other reads.
    FFileInfo->ShowFile(file);
}

void TFormMain::showToolsInfo() {
    if (!FToolsInfo) {
        FToolsInfo = new TFormToolsInfo(FAp, FStrings, this);
        keepOnTop(FToolsInfo);
    }
    FToolsInfo->showToolsInfo();
}

// Toggles the window once it exists. The first call only starts reading the versions, and the
// window is built when the result arrives.
void TFormMain::showAbout() {
    if (FAbout) {
        // The About key toggles the window.
        if (FAbout->isVisible()) {
            FAbout->close();
        } else {
            FAbout->show();
            FAbout->raise();
        }
        return;
    }
    // The versions come from running the tools: read off the GUI thread, then the window opens.
    struct TVersions {
        QString FFmpeg;
        QString MediaInfo;
    };
    // Copies for the worker, which then needn't read FAp while the GUI thread may be changing it.
    const QString ffmpeg = FAp.ffmpeg;
    const QString mediaInfo = FAp.MediaInfoDll;
    QAction* about = FActions.value(u"actAbout"_s);
    about->setEnabled(false); // one window, however often the key is pressed meanwhile
    // The first function does the slow work and touches no widgets; the second builds the window,
    // which Qt allows only on the GUI thread.
    runOffGuiThread<TVersions>(
        this,
        [ffmpeg, mediaInfo] {
            // An unset path leaves its version text empty, and that tool is not asked.
            return TVersions{ffmpeg.isEmpty() ? QString() : ToolVersionLine(ffmpeg),
                             mediaInfo.isEmpty() ? QString() : MediaInfoVersionText(mediaInfo)};
        },
        [this, about](const TVersions& v) {
            // Judged by the state at this moment: if a conversion began while the versions were
            // being read, the action stays disabled.
            about->setEnabled(!FConverting);
            if (FAbout)
                return;
            FAbout = new TFormAbout(FStrings, v.FFmpeg, v.MediaInfo, this);
            // The key that opens the window is handed over to close it as well.
            FAbout->setCloseShortcut(about->shortcut());
            FAbout->setDark(FAp.DarkStyle);
            keepOnTop(FAbout);
            FAbout->show();
            FAbout->raise();
        });
}

void TFormMain::showCheckUpdate() {
    if (!FCheckUpdate) {
        FCheckUpdate = new TFormCheckUpdate(FStrings, FUpdateSettings, this);
        keepOnTop(FCheckUpdate);
    }
    // Reached on every call, so reopening the window starts from showAndCheck again.
    FCheckUpdate->showAndCheck();
}

// Reports the missing file in the info label and in the row's status. Chapter rows keep their
// status, so for them only the label changes.
void TFormMain::reportMissingFile(int row) {
    if (!FList.IsValidRowIndex(row))
        return;
    const QString file = FList.GetNgFullFileName(row);
    // replace() alters the string it is called on, so it works on a copy and the text in the
    // string table keeps its placeholder for the next file.
    FInfoLabel->setText(QString(FStrings.Main.FileNotFound).replace(u"%s"_s, file));
    // The row is edited as a copy and takes effect only through setRow.
    TFileListRow r = FList.row(row);
    if (!r.isChapter()) {
        r.Status = FStrings.Main.FileNotFoundStatus;
        FList.setRow(row, r);
    }
}
