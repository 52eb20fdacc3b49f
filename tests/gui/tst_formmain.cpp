/*
 * Drives the main window through its own actions, key presses, drops and close events, and checks
 * the file list, the settings files and the window's visible state. Most checks need no session:
 * TWindowFixture builds the bare window with its parameters, strings, state and list in a
 * temporary folder. TSessionWindow runs the real start-up and close order instead, for tests about
 * what is written on exit or read again by the next run. In both, settings text and parameters
 * have to be in place before the window opens. After work for the adder a test waits for it to go
 * idle, and it calls InitControls() itself when it can't wait for the window's delayed refresh.
 */
#include "FileWriteWatch.h"
#include "MainWindowObjects.h"
#include "TestFiles.h"
#include "TestMedia.h"
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/QepMemIniFile.h"
#include "base/core/ToolLocators.h"
#include "base/core/Version.h"
#include "base/filelist/FileListColumns.h"
#include "base/filelist/FileListModel.h"
#include "base/media/ProbeOutputParser.h"
#include "base/session/AppSession.h"
#include "base/state/SettingsState.h"
#include "gui/MainWindowRun.h"
#include "gui/models/FileListItemModel.h"
#include "gui/models/ListAdder.h"
#include "gui/widgets/CollapsiblePanel.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/widgets/GridFooter.h"
#include "gui/widgets/SettingsPanel.h"
#include "gui/windows/FormAbout.h"
#include "gui/windows/FormCheckUpdate.h"
#include "gui/windows/FormFileInfo.h"
#include "gui/windows/FormMain.h"
#include "gui/windows/FormToolsInfo.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Files of the list need a size, so an empty file is never what a test adds.
QString touch(const QString& path, const QByteArray& data = "x") {
    return TestSupport::touch(path, data);
}

// Builds a row for tests that look at the list and never at the disk: row("a.mkv", true) is a
// checked entry for /videos/a.mkv, a file no test creates. Tests that read media replace Directory
// and FullFileName with real paths.
TFileListRow row(const QString& name, bool checked) {
    TFileListRow r;
    r.FileName = name;
    r.Directory = u"/videos"_s;
    r.FullFileName = u"/videos/"_s + name;
    r.bActive = checked;
    return r;
}

// The program's objects of one window, in a folder of their own.
struct TWindowFixture : TMainWindowObjects {

    // Runs before the window exists, so each value can still be changed between making the fixture
    // and open(). Analysis is off by default, which keeps list tests free of background reading;
    // tests that need it set faQuick before they open the window.
    TWindowFixture() {
        ap.ProfilesDir = dir.filePath(u"profiles"_s);
        QDir().mkpath(ap.ProfilesDir);
        ap.LastProfileFile = ap.ProfilesDir + u"/__Last.ini"_s;
        ap.BatPreview = dir.filePath(u"vidmill_preview.bat"_s);
        ap.ffmpeg = TestMedia::ffmpeg();
        ap.ffprobe = TestMedia::ffprobe();
        ap.MediaInfoDll = FindSystemMediaInfoLibrary();
        ap.FileAnalysis = faNone;
    }
    // The settings are loaded before the window is shown, so writeIni() has an effect only when
    // called before this. The reference returned stays valid until the fixture goes or open() is
    // called again.
    TFormMain& open() {
        window = std::make_unique<TFormMain>(ap, strings, state, list);
        window->LoadSettingsFromIni();
        window->show();
        return *window;
    }
    // Replaces the whole settings file, as WriteOnly truncates. A failure ends the run at once,
    // because a test that went on would check the window against settings it never got.
    void writeIni(const QByteArray& text) const {
        QFile f(ap.IniName);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write settings");
        f.write(text);
    }
    // Runs the event loop until the adder has nothing left to do, and gives false when that takes
    // longer than ms. It returns at once if the adder is idle, so it must follow the action that
    // starts the work, and open() must have been called.
    bool waitIdle(int ms = 60000) const {
        return QTest::qWaitFor([this] { return !window->adder().busy(); }, ms);
    }
};

// The window as the program runs it: made inside a session's start-up in a home folder of its
// own, and closed through the session's close order, which writes the settings files.
struct TSessionWindow {
    QTemporaryDir home;
    // Member initialisers run before the constructor's body, so these two hold the values the
    // environment had before the body overwrites them.
    QByteArray previousHome = qgetenv("VIDARRO_HOME");
    QByteArray previousTemp = qgetenv("TMPDIR");
    std::unique_ptr<TAppSession> session;
    std::unique_ptr<TFormMain> window;

    // The temporary folder too: the preview script lives there.
    TSessionWindow() {
        // The environment is changed before start() makes a session, so whatever the start-up
        // reads from it already points into the test's own folder.
        qputenv("VIDARRO_HOME", home.path().toUtf8());
        QDir().mkpath(home.filePath(u"tmp"_s));
        qputenv("TMPDIR", home.filePath(u"tmp"_s).toUtf8());
    }
    ~TSessionWindow() {
        // The window was built on the session and has to go first. Both are gone before the
        // environment is put back, so nothing they do while closing down reaches the real folders.
        window.reset();
        session.reset();
        qputenv("VIDARRO_HOME", previousHome);
        // qgetenv gives an empty array for an unset variable, so an empty value is put back by
        // removing TMPDIR.
        if (previousTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previousTemp);
    }
    // A new run of the program: the last window and its session are gone.
    TFormMain& start(const QStringList& args = {}) {
        // The old window goes before the assignment below destroys the session it uses. The home
        // folder stays the same across calls, which is how a second start() reads the settings the
        // first run wrote. References to the earlier window are dead after this.
        window.reset();
        session = std::make_unique<TAppSession>(home.path());
        window = startMainWindow(*session, nullptr, args);
        window->show();
        return *window;
    }
    // Valid only after start(), as there is no session before it, and the reference belongs to the
    // current session: a later start() replaces it.
    TAppParams& ap() const { return session->params(); }
    QString iniName() const { return home.filePath(u"vidmill.ini"_s); }
    void writeIni(const QByteArray& text) const { TestSupport::touch(iniName(), text); }
};

// Gives the names in row order, so comparing the result checks the order of the list as well as
// its content.
QStringList fileNames(const TFileListModel& list) {
    QStringList out;
    for (const TFileListRow& r : list.rows())
        out << r.FileName;
    return out;
}

// A drop of local paths on the window, as the desktop delivers it (text/uri-list).
void dropOn(QWidget& target, const QStringList& paths) {
    // The events are sent directly to the target and handled before sendEvent returns, so the mime
    // data can live on the stack. A failed check leaves only this helper; the calling test is
    // marked as failed but goes on.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    data.setUrls(urls);
    QVERIFY(data.hasFormat(u"text/uri-list"_s));
    // A point in the left part of the window, at half its height: (348, 338) for a window of 1045
    // by 676.
    const QPoint at(target.width() / 3, target.height() / 2);
    // The enter event comes first because a desktop delivers a drop only to a widget that has
    // accepted the drag.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    QVERIFY(drop.isAccepted());
}

