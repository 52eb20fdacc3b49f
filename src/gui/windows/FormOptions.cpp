/*
 * Lets the user change the file list's look, the file analysis, the language and the visual style,
 * with changes taking effect as soon as a control is altered. The controls are filled from the
 * live state of the grid, the footer and FAp, and the handlers write back to the same places.
 * FUpdating keeps the two directions apart: while it is set, the handlers return without acting.
 * Construction has a fixed order, since the controls have to exist before they get texts and
 * values, and the handlers are connected after that. Style changes return through the manager's
 * styleChanged signal, which recolours the window and updates the style list.
 */
#include "gui/windows/FormOptions.h"

#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/style/StyleNames.h"
#include "gui/models/ListAdder.h"
#include "gui/style/StyleApply.h"
#include "gui/style/StyleManager.h"
#include "gui/style/VisualStyles.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/widgets/GridFooter.h"
#include "gui/windows/DesktopShortcut.h"
#include "gui/windows/FormMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The analysis box lists "Full", "Quick", "None".
int analysisItem(TFileAnalysis a) {
    // Values other than faNone and faQuick fall to item 0, so faFull needs no test of its own. The
    // numbers depend on the order in which SetLang names the items.
    return a == faNone ? 2 : a == faQuick ? 1 : 0;
}

// The inverse of analysisItem: item 1 gives faQuick, which maps back to 1. The two have to be
// changed together.
TFileAnalysis analysisOfItem(int item) {
    return item == 2 ? faNone : item == 1 ? faQuick : faFull;
}

} // namespace

