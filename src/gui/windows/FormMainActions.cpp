// The main window's commands, their enabling and the file list's operations.
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/Version.h"
#include "base/filelist/FileListColumns.h"
#include "base/filelist/FileListModel.h"
#include "base/filelist/GridInfo.h"
#include "base/filelist/MediaFileTypes.h"
#include "base/state/SettingsState.h"
#include "gui/models/FileListItemModel.h"
#include "gui/models/ListAdder.h"
#include "gui/widgets/DesktopIntegration.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/widgets/GridFooter.h"
#include "gui/widgets/SettingsPanel.h"
#include "gui/windows/FormFileInfo.h"
#include "gui/windows/FormMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Binds the main window's named actions to their handlers and keeps enabling, captions and footer
// in step with the file list. Handlers that change rows or check marks directly finish with
// InitControls, which derives the enabled state afresh from the list and the grid's selection.
// Files chosen in a dialog or dropped on the window are passed to FAdder. Two flags are shared
// throughout: FConverting locks commands, drops and closing while a conversion runs, and FChanging
// keeps InitControls from running inside itself or in the middle of a language change.
constexpr auto kHomePageUrl = u"https://github.com/vidarro/vidarro";

// Commands carried out by other parts of the program (conversion, previews, the command line, the
// options): the window only announces them. The settings panel runs its own commands; the
// secondary windows the window opens itself are connected in connectWindowCommands.
constexpr const char16_t* kForwardedCommands[] = {
    u"actConvert", u"actShowHideFormErrors", u"actShowProgressWindow", u"actShowCmdLine",
    u"actSaveBAT", u"actPreview_Filters",    u"actPreview_Encoding",   u"actShowOptions",
};

// Turns the two-character sequences \n and \t of a stored text into a real line feed and tab, then
// puts arg in place of the first %s. The order matters: arg is often a path, and inserting it
// first would let a folder such as C:\new lose its \n to the escape replacement.
QString expand(const QString& text, const QString& arg) {
    QString t = text;
    t.replace(u"\\n"_s, u"\n"_s).replace(u"\\t"_s, u"\t"_s);
    const qsizetype at = t.indexOf(u"%s"_s);
    // Without a %s the text comes back with just its escapes converted and arg is dropped. The 2
    // in the replacement is the length of "%s", and a second %s would stay in the text as it is.
    if (at >= 0)
        t.replace(at, 2, arg);
    return t;
}

} // namespace

