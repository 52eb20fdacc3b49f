/*
 * Drives the options window through a complete main window and checks that a changed control takes
 * effect in the running widgets, in the shared parameters and, after saving, in the ini file. A
 * test builds a fixture, adjusts its parameters or writes its ini file, and then calls open(),
 * which loads the settings, applies the styles and shows both windows. That preparation has to
 * come before open(), because the window reads it there. The tests then set controls directly and
 * compare ap, the grid and the language texts, which the fixture and the windows share.
 */
#include "MainWindowObjects.h"
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/QepMemIniFile.h"
#include "base/filelist/FileListModel.h"
#include "base/state/MainSettings.h"
#include "base/state/SettingsState.h"
#include "gui/models/ListAdder.h"
#include "gui/style/StyleManager.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/widgets/GridFooter.h"
#include "gui/windows/DesktopShortcut.h"
#include "gui/windows/FormMain.h"
#include "gui/windows/FormOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The base supplies ap, strings, state, list, dir and window. Each instance has its own set, so
// one test can hold several fixtures with different folders.
struct TOptionsFixture : TMainWindowObjects {

    TOptionsFixture() {
        // Styles and languages come from the source tree named by the environment variable. With
        // the variable unset, both paths would begin at /share and the lists would not show the
        // expected entries.
        ap.StylesDir = qEnvironmentVariable("VIDARRO_SOURCE_DIR") + u"/share/vidarro/styles"_s;
        ap.LangDir = qEnvironmentVariable("VIDARRO_SOURCE_DIR") + u"/share/vidarro/lang"_s;
        // The starting value differs from what the tests choose later, Quick when loading and None
        // in the handlers, so a control that did nothing would be noticed.
        ap.FileAnalysis = faFull;
    }
    // The returned reference belongs to the main window's options window, so it must not be used
    // after the fixture is gone.
    TFormOptions& open() {
        window = std::make_unique<TFormMain>(ap, strings, state, list);
        // Settings are loaded before the options window is shown, because that window takes values
        // such as the row height from the grid.
        window->LoadSettingsFromIni();
        window->initStyles(false, false);
        window->show();
        window->showOptions();
        return *window->optionsWindow();
    }
    // This body runs before the base members are destroyed, so the window and its style manager
    // still exist. The null check covers a fixture on which open() was never called. Whatever
    // style a test chose, the fixture ends on Windows.
    ~TOptionsFixture() {
        if (window)
            window->styleManager().ChangeStyle(u"Windows"_s);
    }
    // Opens the file anew on each call, so the value comes from disk and not from the program's
    // memory. A missing key reads as "?", which cannot be mistaken for a stored 0 or an empty
    // text.
    QString ini(const QString& key) const {
        return TQepMemIniFile(ap.IniName).ReadString(u"MAIN"_s, key, u"?"_s);
    }
};

} // namespace

