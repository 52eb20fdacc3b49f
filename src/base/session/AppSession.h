#pragma once

#include "base/builders/BuildEnvironment.h"
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/EncodingParams.h"
#include "base/core/LangIniList.h"
#include "base/core/WriteResult.h"
#include "base/filelist/FileListModel.h"
#include "base/filelist/RunParamsParser.h"
#include "base/state/MainSettings.h"
#include "base/state/Profiles.h"
#include "base/state/SettingsState.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <future>

// The steps of the start-up that only the windows have. Each one that is set runs at its place
// in the order; the unattended run sets none.
struct TSessionHooks {
    std::function<void(const QString& text)> SetStatus; // splash status line
    std::function<void()> PrepareSkins;
    std::function<void()> PrepareControls; // drop-down contents and fonts
    std::function<void()> PrepareDarkImages;
    std::function<void()> ApplyLanguage;   // SetLang of the main window after the settings
    std::function<void()> InitControls;    // dependent controls and the encoder panel
    std::function<void()> ApplyStyle;      // the visual style of TAppParams.StyleName
    std::function<void()> CommandLineRead; // after the program's own options were read
    TScreenSize Screen;                    // the primary screen; none without windows
};

// One argument, or one entry of a list file, that added nothing.
struct TIgnoredInput {
    QString Arg;
    TIgnoredArgument Why = TIgnoredArgument::Missing;
    QString ListFile; // the list file that named it; empty for an argument
};

// What reading the program's own command line left out.
struct TCommandLineReport {
    QList<TIgnoredInput> Ignored; // in the order they were read
    QStringList MissingProfiles;  // "-profile=" names that name no file
    QList<TListFileRead> ListFiles;
};

// What the close order is to do.
struct TSessionCloseResult {
    TWriteResult MainSettings;
    TWriteResult ValueLists;
    TWriteResult LastSession;
};

// One application session: the parameters, the text table, the settings state, the file list,
// the encoding record and the build environment of a run, and the start-up and close order
// that fills and keeps them. The windows and the unattended run both work on one of these.
class TAppSession {
public:
    explicit TAppSession(const QString& programDir);

    TAppParams& params() { return FParams; }
    TAppStrings& strings() { return FStrings; }
    TSettingsState& state() { return FState; }
    TFileListModel& fileList() { return FFileList; }
    TEncodingParams& encodingParams() { return FEncodingParams; }
    // Waits for the encoder list of the located FFmpeg when it is still being asked for.
    TBuildEnvironment& buildEnvironment();
    TMainSettings& mainSettings() { return FMainSettings; }
    const TLangIniList& languages() const { return FLanguages; }
    QList<TProfileInfo>& profiles() { return FProfiles; }
    QStringList profileItems() const { return FProfileItems; }
    bool isFirstStart() const { return FFirstStart; }
    TMainSettingsRead settingsRead() const { return FSettingsRead; }

    // The locale whose language a first start chooses (the system's unless set).
    void setSystemLocale(const QLocale& locale) { FLocale = locale; }

    // The whole start-up, in order: parameters and tools, the English table, the first-start
    // flag and the language, the value lists, the window steps, the defaults, the last
    // session's encoder settings, the main settings file, the list of profiles, the build
    // environment and last the program's own command line `args` (without the program name),
    // read the same way for the windows and the unattended run.
    void start(const TSessionHooks& hooks = {}, const QStringList& args = {});
    const TCommandLineReport& commandLineReport() const { return FCommandLine; }

    // The close order of a normal end: the main settings and the last session's encoder
    // settings (both not after an unattended run that closes itself), the value lists, and the
    // preview script is removed. Failures are reported, never fatal. It runs once: a second call
    // writes nothing and reports nothing.
    TSessionCloseResult close();
    bool closed() const { return FClosed; }

    // The build environment for the tools as they are located now. The encoder list is asked
    // of FFmpeg on another thread, so that the caller can go on (start the analysis of the files,
    // say) while FFmpeg starts; buildEnvironment() waits for it.
    void refreshBuildEnvironment();

private:
    void initLanguage();
    void readCommandLine(const QStringList& args);

    QString FProgramDir;
    TAppParams FParams;
    TAppStrings FStrings;
    TSettingsState FState;
    TFileListModel FFileList;
    TEncodingParams FEncodingParams;
    TBuildEnvironment FEnvironment;
    std::future<QSet<QString>> FEncoders; // the encoder list while it is being asked for
    TMainSettings FMainSettings;
    TLangIniList FLanguages;
    QList<TProfileInfo> FProfiles;
    QStringList FProfileItems;
    QLocale FLocale = QLocale::system();
    bool FFirstStart = true;
    bool FClosed = false;
    TMainSettingsRead FSettingsRead = TMainSettingsRead::Missing;
    TCommandLineReport FCommandLine;
};