// Looks up actions by name in FActions and connects their triggered signal, so a name here has to
// match its registration exactly. Qt makes no connection for a null sender and merely logs a
// warning, which means a misspelt name shows up as a command that does nothing.
void TFormMain::connectActions() {
    const auto on = [this](const QString& name, auto&& slot) {
        connect(FActions.value(name), &QAction::triggered, this, std::forward<decltype(slot)>(slot));
    };
    // The name is copied into the lambda because the loop's own variable is gone by the time the
    // action fires. Listeners of commandTriggered tell the commands apart by this string.
    for (const char16_t* n : kForwardedCommands) {
        const QString name = QString::fromUtf16(n);
        on(name, [this, name] { emit commandTriggered(name, 0); });
    }
    on(u"actAddFiles"_s, [this] { addFilesFromDialog(); });
    on(u"actAddFolder"_s, [this] { addFolderFromDialog(); });
    // CalcFooter is called here although InitControls calls it too: InitControls returns early
    // while FChanging is set, and the totals must follow the removed rows even then.
    on(u"actRemoveChecked"_s, [this] {
        FList.removeChecked();
        CalcFooter();
        InitControls();
    });
    // Adding is cancelled before the list is emptied; in the opposite order, an add still in
    // progress could put rows into the cleared list.
    on(u"actClearFileList"_s, [this] {
        FAdder->cancel();
        FList.Clear();
        CalcFooter();
        InitControls();
    });
    on(u"actCheckAll"_s, [this] {
        FList.checkAll(true);
        InitControls();
    });
    on(u"actUncheckAll"_s, [this] {
        FList.checkAll(false);
        InitControls();
    });
    on(u"actInvertSelection"_s, [this] {
        FList.invertChecks();
        InitControls();
    });
    // Works on the rows selected in the grid, which are independent of the check marks: selecting
    // a row does not check it, and the selection stays the source of the rows here.
    on(u"actCheckSelected"_s, [this] {
        FList.setChecked(FGrid->selectedRowIndexes(), true);
        InitControls();
    });
    on(u"actUncheckSelected"_s, [this] {
        FList.setChecked(FGrid->selectedRowIndexes(), false);
        InitControls();
    });
    on(u"actRenumFiles"_s, [this] {
        FList.RenumNg();
        InitControls();
    });
    on(u"actLoadFileList"_s, [this] { loadListFromDialog(); });
    on(u"actSaveFileList"_s, [this] { saveListFromDialog(); });
    on(u"actExploreDirectory"_s, [this] { exploreDirectory(); });
    on(u"actShowSelectedFileProperties"_s, [this] { showFileProperties(); });
    on(u"actStayOnTop"_s, [this](bool checked) { setStayOnTop(checked); });
    on(u"actMinimizeToTray"_s, [this] { minimizeToTray(); });
    on(u"actShowHideMainWindow"_s, [this] { showHideMainWindow(); });
    on(u"actHelp"_s, [] { OpenWithDefaultHandler(QString::fromUtf16(kHomePageUrl) + u"/wiki"_s); });
    on(u"actGoToHomePage"_s, [] { OpenWithDefaultHandler(QString::fromUtf16(kHomePageUrl)); });
    on(u"actGoToDonation"_s, [] { OpenWithDefaultHandler(QString::fromUtf16(kHomePageUrl)); });
    on(u"actGoToFacebook"_s, [] { OpenWithDefaultHandler(QString::fromUtf16(kHomePageUrl)); });
    on(u"actGoToTwitter"_s, [] { OpenWithDefaultHandler(QString::fromUtf16(kHomePageUrl)); });
    connectWindowCommands();
    // The condition is tested when the key is pressed, so a changed FEscExit takes effect without
    // reconnecting. InitControls disables the action under the same setting.
    on(u"actEsc"_s, [this] {
        if (FEscExit && !FConverting)
            close();
    });
    on(u"actExit"_s, [this] { close(); });
    // The position in FColumnActions is the column number, and a null entry stands for a column
    // that has no menu item. Inserting an entry in the middle would therefore make the later items
    // act on the wrong columns.
    for (int c = 0; c < FColumnActions.size(); ++c) {
        if (QAction* a = FColumnActions[c])
            connect(a, &QAction::triggered, this, [this, a, c] {
                // Toggles, whatever the check mark showed when the action ran.
                FGrid->setColumnHidden(c, !FGrid->isColumnHidden(c));
                // The mark is read back from the grid instead of being assumed. setChecked does
                // not emit triggered, so this cannot toggle the column a second time.
                a->setChecked(!FGrid->isColumnHidden(c));
                FFooter->fitColumns();
                FFooter->update();
            });
    }
}

// Sets the visible texts again from the current strings, and can be repeated after each language
// change. An action without a textKey property keeps the text it has.
void TFormMain::applyTexts() {
    for (QAction* a : std::as_const(FActions)) {
        const QString key = a->property("textKey").toString();
        if (key.isEmpty())
            continue;
        a->setText(text(key));
        a->setToolTip(text(key));
        a->setStatusTip(text(key));
    }
    for (int c = 0; c < FColumnActions.size(); ++c)
        if (QAction* a = FColumnActions[c])
            a->setText(FileListColumnMenuCaption(TFileListColumn(c), &FStrings));
    for (auto it = FMenus.cbegin(); it != FMenus.cend(); ++it)
        it.value()->setTitle(text(it.key()));
    FColumnsMenu->setTitle(text(u"Main.mnuColumns"_s));
    // The toolbar's buttons carry short texts of their own.
    const std::pair<const char16_t*, const char16_t*> buttons[] = {
        {u"actAddFiles", u"Main.btnAdd"},
        {u"actAddFolder", u"Main.btnAddFolder"},
        {u"actRemoveChecked", u"Main.btnRemove"},
        {u"actConvert", u"Main.btnConvert"},
        {u"actShowOptions", u"Main.btnOptions"},
        {u"actGoToHomePage", u"Main.btnHomePage"},
        {u"actShowHideFileInfo", u"Main.btnFileInfo"},
        {u"actAbout", u"Main.btnAbout"},
    };
    // Icon text set explicitly takes precedence over the action's normal text on toolbar buttons,
    // so the menu keeps its long caption while the button shows the short one. The names in the
    // table must be registered actions, as the looked-up pointer is used directly.
    for (const auto& [name, key] : buttons)
        FActions.value(QString::fromUtf16(name))->setIconText(text(QString::fromUtf16(key)));
    const QString startFrom = text(u"Main.StartFrom_Percent"_s);
    // Buttons without a menu have no start positions and are passed over. For the others the
    // caption is built from the entry's percent property: 25 becomes "25%" and takes the place of
    // %s in the translated text.
    for (QToolButton* b : FMainToolbar->findChildren<QToolButton*>()) {
        if (!b->menu())
            continue;
        for (QAction* a : b->menu()->actions())
            a->setText(expand(startFrom, QString::number(a->property("percent").toInt()) + u"%"_s));
    }
    FModel->setStrings(&FStrings);
}

