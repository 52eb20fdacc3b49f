// The main window's part of the main settings file: placement, the list's look and columns,
// and the switches the window reads.
#include "base/core/AppParams.h"
#include "base/core/QepMemIniFile.h"
#include "base/filelist/FileListColumns.h"
#include "gui/models/ListAdder.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/widgets/GridFooter.h"
#include "gui/windows/FormMain.h"

#include <QAction>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kMain = u"MAIN"_s;
const QString kColumns = u"Columns"_s;

// The settings key of a column: its tag, which for the video codec column reads "colVdeoCodec".
QString columnKey(TFileListColumn column) {
    if (column == colVideoCodec)
        return u"colVdeoCodec"_s;
    return QLatin1String(FileListColumnDef(column).Name);
}

bool storedColumn(TFileListColumn column) {
    return column != colFileType && column != colStatusInt;
}

QString analysisWord(TFileAnalysis a) {
    switch (a) {
    case faNone:
        return u"None"_s;
    case faQuick:
        return u"Quick"_s;
    default:
        return u"Full"_s;
    }
}

} // namespace

void TFormMain::writeColumns(TQepMemIniFile& ini) const {
    const QHeaderView* header = FGrid->horizontalHeader();
    for (int c = 0; c < FileListColumnCount; ++c) {
        const auto column = TFileListColumn(c);
        if (!storedColumn(column))
            continue;
        ini.WriteString(kColumns, columnKey(column),
                        QString::number(FGrid->isColumnHidden(c) ? 0 : 1) + u',' +
                            QString::number(header->sectionSize(c)) + u',' +
                            QString::number(header->visualIndex(c)));
    }
}

void TFormMain::readColumns(const TQepMemIniFile& ini) {
    QHeaderView* header = FGrid->horizontalHeader();
    for (int c = 0; c < FileListColumnCount; ++c) {
        const auto column = TFileListColumn(c);
        if (!storedColumn(column) || !ini.ValueExists(kColumns, columnKey(column)))
            continue;
        const QStringList parts = ini.ReadString(kColumns, columnKey(column), QString()).split(u',');
        const auto part = [&parts](int i, int current) {
            bool ok = false;
            const int v = parts.value(i).trimmed().toInt(&ok);
            return ok ? v : current;
        };
        FGrid->setColumnHidden(c, part(0, FGrid->isColumnHidden(c) ? 0 : 1) == 0);
        // The hidden size of a hidden section reads 0; the column keeps its own width then.
        const int width =
            std::clamp(part(1, header->sectionSize(c) > 0 ? header->sectionSize(c) : 90), 22, 1000);
        header->resizeSection(c, width);
        const int position = part(2, header->visualIndex(c));
        if (position >= 0 && position < header->count())
            header->moveSection(header->visualIndex(c), position);
    }
    if (FGrid->isColumnHidden(colFileName) && FGrid->isColumnHidden(colFullFileName))
        FGrid->setColumnHidden(colFileName, false);
}

void TFormMain::LoadSettingsFromIni() {
    if (!QFileInfo::exists(FAp.IniName))
        return;
    const TQepMemIniFile ini(FAp.IniName);
    FEscExit = ini.ReadBool(kMain, u"EscExit"_s, false);

    // Placement: a position off the primary screen starts at its edge.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1920, 1080);
    int left = ini.ReadInteger(kMain, u"Left"_s, x());
    int top = ini.ReadInteger(kMain, u"Top"_s, y());
    if (left > screenSize.width() || left < -screenSize.width())
        left = 0;
    if (top < 0 || top > screenSize.height())
        top = 0;
    const int width = std::max(ini.ReadInteger(kMain, u"Width"_s, this->width()), minimumWidth());
    const int height = std::max(ini.ReadInteger(kMain, u"Height"_s, this->height()), minimumHeight());
    setGeometry(left, top, width, height);
    if (ini.ReadBool(kMain, u"Maximized"_s, false))
        setWindowState(windowState() | Qt::WindowMaximized);

    const QString analysis = ini.ReadString(kMain, u"FileAnalysis"_s, u"FULL"_s).trimmed().toUpper();
    FAp.FileAnalysis = analysis == u"NONE"_s ? faNone : analysis == u"QUICK"_s ? faQuick : faFull;
    FAp.SplitChapters = ini.ReadBool(kMain, u"SplitChapters"_s, FAp.SplitChapters);
    TExtInfoEnv env = FAdder->analysisEnv();
    env.Analysis = FAp.FileAnalysis;
    env.bSplitChapters = FAp.SplitChapters;
    FAdder->setAnalysisEnv(env);

    readColumns(ini);

    const int rowHeight = std::clamp(
        ini.ReadInteger(kMain, u"RowHeight"_s, FGrid->verticalHeader()->defaultSectionSize()), 12, 50);
    FGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    QFont font = FGrid->font();
    font.setFamily(ini.ReadString(kMain, u"ListFontName"_s, font.family()));
    const int points =
        std::clamp(ini.ReadInteger(kMain, u"ListFontSize"_s, std::max(font.pointSize(), 6)), 6, 20);
    font.setPointSize(points);
    FGrid->setFont(font);
    FGrid->horizontalHeader()->setFont(font);
    FGrid->horizontalHeader()->setFixedHeight(points < 14 ? 22 : 34);

    setGridLines(ini.ReadBool(kMain, u"GridLines"_s, true));
    setRowIndicator(ini.ReadBool(kMain, u"RowIndicator"_s, FRowIndicatorOn));
    setGridFooter(ini.ReadBool(kMain, u"GridFooter"_s, FGridFooterOn));
    setRowMoving(ini.ReadBool(kMain, u"AllowRowMoving"_s, FGrid->rowMovingAllowed()));
    setColumnMoving(
        ini.ReadBool(kMain, u"AllowColumnMoving"_s, FGrid->horizontalHeader()->sectionsMovable()));

    FAp.OpenFileAfterIconClick = ini.ReadBool(kMain, u"OpenFileAfterIconClick"_s, FAp.OpenFileAfterIconClick);
    const QString lastDir = ini.ReadString(kMain, u"LastDir"_s, QString());
    if (!lastDir.isEmpty() && QFileInfo(lastDir).isDir())
        UpdateInitialFolders(lastDir);
    FAp.DragAcceptDirectories = ini.ReadBool(kMain, u"DragAcceptDirectories"_s, FAp.DragAcceptDirectories);
    InitControls();
}

