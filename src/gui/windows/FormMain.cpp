/*
 * Builds the main window: the file list with its footer and information line on the left, the
 * settings panel on the right, and the menus, toolbars and tray icon around them. Commands are
 * QActions kept in FActions under their object names; some are made here, others are taken over
 * from the settings panel, and menus and toolbars fetch them by name. The build steps therefore
 * have a fixed order: adder and panel, then actions, then the widgets that show them. Afterwards
 * signals from the grid, the list adder and the panel drive the window, and frequent ones go
 * through requestInitControls or a restarted timer instead of refreshing the controls directly.
 */
#include "gui/windows/FormMain.h"

#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/Version.h"
#include "base/filelist/FileListColumns.h"
#include "base/filelist/FileListModel.h"
#include "base/filelist/GridInfo.h"
#include "base/state/SettingsState.h"
#include "gui/models/FileListItemModel.h"
#include "gui/models/ListAdder.h"
#include "gui/widgets/ActionIcon.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/widgets/GridFooter.h"
#include "gui/widgets/SettingsPanel.h"
#include "gui/widgets/ToolbarFit.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Keeps its one child, the information line, as large as itself.
class TInfoLineHolder : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // With no layout in the holder nothing else would size the label. Only direct children are
    // touched, so widgets nested deeper keep their own geometry.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->setGeometry(rect());
    }
};

// One command that shows a page of the settings panel: its object name there, the key of its
// caption and a digit.
struct TPanelAction {
    const char16_t* Name;
    const char16_t* TextKey;
    int Digit;
};

// Each name must be known to the settings panel, because adoptPanelAction looks it up there and
// asserts that it exists.
constexpr TPanelAction kPanelActions[] = {
    {u"actPanels_ShowOutput", u"Main.cpOutput", 1},
    {u"actPanels_ShowProfile", u"Main.cpProfile", 2},
    {u"actPanels_ShowVideo", u"Main.cpVideo", 3},
    {u"actPanels_ShowVideoEncoder", u"Main.cpVideoEncoder", 4},
    {u"actPanels_ShowVideoFilters", u"Main.cpVideoFilters", 5},
    {u"actPanels_ShowAudio", u"Main.cpAudio", 6},
    {u"actPanels_ShowAdditional", u"Main.cpAdditional", 7},
};

// Each entry is the tail of both an action name and a text key: "AAC" stands for
// "actSetDefaultParams_AAC" and "Main.actSetDefaultParams_AAC". The order here is the order in the
// encoder menu, and the settings panel must have an action for each group.
constexpr const char16_t* kDefaultGroups[] = {
    u"Video", u"H264_x264",    u"H265_x265", u"H264_Nvidia", u"H265_Nvidia",
    u"Xvid",  u"VideoFilters", u"Audio",     u"AAC",         u"MP3",
};

// The column visibility action of a column: "actCol" + the name without "col" + "Visible".
QString columnActionName(TFileListColumn column) {
    // A column named "colVideo" gets the action "actColVideoVisible"; the three characters cut off
    // are the "col" prefix.
    const QString name = QLatin1String(FileListColumnDef(column).Name);
    return u"actCol"_s + name.mid(3) + u"Visible"_s;
}

// Columns refused here get no action, so their slot in FColumnActions stays null and the columns
// menu passes over them.
bool hasColumnAction(TFileListColumn column) {
    return column != colActive && column != colFileType && column != colStatusInt;
}

} // namespace

