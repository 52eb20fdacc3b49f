#pragma once

#include "base/filelist/FileListFooter.h"
#include "base/state/MainSettings.h"
#include "base/update/UpdateSettings.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QSystemTrayIcon;
class QToolBar;
class QToolButton;
class TAppStrings;
class TConvertController;
class TFileListGrid;
class TFormOptions;
class TStyleManager;
class TFileListItemModel;
class TFileListModel;
class TGridFooter;
class TListAdder;
class TSettingsPanel;
class TFormAbout;
class TFormCheckUpdate;
class TFormFileInfo;
class TFormToolsInfo;
class TSettingsState;
struct TAppParams;
class TFormCmdLine;
class TPreviewController;
class TRowProbe;
class TScriptExport;
enum class TPreviewKind;

// The main window: menu bar, main toolbar, the file list with its toolbar and information line,
// the settings panel on the right, and the tray icon. It works on the program's objects, which it
// does not own; the secondary windows it opens itself (file, tools, about, update check) are its
// own.
class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    TFormMain(TAppParams& ap, TAppStrings& strings, TSettingsState& state, TFileListModel& list,
              QWidget* parent = nullptr);
    ~TFormMain() override;

    // --- commands
    QAction* action(const QString& name) const { return FActions.value(name); }
    QList<QAction*> actions() const { return FActions.values(); }
    QMenu* columnsMenu() const { return FColumnsMenu; }
    QMenu* listContextMenu() const { return FListMenu; }
    QMenu* trayMenu() const { return FTrayMenu; }

    // --- control state
    void InitControls();
    // Refreshes the controls once, 250 ms after the first of a burst of changes.
    void requestInitControls();
    bool initControlsPending() const { return FInitTimer.isActive(); }
    bool changeSuppressed() const { return FChanging; }
    void setChangeSuppressed(bool on) { FChanging = on; }
    void setConverting(bool on);

    // --- language
    // Every text of the window from the string table again: commands, menus, toolbar, column
    // titles, footer, tray menu, the settings panel and its list items (with change handling
    // suppressed). A LanguageChange event runs it.
    void SetLang();
    // After the table took another language: this window and every other open window of the
    // program read their texts again.
    void announceLanguageChange();
    bool converting() const { return FConverting; }
    void setPreviewRunning(bool on) { FPreviewRunning = on; }
    bool previewRunning() const { return FPreviewRunning; }

    // --- the file list
    TFileListGrid* grid() const { return FGrid; }
    TFileListItemModel* itemModel() const { return FModel; }
    TGridFooter* footer() const { return FFooter; }
    QLabel* infoLabel() const { return FInfoLabel; }
    TListAdder& adder() const { return *FAdder; }
    TSettingsPanel* settingsPanel() const { return FSettingsPanel; }
    QSplitter* splitter() const { return FSplitter; }
    // The dropped paths, as a drop on the window handles them.
    void dropPaths(const QStringList& paths);
    void CalcFooter();
    const TFileListFooter& footerValues() const { return FFooterValues; }
    // The grid row whose file the window follows (-1 none): set 500 ms after a selection.
    int selectedRow() const { return FSelectedRow; }
    bool selectionTimerActive() const { return FSelTimer.isActive(); }

    // --- dialogs' starting folders
    void UpdateInitialFolders(const QString& folder);
    QString initialFolder() const { return FDirOpenFiles; }

    // --- settings file
    // Reads the main settings file (language, tools, output controls, panels, placement, list
    // looks and columns) and applies it to the window.
    void LoadSettingsFromIni();
    // The window's values as the main settings file keeps them; the values the window does not
    // show are carried from the last read.
    TMainSettings mainSettings() const;
    // Applies values read elsewhere (the session's start-up) to the window and keeps them for
    // writing; `read` says whether the file may be replaced.
    void applyMainSettings(const TMainSettings& ms, TMainSettingsRead read);
    bool escExit() const { return FEscExit; }

    // --- window-level switches
    void setStayOnTop(bool on);
    bool stayOnTop() const { return FStayOnTop; }
    void setGridLines(bool on);
    void setRowIndicator(bool on);
    void setGridFooter(bool on);
    void setRowMoving(bool on);
    void setColumnMoving(bool on);

    // --- secondary windows (created on first use; nullptr before)
    TFormFileInfo* fileInfoWindow() const { return FFileInfo; }
    TFormToolsInfo* toolsInfoWindow() const { return FToolsInfo; }
    TFormAbout* aboutWindow() const { return FAbout; }
    TFormCheckUpdate* checkUpdateWindow() const { return FCheckUpdate; }
    // The file information window shows this row's file (the probe runs off the GUI thread).
    void showFileInfo(int row);

    // Dialogs that a test or script answers instead of a person.
    std::function<QStringList()> chooseFiles;
    std::function<QString()> chooseFolder;
    std::function<QString()> chooseListToLoad;
    std::function<QString()> chooseListToSave;

    // --- visual styles and the options window (FormMainStyle.cpp)
    // Creates the style list over the styles folder and applies TAppParams.StyleName as the
    // settings file gave it (on a first start on a dark desktop, a dark style); F12 then opens
    // the options window. From then on the settings file keeps the style's name.
    void initStyles(bool firstStart, bool desktopPrefersDark);
    TStyleManager& styleManager();
    // Gives the window's own drawn controls the colours of the style.
    void SetStyleColors(const QString& styleName);
    void showOptions();
    TFormOptions* optionsWindow() const { return FOptions; }
    QString toolbarSkin() const { return FSkin; }
    // --- previews, command-line view and script export (FormMainPreview.cpp)
    // Ends a running preview and drops its "start from" request (also before a conversion).
    void stopPreview();
    // A preview of the selected row (row 0 when none is selected); fromPercent for the
    // "Start from N%" entries.
    void startPreview(TPreviewKind kind, bool fromPercent, int percent);
    // The user's F2 toggles the command-line view; a new selected row only refreshes a shown one.
    void actShowCmdLineExecute(bool byUser);
    void actSaveBATExecute();
    TPreviewController& previewController() const { return *FPreview; }
    TScriptExport& scriptExport() const { return *FScriptExport; }
    TFormCmdLine* formCmdLine() const { return FFormCmdLine; }
    // The save dialog of "Save BAT file...", answered by a test: the name (empty: cancelled) and
    // the filter chosen (0 batch file, 1 sh script).
    std::function<QString(int* filter)> chooseScriptFile;
    // The message boxes of the previews and the export, read by a test instead.
    std::function<void(const QString& text, bool error)> previewMessage;