// The commands whose enabled state initControls() compares with its data rows. A command missing
// here is not checked there, even if a data row names it wrongly as off; adding one means going
// through the expected lists of the rows.
const QStringList kListCommands = {
    u"actConvert"_s,          u"actRemoveChecked"_s,
    u"actSaveBAT"_s,          u"actSaveFileList"_s,
    u"actClearFileList"_s,    u"actInvertSelection"_s,
    u"actRenumFiles"_s,       u"actShowHideFileInfo"_s,
    u"actPreview_Filters"_s,  u"actPreview_Encoding"_s,
    u"actCheckAll"_s,         u"actUncheckAll"_s,
    u"actCheckSelected"_s,    u"actUncheckSelected"_s,
    u"actExploreDirectory"_s, u"actShowSelectedFileProperties"_s,
};

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the one it is named after. Each test makes its own fixture, so no window, list or
// settings file passes from one to the next and they can run singly or in any order.
class TestFormMain : public QObject {
    Q_OBJECT
private slots:
    void shellOfTheWindow() {
        TWindowFixture f;
        TFormMain& w = f.open();
        // The title is written out in full, whereas selectionIsFollowedOnce() builds it from
        // appFullVersion(). A new version therefore needs this text changed too.
        QCOMPARE(w.windowTitle(), u"Vidarro 2.0 BETA 1  [64-bit]"_s);
        QCOMPARE(w.size(), QSize(1045, 676));
        QCOMPARE(w.minimumSize(), QSize(600, 400));
        QVERIFY(w.acceptDrops());
        // Every command has a caption (or is an icon-only switch), an icon and its shortcut.
        for (QAction* a : w.actions()) {
            // The object name is passed as the message, since a failure inside a loop would
            // otherwise not tell which action it was.
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
            if (a->objectName() != u"actEsc"_s)
                QVERIFY2(!a->text().isEmpty(), qPrintable(a->objectName()));
        }
        const QList<QPair<QString, QString>> shortcuts = {
            {u"actConvert"_s, u"Ctrl+E"_s},
            {u"actAddFiles"_s, u"Ctrl+O"_s},
            {u"actAddFolder"_s, u"Ctrl+F"_s},
            {u"actCheckAll"_s, u"Ctrl+A"_s},
            {u"actInvertSelection"_s, u"Ctrl+I"_s},
            {u"actLoadFileList"_s, u"Ctrl+Shift+O"_s},
            {u"actSaveFileList"_s, u"Ctrl+Shift+S"_s},
            {u"actShowHideFileInfo"_s, u"F10"_s},
            {u"actShowHideFormErrors"_s, u"F11"_s},
            {u"actShowProgressWindow"_s, u"F8"_s},
            {u"actShowCmdLine"_s, u"F2"_s},
            {u"actPreview_Filters"_s, u"F5"_s},
            {u"actPreview_Encoding"_s, u"F6"_s},
            {u"actLoadProfile"_s, u"Ctrl+P"_s},
            {u"actSaveProfile"_s, u"Ctrl+S"_s},
            {u"actShowOptions"_s, u"F12"_s},
            {u"actMinimizeToTray"_s, u"Ctrl+Shift+M"_s},
            {u"actShowHideSettingsPanel"_s, u"Ctrl+Shift+P"_s},
            {u"actPanels_ShowVideoFilters"_s, u"Ctrl+Shift+5"_s},
            {u"actToolsInfo"_s, u"Ctrl+Shift+I"_s},
            {u"actCheckUpdate"_s, u"Ctrl+Shift+U"_s},
            {u"actAbout"_s, u"Ctrl+Shift+F1"_s},
            {u"actHelp"_s, u"F1"_s},
            {u"actEsc"_s, u"Esc"_s},
        };
        for (const auto& [name, keys] : shortcuts) {
            // action() gives null for a name it doesn't know, so this check has to come before the
            // shortcut is read.
            QVERIFY2(w.action(name), qPrintable(name));
            QCOMPARE(w.action(name)->shortcut().toString(), keys);
        }
        QCOMPARE(w.action(u"actConvert"_s)->text(), u"Convert checked files"_s);
        QCOMPARE(w.action(u"actShowSelectedFileProperties"_s)->text(),
                 u"Show the system 'File Properties' dialog box..."_s);
        // One visibility action per column, captioned without units, in the Columns menu.
        int columnActions = 0;
        // Separators are actions as well and are left out of the count. Adding or removing a
        // column's entry in this menu changes the number expected below.
        for (QAction* a : w.columnsMenu()->actions())
            columnActions += a->isSeparator() ? 0 : 1;
        QCOMPARE(columnActions, 35);
        QCOMPARE(w.action(u"actColIconVisible"_s)->text(), u"Icon"_s);
        QCOMPARE(w.action(u"actColVideoBitrateVisible"_s)->text(), u"Video bitrate"_s);
        // The settings file calls this column colVdeoCodec, as columnsSurviveRestart() shows, but
        // its action is actColVideoCodecVisible. The null result keeps the file's spelling out of
        // the action names.
        QCOMPARE(w.action(u"actColVdeoCodecVisible"_s), nullptr);
        // The tray menu reads "Minimize to system tray" while the window is visible.
        w.InitControls();
        QCOMPARE(w.trayMenu()->actions().first()->text(), u"Minimize to system tray"_s);
        QVERIFY(w.settingsPanel());

        // The list's context menu offers the list commands and the Columns menu.
        QStringList offered;
        // A submenu appears in its parent as an action, so it is listed under the name of its
        // menu, here mnuColumns. The comparison covers the order of the entries too.
        for (QAction* a : w.listContextMenu()->actions())
            if (!a->isSeparator())
                offered << (a->menu() ? a->menu()->objectName() : a->objectName());
        QCOMPARE(
            offered,
            (QStringList{u"actConvert"_s, u"actAddFiles"_s, u"actAddFolder"_s, u"actRemoveChecked"_s,
                         u"actClearFileList"_s, u"actCheckAll"_s, u"actUncheckAll"_s, u"actInvertSelection"_s,
                         u"actCheckSelected"_s, u"actUncheckSelected"_s, u"actRenumFiles"_s,
                         u"actLoadFileList"_s, u"actSaveFileList"_s, u"actShowHideFileInfo"_s,
                         u"actExploreDirectory"_s, u"actShowSelectedFileProperties"_s, u"mnuColumns"_s}));
        // Opening the Columns menu shows each column's visibility as its check mark.
        emit w.columnsMenu()->aboutToShow();
        // The check marks are brought up to date by the signal emitted above, which does the work
        // without a popup on the screen. By default the file name is shown and the full file name
        // hidden.
        QVERIFY(w.action(u"actColFileNameVisible"_s)->isChecked());
        QVERIFY(!w.action(u"actColFullFileNameVisible"_s)->isChecked());
    }