TFormMain::TFormMain(TAppParams& ap, TAppStrings& strings, TSettingsState& state, TFileListModel& list,
                     QWidget* parent)
    : QMainWindow(parent), FAp(ap), FStrings(strings), FState(state), FList(list) {
    setObjectName(u"FormMain"_s);
    setWindowTitle(appFullVersion());
    setWindowIcon(ActionIcon(QString(), u"app"_s));
    resize(1045, 676);
    setMinimumSize(600, 400);
    setAcceptDrops(true);
    // The window has no docks to animate; an animated layout makes objects on every relayout.
    setAnimated(false);

    // Collects requests to refresh the controls: the refresh comes 250 ms after the last start of
    // the timer. When it fires while FChanging is set, the refresh is skipped and the timer is not
    // started again here.
    FInitTimer.setSingleShot(true);
    FInitTimer.setInterval(250);
    connect(&FInitTimer, &QTimer::timeout, this, [this] {
        if (!FChanging)
            InitControls();
    });
    // Each change of the current row starts this again, so walking through the list with the arrow
    // keys reads the file information once, half a second after the last step.
    FSelTimer.setSingleShot(true);
    FSelTimer.setInterval(500);
    connect(&FSelTimer, &QTimer::timeout, this, &TFormMain::ngUpdateSelectedRowFileInfo);
    // The flag is cleared before close(), so that whatever runs during closing finds no preview
    // marked as running.
    FPreviewCloseTimer.setSingleShot(true);
    FPreviewCloseTimer.setInterval(200);
    connect(&FPreviewCloseTimer, &QTimer::timeout, this, [this] {
        FPreviewRunning = false;
        close();
    });

    // The adder must exist before createCentralArea, which connects its signals to the grid, the
    // footer and the information line.
    FAdder = new TListAdder(FList, this);
    // The panel owns its commands; the window's menus show the same actions.
    FSettingsPanel = new TSettingsPanel(FState, FStrings, FAp, this);
    // Actions come first because menus, toolbars and tray menu fetch them from FActions, where a
    // missing name gives null. The central area comes before the menus; its context menu handlers
    // read the menu pointers when a signal arrives, by which time createMenus has run.
    createActions();
    createCentralArea();
    createMenus();
    createToolbars();
    createTray();
    connectActions();
    applyTexts();
    setupPreviews();

    // Hands the adder the tools and settings it needs to analyse files. The icon callback runs on
    // this window and the strings are passed by address, so neither may be used after the window
    // is gone; the destructor cancels the adder for its part.
    TExtInfoEnv env;
    env.Analysis = FAp.FileAnalysis;
    env.bSplitChapters = FAp.SplitChapters;
    env.MediaInfoLibrary = FAp.MediaInfoDll;
    env.FFmpeg = FAp.ffmpeg;
    env.FFprobe = FAp.ffprobe;
    env.Strings = &FStrings;
    env.IconIndex = [this](const QString& f) { return iconIndexFor(f); };
    FAdder->setAnalysisEnv(env);

    // Without a known application directory the root folder serves as the starting folder.
    UpdateInitialFolders(FAp.AppDir.isEmpty() ? u"/"_s : FAp.AppDir);
    initConversion();
    // Called directly and not through the timer, so the commands have their proper state when the
    // constructor returns and not a quarter of a second later.
    InitControls();
}

// The adder is a child object, and Qt deletes children in the base class destructor, after this
// class's members have gone. Cancelling here stops the work while the members are still there.
TFormMain::~TFormMain() {
    FAdder->cancel();
}

QString TFormMain::text(const QString& key) const {
    return FStrings.text(key);
}

// Creates an action without a caption; the text key is kept as a property for later use. The name
// is the key in FActions, so a second action of the same name would replace the first there. This
// method hides the one inherited from QWidget, hence the qualified call below.
QAction* TFormMain::addAction(const QString& name, const QString& textKey, const QString& themeIcon,
                              const QString& fallbackIcon, const QKeySequence& shortcut) {
    auto* a = new QAction(this);
    a->setObjectName(name);
    a->setProperty("textKey", textKey);
    a->setIcon(ActionIcon(themeIcon, fallbackIcon));
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    QMainWindow::addAction(a); // shortcuts work while menus are closed
    FActions.insert(name, a);
    return a;
}

