#pragma once

#include "base/core/WriteResult.h"
#include "base/state/FileInfoSettings.h"

#include <QList>
#include <QString>

#include <array>

class TAppStrings;
class TQepMemIniFile;
class TSettingsState;
struct TAppParams;

// One file-list column as the "Columns" section keeps it.
struct TColumnState {
    QString Tag; // "colNo", ...; the video codec column's tag is "colVdeoCodec"
    bool Visible = true;
    int Width = 0;
    int Position = 0;
};

// The primary screen, for keeping the main window on it; zero when there is none.
struct TScreenSize {
    int Width = 0;
    int Height = 0;
};

// The progress window's section "PROGRESS": its two check boxes and its placement. The position
// is written for the user's eyes and never read back.
struct TProgressWindowSettings {
    static constexpr int MinWidth = 600;
    static constexpr int MinHeight = 300;

    bool DontShowEncoderOutput = false;
    bool CloseAfterConversion = true;
    int Left = 0;
    int Top = 0;
    int Width = 873;
    int Height = 446;
};

// What the main settings file keeps besides the settings controls and TAppParams: the main
// window, the list's looks and columns, the progress window. The windows apply these values;
// without windows they are only carried from reading to writing.
struct TMainSettings {
    static constexpr int PanelCount = 11;
    static const std::array<const char16_t*, PanelCount> PanelKeys; // "fpOutputExpanded", ...

    bool Maximized = false;
    int Left = 0;
    int Top = 0;
    int Width = 1045;
    int Height = 676;
    bool RightPanelCollapsed = false;
    bool EscExit = false;
    std::array<bool, PanelCount> PanelExpanded{true, true, true, true, true, true,
                                               true, true, true, true, true};
    bool GridLines = true;
    bool RowIndicator = true;
    bool GridFooter = true;
    int RowHeight = 20;
    bool AllowRowMoving = true;
    bool AllowColumnMoving = true;
    QString ListFontName;
    int ListFontSize = 9;
    int HeaderHeight = 22; // follows the list font size
    QString LastDir;
    bool StyleListExists = false; // "StyleName" is written only then
    QList<TColumnState> Columns;  // in grid order

    // "PROGRESS": read always (sizes within the window's minimum), written only when the
    // progress window was created in this session. "AutoScrollMemoToBottom" is
    // TAppParams.ScrollProgressToBottom.
    TProgressWindowSettings Progress;
    bool ProgressWindowCreated = false;

    // "FileInfo": read always, written only when the file information window was created in
    // this session (it is the window's own section).
    TFileInfoSettings FileInfo;
    bool FileInfoWindowCreated = false;

    // "CheckUpdate": the version file and download page addresses; empty means the program's
    // own. Written only when set.
    QString UpdateVersionFileUrl;
    QString UpdateDownloadPageUrl;
};

// How reading the main settings file went.
enum class TMainSettingsRead {
    Missing,    // no file: every value kept its built-in default
    Read,       // read; saving may replace it
    Unreadable, // there is something that is not a settings file (junk, a folder, too large,
                // unreadable): defaults kept, and saving must leave it alone
};

// True on a first start: no settings file, or its "MAIN"/"Left" read as a Boolean (default true)
// is true.
bool CheckIniFile(const QString& iniName);

// Reads "MAIN" and "Columns" in the order and with the clamps of the windowed start-up: the tool
// keys (re-located like at start-up), the panels, the language (the table is reset to English and
// the named file loaded over it), bounds, the output controls, the analysis, the columns, the list
// looks, the folders and the style name. `screen` of zero size leaves the bounds as read.
TMainSettingsRead LoadSettingsFromIni(const QString& iniName, TAppParams& ap, TSettingsState& state,
                                      TAppStrings& strings, TMainSettings& ms, const TScreenSize& screen);

// Writes "MAIN", "Columns" and (when the progress window exists) "PROGRESS" into the file,
// keeping the sections of other windows, in UTF-8 with a byte-order mark, atomically. A file
// that `read` says could not be read, and a read-only one, is never replaced.
TWriteResult SaveSettingsToIni(const QString& iniName, const TAppParams& ap, const TSettingsState& state,
                               const TMainSettings& ms, TMainSettingsRead read);