    // One action per command: the window's menus show the settings panel's own commands, and
    // no two actions of the window answer the same keys.
    void shortcutsAreUnique() {
        TWindowFixture f;
        TFormMain& w = f.open();
        // The comparison is of pointers: window and panel must hand out the same QAction. Two
        // actions with equal keys in one window make the shortcut ambiguous to Qt, and then
        // neither is triggered.
        for (const QString& name :
             {u"actShowHideSettingsPanel"_s, u"actPanels_ShowOutput"_s, u"actPanels_ShowAdditional"_s,
              u"actPanelsExpand"_s, u"actLoadProfile"_s, u"actSaveProfile"_s, u"actSetDefaultParams_MP3"_s,
              u"actEditOutputDirList"_s})
            QCOMPARE(w.action(name), w.settingsPanel()->action(name));
        // Maps the text of a key sequence to the names of the actions that use it, so that a clash
        // can be reported with all its owners.
        QHash<QString, QStringList> owners;
        int counted = 0;
        for (QAction* a : w.findChildren<QAction*>()) {
            // Actions of the secondary windows answer in their own window.
            const auto* widget = qobject_cast<QWidget*>(a->parent());
            // An action whose parent is no widget gives null here and is counted as belonging to
            // the window.
            if (widget && widget->window() != &w)
                continue;
            for (const QKeySequence& keys : a->shortcuts()) {
                owners[keys.toString()] << a->objectName();
                ++counted;
            }
        }
        // Guards the loop below, which would pass without checking anything if the search had
        // found no shortcuts.
        QVERIFY(counted >= 30);
        for (auto it = owners.cbegin(); it != owners.cend(); ++it)
            QVERIFY2(it.value().size() == 1, qPrintable(it.key() + u": "_s + it.value().join(u", "_s)));
        QVERIFY(owners.contains(u"Ctrl+Shift+P"_s));
        QVERIFY(owners.contains(u"Ctrl+Shift+7"_s));
    }