// Only creates and registers commands; what they do is not connected here. The names are repeated
// as plain strings in the menu and toolbar lists, so a renamed action must be renamed there as
// well.
void TFormMain::createActions() {
    using K = QKeySequence;
    addAction(u"actConvert"_s, u"Main.actConvert"_s, u"media-playback-start"_s, u"play"_s, K(u"Ctrl+E"_s));
    addAction(u"actAddFiles"_s, u"Main.actAddFiles"_s, u"list-add"_s, u"add"_s, K(u"Ctrl+O"_s));
    addAction(u"actAddFolder"_s, u"Main.actAddFolder"_s, u"folder-new"_s, u"folder-add"_s, K(u"Ctrl+F"_s));
    addAction(u"actRemoveChecked"_s, u"Main.actRemoveChecked"_s, u"list-remove"_s, u"remove"_s);
    addAction(u"actClearFileList"_s, u"Main.actClearFileList"_s, u"edit-clear"_s, u"clear"_s);
    addAction(u"actCheckAll"_s, u"Main.actCheckAll"_s, u"checkbox"_s, u"check-all"_s, K(u"Ctrl+A"_s));
    addAction(u"actUncheckAll"_s, u"Main.actUncheckAll"_s, QString(), u"uncheck-all"_s);
    addAction(u"actInvertSelection"_s, u"Main.actInvertSelection"_s, u"edit-select-invert"_s, u"invert"_s,
              K(u"Ctrl+I"_s));
    addAction(u"actCheckSelected"_s, u"Main.actCheckSelected"_s, QString(), u"check-selected"_s);
    addAction(u"actUncheckSelected"_s, u"Main.actUncheckSelected"_s, QString(), u"uncheck-selected"_s);
    addAction(u"actRenumFiles"_s, u"Main.actRenumFiles"_s, u"view-sort-ascending"_s, u"renumber"_s);
    addAction(u"actLoadFileList"_s, u"Main.actLoadFileList"_s, u"document-open"_s, u"open"_s,
              K(u"Ctrl+Shift+O"_s));
    addAction(u"actSaveFileList"_s, u"Main.actSaveFileList"_s, u"document-save"_s, u"save"_s,
              K(u"Ctrl+Shift+S"_s));
    addAction(u"actExploreDirectory"_s, u"Main.actExploreDirectory"_s, u"folder-open"_s, u"folder-open"_s);
    addAction(u"actShowSelectedFileProperties"_s, u"Main.actShowSelectedFileProperties"_s,
              u"document-properties"_s, u"properties"_s);
    addAction(u"actShowHideFileInfo"_s, u"Main.actShowHideFileInfo"_s, u"dialog-information"_s, u"info"_s,
              K(Qt::Key_F10));
    addAction(u"actShowHideFormErrors"_s, u"Main.actShowHideFormErrors"_s, u"dialog-error"_s, u"error"_s,
              K(Qt::Key_F11));
    addAction(u"actShowProgressWindow"_s, u"Main.actShowProgressWindow"_s, QString(), u"progress"_s,
              K(Qt::Key_F8));
    addAction(u"actShowCmdLine"_s, u"Main.actShowCmdLine"_s, u"utilities-terminal"_s, u"terminal"_s,
              K(Qt::Key_F2));
    addAction(u"actSaveBAT"_s, u"Main.actSaveBAT"_s, u"document-save-as"_s, u"save-as"_s);
    // For the two previews the text key lacks the "act" of the action name, so a key cannot be
    // derived from a name by rule. The same goes for "actEditOutputDirList" below.
    addAction(u"actPreview_Filters"_s, u"Main.Preview_Filters"_s, QString(), u"preview"_s, K(Qt::Key_F5));
    addAction(u"actPreview_Encoding"_s, u"Main.Preview_Encoding"_s, QString(), u"preview-encoding"_s,
              K(Qt::Key_F6));
    adoptPanelAction(u"actLoadProfile"_s, u"Main.actLoadProfile"_s, u"document-open"_s, u"open"_s);
    adoptPanelAction(u"actSaveProfile"_s, u"Main.actSaveProfile"_s, u"document-save"_s, u"save"_s);
    adoptPanelAction(u"actLoadSelectedProfile"_s, u"Main.actLoadSelectedProfile"_s, u"go-previous"_s,
                     u"back"_s);
    adoptPanelAction(u"actSetDefaultEncoderSettings"_s, u"Main.actSetDefaultEncoderSettings"_s, QString(),
                     u"defaults"_s);
    // Adopts one "set defaults" command for each group, building action name and text key from the
    // same tail.
    for (const char16_t* group : kDefaultGroups) {
        const QString g = QString::fromUtf16(group);
        adoptPanelAction(u"actSetDefaultParams_"_s + g, u"Main.actSetDefaultParams_"_s + g, QString(),
                         u"defaults"_s);
    }
    adoptPanelAction(u"actBrowseOutDir"_s, u"Main.actBrowseOutDir"_s, u"folder"_s, u"folder"_s);
    adoptPanelAction(u"actExploreOutDir"_s, u"Main.actExploreOutDir"_s, u"folder-open"_s, u"folder-open"_s);
    adoptPanelAction(u"actEditOutputDirList"_s, u"Main.EditOutputDirList"_s, u"document-edit"_s, u"edit"_s);
    addAction(u"actShowOptions"_s, u"Main.actShowOptions"_s, u"preferences-system"_s, u"options"_s,
              K(Qt::Key_F12));
    addAction(u"actStayOnTop"_s, u"Main.actStayOnTop"_s, QString(), u"pin"_s)->setCheckable(true);
    addAction(u"actMinimizeToTray"_s, u"Main.actMinimizeToTray"_s, QString(), u"minimize"_s,
              K(u"Ctrl+Shift+M"_s));
    // Shares its text key with "actMinimizeToTray" above; only the tray menu shows it.
    addAction(u"actShowHideMainWindow"_s, u"Main.actMinimizeToTray"_s, QString(), u"window"_s);
    // Its caption and hint follow the panel's state (">>>" / "<<").
    adoptPanelAction(u"actShowHideSettingsPanel"_s, QString(), QString(), u"panel"_s);
    for (const TPanelAction& p : kPanelActions)
        adoptPanelAction(QString::fromUtf16(p.Name), QString::fromUtf16(p.TextKey), QString(), u"panel"_s);
    adoptPanelAction(u"actPanelsExpand"_s, u"Main.actPanelsExpand"_s, QString(), u"expand"_s);
    adoptPanelAction(u"actPanelsCollapse"_s, u"Main.actPanelsCollapse"_s, QString(), u"collapse"_s);
    // Sizes the list to one slot per column, so it can be indexed by column number. Slots of
    // columns without an action stay null, and users of the list must test for that.
    FColumnActions.fill(nullptr, FileListColumnCount);
    for (int c = 0; c < FileListColumnCount; ++c) {
        const auto column = TFileListColumn(c);
        if (!hasColumnAction(column))
            continue;
        // The text key is empty, so these actions get no caption from a key stored here.
        QAction* a = addAction(columnActionName(column), QString(), QString(), u"column"_s);
        a->setCheckable(true);
        FColumnActions[c] = a;
    }
    addAction(u"actToolsInfo"_s, u"Main.actToolsInfo"_s, u"applications-utilities"_s, u"tools"_s,
              K(u"Ctrl+Shift+I"_s));
    addAction(u"actCheckUpdate"_s, u"Main.actCheckUpdate"_s, u"system-software-update"_s, u"update"_s,
              K(u"Ctrl+Shift+U"_s));
    addAction(u"actAbout"_s, u"Main.actAbout"_s, u"help-about"_s, u"about"_s, K(u"Ctrl+Shift+F1"_s));
    addAction(u"actHelp"_s, u"Main.actHelp"_s, u"help-contents"_s, u"help"_s, K(Qt::Key_F1));
    addAction(u"actGoToHomePage"_s, u"Main.actGoToHomePage"_s, u"go-home"_s, u"home"_s);
    addAction(u"actGoToDonation"_s, u"Main.actGoToDonation"_s, QString(), u"heart"_s);
    addAction(u"actGoToFacebook"_s, u"Main.actGoToFacebook"_s, u"internet-web-browser"_s, u"web"_s);
    addAction(u"actGoToTwitter"_s, u"Main.actGoToTwitter"_s, u"internet-web-browser"_s, u"web"_s);
    // Disabled from the start: the shortcut of a disabled action does not fire, so Escape is not
    // taken by this command until something enables it.
    addAction(u"actEsc"_s, QString(), u"application-exit"_s, u"exit"_s, K(Qt::Key_Escape))->setEnabled(false);
    addAction(u"actExit"_s, u"Main.actExit"_s, u"application-exit"_s, u"exit"_s);
    // A menu draws a checkable entry's picture in place of its check mark, and the pictures look
    // the same checked or not: menus show such entries with their check mark instead (toolbars
    // keep the picture, drawn pressed while checked).
    for (QAction* a : std::as_const(FActions))
        if (a->isCheckable())
            a->setIconVisibleInMenu(false);
}

