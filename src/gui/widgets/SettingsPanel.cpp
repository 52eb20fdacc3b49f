/*
 * Builds the settings column from the control schema, the panel table and the layout hints, and
 * keeps it in step with the settings state. The constructor creates the actions first, because the
 * buttons look them up by name, then the panels, and binds the finished widgets to the state. A
 * changed control leads through controlChanged, at once or by a timer, to initControls, the pass
 * that sets enabling, encoder panel, audio page and hints. Operations that change many values
 * raise FUpdating to hold that pass back, then run it once. The maps filled while building tell
 * the pass what to show and grey out.
 */
#include "gui/widgets/SettingsPanel.h"

#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/AtomicFile.h"
#include "base/state/ControlEnabling.h"
#include "base/state/ControlNames.h"
#include "base/state/ListFiles.h"
#include "base/state/PanelSummaries.h"
#include "base/state/SettingsDefaults.h"
#include "base/state/SettingsState.h"
#include "base/state/ValueLists.h"
#include "gui/binding/SettingsBinder.h"
#include "gui/widgets/CollapsiblePanel.h"
#include "gui/widgets/ColumnComboBox.h"
#include "gui/widgets/ColumnListDelegate.h"
#include "gui/widgets/ControlFactory.h"
#include "gui/widgets/HeaderPanel.h"
#include "gui/widgets/ProfileComboBox.h"
#include "gui/widgets/ProfileListDelegate.h"
#include "gui/widgets/ResolutionListDelegate.h"
#include "gui/widgets/SettingsLayout.h"
#include "gui/widgets/WrapCheckBox.h"
#include "gui/widgets/WrapLabel.h"
#include "gui/widgets/WrapRowLayout.h"
#include "gui/windows/FormListFileEdit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStandardItemModel>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The property that names the string key of a widget's or command's text.
constexpr const char* kTextKey = "textKey";

// These names must match keys of FPanels, since both the showing and the query of the encoder
// panel look them up there. At most one of these panels is shown at a time.
const char* const kEncoderPanels[] = {"fpVideo_H264_x264", "fpVideo_H265_x265", "fpVideo_H264_Nvidia",
                                      "fpVideo_H265_Nvidia", "fpVideo_Xvid"};

// Panel defaults: action name, string key, the operation, the panel (and audio page) whose
// "Default" button runs it.
struct TDefaultAction {
    // Must start with a three-letter prefix: the button's object name is "btn" plus the rest, so
    // "actSetDefaultParams_AAC" gives "btnSetDefaultParams_AAC".
    const char* action;
    const char* key;
    void (*apply)(TSettingsState&);
    // When empty, the operation exists only as an action and gets no button. Otherwise it has to
    // name a panel of the layout table.
    const char* panel;
    // When set, the button is shown only with this audio page, which lets the AAC and MP3 buttons
    // share one panel.
    const char* page;
};

// clang-format off
const TDefaultAction kDefaultActions[] = {
    {"actSetDefaultParams_Video", "Main.actSetDefaultParams_Video", SetDefaultParams_Video, "", ""},
    {"actSetDefaultParams_H264_x264", "Main.actSetDefaultParams_H264_x264", SetDefaultParams_H264_x264, "fpVideo_H264_x264", ""},
    {"actSetDefaultParams_H265_x265", "Main.actSetDefaultParams_H265_x265", SetDefaultParams_H265_x265, "fpVideo_H265_x265", ""},
    {"actSetDefaultParams_H264_Nvidia", "Main.actSetDefaultParams_H264_Nvidia", SetDefaultParams_H264_Nvidia, "fpVideo_H264_Nvidia", ""},
    {"actSetDefaultParams_H265_Nvidia", "Main.actSetDefaultParams_H265_Nvidia", SetDefaultParams_H265_Nvidia, "fpVideo_H265_Nvidia", ""},
    {"actSetDefaultParams_Xvid", "Main.actSetDefaultParams_Xvid", SetDefaultParams_Xvid, "fpVideo_Xvid", ""},
    {"actSetDefaultParams_VideoFilters", "Main.actSetDefaultParams_VideoFilters", SetDefaultParams_VideoFilters, "fpVideoFilters", ""},
    {"actSetDefaultParams_Audio", "Main.actSetDefaultParams_Audio", SetDefaultParams_Audio, "", ""},
    {"actSetDefaultParams_AAC", "Main.actSetDefaultParams_AAC", SetDefaultParams_AAC, "fpAudio", "AAC"},
    {"actSetDefaultParams_MP3", "Main.actSetDefaultParams_MP3", SetDefaultParams_MP3, "fpAudio", "MP3"},
};

// The navigation strip: the caption keys of the buttons, in the order of the panels they show
// alone.
const char* const kNavButtons[] = {"Main.btnPanelOutput",        "Main.btnPanelProfile",
                                   "Main.btnPanelVideo",         "Main.btnPanelVideoEncoder",
                                   "Main.btnPanelVideoFilters",  "Main.btnPanelAudio",
                                   "Main.btnPanelAdditional"};
// Runs parallel to kNavButtons, and the index is also the case number in showOnePanel, so a new
// entry has to be placed at the same position in all three.
const char* const kShowActions[] = {"actPanels_ShowOutput", "actPanels_ShowProfile", "actPanels_ShowVideo",
                                    "actPanels_ShowVideoEncoder", "actPanels_ShowVideoFilters",
                                    "actPanels_ShowAudio", "actPanels_ShowAdditional"};
// clang-format on

QString L1(const char* text) {
    return QString::fromLatin1(text);
}

// Compares with isHidden(), the widget's own flag, and not with isVisible(), which is also false
// when just an ancestor is hidden. A widget already in the wanted state is left alone, which
// spares needless layout work when a refresh changes nothing.
void setShown(QWidget* widget, bool shown) {
    if (widget->isHidden() == shown)
        widget->setVisible(shown);
}

