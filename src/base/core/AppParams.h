#pragma once

#include "base/core/AppRoot.h"
#include "base/core/EncodingParams.h"
#include "base/core/FontParams.h"
#include "base/core/ListFileRec.h"
#include "base/core/RunParams.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// A display colour in QRgb layout (0xAARRGGBB), so the windows can hand it to QColor as is.
using TRgbColor = quint32;

// Application-wide parameters: the folder layout, the located tools, the data file names and a
// few switches. One instance lives for the whole run; every part reads it directly.
struct TAppParams {
    QString LanguageIni;  // language file in use, file name only
    QString ffmpeg;       // full path of the FFmpeg program, empty when not found
    QString ffplay;       // full path of the player
    QString ffprobe;      // full path of the stream probe program
    QString MediaInfoDll; // full path of the MediaInfo library
    QString ToolsDir;
    QString LangDir;
    QString DataDir;
    QString StylesDir;
    QString IniName; // main settings file
    QString AudioBitratesHtml;
    QString ResolutionTxt;
    QString FileNamePrefixTxt;
    QString FileNameSuffixTxt;
    QString ProfilesDir;
    QString LastProfileFile;  // encoder settings of the last session
    QString LogDir;           // two-pass log folder, set at the start of each conversion run
    TRgbColor ColorOK = 0;    // status text colour after a successful file
    TRgbColor ColorError = 0; // status text colour after a failed or aborted file
    bool DragAcceptDirectories = false;
    QString BatPreview;
    TRunParams RunParams; // options from the program's command line
    bool AcceptAllMediaFiles = false;
    bool OpenFileAfterIconClick = false;
    TFileAnalysis FileAnalysis = faNone;
    QString StyleName;
    bool SplitChapters = false;
    TFontParams MonospaceFont; // chosen by the windows from the installed fonts
    QString ListFile_Directories;
    TListFileRecArray ArrListOutputDirectories;
    bool ScrollProgressToBottom = false;
    bool KeepFileDates = false;
    bool DarkStyle = false;
    QString SemiboldFont; // chosen by the windows from the installed fonts; empty if none fits

    // Where the layout above comes from.
    QString AppDir;    // root of the layout; "" stands for the file system root
    QString TempDir;   // the system's temporary folder, no trailing separator
    QString SharedDir; // shipped files that seed the layout (share/vidarro, a program folder), else empty
};

inline constexpr TRgbColor kColorOK = 0xFF0000FFu;    // pure blue
inline constexpr TRgbColor kColorError = 0xFFFF0000u; // pure red

// Zeroes `ap` and fills the layout under `root` and every start-up value; the four tool paths
// get their default places in the tools folder (the locators refine them).
void InitAppParams(TAppParams& ap, const TAppRoot& root, const QString& tempDir);
// The same with the root chosen for `programDir` on this machine and the system temp folder.
void InitAppParams(TAppParams& ap, const QString& programDir);

// Creates ProfilesDir when it is missing and, for an installed program, copies the shipped
// lang/, data/, styles/ and profiles/ files that the user's folders do not have yet (a user's
// own edits are never replaced). Failures are ignored: the program runs on without them.
void PrepareAppDirs(const TAppParams& ap);

// "2022-05-17@09_05_03.042": local date and time of a conversion run's log folder.
QString LogDirTimeStamp(const QDateTime& localTime);
// TempDir + "/Orlend_vidmill_" + the time stamp.
QString MakeLogDirPath(const TAppParams& ap, const QDateTime& localTime = QDateTime::currentDateTime());