// Registers an action that the settings panel owns, so that menus can fetch it by name like the
// window's own. The icon is replaced, while an empty text key leaves the panel's caption handling
// alone. The assertion works in debug builds only; in a release build an unknown name would lead
// to a null pointer being used just below.
QAction* TFormMain::adoptPanelAction(const QString& name, const QString& textKey, const QString& themeIcon,
                                     const QString& fallbackIcon) {
    QAction* a = FSettingsPanel->action(name);
    Q_ASSERT(a);
    if (!textKey.isEmpty())
        a->setProperty("textKey", textKey);
    a->setIcon(ActionIcon(themeIcon, fallbackIcon));
    QMainWindow::addAction(a);
    FActions.insert(name, a);
    return a;
}

// Builds the drop-down of start positions for a preview button: ten entries, 0 to 90 in steps of
// 10. Choosing the fourth entry of the filters preview emits commandTriggered with
// "actPreview_Filters" and 30. The entries are made without text, and each keeps its number in the
// "percent" property.
QMenu* TFormMain::makeStartFromMenu(const QString& command) {
    auto* menu = new QMenu(this);
    for (int percent = 0; percent <= 90; percent += 10) {
        QAction* a = menu->addAction(QString());
        a->setProperty("percent", percent);
        connect(a, &QAction::triggered, this,
                [this, command, percent] { emit commandTriggered(command, percent); });
    }
    return menu;
}

