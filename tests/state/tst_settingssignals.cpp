// The settings state announces its changes: one controlChanged per real change of one control,
// one bulkChanged (and no controlChanged) for a change of many.
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/state/MainSettings.h"
#include "base/state/Profiles.h"
#include "base/state/SettingsDefaults.h"
#include "base/state/SettingsState.h"
#include "base/state/ValueLists.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each value names one action that counts() carries out on a fresh state; counts_data() pairs it
// with the number of signals the action must cause.
enum class TChange {
    CheckOn,
    CheckSame,
    NumberNew,
    NumberClampedToSame,
    ListIndex,
    ListIndexOutside,
    ListTextUnknown,
    EditableText,
    MemoLines,
    ItemsReplaced,
    ItemInserted,
    ResetOneChanged,
    ResetAllAfterChanges,
    ResetAllUnchanged,
    DefaultsAfterChanges,
    PanelDefaultAfterChange,
    NestedBulk,
    EmptyBulk,
    LanguageSwitch,
    Assignment,
    AssignmentEqual,
};

} // namespace

// QTest::addColumn and QFETCH carry the value in a QVariant, which needs the enum registered as a
// metatype. The macro specialises a Qt template, so it has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(TChange)

class TestSettingsSignals : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;

private slots:
    void counts_data();
    void counts();
    void changedNameIsTheControl();
    void profileLoadIsOneBulk();
    void mainSettingsFileIsOneBulk();
    void valueListsAreOneBulk();
    void copyKeepsValuesNotConnections();
};

// The columns single and bulk hold the expected emissions of controlChanged and bulkChanged. No
// row expects both: a change is announced one way or the other, and an action that leaves the
// values alone expects 0 and 0.
void TestSettingsSignals::counts_data() {
    QTest::addColumn<TChange>("change");
    QTest::addColumn<int>("single");
    QTest::addColumn<int>("bulk");
    QTest::newRow("check on") << TChange::CheckOn << 1 << 0;
    QTest::newRow("check unchanged") << TChange::CheckSame << 0 << 0;
    QTest::newRow("number") << TChange::NumberNew << 1 << 0;
    QTest::newRow("number clamped to the value it has") << TChange::NumberClampedToSame << 0 << 0;
    QTest::newRow("list index") << TChange::ListIndex << 1 << 0;
    QTest::newRow("list index outside the items") << TChange::ListIndexOutside << 0 << 0;
    QTest::newRow("list text no item has") << TChange::ListTextUnknown << 0 << 0;
    QTest::newRow("editable text") << TChange::EditableText << 1 << 0;
    QTest::newRow("memo") << TChange::MemoLines << 1 << 0;
    QTest::newRow("items replaced") << TChange::ItemsReplaced << 1 << 0;
    QTest::newRow("item inserted") << TChange::ItemInserted << 1 << 0;
    QTest::newRow("one control reset") << TChange::ResetOneChanged << 1 << 0;
    QTest::newRow("reset all after changes") << TChange::ResetAllAfterChanges << 0 << 1;
    QTest::newRow("reset all on defaults") << TChange::ResetAllUnchanged << 0 << 0;
    QTest::newRow("encoder defaults") << TChange::DefaultsAfterChanges << 0 << 1;
    QTest::newRow("one panel's defaults") << TChange::PanelDefaultAfterChange << 0 << 1;
    QTest::newRow("nested bulk changes") << TChange::NestedBulk << 0 << 1;
    QTest::newRow("bulk change without a change") << TChange::EmptyBulk << 0 << 0;
    QTest::newRow("language switch") << TChange::LanguageSwitch << 0 << 1;
    QTest::newRow("assignment") << TChange::Assignment << 0 << 1;
    QTest::newRow("assignment of equal values") << TChange::AssignmentEqual << 0 << 0;
}

