// The main window's part of the main settings file: the file is read and written by the main
// settings code; here its values are applied to the window (placement, panels, the list's looks
// and columns) and taken back from it.
#include "base/core/AppParams.h"
#include "base/filelist/FileListColumns.h"
#include "gui/convert/ConvertController.h"
#include "gui/models/FileListItemModel.h"
#include "gui/models/ListAdder.h"
#include "gui/widgets/CollapsiblePanel.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/widgets/GridFooter.h"
#include "gui/widgets/SettingsPanel.h"
#include "gui/windows/FormFileInfo.h"
#include "gui/windows/FormMain.h"
#include "gui/windows/FormProgress.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The settings key of a column: its tag, which for the video codec column reads "colVdeoCodec".
QString columnKey(TFileListColumn column) {
    if (column == colVideoCodec)
        return u"colVdeoCodec"_s;
    return QLatin1String(FileListColumnDef(column).Name);
}

// Tells whether a column's looks are saved. columnStates leaves out the two columns named here, so
// their width, visibility and position do not reach the settings.
bool storedColumn(TFileListColumn column) {
    return column != colFileType && column != colStatusInt;
}

// "fpVideo_H264_x264_Expanded" -> "fpVideo_H264_x264".
QString panelOfKey(const char16_t* key) {
    QString name = QString::fromUtf16(key);
    // Cuts a fixed 8 characters without looking at them, so the key must end in "Expanded".
    name.chop(int(QStringView(u"Expanded").size()));
    if (name.endsWith(u'_'))
        name.chop(1);
    return name;
}

} // namespace

// Lists the stored columns by column number, not in the order on screen; the place on screen is
// recorded separately as the visual index.
QList<TColumnState> TFormMain::columnStates() const {
    const QHeaderView* header = FGrid->horizontalHeader();
    QList<TColumnState> out;
    for (int c = 0; c < FileListColumnCount; ++c) {
        const auto column = TFileListColumn(c);
        if (!storedColumn(column))
            continue;
        // A hidden section reports size 0; its own width is what comes back when it is shown.
        const int width =
            header->isSectionHidden(c) ? FileListColumnDef(column).Width : header->sectionSize(c);
        // A width of 0 would make the column come back invisible, so 90 is recorded in its place.
        out.append(
            {columnKey(column), !FGrid->isColumnHidden(c), width > 0 ? width : 90, header->visualIndex(c)});
    }
    return out;
}

// Finds each saved column by its tag and applies visibility, width and position. A tag that
// matches no column is ignored, and so are a width of 0 or less and a position outside the header.
void TFormMain::applyColumns(const QList<TColumnState>& columns) {
    QHeaderView* header = FGrid->horizontalHeader();
    for (const TColumnState& state : columns) {
        int c = 0;
        while (c < FileListColumnCount && columnKey(TFileListColumn(c)) != state.Tag)
            ++c;
        if (c >= FileListColumnCount)
            continue;
        FGrid->setColumnHidden(c, !state.Visible);
        if (state.Width > 0)
            header->resizeSection(c, state.Width);
        // The visual index is looked up again for each move, because earlier moves shift the other
        // columns.
        if (state.Position >= 0 && state.Position < header->count())
            header->moveSection(header->visualIndex(c), state.Position);
    }
}