class TestFormOptions : public QObject {
    Q_OBJECT
private slots:
    void loadsFromTheSettingsFile() {
        TOptionsFixture f;
        // The file has to exist before open(). Its FileAnalysis=Quick replaces the faFull set by
        // the fixture and must show up as index 1.
        QFile file(f.ap.IniName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "[MAIN]\nListFontSize=15\nRowHeight=31\nGridLines=0\nFileAnalysis=Quick\nSplitChapters=1\n");
        // Closing flushes the buffered text; without it the window could read an empty file.
        file.close();
        TFormOptions& o = f.open();
        QCOMPARE(o.udFileListFontSize->value(), 15);
        QCOMPARE(o.udFileListRowHeight->value(), 31);
        QVERIFY(!o.chFileListGridLines->isChecked());
        QCOMPARE(o.cbFileListFileAnalysis->currentIndex(), 1);
        QVERIFY(o.chSplitChapters->isChecked());
        QCOMPARE(o.windowTitle(), u"Options"_s);
        QCOMPARE(o.btnCreateShortcutOnDesktop->text(), u"Create shortcut on the Desktop"_s);
        QCOMPARE(o.btnOK->text(), u"Close"_s);
        QVERIFY(o.cbFileListFont->count() > 0); // the installed fonts
        QVERIFY(o.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    // Each handler changes the main window at once and the settings file at close.
    void handlers() {
        TOptionsFixture f;
        TFormOptions& o = f.open();
        TFileListGrid* grid = f.window->grid();

        // The header height follows the font size: 16 points give 34 pixels and 9 points give 22.
        // The second step shows that the header also shrinks, and it leaves 9 as the value
        // expected in the file below.
        o.udFileListFontSize->setValue(16);
        QCOMPARE(grid->font().pointSize(), 16);
        QCOMPARE(grid->horizontalHeader()->height(), 34);
        o.udFileListFontSize->setValue(9);
        QCOMPARE(grid->horizontalHeader()->height(), 22);
        o.udFileListRowHeight->setValue(40);
        QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 40);
        // Picks an entry that is not the current one, since setting the same index again emits no
        // signal and the handler would not run. This needs at least two installed fonts.
        const int other = o.cbFileListFont->currentIndex() == 0 ? 1 : 0;
        o.cbFileListFont->setCurrentIndex(other);
        QCOMPARE(grid->font().family(), o.cbFileListFont->itemText(other));

        o.chFileListGridLines->setChecked(false);
        QVERIFY(!grid->showGrid());
        o.chFileListFooter->setChecked(false);
        QVERIFY(f.window->footer()->isHidden());
        o.chFileListRowIndicator->setChecked(false);
        QVERIFY(grid->verticalHeader()->isHidden());
        o.chFileListAllowRowMoving->setChecked(false);
        QVERIFY(!grid->rowMovingAllowed());
        o.chFileListAllowColumnMoving->setChecked(false);
        QVERIFY(!grid->horizontalHeader()->sectionsMovable());
        o.chFileListIconClickOpen->setChecked(true);
        QVERIFY(f.ap.OpenFileAfterIconClick);
        // Index 2 is None. The value is checked in ap and also in the adder's analysis
        // environment, which has to follow at once.
        o.cbFileListFileAnalysis->setCurrentIndex(2);
        QCOMPARE(f.ap.FileAnalysis, faNone);
        QCOMPARE(f.window->adder().analysisEnv().Analysis, faNone);
        o.chSplitChapters->setChecked(true);
        QVERIFY(f.ap.SplitChapters);
        QVERIFY(f.window->adder().analysisEnv().bSplitChapters);
        // findText() gives -1 for an unknown name, so a missing Carbon style makes the checks
        // below fail.
        o.cbVisualStyles->setCurrentIndex(o.cbVisualStyles->findText(u"Carbon"_s));
        QCOMPARE(f.ap.StyleName, u"Carbon"_s);
        QVERIFY(f.ap.DarkStyle);
        // A dark style goes with set 1 of the colour table.
        QCOMPARE(grid->styleColors(), f.window->styleManager().colorTable().set(1));

        QVERIFY(!QFileInfo::exists(f.ap.IniName)); // nothing written before the close
        // What the session writes at close: the window's values and the state.
        QVERIFY(SaveSettingsToIni(f.ap.IniName, f.ap, f.state, f.window->mainSettings(),
                                  TMainSettingsRead::Missing)
                    .ok());
        // Switches are stored as 0 or 1, but the analysis is stored as a word: index 2 becomes
        // None.
        QCOMPARE(f.ini(u"ListFontSize"_s), u"9"_s);
        QCOMPARE(f.ini(u"RowHeight"_s), u"40"_s);
        QCOMPARE(f.ini(u"ListFontName"_s), o.cbFileListFont->itemText(other));
        QCOMPARE(f.ini(u"GridLines"_s), u"0"_s);
        QCOMPARE(f.ini(u"GridFooter"_s), u"0"_s);
        QCOMPARE(f.ini(u"RowIndicator"_s), u"0"_s);
        QCOMPARE(f.ini(u"AllowRowMoving"_s), u"0"_s);
        QCOMPARE(f.ini(u"AllowColumnMoving"_s), u"0"_s);
        QCOMPARE(f.ini(u"OpenFileAfterIconClick"_s), u"1"_s);
        QCOMPARE(f.ini(u"FileAnalysis"_s), u"None"_s);
        QCOMPARE(f.ini(u"SplitChapters"_s), u"1"_s);
        QCOMPARE(f.ini(u"StyleName"_s), u"Carbon"_s);

        // Reopening shows what was chosen.
        o.close();
        // The reference o is still used after close(), so showOptions() has to bring back the same
        // window object.
        f.window->showOptions();
        QCOMPARE(o.cbFileListFileAnalysis->currentIndex(), 2);
        QCOMPARE(o.cbVisualStyles->currentText(), u"Carbon"_s);
    }

    // Loading the controls does not run the handlers.
    void initControlsChangesNothing() {
        TOptionsFixture f;
        TFormOptions& o = f.open();
        // Both values are changed past the window, so its controls still show the old ones.
        // InitControls() has to fetch the analysis from ap and the row height from the grid.
        f.ap.FileAnalysis = faQuick;
        f.window->grid()->verticalHeader()->setDefaultSectionSize(27);
        o.InitControls();
        QCOMPARE(o.cbFileListFileAnalysis->currentIndex(), 1);
        QCOMPARE(o.udFileListRowHeight->value(), 27);
        QCOMPARE(f.ap.FileAnalysis, faQuick);
    }

    void styleList() {
        TOptionsFixture f;
        TFormOptions& o = f.open();
        // The number is tied to the styles folder in the source tree, so adding or removing a
        // style there means changing it here.
        QCOMPARE(o.cbVisualStyles->count(), 10);
        QStringList names;
        for (int i = 0; i < o.cbVisualStyles->count(); ++i)
            names << o.cbVisualStyles->itemText(i);
        // The expected order is built from the shown names themselves, ignoring case, so a
        // lower-case name is not pushed behind the capitals.
        QStringList sorted = names;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(names, sorted);
        QCOMPARE(o.cbVisualStyles->currentText(), u"Windows"_s);

        TOptionsFixture missing;
        // filePath() only builds a path and creates nothing. Without the folder the list is empty
        // and lacks even the Windows entry selected above.
        missing.ap.StylesDir = missing.dir.filePath(u"no-styles"_s);
        QCOMPARE(missing.open().cbVisualStyles->count(), 0);
    }

    // A style changed while the window is open (not through its list) shows in the list, and
    // selecting it there runs no second switch.
    void styleListFollowsAChangeElsewhere() {
        TOptionsFixture f;
        TFormOptions& o = f.open();
        TStyleManager& styles = f.window->styleManager();
        int switches = 0;
        connect(&styles, &TStyleManager::styleChanged, this, [&switches] { ++switches; });
        // The lower-case "luna" shows that names match without regard to case: the list may keep
        // its own spelling, while StyleName holds the name as it was passed.
        for (const QString& name : {u"Carbon"_s, u"luna"_s, u"Windows"_s}) {
            // Counted afresh for each style. A value of 2 would mean that selecting the entry in
            // the list had started another switch.
            switches = 0;
            styles.ChangeStyle(name);
            QCOMPARE(switches, 1);
            QCOMPARE(o.cbVisualStyles->currentText().toLower(), name.toLower());
            QCOMPARE(f.ap.StyleName, name);
        }
        // Its header panel took the new style's colours too.
        styles.ChangeStyle(u"Carbon"_s);
        QVERIFY(o.pnFileList->styleSheet().contains(
            styles.colorTable().set(1).color(TStyleColor::HeaderPanelBackground).name()));
        // The lambda writes to the local counter, which is destroyed before the fixture. The
        // fixture's destructor changes the style once more, so a connection left in place would
        // then write to a dead variable.
        disconnect(&styles, nullptr, this, nullptr);
    }

    void languageList() {
        TOptionsFixture f;
        TFormOptions& o = f.open();
        QVERIFY(o.cbLanguage->count() >= 2);
        QCOMPARE(o.cbLanguage->currentText(), u"English"_s);
        const int german = o.cbLanguage->findText(u"Deutsch"_s);
        QVERIFY(german >= 0);
        o.cbLanguage->setCurrentIndex(german);
        QCOMPARE(f.ap.LanguageIni, u"German.ini"_s);
        QVERIFY(o.windowTitle() != u"Options"_s); // the window took the new texts at once
        // The texts are replaced inside the shared strings object, so the fixture sees the German
        // caption too.
        QCOMPARE(o.windowTitle(), f.strings.Options.Caption);

        TOptionsFixture none;
        // A missing folder still offers one entry, the built-in English, and choosing it leaves
        // the texts as they were.
        none.ap.LangDir = none.dir.filePath(u"no-lang"_s);
        TFormOptions& n = none.open();
        QCOMPARE(n.cbLanguage->count(), 1);
        QCOMPARE(n.cbLanguage->itemText(0), u"English"_s);
        n.cbLanguage->setCurrentIndex(0);
        QCOMPARE(none.strings.Options.Caption, u"Options"_s);

        TOptionsFixture empty;
        empty.ap.LangDir = empty.dir.filePath(u"lang-empty"_s);
        // Here the folder exists but holds no language files, and the list stays empty instead of
        // offering English.
        QDir().mkpath(empty.ap.LangDir);
        QCOMPARE(empty.open().cbLanguage->count(), 0);
    }

    void f12ClosesTheWindow() {
        TOptionsFixture f;
        TFormOptions& o = f.open();
        // Qt delivers key shortcuts only to an active window, so activation has to come before F12
        // is sent.
        QVERIFY(QTest::qWaitForWindowActive(&o));
        QVERIFY(o.isVisible());
        QTest::keyClick(&o, Qt::Key_F12);
        QVERIFY(!o.isVisible());
        f.window->action(u"actShowOptions"_s)->trigger();
        QVERIFY(o.isVisible());
        QTest::keyClick(&o, Qt::Key_Escape);
        QVERIFY(!o.isVisible());
    }

    void desktopShortcut() {
        TOptionsFixture f;
        TFormOptions& o = f.open();
        // Points the button at the temporary folder, so the test leaves the user's own desktop
        // alone.
        o.desktopFolder = f.dir.filePath(u"Desktop"_s); // missing: made first
        o.btnCreateShortcutOnDesktop->click();
        const QString file = o.desktopFolder + u"/Vidarro.desktop"_s;
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(QFileInfo(file).isExecutable());
        const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
        if (validator.isEmpty())
            QFAIL("desktop-file-validate is not installed (scripts/setup installs it)");
        QProcess check;
        check.start(validator, {file});
        QVERIFY(check.waitForFinished());
        QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
        QVERIFY(QFile(file).open(QIODevice::ReadOnly));
        // An existing shortcut is kept.
        QFile keep(file);
        // Puts in text that a generated entry would never consist of, so a second write would
        // show.
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("mine");
        keep.close();
        o.btnCreateShortcutOnDesktop->click();
        QFile again(file);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("mine"));
    }

