// The main window's part of the visual styles: the style list, the colours of its own drawn
// controls, the dark icon set, and the options window.
#include "base/core/AppParams.h"
#include "base/style/ColorMath.h"
#include "base/style/DarkMode.h"
#include "base/style/PanelColors.h"
#include "base/style/StyleNames.h"
#include "gui/style/DarkIcon.h"
#include "gui/style/StyleApply.h"
#include "gui/style/StyleManager.h"
#include "gui/style/VisualStyles.h"
#include "gui/widgets/CollapsiblePanel.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/widgets/GridFooter.h"
#include "gui/widgets/HeaderPanel.h"
#include "gui/widgets/LevelProgressBar.h"
#include "gui/widgets/ListColors.h"
#include "gui/widgets/SettingsPanel.h"
#include "gui/windows/FormAbout.h"
#include "gui/windows/FormCmdLine.h"
#include "gui/windows/FormFileInfo.h"
#include "gui/windows/FormMain.h"
#include "gui/windows/FormOptions.h"
#include "gui/windows/FormProgress.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QToolBar>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// The list colours of the settings panel's drop-down lists under a style.
TListColorSet listColorsOf(const TActiveStyle& style, const QPalette& palette) {
    // The light or dark base set comes first, and the assignments after it overwrite single
    // fields; moving it lower would wipe them out.
    TListColorSet set = style.Dark ? TListColorSet::dark() : TListColorSet::light();
    set.StyleName = StyleFamily(style.Name);
    set.DarkStyle = style.Dark;
    set.WindowsStyle = style.Windows;
    set.ListBackground = style.Colors.color(TStyleColor::GridCell);
    set.ListText = style.Colors.color(TStyleColor::GridText);
    set.Highlight = palette.color(QPalette::Highlight);
    set.HighlightText = palette.color(QPalette::HighlightedText);
    set.WindowText = palette.color(QPalette::WindowText);
    // The line colours are worked out from set.Highlight, so the highlight has to be assigned
    // before this call.
    set.Lines = ColumnListLines(style.Colors, style.Name, set.Highlight);
    return set;
}

} // namespace

