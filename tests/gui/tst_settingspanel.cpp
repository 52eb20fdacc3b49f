// The settings panel: every control round-trips through widget, state and profile file; the
// encoder panel choice, collapsing, showing one panel, summaries, the delayed enabling rules,
// profiles through the window and the marking of encoders FFmpeg cannot use.
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/state/Profiles.h"
#include "base/state/SettingsState.h"
#include "base/state/ValueLists.h"
#include "gui/binding/SettingsBinder.h"
#include "gui/widgets/CollapsiblePanel.h"
#include "gui/widgets/ColumnComboBox.h"
#include "gui/widgets/HeaderPanel.h"
#include "gui/widgets/ProfileComboBox.h"
#include "gui/widgets/ProfileListDelegate.h"
#include "gui/widgets/SettingsPanel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Controls that profiles do not carry: the Output panel (main settings file), the stream
// choices of the selected file and the after-conversion action.
bool inProfile(const TSettingsState& state, const QString& name) {
    // The name must be one the state defines, since its definition is used directly.
    return state.def(name)->group != u"Output"_s && name != u"cbVideoStream"_s &&
           name != u"cbAudioTrackNo"_s && name != u"cbAfterConversion"_s;
}

// What a widget shows, in one comparable text.
QString widgetValue(QWidget* w) {
    // Mirrors stateValue, so that the two texts can be compared. An editable box is described by
    // its text, because what was typed need not be in its list; a fixed list is described by its
    // index.
    if (auto* box = qobject_cast<QComboBox*>(w))
        return box->isEditable() ? box->currentText() : QString::number(box->currentIndex());
    if (auto* check = qobject_cast<QCheckBox*>(w))
        return check->isChecked() ? u"1"_s : u"0"_s;
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        return QString::number(spin->value());
    if (auto* fraction = qobject_cast<QDoubleSpinBox*>(w))
        return QString::number(fraction->value());
    if (auto* slider = qobject_cast<QSlider*>(w))
        return QString::number(slider->value());
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        return memo->toPlainText().replace(u'\n', u'|');
    // An unsupported widget kind gives a mark instead of an empty text, which could pass for an
    // empty setting.
    return u"?"_s;
}

// The same for the state.
QString stateValue(const TSettingsState& s, const QString& name) {
    // Must pair with widgetValue kind by kind. The default branch takes the whole-number controls,
    // such as spin boxes and sliders.
    switch (s.def(name)->kind) {
    case TControlKind::ckList:
    case TControlKind::ckColumnList:
        return QString::number(s.itemIndex(name));
    case TControlKind::ckEditableList:
        return s.text(name);
    case TControlKind::ckCheck:
        return s.checked(name) ? u"1"_s : u"0"_s;
    case TControlKind::ckFraction:
        // Both sides format a fraction with the same call, so equal values give equal texts
        // without a tolerance.
        return QString::number(s.fraction(name));
    case TControlKind::ckMemo:
        // Lines are joined with the same bar that widgetValue puts in place of line breaks.
        return s.lines(name).join(u'|');
    default:
        return QString::number(s.number(name));
    }
}

// Changes the widget the way a user would (its own change signals run) to a value away from the
// default; returns the value as widgetValue shows it.
QString changeWidget(QWidget* w, const TControlDef& def) {
    // Tries the widget kinds in turn and returns the expected text, so that the caller can compare
    // it with both the state and a second panel.
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        if (box->isEditable()) {
            box->setEditText(u"777"_s);
            return u"777"_s;
        }
        // Takes the last entry, or the first when the last is already chosen. With four entries
        // and index 3 current the result is 0. A list with a single entry cannot change at all,
        // which is why roundTrip adds a second one to the stream lists.
        int index = box->count() - 1;
        if (index == box->currentIndex())
            index = 0;
        box->setCurrentIndex(index);
        return QString::number(index);
    }
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
        check->setChecked(!check->isChecked()); // also when the rules have disabled it
        return check->isChecked() ? u"1"_s : u"0"_s;
    }
    // Goes to the far end of the range: with limits 0 and 100, a default of 20 gives 100 and a
    // default of 100 gives 0. Both ends lie within the range, so the widget does not clamp the
    // value.
    const double target = def.defaultValue == def.maximum ? def.minimum : def.maximum;
    if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        spin->setValue(int(target));
        return QString::number(int(target));
    }
    if (auto* fraction = qobject_cast<QDoubleSpinBox*>(w)) {
        fraction->setValue(target);
        return QString::number(target);
    }
    if (auto* slider = qobject_cast<QSlider*>(w)) {
        slider->setValue(int(target));
        return QString::number(int(target));
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        // Two lines, so that the test also covers how a line break is stored in a profile. The
        // returned text uses the bar of widgetValue.
        memo->setPlainText(u"-x 1\n-y 2"_s);
        return u"-x 1|-y 2"_s;
    }
    return {};
}

// A file that cannot be opened gives an empty array, the same as an empty file. Callers that
// compare two files must check separately that there is content.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from the function it stands in, so this helper has to be void. When the file
// cannot be opened the test is marked as failed, but the caller carries on.
void writeText(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Asks isHidden and not isVisible, because many tests never show the settings panel. isHidden
// tells whether a panel was itself hidden, while isVisible would be false for all of them. The
// order is that of panelNames.
QList<QString> visiblePanels(const TSettingsPanel& panel) {
    QList<QString> names;
    for (const QString& name : panel.panelNames())
        if (!panel.panel(name)->isHidden())
            names << name;
    return names;
}

} // namespace

// Most tests build a state and a panel of their own. The two long-lived pairs serve the rows of
// roundTrip, and the first is used again for the info buttons. The strings and program parameters
// are shared by all the panels.
class TestSettingsPanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void roundTrip_data();
    void roundTrip();
    void everyControlIsBuilt();
    void columnFitsPanelWidth();
    void longerTextsScrollInsteadOfClipping();
    void encoderPanelChoice_data();
    void encoderPanelChoice();
    void collapseAndExpand();
    void ctrlShift5ShowsOnlyFilters();
    void showVideoEncoderForCopyDoesNothing();
    void expandAndCollapseAll();
    void filterSummaryCustomGrayscale();
    void additionalSummaryAfterOneCharacter();
    void summariesFollowProfile();
    void initControlsIsCoalesced();
    void enablingFollowsState();
    void audioPages();
    void volumeAndTenthsLabels();
    void profileThroughWindowEqualsHeadless_data();
    void profileThroughWindowEqualsHeadless();
    void lastSessionEqualsHeadless();
    void profileDropDown();
    void profileEntriesKeepTheirHeight();
    void saveIntoProfilesDirSelectsEntry();
    void defaultButtonsRestorePanel();
    void unavailableEncodersAreMarked();
    void infoButtonsOpenTheirPages();