void TFormMain::buildColumnsMenu(QMenu* menu) {
    // Grouped: general, video, audio, chapters, status.
    const auto groupOf = [](int c) {
        // The groups are ranges of enum values, so they depend on the order of the columns: a new
        // column placed between colVideo and colVideoStreamSize joins the video group by itself.
        if (c >= colVideo && c <= colVideoStreamSize)
            return 1;
        if (c >= colAudio && c <= colAudioStreamSize)
            return 2;
        if (c >= colMenu && c <= colChapterEnd)
            return 3;
        if (c == colStatus)
            return 4;
        return 0;
    };
    int group = 0;
    for (int c = 0; c < FileListColumnCount; ++c) {
        // Columns without an action are skipped before the group is compared, so a group made up
        // only of such columns leaves no stray separator.
        if (!FColumnActions[c])
            continue;
        // Starting from group 0, a leading run of general columns gets no separator above it. A
        // separator is added wherever the group changes, also on the way back to group 0.
        if (groupOf(c) != group) {
            menu->addSeparator();
            group = groupOf(c);
        }
        menu->addAction(FColumnActions[c]);
    }
    // Brings the check marks up to date each time the menu opens. This one connection covers the
    // list menu, the context menu and the grid header, because all three show the same menu
    // object.
    connect(menu, &QMenu::aboutToShow, this, &TFormMain::InitColVisibleActions);
}

void TFormMain::createMenus() {
    const auto menu = [this](const QString& key) {
        QMenu* m = menuBar()->addMenu(QString());
        // Cuts off "Main." to get the object name: "Main.mnuFile" becomes "mnuFile". The full key
        // goes into the property and serves as the key in FMenus.
        m->setObjectName(key.mid(5));
        m->setProperty("textKey", key);
        FMenus.insert(key, m);
        return m;
    };
    // An empty string in the list stands for a separator. Any other entry must be the name of a
    // registered action.
    const auto add = [this](QMenu* m, std::initializer_list<const char16_t*> names) {
        for (const char16_t* n : names) {
            if (QStringView(n).isEmpty())
                m->addSeparator();
            else
                m->addAction(FActions.value(QString::fromUtf16(n)));
        }
    };

    QMenu* file = menu(u"Main.mnuFile"_s);
    add(file, {u"actConvert", u"", u"actAddFiles", u"actAddFolder", u"", u"actSaveBAT", u"",
               u"actShowOptions", u"actStayOnTop", u"", u"actMinimizeToTray", u"actExit"});

    QMenu* list = menu(u"Main.mnuFileList"_s);
    add(list, {u"actRemoveChecked", u"actClearFileList", u"", u"actCheckAll", u"actUncheckAll",
               u"actInvertSelection", u"actCheckSelected", u"actUncheckSelected", u"", u"actLoadFileList",
               u"actSaveFileList", u"", u"actShowHideFileInfo", u"actExploreDirectory", u""});
    // Follows the separator that ends the list above. The list menu owns this submenu; the context
    // menu below only shows it again.
    FColumnsMenu = list->addMenu(QString());
    FColumnsMenu->setObjectName(u"mnuColumns"_s);
    FColumnsMenu->setIcon(ActionIcon(QString(), u"column"_s));
    buildColumnsMenu(FColumnsMenu);

    // The encoder menu is put together in three steps, because the entries for the default groups
    // come from kDefaultGroups and stand in the middle.
    QMenu* encoder = menu(u"Main.mnuEncoder"_s);
    add(encoder, {u"actShowProgressWindow", u"", u"actLoadProfile", u"actSaveProfile", u"",
                  u"actSetDefaultEncoderSettings", u""});
    for (const char16_t* group : kDefaultGroups)
        encoder->addAction(FActions.value(u"actSetDefaultParams_"_s + QString::fromUtf16(group)));
    add(encoder, {u"", u"actPreview_Filters", u"actPreview_Encoding", u"", u"actShowCmdLine",
                  u"actShowHideFormErrors", u"actToolsInfo"});

    QMenu* help = menu(u"Main.mnuHelp"_s);
    add(help, {u"actHelp", u"", u"actGoToHomePage", u"actGoToDonation", u"actGoToFacebook", u"actGoToTwitter",
               u"", u"actCheckUpdate", u"", u"actAbout"});

    // "Links" stands at the right end of the bar.
    auto* linksBar = new QMenuBar(menuBar());
    QMenu* links = linksBar->addMenu(QString());
    links->setObjectName(u"mnuLinks"_s);
    links->setProperty("textKey", u"Main.mnuLinks"_s);
    // Entered like the menus made by the lambda, which cannot be used here because it adds to the
    // main bar and not to the corner one.
    FMenus.insert(u"Main.mnuLinks"_s, links);
    links->addAction(FActions.value(u"actGoToHomePage"_s));
    menuBar()->setCornerWidget(linksBar, Qt::TopRightCorner);

    // The context menu of the file list. It is a child of the window and not part of the menu bar;
    // the grid's context menu signal opens it.
    FListMenu = new QMenu(this);
    FListMenu->setObjectName(u"pmFileList"_s);
    add(FListMenu, {u"actConvert",
                    u"",
                    u"actAddFiles",
                    u"actAddFolder",
                    u"actRemoveChecked",
                    u"actClearFileList",
                    u"",
                    u"actCheckAll",
                    u"actUncheckAll",
                    u"actInvertSelection",
                    u"",
                    u"actCheckSelected",
                    u"actUncheckSelected",
                    u"",
                    u"actRenumFiles",
                    u"",
                    u"actLoadFileList",
                    u"actSaveFileList",
                    u"",
                    u"actShowHideFileInfo",
                    u"",
                    u"actExploreDirectory",
                    u"actShowSelectedFileProperties",
                    u""});
    // The same submenu object as in the list menu, so its check marks and its refresh on opening
    // are shared.
    FListMenu->addMenu(FColumnsMenu);
}