// An empty path, a missing file or a directory is passed over silently.
void openIfExists(const QString& path) {
    if (!path.isEmpty() && QFileInfo(path).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

// The order in the body matters: the actions exist before the buttons that use them, and the
// controls exist before the binder looks for them in the column. The first initControls comes
// last, when there are widgets for it to set.
TSettingsPanel::TSettingsPanel(TSettingsState& state, const TAppStrings& strings, TAppParams& ap,
                               QWidget* parent)
    : QWidget(parent), FState(state), FStrings(strings), FAppParams(ap),
      FBinder(new TSettingsBinder(state, this)), FInitTimer(new QTimer(this)) {
    setObjectName(u"pnSettings"_s);
    // Single shot, so that a burst of requests ends in one refresh.
    FInitTimer->setSingleShot(true);
    FInitTimer->setInterval(InitControlsDelayMs);
    connect(FInitTimer, &QTimer::timeout, this, &TSettingsPanel::initControls);

    createActions();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    buildNavigation(outer);

    FScroll = new QScrollArea(this);
    FScroll->setObjectName(u"sbSettings"_s);
    FScroll->setWidgetResizable(true);
    // Longer texts of a language can make the column wider than the panel: scroll, never clip.
    FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FScroll->setFrameShape(QFrame::NoFrame);
    FColumn = new QWidget(FScroll);
    FColumn->setObjectName(u"pnSettingsColumn"_s);
    FScroll->setWidget(FColumn);
    outer->addWidget(FScroll, 1);
    outer->addStretch(0); // takes the height only while the column is folded away
    buildPanels();

    FBinder->bindAll(FColumn);
    connect(FBinder, &TSettingsBinder::controlChanged, this, &TSettingsPanel::controlChanged);
    // A profile, the defaults or the command line changed many values at once.
    connect(&FState, &TSettingsState::bulkChanged, this, &TSettingsPanel::requestInitControls);
    // Fills the profile box with its signals blocked, so building the panel does not load a
    // profile.
    rebuildProfileList();
    initControls();
}

// A check still running is waited for, so closing can take as long as the check does. The thread
// has no parent, and the handler that would delete it can no longer run for a destroyed panel, so
// it is deleted here.
TSettingsPanel::~TSettingsPanel() {
    if (FCheckThread) {
        FCheckThread->wait();
        delete FCheckThread;
    }
}

QString TSettingsPanel::text(const char* key) const {
    return ExpandAppEscapes(FStrings.text(L1(key)));
}

// The key travels with the object as a dynamic property. Whoever sets a translated text on a
// widget or action also has to call this, or retranslate passes the object by.
void TSettingsPanel::setTextKey(QObject* object, const QString& key) {
    object->setProperty(kTextKey, key);
}

// Renews the texts in place, without rebuilding a widget. Actions and widgets are found by their
// text key; texts without one (default button tool tips, the fold sign, encoder hints, summaries)
// are made again by the later steps. The actions come first because the tool tips copy their new
// texts.
void TSettingsPanel::retranslate() {
    const auto keyOf = [](const QObject* o) { return o->property(kTextKey).toString(); };
    for (QAction* a : std::as_const(FActions))
        if (const QString key = keyOf(a); !key.isEmpty())
            a->setText(ExpandAppEscapes(FStrings.text(key)));
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString key = keyOf(w);
        if (key.isEmpty())
            continue;
        const QString t = ExpandAppEscapes(FStrings.text(key));
        if (auto* panel = qobject_cast<TCollapsiblePanel*>(w))
            panel->setTitle(t);
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            group->setTitle(t);
        else if (auto* header = qobject_cast<THeaderPanel*>(w))
            header->setTitle(t);
        else if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(t);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(t);
    }
    // Check boxes that carry their caption in the schema, which follows the language.
    for (const QString& name : FState.names())
        if (const TControlDef* def = FState.def(name); def && !def->caption.isEmpty())
            if (auto* check = qobject_cast<QCheckBox*>(control(name)))
                check->setText(def->caption);
    // The tool tip is a copy of the action's text and does not follow it. For entries without a
    // panel no button is found and nothing happens.
    for (const TDefaultAction& d : kDefaultActions)
        if (auto* button = findChild<QPushButton*>(u"btn"_s + L1(d.action).mid(3)))
            button->setToolTip(action(L1(d.action))->text());
    // Only the two fixed entries on top are translated; the rows from 2 on belong to profile
    // files. The blocker keeps the box from reporting the change, as its index signal loads a
    // profile.
    if (FProfileBox && FProfileBox->count() >= 2) {
        const QSignalBlocker blocker(FProfileBox);
        FProfileBox->setItemText(0, FStrings.Main.cbProfile_TheLastSessionSettings);
        FProfileBox->setItemText(1, FStrings.Main.cbProfile_DefaultSettings);
    }
    // Called with the present state just to renew the tool tips. It still emits collapsedChanged,
    // so receivers have to cope with an unchanged value.
    setCollapsed(FCollapsed);
    // The hints were stored as finished text in the old language, so they are composed again from
    // the remembered availability.
    setEncoderAvailability(FAvailability);
    updateSummaries();
}

// The binder is asked first. The search by object name finds widgets that it does not hold, and
// the result is nullptr when neither knows the name.
QWidget* TSettingsPanel::control(const QString& name) const {
    if (QWidget* w = FBinder->widget(name))
        return w;
    return findChild<QWidget*>(name);
}

// Only the height comes from the layout; the width is the panel's own choice, so long captions do
// not widen the hint.
QSize TSettingsPanel::sizeHint() const {
    return {preferredWidth(), QWidget::sizeHint().height()};
}

// Creates the commands that the panel's buttons and other menus share. It has to run before
// buildNavigation and buildPanels, which look the actions up in FActions by name.
void TSettingsPanel::createActions() {
    // The name serves both as object name and as key in FActions, so it has to be unique. An empty
    // key leaves the action without a text key, and retranslate then does not touch its caption.
    auto add = [this](const char* name, const char* key, const QKeySequence& shortcut = {}) {
        auto* action = new QAction(this);
        action->setObjectName(L1(name));
        if (*key) {
            setTextKey(action, L1(key));
            action->setText(text(key));
        }
        if (!shortcut.isEmpty()) {
            // The shortcut works anywhere in the active window, not just with the focus in this
            // panel. For that the action has to be added to a widget, which addAction below does.
            action->setShortcut(shortcut);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        addAction(action);
        FActions.insert(L1(name), action);
        return action;
    };
    // Its caption is a sign, not a text: ">>>" folds the column away, "<<" brings it back.
    QAction* toggle = add("actShowHideSettingsPanel", "", QKeySequence(u"Ctrl+Shift+P"_s));
    toggle->setText(u">>>"_s);
    connect(toggle, &QAction::triggered, this, [this] { setCollapsed(!FCollapsed); });
    // The shortcuts count from 1 and the panels from 0: Ctrl+Shift+4 runs showOnePanel(3), the
    // panel of the chosen encoder.
    for (int i = 0; i < 7; ++i)
        connect(add(kShowActions[i], kNavButtons[i], QKeySequence(u"Ctrl+Shift+"_s + QString::number(i + 1))),
                &QAction::triggered, this, [this, i] { showOnePanel(i); });
    connect(add("actPanelsExpand", "Main.actPanelsExpand"), &QAction::triggered, this,
            [this] { setAllExpanded(true); });
    connect(add("actPanelsCollapse", "Main.actPanelsCollapse"), &QAction::triggered, this,
            [this] { setAllExpanded(false); });
    connect(add("actLoadProfile", "Main.actLoadProfile", QKeySequence(u"Ctrl+P"_s)), &QAction::triggered,
            this, [this] {
                const QString file = QFileDialog::getOpenFileName(this, {}, FAppParams.ProfilesDir,
                                                                  text("Main.dlgOpenProfile_Filter"));
                if (!file.isEmpty())
                    loadProfileFile(file);
            });
    connect(add("actSaveProfile", "Main.actSaveProfile", QKeySequence(u"Ctrl+S"_s)), &QAction::triggered,
            this, [this] {
                QString file = QFileDialog::getSaveFileName(this, {}, FAppParams.ProfilesDir,
                                                            text("Main.dlgSaveProfile_Filter"));
                if (file.isEmpty())
                    return;
                // Only a name without any suffix gets one: "movie" becomes "movie.ini", while
                // "movie.txt" stays as typed.
                if (QFileInfo(file).suffix().isEmpty())
                    file += u".ini"_s;
                saveProfileAs(file);
            });
    connect(add("actLoadSelectedProfile", "Main.actLoadSelectedProfile"), &QAction::triggered, this,
            &TSettingsPanel::loadSelectedProfile);
    connect(add("actSetDefaultEncoderSettings", "Main.actSetDefaultEncoderSettings"), &QAction::triggered,
            this, &TSettingsPanel::setDefaultEncoderSettings);
    for (const TDefaultAction& d : kDefaultActions) {
        auto apply = d.apply;
        connect(add(d.action, d.key), &QAction::triggered, this, [this, apply] {
            // While the flag is up, initControls returns at once, so the many single changes do
            // not each start a refresh. It has to be down again before refreshFromState, which
            // would otherwise do nothing.
            FUpdating = true;
            apply(FState);
            FUpdating = false;
            refreshFromState();
        });
    }
    connect(add("actBrowseOutDir", "Main.actBrowseOutDir"), &QAction::triggered, this, [this] {
        const QString current = FState.text(ControlNames::cbOutDir).trimmed();
        // An empty text or a directory that does not exist starts the dialog in the program's
        // directory instead.
        const QString start = QFileInfo(current).isDir() ? current : FAppParams.AppDir;
        const QString dir = QFileDialog::getExistingDirectory(this, {}, start);
        if (dir.isEmpty())
            return;
        FState.setText(ControlNames::cbOutDir, QDir::toNativeSeparators(dir));
        // Called by hand so that a directory set from code has the same effects as one typed in:
        // new summaries, a refresh and the settingsChanged signal.
        controlChanged(ControlNames::cbOutDir);
    });
    connect(add("actExploreOutDir", "Main.actExploreOutDir"), &QAction::triggered, this, [this] {
        const QString current = FState.text(ControlNames::cbOutDir).trimmed();
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QFileInfo(current).isDir() ? current : FAppParams.AppDir));
    });
    connect(add("actEditOutputDirList", "Main.EditOutputDirList"), &QAction::triggered, this,
            &TSettingsPanel::editOutputDirList);
}