public slots:
    // Stands in for the desktop's viewer of local files.
    void openUrl(const QUrl& url) { FOpened << url.toLocalFile(); }

private:
    // The panel keeps working on the given state, so the state must outlive it. The tests declare
    // the state first, which destroys the panel first.
    std::unique_ptr<TSettingsPanel> makePanel(TSettingsState& state);

    QTemporaryDir FDir;
    TAppStrings FStrings;
    // Panels look at this object when a button is clicked, so a test that changes it must put it
    // back.
    TAppParams FAp;
    // The states are declared ahead of the panels that use them, so they are destroyed after them.
    std::unique_ptr<TSettingsState> FFirst, FSecond;
    std::unique_ptr<TSettingsPanel> FFirstPanel, FSecondPanel;
    QStringList FOpened;
};

void TestSettingsPanel::initTestCase() {
    QVERIFY(FDir.isValid());
    FAp.ProfilesDir = FDir.filePath(u"profiles"_s);
    // The last session's file lies inside the profiles folder, so init removes it together with
    // the ordinary profiles.
    FAp.LastProfileFile = FAp.ProfilesDir + u"/__Last.ini"_s;
    FAp.DataDir = FDir.filePath(u"data"_s);
    QVERIFY(QDir().mkpath(FAp.ProfilesDir));
    QVERIFY(QDir().mkpath(FAp.DataDir));
    FFirst = std::make_unique<TSettingsState>(FStrings);
    FSecond = std::make_unique<TSettingsState>(FStrings);
    FFirstPanel = makePanel(*FFirst);
    FSecondPanel = makePanel(*FSecond);
}

// Runs before each test and each data row. The profile list of a panel depends on the files in
// this folder, so leftovers would shift the counts and indexes the tests expect.
void TestSettingsPanel::init() {
    QDir profiles(FAp.ProfilesDir);
    for (const QString& f : profiles.entryList(QDir::Files))
        profiles.remove(f);
}

std::unique_ptr<TSettingsPanel> TestSettingsPanel::makePanel(TSettingsState& state) {
    // The lists are loaded before the panel is built, so its boxes have their entries from the
    // start.
    LoadValueLists(state, FAp, FStrings);
    return std::make_unique<TSettingsPanel>(state, FStrings, FAp);
}

// The rows come from the state's own list of names, so a control added there is tested without a
// change here.
void TestSettingsPanel::roundTrip_data() {
    QTest::addColumn<QString>("name");
    const TSettingsState state;
    for (const QString& name : state.names())
        QTest::newRow(qPrintable(name)) << name;
}

void TestSettingsPanel::roundTrip() {
    QFETCH(QString, name);
    // One pair of panels serves every row: each row starts from fresh states.
    TSettingsState& first = *FFirst;
    TSettingsState& second = *FSecond;
    // Assigning replaces the contents and keeps the object, so the panel made for it in
    // initTestCase stays attached. A fresh state still needs its value lists loaded.
    first = TSettingsState(FStrings);
    LoadValueLists(first, FAp, FStrings);
    // Copied before any extra stream entry is added, so the second state begins with untouched
    // defaults.
    second = first;
    // Lists filled from the selected file get a second item so there is something to choose.
    if (name == u"cbVideoStream"_s || name == u"cbAudioTrackNo"_s)
        first.setItems(name, first.items(name) << u"1 - stream"_s);
    // Both panels still show the previous row's values until they are refreshed.
    FFirstPanel->refreshFromState();
    FSecondPanel->refreshFromState();
    QWidget* w = FFirstPanel->control(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->objectName(), name);
    const QString defaultShown = widgetValue(w);
    QCOMPARE(defaultShown, stateValue(first, name));

    const QString expected = changeWidget(w, *first.def(name));
    // Guards the checks below: if the widget could not be moved off its default, they would pass
    // without proving anything.
    QVERIFY2(expected != defaultShown, qPrintable(expected));
    QCOMPARE(stateValue(first, name), expected); // widget -> state

    const QString file = FDir.filePath(u"roundtrip.ini"_s);
    QVERIFY(SaveProfile(first, file, u"user"_s, {}, &FStrings));
    // The second state has not seen the change, so the expected value can reach it by way of the
    // file alone.
    QVERIFY(LoadProfile(second, file, &FStrings));
    FSecondPanel->refreshFromState();
    QWidget* w2 = FSecondPanel->control(name);
    if (inProfile(second, name)) {
        QCOMPARE(stateValue(second, name), expected); // profile -> state
        QCOMPARE(widgetValue(w2), expected);          // state -> widget
    } else {
        // Not a profile setting: the profile leaves it alone, and a state change still reaches
        // the widget.
        QCOMPARE(widgetValue(w2), defaultShown);
        // Copies the entries as well as the choice, so the added stream item exists in the second
        // state before its panel is refreshed.
        second = first;
        FSecondPanel->refreshFromState();
        QCOMPARE(widgetValue(w2), expected);
    }
}

void TestSettingsPanel::everyControlIsBuilt() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    for (const QString& name : state.names()) {
        QWidget* w = panel->control(name);
        QVERIFY2(w, qPrintable(name));
        // The control must stand inside the panel its definition names, not merely somewhere in
        // the window.
        QVERIFY2(panel->panel(state.def(name)->panel)->isAncestorOf(w), qPrintable(name));
        const TControlDef* def = state.def(name);
        if (def->kind == TControlKind::ckColumnList) {
            auto* box = qobject_cast<TColumnComboBox*>(w);
            QVERIFY2(box, qPrintable(name));
            QCOMPARE(box->count(), def->items.size());
            // A column list needs at least two columns, as with one it would be no more than an
            // ordinary list.
            QCOMPARE(box->columnModel()->columnCount() >= 2, true);
        } else if (def->kind == TControlKind::ckNumber || def->kind == TControlKind::ckUpDown) {
            auto* spin = qobject_cast<QSpinBox*>(w);
            QVERIFY2(spin, qPrintable(name));
            // The widget's limits have to match the definition, because changeWidget takes its
            // target values from there.
            QCOMPARE(spin->minimum(), int(def->minimum));
            QCOMPARE(spin->maximum(), int(def->maximum));
        }
    }
    // The comparison covers the order too, which encoderPanelChoice relies on when it lists the
    // visible panels.
    QCOMPARE(panel->panelNames(),
             QStringList({u"fpOutput"_s, u"fpProfile"_s, u"fpVideo"_s, u"fpVideo_H264_x264"_s,
                          u"fpVideo_H265_x265"_s, u"fpVideo_H264_Nvidia"_s, u"fpVideo_H265_Nvidia"_s,
                          u"fpVideo_Xvid"_s, u"fpVideoFilters"_s, u"fpAudio"_s, u"fpAdditional"_s}));
    QCOMPARE(panel->panel(u"fpVideo"_s)->title(), u"Video settings"_s);

    // The state of a new settings panel: output open, filters and additional parameters folded.
    QVERIFY(panel->panel(u"fpOutput"_s)->isExpanded());
    QVERIFY(!panel->panel(u"fpVideoFilters"_s)->isExpanded());
    QVERIFY(!panel->panel(u"fpAdditional"_s)->isExpanded());
}