void TFormMain::createToolbars() {
    FMainToolbar = addToolBar(QString());
    FMainToolbar->setObjectName(u"tbMain"_s);
    FMainToolbar->setMovable(false);
    FMainToolbar->setIconSize(QSize(24, 24));
    FMainToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    FMainToolbar->addAction(FActions.value(u"actAddFiles"_s));
    // Made by hand instead of by adding the action, so that the window keeps a pointer to the
    // button. The default action still supplies its icon, text and enabled state.
    FAddFolderButton = new QToolButton(FMainToolbar);
    FAddFolderButton->setObjectName(u"btnAddFolder"_s);
    FAddFolderButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    FAddFolderButton->setIconSize(QSize(24, 24));
    FAddFolderButton->setAutoRaise(true);
    FAddFolderButton->setDefaultAction(FActions.value(u"actAddFolder"_s));
    FMainToolbar->addWidget(FAddFolderButton);
    FMainToolbar->addAction(FActions.value(u"actRemoveChecked"_s));
    FMainToolbar->addSeparator();
    FMainToolbar->addAction(FActions.value(u"actConvert"_s));
    FMainToolbar->addSeparator();
    // Each preview button has two parts: a click on the button runs the preview action itself, and
    // the arrow beside it opens the menu of start positions. Plain toolbar actions would not give
    // this split.
    for (const QString& name : {u"actPreview_Filters"_s, u"actPreview_Encoding"_s}) {
        auto* button = new QToolButton(FMainToolbar);
        // "actPreview_Filters" gives the button name "btnPreview_Filters".
        button->setObjectName(u"btn"_s + name.mid(3));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        button->setDefaultAction(FActions.value(name));
        button->setMenu(makeStartFromMenu(name));
        button->setPopupMode(QToolButton::MenuButtonPopup);
        FMainToolbar->addWidget(button);
    }
    FMainToolbar->addSeparator();
    FMainToolbar->addAction(FActions.value(u"actShowHideFileInfo"_s));
    FMainToolbar->addAction(FActions.value(u"actShowOptions"_s));
    FMainToolbar->addSeparator();
    FMainToolbar->addAction(FActions.value(u"actGoToHomePage"_s));
    FMainToolbar->addAction(FActions.value(u"actGoToFacebook"_s));
    FMainToolbar->addSeparator();
    auto* onTop = new QToolButton(FMainToolbar);
    onTop->setObjectName(u"btnStayOnTop"_s);
    // This button shows its picture only, so it has no text to give up and is absent from the list
    // below.
    onTop->setToolButtonStyle(Qt::ToolButtonIconOnly);
    onTop->setIconSize(QSize(24, 24));
    onTop->setAutoRaise(true);
    onTop->setDefaultAction(FActions.value(u"actStayOnTop"_s));
    FMainToolbar->addWidget(onTop);
    // Long translations on a narrow window: the least needed texts give way first.
    QList<QAction*> iconOnlyFirst;
    // The order matters: the first entry is the first to lose its text, the last one keeps it
    // longest. Each name must be a registered action, otherwise a null pointer enters the list.
    for (const char* name : {"actGoToFacebook", "actGoToHomePage", "actShowOptions", "actShowHideFileInfo",
                             "actPreview_Encoding", "actPreview_Filters", "actAddFolder", "actRemoveChecked",
                             "actConvert", "actAddFiles"})
        iconOnlyFirst << FActions.value(QLatin1StringView(name));
    new TToolbarFit(*FMainToolbar, iconOnlyFirst);
}