void TFormMain::requestInitControls() {
    // A change while the timer runs does not restart it: one refresh per burst.
    if (!FInitTimer.isActive())
        FInitTimer.start();
}

// Recomputes the commands' enabling, the state-dependent captions and the footer from one snapshot
// of the list. A call arriving while FChanging is set is dropped, not queued, so whoever sets the
// flag has to call this method after clearing it, as SetLang does.
void TFormMain::InitControls() {
    if (FChanging)
        return;
    FChanging = true;
    const TGridInfo gi = GetGridInfo(FList, FGrid->selectedRowIndexes());
    const bool work = !FConverting;
    // During a conversion work is false and the condition passed in no longer counts, so a refresh
    // in that time cannot switch a command back on. Names missing from FActions are skipped.
    const auto enable = [this, work](const QString& name, bool on) {
        if (QAction* a = FActions.value(name))
            a->setEnabled(work && on);
    };
    const bool rows = gi.RowCount > 0;
    for (const QString& n :
         {u"actSaveFileList"_s, u"actClearFileList"_s, u"actInvertSelection"_s, u"actRenumFiles"_s,
          u"actShowHideFileInfo"_s, u"actPreview_Filters"_s, u"actPreview_Encoding"_s})
        enable(n, rows);
    const bool checked = gi.CheckedCount > 0;
    for (const QString& n : {u"actConvert"_s, u"actRemoveChecked"_s, u"actSaveBAT"_s})
        enable(n, checked);
    // With 5 rows, all checked, "check all" is off (5 < 5 fails) and "uncheck all" is on (0
    // unchecked is not 5). With 2 of 5 checked both are on, and with none checked just "check all"
    // is.
    enable(u"actCheckAll"_s, rows && gi.CheckedCount < gi.RowCount);
    enable(u"actUncheckAll"_s, rows && gi.UncheckedCount != gi.RowCount);
    enable(u"actCheckSelected"_s, gi.SelectedUncheckedCount > 0);
    enable(u"actUncheckSelected"_s, gi.SelectedCheckedCount > 0);
    enable(u"actExploreDirectory"_s, gi.SelectedCount > 0);
    enable(u"actShowSelectedFileProperties"_s, gi.SelectedCount > 0);
    const QList<int> selected = FGrid->selectedRowIndexes();
    // The current cell's row comes first, then the first selected row, then -1 when there is
    // neither. exploreDirectory picks its row in the same way, so the folder named in the caption
    // is the one the command opens.
    const int row = FGrid->currentIndex().isValid() ? FGrid->currentIndex().row() : selected.value(0, -1);
    FActions.value(u"actExploreDirectory"_s)
        ->setText(expand(text(u"Main.actExploreDirectory"_s), FList.GetNgDirectory(row)));
    // The caption depends on whether the window is visible, so InitControls has to follow a show
    // or hide; minimizeToTray and showHideMainWindow both end with it.
    FActions.value(u"actShowHideMainWindow"_s)
        ->setText(text(isVisible() ? u"Main.actMinimizeToTray"_s : u"Main.actShowMainWindow"_s));
    enable(u"actEsc"_s, FEscExit);
    FSettingsPanel->setFileListHasRows(rows);
    CalcFooter();
    // The flag must be cleared on the way out. An early return added between here and the point
    // where it is set would block later refreshes.
    FChanging = false;
}

