// A language chosen in the options window reaches every open window at once: the main window's
// commands, menus, column titles, tray menu and settings panel, and the progress window.
#include "MainWindowObjects.h"
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/driver/DriverSignals.h"
#include "base/filelist/FileListColumns.h"
#include "base/filelist/FileListModel.h"
#include "base/state/ControlNames.h"
#include "base/state/SettingsState.h"
#include "gui/convert/ConvertController.h"
#include "gui/widgets/CollapsiblePanel.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/widgets/SettingsPanel.h"
#include "gui/windows/FormErrors.h"
#include "gui/windows/FormMain.h"
#include "gui/windows/FormOptions.h"
#include "gui/windows/FormProgress.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString langDir() {
    return qEnvironmentVariable("VIDARRO_SOURCE_DIR") + u"/share/vidarro/lang"_s;
}

// The texts a window should show in one language, read the way the program reads them.
TAppStrings tableOf(const QString& file) {
    TAppStrings t;
    if (!file.isEmpty())
        t.LoadFromFile(langDir() + u'/' + file);
    return t;
}

struct TWindowFixture : TMainWindowObjects {

    TWindowFixture() {
        ap.LangDir = langDir();
        window = std::make_unique<TFormMain>(ap, strings, state, list);
        window->show();
        window->showOptions();
    }

    void choose(const QString& nativeName) {
        QComboBox* box = window->optionsWindow()->cbLanguage;
        const int i = box->findText(nativeName);
        QVERIFY2(i >= 0, qPrintable(nativeName));
        box->setCurrentIndex(i);
    }

    QString menuTitle(const QString& objectName) const {
        for (QAction* a : window->menuBar()->actions())
            if (a->menu() && a->menu()->objectName() == objectName)
                return a->menu()->title();
        return u"?"_s;
    }
    QString columnTitle(TFileListColumn c) const {
        return window->grid()->model()->headerData(int(c), Qt::Horizontal, Qt::DisplayRole).toString();
    }
    QString panelText(const QString& objectName) const {
        if (auto* b = window->settingsPanel()->findChild<QAbstractButton*>(objectName))
            return b->text();
        return u"?"_s;
    }
    QString progressCaption(const QString& valueName) const {
        const TFormProgress* p = window->conversion()->progressWindow();
        const auto* l = p->findChild<QLabel*>(valueName + u"_Caption"_s);
        return l ? l->text() : u"?"_s;
    }

    // Every checked place shows the texts of `t`.
    void verifyShows(const TAppStrings& t) {
        QCOMPARE(window->action(u"actConvert"_s)->text(), t.Main.actConvert);
        QCOMPARE(window->action(u"actRenumFiles"_s)->text(), t.Main.actRenumFiles);
        QCOMPARE(menuTitle(u"mnuFile"_s), t.Main.mnuFile);
        QCOMPARE(menuTitle(u"mnuFileList"_s), t.Main.mnuFileList);
        QCOMPARE(columnTitle(colStatus), t.Main.colStatus);
        QCOMPARE(columnTitle(colDuration), t.Main.colDuration);
        QVERIFY(window->trayMenu()->actions().contains(window->action(u"actExit"_s)));
        QCOMPARE(window->action(u"actExit"_s)->text(), t.Main.actExit);
        // The settings panel: titles, navigation, a label, a check box and list items.
        QCOMPARE(window->settingsPanel()->panel(u"fpOutput"_s)->title(), t.Main.cpOutput);
        QCOMPARE(panelText(u"btnPanels_ShowAudio"_s), t.Main.btnPanelAudio);
        QCOMPARE(panelText(u"btnPanelsCollapse"_s), t.Main.btnPanelsCollapse);
        const auto* label = window->settingsPanel()->findChild<QLabel*>(u"lbl_cbOutDirMode"_s);
        QVERIFY(label);
        QCOMPARE(label->text(), t.Main.OutputDir);
        auto* check = qobject_cast<QCheckBox*>(window->settingsPanel()->control(ControlNames::chSaveHtml));
        QVERIFY(check);
        QCOMPARE(check->text(), t.Main.chSaveHtml);
        auto* modes = qobject_cast<QComboBox*>(window->settingsPanel()->control(ControlNames::cbOutDirMode));
        QVERIFY(modes);
        QCOMPARE(modes->itemText(0), t.Main.OutDirMode_TheSame);
        QCOMPARE(modes->currentText(), t.Main.OutDirMode_Desktop);
        QCOMPARE(state.text(ControlNames::cbOutDirMode), t.Main.OutDirMode_Desktop);
        // The progress window, open beside the main window.
        const TFormProgress* progress = window->conversion()->progressWindow();
        QCOMPARE(progress->windowTitle(), t.Progress.Caption);
        QCOMPARE(progressCaption(u"dlblElapsedTime"_s), t.Progress.lblElapsedTime);
        QCOMPARE(progressCaption(u"dlblInputFile"_s), t.Progress.lblInputFile);
    }
};

} // namespace