    // The panel sits right of the list behind a splitter, 382 pixels wide; Ctrl+Shift+P folds it
    // to its 26-pixel strip (no splitter) and back; Ctrl+Shift+5 on the folded panel opens it with
    // only "Video - Filters" expanded.
    void settingsPanelCollapses() {
        TWindowFixture f;
        TFormMain& w = f.open();
        w.activateWindow();
        // Shortcuts are answered only in the active window, so key clicks sent before activation
        // would be lost.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        TSettingsPanel* panel = w.settingsPanel();
        QCOMPARE(w.splitter()->indexOf(panel), 1);
        // The width is polled because the layout settles through the event loop after the window
        // is shown.
        QTRY_COMPARE(panel->width(), TSettingsPanel::ExpandedWidth);
        QVERIFY(panel->x() > w.grid()->x() + w.grid()->width());

        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(panel->isCollapsed());
        QTRY_COMPARE(panel->width(), TSettingsPanel::CollapsedWidth);
        // Handle 1 is the one in front of the widget at index 1, the panel. With the handle gone,
        // the folded strip can't be dragged wider.
        QVERIFY(w.splitter()->handle(1)->isHidden());
        QCOMPARE(w.action(u"actShowHideSettingsPanel"_s)->text(), u"<<"_s);
        QCOMPARE(w.action(u"actShowHideSettingsPanel"_s)->toolTip(), u"Show settings panel"_s);
        for (const QString& name : panel->panelNames())
            QVERIFY2(!panel->panel(name)->isVisible(), qPrintable(name));
        // The "<<" button stays at the top of the strip.
        auto* unfold = panel->findChild<QToolButton*>(u"btnShowHideSettingsPanel"_s);
        QVERIFY(unfold && unfold->isVisible());
        // The button's corner is translated into the panel's coordinates and must lie within two
        // button heights of the top: for a button 24 pixels high, y has to be below 48.
        QTRY_VERIFY(unfold->mapTo(panel, QPoint(0, 0)).y() < 2 * unfold->height());

        QTest::keyClick(&w, Qt::Key_5, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!panel->isCollapsed());
        QTRY_COMPARE(panel->width(), TSettingsPanel::ExpandedWidth);
        QVERIFY(!w.splitter()->handle(1)->isHidden());
        QCOMPARE(w.action(u"actShowHideSettingsPanel"_s)->text(), u">>>"_s);
        for (const QString& name : panel->panelNames())
            QCOMPARE(panel->panel(name)->isExpanded(), name == u"fpVideoFilters"_s);
        // Key clicks with modifiers leave Shift down in the application's view; later selections
        // would extend instead of select.
        QTest::keyRelease(&w, Qt::Key_Shift);
        QTest::keyRelease(&w, Qt::Key_Control);
        QCOMPARE(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
    }

    // Placement, the folded panel and each panel's state come back through the settings file.
    void panelsAndPlacementSurviveRestart() {
        TSessionWindow f;
        {
            // The reference is confined to this block because the next start() destroys the window
            // it names.
            TFormMain& w = f.start();
            w.setGeometry(40, 30, 900, 600);
            w.action(u"actPanels_ShowAudio"_s)->trigger();
            w.action(u"actShowHideSettingsPanel"_s)->trigger();
            // The settings are written by the session's close order, so the window has to be
            // closed and not just destroyed.
            QVERIFY(w.close());
        }
        const TQepMemIniFile ini(f.iniName());
        // The default passed to each read is the opposite of the expected value, or 0 for the
        // width, so a key missing from the file fails the check instead of passing by its default.
        QCOMPARE(ini.ReadBool(u"MAIN"_s, u"RightPanelCollapsed"_s, false), true);
        QCOMPARE(ini.ReadBool(u"MAIN"_s, u"fpAudioExpanded"_s, false), true);
        QCOMPARE(ini.ReadBool(u"MAIN"_s, u"fpOutputExpanded"_s, true), false);
        QCOMPARE(ini.ReadInteger(u"MAIN"_s, u"Width"_s, 0), 900);

        TFormMain& again = f.start();
        QVERIFY(again.settingsPanel()->isCollapsed());
        QCOMPARE(again.size(), QSize(900, 600));
        // Unfolding shows that folding the whole panel before the close did not lose which of its
        // parts were open.
        again.action(u"actShowHideSettingsPanel"_s)->trigger();
        QVERIFY(again.settingsPanel()->panel(u"fpAudio"_s)->isExpanded());
        QVERIFY(!again.settingsPanel()->panel(u"fpOutput"_s)->isExpanded());
    }

    // Totals of big files fit their footer cells: the columns widen to their captions.
    void footerTextsAreWhole() {
        TWindowFixture f;
        TFormMain& w = f.open();
        for (int i = 0; i < 40; ++i) {
            TFileListRow r = row(u"big%1.mkv"_s.arg(i), true);
            // Over 40 rows the size adds up to 176,000,000,000,780: 40 times 4.4 million million,
            // plus 0 + 1 + ... + 39 = 780. That gives a caption far longer than the column's own
            // values.
            r.Size = 4'400'000'000'000LL + i;
            r.Duration = 3'600'000LL * 99;
            r.VideoStreamSize = 4'300'000'000'000LL;
            r.AudioStreamSize = 90'000'000'000LL;
            r.VideoBitrate = 123456;
            r.AudioBitrate = 1536;
            f.list.insertRow(i, r);
        }
        // The loop below skips hidden columns, so these are shown first to have their totals
        // measured as well.
        for (const TFileListColumn c :
             {colVideoStreamSize, colAudioStreamSize, colVideoBitrate, colAudioBitrate})
            w.grid()->setColumnHidden(c, false);
        // Works out the totals and fits the columns now, without waiting for the delayed refresh.
        w.InitControls();
        QVERIFY(w.footerValues().caption(colSize).contains(u"GB"_s));
        QFont bold = w.footer()->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const QHeaderView* header = w.grid()->horizontalHeader();
        int checked = 0;
        for (int c = 0; c < FileListColumnCount; ++c) {
            const QString caption = w.footer()->captions().value(c);
            if (caption.isEmpty() || w.grid()->isColumnHidden(c))
                continue;
            // Both checks set the same limit in whole pixels. In a section of 100 a caption may be
            // 93 wide: 93 + 6 is below 100, and elidedText gets 100 - 7 = 93 and leaves the text
            // whole. At 94 both fail.
            QVERIFY2(metrics.horizontalAdvance(caption) + 6 < header->sectionSize(c),
                     qPrintable(caption + u" in "_s + QString::number(header->sectionSize(c))));
            // As the footer draws it: three pixels each side and the border line.
            QCOMPARE(metrics.elidedText(caption, Qt::ElideRight, header->sectionSize(c) - 7), caption);
            ++checked;
        }
        // Makes sure the loop did measure captions, since empty and hidden ones are passed over
        // silently.
        QVERIFY(checked >= 6);
    }

    // The secondary windows open from their commands and follow "Stay on top"; their settings
    // come from the main settings file and go back into it.
    void secondaryWindows() {
        TSessionWindow f;
        const QString clip = f.home.filePath(u"clip.mp4"_s);
        QString error;
        QVERIFY2(TestMedia::makeClip(clip, 1.0, 96, 64, &error), qPrintable(error));
        // The window width and the tab are values the test can recognise when they come back after
        // the close. The update address points at this machine, so the check needs no network.
        f.writeIni("[MAIN]\r\nLeft=0\r\n[FileInfo]\r\nWidth=720\r\nActiveTab=HEX\r\n[CheckUpdate]\r\n"
                   "VersionFileUrl=http://127.0.0.1:1/version.ini\r\n");
        TFormMain& w = f.start();
        TFileListModel& list = f.session->fileList();
        QVERIFY(!w.action(u"actShowHideFileInfo"_s)->isEnabled());
        TFileListRow r = row(u"clip.mp4"_s, true);
        // row() points into /videos, but the information window reads the file, so the row is
        // turned to the real clip.
        r.Directory = f.home.path();
        r.FullFileName = clip;
        list.insertRow(0, r);
        w.grid()->selectRow(0);
        // The command was off while the list was empty, and trigger() does nothing on a disabled
        // action, so the states are refreshed before it is used.
        w.InitControls();

        w.action(u"actShowHideFileInfo"_s)->trigger();
        TFormFileInfo* info = w.fileInfoWindow();
        QVERIFY(info && info->isVisible());
        QCOMPARE(info->width(), 720);
        // The file is read in the background, so the window is polled for up to 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(info->shownFile(), clip, 20000);
        // The open window follows the selected row.
        const QString other = f.home.filePath(u"other.mkv"_s);
        QVERIFY2(TestMedia::makeClip(other, 1.0, 64, 48, &error), qPrintable(error));
        r.FileName = u"other.mkv"_s;
        r.FullFileName = other;
        list.insertRow(1, r);
        w.grid()->selectRow(1);
        QTRY_COMPARE_WITH_TIMEOUT(info->shownFile(), other, 20000);
        w.action(u"actShowHideFileInfo"_s)->trigger(); // F10 toggles
        QVERIFY(!info->isVisible());

        w.action(u"actToolsInfo"_s)->trigger();
        QVERIFY(w.toolsInfoWindow() && w.toolsInfoWindow()->isVisible());
        QVERIFY(!w.toolsInfoWindow()->text().isEmpty());

        w.action(u"actAbout"_s)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(w.aboutWindow() && w.aboutWindow()->isVisible(), 20000);

        w.action(u"actCheckUpdate"_s)->trigger();
        TFormCheckUpdate* update = w.checkUpdateWindow();
        QVERIFY(update && update->isVisible());
        // The spy is attached only after the command has opened the window, so this works as long
        // as checkFinished arrives through the event loop and not from within trigger().
        QSignalSpy checked(update, &TFormCheckUpdate::checkFinished);
        QVERIFY(checked.wait(15000)); // the address of the file: nothing listens there
        QCOMPARE(update->status(), TUpdateStatus::StatusFailed);

        w.action(u"actStayOnTop"_s)->trigger();
        // The information window is hidden at this point, and the flag must reach it all the same.
        QVERIFY(info->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(update->windowFlags() & Qt::WindowStaysOnTopHint);
        w.action(u"actStayOnTop"_s)->trigger();

        QVERIFY(w.close());
        QVERIFY(!update->isVisible());
        const TQepMemIniFile ini(f.iniName());
        // The same width and tab as in the text written at the start: they went from the file into
        // the window and back.
        QCOMPARE(ini.ReadInteger(u"FileInfo"_s, u"Width"_s, 0), 720);
        QCOMPARE(ini.ReadString(u"FileInfo"_s, u"ActiveTab"_s, QString()), u"HEX"_s);
        QCOMPARE(ini.ReadString(u"CheckUpdate"_s, u"VersionFileUrl"_s, QString()),
                 u"http://127.0.0.1:1/version.ini"_s);
    }

    // A file gone between adding and reading says so in its row and in the information line.
    void vanishedFileIsReported() {
        TWindowFixture f;
        f.ap.FileAnalysis = faQuick;
        const QString kept = f.dir.filePath(u"kept.mp4"_s);
        QString error;
        QVERIFY2(TestMedia::makeClip(kept, 1.0, 64, 48, &error), qPrintable(error));
        const QString gone = touch(f.dir.filePath(u"gone.mkv"_s));
        TFormMain& w = f.open();
        // The rows are put straight into the list, so no analysis starts by itself and the file
        // can be deleted before startAnalysis() gets to it. The vanished file comes first, which
        // also shows that the rows after it are still read.
        f.list.AddToList(gone, true);
        f.list.AddToList(kept, true);
        QCOMPARE(f.list.rowCount(), 2);
        QVERIFY(QFile::remove(gone));
        w.adder().startAnalysis();
        QVERIFY(f.waitIdle());
        QCOMPARE(f.list.row(0).Status, u"File not found"_s);
        QCOMPARE(w.infoLabel()->text(), u"File not found: "_s + gone);
        // StatusInt is 1 for a file that was read, as footerAfterAnalysisOfRealClips() expects
        // too. One failed row leaves the next one untouched.
        QCOMPARE(f.list.row(1).StatusInt, 1);
        QVERIFY(f.list.row(1).Status.isEmpty());

        // Asking for its properties tells the same.
        w.infoLabel()->clear();
        // The label was emptied just before, so the message checked next can only come from this
        // call.
        w.showFileInfo(0);
        QCOMPARE(w.infoLabel()->text(), u"File not found: "_s + gone);
    }

    void stayOnTop() {
        TWindowFixture f;
        TFormMain& w = f.open();
        QSignalSpy spy(&w, &TFormMain::stayOnTopChanged);
        w.action(u"actStayOnTop"_s)->trigger();
        QVERIFY(w.stayOnTop());
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w.action(u"actStayOnTop"_s)->isChecked());
        // Changing the flags of a shown window hides it in Qt, so the command must show it again.
        QVERIFY(w.isVisible());
        w.action(u"actStayOnTop"_s)->trigger();
        QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
        // One signal for each switch, with the new state as its argument: first on, then off.
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last().first().toBool(), false);
    }

