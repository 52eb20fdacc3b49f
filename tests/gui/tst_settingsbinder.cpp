// The binder follows the settings state's signals: a change made in the state (one value, a
// profile, the defaults) reaches the bound widgets, and a widget's change reaches the state once.
#include "base/state/Profiles.h"
#include "base/state/SettingsDefaults.h"
#include "base/state/SettingsState.h"
#include "gui/binding/SettingsBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

class TestSettingsBinder : public QObject {
    Q_OBJECT

    struct TForm {
        // The root stands first because members are built in order and the widgets below take it
        // as their parent. It also deletes them, so the form needs no destructor.
        QWidget root;
        QCheckBox* check = new QCheckBox(&root);
        QComboBox* list = new QComboBox(&root);
        QComboBox* editable = new QComboBox(&root);
        QSpinBox* number = new QSpinBox(&root);
        QPlainTextEdit* memo = new QPlainTextEdit(&root);
        TForm() {
            // The object name ties a widget to the setting of the same name, so these must be
            // names the settings state knows.
            check->setObjectName(u"chFlipHorizontal"_s);
            list->setObjectName(u"cbVideoEncoder"_s);
            editable->setObjectName(u"cbOutDir"_s);
            editable->setEditable(true);
            number->setObjectName(u"spedDelogoWidth"_s);
            // A new spin box ends at 99 and would cut the 321 and 250 used below down to that.
            number->setRange(1, 1000);
            memo->setObjectName(u"meVideoFilters"_s);
        }
    };

private slots:
    void oneValueFromCode();
    void bulkChangesReachEveryWidget_data();
    void bulkChangesReachEveryWidget();
    void widgetChangeReachesTheStateOnce();
};

void TestSettingsBinder::oneValueFromCode() {
    TSettingsState state;
    TForm form;
    TSettingsBinder binder(state);
    binder.bindAll(&form.root);
    // All five widgets of the form found their setting. A misspelt object name would show up here
    // first.
    QCOMPARE(binder.boundNames().size(), 5);
    QSignalSpy userChanges(&binder, &TSettingsBinder::controlChanged);

    // Inverts the current value instead of setting a fixed one, so this is a real change whatever
    // the default is.
    state.setChecked(u"chFlipHorizontal"_s, !state.checked(u"chFlipHorizontal"_s));
    QCOMPARE(form.check->isChecked(), state.checked(u"chFlipHorizontal"_s));
    state.setItemIndex(u"cbVideoEncoder"_s, 4);
    QCOMPARE(form.list->currentIndex(), 4);
    state.setNumber(u"spedDelogoWidth"_s, 321);
    QCOMPARE(form.number->value(), 321);
    // The list entries and the chosen text of an editable box are separate values, and each has to
    // reach the widget by itself.
    state.setItems(u"cbOutDir"_s, {u"/srv/one"_s, u"/srv/two"_s});
    QCOMPARE(form.editable->count(), 2);
    state.setText(u"cbOutDir"_s, u"/srv/two"_s);
    QCOMPARE(form.editable->currentText(), u"/srv/two"_s);
    state.setLines(u"meVideoFilters"_s, {u"hflip"_s, u"vflip"_s});
    QCOMPARE(form.memo->toPlainText(), u"hflip\nvflip"_s);
    // Changes made in the state are not the user's.
    QCOMPARE(userChanges.count(), 0);
}

void TestSettingsBinder::bulkChangesReachEveryWidget_data() {
    QTest::addColumn<bool>("fromProfile");
    QTest::newRow("profile load") << true;
    QTest::newRow("defaults") << false;
}

void TestSettingsBinder::bulkChangesReachEveryWidget() {
    QFETCH(bool, fromProfile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TSettingsState changed;
    // This second state serves to write a profile, and in the profile row it also gives the
    // expected values.
    changed.setChecked(u"chFlipHorizontal"_s, !changed.checked(u"chFlipHorizontal"_s));
    changed.setItemIndex(u"cbVideoEncoder"_s, 2);
    changed.setNumber(u"spedDelogoWidth"_s, 99);
    changed.setLines(u"meVideoFilters"_s, {u"negate"_s});
    const QString file = dir.filePath(u"p.ini"_s);
    QVERIFY(SaveProfile(changed, file, u"user"_s, QString(), nullptr).ok());

    TSettingsState state;
    if (!fromProfile) {
        // Start away from the defaults; the reset must bring every widget back.
        QVERIFY(LoadProfile(state, file, nullptr));
    }
    TForm form;
    TSettingsBinder binder(state);
    binder.bindAll(&form.root);
    int pushes = 0;
    // Connected after bindAll, so the first filling of the widgets is not counted. The check box
    // does change in both rows, so a count of 0 means that its signal was held back during the
    // update.
    connect(form.check, &QCheckBox::toggled, this, [&pushes] { ++pushes; });

    // A newly made state holds the defaults, which is what the reset must arrive at.
    const TSettingsState expected = fromProfile ? changed : TSettingsState();
    if (fromProfile)
        QVERIFY(LoadProfile(state, file, nullptr));
    else
        SetDefaultParams(state);
    QCOMPARE(form.check->isChecked(), expected.checked(u"chFlipHorizontal"_s));
    QCOMPARE(form.list->currentIndex(), expected.itemIndex(u"cbVideoEncoder"_s));
    QCOMPARE(form.number->value(), expected.number(u"spedDelogoWidth"_s));
    QCOMPARE(form.memo->toPlainText(), expected.lines(u"meVideoFilters"_s).join(u'\n'));
    // The widgets are set without reporting back.
    QCOMPARE(pushes, 0);
}

void TestSettingsBinder::widgetChangeReachesTheStateOnce() {
    TSettingsState state;
    TForm form;
    TSettingsBinder binder(state);
    binder.bindAll(&form.root);
    QSignalSpy userChanges(&binder, &TSettingsBinder::controlChanged);
    QSignalSpy stateChanges(&state, &TSettingsState::controlChanged);

    // Setting a widget's value emits the same change signal as typing into it, so the binder
    // treats it as the user's change.
    form.number->setValue(250);
    QCOMPARE(state.number(u"spedDelogoWidth"_s), 250);
    form.editable->setEditText(u"/home/me/out"_s);
    QCOMPARE(state.text(u"cbOutDir"_s), u"/home/me/out"_s);
    // The state's own signal, coming back through the binder, must not disturb the text just
    // entered.
    QCOMPARE(form.editable->currentText(), u"/home/me/out"_s);
    // Two widget changes give two signals on either side. An echo from state to widget and back
    // would raise the counts.
    QCOMPARE(userChanges.count(), 2);
    QCOMPARE(stateChanges.count(), 2);
    // The signal's first argument is the name of the changed control, in the order of the changes.
    QCOMPARE(userChanges.at(0).at(0).toString(), u"spedDelogoWidth"_s);
}

QTEST_MAIN(TestSettingsBinder)
#include "tst_settingsbinder.moc"