void TFormMain::SaveSettingsToIni() {
    TQepMemIniFile ini(FAp.IniName);
    if (!ini.Loaded() && QFileInfo::exists(FAp.IniName))
        return; // a file that could not be read is never overwritten
    const bool maximized = isMaximized();
    ini.WriteBool(kMain, u"Maximized"_s, maximized);
    if (!maximized) {
        const QRect g = geometry();
        ini.WriteInteger(kMain, u"Left"_s, g.x());
        ini.WriteInteger(kMain, u"Top"_s, g.y());
        ini.WriteInteger(kMain, u"Width"_s, g.width());
        ini.WriteInteger(kMain, u"Height"_s, g.height());
    }
    ini.WriteBool(kMain, u"GridLines"_s, FGridLinesOn);
    ini.WriteBool(kMain, u"RowIndicator"_s, FRowIndicatorOn);
    ini.WriteBool(kMain, u"GridFooter"_s, FGridFooterOn);
    ini.WriteInteger(kMain, u"RowHeight"_s, FGrid->verticalHeader()->defaultSectionSize());
    ini.WriteBool(kMain, u"AllowRowMoving"_s, FGrid->rowMovingAllowed());
    ini.WriteBool(kMain, u"AllowColumnMoving"_s, FGrid->horizontalHeader()->sectionsMovable());
    ini.WriteString(kMain, u"ListFontName"_s, FGrid->font().family());
    ini.WriteInteger(kMain, u"ListFontSize"_s, FGrid->font().pointSize());
    ini.WriteString(kMain, u"FileAnalysis"_s, analysisWord(FAp.FileAnalysis));
    ini.WriteBool(kMain, u"OpenFileAfterIconClick"_s, FAp.OpenFileAfterIconClick);
    ini.WriteString(kMain, u"LastDir"_s, FDirOpenFiles);
    ini.WriteBool(kMain, u"DragAcceptDirectories"_s, FAp.DragAcceptDirectories);
    ini.WriteBool(kMain, u"SplitChapters"_s, FAp.SplitChapters);
    writeColumns(ini);
    writeStyleSettings(ini);
    ini.SetEncoding(TIniEncoding::Utf8);
    // Closing goes on and the old file stays whole; the reason goes to the error output.
    if (const TWriteResult written = ini.UpdateFile(); !written)
        qWarning().noquote() << written.message();
}

void TFormMain::setGridLines(bool on) {
    FGridLinesOn = on;
    FGrid->setShowGrid(on);
}

void TFormMain::setRowIndicator(bool on) {
    FRowIndicatorOn = on;
    FGrid->verticalHeader()->setVisible(on);
}

void TFormMain::setGridFooter(bool on) {
    FGridFooterOn = on;
    FFooter->setVisible(on);
}

void TFormMain::setRowMoving(bool on) {
    FGrid->setRowMovingAllowed(on);
}

void TFormMain::setColumnMoving(bool on) {
    FGrid->horizontalHeader()->setSectionsMovable(on);
}