void TestSettingsPanel::columnFitsPanelWidth() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    // Folded panels could hide a row that is too wide, so all of them are opened before measuring.
    panel->setAllExpanded(true);
    // Indexes 0 to 4 are the encoders with a panel of their own. Choosing them in turn brings each
    // of these panels into the measured column.
    for (int encoder = 0; encoder < 5; ++encoder) {
        state.setItemIndex(u"cbVideoEncoder"_s, encoder);
        panel->refreshFromState();
        // Beside a vertical scroll bar the column still fits the 382 pixels of the panel.
        const int width = panel->findChild<QWidget*>(u"pnSettingsColumn"_s)->minimumSizeHint().width();
        // With an expanded width of 382 this allows 362 pixels, leaving 20 for the scroll bar.
        QVERIFY2(width <= TSettingsPanel::ExpandedWidth - 20, qPrintable(QString::number(width)));
    }
}

void TestSettingsPanel::longerTextsScrollInsteadOfClipping() {
    // The shipped German texts make the column wider than the panel.
    TAppStrings german;
    // The folder of the shipped language files is a macro supplied by the build.
    QVERIFY(german.LoadFromFile(QStringLiteral(VIDARRO_LANG_DIR) + u"/German.ini"_s));
    // The state and the value lists get the German texts too, since list entries also affect the
    // width of the column.
    TSettingsState state(german);
    LoadValueLists(state, FAp, german);
    TSettingsPanel panel(state, german, FAp);
    panel.setAllExpanded(true);
    panel.resize(TSettingsPanel::ExpandedWidth, 600);
    panel.show();
    // The viewport has its final width only after the window has been shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto* scroll = panel.findChild<QScrollArea*>(u"sbSettings"_s);
    QVERIFY(scroll);
    const int column = panel.findChild<QWidget*>(u"pnSettingsColumn"_s)->minimumSizeHint().width();
    // The precondition of this test: if the German texts fitted, there would be nothing to scroll
    // and the checks below would mean nothing.
    QVERIFY2(column > scroll->viewport()->width(), qPrintable(QString::number(column)));
    // The right part of the column can still be scrolled to.
    QTRY_VERIFY(scroll->horizontalScrollBar()->isVisible());
    // The visible width and the scroll range together must cover the column exactly. A column of
    // 400 in a viewport of 360 needs a maximum of 40; a smaller one would leave its right edge out
    // of reach.
    QCOMPARE(scroll->viewport()->width() + scroll->horizontalScrollBar()->maximum(), column);
}

// Ties each index of the encoder list to its panel. Copy and none have no options, so their rows
// expect an empty name.
void TestSettingsPanel::encoderPanelChoice_data() {
    QTest::addColumn<int>("encoder");
    QTest::addColumn<QString>("shown");
    QTest::newRow("x264") << 0 << u"fpVideo_H264_x264"_s;
    QTest::newRow("x265") << 1 << u"fpVideo_H265_x265"_s;
    QTest::newRow("nvenc h264") << 2 << u"fpVideo_H264_Nvidia"_s;
    QTest::newRow("nvenc hevc") << 3 << u"fpVideo_H265_Nvidia"_s;
    QTest::newRow("xvid") << 4 << u"fpVideo_Xvid"_s;
    QTest::newRow("copy") << 5 << QString();
    QTest::newRow("none") << 6 << QString();
}

void TestSettingsPanel::encoderPanelChoice() {
    QFETCH(int, encoder);
    QFETCH(QString, shown);
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    // Choosing the index that is already current sends no signal, and x264 at index 0 is the
    // default. Starting from Xvid makes the row test a real switch.
    if (encoder == 0) // start elsewhere so the choice is a change
        qobject_cast<QComboBox*>(panel->control(u"cbVideoEncoder"_s))->setCurrentIndex(4);
    qobject_cast<QComboBox*>(panel->control(u"cbVideoEncoder"_s))->setCurrentIndex(encoder);
    QCOMPARE(panel->videoEncoderPanel(), shown);
    const QList<QString> visible = visiblePanels(*panel);
    // The whole list of visible panels is compared, so an encoder panel left over from the
    // previous choice fails the test as well.
    QStringList expected{u"fpOutput"_s, u"fpProfile"_s, u"fpVideo"_s};
    if (!shown.isEmpty())
        expected << shown; // directly below "Video settings"
    expected << u"fpVideoFilters"_s << u"fpAudio"_s << u"fpAdditional"_s;
    QCOMPARE(visible, expected);
}