void TFormMain::applyPlacement(const TMainSettings& ms) {
    // The size is raised to the window's minimum, so a stored width of 0 still gives a usable
    // window.
    setGeometry(ms.Left, ms.Top, std::max(ms.Width, minimumWidth()), std::max(ms.Height, minimumHeight()));
    // Comes after the normal bounds are set, which are then what the window returns to when it is
    // no longer maximized. The | keeps the other state bits.
    if (ms.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Starts from a copy of the last applied settings and overwrites what the window can tell. Values
// it does not hold, such as the update addresses, pass through unchanged.
TMainSettings TFormMain::mainSettings() const {
    TMainSettings ms = FMainSettings;
    ms.Maximized = isMaximized();
    if (!ms.Maximized) {
        // A maximized window keeps the last normal bounds of the file.
        const QRect g = geometry();
        ms.Left = g.x();
        ms.Top = g.y();
        ms.Width = g.width();
        ms.Height = g.height();
    }
    ms.RightPanelCollapsed = FSettingsPanel->isCollapsed();
    ms.EscExit = FEscExit;
    // A key without a matching panel keeps its previous value from the copy.
    for (int i = 0; i < TMainSettings::PanelCount; ++i)
        if (const TCollapsiblePanel* p =
                FSettingsPanel->panel(panelOfKey(TMainSettings::PanelKeys[std::size_t(i)])))
            ms.PanelExpanded[std::size_t(i)] = p->isExpanded();
    ms.GridLines = FGridLinesOn;
    ms.RowIndicator = FRowIndicatorOn;
    ms.GridFooter = FGridFooterOn;
    ms.RowHeight = FGrid->verticalHeader()->defaultSectionSize();
    ms.AllowRowMoving = FGrid->rowMovingAllowed();
    ms.AllowColumnMoving = FGrid->horizontalHeader()->sectionsMovable();
    ms.ListFontName = FGrid->font().family();
    if (FGrid->font().pointSize() > 0) // a font set in pixels has no point size
        ms.ListFontSize = FGrid->font().pointSize();
    ms.HeaderHeight = FGrid->horizontalHeader()->height();
    // One folder is enough for all dialogs, because UpdateInitialFolders sets them together.
    ms.LastDir = FDirOpenFiles;
    ms.Columns = columnStates();
    // While this window does not exist, its settings from the copy stay in place. The same goes
    // for the progress window below.
    if (FFileInfo) {
        ms.FileInfo = FFileInfo->settings();
        ms.FileInfoWindowCreated = true;
    }
    if (FConvert) {
        ms.Progress = FConvert->progressWindow()->settings();
        ms.ProgressWindowCreated = true;
    }
    return ms;
}

// Applies loaded settings to the window. They are stored first, since mainSettings later uses them
// as the base for what it returns.
void TFormMain::applyMainSettings(const TMainSettings& ms, TMainSettingsRead read) {
    FMainSettings = ms;
    FSettingsRead = read;
    FEscExit = ms.EscExit;
    applyPlacement(ms);
    for (int i = 0; i < TMainSettings::PanelCount; ++i)
        if (TCollapsiblePanel* p =
                FSettingsPanel->panel(panelOfKey(TMainSettings::PanelKeys[std::size_t(i)])))
            p->setExpanded(ms.PanelExpanded[std::size_t(i)]);
    // The action toggles the panel, so it is triggered only when the present state differs from
    // the wanted one; an unconditional trigger would flip a panel that is already right.
    if (ms.RightPanelCollapsed != FSettingsPanel->isCollapsed())
        FSettingsPanel->action(u"actShowHideSettingsPanel"_s)->trigger();

    // The adder's environment is copied, changed in five fields and set again, so that its
    // remaining fields survive.
    TExtInfoEnv env = FAdder->analysisEnv();
    env.Analysis = FAp.FileAnalysis;
    env.bSplitChapters = FAp.SplitChapters;
    env.MediaInfoLibrary = FAp.MediaInfoDll;
    env.FFmpeg = FAp.ffmpeg;
    env.FFprobe = FAp.ffprobe;
    FAdder->setAnalysisEnv(env);

    applyColumns(ms.Columns);

    FGrid->verticalHeader()->setDefaultSectionSize(ms.RowHeight);
    QFont font = FGrid->font();
    // An empty font name keeps the current family, while the size is taken over in either case.
    if (!ms.ListFontName.isEmpty())
        font.setFamily(ms.ListFontName);
    font.setPointSize(ms.ListFontSize);
    FGrid->setFont(font);
    FGrid->horizontalHeader()->setFont(font);
    FGrid->horizontalHeader()->setFixedHeight(ms.HeaderHeight);
    QFont bold = font;
    bold.setBold(true);
    FModel->setBoldFont(bold);
    FFooter->setFont(font);

    setGridLines(ms.GridLines);
    setRowIndicator(ms.RowIndicator);
    setGridFooter(ms.GridFooter);
    setRowMoving(ms.AllowRowMoving);
    setColumnMoving(ms.AllowColumnMoving);
    // An empty folder leaves the dialogs' starting points alone; the two update addresses below
    // follow the same rule.
    if (!ms.LastDir.isEmpty())
        UpdateInitialFolders(ms.LastDir);

    if (!ms.UpdateVersionFileUrl.isEmpty())
        FUpdateSettings.VersionFileUrl = ms.UpdateVersionFileUrl;
    if (!ms.UpdateDownloadPageUrl.isEmpty())
        FUpdateSettings.DownloadPageUrl = ms.UpdateDownloadPageUrl;
    if (FFileInfo)
        FFileInfo->applySettings(ms.FileInfo);
    if (FConvert)
        FConvert->progressWindow()->applySettings(ms.Progress);

    // Loading may have changed the strings and the state, so texts, panel and enabling are
    // refreshed last, with InitControls working on the final values.
    applyTexts();
    FSettingsPanel->refreshFromState();
    InitControls();
}

// Reads the settings file and applies it to the window. The structure handed to the reader is
// filled from the window beforehand, and the screen size falls back to a default TScreenSize when
// there is no primary screen.
void TFormMain::LoadSettingsFromIni() {
    // What the file lacks keeps the window's current value.
    TMainSettings ms = mainSettings();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const TScreenSize size =
        screen ? TScreenSize{screen->size().width(), screen->size().height()} : TScreenSize{};
    const TMainSettingsRead read = ::LoadSettingsFromIni(FAp.IniName, FAp, FState, FStrings, ms, size);
    // With no file there is nothing to apply: the result is recorded and the window keeps its
    // placement and columns.
    if (read == TMainSettingsRead::Missing) {
        FSettingsRead = read;
        return;
    }
    applyMainSettings(ms, read);
}

// The choice is also kept in a flag, which is what mainSettings saves. Calling setShowGrid
// directly would change the grid but not the saved value.
void TFormMain::setGridLines(bool on) {
    FGridLinesOn = on;
    FGrid->setShowGrid(on);
}

void TFormMain::setRowIndicator(bool on) {
    FRowIndicatorOn = on;
    FGrid->verticalHeader()->setVisible(on);
}

// The flag is needed because the footer's own visibility also depends on its parent: it reports
// false while the main window is hidden, and that must not be saved as the user's choice.
void TFormMain::setGridFooter(bool on) {
    FGridFooterOn = on;
    FFooter->setVisible(on);
}

// No flag is kept here or in setColumnMoving; mainSettings asks the grid and its header for the
// current value.
void TFormMain::setRowMoving(bool on) {
    FGrid->setRowMovingAllowed(on);
}

void TFormMain::setColumnMoving(bool on) {
    FGrid->horizontalHeader()->setSectionsMovable(on);
}