// Builds the splitter with the file list and the settings panel and connects the signals between
// grid, adder and panel. It needs the adder, the panel and the actions to exist already.
void TFormMain::createCentralArea() {
    FSplitter = new QSplitter(Qt::Horizontal, this);
    FSplitter->setObjectName(u"splitter"_s);
    // Neither side can be dragged down to nothing; folding the settings away goes through the
    // panel's own collapsed state, handled below.
    FSplitter->setChildrenCollapsible(false);

    auto* left = new QWidget(FSplitter);
    left->setObjectName(u"pnFileList"_s);
    auto* layout = new QVBoxLayout(left);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    FListToolbar = new QToolBar(left);
    FListToolbar->setObjectName(u"tbFileList"_s);
    FListToolbar->setIconSize(QSize(16, 16));
    for (const char16_t* n :
         {u"actCheckAll", u"actUncheckAll", u"actInvertSelection", u"", u"actCheckSelected",
          u"actUncheckSelected", u"", u"actClearFileList", u"", u"actRenumFiles", u"", u"actLoadFileList",
          u"actSaveFileList", u"", u"actExploreDirectory", u"actShowSelectedFileProperties"}) {
        if (QStringView(n).isEmpty())
            FListToolbar->addSeparator();
        else
            FListToolbar->addAction(FActions.value(QString::fromUtf16(n)));
    }
    layout->addWidget(FListToolbar);

    FGrid = new TFileListGrid(left);
    FGrid->setObjectName(u"ngFileList"_s);
    FModel = new TFileListItemModel(FList, &FStrings, this);
    FModel->setIcons(&FIcons);
    // Starts from the grid's own font, so that bold rows differ from the others in weight and not
    // in family or size.
    QFont bold = FGrid->font();
    bold.setBold(true);
    FModel->setBoldFont(bold);
    // Loading a font face and the first picture of a file type takes long the first time: here,
    // while the window is being made, not in the middle of the first files being added.
    static_cast<void>(QFontMetrics(bold).horizontalAdvance(u"0"_s));
    static_cast<void>(QIcon(u":/icons/media.svg"_s).pixmap(16, 16));
    FGrid->setModel(FModel);
    // With this policy the grid shows no menu itself but sends the signal that opens FListMenu
    // further down.
    FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView* header = FGrid->horizontalHeader();
    // The header has sections to size only once the model is set, so this loop has to follow
    // setModel. A column whose definition gives no positive width gets 90 pixels.
    for (int c = 0; c < FileListColumnCount; ++c) {
        const TFileListColumnDef& d = FileListColumnDef(TFileListColumn(c));
        header->resizeSection(c, d.Width > 0 ? d.Width : 90);
        FGrid->setColumnHidden(c, !d.bVisible);
    }
    header->setMinimumSectionSize(22);
    layout->addWidget(FGrid, 1);

    FFooter = new TGridFooter(*FGrid, left);
    FFooter->setObjectName(u"ngFooter"_s);
    layout->addWidget(FFooter);

    // The line changes many times a second while files are read: its holder has no layout, so a
    // new text repaints the line without laying out the whole window again.
    auto* infoLine = new TInfoLineHolder(left);
    FInfoLabel = new QLabel(infoLine);
    FInfoLabel->setObjectName(u"lblInfo"_s);
    // Plain text keeps a file name or message containing "<" from being read as markup.
    FInfoLabel->setTextFormat(Qt::PlainText);
    // The height is taken once from the label, because without a layout the holder would not
    // follow it. A later change of font would need this set again.
    infoLine->setFixedHeight(FInfoLabel->sizeHint().height());
    infoLine->setMinimumWidth(50);
    // Ignoring the width hint lets the window be narrower than the line's text; the 50 pixels
    // above are the lower limit.
    infoLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(infoLine);

    // The list is index 0 and the panel index 1. The stretch factors, the sizes and handle(1)
    // below all count on this order.
    FSplitter->addWidget(left);
    FSplitter->addWidget(FSettingsPanel);
    // When the window grows, the extra width goes to the file list and the panel keeps its own.
    FSplitter->setStretchFactor(0, 1);
    FSplitter->setStretchFactor(1, 0);
    // 1045 is the width the constructor gives the window, so the two sizes add up to that width.
    FSplitter->setSizes({1045 - TSettingsPanel::ExpandedWidth, TSettingsPanel::ExpandedWidth});
    // The splitter does not know about the panel's state, so both widths are set anew whenever it
    // folds or unfolds. Hiding the handle is what stops dragging.
    connect(FSettingsPanel, &TSettingsPanel::collapsedChanged, this, [this](bool collapsed) {
        // Collapsed, the strip keeps its 26 pixels and the splitter cannot be dragged.
        FSplitter->handle(1)->setVisible(!collapsed);
        const int total = FSplitter->width();
        const int right = collapsed ? TSettingsPanel::CollapsedWidth : TSettingsPanel::ExpandedWidth;
        // The list gets what the panel and the handle leave: with a total of 1045, a strip of 26
        // and a handle of 5 that is 1014. The lower bound of 0 matters when the splitter is still
        // narrower than the panel.
        FSplitter->setSizes({std::max(total - right - FSplitter->handleWidth(), 0), right});
        requestInitControls();
    });
    connect(FSettingsPanel, &TSettingsPanel::settingsChanged, this, [this] { requestInitControls(); });
    setCentralWidget(FSplitter);

    // The position of this signal counts from the viewport and not from the grid's frame or
    // header, so the viewport must do the conversion. The header's signal below already carries a
    // global position.
    connect(FGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { FListMenu->popup(FGrid->viewport()->mapToGlobal(pos)); });
    connect(FGrid, &TFileListGrid::headerMenuRequested, this,
            [this](const QPoint& global) { FColumnsMenu->popup(global); });
    connect(FGrid, &TFileListGrid::iconClicked, this, &TFormMain::openRowFile);
    connect(FGrid, &TFileListGrid::rowMoveRequested, this, [this](int from, int to) {
        // The target is given as the place before which the row goes, counted before the move.
        // Moving row 2 to 5 therefore passes 6, while moving row 5 to 2 passes 2.
        FList.moveRows(from, from, to > from ? to + 1 : to);
        requestInitControls();
    });
    // The grid gets its selection model along with the model, so this connection must come after
    // setModel; setting another model later would leave it on the old selection. The row stored is
    // -1 when there is no current row.
    connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                FPendingSelectedRow = current.row();
                FSelTimer.start(); // restarts: one refresh after a burst of selections
            });
    connect(FGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { requestInitControls(); });
    connect(FModel, &TFileListItemModel::checkToggled, this, [this] { requestInitControls(); });

    connect(FAdder, &TListAdder::progress, FInfoLabel, &QLabel::setText);
    // New rows go into view and into the footer totals at once, while the state of the commands
    // may wait for the timer.
    connect(FAdder, &TListAdder::rowsAdded, this, [this] {
        FGrid->scrollToBottom();
        CalcFooter();
        requestInitControls();
    });
    // A finished analysis alone does not recount the footer; that happens when rows are added and
    // when the adder has finished.
    connect(FAdder, &TListAdder::rowsAnalysed, this, [this] { requestInitControls(); });
    connect(FAdder, &TListAdder::initialFolder, this, &TFormMain::UpdateInitialFolders);
    // The text stays readable in the information line until the next message, besides being passed
    // to showWarning.
    connect(FAdder, &TListAdder::warning, this, [this](const QString& w) {
        FInfoLabel->setText(w);
        showWarning(w);
    });
    // The end of the work is a single event, so the controls are brought up to date directly and
    // not through a delayed request.
    connect(FAdder, &TListAdder::finished, this, [this] {
        CalcFooter();
        InitControls();
    });
}

// The menu is made even where the desktop has no tray, but the icon is not, so code that uses
// FTray has to allow for its absence.
void TFormMain::createTray() {
    FTrayMenu = new QMenu(this);
    FTrayMenu->setObjectName(u"pmTray"_s);
    FTrayMenu->addAction(FActions.value(u"actShowHideMainWindow"_s));
    FTrayMenu->addSeparator();
    FTrayMenu->addAction(FActions.value(u"actExit"_s));
    // Asks for a refresh of the commands as the menu opens.
    connect(FTrayMenu, &QMenu::aboutToShow, this, [this] { requestInitControls(); });
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    FTray = new QSystemTrayIcon(windowIcon(), this);
    FTray->setToolTip(appName());
    // The icon does not take ownership of the menu; the window stays its parent.
    FTray->setContextMenu(FTrayMenu);
    connect(FTray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A plain click brings back a hidden window and does nothing while the window is shown. A
        // minimized window does not count as hidden here.
        if (reason == QSystemTrayIcon::Trigger && isHidden()) {
            // Showing a window does not by itself give it the keyboard focus, so it is activated
            // as well.
            showNormal();
            activateWindow();
        }
    });
}