void TestSettingsPanel::collapseAndExpand() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    // The checks below use isVisible, which is false for everything inside a window that has not
    // been shown.
    panel->show();
    QSignalSpy spy(panel.get(), &TSettingsPanel::collapsedChanged);
    panel->action(u"actShowHideSettingsPanel"_s)->trigger();
    QVERIFY(panel->isCollapsed());
    QCOMPARE(panel->width(), TSettingsPanel::CollapsedWidth);
    QCOMPARE(panel->preferredWidth(), 26);
    // The button that folds the panel must stay visible in the narrow strip, as it is also the way
    // back.
    auto* toggle = panel->findChild<QToolButton*>(u"btnShowHideSettingsPanel"_s);
    QCOMPARE(toggle->text(), u"<<"_s);
    QCOMPARE(toggle->toolTip(), u"Show settings panel"_s);
    QVERIFY(toggle->isVisible());
    QVERIFY(!panel->findChild<QToolButton*>(u"btnPanelsExpand"_s)->isVisible());
    for (const QString& name : panel->panelNames())
        QVERIFY2(!panel->panel(name)->isVisible(), qPrintable(name));

    panel->action(u"actShowHideSettingsPanel"_s)->trigger();
    QVERIFY(!panel->isCollapsed());
    QCOMPARE(panel->preferredWidth(), 382);
    QCOMPARE(panel->sizeHint().width(), 382);
    QCOMPARE(toggle->text(), u">>>"_s);
    QCOMPARE(toggle->toolTip(), u"Hide settings panel"_s);
    QVERIFY(panel->findChild<QToolButton*>(u"btnPanelsExpand"_s)->isVisible());
    // Unfolding brings back the panel of the chosen encoder, here the default x264, and not those
    // of the other encoders.
    QVERIFY(panel->panel(u"fpVideo_H264_x264"_s)->isVisible());
    QVERIFY(!panel->panel(u"fpVideo_H265_x265"_s)->isVisible());
    // One signal for folding and one for unfolding.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(panel->action(u"actShowHideSettingsPanel"_s)->shortcut(), QKeySequence(u"Ctrl+Shift+P"_s));
}

void TestSettingsPanel::ctrlShift5ShowsOnlyFilters() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    panel->show();
    panel->activateWindow();
    // A keyboard shortcut is delivered only in an active window, so the test has to wait for
    // activation before it sends the key.
    QVERIFY(QTest::qWaitForWindowActive(panel.get()));
    // Starts folded, so the shortcut has to unfold the settings panel as well as choose the one
    // panel to open.
    panel->setCollapsed(true);
    QTest::keyClick(panel.get(), Qt::Key_5, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!panel->isCollapsed());
    // Exactly one panel may be open afterwards, the encoder panels hidden by the current choice
    // included.
    for (const QString& name : panel->panelNames())
        QCOMPARE(panel->panel(name)->isExpanded(), name == u"fpVideoFilters"_s);
    QVERIFY(panel->panel(u"fpVideoFilters"_s)->isVisible());
}

void TestSettingsPanel::showVideoEncoderForCopyDoesNothing() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    // Copy has no encoder panel. The output panel is open from the start, so it shows whether the
    // action folded the others.
    qobject_cast<QComboBox*>(panel->control(u"cbVideoEncoder"_s))->setCurrentIndex(5);
    panel->action(u"actPanels_ShowVideoEncoder"_s)->trigger();
    QVERIFY(panel->panel(u"fpOutput"_s)->isExpanded()); // nothing collapsed
    // With x265 chosen the same action has a target: it opens that panel and folds the rest.
    qobject_cast<QComboBox*>(panel->control(u"cbVideoEncoder"_s))->setCurrentIndex(1);
    panel->action(u"actPanels_ShowVideoEncoder"_s)->trigger();
    QVERIFY(!panel->panel(u"fpOutput"_s)->isExpanded());
    QVERIFY(panel->panel(u"fpVideo_H265_x265"_s)->isExpanded());
}

void TestSettingsPanel::expandAndCollapseAll() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    panel->action(u"actPanelsExpand"_s)->trigger();
    // Being expanded is a property of its own, independent of visibility, so the hidden encoder
    // panels are checked too.
    for (const QString& name : panel->panelNames())
        QVERIFY(panel->panel(name)->isExpanded());
    panel->action(u"actPanelsCollapse"_s)->trigger();
    for (const QString& name : panel->panelNames())
        QVERIFY(!panel->panel(name)->isExpanded());
    // A click on a title bar toggles its panel.
    QTest::mouseClick(panel->panel(u"fpAudio"_s)->findChild<QToolButton*>(u"fpAudio_Title"_s),
                      Qt::LeftButton);
    // Everything was folded just before, so one click has to open this panel.
    QVERIFY(panel->panel(u"fpAudio"_s)->isExpanded());
}

void TestSettingsPanel::filterSummaryCustomGrayscale() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    // Index 1 is the custom size, for which the summary takes the width and height from the two
    // spin boxes.
    qobject_cast<QComboBox*>(panel->control(u"cbResolution"_s))->setCurrentIndex(1);
    qobject_cast<QSpinBox*>(panel->control(u"udResWidth"_s))->setValue(1280);
    qobject_cast<QSpinBox*>(panel->control(u"udResHeight"_s))->setValue(720);
    QCOMPARE(panel->panel(u"fpVideoFilters"_s)->summary(), u"1280x720"_s);
    qobject_cast<QCheckBox*>(panel->control(u"chConvertColors"_s))->click();
    // Grayscale is the entry chosen without touching the list, so ticking the box is enough to
    // turn the conversion on.
    QCOMPARE(qobject_cast<QComboBox*>(panel->control(u"cbConvertColors"_s))->currentText(), u"grayscale"_s);
    // The size stays and the colour conversion adds a star after the slash, so a summary can carry
    // several parts.
    QCOMPARE(panel->panel(u"fpVideoFilters"_s)->summary(), u"1280x720 / *"_s);
}

void TestSettingsPanel::additionalSummaryAfterOneCharacter() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    QCOMPARE(panel->panel(u"fpAdditional"_s)->summary(), QString());
    auto* memo = qobject_cast<QPlainTextEdit*>(panel->control(u"meParams"_s));
    // The key is sent without Shift and types a lower-case letter. Summary and state must follow
    // at the first character, without waiting for the memo to lose the focus.
    QTest::keyClick(memo, Qt::Key_A);
    QCOMPARE(state.lines(u"meParams"_s), QStringList{u"a"_s});
    QCOMPARE(panel->panel(u"fpAdditional"_s)->summary(), u"*"_s);
    QTest::keyClick(memo, Qt::Key_Backspace);
    // An emptied memo must count as no parameters, not as one empty line.
    QCOMPARE(panel->panel(u"fpAdditional"_s)->summary(), QString());
}

void TestSettingsPanel::summariesFollowProfile() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    const QString file = FDir.filePath(u"summary.ini"_s);
    // The encoding mode of 1 is what makes the CRF value count, so the encoder's summary reads
    // "CRF=23".
    writeText(file, "[Video]\r\nVideoEncoder=x265\r\n[Video_H265_x265]\r\ncbH265_x265_EncodingMode=1\r\n"
                    "cbH265_x265_CRF=23\r\n");
    // Loading through the panel brings summaries and the encoder panel up to date by itself, with
    // no refreshFromState call here.
    QVERIFY(panel->loadProfileFile(file));
    QCOMPARE(panel->panel(u"fpVideo"_s)->summary(), u"H.265 HEVC / Auto"_s);
    QCOMPARE(panel->panel(u"fpVideo_H265_x265"_s)->summary(), u"CRF=23"_s);
    QCOMPARE(panel->videoEncoderPanel(), u"fpVideo_H265_x265"_s);
}