// Runs one action per row in three steps: prepare the state, attach the spies, act. The order
// matters, since a spy records just what is emitted after its construction.
void TestSettingsSignals::counts() {
    QFETCH(TChange, change);
    QFETCH(int, single);
    QFETCH(int, bulk);
    TSettingsState state;
    // Changes made before the spies exist do not count.
    switch (change) {
    // These actions go back to defaults, so without an earlier change they would have nothing to
    // announce. ResetAllUnchanged is left to the default branch on purpose and expects no signal.
    case TChange::ResetOneChanged:
    case TChange::ResetAllAfterChanges:
    case TChange::DefaultsAfterChanges:
    case TChange::PanelDefaultAfterChange:
        state.setChecked(u"chFlipHorizontal"_s, !state.checked(u"chFlipHorizontal"_s));
        state.setNumber(u"spedDelogoWidth"_s, 77);
        break;
    default:
        break;
    }
    QSignalSpy singles(&state, &TSettingsState::controlChanged);
    QSignalSpy bulks(&state, &TSettingsState::bulkChanged);
    // Both objects are declared before the switch because C++ forbids jumping to a case label past
    // an initialised local in the same scope. For the same reason the cases with a TBulkChange
    // have their own braces.
    TSettingsState other;
    TAppStrings german;
    switch (change) {
    case TChange::CheckOn:
        state.setChecked(u"chSaveHtml"_s, !state.checked(u"chSaveHtml"_s));
        break;
    case TChange::CheckSame:
        state.setChecked(u"chSaveHtml"_s, state.checked(u"chSaveHtml"_s));
        break;
    case TChange::NumberNew:
        state.setNumber(u"spedDelogoWidth"_s, 33);
        break;
    case TChange::NumberClampedToSame:
        // The first write is a real change and emits once; 5000 is then clamped to 1000, the value
        // already held. Dropping the first record leaves 0, whereas a signal from the second write
        // would leave 1.
        state.setNumber(u"spedDelogoWidth"_s, 1000);
        state.setNumber(u"spedDelogoWidth"_s, 5000); // clamped to the 1000 it holds
        singles.removeFirst();
        break;
    case TChange::ListIndex:
        state.setItemIndex(u"cbOutputFormat"_s, 2);
        break;
    case TChange::ListIndexOutside:
        state.setItemIndex(u"cbOutputFormat"_s, 99);
        break;
    case TChange::ListTextUnknown:
        state.setText(u"cbOutputFormat"_s, u"no such item"_s);
        break;
    case TChange::EditableText:
        state.setText(u"cbOutDir"_s, u"/srv/video"_s);
        break;
    case TChange::MemoLines:
        state.setLines(u"meVideoFilters"_s, {u"hflip"_s});
        break;
    case TChange::ItemsReplaced:
        state.setItems(u"cbOutDir"_s, {u"/a"_s, u"/b"_s});
        break;
    case TChange::ItemInserted:
        state.insertItem(u"cbOutDir"_s, 0, u"/first"_s);
        break;
    case TChange::ResetOneChanged:
        // The preparation put 77 here and also flipped a check box. Resetting one name touches
        // just that control, hence a single controlChanged and no bulk.
        state.resetToDefault(u"spedDelogoWidth"_s);
        break;
    case TChange::ResetAllAfterChanges:
    case TChange::ResetAllUnchanged:
        state.resetAll();
        break;
    case TChange::DefaultsAfterChanges:
        SetDefaultParams(state);
        break;
    case TChange::PanelDefaultAfterChange:
        SetDefaultParams_VideoFilters(state);
        break;
    case TChange::NestedBulk: {
        // TBulkChange groups changes for as long as it lives, so it needs a name: a temporary
        // would end with its own statement and group nothing.
        const TSettingsState::TBulkChange outer(state);
        state.setChecked(u"chSaveHtml"_s, true);
        {
            // The inner group ends at the next brace while the outer one is still open, so its end
            // must not announce anything yet.
            const TSettingsState::TBulkChange inner(state);
            state.setNumber(u"spedDelogoWidth"_s, 40);
        }
        QCOMPARE(bulks.count(), 0); // not before the outer group ends
        state.setItemIndex(u"cbOutputFormat"_s, 1);
        // Leaving the block destroys the outer group, which sends the one bulkChanged before the
        // counts are compared below the switch.
        break;
    }
    case TChange::EmptyBulk: {
        // Writing back the present value is no change, so the end of this group has nothing to
        // report. A group that signalled merely because it was opened would give 1 here.
        const TSettingsState::TBulkChange group(state);
        state.setChecked(u"chSaveHtml"_s, state.checked(u"chSaveHtml"_s));
        break;
    }
    case TChange::LanguageSwitch:
        german.Main.OutDirMode_TheSame = u"Wie die Eingabedatei"_s;
        state.applyStrings(german);
        break;
    case TChange::Assignment:
        // The spies listen to state, so this change in other goes unheard. What is counted is the
        // assignment that follows, which must announce the difference as one bulk.
        other.setChecked(u"chSaveHtml"_s, !other.checked(u"chSaveHtml"_s));
        state = other;
        QCOMPARE(state.checked(u"chSaveHtml"_s), other.checked(u"chSaveHtml"_s));
        break;
    case TChange::AssignmentEqual:
        // Both objects still hold their defaults, so the assignment compares equal and stays
        // silent.
        state = other;
        break;
    }
    QCOMPARE(singles.count(), single);
    QCOMPARE(bulks.count(), bulk);
}

// Three writes, two signals: the name noSuchControl belongs to no control, so its write must not
// be announced.
void TestSettingsSignals::changedNameIsTheControl() {
    TSettingsState state;
    QSignalSpy singles(&state, &TSettingsState::controlChanged);
    state.setChecked(u"chSaveHtml"_s, true);
    state.setItemIndex(u"cbOutputFormat"_s, 1);
    state.setChecked(u"noSuchControl"_s, true);
    QCOMPARE(singles.count(), 2);
    // A QSignalSpy is a list of emissions, each a list of arguments: at(1).at(0) is the first
    // argument of the second emission, the control's name.
    QCOMPARE(singles.at(0).at(0).toString(), u"chSaveHtml"_s);
    QCOMPARE(singles.at(1).at(0).toString(), u"cbOutputFormat"_s);
}