// Creates the style manager on the first call and returns the same one afterwards. The default
// colours are therefore read once, from the palettes in force at that moment, and the styleChanged
// connection is made once. A first call made after a style had already recoloured the window would
// record that style's colours as the designed ones.
TStyleManager& TFormMain::styleManager() {
    if (!FStyleManager) {
        FStyleManager = new TStyleManager(FAp, this, this);
        // The designed colours of the window's controls make up the default set.
        TStyleColorTable& table = FStyleManager->colorTable();
        const TPanelColors panel = TPanelColors::designed();
        table.captureDefault(TStyleColor::PanelBackground, panel.Background);
        table.captureDefault(TStyleColor::PanelHeader, panel.Header);
        table.captureDefault(TStyleColor::PanelHeaderEnd, panel.HeaderEnd);
        table.captureDefault(TStyleColor::PanelBorder, panel.HotBorder);
        table.captureDefault(TStyleColor::PanelHeaderText, panel.HeaderText);
        table.captureDefault(TStyleColor::PanelHot, panel.Hot);
        table.captureDefault(TStyleColor::PanelTriangle, panel.Triangle);
        table.captureDefault(TStyleColor::PanelTriangleHot, panel.TriangleHot);
        // The first call may come before the splitter exists; the window's own palette then stands
        // in for it.
        const QPalette pal = FSplitter ? FSplitter->palette() : palette();
        table.captureDefault(TStyleColor::Splitter, pal.color(QPalette::Window));
        table.captureDefault(TStyleColor::SplitterHot, pal.color(QPalette::Midlight));
        table.captureDefault(TStyleColor::SplitterGrip, pal.color(QPalette::Dark));
        table.captureDefault(TStyleColor::TrackProgress, pal.color(QPalette::Highlight));
        table.captureDefault(TStyleColor::Track, pal.color(QPalette::Base));
        table.captureDefault(TStyleColor::TrackBorder, pal.color(QPalette::Mid));
        table.captureDefault(TStyleColor::Thumb, pal.color(QPalette::Button));
        table.captureDefault(TStyleColor::ThumbBorder, pal.color(QPalette::Dark));
        table.captureDefault(TStyleColor::ThumbHot, pal.color(QPalette::Light));
        table.captureDefault(TStyleColor::ThumbHotBorder, pal.color(QPalette::Highlight));
        table.captureDefault(TStyleColor::TrackTicks, pal.color(QPalette::WindowText));
        table.captureDefault(TStyleColor::TrackSigns, pal.color(QPalette::WindowText));
        // Secondary windows that never captured theirs draw their parts in the designed colours.
        table.captureDefault(TStyleColor::Link, pal.color(QPalette::Link));
        // The default set gives hot links the same colour as resting ones, and the same holds for
        // visited links below.
        table.captureDefault(TStyleColor::LinkHot, pal.color(QPalette::Link));
        table.captureDefault(TStyleColor::LinkDisabled, pal.color(QPalette::Disabled, QPalette::WindowText));
        table.captureDefault(TStyleColor::LinkVisited, pal.color(QPalette::LinkVisited));
        table.captureDefault(TStyleColor::LinkVisitedHot, pal.color(QPalette::LinkVisited));
        const TLevelBarColors bar = TLevelBarColors::designed();
        table.captureDefault(TStyleColor::ProgressBackground, bar.Background);
        table.captureDefault(TStyleColor::ProgressBorder, bar.Border);
        // The colour names count the bands from 1 while the arrays count from 0, so Band[0]
        // belongs to ProgressBand1 and Band[2] to ProgressBand3.
        table.captureDefault(TStyleColor::ProgressBand1, bar.Band[0]);
        table.captureDefault(TStyleColor::ProgressBand1End, bar.BandEnd[0]);
        table.captureDefault(TStyleColor::ProgressBand2, bar.Band[1]);
        table.captureDefault(TStyleColor::ProgressBand2End, bar.BandEnd[1]);
        table.captureDefault(TStyleColor::ProgressBand3, bar.Band[2]);
        table.captureDefault(TStyleColor::ProgressBand3End, bar.BandEnd[2]);
        // Runs on each style change. The main window goes first, which also brings FAp.DarkStyle
        // up to date, and the other windows follow. FOptions is left out of the loop because it
        // has its own connection to the same signal.
        connect(FStyleManager, &TStyleManager::styleChanged, this, [this](const QString& name) {
            SetStyleColors(name);
            // Every other open window takes the style too.
            const TActiveStyle style = FStyleManager->activeStyle();
            // Qt lists hidden top-level windows here as well, so a window that was closed and kept
            // for reuse already wears the new style when it is shown again.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // Pop-ups (menus, list drop-downs) hold none of the parts below.
                if (w == this || w == FOptions || !w->isWindow() || w->windowType() == Qt::Popup)
                    continue;
                // The general style goes on first, and then the window types that keep light and
                // dark colours of their own are told which of the two to use.
                ApplyStyleToWindow(*w, style);
                // The windows' own light and dark colours.
                if (auto* progress = qobject_cast<TFormProgress*>(w))
                    progress->SetStyleColors(style.Dark);
                else if (auto* info = qobject_cast<TFormFileInfo*>(w))
                    info->SetStyleColors(name);
                else if (auto* cmdLine = qobject_cast<TFormCmdLine*>(w))
                    cmdLine->setDark(style.Dark);
                else if (auto* about = qobject_cast<TFormAbout*>(w))
                    about->setDark(style.Dark);
            }
        });
    }
    return *FStyleManager;
}

// Brings the styles up at program start. Call it once: each call adds another commandTriggered
// connection, and with two of them a single "actShowOptions" command would run showOptions twice.
void TFormMain::initStyles(bool firstStart, bool desktopPrefersDark) {
    TStyleManager& styles = styleManager();
    FMainSettings.StyleListExists = true;
    // The first-start choice has to be made before ApplyStartupStyle runs, so that the startup
    // style can follow it.
    if (firstStart)
        styles.ChooseDarkStyleForFirstStart(desktopPrefersDark);
    styles.ApplyStartupStyle();
    connect(this, &TFormMain::commandTriggered, this, [this](const QString& name) {
        if (name == u"actShowOptions"_s)
            showOptions();
    });
}

// Builds the options window on first use and reuses it from then on. Because the window outlives a
// close, its controls are read afresh from the live settings at every opening.
void TFormMain::showOptions() {
    if (!FOptions) {
        FOptions = new TFormOptions(*this, FAp, FStrings, styleManager(), this);
        // Connected only where the window is created, so reopening it doesn't announce a language
        // change several times.
        connect(FOptions, &TFormOptions::languageChanged, this, &TFormMain::announceLanguageChange);
    }
    FOptions->InitControls();
    FOptions->adjustSize();
    // Puts the two centres on top of each other, using the dialog's size as settled by the line
    // before. For a main window of 1000 x 600 at (100, 100) the centre is (599, 399); a 400 x 300
    // dialog has its own centre at (199, 149), so its corner goes to (400, 250).
    FOptions->move(geometry().center() - FOptions->rect().center());
    FOptions->show();
    FOptions->raise();
    FOptions->activateWindow();
}