// Locks or unlocks the window as a whole. FConverting is changed first because InitControls, the
// closing code and the drop handlers read it.
void TFormMain::setConverting(bool on) {
    FConverting = on;
    FMainToolbar->setEnabled(!on);
    FListToolbar->setEnabled(!on);
    FGrid->setEnabled(!on);
    FSettingsPanel->setEnabled(!on);
    for (QAction* a : std::as_const(FActions))
        a->setEnabled(!on);
    // The loop above enables all actions, even those with nothing to act on, such as Convert when
    // no row is checked. These two calls narrow that down again and so must come after it.
    if (!on) {
        FSettingsPanel->initControls(); // the panel's own enabling rules
        InitControls();
    }
}

void TFormMain::CalcFooter() {
    // The leading :: selects the free function; without it the name would resolve to this method.
    FFooterValues = ::CalcFooter(FList, &FStrings);
    QStringList captions;
    // Captions are collected for hidden columns too, so that the position in the list equals the
    // column number.
    for (int c = 0; c < FileListColumnCount; ++c)
        captions << FFooterValues.caption(TFileListColumn(c));
    FFooter->setCaptions(captions);
}

// Brings the menu's marks in line with the grid after columns were hidden or shown by other means.
// setChecked does not fire triggered, so no column is toggled by it.
void TFormMain::InitColVisibleActions() {
    for (int c = 0; c < FColumnActions.size(); ++c)
        if (QAction* a = FColumnActions[c])
            a->setChecked(!FGrid->isColumnHidden(c));
}

// --- adding

void TFormMain::UpdateInitialFolders(const QString& folder) {
    // The dialogs share one starting folder: choosing in one of them moves the others there as
    // well.
    FDirOpenFiles = FDirFolder = FDirBat = FDirListOpen = FDirListSave = folder;
}

void TFormMain::addFilesFromDialog() {
    QStringList files;
    // A chooseFiles callback, when set, replaces the dialog, and its result then takes the same
    // path as the user's choice.
    if (chooseFiles) {
        files = chooseFiles();
    } else {
        // Rewrites a "label|patterns" filter into Qt's form: "Media|*.avi;*.mkv" becomes "Media
        // (*.avi *.mkv)". This holds for a single label and pattern pair, since each | opens a
        // bracket and just one is closed at the end.
        const QString filter = MediaFileDialogFilter(text(u"Main.dlgOpen_Filter1"_s))
                                   .replace(u'|', u" ("_s)
                                   .replace(u';', u' ') +
                               u")"_s;
        files = QFileDialog::getOpenFileNames(this, QString(), FDirOpenFiles, filter);
    }
    // An empty result means the dialog was cancelled; the starting folders then stay as they were.
    if (files.isEmpty())
        return;
    UpdateInitialFolders(QFileInfo(files.first()).absolutePath());
    FAdder->addFiles(files);
}

void TFormMain::addFolderFromDialog() {
    const QString folder =
        chooseFolder ? chooseFolder() : QFileDialog::getExistingDirectory(this, QString(), FDirFolder);
    if (folder.isEmpty())
        return;
    // The chosen folder itself becomes the next starting point, not its parent, whereas for files
    // it is the folder that contains the first one.
    UpdateInitialFolders(folder);
    FAdder->addFolder(folder);
}

void TFormMain::loadListFromDialog() {
    const QString filter = text(u"Main.dlgOpenFileList_Filter"_s);
    const QString file = chooseListToLoad
                             ? chooseListToLoad()
                             : QFileDialog::getOpenFileName(this, QString(), FDirListOpen, filter);
    if (file.isEmpty())
        return;
    UpdateInitialFolders(QFileInfo(file).absolutePath());
    FAdder->loadFileList(file);
}