    // One entry of "checks" makes one row of the list, "selected" holds row indexes, and "enabled"
    // names the commands of kListCommands that should be on. The order of the names doesn't
    // matter, as both sides are sorted before they are compared.
    void initControls_data() {
        QTest::addColumn<QList<bool>>("checks");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("empty list") << QList<bool>{} << QList<int>{} << QStringList{};
        // With nothing checked, the commands that work on checked files are off, and so is
        // actUncheckAll. Nothing is selected, so the commands for the selection are off as well.
        QTest::newRow("one unchecked file")
            << QList<bool>{false} << QList<int>{}
            << QStringList{u"actSaveFileList"_s,     u"actClearFileList"_s,    u"actInvertSelection"_s,
                           u"actRenumFiles"_s,       u"actShowHideFileInfo"_s, u"actPreview_Filters"_s,
                           u"actPreview_Encoding"_s, u"actCheckAll"_s};
        QTest::newRow("one checked file")
            << QList<bool>{true} << QList<int>{}
            << QStringList{u"actConvert"_s,          u"actRemoveChecked"_s,    u"actSaveBAT"_s,
                           u"actSaveFileList"_s,     u"actClearFileList"_s,    u"actInvertSelection"_s,
                           u"actRenumFiles"_s,       u"actShowHideFileInfo"_s, u"actPreview_Filters"_s,
                           u"actPreview_Encoding"_s, u"actUncheckAll"_s};
        // The selected row 0 is checked, so only actUncheckSelected is on of the two selection
        // marks. The unchecked row 1 is what keeps actCheckAll on.
        QTest::newRow("mixed, a checked row selected")
            << QList<bool>{true, false, true} << QList<int>{0}
            << QStringList{
                   u"actConvert"_s,          u"actRemoveChecked"_s,    u"actSaveBAT"_s,
                   u"actSaveFileList"_s,     u"actClearFileList"_s,    u"actInvertSelection"_s,
                   u"actRenumFiles"_s,       u"actShowHideFileInfo"_s, u"actPreview_Filters"_s,
                   u"actPreview_Encoding"_s, u"actCheckAll"_s,         u"actUncheckAll"_s,
                   u"actUncheckSelected"_s,  u"actExploreDirectory"_s, u"actShowSelectedFileProperties"_s};
        // One checked and one unchecked row, both selected: the only case here in which all the
        // commands of kListCommands are on.
        QTest::newRow("mixed, both kinds selected")
            << QList<bool>{true, false} << QList<int>{0, 1}
            << QStringList{u"actConvert"_s,          u"actRemoveChecked"_s,
                           u"actSaveBAT"_s,          u"actSaveFileList"_s,
                           u"actClearFileList"_s,    u"actInvertSelection"_s,
                           u"actRenumFiles"_s,       u"actShowHideFileInfo"_s,
                           u"actPreview_Filters"_s,  u"actPreview_Encoding"_s,
                           u"actCheckAll"_s,         u"actUncheckAll"_s,
                           u"actCheckSelected"_s,    u"actUncheckSelected"_s,
                           u"actExploreDirectory"_s, u"actShowSelectedFileProperties"_s};
    }
    void initControls() {
        QFETCH(QList<bool>, checks);
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, enabled);
        TWindowFixture f;
        TFormMain& w = f.open();
        for (qsizetype i = 0; i < checks.size(); ++i)
            f.list.insertRow(int(i), row(u"clip%1.mkv"_s.arg(i), checks[i]));
        for (int r : selected)
            w.grid()->selectionModel()->select(w.itemModel()->index(r, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        w.InitControls();
        QStringList actual;
        for (const QString& name : kListCommands)
            if (w.action(name)->isEnabled())
                actual << name;
        std::sort(actual.begin(), actual.end());
        std::sort(enabled.begin(), enabled.end());
        QCOMPARE(actual, enabled);
        // The caption names the folder of the selected row, which row() sets to /videos. Without a
        // selection it is not checked.
        if (!selected.isEmpty())
            QCOMPARE(w.action(u"actExploreDirectory"_s)->text(), u"Open directory \"/videos\""_s);
    }

    // Changes start one refresh 250 ms later; more changes meanwhile do not put it off, and the
    // change-suppression flag at that moment skips it.
    void refreshIsCoalesced() {
        TWindowFixture f;
        TFormMain& w = f.open();
        QVERIFY(!w.action(u"actClearFileList"_s)->isEnabled());
        f.list.insertRow(0, row(u"a.mkv"_s, true));
        w.requestInitControls();
        QVERIFY(w.initControlsPending());
        QTest::qWait(120);
        w.requestInitControls(); // does not restart the timer
        QVERIFY(!w.action(u"actClearFileList"_s)->isEnabled());
        // The first request was about 120 ms ago, so some 130 ms are left and the limit of 200 is
        // enough. Had the second request restarted the timer, it would fire near 370 ms, after
        // this wait gives up at about 320.
        QTRY_VERIFY_WITH_TIMEOUT(!w.initControlsPending(), 200); // fires 250 ms after the first
        QVERIFY(w.action(u"actClearFileList"_s)->isEnabled());

        // An empty list would turn actClearFileList off. If it is still on after the timer has
        // fired, the refresh was skipped.
        f.list.Clear();
        w.requestInitControls();
        // The flag is set after the request, so what counts is its value when the timer fires, not
        // when the refresh was asked for.
        w.setChangeSuppressed(true);
        QTRY_VERIFY(!w.initControlsPending());
        w.setChangeSuppressed(false);
        QVERIFY(w.action(u"actClearFileList"_s)->isEnabled()); // skipped while suppressed
    }

    void dropFilesFolderAndList() {
        TWindowFixture f;
        f.ap.DragAcceptDirectories = true;
        TFormMain& w = f.open();
        const QString b = touch(f.dir.filePath(u"two/b.mkv"_s));
        const QString a = touch(f.dir.filePath(u"One/A.mp4"_s));
        touch(f.dir.filePath(u"two/notes.txt"_s));
        dropOn(w, {b, a, f.dir.filePath(u"two/notes.txt"_s)});
        QVERIFY(f.waitIdle());
        // Sorted without regard to case; the text file is no media file.
        QCOMPARE(fileNames(f.list), (QStringList{u"A.mp4"_s, u"b.mkv"_s}));
        // The dialogs' folder is "two", where b.mkv was dropped from, and not "One", which holds
        // the first row after sorting.
        QCOMPARE(w.initialFolder(), f.dir.filePath(u"two"_s));
        QCOMPARE(w.footerValues().caption(colNo), u"2"_s);

        // A folder with a subfolder and a symbolic-link loop.
        const QString folder = f.dir.filePath(u"tree"_s);
        touch(folder + u"/c.avi"_s);
        touch(folder + u"/deep/d.webm"_s);
        // The link leads from tree/deep back to tree. A search that followed it would come upon
        // c.avi and d.webm again and again; each may appear once.
        QVERIFY(QFile::link(folder, folder + u"/deep/loop"_s));
        dropOn(w, {folder});
        QVERIFY(f.waitIdle());
        QCOMPARE(fileNames(f.list), (QStringList{u"A.mp4"_s, u"b.mkv"_s, u"c.avi"_s, u"d.webm"_s}));
        QCOMPARE(w.initialFolder(), folder);

        // A list file with junk, a missing file and a known one; an unreadable list file beside it
        // is reported and the rest of the drop goes on.
        const QString e = touch(f.dir.filePath(u"e.mov"_s));
        // Of the four lines only e.mov adds a row: the first is no path, missing.mkv doesn't exist
        // and A.mp4 is already in the list. So the list grows from four to five.
        const QString lst = touch(f.dir.filePath(u"files.lst"_s),
                                  "\x01\x02 junk\r\n" + f.dir.filePath(u"missing.mkv"_s).toUtf8() + "\r\n" +
                                      e.toUtf8() + "\r\n" + a.toUtf8() + "\r\n");
        QDir().mkpath(f.dir.filePath(u"broken.lst"_s)); // a folder: cannot be read as a list
        f.ap.DragAcceptDirectories = false;
        dropOn(w, {f.dir.filePath(u"broken.lst"_s), lst});
        QVERIFY(f.waitIdle());
        QCOMPARE(fileNames(f.list),
                 (QStringList{u"A.mp4"_s, u"b.mkv"_s, u"c.avi"_s, u"d.webm"_s, u"e.mov"_s}));
        QList<int> numbers;
        for (const TFileListRow& r : f.list.rows())
            numbers << r.No;
        // Numbers run on through the three drops, without gaps for the entries that were turned
        // down.
        QCOMPARE(numbers, (QList<int>{1, 2, 3, 4, 5}));

        // Folders are ignored while dropping them is not allowed.
        touch(f.dir.filePath(u"more/f.mkv"_s));
        // dropOn() requires the events to be accepted, so a folder that isn't allowed is taken
        // without complaint and simply adds nothing.
        dropOn(w, {f.dir.filePath(u"more"_s)});
        QVERIFY(f.waitIdle());
        QCOMPARE(f.list.rowCount(), 5);
    }

    // Add files, save the list, clear it and load it again: the dialogs' folders follow.
    void dialogsAndListFiles() {
        TWindowFixture f;
        TFormMain& w = f.open();
        const QString a = touch(f.dir.filePath(u"in/a.mkv"_s));
        const QString b = touch(f.dir.filePath(u"in/b.mp4"_s));
        const QString c = touch(f.dir.filePath(u"other/c.avi"_s));
        // The choose hooks stand in for the file dialogs, which would block the test. These
        // lambdas refer to locals of this test and may be called only while it runs.
        w.chooseFiles = [&] { return QStringList{b, a}; };
        w.action(u"actAddFiles"_s)->trigger();
        QVERIFY(f.waitIdle());
        QCOMPARE(fileNames(f.list), (QStringList{u"b.mp4"_s, u"a.mkv"_s})); // in the dialog's order
        QCOMPARE(w.initialFolder(), f.dir.filePath(u"in"_s));
        w.chooseFolder = [&] { return f.dir.filePath(u"other"_s); };
        w.action(u"actAddFolder"_s)->trigger();
        QVERIFY(f.waitIdle());
        QCOMPARE(fileNames(f.list).last(), u"c.avi"_s);
        QCOMPARE(f.list.row(2).No, 3); // numbering continues
        QCOMPARE(w.initialFolder(), f.dir.filePath(u"other"_s));
        Q_UNUSED(c);

        const QString lst = f.dir.filePath(u"lists/all.lst"_s);
        QDir().mkpath(f.dir.filePath(u"lists"_s));
        // Saving needs a filled list, and a disabled action ignores trigger(), so the states are
        // brought up to date first.
        w.InitControls();
        w.chooseListToSave = [&] { return lst; };
        w.action(u"actSaveFileList"_s)->trigger();
        QFile saved(lst);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The list file holds one full path per line in row order, in UTF-8, with a carriage
        // return and line feed after each, the last one included.
        QCOMPARE(saved.readAll(), (b + u"\r\n"_s + a + u"\r\n"_s + c + u"\r\n"_s).toUtf8());

        w.action(u"actClearFileList"_s)->trigger();
        QCOMPARE(f.list.rowCount(), 0);
        w.chooseListToLoad = [&] { return lst; };
        w.action(u"actLoadFileList"_s)->trigger();
        QVERIFY(f.waitIdle());
        QCOMPARE(fileNames(f.list), (QStringList{u"b.mp4"_s, u"a.mkv"_s, u"c.avi"_s}));
        // After loading, the folder is that of the list file, not the one of the media files named
        // in it.
        QCOMPARE(w.initialFolder(), f.dir.filePath(u"lists"_s));

        // Check marks from the commands; renumbering after a move.
        w.grid()->selectRow(1);
        // Turns on the commands for the selection, which would otherwise wait for the delayed
        // refresh.
        w.InitControls();
        w.action(u"actUncheckSelected"_s)->trigger();
        QVERIFY(!f.list.row(1).bActive);
        // The marks start as on, on, on. Unchecking row 1 gives on, off, on; inverting gives off,
        // on, off, so one is left, and actCheckAll then brings the count to three.
        w.action(u"actInvertSelection"_s)->trigger();
        QCOMPARE(f.list.GetNgCheckedCount(), 1);
        w.action(u"actCheckAll"_s)->trigger();
        QCOMPARE(f.list.GetNgCheckedCount(), 3);
        // Row 2, c.avi, goes to the top. Renumbering has to follow the new order and give it
        // number 1.
        QVERIFY(f.list.moveRows(2, 2, 0));
        w.InitControls();
        w.action(u"actRenumFiles"_s)->trigger();
        QCOMPARE(f.list.row(0).FileName, u"c.avi"_s);
        QCOMPARE(f.list.row(0).No, 1);
    }

    void columnsSurviveRestart() {
        TSessionWindow f;
        {
            TFormMain& w = f.start();
            QHeaderView* h = w.grid()->horizontalHeader();
            w.action(u"actColDirectoryVisible"_s)->trigger();  // hides it
            w.action(u"actColVideoCodecVisible"_s)->trigger(); // shows it
            h->setSectionsMovable(true);
            // moveSection counts in positions on the screen, not in columns, so the column is
            // first translated with visualIndex.
            h->moveSection(h->visualIndex(colSize), 2);
            h->resizeSection(colFileName, 150);
            QVERIFY(w.grid()->isColumnHidden(colDirectory));
            QVERIFY(!w.grid()->isColumnHidden(colVideoCodec));
            QVERIFY(w.close());
        }
        const TQepMemIniFile ini(f.iniName());
        // An entry reads visible, width, position: column colNo is shown, 40 pixels wide and in
        // first place.
        QCOMPARE(ini.ReadString(u"Columns"_s, u"colNo"_s, QString()), u"1,40,0"_s);
        // The key is spelled this way in the file though the column is colVideoCodec in the code.
        // Changing the spelling would cut the column off from entries already saved.
        QVERIFY(ini.ReadString(u"Columns"_s, u"colVdeoCodec"_s, QString()).startsWith(u"1,"_s));
        QVERIFY(ini.ReadString(u"Columns"_s, u"colDirectory"_s, QString()).startsWith(u"0,"_s));
        // This column gets no entry in the settings file at all.
        QVERIFY(!ini.ValueExists(u"Columns"_s, u"colStatusInt"_s));

        TFormMain& again = f.start();
        QHeaderView* h = again.grid()->horizontalHeader();
        QVERIFY(again.grid()->isColumnHidden(colDirectory));
        QVERIFY(!again.grid()->isColumnHidden(colVideoCodec));
        QCOMPARE(h->visualIndex(colSize), 2);
        QCOMPARE(h->sectionSize(colFileName), 150);
    }

    void columnEntriesAreClamped() {
        TWindowFixture f;
        // The first and last entries have no position. A width of 5 for colSize is below the least
        // allowed, so it becomes 22, and without a position the column stays at its own index.
        f.writeIni("[MAIN]\r\n[Columns]\r\ncolFileName=0,100\r\ncolFullFileName=0,300,3\r\ncolSize=1,5\r\n");
        TFormMain& w = f.open();
        QHeaderView* h = w.grid()->horizontalHeader();
        // Neither name column visible: the file name is shown anyway, 100 pixels wide.
        QVERIFY(!w.grid()->isColumnHidden(colFileName));
        QCOMPARE(h->sectionSize(colFileName), 100);
        QCOMPARE(h->sectionSize(colSize), 22);
        QCOMPARE(h->visualIndex(colSize), int(colSize));
    }

    void footerAfterAnalysisOfRealClips() {
        TWindowFixture f;
        QVERIFY2(!f.ap.MediaInfoDll.isEmpty(), "libmediainfo is needed");
        f.ap.FileAnalysis = faQuick;
        const QString one = f.dir.filePath(u"one.mp4"_s);
        const QString two = f.dir.filePath(u"two.mkv"_s);
        QString error;
        QVERIFY2(TestMedia::makeClip(one, 1.0, 160, 120, &error), qPrintable(error));
        QVERIFY2(TestMedia::makeClip(two, 2.0, 160, 120, &error), qPrintable(error));
        TFormMain& w = f.open();
        // Dropped in reverse order, but the drop is sorted, so one.mp4 is row 0 and two.mkv row 1.
        // The unchecking below depends on that.
        dropOn(w, {two, one});
        QVERIFY(f.waitIdle());
        QCOMPARE(f.list.rowCount(), 2);
        for (const TFileListRow& r : f.list.rows()) {
            QCOMPARE(r.StatusInt, 1);
            QVERIFY(r.Duration > 0);
            QVERIFY(r.Icon >= 0);
            QVERIFY(!r.Video.isEmpty());
        }
        const qint64 size = QFileInfo(one).size() + QFileInfo(two).size();
        const TFileListFooter& footer = w.footerValues();
        // Both captions are 2 here, but colNo counts the rows and colActive the checked ones:
        // after one file is unchecked, colActive falls to 1.
        QCOMPARE(footer.caption(colNo), u"2"_s);
        QCOMPARE(footer.caption(colActive), u"2"_s);
        QCOMPARE(footer.caption(colSize), SizeToStr(size, u" bytes"_s));
        // The clips last one and two seconds, three together.
        QCOMPARE(footer.caption(colDuration), u"00:00:03"_s);
        QVERIFY(footer.caption(colVideoBitrate).startsWith(u"AVG  "_s));
        QVERIFY(w.infoLabel()->text().isEmpty());

        // Unchecking one leaves its size out of the totals.
        f.list.setChecked({1}, false);
        w.InitControls();
        QCOMPARE(w.footerValues().caption(colActive), u"1"_s);
        QCOMPARE(w.footerValues().caption(colSize),
                 SizeToStr(QFileInfo(f.list.row(0).FullFileName).size(), u" bytes"_s));
    }

    void clearingCancelsPendingWork() {
        TWindowFixture f;
        f.ap.FileAnalysis = faQuick;
        QString error;
        QStringList clips;
        // Several clips with analysis on give the adder enough to do that clearing can catch it in
        // the middle.
        for (int i = 0; i < 6; ++i) {
            clips << f.dir.filePath(u"c%1.mp4"_s.arg(i));
            QVERIFY2(TestMedia::makeClip(clips.last(), 1.0, 64, 48, &error), qPrintable(error));
        }
        TFormMain& w = f.open();
        dropOn(w, clips);
        QTRY_VERIFY(f.list.rowCount() > 0);
        // Nothing calls InitControls() here, so the command comes on through the window's own
        // refresh, which has to be waited for.
        QTRY_VERIFY(w.action(u"actClearFileList"_s)->isEnabled());
        w.action(u"actClearFileList"_s)->trigger();
        QCOMPARE(f.list.rowCount(), 0);
        // Checked without waiting: clearing must have dropped the pending work by the time the
        // command returns.
        QVERIFY(!w.adder().busy());
        QTest::qWait(300); // results of the cancelled work must not come back
        QCOMPARE(f.list.rowCount(), 0);
    }

    void selectionIsFollowedOnce() {
        TWindowFixture f;
        TFormMain& w = f.open();
        for (int i = 0; i < 3; ++i)
            f.list.insertRow(i, row(u"s%1.mkv"_s.arg(i), true));
        QSignalSpy spy(&w, &TFormMain::selectedRowChanged);
        w.grid()->selectRow(0);
        w.grid()->selectRow(2);
        // Both selections fall within one run of the timer, so a single signal follows, carrying
        // the last row, 2, and never row 0.
        QVERIFY(w.selectionTimerActive());
        QVERIFY(spy.wait(2000));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toInt(), 2);
        QCOMPARE(w.windowTitle(), appFullVersion() + u" - /videos/s2.mkv"_s);
    }

