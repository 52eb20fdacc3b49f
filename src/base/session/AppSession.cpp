/*
 * Carries one session from start() to close() over the parameters, texts and settings state it
 * holds. start() is a fixed sequence in which later steps use what earlier ones stored: paths,
 * language, lists, defaults, last profile, settings file, command line. refreshBuildEnvironment()
 * launches the encoder query in the background and buildEnvironment() collects its answer. close()
 * writes the session back.
 */
#include "base/session/AppSession.h"

#include "base/builders/FFmpegEncoders.h"
#include "base/core/QepMemIniFile.h"
#include "base/core/ToolLocators.h"
#include "base/state/ListFiles.h"
#include "base/state/ValueLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

using namespace Qt::StringLiterals;

// FState is built from FStrings, so FStrings must stay declared before it in the class.
TAppSession::TAppSession(const QString& programDir) : FProgramDir(programDir), FState(FStrings) {}

void TAppSession::start(const TSessionHooks& hooks, const QStringList& args) {
    const auto status = [&](const QString& text) {
        if (hooks.SetStatus)
            hooks.SetStatus(text);
    };
    const auto step = [](const std::function<void()>& hook) {
        if (hook)
            hook();
    };

    status(u"Initializing application parameters..."_s);
    InitAppParams(FParams, FProgramDir);
    // Shipped files an installed program copies into the user's folders (the language files
    // among them, which the first start chooses from) and the profiles folder.
    PrepareAppDirs(FParams);
    GetFFmpegExe(FParams);
    GetFFplayExe(FParams);
    GetFFprobeExe(FParams);
    GetMediaInfoDll(FParams);
    FParams.ScrollProgressToBottom = true;
    FParams.StyleName = u"Windows"_s;
    FParams.AcceptAllMediaFiles = true;

    // English goes in first, so it remains in force when initLanguage() has no language file to
    // load.
    FStrings.SetEN();
    // initLanguage() branches on this flag, so it has to be set before that call.
    FFirstStart = CheckIniFile(FParams.IniName);
    initLanguage();

    status(u"Loading data files..."_s);
    LoadListFiles(FParams);
    RemoveDuplicateDirectories(FParams.ArrListOutputDirectories);
    LoadValueLists(FState, FParams, FStrings);

    status(u"Preparing skins..."_s);
    step(hooks.PrepareSkins);
    status(u"Preparing controls..."_s);
    step(hooks.PrepareControls);
    status(u"Preparing images for dark mode..."_s);
    step(hooks.PrepareDarkImages);

    status(u"Applying default settings..."_s);
    // The defaults come before the profile and the settings file; a reset after those loads would
    // discard what they put into the state.
    FState.resetAll();

    status(u"Loading encoder settings from\n\""_s + FParams.LastProfileFile + u"\" file..."_s);
    LoadProfile(FState, FParams.LastProfileFile, &FStrings);

    status(u"Loading main application settings..."_s);
    FSettingsRead =
        LoadSettingsFromIni(FParams.IniName, FParams, FState, FStrings, FMainSettings, hooks.Screen);
    step(hooks.ApplyLanguage);

    status(u"Initializing controls..."_s);
    step(hooks.InitControls);

    status(u"Loading list of profiles..."_s);
    FProfileItems = GetProfiles(FProfiles, FParams.ProfilesDir, FParams.LastProfileFile, &FStrings);

    if (!FParams.StyleName.isEmpty() && hooks.ApplyStyle) {
        status(u"Applying visual style..."_s);
        hooks.ApplyStyle();
    }
    status(u"Finishing..."_s);
    // The program's own options come last, so they win; they may name other tools.
    readCommandLine(args);
    // The environment copies the tool paths, so it is built after the command line had its chance
    // to change them, and before the hook that may ask for it.
    refreshBuildEnvironment();
    step(hooks.CommandLineRead);
    status(u"Finished\nHave a nice day!"_s);
}