// Lays out the strip above the column. The buttons trigger the actions but keep captions of their
// own, so the short button text can differ from the action's text in a menu.
void TSettingsPanel::buildNavigation(QVBoxLayout* outer) {
    FNavigation = new QWidget(this);
    FNavigation->setObjectName(u"pnNavigation"_s);
    // Two rows where the captions fit, more where a language's captions are longer.
    auto* rows = new TWrapRowLayout(FNavigation);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);
    rows->setRowSpacing(0);
    auto button = [this](const QString& name, const char* key, QAction* action) {
        auto* b = new QToolButton(FNavigation);
        b->setObjectName(name);
        if (*key) {
            setTextKey(b, L1(key));
            b->setText(text(key));
        }
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, action, &QAction::trigger);
        return b;
    };
    for (int i = 0; i < 7; ++i) {
        // The action name loses its first ten characters: "actPanels_ShowOutput" becomes
        // "ShowOutput", and the button is named "btnPanels_ShowOutput".
        rows->addWidget(button(u"btnPanels_"_s + L1(kShowActions[i]).mid(10), kNavButtons[i],
                               FActions.value(L1(kShowActions[i]))));
        // The first row ends after the fifth button, the video filters. Audio and the additional
        // settings begin the second.
        if (i == 4)
            rows->addRowBreak();
    }
    rows->beginTrailingGroup();
    rows->addWidget(button(u"btnPanelsExpand"_s, "Main.btnPanelsExpand", action(u"actPanelsExpand"_s)));
    rows->addWidget(button(u"btnPanelsCollapse"_s, "Main.btnPanelsCollapse", action(u"actPanelsCollapse"_s)));
    // Kept in a member because setCollapsed changes its sign and width, and because it is the one
    // button that stays visible while the column is folded.
    FCollapseButton = button(u"btnShowHideSettingsPanel"_s, "", action(u"actShowHideSettingsPanel"_s));
    FCollapseButton->setText(u">>>"_s);
    FCollapseButton->setToolTip(text("Main.actHideSettingsPanel"));
    action(u"actShowHideSettingsPanel"_s)->setToolTip(FCollapseButton->toolTip());
    rows->addWidget(FCollapseButton);
    outer->addWidget(FNavigation);
}

// Creates every panel of the layout table, those of all the encoders included. Which encoder panel
// is seen is decided later by initControls, so changing the encoder builds nothing.
void TSettingsPanel::buildPanels() {
    auto* column = new QVBoxLayout(FColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    int count = 0;
    const TPanelLayout* layouts = SettingsPanelLayouts(count);
    for (int i = 0; i < count; ++i) {
        const QString name = L1(layouts[i].name);
        auto* panel = new TCollapsiblePanel(name, text(layouts[i].titleKey), FColumn);
        setTextKey(panel, L1(layouts[i].titleKey));
        FPanels.insert(name, panel);
        FPanelOrder << name;
        column->addWidget(panel);
        if (name == u"fpProfile"_s)
            buildProfilePanel(panel);
        else
            buildControls(panel);
        // Set before the signal is connected, so the initial state does not ask for a refresh.
        panel->setExpanded(layouts[i].expanded);
        connect(panel, &TCollapsiblePanel::expandedChanged, this, [this] { requestInitControls(); });
    }
    column->addStretch(1);
    // Added after the controls of all panels are in place, which puts each default button below
    // the rows of its panel.
    for (const TDefaultAction& d : kDefaultActions)
        if (*d.panel)
            addDefaultButton(FPanels.value(L1(d.panel)), L1(d.action), L1(d.page));
}

// All these buttons read the same; the tool tip tells which operation runs. The action named here
// must already exist, since its text is read and the click is connected to it.
void TSettingsPanel::addDefaultButton(TCollapsiblePanel* panel, const QString& actionName,
                                      const QString& page) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* button = new QPushButton(text("Main.sbtnDefault"), panel->content());
    setTextKey(button, u"Main.sbtnDefault"_s);
    button->setObjectName(u"btn"_s + actionName.mid(3));
    button->setToolTip(action(actionName)->text());
    connect(button, &QPushButton::clicked, action(actionName), &QAction::trigger);
    row->addWidget(button);
    panel->contentLayout()->addLayout(row);
    if (!page.isEmpty())
        FPageWidgets[page] << button;
}