void TFormMain::saveListFromDialog() {
    QString file;
    if (chooseListToSave) {
        file = chooseListToSave();
    } else {
        // A dialog object is used instead of the static call because the default suffix has to be
        // set on it: a typed "films" comes back as "films.lst".
        QFileDialog dialog(this, QString(), FDirListSave, text(u"Main.dlgSaveFileList_Filter"_s));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(u"lst"_s);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().first();
    }
    if (file.isEmpty())
        return;
    // A failed write is reported with the message carried by the result; a successful one passes
    // silently.
    if (const TWriteResult saved = FList.saveFileList(file); !saved)
        showWarning(saved.message());
}

void TFormMain::dropPaths(const QStringList& paths) {
    QStringList kept;
    // Keeps the order of the dropped paths and leaves out empty ones and those longer than 4096
    // characters; a path of exactly 4096 still passes. If nothing remains, the adder is not
    // called.
    for (const QString& p : paths)
        if (!p.isEmpty() && p.size() <= 4096)
            kept << p;
    if (kept.isEmpty())
        return;
    FAdder->drop(kept, FAp.DragAcceptDirectories);
}

void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the later move and drop events to a widget that accepted the drag on entry. Here
    // the test is just for URLs; dropEvent sorts out which of them are local files.
    if (event->mimeData()->hasUrls() && !FConverting)
        event->acceptProposedAction();
}

void TFormMain::dragMoveEvent(QDragMoveEvent* event) {
    // The test is repeated on each move, since a conversion may have started after the drag
    // entered the window.
    if (event->mimeData()->hasUrls() && !FConverting)
        event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* event) {
    if (FConverting)
        return;
    QStringList paths;
    // URLs that do not name a local file, such as web addresses, are skipped. If none is left,
    // dropPaths receives an empty list and returns without effect.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    dropPaths(paths);
}

// Returns the position in FIcons of a type's icon and creates the icon on first request.
// FIconIndexes remembers these positions, so icons may be appended to FIcons but not removed or
// reordered.
int TFormMain::iconIndexFor(const QString& fileType) {
    const auto it = FIconIndexes.constFind(fileType);
    if (it != FIconIndexes.cend())
        return it.value();
    QIcon icon;
    if (fileType == u".CHAPTER"_s) {
        icon = QIcon(u":/icons/chapter.svg"_s);
    } else {
        // The theme's picture of the type, else of its family ("video-x-generic").
        const QStringList names = fileType.split(u'\t');
        // The type string holds tab-separated parts, of which the second is the exact theme name
        // and the third the family name. value() gives an empty string for a missing part, so a
        // short type string ends at the built-in icon below.
        icon = QIcon::fromTheme(names.value(1), QIcon::fromTheme(names.value(2)));
        if (icon.isNull())
            icon = QIcon(u":/icons/media.svg"_s);
    }
    FIcons.append(icon);
    // Runs after the append, so the new icon's index is the size minus one: 0 for the first icon,
    // 1 for the second.
    FIconIndexes.insert(fileType, int(FIcons.size()) - 1);
    return int(FIcons.size()) - 1;
}

// --- the selected file

void TFormMain::ngUpdateSelectedRowFileInfo() {
    // The row was noted earlier and may have been removed since, so it is checked again before
    // use. For an invalid row the title and FSelectedRow keep their last values.
    const int row = FPendingSelectedRow;
    if (!FList.IsValidRowIndex(row))
        return;
    // Must be stored before selectedRowChanged is emitted below, because the open command-line
    // window reads FSelectedRow in answer to that signal.
    FSelectedRow = row;
    setWindowTitle(appFullVersion() + u" - "_s + FList.GetNgFullFileName(row));
    FActions.value(u"actExploreDirectory"_s)
        ->setText(expand(text(u"Main.actExploreDirectory"_s), FList.GetNgDirectory(row)));
    // An open file information window follows the selection.
    if (FFileInfo && FFileInfo->isVisible())
        showFileInfo(row);
    emit selectedRowChanged(row);
}

// Opens the file if the option is on, the row exists and its path is a regular file on disk; in
// the other cases the click has no effect and no message appears.
void TFormMain::openRowFile(int row) {
    if (!FAp.OpenFileAfterIconClick || !FList.IsValidRowIndex(row))
        return;
    const QString file = FList.GetNgFullFileName(row);
    if (QFileInfo(file).isFile())
        OpenWithDefaultHandler(file);
}