class TestLanguageSwitch : public QObject {
    Q_OBJECT
private slots:
    void toGermanAndBack() {
        TWindowFixture f;
        QVERIFY(f.state.setItemIndex(ControlNames::cbOutDirMode, 1));
        f.window->conversion()->progressWindow()->show();
        const TAppStrings english = tableOf({});
        const TAppStrings german = tableOf(u"German.ini"_s);
        // The check below can only pass by switching: the two languages differ at every place.
        QVERIFY(german.Main.actConvert != english.Main.actConvert);
        QVERIFY(german.Main.OutDirMode_Desktop != english.Main.OutDirMode_Desktop);
        QVERIFY(german.Progress.lblElapsedTime != english.Progress.lblElapsedTime);
        f.verifyShows(english);

        // The errors window of a run with two errors keeps its count through the switches.
        TFormErrors* errors = f.window->conversion()->errorsWindow();
        emit f.window->conversion()->driverSignals().errorsCaptionChanged(english.Errors.Caption + u" (2)"_s);

        f.choose(u"Deutsch"_s);
        QCOMPARE(f.ap.LanguageIni, u"German.ini"_s);
        f.verifyShows(german);
        QCOMPARE(errors->windowTitle(), german.Errors.Caption + u" (2)"_s);
        QCOMPARE(f.window->optionsWindow()->windowTitle(), german.Options.Caption);

        f.choose(u"English"_s);
        f.verifyShows(english);
        QCOMPARE(errors->windowTitle(), english.Errors.Caption + u" (2)"_s);
    }

    // At the window's default width the German toolbar keeps every button in view: the least
    // needed buttons show their icons only, the others keep their texts; in English all do.
    void toolbarFitsInEveryLanguage() {
        TWindowFixture f;
        f.window->resize(1045, 676);
        QToolBar* bar = f.window->findChild<QToolBar*>(u"tbMain"_s);
        QVERIFY(bar);
        auto buttonOf = [bar](const QString& name) {
            QAction* a = nullptr;
            for (QAction* candidate : bar->actions())
                if (candidate->objectName() == name)
                    a = candidate;
            return a ? qobject_cast<QToolButton*>(bar->widgetForAction(a)) : nullptr;
        };
        auto allInView = [bar] {
            for (QAction* a : bar->actions()) {
                QWidget* w = bar->widgetForAction(a);
                if (a->isVisible() && (!w || !w->isVisible() || w->geometry().right() >= bar->width()))
                    return false;
            }
            return true;
        };
        QToolButton* facebook = buttonOf(u"actGoToFacebook"_s);
        QToolButton* convert = buttonOf(u"actConvert"_s);
        QVERIFY(facebook && convert);
        // The fit follows the resize at the next turn of the event loop.
        QTRY_COMPARE(facebook->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QTRY_VERIFY(allInView());

        f.choose(u"Deutsch"_s);
        QTRY_COMPARE(facebook->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QTRY_VERIFY(allInView());
        QCOMPARE(convert->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

        f.choose(u"English"_s);
        QTRY_COMPARE(facebook->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QTRY_VERIFY(allInView());
    }

    // The event alone (as the session's start-up sends it) makes an open window read the table.
    void languageChangeEventRereadsTheTable() {
        TWindowFixture f;
        f.window->conversion()->progressWindow()->show();
        QVERIFY(f.strings.LoadFromFile(langDir() + u"/French.ini"_s));
        f.window->announceLanguageChange();
        const TAppStrings french = tableOf(u"French.ini"_s);
        QCOMPARE(f.window->action(u"actAddFiles"_s)->text(), french.Main.actAddFiles);
        QCOMPARE(f.columnTitle(colStatus), french.Main.colStatus);
        QCOMPARE(f.window->conversion()->progressWindow()->windowTitle(), french.Progress.Caption);
    }
};

QTEST_MAIN(TestLanguageSwitch)
#include "tst_languageswitch.moc"