// Three controls are saved with values other than their defaults, so a loader that announced them
// one by one would show up as three single signals instead of one bulk.
void TestSettingsSignals::profileLoadIsOneBulk() {
    QVERIFY(FDir.isValid());
    TSettingsState saved;
    saved.setChecked(u"chFlipHorizontal"_s, !saved.checked(u"chFlipHorizontal"_s));
    saved.setItemIndex(u"cbVideoEncoder"_s, 4);
    saved.setNumber(u"spedDelogoWidth"_s, 64);
    const QString file = FDir.filePath(u"profile.ini"_s);
    QVERIFY(SaveProfile(saved, file, u"user"_s, QString(), nullptr).ok());

    // A second, fresh state receives the file. Loading into saved would find the same values there
    // and have nothing to announce.
    TSettingsState state;
    QSignalSpy singles(&state, &TSettingsState::controlChanged);
    QSignalSpy bulks(&state, &TSettingsState::bulkChanged);
    QVERIFY(LoadProfile(state, file, nullptr));
    QCOMPARE(singles.count(), 0);
    QCOMPARE(bulks.count(), 1);
    QCOMPARE(state.itemIndex(u"cbVideoEncoder"_s), 4);
    QCOMPARE(state.number(u"spedDelogoWidth"_s), 64);
}

void TestSettingsSignals::mainSettingsFileIsOneBulk() {
    QVERIFY(FDir.isValid());
    const QString ini = FDir.filePath(u"vidmill.ini"_s);
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file starts with a UTF-8 byte order mark and uses CRLF line ends, so the reader has to
    // cope with both.
    f.write("\xEF\xBB\xBF[MAIN]\r\nLeft=0\r\ncbOutputExists=2\r\nOutDirMode=desktop\r\nSaveHtml=1\r\n");
    // Closing flushes the buffered text to disk; the load below opens the file by its path.
    f.close();
    TAppParams ap;
    InitAppParams(ap, FDir.path());
    TAppStrings strings;
    TSettingsState state(strings);
    TMainSettings ms;
    QSignalSpy singles(&state, &TSettingsState::controlChanged);
    QSignalSpy bulks(&state, &TSettingsState::bulkChanged);
    QCOMPARE(LoadSettingsFromIni(ini, ap, state, strings, ms, {}), TMainSettingsRead::Read);
    QCOMPARE(singles.count(), 0);
    QCOMPARE(bulks.count(), 1);
    QCOMPARE(state.itemIndex(u"cbOutputExists"_s), 2);
    // The file stores this mode as the word desktop, not as an index, and the loader turns it into
    // item 1. cbOutputExists above is stored as the index itself.
    QCOMPARE(state.itemIndex(u"cbOutDirMode"_s), 1);
    QVERIFY(state.checked(u"chSaveHtml"_s));
}

void TestSettingsSignals::valueListsAreOneBulk() {
    QVERIFY(FDir.isValid());
    TAppParams ap;
    InitAppParams(ap, FDir.path());
    // QFile creates a missing file but not a missing directory, so the data directory is made
    // before the suffix list is opened.
    QDir().mkpath(ap.DataDir);
    QFile f(ap.FileNameSuffixTxt);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF - one\r\n - two\r\n");
    f.close();
    ap.ArrListOutputDirectories = {{true, u"/srv/a"_s}, {true, u"/srv/b"_s}};
    TAppStrings strings;
    TSettingsState state(strings);
    QSignalSpy singles(&state, &TSettingsState::controlChanged);
    QSignalSpy bulks(&state, &TSettingsState::bulkChanged);
    LoadValueLists(state, ap, strings);
    QCOMPARE(singles.count(), 0);
    QCOMPARE(bulks.count(), 1);
    QCOMPARE(state.items(u"cbOutDir"_s), QStringList({u"/srv/a"_s, u"/srv/b"_s}));
}

// A copy takes over the values and then lives apart: changing it to 13 leaves 12 in the original,
// and the listener connected to the original hears nothing.
void TestSettingsSignals::copyKeepsValuesNotConnections() {
    TSettingsState state;
    state.setNumber(u"spedDelogoWidth"_s, 12);
    int heard = 0;
    connect(&state, &TSettingsState::controlChanged, this, [&heard] { ++heard; });
    TSettingsState copy(state);
    QCOMPARE(copy, state);
    copy.setNumber(u"spedDelogoWidth"_s, 13);
    QCOMPARE(heard, 0);
    QCOMPARE(state.number(u"spedDelogoWidth"_s), 12);
}

// Starts the tests with a QCoreApplication, so they run without a display.
QTEST_GUILESS_MAIN(TestSettingsSignals)
#include "tst_settingssignals.moc"
