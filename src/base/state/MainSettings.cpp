/*
 * Moves the main settings between one INI file and the program's parameters, control states and
 * window settings. Loading first turns away a missing or unreadable file without touching any of
 * them, then reads in numbered steps and picks the language on the way. Its result has to be
 * passed on to saving, which refuses to overwrite a file that could not be read. Saving loads the
 * file again, sets the keys it knows and writes the store back, so a key it does not set, such as
 * ToolsDir, stays as it was.
 */
#include "base/state/MainSettings.h"

#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/PathUtils.h"
#include "base/core/QepMemIniFile.h"
#include "base/core/ToolLocators.h"
#include "base/state/ControlNames.h"
#include "base/state/EncoderChoices.h"
#include "base/state/IniFileHelper.h"
#include "base/state/SettingsState.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

// Entry i names the INI key of PanelExpanded[i] in both loading and saving, so the order must
// follow that array. Swapping two keys alone would give each of the two panels the other's state.
const std::array<const char16_t*, TMainSettings::PanelCount> TMainSettings::PanelKeys = {
    u"fpOutputExpanded",
    u"fpProfileExpanded",
    u"fpVideoExpanded",
    u"fpVideo_H264_x264_Expanded",
    u"fpVideo_H265_x265_Expanded",
    u"fpVideo_H264_Nvidia_Expanded",
    u"fpVideo_H265_Nvidia_Expanded",
    u"fpVideo_Xvid_Expanded",
    u"fpVideoFiltersExpanded",
    u"fpAudioExpanded",
    u"fpAdditionalExpanded",
};