TFormOptions::TFormOptions(TFormMain& mainWindow, TAppParams& ap, TAppStrings& strings, TStyleManager& styles,
                           QWidget* parent)
    : QDialog(parent), FMain(mainWindow), FAp(ap), FStrings(strings), FStyles(styles) {
    setObjectName(u"FormOptions"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Looked up once and kept for createShortcut.
    desktopFolder = DesktopFolder();
    buildControls();
    SetLang();
    // F12 (the main window's "Options..." key) closes the window again, as does Esc.
    auto* closeAction = new QAction(this);
    // If the main window has no such action, the close action simply stays without a key.
    if (QAction* options = FMain.action(u"actShowOptions"_s))
        closeAction->setShortcuts(options->shortcuts());
    // Limits the key to the time this window is active, since the main window uses the same key to
    // open it.
    closeAction->setShortcutContext(Qt::WindowShortcut);
    connect(closeAction, &QAction::triggered, this, &QDialog::close);
    addAction(closeAction);
    // The designed header panel's colours belong to the default set.
    const QPalette pal = pnFileList->palette();
    // These colours have to be captured before SetStyleColors runs further down, because that call
    // recolours the panel they are read from.
    styles.colorTable().captureDefault(TStyleColor::HeaderPanelBackground, pal.color(QPalette::Window));
    // darker(108) divides the brightness by 1.08, so a window grey of 240 gives a header of about
    // 222.
    styles.colorTable().captureDefault(TStyleColor::HeaderPanelHeader,
                                       pal.color(QPalette::Window).darker(108));
    styles.colorTable().captureDefault(TStyleColor::HeaderPanelBorder, pal.color(QPalette::Mid));
    InitCbLanguage();
    InitCbVisualStyles();
    InitControls();
    // Comes after the boxes are filled, so the initial values can't reach the handlers as if the
    // user had chosen them.
    connectHandlers();
    SetStyleColors(FAp.StyleName);
    adjustSize();
    setFixedSize(sizeHint());
    // The main window's own handler passes over this window, so the options window has to follow
    // style changes through this connection.
    connect(&styles, &TStyleManager::styleChanged, this, [this](const QString& name) {
        SetStyleColors(name);
        // A style changed elsewhere shows in the list while the window is open.
        selectActiveStyle();
    });
}

void TFormOptions::buildControls() {
    pnFileList = new QGroupBox(this);
    pnFileList->setObjectName(u"pnFileList"_s);
    cbFileListFont = new QComboBox(pnFileList);
    cbFileListFont->setObjectName(u"cbFileListFont"_s);
    cbFileListFont->addItems(QFontDatabase::families());
    cbFileListFont->setMaxVisibleItems(20);
    udFileListFontSize = new QSpinBox(pnFileList);
    udFileListFontSize->setObjectName(u"udFileListFontSize"_s);
    // A spin box clamps what it is given, so a grid font of 24 points would be shown as 20.
    udFileListFontSize->setRange(6, 20);
    udFileListRowHeight = new QSpinBox(pnFileList);
    udFileListRowHeight->setObjectName(u"udFileListRowHeight"_s);
    udFileListRowHeight->setRange(12, 50);
    // Makes a check box in the file list panel; the caption is left to SetLang.
    const auto check = [this](const QString& name) {
        auto* box = new QCheckBox(pnFileList);
        box->setObjectName(name);
        return box;
    };
    chFileListAllowRowMoving = check(u"chFileListAllowRowMoving"_s);
    chFileListAllowColumnMoving = check(u"chFileListAllowColumnMoving"_s);
    chFileListGridLines = check(u"chFileListGridLines"_s);
    chFileListFooter = check(u"chFileListFooter"_s);
    chFileListRowIndicator = check(u"chFileListRowIndicator"_s);
    chFileListIconClickOpen = check(u"chFileListIconClickOpen"_s);
    cbFileListFileAnalysis = new QComboBox(pnFileList);
    cbFileListFileAnalysis->setObjectName(u"cbFileListFileAnalysis"_s);
    // Three empty items hold the places for SetLang, which can only rename items that exist.
    cbFileListFileAnalysis->addItems({QString(), QString(), QString()});
    chSplitChapters = check(u"chSplitChapters"_s);

    FLblFont = new QLabel(pnFileList);
    FLblFontSize = new QLabel(pnFileList);
    FLblRowHeight = new QLabel(pnFileList);
    FLblAnalysis = new QLabel(pnFileList);
    auto* grid = new QFormLayout(pnFileList);
    grid->addRow(FLblFont, cbFileListFont);
    grid->addRow(FLblFontSize, udFileListFontSize);
    grid->addRow(FLblRowHeight, udFileListRowHeight);
    // The order of this list is the order of the boxes on screen.
    for (QCheckBox* box : {chFileListAllowRowMoving, chFileListAllowColumnMoving, chFileListGridLines,
                           chFileListFooter, chFileListRowIndicator, chFileListIconClickOpen})
        grid->addRow(box);
    grid->addRow(FLblAnalysis, cbFileListFileAnalysis);
    grid->addRow(chSplitChapters);

    FGbLanguage = new QGroupBox(this);
    cbLanguage = new QComboBox(FGbLanguage);
    cbLanguage->setObjectName(u"cbLanguage"_s);
    FLblStyle = new QLabel(FGbLanguage);
    cbVisualStyles = new QComboBox(FGbLanguage);
    cbVisualStyles->setObjectName(u"cbVisualStyles"_s);
    auto* langLayout = new QFormLayout(FGbLanguage);
    langLayout->addRow(cbLanguage);
    langLayout->addRow(FLblStyle, cbVisualStyles);

    btnCreateShortcutOnDesktop = new QPushButton(this);
    btnCreateShortcutOnDesktop->setObjectName(u"btnCreateShortcutOnDesktop"_s);
    btnOK = new QPushButton(this);
    btnOK->setObjectName(u"btnOK"_s);
    // As the default button it answers the Enter key, which closes the window.
    btnOK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnCreateShortcutOnDesktop);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnFileList);
    layout->addWidget(FGbLanguage);
    layout->addLayout(buttons);
}