// Holds the profile box and a load button. The button is not redundant: it loads the current entry
// again, for which the box sends no signal because the index stays the same.
void TSettingsPanel::buildProfilePanel(TCollapsiblePanel* panel) {
    auto* row = new QHBoxLayout;
    FProfileBox = new TProfileComboBox(panel->content());
    FProfileBox->setObjectName(u"cbProfile"_s);
    FProfileBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The row takes the column's width; the longest profile name must not widen it.
    FProfileBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FProfileBox->setMinimumContentsLength(12);
    row->addWidget(FProfileBox, 1);
    auto* load = new QPushButton(action(u"actLoadSelectedProfile"_s)->text(), panel->content());
    setTextKey(load, u"Main.actLoadSelectedProfile"_s);
    load->setObjectName(u"btnLoadSelectedProfile"_s);
    connect(load, &QPushButton::clicked, action(u"actLoadSelectedProfile"_s), &QAction::trigger);
    row->addWidget(load);
    panel->contentLayout()->addLayout(row);
    // Each change of the index loads a profile. Code that fills the box or moves the selection
    // therefore blocks its signals first.
    connect(FProfileBox, &QComboBox::currentIndexChanged, this, [this] { loadSelectedProfile(); });
}

// Adds a row for each schema control of this panel, in the order of FState.names(). The grid has
// labels in column 0 and a row box with the controls in column 1; rows without a label span both.
// Each widget is entered under its audio page and each label under its control, which is what
// applyPages and initControls work from later.
void TSettingsPanel::buildControls(TCollapsiblePanel* panel) {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(1, 1);
    panel->contentLayout()->addLayout(grid);
    QWidget* parent = panel->content();
    // The box of the row being filled. It is reset to null after full-width widgets and on a
    // change of section, so that a following "same row" control begins a new row.
    QHBoxLayout* rowBox = nullptr;
    int row = 0;
    // The audio encoders' options stand in header panels of their own: MP3, AAC (its encoder's
    // options in an inner panel) and the note for the encoders without options.
    struct TSection {
        QGridLayout* grid;
        QWidget* parent;
        int row;
    };
    // Where building stopped in each section, so that a section can be left and entered again. The
    // empty key stands for the panel itself.
    QHash<QString, TSection> sections;
    QString section;
    // Switches grid, parent and row to another section and creates its box on first entry. For
    // example, if the AAC rows end at row 3, entering AACENC puts the inner box into row 3 of the
    // AAC grid and moves its counter to 4, so a later AAC control lands below the box.
    const auto enterSection = [&](const QString& key) {
        if (key == section)
            return;
        // The present position is saved before anything else, because the new box may have to go
        // into this very section.
        sections[section] = {grid, parent, row};
        if (!sections.contains(key)) {
            // A new header panel below the rows of the panel (or section) that holds it.
            const QString holder = key == u"AACENC"_s ? u"AAC"_s : QString();
            if (key == u"AACENC"_s && !sections.contains(holder))
                qFatal("the AAC encoder options come after the AAC rows");
            // A reference into the hash, good only until the new section is inserted below, as an
            // insert can move the entries. Its row is therefore advanced before that.
            TSection& outer = sections[holder];
            const QString title = key == u"MP3"_s   ? u"Main.pnEncoderMP3"_s
                                  : key == u"AAC"_s ? u"Main.pnEncoderAAC"_s
                                                    : QString();
            auto* box = new THeaderPanel(title.isEmpty() ? QString() : FStrings.text(title), outer.parent);
            box->setObjectName(key == u"MP3"_s    ? u"pnEncoderMP3"_s
                               : key == u"AAC"_s  ? u"pnEncoderAAC"_s
                               : key == u"NONE"_s ? u"pnEncoderNone"_s
                                                  : u"pnAacEncoder"_s);
            if (!title.isEmpty())
                setTextKey(box, title);
            outer.grid->addWidget(box, outer.row++, 0, 1, 2);
            // The inner AAC box is no page of its own. It appears and disappears with the AAC box
            // around it, while the rows within it are switched by LIBFDK and FFMPEG.
            if (key != u"AACENC"_s)
                FPageWidgets[key] << box;
            sections[key] = {box->contentGrid(), box, 0};
        }
        const TSection& next = sections[key];
        grid = next.grid;
        parent = next.parent;
        row = next.row;
        section = key;
        rowBox = nullptr;
    };
    const bool audio = panel->objectName() == u"fpAudio"_s;
    // The label of a control: a long one goes on to a second line rather than widening the
    // column.
    auto ownLabel = [&](const QString& labelKey, const QString& owner, const QString& page) {
        // Made for the current section's parent. The owner entry lets the label grey out together
        // with its control, and the page entry hides it with its page.
        auto* l = new TWrapLabel(ExpandAppEscapes(FStrings.text(labelKey)), parent);
        setTextKey(l, labelKey);
        l->setObjectName(u"lbl_"_s + owner);
        FLabelOwner.insert(l, owner);
        FPageWidgets[page] << l;
        return l;
    };
    // Starts a row and leaves rowBox pointing at it, for the control itself and for "same row"
    // controls after it.
    auto newRow = [&](const QString& labelKey, const QString& owner, const QString& page) {
        rowBox = new QHBoxLayout;
        rowBox->setSpacing(4);
        if (labelKey.isEmpty()) {
            grid->addLayout(rowBox, row, 0, 1, 2);
        } else {
            grid->addWidget(ownLabel(labelKey, owner, page), row, 0);
            grid->addLayout(rowBox, row, 1);
        }
        ++row;
    };
    // A label with a text key follows the language; one without shows its text as it is.
    auto addLabel = [&](const QString& key, const QString& textOf, const QString& owner, const QString& page,
                        const QString& objectName) {
        // Puts the label into the current row, so a row has to be open.
        auto* l = new QLabel(key.isEmpty() ? textOf : ExpandAppEscapes(FStrings.text(key)), parent);
        if (!key.isEmpty())
            setTextKey(l, key);
        l->setObjectName(objectName);
        FLabelOwner.insert(l, owner);
        FPageWidgets[page] << l;
        rowBox->addWidget(l);
        return l;
    };
    // The order of the names is the order on screen, and a "same row" hint refers to the control
    // that precedes it here.
    for (const QString& name : FState.names()) {
        const TControlDef* def = FState.def(name);
        if (!def || def->panel != panel->objectName())
            continue;
        const TControlLayoutHint* hint = FindControlLayoutHint(name);
        const QString page = hint ? L1(hint->page) : QString();
        // The options of both AAC encoders go into one inner box. The widgets keep their own page,
        // so that applyPages can show the rows of one and hide the other's.
        if (audio)
            enterSection(page == u"LIBFDK"_s || page == u"FFMPEG"_s ? u"AACENC"_s : page);
        // The control's own text first, else the label its hint names.
        QString label;
        // For a check box the table entry under its own name is not consulted here; it gets its
        // text from the schema caption or from the hint.
        if (def->kind != TControlKind::ckCheck && FStrings.contains(u"Main."_s + name))
            label = u"Main."_s + name;
        else if (hint && *hint->labelKey)
            label = L1(hint->labelKey);
        QWidget* widget = CreateSettingsControl(*def, FState, parent);
        FPageWidgets[page] << widget;
        // A check box without a schema caption takes the label as its own text. The label is then
        // cleared, or the text would appear twice.
        if (auto* check = qobject_cast<QCheckBox*>(widget);
            check && def->caption.isEmpty() && !label.isEmpty()) {
            check->setText(FStrings.text(label));
            setTextKey(check, label);
            label.clear();
        }
        if (name == ControlNames::meParams) {
            // The caption stands above the frame, where it can take a second line; a group box
            // title cannot.
            auto* caption = new TWrapLabel(text("Main.gbFFmpegParams"), parent);
            setTextKey(caption, u"Main.gbFFmpegParams"_s);
            caption->setObjectName(u"lbl_gbParams"_s);
            grid->addWidget(caption, row++, 0, 1, 2);
            auto* group = new QGroupBox(parent);
            group->setObjectName(u"gbParams"_s);
            auto* layout = new QVBoxLayout(group);
            layout->addWidget(widget);
            auto* info = new QToolButton(group);
            info->setObjectName(u"SpeedButton1"_s);
            info->setText(text("Main.SpeedButton1"));
            setTextKey(info, u"Main.SpeedButton1"_s);
            connect(info, &QToolButton::clicked, this, &TSettingsPanel::openFFmpegHelp);
            layout->addWidget(info, 0, Qt::AlignRight);
            grid->addWidget(group, row++, 0, 1, 2);
            // The row above the frame is closed, so a "same row" control after it cannot slip in
            // over the frame.
            rowBox = nullptr;
            continue;
        }
        // A memo takes the full width, with its label above it rather than beside it.
        if (def->kind == TControlKind::ckMemo) {
            if (!label.isEmpty())
                grid->addWidget(ownLabel(label, name, page), row++, 0, 1, 2);
            grid->addWidget(widget, row++, 0, 1, 2);
            rowBox = nullptr;
            continue;
        }
        // The hint counts only while a row is open; otherwise the control begins a row of its own.
        if (hint && hint->sameRow && rowBox) {
            if (!label.isEmpty())
                addLabel(label, {}, name, page, u"lbl_"_s + name);
        } else {
            newRow(label, name, page);
        }
        // Check boxes keep their natural width, and the other controls in the row share the space
        // that is left.
        rowBox->addWidget(widget, def->kind == TControlKind::ckCheck ? 0 : 1);
        // A unit is a text of the table ("lblTimeH") or a symbol shown as it is ("kbit/s").
        const QString unit = hint ? L1(hint->unit) : QString();
        // Tried in order: the hint's unit as a string key, then the control's own right label, and
        // last the unit as plain text. A right label in the table thus wins over a symbol given in
        // the hint.
        QString unitKey;
        if (FStrings.contains(u"Main."_s + unit))
            unitKey = u"Main."_s + unit;
        else if (FStrings.contains(u"Main."_s + name + u"_RightLabel"_s))
            unitKey = u"Main."_s + name + u"_RightLabel"_s;
        if (!unitKey.isEmpty() || !unit.isEmpty())
            addLabel(unitKey, unit, name, page, u"lblUnit_"_s + name);
        if (def->kind == TControlKind::ckTrackBar) {
            QLabel* value = addLabel({}, {}, name, page, u"lblValue_"_s + name);
            FValueLabels.insert(name, value);
            // Wide enough for a typical value from the start, so the slider does not change its
            // length while the digits change.
            value->setMinimumWidth(fontMetrics().horizontalAdvance(u"0.00x"_s) + 4);
        }
        if (name == ControlNames::cbAudioBitrate) {
            auto* info = new QToolButton(parent);
            info->setObjectName(u"btnAudioBitrateInfo"_s);
            info->setText(text("Main.btnAudioBitrateInfo"));
            setTextKey(info, u"Main.btnAudioBitrateInfo"_s);
            connect(info, &QToolButton::clicked, this,
                    [this] { openIfExists(FAppParams.AudioBitratesHtml); });
            rowBox->addWidget(info);
        }
        if (name == ControlNames::cbOutDir) {
            // The directory buttons get a row of their own. As they take the actions as default
            // actions, their text and enabling follow these, and no text key is needed.
            newRow({}, name, page);
            rowBox->addStretch(1);
            for (const char* a : {"actBrowseOutDir", "actExploreOutDir", "actEditOutputDirList"}) {
                auto* b = new QToolButton(parent);
                b->setObjectName(u"btn"_s + L1(a).mid(3));
                b->setDefaultAction(action(L1(a)));
                rowBox->addWidget(b);
            }
        }
        // The note starts hidden and empty; updateEncoderHints fills and shows it. It takes a grid
        // row without closing rowBox, so a "same row" control that follows still joins the
        // encoder's row above the note.
        if (name == ControlNames::cbVideoEncoder || name == ControlNames::cbAacEncoder) {
            auto* note = new QLabel(parent);
            note->setObjectName(name == ControlNames::cbVideoEncoder ? u"lblVideoEncoderHint"_s
                                                                     : u"lblAacEncoderHint"_s);
            note->setWordWrap(true);
            note->setStyleSheet(u"color: #b03030;"_s);
            note->hide();
            grid->addWidget(note, row++, 0, 1, 2);
        }
    }
    // The note for codecs without options is built after all the controls, back in the panel's own
    // grid, so its box stands below the others.
    if (audio) {
        enterSection({});
        enterSection(u"NONE"_s);
        auto* note = new TWrapLabel(text("Main.lblAudioNone"), parent);
        setTextKey(note, u"Main.lblAudioNone"_s);
        note->setObjectName(u"lblAudioNone"_s);
        note->setAlignment(Qt::AlignCenter);
        FPageWidgets[u"NONE"_s] << note;
        grid->addWidget(note, row++, 0, 1, 2);
    }
}