// Switches the actions between their light and dark icons. The light icon is whatever the action
// carries when it is first met here, so an action has to have its normal icon before the first
// call. Actions added to FActions later are picked up by the next call.
void TFormMain::applyIconSet(bool dark) {
    // Both sets are made once; a switch only hands the actions the other one.
    constexpr const char* kDarkIcon = "vidarroDarkIcon";
    for (QAction* action : std::as_const(FActions)) {
        // An action is recorded only once. Recording it again after a switch to dark would store
        // the dark icon as the light one, and the light icon would be lost.
        if (!FLightIcons.contains(action)) {
            FLightIcons.insert(action, action->icon());
            action->setProperty(kDarkIcon, QVariant::fromValue(DarkIcon(action->icon())));
        }
        action->setIcon(dark ? action->property(kDarkIcon).value<QIcon>() : FLightIcons.value(action));
    }
}

// Carries the active style over to the main window's own controls. The colours come from the
// manager's active style, while the light, dark and system-look decisions come from the name
// passed in, so the name has to be that of the active style.
void TFormMain::SetStyleColors(const QString& styleName) {
    // A local copy of the active style; the reference below points into it and stays valid to the
    // end of the method.
    const TActiveStyle style = styleManager().activeStyle();
    const TStyleColorSet& set = style.Colors;
    const bool windows = IsWindowsStyle(styleName);
    const bool dark = IsDarkStyle(styleName);
    FSkin = StyleSkinName(styleName, FSkin);
    for (QToolBar* bar : findChildren<QToolBar*>())
        bar->setProperty("skin", FSkin);
    // Kept in the shared parameters for windows built later: showAbout reads it when it creates
    // its window.
    FAp.DarkStyle = dark;

    ApplyGridColors(*FGrid, set, windows);
    FFooter->update();

    // The panels' header text: grey in the system look, the style's window text otherwise.
    const QColor headerText = windows ? GreyColor(71) : QApplication::palette().color(QPalette::WindowText);
    for (TCollapsiblePanel* panel : findChildren<TCollapsiblePanel*>()) {
        TPanelColors colors = PanelColorsOf(set, !windows);
        // Replaces the header text colour taken from the set, so this assignment has to follow
        // PanelColorsOf.
        colors.HeaderText = headerText;
        if (windows)
            colors.Background = QColor(); // the system look keeps the window's own background
        panel->setPanelColors(colors);
    }
    if (FSplitter)
        ApplySplitterColors(*FSplitter, set);
    // The search is recursive and follows object ownership, so it also reaches the buttons of
    // secondary windows that are children of this one, such as the options window.
    for (QPushButton* button : findChildren<QPushButton*>())
        ApplyButtonStyle(*button, styleName);
    for (QSlider* slider : findChildren<QSlider*>())
        ApplyTrackBarColors(*slider, set);
    for (TSettingsPanel* panel : findChildren<TSettingsPanel*>())
        panel->setListColors(listColorsOf(style, QApplication::palette()));

    // The audio encoders' header panels, the AAC encoder's inner panel and the note of the
    // encoders without options.
    const QPalette app = QApplication::palette();
    const TAudioPanelColors audio =
        AudioPanelColors(styleName, app.color(QPalette::Button), app.color(QPalette::Dark));
    for (THeaderPanel* panel : findChildren<THeaderPanel*>()) {
        // The AAC encoder's inner panel is told apart by its object name alone; renaming that
        // widget would give it the common background.
        const bool inner = panel->objectName() == u"pnAacEncoder"_s;
        const QColor background = inner ? audio.AacEncoderBackground : audio.Background;
        panel->setColors({background, background, audio.Border, {}});
    }
    if (auto* note = findChild<QLabel*>(u"lblAudioNone"_s)) {
        QPalette pal = note->palette();
        pal.setColor(QPalette::WindowText, audio.NoneText);
        // Setting a palette makes Qt send a change event and repaint, so an unchanged one is not
        // set again.
        if (pal != note->palette())
            note->setPalette(pal);
    }

    // Carbon draws the settings panel's navigation bar as a menu bar.
    if (auto* navigation = findChild<QWidget*>(u"pnNavigation"_s))
        ApplyMenuBarLook(*navigation, StyleFamily(styleName) == u"CARBON"_s ? menuBar() : nullptr);

    applyIconSet(dark);
    // The tool tip palette is shared by the whole application, so setting it here covers every
    // window. It starts as a copy of the current one, which keeps the roles other than background
    // and text.
    const THintColors hint = HintColors(dark);
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, hint.Background);
    tips.setColor(QPalette::ToolTipText, hint.Text);
    QToolTip::setPalette(tips);
}