// Puts all captions in the current language. It runs at construction, after a language is chosen
// here, and on Qt's language change event, so it touches texts only and leaves selections and
// values alone.
void TFormOptions::SetLang() {
    const TOptionsModuleStrings& s = FStrings.Options;
    setWindowTitle(s.Caption);
    pnFileList->setTitle(s.pnFileList);
    FLblFont->setText(s.lblFileListFontName);
    FLblFontSize->setText(s.lblFileListFontSize);
    FLblRowHeight->setText(s.lblFileListRowHeight);
    chFileListAllowRowMoving->setText(s.chFileListAllowRowMoving);
    chFileListAllowColumnMoving->setText(s.chFileListAllowColumnMoving);
    chFileListGridLines->setText(s.chFileListGridLines);
    chFileListFooter->setText(s.chFileListFooter);
    chFileListRowIndicator->setText(s.chFileListRowIndicator);
    chFileListIconClickOpen->setText(s.chFileListIconClickOpen);
    FLblAnalysis->setText(s.lblFileAnalysis);
    // The items are renamed in place. Clearing and refilling the box would move the current index
    // and set off the analysis handler.
    cbFileListFileAnalysis->setItemText(0, s.FileAnalysis_Full);
    cbFileListFileAnalysis->setItemText(1, s.FileAnalysis_Quick);
    cbFileListFileAnalysis->setItemText(2, s.FileAnalysis_None);
    chSplitChapters->setText(s.chSplitChapters);
    FGbLanguage->setTitle(s.gbLanguage);
    FLblStyle->setText(s.lblVisualStyle);
    btnCreateShortcutOnDesktop->setText(s.btnCreateShortcutOnDesktop);
    btnOK->setText(FStrings.Main.Close);
}

// Fills the language box from the ini files in the language folder and selects the one in use. Box
// positions and positions in FLangList.Items are the same, and languageChosen relies on this, so
// the box must not be sorted by itself.
void TFormOptions::InitCbLanguage() {
    // The earlier value is put back at the end, so a caller that had already set the flag stays
    // protected.
    const bool updating = FUpdating;
    FUpdating = true;
    cbLanguage->clear();
    FLangList.Items.clear();
    // Without a language folder FLangList stays empty, so the single entry has no item behind it
    // and languageChosen ignores it.
    if (!QFileInfo(FAp.LangDir).isDir()) {
        cbLanguage->addItem(u"English"_s); // the built-in table
        cbLanguage->setCurrentIndex(0);
        FUpdating = updating;
        return;
    }
    FLangList.AddIniFilesFromDir(FAp.LangDir, u"ini"_s);
    // The first language is selected when none matches the stored name, and nothing is selected
    // when no files were found. With three files and a match on the last, the loop leaves 2 here.
    int selected = FLangList.Items.isEmpty() ? -1 : 0;
    for (int i = 0; i < FLangList.Items.size(); ++i) {
        const TLangIniListItem& item = FLangList.Items[i];
        cbLanguage->addItem(item.LangName_Native.isEmpty() ? item.LangName_InEnglish : item.LangName_Native);
        // Only the file name is compared, without regard to case, because LanguageIni holds no
        // folder.
        if (QFileInfo(item.FileName).fileName().compare(FAp.LanguageIni.trimmed(), Qt::CaseInsensitive) == 0)
            selected = i;
    }
    cbLanguage->setCurrentIndex(selected);
    FUpdating = updating;
}

// Lists the installed styles by name. The box stays empty when there is no styles folder.
void TFormOptions::InitCbVisualStyles() {
    const bool updating = FUpdating;
    FUpdating = true;
    cbVisualStyles->clear();
    if (FStyles.stylesDirExists()) {
        QStringList names;
        for (const TVisualStyle& s : FStyles.visualStyles().styles())
            names << s.Name;
        // After sorting, a position in the box no longer matches the manager's own list, so styles
        // are looked up by name from here on.
        names.sort(Qt::CaseInsensitive);
        cbVisualStyles->addItems(names);
        selectActiveStyle();
    }
    FUpdating = updating;
}

// Moves the list to the active style under the FUpdating guard; otherwise the move would call
// styleChosen and start another style change. If no entry has the active name, the selection stays
// as it was.
void TFormOptions::selectActiveStyle() {
    const bool updating = FUpdating;
    FUpdating = true;
    const QString active = FStyles.visualStyles().ActiveStyle().Name;
    for (int i = 0; i < cbVisualStyles->count(); ++i)
        if (cbVisualStyles->itemText(i).compare(active, Qt::CaseInsensitive) == 0)
            cbVisualStyles->setCurrentIndex(i);
    FUpdating = updating;
}