    // A path with the characters the Exec key must escape still gives a valid entry.
    void desktopEntryEscapes() {
        QTemporaryDir dir;
        // The path itself reads /opt/my "video" $tools/100% `x`\vidarro once the C++ escapes are
        // removed.
        const QString exe = u"/opt/my \"video\" $tools/100% `x`\\vidarro"_s;
        QVERIFY(CreateDesktopShortcut(dir.path(), exe, u"/opt/my tools"_s, u"Vidarro 2.0\nx64"_s));
        QFile file(dir.filePath(u"Vidarro.desktop"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Quotes, dollars and backquotes each get two backslashes in the file: quoting adds one,
        // and the escaping of desktop entry strings doubles it. A backslash itself becomes four
        // for the same reason, and a percent sign is doubled because a single one starts a field
        // code such as %F.
        QVERIFY(text.contains(
            u"Exec=\"/opt/my \\\\\"video\\\\\" \\\\$tools/100%% \\\\`x\\\\`\\\\\\\\vidarro\" %F\n"_s));
        // An entry value must stay on one line, so the line break in the comment becomes a blank.
        QVERIFY(text.contains(u"Comment=Vidarro 2.0 x64\n"_s));
        const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
        QVERIFY(!validator.isEmpty());
        QProcess check;
        check.start(validator, {file.fileName()});
        QVERIFY(check.waitForFinished());
        QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
    }
};

// Creates the QApplication that widgets need before the first one is built, then runs the slots.
QTEST_MAIN(TestFormOptions)
#include "tst_formoptions.moc"