    // The close order of the session behind the window: refused while converting, after a
    // running preview 200 ms later, then the settings file (written once), the last session and
    // the preview script, before the secondary windows close.
    void closeOrder() {
        TSessionWindow f;
        TFormMain& w = f.start();
        // Puts a preview script in place, so that its removal at the end can be seen.
        touch(f.ap().BatPreview);
        // The watch has to be running before the first close, since it must see each write to the
        // settings file.
        TestSupport::TFileWriteWatch writes(f.iniName());
        QVERIFY(writes.valid());
        // Refused while converting: nothing is written.
        w.setConverting(true);
        QVERIFY(!w.close());
        QVERIFY(!QFileInfo::exists(f.iniName()));
        w.setConverting(false);
        // A running preview is asked to end first; the window closes 200 ms later.
        w.setPreviewRunning(true);
        QSignalSpy preview(&w, &TFormMain::closePreviewRequested);
        bool savedBeforeSecondary = false;
        // Once the window has closed, the file and the closed windows no longer tell which came
        // first. The order is visible only inside this signal, so the file is looked for there.
        connect(&w, &TFormMain::closingSecondaryWindows, this,
                [&] { savedBeforeSecondary = QFileInfo::exists(f.iniName()); });
        QSignalSpy secondary(&w, &TFormMain::closingSecondaryWindows);
        // This close is refused too, but only put off: it sends the request to end the preview,
        // and the window goes later by itself without a second call.
        QVERIFY(!w.close());
        QCOMPARE(preview.size(), 1);
        QVERIFY(w.isVisible());
        QVERIFY(!QFileInfo::exists(f.iniName()));
        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 2000);
        QCOMPARE(secondary.size(), 1);
        QVERIFY(savedBeforeSecondary);
        // One rename and no write in place: the settings file is replaced as a whole and a reader
        // never finds it half written.
        QCOMPARE(writes.renames(), 1);
        QCOMPARE(writes.inPlaceWrites(), 0);
        QVERIFY(QFileInfo::exists(f.ap().LastProfileFile));
        QVERIFY(!QFileInfo::exists(f.ap().BatPreview));
        const TQepMemIniFile ini(f.iniName());
        QCOMPARE(ini.ReadInteger(u"MAIN"_s, u"Width"_s, 0), 1045);
    }

    void unattendedCloseSavesNothing() {
        TSessionWindow f;
        TFormMain& w = f.start({u"-autoclose"_s});
        touch(f.ap().BatPreview);
        TestSupport::TFileWriteWatch writes(f.iniName());
        QVERIFY(w.close());
        // The watch would also catch a file written and removed again, which the existence check
        // below can't see.
        QCOMPARE(writes.renames() + writes.inPlaceWrites(), 0);
        QVERIFY(!QFileInfo::exists(f.iniName()));
        QVERIFY(!QFileInfo::exists(f.ap().LastProfileFile));
        // The preview script is removed in an unattended run as well; only the saving is left out.
        QVERIFY(!QFileInfo::exists(f.ap().BatPreview));
    }

    void escCloses_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("closes");
        // An empty text means that no settings file is written, so this row checks the default:
        // Esc doesn't close the window.
        QTest::newRow("no settings file") << QByteArray() << false;
        QTest::newRow("EscExit=0") << QByteArray("[MAIN]\r\nEscExit=0\r\n") << false;
        QTest::newRow("EscExit=1") << QByteArray("[MAIN]\r\nEscExit=1\r\n") << true;
    }
    void escCloses() {
        QFETCH(QByteArray, ini);
        QFETCH(bool, closes);
        TWindowFixture f;
        if (!ini.isEmpty())
            f.writeIni(ini);
        TFormMain& w = f.open();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The setting acts through the action: while it is disabled, its shortcut does nothing and
        // the window stays.
        QCOMPARE(w.action(u"actEsc"_s)->isEnabled(), closes);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(!w.isVisible(), closes);
        // The first window is closed by now, so the converting case needs a second fixture with
        // the same settings, made active again for its key click.
        if (closes) {
            // Not while converting.
            TWindowFixture g;
            g.writeIni(ini);
            TFormMain& busy = g.open();
            busy.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&busy));
            busy.setConverting(true);
            QTest::keyClick(&busy, Qt::Key_Escape);
            QVERIFY(busy.isVisible());
            busy.setConverting(false);
        }
    }
};

// Makes the application object that widgets need and runs the slots of the class. The include
// after it brings in the meta-object code, which is needed here because a Q_OBJECT class is
// defined in a source file.
QTEST_MAIN(TestFormMain)
#include "tst_formmain.moc"