// Reads the file list and analysis controls from the live state; language and style have methods
// of their own. It ends by clearing FUpdating instead of restoring it, so it must not be called
// from inside another guarded stretch.
void TFormOptions::InitControls() {
    FUpdating = true;
    TFileListGrid* grid = FMain.grid();
    const QFont font = grid->font();
    // This match ignores case but needs the whole family name.
    const int fontIndex = cbFileListFont->findText(font.family(), Qt::MatchFixedString);
    if (fontIndex >= 0)
        cbFileListFont->setCurrentIndex(fontIndex);
    else
        cbFileListFont->setEditText(font.family());
    // Qt reports -1 for a font sized in pixels, which the spin box shows as its minimum of 6. The
    // guard keeps that value from going back to the grid.
    udFileListFontSize->setValue(font.pointSize());
    udFileListRowHeight->setValue(grid->verticalHeader()->defaultSectionSize());
    chFileListAllowRowMoving->setChecked(grid->rowMovingAllowed());
    chFileListAllowColumnMoving->setChecked(grid->horizontalHeader()->sectionsMovable());
    chFileListGridLines->setChecked(grid->showGrid());
    // isHidden tells whether the footer itself was switched off. isVisible would also be false
    // whenever the main window is not on screen.
    chFileListFooter->setChecked(!FMain.footer()->isHidden());
    chFileListRowIndicator->setChecked(!grid->verticalHeader()->isHidden());
    chFileListIconClickOpen->setChecked(FAp.OpenFileAfterIconClick);
    cbFileListFileAnalysis->setCurrentIndex(analysisItem(FAp.FileAnalysis));
    chSplitChapters->setChecked(FAp.SplitChapters);
    FUpdating = false;
}

void TFormOptions::connectHandlers() {
    connect(cbFileListFont, &QComboBox::currentIndexChanged, this, [this] { fontChanged(); });
    connect(udFileListFontSize, &QSpinBox::valueChanged, this, &TFormOptions::fontSizeChanged);
    connect(udFileListRowHeight, &QSpinBox::valueChanged, this, &TFormOptions::rowHeightChanged);
    // Wraps the action of a check box so that it runs for the user's clicks but not while
    // InitControls sets the boxes.
    const auto onToggle = [this](QCheckBox* box, auto apply) {
        connect(box, &QCheckBox::toggled, this, [this, apply](bool on) {
            if (!FUpdating)
                apply(on);
        });
    };
    onToggle(chFileListAllowRowMoving, [this](bool on) { FMain.setRowMoving(on); });
    onToggle(chFileListAllowColumnMoving, [this](bool on) { FMain.setColumnMoving(on); });
    onToggle(chFileListGridLines, [this](bool on) { FMain.setGridLines(on); });
    onToggle(chFileListFooter, [this](bool on) { FMain.setGridFooter(on); });
    onToggle(chFileListRowIndicator, [this](bool on) { FMain.setRowIndicator(on); });
    onToggle(chFileListIconClickOpen, [this](bool on) { FAp.OpenFileAfterIconClick = on; });
    onToggle(chSplitChapters, [this](bool on) {
        FAp.SplitChapters = on;
        // FAp keeps the setting while the list adder works from its own environment, so both are
        // updated. The environment is fetched, changed in one field and set again, which leaves
        // its other fields as they were.
        TExtInfoEnv env = FMain.adder().analysisEnv();
        env.bSplitChapters = on;
        FMain.adder().setAnalysisEnv(env);
    });
    connect(cbFileListFileAnalysis, &QComboBox::currentIndexChanged, this, [this](int item) {
        // A combo box reports -1 when nothing is selected, and that stands for no analysis level.
        if (FUpdating || item < 0)
            return;
        FAp.FileAnalysis = analysisOfItem(item);
        TExtInfoEnv env = FMain.adder().analysisEnv();
        env.Analysis = FAp.FileAnalysis;
        FMain.adder().setAnalysisEnv(env);
    });
    connect(cbLanguage, &QComboBox::currentIndexChanged, this, &TFormOptions::languageChosen);
    connect(cbVisualStyles, &QComboBox::currentIndexChanged, this, &TFormOptions::styleChosen);
    connect(btnCreateShortcutOnDesktop, &QPushButton::clicked, this, &TFormOptions::createShortcut);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::close);
}