void TestSettingsPanel::initControlsIsCoalesced() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    // Attached after the panel is built, so refreshes during construction are not counted.
    QSignalSpy refreshed(panel.get(), &TSettingsPanel::controlsRefreshed);
    auto* gop = qobject_cast<QCheckBox*>(panel->control(u"chVideoGopSize"_s));
    auto* spin = panel->control(u"spedVideoGopSize"_s);
    QVERIFY(!spin->isEnabled());
    gop->click();
    QVERIFY(panel->initControlsPending());
    // A click changes the state at once, but the enabling rules run later, so the spin box is
    // still disabled here.
    QVERIFY(!spin->isEnabled()); // not yet: the rules wait for the timer
    // Two more clicks while the refresh is pending must join it instead of starting their own.
    qobject_cast<QCheckBox*>(panel->control(u"chTimeStart"_s))->click();
    qobject_cast<QCheckBox*>(panel->control(u"chTimeEnd"_s))->click();
    QVERIFY(refreshed.wait(2000));
    QCOMPARE(refreshed.count(), 1);
    // The single refresh has to apply all three changes, those made after it was scheduled
    // included.
    QVERIFY(spin->isEnabled());
    QVERIFY(panel->control(u"udTimeStartH"_s)->isEnabled());
    QVERIFY(panel->control(u"udTimeEndMs"_s)->isEnabled());
    // Waits out another full delay and 50 ms more, so a second refresh left in the queue would
    // show up in the count.
    QTest::qWait(TSettingsPanel::InitControlsDelayMs + 50);
    QCOMPARE(refreshed.count(), 1);
}

void TestSettingsPanel::enablingFollowsState() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    QVERIFY(!panel->control(u"cbOutDir"_s)->isEnabled());
    QVERIFY(!panel->action(u"actEditOutputDirList"_s)->isEnabled());
    // Index 4 is the mode that uses a chosen folder. The box and the action for editing its list
    // are enabled together.
    state.setItemIndex(u"cbOutDirMode"_s, 4);
    // Applies the rules at once, so this test needs no wait, unlike one that clicks a widget.
    panel->refreshFromState();
    QVERIFY(panel->control(u"cbOutDir"_s)->isEnabled());
    QVERIFY(panel->action(u"actEditOutputDirList"_s)->isEnabled());
    // x264 in CRF mode: bit rate off with its label and unit.
    QVERIFY(!panel->control(u"cbH264_x264_Bitrate"_s)->isEnabled());
    // A control's caption and unit are found by its own name with the prefixes "lbl_" and
    // "lblUnit_". They must be greyed out with it.
    QVERIFY(!panel->findChild<QLabel*>(u"lbl_cbH264_x264_Bitrate"_s)->isEnabled());
    QVERIFY(!panel->findChild<QLabel*>(u"lblUnit_cbH264_x264_Bitrate"_s)->isEnabled());
    QVERIFY(panel->control(u"cbH264_x264_CRF"_s)->isEnabled());
}

void TestSettingsPanel::audioPages() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    auto* codec = qobject_cast<QComboBox*>(panel->control(u"cbAudioCodec"_s));
    // The panel is never shown here, so this asks whether the control itself was hidden. A hidden
    // parent page does not count, which means that switching the codec must hide the individual
    // controls too.
    auto shown = [&](const char* name) { return !panel->control(QString::fromLatin1(name))->isHidden(); };
    QVERIFY(shown("lblAudioNone"));
    QVERIFY(!shown("cbMp3Preset"));
    QVERIFY(!shown("cbAacEncoder"));
    // The codec indexes used here are 0 for none, 1 for AAC and 2 for MP3.
    codec->setCurrentIndex(2);
    QVERIFY(shown("cbMp3Preset"));
    QVERIFY(!shown("lblAudioNone"));
    QVERIFY(!shown("cbAacPreset"));
    codec->setCurrentIndex(1);
    QVERIFY(shown("cbAacEncoder"));
    QVERIFY(shown("cbAacPreset"));
    QVERIFY(!shown("cbAacFFmpegQuality"));
    // Switching the AAC encoder changes only the options below it: the preset gives way to the
    // FFmpeg quality.
    qobject_cast<QComboBox*>(panel->control(u"cbAacEncoder"_s))->setCurrentIndex(1);
    QVERIFY(!shown("cbAacPreset"));
    QVERIFY(shown("cbAacFFmpegQuality"));
    QVERIFY(!shown("cbMp3Preset"));

    // Each encoder's options stand in a header panel of their own, shown with its page; the
    // AAC encoder's own options in an inner panel.
    auto box = [&](const char* name) { return panel->findChild<THeaderPanel*>(QString::fromLatin1(name)); };
    QVERIFY(box("pnEncoderMP3") && box("pnEncoderAAC") && box("pnAacEncoder") && box("pnEncoderNone"));
    QCOMPARE(box("pnEncoderMP3")->title(), FStrings.Main.pnEncoderMP3);
    QCOMPARE(box("pnEncoderAAC")->title(), FStrings.Main.pnEncoderAAC);
    QVERIFY(box("pnEncoderMP3")->isAncestorOf(panel->control(u"cbMp3Preset"_s)));
    QVERIFY(box("pnEncoderAAC")->isAncestorOf(panel->control(u"cbAacEncoder"_s)));
    QVERIFY(box("pnAacEncoder")->isAncestorOf(panel->control(u"cbAacPreset"_s)));
    QVERIFY(box("pnAacEncoder")->isAncestorOf(panel->control(u"cbAacFFmpegQuality"_s)));
    // The choice of the AAC encoder stands outside the inner panel, whose contents depend on that
    // choice.
    QVERIFY(!box("pnAacEncoder")->isAncestorOf(panel->control(u"cbAacEncoder"_s)));
    QVERIFY(box("pnEncoderNone")->isAncestorOf(panel->findChild<QLabel*>(u"lblAudioNone"_s)));
    QVERIFY(!box("pnEncoderAAC")->isHidden());
    QVERIFY(box("pnEncoderMP3")->isHidden() && box("pnEncoderNone")->isHidden());
    // Goes on to MP3 and then to none, so that together with the AAC state above each of the three
    // pages is seen alone.
    codec->setCurrentIndex(2);
    QVERIFY(!box("pnEncoderMP3")->isHidden());
    QVERIFY(box("pnEncoderAAC")->isHidden() && box("pnEncoderNone")->isHidden());
    codec->setCurrentIndex(0);
    QVERIFY(!box("pnEncoderNone")->isHidden());
    QVERIFY(box("pnEncoderAAC")->isHidden() && box("pnEncoderMP3")->isHidden());
}