// Tries the help file beside the program first, then the one in the data folder, and only then
// runs the program to write it. Without a program path nothing happens.
void TSettingsPanel::openFFmpegHelp() {
    if (FAppParams.ffmpeg.isEmpty())
        return;
    const QFileInfo exe(FAppParams.ffmpeg);
    const QString beside = exe.absolutePath() + u"/ffmpeg_HELP_long.txt"_s;
    if (QFileInfo(beside).isFile()) {
        openIfExists(beside);
        return;
    }
    // A system FFmpeg has no help file beside it: its own long help, written once into the data
    // folder (again when the program is newer than the file), serves instead.
    if (FAppParams.DataDir.isEmpty() || !exe.isFile() || FHelpProcess)
        return;
    const QString own = FAppParams.DataDir + u"/ffmpeg_HELP_long.txt"_s;
    const QFileInfo ownInfo(own);
    // A file of the same age as the program still counts as current.
    if (ownInfo.isFile() && ownInfo.lastModified() >= exe.lastModified()) {
        openIfExists(own);
        return;
    }
    // The pointer also marks a run in progress: while it is set, another click on the button does
    // nothing. Both handlers below therefore have to clear it.
    FHelpProcess = new QProcess(this);
    // Joins the error output to the standard output, so the one readAll() below gets everything
    // the program printed.
    FHelpProcess->setProcessChannelMode(QProcess::MergedChannels);
    // Runs when the started program has ended, however it ended. The text is kept and opened only
    // after a normal exit with code 0, some output and a successful write; in other cases an older
    // file stays as it was.
    connect(FHelpProcess, &QProcess::finished, this, [this, own](int code, QProcess::ExitStatus status) {
        const QByteArray text = FHelpProcess->readAll();
        FHelpProcess->deleteLater();
        FHelpProcess = nullptr;
        if (status == QProcess::NormalExit && code == 0 && !text.isEmpty() &&
            QDir().mkpath(FAppParams.DataDir) && WriteFileAtomically(own, text))
            openIfExists(own);
    });
    // A program that does not start sends no finished signal, so the cleanup has to happen here.
    // Other errors are left alone: after a crash finished still comes, and cleaning up here too
    // would leave that handler with a null pointer.
    connect(FHelpProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            FHelpProcess->deleteLater();
            FHelpProcess = nullptr;
        }
    });
    // Comes after the connections and is the last use of FHelpProcess, since a failed start may
    // clear the pointer during this call.
    FHelpProcess->start(exe.absoluteFilePath(), {u"-hide_banner"_s, u"-h"_s, u"long"_s});
}