void TAppSession::initLanguage() {
    // A fresh list keeps a repeated call from adding the same files twice.
    FLanguages = TLangIniList();
    FLanguages.AddIniFilesFromDir(FParams.LangDir, u"ini"_s);
    if (!FFirstStart) {
        const TQepMemIniFile ini(FParams.IniName);
        FParams.LanguageIni = ini.ReadString(u"MAIN"_s, u"LanguageIni"_s, QString()).trimmed();
    } else {
        const QString file = LanguageFileForLocale(FLocale);
        if (QFileInfo(QDir(FParams.LangDir).filePath(file)).isFile())
            FParams.LanguageIni = file;
    }
    // Only the file name is used, so a stored "old/German.ini" is still looked up as "German.ini"
    // in the language folder.
    if (!FParams.LanguageIni.isEmpty())
        FStrings.LoadFromFile(QDir(FParams.LangDir).filePath(QFileInfo(FParams.LanguageIni).fileName()));
    // Runs without a language file as well, so the state gets the English texts in that case.
    FState.applyStrings(FStrings);
}

void TAppSession::readCommandLine(const QStringList& args) {
    // Starts from an empty report, which the callbacks below fill while ParseRunParams runs.
    FCommandLine = {};
    TRunParamsReport report;
    report.Ignored = [this](const QString& arg, TIgnoredArgument why, const QString& listFile) {
        FCommandLine.Ignored.append({arg, why, listFile});
    };
    report.ProfileMissing = [this](const QString& name) { FCommandLine.MissingProfiles << name; };
    report.ListFileRead = [this](const TListFileRead& read) { FCommandLine.ListFiles << read; };
    ParseRunParams(
        args, FParams, FState, FFileList,
        [this](const QString& profile) { LoadProfile(FState, profile, &FStrings); }, report);
}

void TAppSession::refreshBuildEnvironment() {
    if (FEncoders.valid())
        FEncoders.wait(); // an earlier question must not land in the new environment
    // Dropping the old future also leaves buildEnvironment() nothing to collect when no FFmpeg is
    // found; the encoder set then stays as the default environment has it.
    FEncoders = {};
    FEnvironment = DefaultBuildEnvironment();
    FEnvironment.FFmpegPath = GetFFmpegExe(FParams);
    FEnvironment.FFplayPath = GetFFplayExe(FParams);
    if (!FEnvironment.FFmpegPath.isEmpty())
        FEncoders = std::async(std::launch::async, GetFFmpegEncoders, FEnvironment.FFmpegPath);
    if (!FStrings.Main.Auto.isEmpty())
        FEnvironment.AutoWord = FStrings.Main.Auto;
}

TBuildEnvironment& TAppSession::buildEnvironment() {
    // get() may block, and it empties the future, so later calls skip this and return the stored
    // set. An exception thrown by the query surfaces here.
    if (FEncoders.valid())
        FEnvironment.Encoders = FEncoders.get();
    return FEnvironment;
}

TSessionCloseResult TAppSession::close() {
    TSessionCloseResult result;
    if (FClosed)
        return result;
    // Set before any writing, so a second call returns at the top even if a save below fails.
    FClosed = true;
    const bool autoClose = FParams.RunParams.bAutoClose;
    if (!autoClose)
        result.MainSettings =
            SaveSettingsToIni(FParams.IniName, FParams, FState, FMainSettings, FSettingsRead);
    // Saved after a self-closing run too; that run skips just the two saves guarded by autoClose,
    // whose results keep their default values.
    result.ValueLists = SaveListFiles(FParams);
    if (!FParams.BatPreview.isEmpty() && QFileInfo::exists(FParams.BatPreview))
        QFile::remove(FParams.BatPreview);
    if (!autoClose)
        result.LastSession = SaveProfile(FState, FParams.LastProfileFile, u"last"_s, QString(), &FStrings);
    return result;
}