// Changes only the family. The grid and its header are handled apart, so each keeps its own size
// and other font properties.
void TFormOptions::fontChanged() {
    if (FUpdating || cbFileListFont->currentText().isEmpty())
        return;
    TFileListGrid* grid = FMain.grid();
    QFont font = grid->font();
    font.setFamily(cbFileListFont->currentText());
    grid->setFont(font);
    QFont header = grid->horizontalHeader()->font();
    header.setFamily(font.family());
    grid->horizontalHeader()->setFont(header);
}

// Applies the new size to the grid and gives the header the very same font, unlike fontChanged,
// which leaves the header's size alone.
void TFormOptions::fontSizeChanged(int size) {
    if (FUpdating)
        return;
    TFileListGrid* grid = FMain.grid();
    QFont font = grid->font();
    font.setFamily(cbFileListFont->currentText().isEmpty() ? font.family() : cbFileListFont->currentText());
    font.setPointSize(size);
    grid->setFont(font);
    grid->horizontalHeader()->setFont(font);
    // The header has two fixed heights: a size of 13 still gives 22 pixels, and 14 gives 34.
    grid->horizontalHeader()->setFixedHeight(size < 14 ? 22 : 34);
}

void TFormOptions::rowHeightChanged(int height) {
    if (FUpdating)
        return;
    // Every row follows the default size; none keeps a height of its own.
    FMain.grid()->verticalHeader()->setDefaultSectionSize(height);
}

void TFormOptions::languageChosen(int index) {
    if (FUpdating || index < 0 || index >= FLangList.Items.size())
        return; // the built-in English entry alone changes nothing
    const TLangIniListItem& item = FLangList.Items[index];
    // English is loaded first as the base, and the chosen file is then read over it.
    FStrings.SetEN();
    if (!FStrings.LoadFromFile(item.FileName))
        return;
    // Only the file name is stored, in the form InitCbLanguage compares against.
    FAp.LanguageIni = QFileInfo(item.FileName).fileName();
    SetLang();
    // This window has its new texts by now; the signal passes the change on to the main window,
    // which showOptions connected to it.
    emit languageChanged();
}

// Hands the chosen name to the style manager and colours nothing itself; the styleChanged signal
// does that for all windows. An index below 0 means the box has no selection.
void TFormOptions::styleChosen(int index) {
    if (FUpdating || index < 0)
        return;
    FStyles.ChangeStyle(cbVisualStyles->itemText(index));
}

// Recolours the parts this window handles itself, the file list panel and the two buttons, from
// the colour set stored under the given name.
void TFormOptions::SetStyleColors(const QString& styleName) {
    const TStyleColorSet set = FStyles.colorTable().PickStyleColorSet(styleName);
    ApplyHeaderPanelColors(*pnFileList, set);
    for (QPushButton* button : {btnCreateShortcutOnDesktop, btnOK})
        ApplyButtonStyle(*button, styleName);
}

void TFormOptions::createShortcut() {
    // A failure is ignored: the button has nothing to report.
    static_cast<void>(CreateDesktopShortcut(desktopFolder, QCoreApplication::applicationFilePath(),
                                            QCoreApplication::applicationDirPath(), FMain.windowTitle()));
}

// Lets the dialog handle the event first, then updates texts or values to match what changed.
void TFormOptions::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetLang();
    // The event comes both when the window gains and when it loses activation; only the gain
    // matters. The main window stays usable while this one is open, so its settings may have
    // changed in the meantime and are read again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        InitControls();
}