void TestSettingsPanel::volumeAndTenthsLabels() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    auto* volume = panel->findChild<QLabel*>(u"lblValue_tbAudioVolume"_s);
    QCOMPARE(volume->text(), u"1.00x"_s);
    // The slider counts in hundredths: 100 shows as 1.00x and 150 as 1.50x.
    qobject_cast<QSlider*>(panel->control(u"tbAudioVolume"_s))->setValue(150);
    QCOMPARE(volume->text(), u"1.50x"_s);
    // The picture sliders count in tenths, so -5 shows as -0.5. The sign must be kept although the
    // whole part is zero.
    qobject_cast<QSlider*>(panel->control(u"tbBrightness"_s))->setValue(-5);
    QCOMPARE(panel->findChild<QLabel*>(u"lblValue_tbBrightness"_s)->text(), u"-0.5"_s);
    // The same label must also follow a value that came from the state and not from the slider: 25
    // shows as 2.5.
    state.setNumber(u"tbSaturation"_s, 25);
    panel->refreshFromState();
    QCOMPARE(panel->findChild<QLabel*>(u"lblValue_tbSaturation"_s)->text(), u"2.5"_s);
}

void TestSettingsPanel::profileThroughWindowEqualsHeadless_data() {
    QTest::addColumn<QByteArray>("profile");
    QTest::newRow("ordinary") << QByteArray(
        "[Video]\r\nVideoEncoder=xvid\r\nVideoFPS=25\r\n[Video_Xvid]\r\n"
        "cbXvid_EncodingMode=1\r\ncbXvid_Quality=3\r\n[Audio]\r\nAudioCodec=2\r\n"
        "Volume=150\r\n[Additional_User]\r\nLine_001=[-map 0]\r\n");
    // Mixes stray text, odd case and spaces, unknown names, numbers out of range and text in
    // numeric fields. The row states no expected values; it demands that the window and a plain
    // profile load understand the file alike.
    QTest::newRow("junk") << QByteArray(
        "garbage before any section\r\n[Video]\r\nVideoEncoder= XVID \r\n"
        "VideoDecoder=nonsense\r\n[Video_H264_x264]\r\ncbH264_x264_Bitrate=1 234\r\n"
        "cbH264_x264_CRF=99\r\ncbH264_x264_Preset=-4\r\ncbH264_x264_Threads=abc\r\n"
        "spedH264_x264_AqStrength=9.5\r\n[Video_Filters]\r\nResolution=NoSuchSize\r\n"
        "SaturationValue=500\r\nRotateValue=xx\r\n[Audio]\r\nVolume=-20\r\n"
        "Mp3StereoMode=Bogus\r\nAacEncoder=ffmpeg\r\nAudioChannels=77\r\n");
}

void TestSettingsPanel::profileThroughWindowEqualsHeadless() {
    QFETCH(QByteArray, profile);
    const QString source = FDir.filePath(u"source.ini"_s);
    writeText(source, profile);

    TSettingsState windowState(FStrings);
    auto panel = makePanel(windowState);
    QVERIFY(panel->loadProfileFile(source));
    TSettingsState headless(FStrings);
    // The plain state needs the same lists as the one behind the panel, since entries are matched
    // against them and the states are compared whole.
    LoadValueLists(headless, FAp, FStrings);
    QVERIFY(LoadProfile(headless, source, &FStrings));
    QVERIFY(windowState == headless);
    // The states may agree while a widget shows something else, for instance after clamping a
    // value to its own range, so the widgets are compared as well.
    for (const QString& name : headless.names())
        QCOMPARE(widgetValue(panel->control(name)), stateValue(headless, name));

    // A folder outside the profiles folder, so saving there does not alter the panel's profile
    // list and the size read below stays the same.
    const QString outDir = FDir.filePath(u"elsewhere"_s);
    QVERIFY(QDir().mkpath(outDir));
    QVERIFY(panel->saveProfileAs(outDir + u"/window.ini"_s));
    // Repeats the sort index the window gives to a new profile, the number of listed profiles less
    // 1000. With one profile that is -999, the value saveIntoProfilesDirSelectsEntry looks for.
    QVERIFY(SaveProfile(headless, outDir + u"/headless.ini"_s, u"user"_s,
                        QString::number(panel->profiles().size() - 1000), &FStrings));
    const QByteArray a = readAll(outDir + u"/window.ini"_s);
    const QByteArray b = readAll(outDir + u"/headless.ini"_s);
    // Two files that could not be read would both be empty and compare as equal.
    QVERIFY(!a.isEmpty());
    // Equal apart from the display name, which is the file name.
    QCOMPARE(QByteArray(a).replace("DisplayName=window", "DisplayName=X"),
             QByteArray(b).replace("DisplayName=headless", "DisplayName=X"));
}

void TestSettingsPanel::lastSessionEqualsHeadless() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    // Both changes go through widgets, so the saved session also proves that they reached the
    // state.
    qobject_cast<QComboBox*>(panel->control(u"cbVideoEncoder"_s))->setCurrentIndex(3);
    qobject_cast<QComboBox*>(panel->control(u"cbH265_Nvidia_Bitrate"_s))->setEditText(u"2500"_s);
    QVERIFY(panel->saveLastSession());
    TSettingsState copy = state;
    const QString headless = FDir.filePath(u"headless_last.ini"_s);
    // Type "last" and an empty sort index give the same content as the window's own session file,
    // apart from the display name.
    QVERIFY(SaveProfile(copy, headless, u"last"_s, {}, &FStrings));
    QCOMPARE(QByteArray(readAll(FAp.LastProfileFile)).replace("DisplayName=__Last", "DisplayName=X"),
             QByteArray(readAll(headless)).replace("DisplayName=headless_last", "DisplayName=X"));
    // Checked by itself, because the comparison above would also pass if both files carried the
    // same wrong type.
    QVERIFY(readAll(FAp.LastProfileFile).contains("Type=last"));
}

