#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct TAppParams;
class TFileListModel;
class TSettingsState;

// Why an argument was left out.
enum class TIgnoredArgument {
    UnsupportedType, // an existing file that is no supported media type
    Missing,         // no such file
    Folder,          // a folder; its files are not added from the command line
    UnknownOption,   // starts with "-" and is no switch of this program nor a file
    NotRegularFile,  // exists, but is a pipe, a device or the like
    ToolMissing,     // "-ffmpeg=", "-ffplay=", "-mediainfo=" name no file: the usual one is used
    ToolsDirMissing, // "-tools=" names no folder: the usual tools are used
};

// The line that tells the user about one ignored argument, or, with `listFile`, about one
// entry of that list file (a missing relative entry names the working folder it was looked for in).
QString IgnoredArgumentText(const QString& arg, TIgnoredArgument reason, const QString& listFile = {});

// Why a path of a list file or the command line added no row; nothing for a supported file
// (already listed) and for a name the system cannot represent (the list reports those).
std::optional<TIgnoredArgument> IgnoredPathReason(const QString& path);

// What loading one list file of the command line came to.
struct TListFileRead {
    QString ListFile; // absolute
    int Added = 0;    // rows it added
    QString Error;    // why it could not be read; empty when it was
};

// What the command line asks of the rest of the program. Called in argument order, so a later
// argument acts after an earlier one; an unset hook ignores its request.
struct TRunParamsActions {
    std::function<void()> SetDefaultEncoderSettings;
    std::function<void(const QString& profileFile)> LoadProfile; // an existing file
    std::function<void(const QString& name)> ProfileMissing;     // "-profile=" names no file
    std::function<void(bool checked)> SetSaveHtml;
    std::function<void(const QString& listFile)> LoadFileList; // an existing ".lst" file
    std::function<void(const QString& fileName)> AddFile;      // an existing supported file
    // An argument that names nothing to add, with the reason.
    std::function<void(const QString& arg, TIgnoredArgument reason)> Ignored;
};

// Reads the program's arguments (without the program name) first to last: tool paths,
// profile, overwrite rule, silence, unattended run, output folder or file, files to add.
// Options go into ap and ap.RunParams; everything else goes through `actions`. Relative paths
// (tools, output folder and file, export script, files) are made absolute against the current
// working folder here, because FFmpeg runs in another one.
void ParseRunParams(const QStringList& args, TAppParams& ap, const TRunParamsActions& actions);

// What the command line left out, told as it is read (every hook may be unset).
struct TRunParamsReport {
    // An argument that adds nothing, or (with a list file) an entry of that list file.
    std::function<void(const QString& arg, TIgnoredArgument reason, const QString& listFile)> Ignored;
    std::function<void(const QString& name)> ProfileMissing; // "-profile=" names no file
    std::function<void(const TListFileRead& read)> ListFileRead;
};

// The same acting on a settings state and a file list; profiles are loaded by `loadProfile`.
void ParseRunParams(const QStringList& args, TAppParams& ap, TSettingsState& state, TFileListModel& list,
                    const std::function<void(const QString&)>& loadProfile,
                    const TRunParamsReport& report = {});

// The usage text printed for --help.
QString RunParamsUsage(const QString& programName);

// The number of arguments that are options: all of them, or those before "--".
qsizetype RunParamsOptionsEnd(const QStringList& args);

// The options that only print something, in any letter case, before "--": "--help", "-help",
// "-h" or "-?" for the usage; "--version" or "-version" for the version.
bool RunParamsAsksHelp(const QStringList& args);
bool RunParamsAsksVersion(const QStringList& args);