// The path for a change to one control. Summaries and value labels are renewed at once, being
// cheap and in plain sight; the wider refresh may wait. settingsChanged comes last, when the panel
// has taken note of the change.
void TSettingsPanel::controlChanged(const QString& name) {
    updateSummaries();
    updateValueLabels();
    // These three decide which panel or audio page is seen, so they do not wait for the timer.
    if (name == ControlNames::cbVideoEncoder || name == ControlNames::cbAacEncoder ||
        name == ControlNames::cbAudioCodec) {
        initControls();
        if (name == ControlNames::cbVideoEncoder)
            setVideoEncoderPanel(VideoEncoderPanelName(FState.itemIndex(name)));
    } else {
        requestInitControls();
    }
    emit settingsChanged(name);
}

// A running timer is not started again. A steady stream of changes, as from a dragged slider, thus
// cannot put the refresh off: it comes one delay after the first request.
void TSettingsPanel::requestInitControls() {
    if (!FInitTimer->isActive())
        FInitTimer->start();
}

// True between a request and its refresh, while the enabling on screen may lag behind the state.
bool TSettingsPanel::initControlsPending() const {
    return FInitTimer->isActive();
}

void TSettingsPanel::refreshFromState() {
    // The widgets follow the state's own signals; what is left is the enabling.
    initControls();
}

// Brings enabling, panels, pages, labels and hints in line with the state. FUpdating keeps it from
// running inside itself and during bulk changes; a caller that raises the flag has to run the
// refresh afterwards.
void TSettingsPanel::initControls() {
    if (FUpdating)
        return;
    FUpdating = true;
    // This pass covers any request still waiting, so the timer need not fire as well.
    FInitTimer->stop();
    const TControlEnabling enabling = GetControlEnabling(FState, FFileListHasRows);
    for (const QString& name : FBinder->boundNames())
        if (QWidget* w = FBinder->widget(name))
            w->setEnabled(enabling.isEnabled(name));
    // A label is enabled exactly when the control that owns it is.
    for (auto it = FLabelOwner.cbegin(); it != FLabelOwner.cend(); ++it)
        it.key()->setEnabled(enabling.isEnabled(it.value()));
    // The directory buttons are no schema controls; their enabling is kept under the action names.
    for (const char* a : {"actBrowseOutDir", "actExploreOutDir", "actEditOutputDirList"})
        action(L1(a))->setEnabled(enabling.isEnabled(L1(a)));
    setVideoEncoderPanel(enabling.videoEncoderPanel);
    applyPages(enabling.audioPage, enabling.aacPage);
    updateSummaries();
    updateValueLabels();
    updateEncoderHints();
    FUpdating = false;
    // Sent after the flag is down, so a receiver may itself start another refresh.
    emit controlsRefreshed();
}

// Shows the widgets of the active pages and hides the rest. With "AAC" and "LIBFDK" it shows the
// widgets without a page and those of AAC and LIBFDK, and hides MP3, FFMPEG and NONE. With "MP3"
// the second argument has no effect.
void TSettingsPanel::applyPages(const QString& audioPage, const QString& aacPage) {
    for (auto it = FPageWidgets.cbegin(); it != FPageWidgets.cend(); ++it) {
        const QString& page = it.key();
        const bool shown = page.isEmpty() || page == audioPage || (audioPage == u"AAC"_s && page == aacPage);
        for (QWidget* w : it.value())
            setShown(w, shown);
    }
}

// Computes the summary of every panel, not just the changed one, so a control may count in the
// summary of a panel other than its own.
void TSettingsPanel::updateSummaries() {
    for (auto it = FPanels.cbegin(); it != FPanels.cend(); ++it)
        it.value()->setSummary(GetPanelSummary(FState, it.key()));
}

void TSettingsPanel::updateValueLabels() {
    // Kept from the building: a search of the panel's children by name cost a tenth of a switch.
    if (QLabel* l = FValueLabels.value(ControlNames::tbAudioVolume))
        l->setText(AudioVolumeLabelText(FState.number(ControlNames::tbAudioVolume)));
    for (const QString& name : {ControlNames::tbBrightness, ControlNames::tbSaturation})
        if (QLabel* l = FValueLabels.value(name))
            l->setText(TenthsLabelText(FState.number(name)));
}

// Reads the answer from the widgets' own hidden flags. It therefore holds while the column is
// folded too, as folding hides the scroll area and not the panels. Empty when none is shown.
QString TSettingsPanel::videoEncoderPanel() const {
    for (const char* name : kEncoderPanels)
        if (TCollapsiblePanel* p = FPanels.value(L1(name)); p && !p->isHidden())
            return L1(name);
    return {};
}

// A name that is not in the list, the empty one included, hides all the encoder panels.
void TSettingsPanel::setVideoEncoderPanel(const QString& name) {
    for (const char* panelName : kEncoderPanels)
        if (TCollapsiblePanel* p = FPanels.value(L1(panelName)))
            setShown(p, name == L1(panelName));
}