void TFormMain::exploreDirectory() {
    const QList<int> selected = FGrid->selectedRowIndexes();
    const int row = FGrid->currentIndex().isValid() ? FGrid->currentIndex().row() : selected.value(0, -1);
    if (!FList.IsValidRowIndex(row))
        return;
    const QString dir = FList.GetNgDirectory(row);
    // A missing folder is reported. If the folder exists but the file is gone, the folder is
    // opened without pointing at a file.
    if (!QFileInfo(dir).isDir()) {
        showWarning(expand(text(u"Main.DirectoryNotExists"_s), dir));
        return;
    }
    const QString file = FList.GetNgFullFileName(row);
    if (QFileInfo(file).isFile())
        ShowFileInFileManager(file);
    else
        OpenWithDefaultHandler(dir);
}

void TFormMain::showFileProperties() {
    const QList<int> selected = FGrid->selectedRowIndexes();
    const int row = FGrid->currentIndex().isValid() ? FGrid->currentIndex().row() : selected.value(0, -1);
    const QString file = FList.GetNgFullFileName(row);
    // A file no longer on disk is passed over without a message, unlike the missing folder in
    // exploreDirectory.
    if (QFileInfo(file).exists())
        ShowFileProperties(file);
}

void TFormMain::showWarning(const QString& message) {
    if (QApplication::platformName() == u"offscreen"_s)
        return; // nobody could answer it
    QMessageBox box(QMessageBox::Warning, text(u"Main.Warning"_s), message, QMessageBox::Ok, this);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

// --- window-level switches

void TFormMain::setStayOnTop(bool on) {
    FStayOnTop = on;
    FActions.value(u"actStayOnTop"_s)->setChecked(on);
    // Changing a window flag makes Qt hide the window, so its visibility is noted beforehand and
    // restored afterwards. A window that was hidden in the tray stays hidden.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        show();
    emit stayOnTopChanged(on);
}

void TFormMain::minimizeToTray() {
    // The tray icon is shown before the window hides, so that there is a way back to it. Without a
    // tray object the window is minimized like an ordinary one.
    if (FTray) {
        FTray->show();
        hide();
    } else {
        showMinimized();
    }
    InitControls();
}

void TFormMain::showHideMainWindow() {
    if (isVisible()) {
        if (FTray)
            FTray->show();
        hide();
    } else {
        showNormal();
        activateWindow();
    }
    InitControls();
}

void TFormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetLang();
}

// Puts the current strings into the state, the actions and the settings panel. FChanging holds
// back InitControls while some texts are new and others old, and one refresh follows at the end.
// The former flag value is restored, not simply cleared, so that a call from inside another change
// does not end that change's protection.
void TFormMain::SetLang() {
    const bool wasChanging = FChanging;
    FChanging = true;
    // The list items of the settings (output folder modes, after-conversion choices, ...) keep
    // their selected index.
    FState.applyStrings(FStrings);
    applyTexts();
    FSettingsPanel->retranslate();
    FChanging = wasChanging;
    InitControls();
}

void TFormMain::announceLanguageChange() {
    // The event reaches this window's children too, the windows it owns among them.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(this, &change);
    const auto ownedHere = [this](const QWidget* w) {
        for (; w; w = w->parentWidget())
            if (w == this)
                return true;
        return false;
    };
    // ownedHere also returns true for this window itself. Without that filter, it and the windows
    // it owns would receive the event twice and SetLang would run a second time.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!ownedHere(w))
            QCoreApplication::sendEvent(w, &change);
}

// --- closing

void TFormMain::closeEvent(QCloseEvent* event) {
    // A close request during a conversion is refused and not remembered.
    if (FConverting) {
        event->ignore();
        return;
    }
    // The signal asks for the preview to stop, and stopPreview clears FPreviewRunning in answer.
    // This attempt is refused all the same, so the window closes on a later one that finds the
    // flag cleared.
    if (FPreviewRunning) {
        emit closePreviewRequested();
        FPreviewCloseTimer.start();
        event->ignore();
        return;
    }
    // Reached when neither a conversion nor a preview is running. Adding is cancelled before the
    // signals go out, so that their listeners do not work beside a list still being filled.
    FAdder->cancel();
    emit aboutToClose();
    emit closingSecondaryWindows();
    if (FTray)
        FTray->hide();
    event->accept();
}
