#pragma once

#include <QString>

class TAppStrings;
struct TFileListRow;

// The grid columns in display order.
enum TFileListColumn : int {
    colNo,
    colActive,
    colIcon,
    colFullFileName,
    colFileName,
    colDirectory,
    colSize,
    colDuration,
    colVideo,
    colVideoCodec,
    colVideoCodecID,
    colVideoProfile,
    colVideoBitrate,
    colVideoWidth,
    colVideoHeight,
    colVideoResolution,
    colVideoDisplayAspect,
    colVideoFPS,
    colVideoBpp,
    colVideoScanType,
    colVideoStreamSize,
    colAudio,
    colAudioCodec,
    colAudioCodecID,
    colAudioProfile,
    colAudioBitrate,
    colAudioChannels,
    colAudioSampling,
    colAudioStreamSize,
    colMenu,
    colChapterCount,
    colChapterNo,
    colChapterTitle,
    colChapterStart,
    colChapterEnd,
    colStatus,
    colFileType,
    colStatusInt,
    FileListColumnCount
};

// How a column's stored value is shown.
enum class TColumnDisplay {
    AsStored,
    Grouped,
    Size,
    Time,
    ChapterTime,
    Decimals2,
    Decimals3,
    YesBlank,
    Check,
    Icon,
    Hidden
};

struct TFileListColumnDef {
    TFileListColumn Column;
    const char* Name;        // "colVideoBitrate": the key of its settings and of its caption text
    const char* Caption;     // English header text without units; empty for no header
    const char* CaptionUnit; // appended to the header: " [kbit/s]", " [Hz]"
    TColumnDisplay Display;
    bool bVisible; // shown by default
    int Width;     // default width, 0 when the grid decides
    bool bBold;
};

const TFileListColumnDef& FileListColumnDef(TFileListColumn column);

// Header text: the translated caption (key "Main." + name, "Main.colFile" for the file name) and
// its unit; the File and Directory headers start with a blank.
QString FileListColumnCaption(TFileListColumn column, const TAppStrings* strings = nullptr);

// Text of the column's visibility action: the caption without units ("Icon" for the icons);
// empty for the columns that cannot be hidden.
QString FileListColumnMenuCaption(TFileListColumn column, const TAppStrings* strings = nullptr);

// The key of a column in the "Columns" section of the main settings file: its name, except the
// video codec column's "colVdeoCodec"; empty for the columns that are not stored.
QString FileListColumnSettingsKey(TFileListColumn column);

// The text a cell shows for the row's stored value.
QString FileListCellText(const TFileListRow& row, TFileListColumn column,
                         const TAppStrings* strings = nullptr);

// Display rules, also used by the footer.
QString GroupedPositive(qint64 value);              // "1 234 567", blank when <= 0
QString SizeCellText(qint64 bytes);                 // SizeToStr with " bytes", blank when <= 0
QString MillisecondsToHms(qint64 ms);               // HH:MM:SS, rounded to the nearest second (half up)
QString LocaleDecimals(double value, int decimals); // the user's decimal separator