// Folds the column to a narrow strip with one button, or brings it back. The panels inside keep
// their state.
void TSettingsPanel::setCollapsed(bool collapsed) {
    FCollapsed = collapsed;
    FScroll->setVisible(!collapsed);
    for (QWidget* w : FNavigation->findChildren<QToolButton*>())
        if (w != FCollapseButton)
            w->setVisible(!collapsed);
    // The button and the command (in the window's menus) read the same.
    QAction* toggle = action(u"actShowHideSettingsPanel"_s);
    // The sign is set here and not by retranslate, as the action has no text key.
    toggle->setText(collapsed ? u"<<"_s : u">>>"_s);
    toggle->setToolTip(collapsed ? text("Main.actShowSettingsPanel") : text("Main.actHideSettingsPanel"));
    FCollapseButton->setText(toggle->text());
    FCollapseButton->setToolTip(toggle->toolTip());
    // A fixed width sets both the minimum and the maximum, so unfolding has to release both. With
    // only one released, the panel would stay narrow or could not be resized freely.
    if (collapsed) {
        setFixedWidth(CollapsedWidth);
        FCollapseButton->setFixedWidth(CollapsedWidth - 2);
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        FCollapseButton->setMinimumWidth(0);
        FCollapseButton->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // Folding re-lays the column out; the profile entries keep their own height.
    if (FProfileBox)
        FProfileBox->setItemHeight(TProfileListDelegate::ItemHeight);
    setVideoEncoderPanel(VideoEncoderPanelName(FState.itemIndex(ControlNames::cbVideoEncoder)));
    updateGeometry();
    // Sent on every call, even when the value has not changed.
    emit collapsedChanged(collapsed);
}

// Includes the hidden encoder panels. Each panel that changes asks for a refresh, and the timer
// merges these requests into one.
void TSettingsPanel::setAllExpanded(bool expanded) {
    for (TCollapsiblePanel* p : std::as_const(FPanels))
        p->setExpanded(expanded);
}

// Unfolds the column if needed, closes all the panels and opens one. The argument is the position
// in kShowActions; other values are ignored.
void TSettingsPanel::showOnePanel(int which) {
    QString target;
    switch (which) {
    case 0:
        target = u"fpOutput"_s;
        break;
    case 1:
        target = u"fpProfile"_s;
        break;
    case 2:
        target = u"fpVideo"_s;
        break;
    case 3:
        // Chosen at the time of the call, so the same button leads to another panel once the
        // encoder has changed.
        target = VideoEncoderPanelName(FState.itemIndex(ControlNames::cbVideoEncoder));
        break;
    case 4:
        target = u"fpVideoFilters"_s;
        break;
    case 5:
        target = u"fpAudio"_s;
        break;
    case 6:
        target = u"fpAdditional"_s;
        break;
    default:
        return;
    }
    // Checked before anything is changed, so an encoder without a panel does not close the others
    // for nothing.
    if (target.isEmpty())
        return;
    if (FCollapsed)
        setCollapsed(false);
    setAllExpanded(false);
    TCollapsiblePanel* panel = FPanels.value(target);
    panel->setExpanded(true);
    // Run at once instead of waiting for the timer, so that the right panels are shown before the
    // column scrolls to the target.
    initControls();
    FScroll->ensureWidgetVisible(panel, 0, 0);
}

// Reads the profiles anew and fills the box. Two fixed entries come first, so FProfiles[i] stands
// in row i + 2: the third profile, index 2, is in row 4. The other methods rely on this offset.
void TSettingsPanel::rebuildProfileList() {
    if (!FProfileBox)
        return;
    const QStringList items =
        GetProfiles(FProfiles, FAppParams.ProfilesDir, FAppParams.LastProfileFile, &FStrings);
    // Clearing and filling move the current index, which would otherwise load profiles along the
    // way.
    const QSignalBlocker blocker(FProfileBox);
    FProfileBox->clear();
    FProfileBox->addItems(items);
    if (auto* model = qobject_cast<QStandardItemModel*>(FProfileBox->model()))
        for (int i = 0; i < FProfiles.size(); ++i)
            if (QStandardItem* item = model->item(i + 2)) {
                // The colors are stored in the item under the delegate's own roles, which take
                // them to the list's drawing.
                item->setData(FProfiles.at(i).BgColor, TProfileListDelegate::BgColorRole);
                item->setData(FProfiles.at(i).FontColor, TProfileListDelegate::FontColorRole);
            }
    FProfileBox->setCurrentIndex(0);
}

// Loads with refreshes held back, then refreshes once. The refresh also runs after a failed load,
// in case some values were already changed.
bool TSettingsPanel::loadProfileFile(const QString& fileName) {
    FUpdating = true;
    const bool loaded = LoadProfile(FState, fileName, &FStrings);
    FUpdating = false;
    refreshFromState();
    return loaded;
}

// Entry 1 has no file and means the defaults. For the other entries the file is worked out from
// the index, and an empty name loads nothing.
void TSettingsPanel::loadSelectedProfile() {
    const int index = FProfileBox->currentIndex();
    if (index == 1) {
        setDefaultEncoderSettings();
    } else {
        const QString file =
            ProfileFileOfItem(FProfiles, FAppParams.ProfilesDir, FAppParams.LastProfileFile, index);
        if (!file.isEmpty())
            loadProfileFile(file);
    }
    setVideoEncoderPanel(VideoEncoderPanelName(FState.itemIndex(ControlNames::cbVideoEncoder)));
}

// The string passed on grows with the number of profiles known before the save: with 12 of them it
// is "-988".
bool TSettingsPanel::saveProfileAs(const QString& fileName) {
    const bool saved =
        SaveProfile(FState, fileName, u"user"_s, QString::number(FProfiles.size() - 1000), &FStrings).ok();
    const QFileInfo info(fileName);
    // Only a file saved directly in the profiles folder can appear in the box. For one saved
    // elsewhere the list and the selection stay as they are.
    if (info.absolutePath().compare(QDir(FAppParams.ProfilesDir).absolutePath(), Qt::CaseInsensitive) == 0) {
        rebuildProfileList();
        int select = 0;
        for (int i = 0; i < FProfiles.size(); ++i)
            if (FProfiles.at(i).ShortFileName.compare(info.fileName(), Qt::CaseInsensitive) == 0) {
                select = i + 2;
                break;
            }
        // rebuildProfileList has released its own blocker by now. Without this one, selecting the
        // new entry would load the file just written.
        const QSignalBlocker blocker(FProfileBox);
        FProfileBox->setCurrentIndex(select);
    }
    return saved;
}

// Writes the same file that loadSelectedProfile passes on when it looks up an entry's file.
bool TSettingsPanel::saveLastSession() const {
    return SaveProfile(FState, FAppParams.LastProfileFile, u"last"_s, {}, &FStrings).ok();
}

// Sets the defaults and selects their entry in the box, so box and settings agree also when the
// command came from a menu.
void TSettingsPanel::setDefaultEncoderSettings() {
    FUpdating = true;
    SetDefaultParams(FState);
    FUpdating = false;
    if (FProfileBox && FProfileBox->count() > 1) {
        // Needed because a move to entry 1 runs loadSelectedProfile, which calls this method
        // again.
        const QSignalBlocker blocker(FProfileBox);
        FProfileBox->setCurrentIndex(1);
    }
    refreshFromState();
}

// Edits the list of output directories in a dialog and returns true only when the user accepts.
// Duplicates are removed before the dialog opens, and that holds even after a cancel; they are
// removed again afterwards, as the editing can bring in new ones.
bool TSettingsPanel::editOutputDirList() {
    RemoveDuplicateDirectories(FAppParams.ArrListOutputDirectories);
    TFormListFileEdit editor(FStrings, FAppParams.DataDir, this);
    editor.loadGridData(FAppParams.ArrListOutputDirectories, FState.text(ControlNames::cbOutDir));
    if (editor.exec() != QDialog::Accepted)
        return false;
    FAppParams.ArrListOutputDirectories = editor.saveGridData();
    RemoveDuplicateDirectories(FAppParams.ArrListOutputDirectories);
    // The box is filled from the state's list, so the edited directories have to be handed over to
    // appear there.
    LoadComboList(FState, ControlNames::cbOutDir, FAppParams.ArrListOutputDirectories);
    initControls();
    return true;
}

// Tells the panel whether there are files to work on, which is an input to the enabling. An
// unchanged value costs nothing, so this may be called on every change of the list.
void TSettingsPanel::setFileListHasRows(bool hasRows) {
    if (FFileListHasRows == hasRows)
        return;
    FFileListHasRows = hasRows;
    requestInitControls();
}

// Hands the colors to the delegates that draw the lists, of which there are three kinds: column
// boxes, the resolution box and the profile box.
void TSettingsPanel::setListColors(const TListColorSet& colors) {
    FColors = colors;
    for (TColumnComboBox* box : FColumn->findChildren<TColumnComboBox*>()) {
        box->columnDelegate()->setColors(colors);
        // The list view of a box is a widget of its own; a list that is open is repainted by this.
        box->view()->viewport()->update();
    }
    if (auto* res = qobject_cast<QComboBox*>(control(ControlNames::cbResolution)))
        if (auto* d = qobject_cast<TResolutionListDelegate*>(res->itemDelegate()))
            d->setColors(colors);
    if (FProfileBox) {
        FProfileBox->profileDelegate()->setColors(colors);
        FProfileBox->update();
    }
}

// Marks the entries whose encoder cannot be used and gives the reason as a hint. The result is
// remembered, so that retranslate can compose the hints in another language.
void TSettingsPanel::setEncoderAvailability(const TEncoderAvailability& availability) {
    FAvailability = availability;
    auto missing = [this](const QString& encoder) {
        return ExpandAppString(FStrings.Main.EncoderMissing, encoder);
    };
    auto noDevice = [this](const QString& encoder) {
        return ExpandAppString(FStrings.Main.NvencNoDevice, encoder);
    };
    if (auto* video = qobject_cast<TColumnComboBox*>(control(ControlNames::cbVideoEncoder))) {
        const struct {
            int row;
            const char* encoder;
            bool usable;
        } rows[] = {{0, "libx264", true},
                    {1, "libx265", true},
                    {2, "h264_nvenc", availability.NvencH264},
                    {3, "hevc_nvenc", availability.NvencHevc},
                    {4, "libxvid", true}};
        // Each row is the entry's position in the encoder box. While the availability is not known
        // no hint is given. A missing encoder is named before a missing device: if h264_nvenc is
        // there but NvencH264 is false, row 2 gets the device hint. Usable rows get an empty hint,
        // which replaces an earlier one.
        for (const auto& r : rows) {
            QString hint;
            if (availability.Known && !availability.hasEncoder(L1(r.encoder)))
                hint = missing(L1(r.encoder));
            else if (availability.Known && !r.usable)
                hint = noDevice(L1(r.encoder));
            video->setItemUnavailable(r.row, hint);
        }
    }
    // Greys an entry and sets its tool tip, but it can still be chosen. An empty hint undoes both,
    // as an invalid color value returns the text to the view's own color. A missing box, model or
    // row is passed over.
    auto markItem = [](QComboBox* box, int row, const QString& hint) {
        auto* model = box ? qobject_cast<QStandardItemModel*>(box->model()) : nullptr;
        QStandardItem* item = model ? model->item(row) : nullptr;
        if (!item)
            return;
        item->setToolTip(hint);
        item->setData(hint.isEmpty() ? QVariant() : QVariant(QColor(Qt::gray)), Qt::ForegroundRole);
    };
    const bool fdk = availability.hasEncoder(u"libfdk_aac"_s);
    markItem(qobject_cast<QComboBox*>(control(ControlNames::cbAacEncoder)), 0,
             fdk ? QString() : missing(u"libfdk_aac"_s));
    const bool lame = availability.hasEncoder(u"libmp3lame"_s);
    markItem(qobject_cast<QComboBox*>(control(ControlNames::cbAudioCodec)), 2,
             lame ? QString() : missing(u"libmp3lame"_s));
    // Comes after the marking, because the notes read their text from the marked entries.
    updateEncoderHints();
}

// Shows the reason below the encoder box when the chosen encoder is marked, and hides the note
// otherwise.
void TSettingsPanel::updateEncoderHints() {
    if (auto* note = findChild<QLabel*>(u"lblVideoEncoderHint"_s)) {
        auto* video = qobject_cast<TColumnComboBox*>(control(ControlNames::cbVideoEncoder));
        const QString hint = video ? video->itemHint(video->currentIndex()) : QString();
        note->setText(hint);
        setShown(note, !hint.isEmpty());
    }
    if (auto* note = findChild<QLabel*>(u"lblAacEncoderHint"_s)) {
        // The note concerns only entry 0 of the AAC box, and only while the codec at index 1 is
        // chosen. Its text is the tool tip that setEncoderAvailability put on that entry.
        const bool fdkChosen = FState.itemIndex(ControlNames::cbAudioCodec) == 1 &&
                               FState.itemIndex(ControlNames::cbAacEncoder) == 0;
        auto* aac = qobject_cast<QComboBox*>(control(ControlNames::cbAacEncoder));
        auto* model = aac ? qobject_cast<QStandardItemModel*>(aac->model()) : nullptr;
        const QString hint = fdkChosen && model && model->item(0) ? model->item(0)->toolTip() : QString();
        note->setText(hint);
        setShown(note, !hint.isEmpty());
    }
}

// Runs the check in a thread so that the window stays responsive. A second call during a check
// does nothing; after it has ended the check can be run again.
void TSettingsPanel::checkEncoderAvailabilityInBackground() {
    if (FCheckThread || FAppParams.ffmpeg.isEmpty())
        return;
    // The paths are copied so that the thread does not read FAppParams while the window may be
    // changing it.
    const QString exe = FAppParams.ffmpeg;
    // Without a data folder the cache path is empty.
    const QString cache = FAppParams.DataDir.isEmpty() ? QString() : FAppParams.DataDir + u"/encoders.ini"_s;
    // Shared by the thread and the handler, so it lives until both are done with it. The thread
    // alone writes it, and the handler reads it only after the thread has finished.
    auto result = std::make_shared<TEncoderAvailability>();
    FCheckThread = QThread::create([exe, cache, result] { *result = CheckEncoderAvailability(exe, cache); });
    // With the panel as context the handler runs in the window's thread, where widgets may be
    // touched. Clearing the pointer tells the destructor that there is nothing left to wait for.
    connect(FCheckThread, &QThread::finished, this, [this, result] {
        FCheckThread->deleteLater();
        FCheckThread = nullptr;
        setEncoderAvailability(*result);
        emit encoderAvailabilityChecked();
    });
    FCheckThread->start();
}