void TestSettingsPanel::profileDropDown() {
    // The files must exist before the panel is made, which fills its list from the folder.
    writeText(FAp.ProfilesDir + u"/Alpha.ini"_s,
              "[MAIN]\r\nAppName=Vidarro\r\nAppVer=2.0\r\nSortIndex=-1\r\n[Video]\r\nVideoEncoder=xvid\r\n");
    writeText(
        FAp.ProfilesDir + u"/Gamma.ini"_s,
        "[MAIN]\r\nAppName=Vidarro\r\nAppVer=2.0\r\nSortIndex=10\r\n[Video]\r\nVideoEncoder=h265-nvidia\r\n");
    // A profile marked with version 1.0 does not appear in the list.
    writeText(FAp.ProfilesDir + u"/Old.ini"_s, "[MAIN]\r\nAppName=Vidarro\r\nAppVer=1.0\r\n");
    writeText(FAp.LastProfileFile,
              "[MAIN]\r\nAppName=Vidarro\r\nAppVer=2.0\r\n[Video]\r\nVideoEncoder=copy\r\n");
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    TProfileComboBox* box = panel->profileBox();
    // Two fixed entries, the last session and the encoder defaults, followed by Alpha with sort
    // index -1 and Gamma with 10.
    QCOMPARE(box->count(), 4);
    QCOMPARE(box->itemText(0), u"The last session settings"_s);
    QCOMPARE(box->itemText(1), u"Encoder default settings"_s);
    QCOMPARE(box->itemText(2), u"Alpha"_s);
    QCOMPARE(box->itemText(3), u"Gamma"_s);
    box->setCurrentIndex(3); // a change of the selection loads the entry
    QCOMPARE(state.itemIndex(u"cbVideoEncoder"_s), 3);
    QCOMPARE(panel->videoEncoderPanel(), u"fpVideo_H265_Nvidia"_s);
    box->setCurrentIndex(0);
    // The last session's file holds "copy", which is index 5 and has no encoder panel.
    QCOMPARE(state.itemIndex(u"cbVideoEncoder"_s), 5);
    QCOMPARE(panel->videoEncoderPanel(), QString());
    box->setCurrentIndex(1); // the encoder defaults
    QCOMPARE(state.itemIndex(u"cbVideoEncoder"_s), 0);
    QCOMPARE(qobject_cast<QComboBox*>(panel->control(u"cbVideoEncoder"_s))->currentIndex(), 0);
    {
        // With its signals blocked the box changes its selection without loading the profile. The
        // state still holds the default encoder, so the 4 checked below must come from the load
        // action.
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(2);
    }
    panel->action(u"actLoadSelectedProfile"_s)->trigger(); // "<-- Load"
    QCOMPARE(state.itemIndex(u"cbVideoEncoder"_s), 4);
    QCOMPARE(panel->action(u"actLoadSelectedProfile"_s)->text(), u"<-- Load"_s);
}

// The open list and the closed box show the entries as the program draws them, 36 pixels high,
// also after the panel was folded and unfolded.
void TestSettingsPanel::profileEntriesKeepTheirHeight() {
    // A profile with its own colours: red background (red in the low byte), white text.
    writeText(FAp.ProfilesDir + u"/Red.ini"_s,
              "[MAIN]\r\nAppName=Vidarro\r\nAppVer=2.0\r\nBgColor=255\r\nFontColor=16777215\r\n");
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    panel->resize(TSettingsPanel::ExpandedWidth, 800);
    panel->show();
    // The row heights and the grabbed picture need a window that has been laid out.
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    TProfileComboBox* box = panel->profileBox();
    {
        // Entry 2 is Red, the first after the two fixed entries. Blocking the signals selects it
        // without loading it.
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(2);
    }
    // The same checks run before and after folding, since hiding and showing the box again could
    // bring back the style's own row height.
    for (const bool refolded : {false, true}) {
        if (refolded) {
            panel->setCollapsed(true);
            QVERIFY(!box->isVisible());
            panel->setCollapsed(false);
            QTRY_VERIFY(box->isVisible());
        }
        QCOMPARE(box->itemHeight(), TProfileListDelegate::ItemHeight);
        // The layout may settle a little later, so the height is polled instead of read once.
        QTRY_COMPARE(box->height(), box->sizeHint().height());
        QCOMPARE(box->entryRect().height(), TProfileListDelegate::ItemHeight);
        QCOMPARE(box->view()->sizeHintForRow(0), TProfileListDelegate::ItemHeight);
        // The closed box draws the chosen entry in its own colour.
        const QImage shot = box->grab().toImage();
        // Two pixels in from the left edge and halfway down, a spot in the entry's background.
        const QColor inside = shot.pixelColor(box->entryRect().left() + 2, box->entryRect().center().y());
        // Accepts shades close to pure red instead of one exact value, so slight differences in
        // drawing do not matter.
        QVERIFY2(inside.red() > 200 && inside.green() < 60 && inside.blue() < 60, qPrintable(inside.name()));
    }
}

void TestSettingsPanel::saveIntoProfilesDirSelectsEntry() {
    writeText(FAp.ProfilesDir + u"/Alpha.ini"_s,
              "[MAIN]\r\nAppName=Vidarro\r\nAppVer=2.0\r\nSortIndex=5\r\n");
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    QCOMPARE(panel->profileBox()->count(), 3);
    QVERIFY(panel->saveProfileAs(FAp.ProfilesDir + u"/Phone.ini"_s));
    // One profile was listed, so the new index is 1 - 1000 = -999.
    QVERIFY(readAll(FAp.ProfilesDir + u"/Phone.ini"_s).contains("SortIndex=-999\r\n"));
    QCOMPARE(panel->profileBox()->count(), 4);
    QCOMPARE(panel->profileBox()->currentText(), u"Phone"_s); // -999 sorts first
    // The new entry sorts before Alpha with its 5, directly after the two fixed entries, and is
    // selected at once.
    QCOMPARE(panel->profileBox()->currentIndex(), 2);
    // Another folder: the list and its selection stay.
    QVERIFY(panel->saveProfileAs(FDir.filePath(u"Other.ini"_s)));
    QCOMPARE(panel->profileBox()->count(), 4);
    QCOMPARE(panel->profileBox()->currentIndex(), 2);
}