signals:
    // A command whose window or work belongs to another part of the program (convert, preview,
    // options, file information ...): the action's name.
    void commandTriggered(const QString& name, int startPercent);
    // The selected row changed and its file should be followed (stream lists, info windows).
    void selectedRowChanged(int row);
    // The preview player must end before the window can close.
    void closePreviewRequested();
    // The close goes ahead: whoever runs the window saves the program's state now (from
    // mainSettings()), before the secondary windows close. The window itself writes nothing.
    void aboutToClose();
    // The secondary windows are to close (the main window is closing).
    void closingSecondaryWindows();
    void stayOnTopChanged(bool on);

    // --- conversion (FormMainConvert.cpp)
public:
    TConvertController* conversion() const { return FConvert; }
    // The "Convert" action: waits for the list's analysis, then runs the conversion.
    void startConversion();
    // After the window is shown: the conversion of the command line, or else the offer to
    // restore the rows of a conversion that did not finish.
    void startUpConversion();
    // Puts the unfinished rows of the recovery file back into the list after asking; false when
    // there was nothing to offer. `ask` answers instead of the question box.
    bool offerRecovery(const std::function<bool(const QString&)>& ask = {});

private:
    void initConversion();
    TConvertController* FConvert = nullptr;
    bool FConvertPending = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupPreviews();
    int previewRow() const;
    void showPreviewMessage(const QString& text, bool error);

    void createActions();
    QAction* addAction(const QString& name, const QString& textKey, const QString& themeIcon,
                       const QString& fallbackIcon, const QKeySequence& shortcut = {});
    void createMenus();
    void createToolbars();
    void createCentralArea();
    void createTray();
    void connectActions();
    void applyTexts();
    QString text(const QString& key) const;
    QMenu* makeStartFromMenu(const QString& command);
    void buildColumnsMenu(QMenu* menu);
    void InitColVisibleActions();

    void addFilesFromDialog();
    void addFolderFromDialog();
    void loadListFromDialog();
    void saveListFromDialog();
    void exploreDirectory();
    void showFileProperties();
    void openRowFile(int row);
    void ngUpdateSelectedRowFileInfo();
    void showHideMainWindow();
    void minimizeToTray();
    void showWarning(const QString& text);
    int iconIndexFor(const QString& fileType);
    QAction* adoptPanelAction(const QString& name, const QString& textKey, const QString& themeIcon,
                              const QString& fallbackIcon);
    void applyPlacement(const TMainSettings& ms);
    void applyColumns(const QList<TColumnState>& columns);
    QList<TColumnState> columnStates() const;
    void connectWindowCommands();
    void toggleFileInfo();
    void showToolsInfo();
    void showAbout();
    void showCheckUpdate();
    void keepOnTop(QWidget* window) const;
    int currentRow() const;
    void reportMissingFile(int row);

    TAppParams& FAp;
    TAppStrings& FStrings;
    TSettingsState& FState;
    TFileListModel& FList;

    QHash<QString, QAction*> FActions;
    QList<QAction*> FColumnActions; // index = column
    QMenu* FColumnsMenu = nullptr;
    QMenu* FListMenu = nullptr;
    QMenu* FTrayMenu = nullptr;
    QHash<QString, QMenu*> FMenus;
    QToolBar* FMainToolbar = nullptr;
    QToolBar* FListToolbar = nullptr;
    QToolButton* FAddFolderButton = nullptr;
    TFileListGrid* FGrid = nullptr;
    TFileListItemModel* FModel = nullptr;
    TGridFooter* FFooter = nullptr;
    QLabel* FInfoLabel = nullptr;
    QSplitter* FSplitter = nullptr;
    TSettingsPanel* FSettingsPanel = nullptr;
    TFormFileInfo* FFileInfo = nullptr;
    TFormToolsInfo* FToolsInfo = nullptr;
    TFormAbout* FAbout = nullptr;
    TFormCheckUpdate* FCheckUpdate = nullptr;
    TUpdateSettings FUpdateSettings; // the update check window reads it
    TMainSettings FMainSettings;
    TMainSettingsRead FSettingsRead = TMainSettingsRead::Missing;
    QSystemTrayIcon* FTray = nullptr;
    TListAdder* FAdder = nullptr;
    TPreviewController* FPreview = nullptr;
    TScriptExport* FScriptExport = nullptr;
    TFormCmdLine* FFormCmdLine = nullptr;
    TRowProbe* FCmdLineProbe = nullptr;

    QTimer FInitTimer;
    QTimer FSelTimer;
    QTimer FPreviewCloseTimer;
    int FPendingSelectedRow = -1;
    int FSelectedRow = -1;

    bool FChanging = false;
    bool FConverting = false;
    bool FPreviewRunning = false;
    bool FEscExit = false;
    bool FStayOnTop = false;
    bool FGridFooterOn = true;
    bool FRowIndicatorOn = true;
    bool FGridLinesOn = true;

    QString FDirOpenFiles;
    QString FDirFolder;
    QString FDirBat;
    QString FDirListOpen;
    QString FDirListSave;

    QList<QIcon> FIcons;
    QHash<QString, int> FIconIndexes;
    TFileListFooter FFooterValues;

    // visual styles (FormMainStyle.cpp)
    void applyIconSet(bool dark);
    TStyleManager* FStyleManager = nullptr;
    TFormOptions* FOptions = nullptr;
    QString FSkin = QStringLiteral("main");
    QHash<QAction*, QIcon> FLightIcons;
};
