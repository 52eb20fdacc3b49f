#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct TAppParams;
class TFileListModel;
class TSettingsState;

// What the command line asks of the rest of the program. Called in argument order, so a later
// argument acts after an earlier one; an unset hook ignores its request.
struct TRunParamsActions {
    std::function<void()> SetDefaultEncoderSettings;
    std::function<void(const QString& profileFile)> LoadProfile; // an existing file
    std::function<void(const QString& name)> ProfileMissing;     // "-profile=" names no file
    std::function<void(bool checked)> SetSaveHtml;
    std::function<void(const QString& listFile)> LoadFileList; // an existing ".lst" file
    std::function<void(const QString& fileName)> AddFile;      // an existing file
};

// Reads the program's arguments (without the program name) first to last: tool paths,
// profile, overwrite rule, silence, unattended run, output folder or file, files to add.
// Options go into ap and ap.RunParams; everything else goes through `actions`.
void ParseRunParams(const QStringList& args, TAppParams& ap, const TRunParamsActions& actions);

// The same acting on a settings state and a file list; profiles are loaded by `loadProfile`.
void ParseRunParams(const QStringList& args, TAppParams& ap, TSettingsState& state, TFileListModel& list,
                    const std::function<void(const QString&)>& loadProfile,
                    const std::function<void(const QString&)>& profileMissing = {});

// The usage text printed for --help.
QString RunParamsUsage(const QString& programName);

// The number of arguments that are options: all of them, or those before "--".
qsizetype RunParamsOptionsEnd(const QStringList& args);