namespace {

// Loading and saving share these section names; a changed name would make the keys in existing
// files unreachable.
const QString kMain = u"MAIN"_s;
const QString kColumns = u"Columns"_s;
const QString kProgress = u"PROGRESS"_s;
const QString kCheckUpdate = u"CheckUpdate"_s;

QString analysisWord(TFileAnalysis analysis) {
    switch (analysis) {
    case faNone:
        return u"None"_s;
    case faQuick:
        return u"Quick"_s;
    default:
        return u"Full"_s;
    }
}

// Reverse of analysisWord, with case and outer blanks ignored: "quick" gives faQuick. An empty or
// unknown word gives faFull.
TFileAnalysis analysisFromWord(const QString& word) {
    const QString w = word.trimmed().toUpper();
    if (w == u"NONE"_s)
        return faNone;
    if (w == u"QUICK"_s)
        return faQuick;
    return faFull;
}

// A tool path of the file: made absolute against the working folder; when nothing exists there
// the locator looks in the default places again.
void readToolPath(const TQepMemIniFile& ini, const QString& key, QString& field,
                  QString (*locate)(TAppParams&), TAppParams& ap) {
    // field has to be the member of ap that locate works on, because locate itself gets only ap. A
    // missing key yields the current path, which is then made absolute as well; an empty value
    // leaves the field alone, and locate runs in each case.
    const QString value = ini.ReadString(kMain, key, field).trimmed();
    if (!value.isEmpty())
        field = QFileInfo(value).absoluteFilePath();
    locate(ap);
}

bool existingDir(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Part of a column triple: an integer, or the current value when missing or not a number.
int columnPart(const QStringList& parts, int index, int current) {
    // Lets a shortened or damaged triple still be used: in "1,abc" the width is not a number and
    // the position is missing, so both fall back to their current values.
    if (index >= parts.size())
        return current;
    bool ok = false;
    const int value = parts.at(index).trimmed().toInt(&ok);
    return ok ? value : current;
}

void readColumns(const TQepMemIniFile& ini, TMainSettings& ms) {
    for (TColumnState& c : ms.Columns) {
        if (c.Tag.isEmpty() || !ini.ValueExists(kColumns, c.Tag))
            continue;
        const QStringList parts = ini.ReadString(kColumns, c.Tag, QString()).split(u',');
        c.Visible = columnPart(parts, 0, c.Visible ? 1 : 0) != 0;
        // "0,10,3" hides the column, raises the width to 22 and sets position 3. The clamp also
        // applies to the current width when the file gives none.
        c.Width = qBound(22, columnPart(parts, 1, c.Width), 1000);
        c.Position = columnPart(parts, 2, c.Position);
    }
    // Both columns are looked up in a full pass before deciding, so their order in Columns does
    // not matter. If neither would be shown, colFileName is switched on, so the list cannot lose
    // both names.
    TColumnState* fileName = nullptr;
    bool fullVisible = false;
    for (TColumnState& c : ms.Columns) {
        if (c.Tag == u"colFileName"_s)
            fileName = &c;
        else if (c.Tag == u"colFullFileName"_s)
            fullVisible = c.Visible;
    }
    if (fileName && !fileName->Visible && !fullVisible)
        fileName->Visible = true;
}

// The progress window's keys: a missing or non-numeric value keeps the current one, a size below
// the window's minimum becomes the minimum; the position is not read back.
void readProgress(const TQepMemIniFile& ini, TProgressWindowSettings& p) {
    p.DontShowEncoderOutput = ini.ReadBool(kProgress, u"DontShowEncoderOutput"_s, p.DontShowEncoderOutput);
    p.CloseAfterConversion = ini.ReadBool(kProgress, u"CloseAfterConversion"_s, p.CloseAfterConversion);
    p.Width =
        std::max(int(TProgressWindowSettings::MinWidth), ini.ReadInteger(kProgress, u"Width"_s, p.Width));
    p.Height =
        std::max(int(TProgressWindowSettings::MinHeight), ini.ReadInteger(kProgress, u"Height"_s, p.Height));
}

} // namespace

bool CheckIniFile(const QString& iniName) {
    if (!QFileInfo(iniName).isFile())
        return true;
    const TQepMemIniFile ini(iniName);
    return ini.ReadBool(kMain, u"Left"_s, true);
}

TMainSettingsRead LoadSettingsFromIni(const QString& iniName, TAppParams& ap, TSettingsState& state,
                                      TAppStrings& strings, TMainSettings& ms, const TScreenSize& screen) {
    const QFileInfo file(iniName);
    // Missing and Unreadable are kept apart because SaveSettingsToIni refuses only the second: a
    // missing file may be written, one that could not be understood must not be overwritten.
    if (!file.exists())
        return TMainSettingsRead::Missing;
    TQepMemIniFile ini(iniName);
    // Junk, UTF-16 without its mark and a file cut before its first section have no "MAIN".
    if (!file.isFile() || !ini.Loaded() || !ini.SectionExists(kMain))
        return TMainSettingsRead::Unreadable;

    // Held until the function returns, so it spans the state changes below, from applyStrings to
    // the last text. It starts after the early returns, which change no state.
    const TSettingsState::TBulkChange bulk(state);
    // 1. The switches that decide what the rest means.
    ms.EscExit = ini.ReadBool(kMain, u"EscExit"_s, false);
    readToolPath(ini, u"ffmpeg"_s, ap.ffmpeg, GetFFmpegExe, ap);
    readToolPath(ini, u"ffplay"_s, ap.ffplay, GetFFplayExe, ap);
    readToolPath(ini, u"ffprobe"_s, ap.ffprobe, GetFFprobeExe, ap);
    readToolPath(ini, u"MediaInfoDll"_s, ap.MediaInfoDll, GetMediaInfoDll, ap);
    const QString toolsDir = ini.ReadString(kMain, u"ToolsDir"_s, QString()).trimmed();
    if (!toolsDir.isEmpty()) {
        // A relative entry is resolved against the working folder before the test; a folder that
        // does not exist leaves ap.ToolsDir unchanged.
        const QString dir = TrimDirTrail(QFileInfo(toolsDir).absoluteFilePath());
        if (existingDir(dir))
            ap.ToolsDir = dir;
    }
    const QString stylesDir = ini.ReadString(kMain, u"StylesDir"_s, QString()).trimmed();
    if (existingDir(stylesDir))
        ap.StylesDir = stylesDir;

    // 2. Panels.
    for (int i = 0; i < TMainSettings::PanelCount; ++i)
        ms.PanelExpanded[std::size_t(i)] =
            ini.ReadBool(kMain, QString::fromUtf16(TMainSettings::PanelKeys[std::size_t(i)]),
                         ms.PanelExpanded[std::size_t(i)]);

    // 3. Language: English first, so a text the file lacks is never the previous language's.
    ap.LanguageIni = ini.ReadString(kMain, u"LanguageIni"_s, ap.LanguageIni).trimmed();
    strings.SetEN();
    // Only the file name is used, so "other/German.ini" is still looked up directly in LangDir.
    // With an empty LanguageIni the English texts stay.
    if (!ap.LanguageIni.isEmpty())
        strings.LoadFromFile(QDir(ap.LangDir).filePath(QFileInfo(ap.LanguageIni).fileName()));
    state.applyStrings(strings);

    // 4. Bounds, kept on the primary screen.
    ms.Left = ini.ReadInteger(kMain, u"Left"_s, ms.Left);
    ms.Top = ini.ReadInteger(kMain, u"Top"_s, ms.Top);
    ms.Width = qMax(600, ini.ReadInteger(kMain, u"Width"_s, ms.Width));
    ms.Height = qMax(400, ini.ReadInteger(kMain, u"Height"_s, ms.Height));
    // On a screen 1920 wide, Left may run from -1920 to 1920, so a window partly off the left edge
    // stays put while 2500 becomes 0. A screen size of 0 skips the check.
    if (screen.Width > 0 && (ms.Left > screen.Width || ms.Left < -screen.Width))
        ms.Left = 0;
    // Stricter than Left: a negative Top goes to 0, so the window's upper edge cannot start above
    // the screen.
    if (screen.Height > 0 && (ms.Top < 0 || ms.Top > screen.Height))
        ms.Top = 0;
    ms.Maximized = ini.ReadBool(kMain, u"Maximized"_s, ms.Maximized);

    // 5.
    ms.RightPanelCollapsed = ini.ReadBool(kMain, u"RightPanelCollapsed"_s, false);

    // 6. Output. An index outside the list keeps the current choice; "Close Windows" (power off)
    // is never taken from the file.
    const int exists =
        ini.ReadInteger(kMain, u"cbOutputExists"_s, state.itemIndex(ControlNames::cbOutputExists));
    if (exists >= 0 && exists <= 2)
        state.setItemIndex(ControlNames::cbOutputExists, exists);
    const int after =
        ini.ReadInteger(kMain, u"cbAfterConversion"_s, state.itemIndex(ControlNames::cbAfterConversion));
    if (after == 0 || after == 1)
        state.setItemIndex(ControlNames::cbAfterConversion, after);
    const int mode = OutDirModeIndex(ini.ReadString(kMain, u"OutDirMode"_s, QString()));
    // A missing or unknown word gives -1, which the clamp turns into item 0, so unlike the two
    // lists above the former choice is not kept.
    state.setItemIndex(ControlNames::cbOutDirMode,
                       qBound(0, mode, state.itemCount(ControlNames::cbOutDirMode) - 1));
    state.setText(ControlNames::cbOutDir,
                  ini.ReadString(kMain, u"OutDir"_s, state.text(ControlNames::cbOutDir)));
    state.setChecked(ControlNames::chKeepDates,
                     ini.ReadBool(kMain, u"KeepFileDates"_s, state.checked(ControlNames::chKeepDates)));
    state.setChecked(
        ControlNames::chDontCopyMetadata,
        ini.ReadBool(kMain, u"DontCopyMetadata"_s, state.checked(ControlNames::chDontCopyMetadata)));
    state.setChecked(
        ControlNames::chDontCopyChapters,
        ini.ReadBool(kMain, u"DontCopyChapters"_s, state.checked(ControlNames::chDontCopyChapters)));
    state.setChecked(ControlNames::chSaveHtml,
                     ini.ReadBool(kMain, u"SaveHtml"_s, state.checked(ControlNames::chSaveHtml)));
    ReadComboBox(ini, state, ControlNames::cbOutputFormat, kMain);
    state.setText(
        ControlNames::cbOutputFilePrefix,
        ini.ReadBoundString(kMain, u"OutputFilePrefix"_s, state.text(ControlNames::cbOutputFilePrefix)));
    state.setText(
        ControlNames::cbOutputFileSuffix,
        ini.ReadBoundString(kMain, u"OutputFileSuffix"_s, state.text(ControlNames::cbOutputFileSuffix)));

    // 7.
    ap.FileAnalysis = analysisFromWord(ini.ReadString(kMain, u"FileAnalysis"_s, u"FULL"_s));
    ap.SplitChapters = ini.ReadBool(kMain, u"SplitChapters"_s, ap.SplitChapters);

    // 8.
    readColumns(ini, ms);

    // 9.-10. List looks.
    ms.RowHeight = qBound(12, ini.ReadInteger(kMain, u"RowHeight"_s, ms.RowHeight), 50);
    ms.ListFontName = ini.ReadString(kMain, u"ListFontName"_s, ms.ListFontName);
    ms.ListFontSize = qBound(6, ini.ReadInteger(kMain, u"ListFontSize"_s, ms.ListFontSize), 20);
    // Derived from the clamped font size and not stored: size 13 gives 22, size 14 gives 34.
    ms.HeaderHeight = ms.ListFontSize < 14 ? 22 : 34;
    ms.GridLines = ini.ReadBool(kMain, u"GridLines"_s, true);
    ms.RowIndicator = ini.ReadBool(kMain, u"RowIndicator"_s, ms.RowIndicator);
    ms.GridFooter = ini.ReadBool(kMain, u"GridFooter"_s, ms.GridFooter);
    ms.AllowRowMoving = ini.ReadBool(kMain, u"AllowRowMoving"_s, ms.AllowRowMoving);
    ms.AllowColumnMoving = ini.ReadBool(kMain, u"AllowColumnMoving"_s, ms.AllowColumnMoving);

    // 11.
    ap.OpenFileAfterIconClick = ini.ReadBool(kMain, u"OpenFileAfterIconClick"_s, ap.OpenFileAfterIconClick);
    const QString lastDir = ini.ReadString(kMain, u"LastDir"_s, QString());
    if (existingDir(lastDir))
        ms.LastDir = lastDir;
    ap.DragAcceptDirectories = ini.ReadBool(kMain, u"DragAcceptDirectories"_s, ap.DragAcceptDirectories);

    // 12.
    ap.StyleName = ini.ReadString(kMain, u"StyleName"_s, ap.StyleName);

    // This switch lies in the progress section but belongs to ap, so readProgress, which fills
    // only ms.Progress, does not handle it.
    ap.ScrollProgressToBottom =
        ini.ReadBool(kProgress, u"AutoScrollMemoToBottom"_s, ap.ScrollProgressToBottom);
    readProgress(ini, ms.Progress);

    ms.FileInfo.load(ini);
    // The default is an empty string, so a missing key clears the address in ms. Saving skips an
    // empty address and thereby leaves the file's key alone.
    ms.UpdateVersionFileUrl = ini.ReadString(kCheckUpdate, u"VersionFileUrl"_s, QString()).trimmed();
    ms.UpdateDownloadPageUrl = ini.ReadString(kCheckUpdate, u"DownloadPageUrl"_s, QString()).trimmed();
    return TMainSettingsRead::Read;
}

TWriteResult SaveSettingsToIni(const QString& iniName, const TAppParams& ap, const TSettingsState& state,
                               const TMainSettings& ms, TMainSettingsRead read) {
    const auto fail = [](const QString& message) { return TWriteResult::failure(message); };
    if (read == TMainSettingsRead::Unreadable)
        return fail(u"\"%1\" was not read as a settings file; it is left as it is"_s.arg(iniName));
    // A file the user made read-only stays as it is, even for a program that could write it.
    const QFileInfo file(iniName);
    // exists() has to come first: a missing file has no owner permission either and would be
    // refused, so a settings file could never be created.
    if (file.exists() && !(file.permissions() & QFileDevice::WriteOwner))
        return fail(u"Cannot write \"%1\": the file is read-only"_s.arg(iniName));
    TQepMemIniFile ini(iniName);
    // Writing back a store that did not load would replace the file's content with just the keys
    // set below.
    if (!ini.Loaded())
        return fail(ini.LoadError());

    ini.WriteString(kMain, u"LanguageIni"_s, ap.LanguageIni);
    ini.WriteBool(kMain, u"Maximized"_s, ms.Maximized);
    // While maximized the four bounds are left out, so the file keeps the last ones saved for the
    // normal window instead of the maximized size.
    if (!ms.Maximized) {
        ini.WriteInteger(kMain, u"Left"_s, ms.Left);
        ini.WriteInteger(kMain, u"Top"_s, ms.Top);
        ini.WriteInteger(kMain, u"Width"_s, ms.Width);
        ini.WriteInteger(kMain, u"Height"_s, ms.Height);
    }
    ini.WriteBool(kMain, u"RightPanelCollapsed"_s, ms.RightPanelCollapsed);
    ini.WriteInteger(kMain, u"cbOutputExists"_s, state.itemIndex(ControlNames::cbOutputExists));
    ini.WriteInteger(kMain, u"cbAfterConversion"_s, state.itemIndex(ControlNames::cbAfterConversion));
    const TOutDirModeChoice* mode = OutDirModeChoice(state.itemIndex(ControlNames::cbOutDirMode));
    // No selection writes an empty word, which loading maps to item 0.
    ini.WriteString(kMain, u"OutDirMode"_s, mode ? QString::fromUtf16(mode->SettingsWord) : QString());
    ini.WriteString(kMain, u"OutDir"_s, state.text(ControlNames::cbOutDir));
    ini.WriteBool(kMain, u"KeepFileDates"_s, state.checked(ControlNames::chKeepDates));
    ini.WriteBool(kMain, u"SaveHtml"_s, state.checked(ControlNames::chSaveHtml));
    WriteComboBox(ini, state, ControlNames::cbOutputFormat, kMain);
    // Written in the bounded form because loading uses ReadBoundString for these two keys; both
    // sides must change together.
    ini.WriteBoundString(kMain, u"OutputFilePrefix"_s, state.text(ControlNames::cbOutputFilePrefix));
    ini.WriteBoundString(kMain, u"OutputFileSuffix"_s, state.text(ControlNames::cbOutputFileSuffix));
    ini.WriteBool(kMain, u"DontCopyMetadata"_s, state.checked(ControlNames::chDontCopyMetadata));
    ini.WriteBool(kMain, u"DontCopyChapters"_s, state.checked(ControlNames::chDontCopyChapters));
    ini.WriteBool(kMain, u"GridLines"_s, ms.GridLines);
    ini.WriteBool(kMain, u"RowIndicator"_s, ms.RowIndicator);
    ini.WriteBool(kMain, u"GridFooter"_s, ms.GridFooter);
    ini.WriteInteger(kMain, u"RowHeight"_s, ms.RowHeight);
    ini.WriteBool(kMain, u"AllowRowMoving"_s, ms.AllowRowMoving);
    ini.WriteBool(kMain, u"AllowColumnMoving"_s, ms.AllowColumnMoving);
    ini.WriteString(kMain, u"ListFontName"_s, ms.ListFontName);
    ini.WriteInteger(kMain, u"ListFontSize"_s, ms.ListFontSize);
    ini.WriteString(kMain, u"FileAnalysis"_s, analysisWord(ap.FileAnalysis));
    ini.WriteBool(kMain, u"OpenFileAfterIconClick"_s, ap.OpenFileAfterIconClick);
    ini.WriteString(kMain, u"LastDir"_s, ms.LastDir);
    ini.WriteBool(kMain, u"DragAcceptDirectories"_s, ap.DragAcceptDirectories);
    ini.WriteString(kMain, u"StylesDir"_s, ap.StylesDir);
    // Without a style list the key is not touched, so an earlier StyleName in the file survives.
    if (ms.StyleListExists)
        ini.WriteString(kMain, u"StyleName"_s, ap.StyleName);
    for (int i = 0; i < TMainSettings::PanelCount; ++i)
        ini.WriteBool(kMain, QString::fromUtf16(TMainSettings::PanelKeys[std::size_t(i)]),
                      ms.PanelExpanded[std::size_t(i)]);
    ini.WriteBool(kMain, u"SplitChapters"_s, ap.SplitChapters);

    for (const TColumnState& c : ms.Columns) {
        // readColumns takes the parts by position, so their order is fixed: a visible column 120
        // wide at position 3 is written as "1,120,3". A column without a tag has no key and is
        // skipped.
        if (!c.Tag.isEmpty())
            ini.WriteString(kColumns, QString(c.Tag).remove(u' '),
                            u"%1,%2,%3"_s.arg(c.Visible ? 1 : 0).arg(c.Width).arg(c.Position));
    }

    // If the window was not created, the whole section stays as loaded. Left and Top are written
    // although readProgress does not take them back.
    if (ms.ProgressWindowCreated) {
        const TProgressWindowSettings& p = ms.Progress;
        ini.WriteBool(kProgress, u"DontShowEncoderOutput"_s, p.DontShowEncoderOutput);
        ini.WriteBool(kProgress, u"CloseAfterConversion"_s, p.CloseAfterConversion);
        ini.WriteInteger(kProgress, u"Left"_s, p.Left);
        ini.WriteInteger(kProgress, u"Top"_s, p.Top);
        ini.WriteInteger(kProgress, u"Width"_s, p.Width);
        ini.WriteInteger(kProgress, u"Height"_s, p.Height);
        ini.WriteBool(kProgress, u"AutoScrollMemoToBottom"_s, ap.ScrollProgressToBottom);
    }

    if (ms.FileInfoWindowCreated)
        ms.FileInfo.save(ini);
    if (!ms.UpdateVersionFileUrl.isEmpty())
        ini.WriteString(kCheckUpdate, u"VersionFileUrl"_s, ms.UpdateVersionFileUrl);
    if (!ms.UpdateDownloadPageUrl.isEmpty())
        ini.WriteString(kCheckUpdate, u"DownloadPageUrl"_s, ms.UpdateDownloadPageUrl);

    // Set before UpdateFile, since that call writes the store to disk; its result, failure
    // included, goes to the caller.
    ini.SetEncoding(TIniEncoding::Utf8);
    return ini.UpdateFile();
}