void TestSettingsPanel::defaultButtonsRestorePanel() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    auto* subme = qobject_cast<QComboBox*>(panel->control(u"cbH264_x264_Subme"_s));
    subme->setCurrentIndex(7);
    // A setting of a second encoder is changed too, to show that the button resets its own panel
    // alone.
    qobject_cast<QComboBox*>(panel->control(u"cbH265_x265_Subme"_s))->setCurrentIndex(3);
    QTest::mouseClick(panel->findChild<QPushButton*>(u"btnSetDefaultParams_H264_x264"_s), Qt::LeftButton);
    QCOMPARE(subme->currentIndex(), 0);
    // The reset must reach the state as well as the widget, or the old value would still be saved.
    QCOMPARE(state.itemIndex(u"cbH264_x264_Subme"_s), 0);
    QCOMPARE(state.itemIndex(u"cbH265_x265_Subme"_s), 3); // other panels untouched
}

void TestSettingsPanel::unavailableEncodersAreMarked() {
    TSettingsState state(FStrings);
    auto panel = makePanel(state);
    TEncoderAvailability a;
    a.Known = true;
    // The list names h264_nvenc but neither hevc_nvenc nor libfdk_aac. That covers two cases: an
    // encoder that is listed but cannot be used, and one that is not listed at all.
    a.Encoders = {u"libx264"_s, u"libx265"_s, u"h264_nvenc"_s, u"libxvid"_s, u"aac"_s, u"libmp3lame"_s};
    a.NvencH264 = false;
    a.NvencHevc = false;
    panel->setEncoderAvailability(a);
    auto* video = qobject_cast<TColumnComboBox*>(panel->control(u"cbVideoEncoder"_s));
    QVERIFY(!video->isItemUnavailable(0));
    // Index 2 is in the list above and still marked, because its NVENC flag is false.
    QVERIFY(video->isItemUnavailable(2));
    QVERIFY(video->itemHint(2).contains(u"h264_nvenc"_s));
    QVERIFY(video->isItemUnavailable(3));
    QVERIFY(video->itemHint(3).contains(u"hevc_nvenc"_s)); // missing from the build
    auto* hint = panel->findChild<QLabel*>(u"lblVideoEncoderHint"_s);
    // The hint concerns the chosen encoder. x264 is chosen and available, so marking other entries
    // must not show it.
    QVERIFY(hint->isHidden());
    video->setCurrentIndex(2); // still selectable
    QCOMPARE(state.itemIndex(u"cbVideoEncoder"_s), 2);
    QCOMPARE(panel->videoEncoderPanel(), u"fpVideo_H264_Nvidia"_s);
    QVERIFY(!hint->isHidden());
    // The label repeats the explanation of the list entry, so the two texts cannot drift apart.
    QCOMPARE(hint->text(), video->itemHint(2));

    qobject_cast<QComboBox*>(panel->control(u"cbAudioCodec"_s))->setCurrentIndex(1);
    auto* aacHint = panel->findChild<QLabel*>(u"lblAacEncoderHint"_s);
    // The AAC encoder chosen at first is libfdk_aac, which the list lacks. Index 1 stands for
    // FFmpeg's own "aac", which the list has, so the hint goes away below.
    QVERIFY(!aacHint->isHidden());
    QVERIFY(aacHint->text().contains(u"libfdk_aac"_s));
    qobject_cast<QComboBox*>(panel->control(u"cbAacEncoder"_s))->setCurrentIndex(1);
    QVERIFY(aacHint->isHidden());
}

// "INFO" opens FFmpeg's long help: the file beside the tool, else the tool's own long help
// written into the data folder; "Info" of the audio panel opens the bit-rate page when it exists.
void TestSettingsPanel::infoButtonsOpenTheirPages() {
    // The test runs the installed FFmpeg, so it fails with a message when none is on the search
    // path.
    const QString ffmpeg = QStandardPaths::findExecutable(u"ffmpeg"_s);
    QVERIFY2(!ffmpeg.isEmpty(), "ffmpeg is needed");
    // Qt calls the handler by its name, so openUrl has to be a slot. From here on file links end
    // in FOpened and no desktop viewer starts.
    QDesktopServices::setUrlHandler(u"file"_s, this, "openUrl");
    // Runs on every way out, also when a check fails and returns early. The parameters are copied
    // here, before the changes below, as the other tests share them.
    const auto restore = qScopeGuard([this, old = FAp] {
        QDesktopServices::unsetUrlHandler(u"file"_s);
        FAp = old;
    });
    FOpened.clear();
    QTemporaryDir tools;
    // A link in an empty folder lets the test decide whether a help file lies beside the tool,
    // whatever the folder of the installed one contains.
    const QString link = tools.filePath(u"ffmpeg"_s); // the tool in a folder of its own
    QVERIFY(QFile::link(ffmpeg, link));
    // The panel was built long before this. The new path takes effect because the panel reads the
    // shared parameters at the click.
    FAp.ffmpeg = link;
    auto* info = qobject_cast<QToolButton*>(FFirstPanel->control(u"SpeedButton1"_s));
    QVERIFY(info);
    QCOMPARE(info->text(), u"INFO"_s);

    const QString own = FAp.DataDir + u"/ffmpeg_HELP_long.txt"_s;
    // A file left from before would hide a failure to write the help anew.
    QFile::remove(own);
    info->click();
    // The tool has to run and its output be written before the page opens, so the test polls for
    // up to 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(FOpened, QStringList{own}, 20000);
    const QByteArray help = readAll(own);
    QVERIFY(help.contains("-codecs"));           // the long help lists the program's options
    QVERIFY(!help.startsWith("ffmpeg version")); // without the banner

    const QString beside = tools.filePath(u"ffmpeg_HELP_long.txt"_s);
    // The help written into the data folder still exists, so the second click shows that the file
    // beside the tool comes first.
    writeText(beside, "help beside the tool\n");
    info->click();
    // Compared at once without polling, because an existing file is opened without running the
    // tool.
    QCOMPARE(FOpened, (QStringList{own, beside}));

    auto* audio = qobject_cast<QToolButton*>(FFirstPanel->control(u"btnAudioBitrateInfo"_s));
    QVERIFY(audio);
    // Only the path is set at first and the page is not there, so the first click must open
    // nothing and leave the count at 2.
    FAp.AudioBitratesHtml = FDir.filePath(u"data/bitrates.html"_s);
    audio->click();
    QCOMPARE(FOpened.size(), 2); // no page, nothing opens
    writeText(FAp.AudioBitratesHtml, "<html></html>");
    audio->click();
    QCOMPARE(FOpened.last(), FAp.AudioBitratesHtml);
}

QTEST_MAIN(TestSettingsPanel)
#include "tst_settingspanel.moc"
