/*
 * Turns command line arguments into settings and actions. The first ParseRunParams writes plain
 * values into TAppParams and hands everything else to callbacks; the second supplies callbacks
 * that work on the settings state and the file list, and passes on what was left out through the
 * report. Arguments are handled strictly in order, so a later option overrides an earlier one and
 * files join the list as they are met. The help and version queries scan the arguments on their
 * own and change nothing.
 */
#include "base/filelist/RunParamsParser.h"
#include "base/state/ControlNames.h"

#include "base/core/AppParams.h"
#include "base/core/PathUtils.h"
#include "base/core/ToolLocators.h"
#include "base/filelist/FileListModel.h"
#include "base/filelist/MediaFileTypes.h"
#include "base/state/SettingsDefaults.h"
#include "base/state/SettingsState.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

bool isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// The path from the current working folder; empty stays empty.
QString absolute(const QString& path) {
    // Without the test for empty, an option with no value would come out as the working folder
    // itself.
    return path.isEmpty() ? path : QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// Why a path that names no file to add was left out.
TIgnoredArgument notAFileReason(const QFileInfo& info) {
    // Tested before existence, because a folder exists too and would otherwise be reported as not
    // a regular file.
    if (info.isDir())
        return TIgnoredArgument::Folder;
    return info.exists() ? TIgnoredArgument::NotRegularFile : TIgnoredArgument::Missing;
}

// The setting an option naming a tool's file sets ("-FFMPEG=FILE"), or null for another argument.
QString TAppParams::*toolFileOption(const QString& up) {
    // The prefixes are upper case because the caller passes the upper-cased argument. The "=" is
    // part of each, so "-ffmpeg" alone matches none of them.
    static const std::pair<const char16_t*, QString TAppParams::*> options[] = {
        {u"-FFMPEG=", &TAppParams::ffmpeg},
        {u"-FFPLAY=", &TAppParams::ffplay},
        {u"-MEDIAINFO=", &TAppParams::MediaInfoDll},
    };
    for (const auto& [prefix, setting] : options)
        if (up.startsWith(QStringView(prefix)))
            return setting;
    return nullptr;
}

// Compares whole arguments, not prefixes; both `up` and the switches must be upper case.
bool oneOf(const QString& up, std::initializer_list<const char16_t*> switches) {
    for (const char16_t* s : switches)
        if (up == QStringView(s))
            return true;
    return false;
}

// Shared by the parser and the early queries, so that both accept the same spellings.
constexpr std::initializer_list<const char16_t*> kHelpSwitches = {u"--HELP", u"-HELP", u"-H", u"-?"};
constexpr std::initializer_list<const char16_t*> kVersionSwitches = {u"--VERSION", u"-VERSION"};

// Stops at "--", so a file named "--help" after it is not taken for a request. Trimming and
// upper-casing match what the parser does.
bool anyOption(const QStringList& args, std::initializer_list<const char16_t*> switches) {
    for (const QString& arg : args.first(RunParamsOptionsEnd(args)))
        if (oneOf(arg.trimmed().toUpper(), switches))
            return true;
    return false;
}

} // namespace

// Any callback may be unset; each is tested before its call, and its argument then has no effect.
// Fields of `ap` whose options do not appear keep their values.
void ParseRunParams(const QStringList& args, TAppParams& ap, const TRunParamsActions& actions) {
    TRunParams& rp = ap.RunParams;
    bool optionsEnded = false;
    for (const QString& raw : args) {
        // After "--" every argument is a file, even one named like an option.
        if (optionsEnded) {
            // The argument is used as it came, without trimming or removing quotes. A second "--"
            // lands here too and is treated as a file name.
            if (isFile(raw)) {
                // List files are picked out first, because their extension is not among the
                // supported media types.
                if (raw.endsWith(u".lst"_s, Qt::CaseInsensitive)) {
                    if (actions.LoadFileList)
                        actions.LoadFileList(absolute(raw));
                } else if (!IsSupportedMediaFile(raw)) {
                    if (actions.Ignored)
                        actions.Ignored(raw, TIgnoredArgument::UnsupportedType);
                } else if (actions.AddFile) {
                    actions.AddFile(absolute(raw));
                }
            } else if (actions.Ignored) {
                actions.Ignored(raw, notAFileReason(QFileInfo(raw)));
            }
            continue;
        }
        // Compared before trimming, exactly as RunParamsOptionsEnd() does, so both agree on where
        // the options end.
        if (raw == u"--"_s) {
            optionsEnded = true;
            continue;
        }
        const QString arg = raw.trimmed();
        if (arg.isEmpty())
            continue;
        // Serves only to recognise options; values are cut from `arg` so that paths keep their
        // letter case.
        const QString up = arg.toUpper();
        // Splits at the first "=", so "-outfile=a=b.mkv" gives the value "a=b.mkv". Without "="
        // the value is empty.
        const qsizetype eq = arg.indexOf(u'=');
        QString value = eq < 0 ? QString() : arg.mid(eq + 1);
        value.remove(u'"');

        // A tool that is not where the user said would quietly be replaced by another one.
        const auto toolIgnored = [&](TIgnoredArgument why) {
            // An option with nothing after "=" leaves the setting alone and is not reported.
            if (!value.isEmpty() && actions.Ignored)
                actions.Ignored(arg, why);
        };
        // The table yields a pointer to the member to set, so one branch serves the three tools. A
        // path that names no file leaves the earlier setting in place.
        if (QString TAppParams::*tool = toolFileOption(up)) {
            if (isFile(value))
                ap.*tool = absolute(value);
            else
                toolIgnored(TIgnoredArgument::ToolMissing);
        } else if (up.startsWith(u"-TOOLS="_s)) {
            // Made absolute first: "." is the working folder, not a trailing dot to remove.
            const QString dir = TrimDirTrail(absolute(value));
            if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
                toolIgnored(TIgnoredArgument::ToolsDirMissing);
            } else {
                ap.ToolsDir = dir;
                // The stream probe program keeps its path.
                const QString ffmpeg = dir + u"/FFmpeg/"_s + ToolFileName(TToolKind::FFmpeg);
                const QString ffplay = dir + u"/FFmpeg/"_s + ToolFileName(TToolKind::FFplay);
                const QString mediaInfo = dir + u"/MediaInfo/"_s + ToolFileName(TToolKind::MediaInfo);
                // Only tools found in the folder replace their settings; the others stay as they
                // were. Since arguments are handled in order, "-ffmpeg=FILE" has to follow
                // "-tools=DIR" to win when the folder holds that program too.
                if (isFile(ffmpeg))
                    ap.ffmpeg = ffmpeg;
                if (isFile(ffplay))
                    ap.ffplay = ffplay;
                if (isFile(mediaInfo))
                    ap.MediaInfoDll = mediaInfo;
            }
        } else if (up == u"-AUTOCONVERT"_s) {
            rp.bAutoConvert = true;
        } else if (up == u"-AUTOCLOSE"_s) {
            rp.bAutoClose = true;
        } else if (up.startsWith(u"-PROFILE="_s)) {
            // Tested before any file lookup: "default" means the built-in settings, while
            // "default.ini" is looked up as a file.
            if (value.toUpper() == u"DEFAULT"_s) {
                if (actions.SetDefaultEncoderSettings)
                    actions.SetDefaultEncoderSettings();
            } else if (!value.isEmpty()) {
                QString file = value;
                if (!file.endsWith(u".INI"_s, Qt::CaseInsensitive))
                    file += u".ini"_s;
                // "fast" has become "fast.ini" by now. A file of that name in the working folder
                // wins; only a bare name is looked for in the profiles folder, and a value with a
                // folder part is taken as given.
                if (!QFileInfo::exists(file) && !file.contains(u'/') && !ap.ProfilesDir.isEmpty())
                    file = QDir(ap.ProfilesDir).filePath(file);
                if (isFile(file)) {
                    if (actions.LoadProfile)
                        actions.LoadProfile(file);
                } else if (actions.ProfileMissing) {
                    // Passes the value as the user gave it, without the added extension or folder.
                    actions.ProfileMissing(value);
                }
            }
        } else if (oneOf(up, {u"-OVERWRITE=0", u"-OVERWRITE=FALSE", u"-OVERWRITE=RENAME"})) {
            // The flag goes with the mode in all three branches and records that the command line
            // chose one. Another value, such as "-overwrite=ask", matches none of them and ends up
            // reported as an unknown option.
            rp.bOverwriteParams = true;
            rp.Overwrite = opRename;
        } else if (oneOf(up, {u"-OVERWRITE=1", u"-OVERWRITE=TRUE", u"-OVERWRITE=OVERWRITE"})) {
            rp.bOverwriteParams = true;
            rp.Overwrite = opOverwrite;
        } else if (oneOf(up, {u"-OVERWRITE=2", u"-OVERWRITE=SKIP"})) {
            rp.bOverwriteParams = true;
            rp.Overwrite = opSkip;
        } else if (oneOf(up, {u"-SILENT=0", u"-SILENT=FALSE"})) {
            rp.Silent = 0;
        } else if (oneOf(up, {u"-SILENT", u"-SILENT=1", u"-SILENT=TRUE"})) {
            // A bare "-silent" means level 1.
            rp.Silent = 1;
        } else if (oneOf(up, {u"-SILENT=2", u"-SILENT=NOERRORS"})) {
            rp.Silent = 2;
        } else if (up == u"-NOGUI"_s) {
            rp.bNoGui = true;
        } else if (up.startsWith(u"-EXPORT="_s)) {
            rp.ExportFile = absolute(value);
        } else if (oneOf(up, kHelpSwitches)) {
            rp.bShowHelp = true;
        } else if (oneOf(up, kVersionSwitches)) {
            rp.bShowVersion = true;
        } else {
            if (oneOf(up, {u"-HTML", u"-HTML=1", u"-HTML=TRUE"})) {
                if (actions.SetSaveHtml)
                    actions.SetSaveHtml(true);
            } else if (oneOf(up, {u"-HTML=0", u"-HTML=FALSE"})) {
                if (actions.SetSaveHtml)
                    actions.SetSaveHtml(false);
            }
            // Keeps the HTML switches, already acted on above, from being reported as unknown at
            // the end of this chain.
            const bool html = up == u"-HTML"_s || up.startsWith(u"-HTML="_s);
            const QFileInfo argInfo(arg);
            if (up.startsWith(u"-OUTDIR="_s)) {
                // "." is the working folder: made absolute before the trailing dot is removed.
                rp.OutDir = TrimDirTrail(absolute(value));
            } else if (up.startsWith(u"-OUTFILE="_s)) {
                // A bare name goes into the output folder or beside its input; only a path with a
                // folder part is taken from the working folder.
                rp.OutFile = value.contains(u'/') ? absolute(value) : value;
            } else if (isFile(raw) || isFile(arg)) {
                // Blanks at either end belong to a file name that exists with them.
                const QString file = isFile(raw) ? raw : arg;
                // An argument starting with a dash gets here too when no option matched and such a
                // file exists, so "-clip.mkv" can be added without "--".
                if (file.endsWith(u".lst"_s, Qt::CaseInsensitive)) {
                    if (actions.LoadFileList)
                        actions.LoadFileList(absolute(file));
                } else if (!IsSupportedMediaFile(file)) {
                    if (actions.Ignored)
                        actions.Ignored(arg, TIgnoredArgument::UnsupportedType);
                } else if (actions.AddFile) {
                    actions.AddFile(absolute(file));
                }
            } else if (raw.contains(QChar::ReplacementCharacter) && actions.AddFile) {
                actions.AddFile(raw); // a name the system cannot represent: reported by the list
            } else if (!html && actions.Ignored) {
                // A leading dash means an option only when no such path exists: "-typo" is an
                // unknown option, "typo.mkv" a missing file, and an existing folder "-old" is
                // reported as a folder.
                actions.Ignored(arg, !argInfo.exists() && arg.startsWith(u'-')
                                         ? TIgnoredArgument::UnknownOption
                                         : notAFileReason(argInfo));
            }
        }
    }
}

// Builds the one-line message for an argument or list entry that was left out. An empty `listFile`
// means it came from the command line itself.
QString IgnoredArgumentText(const QString& arg, TIgnoredArgument reason, const QString& listFile) {
    QString why;
    // There is no default case: a reason added without a text here would leave the message empty
    // after its colon.
    switch (reason) {
    case TIgnoredArgument::UnsupportedType:
        why = u"not a supported media file type"_s;
        break;
    case TIgnoredArgument::Missing:
        why = u"no such file"_s;
        break;
    case TIgnoredArgument::Folder:
        why = u"a folder, not a file"_s;
        break;
    case TIgnoredArgument::UnknownOption:
        why = u"unknown option"_s;
        break;
    case TIgnoredArgument::NotRegularFile:
        why = u"not a regular file"_s;
        break;
    case TIgnoredArgument::ToolMissing:
        why = u"no such file; the program is looked for in the usual places"_s;
        break;
    case TIgnoredArgument::ToolsDirMissing:
        why = u"no such folder; the programs are looked for in the usual places"_s;
        break;
    }
    if (!listFile.isEmpty()) {
        // A relative entry is looked for from the working folder, not beside its list, which is
        // where the user may well have looked.
        if (reason == TIgnoredArgument::Missing && QFileInfo(arg).isRelative())
            why += u" in the working folder \""_s + QDir::currentPath() + u'"';
        return u"Ignored \""_s + arg + u"\" in list file \""_s + listFile + u"\": "_s + why;
    }
    return u"Ignored \""_s + arg + u"\": "_s + why;
}

// No value means there is nothing to tell here: either the name holds replacement characters,
// which the list reports through unrepresentableNames(), or the file exists and has a supported
// type. Existence is checked before the type, so a missing "notes.txt" is reported as missing.
std::optional<TIgnoredArgument> IgnoredPathReason(const QString& path) {
    if (path.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    const QFileInfo info(path);
    if (!info.isFile())
        return notAFileReason(info);
    if (!IsSupportedMediaFile(path))
        return TIgnoredArgument::UnsupportedType;
    return std::nullopt;
}

void ParseRunParams(const QStringList& args, TAppParams& ap, TSettingsState& state, TFileListModel& list,
                    const std::function<void(const QString&)>& loadProfile, const TRunParamsReport& report) {
    // The command line's overrides reach the windows as one change.
    const TSettingsState::TBulkChange bulk(state);
    // The callbacks capture this function's parameters by reference, which is sound because `a` is
    // used only by the call at the end and does not outlive them.
    TRunParamsActions a;
    a.ProfileMissing = report.ProfileMissing;
    a.SetDefaultEncoderSettings = [&] { SetDefaultParams(state); };
    a.LoadProfile = loadProfile;
    a.SetSaveHtml = [&](bool checked) { state.setChecked(ControlNames::chSaveHtml, checked); };
    a.LoadFileList = [&](const QString& f) {
        TListFileRead read;
        read.ListFile = f;
        // The number added is the growth of the list: 5 rows before and 8 after give 3.
        const int before = list.rowCount();
        QStringList notAdded;
        list.LoadFileList(f, &read.Error, &notAdded);
        read.Added = list.rowCount() - before;
        // Entries are told about like arguments, each naming its list file.
        if (report.Ignored) {
            // Entries are reported before the summary of their list file below.
            for (const QString& entry : std::as_const(notAdded))
                if (const std::optional<TIgnoredArgument> why = IgnoredPathReason(entry))
                    report.Ignored(entry, *why, f);
        }
        // Called after a failed reading as well; read.Error then carries the reason.
        if (report.ListFileRead)
            report.ListFileRead(read);
    };
    a.AddFile = [&](const QString& f) { list.AddToList(f, true); };
    // Set only when there is a receiver. The parser tests just a.Ignored, so a callback installed
    // regardless would end up calling an empty function, which throws.
    if (report.Ignored)
        a.Ignored = [&](const QString& arg, TIgnoredArgument why) { report.Ignored(arg, why, QString()); };
    ParseRunParams(args, ap, a);
}

// The index of the first "--", or the number of arguments when there is none: for "-nogui", "--",
// "a.mkv" it is 1. It serves as a count of the arguments that may be options.
qsizetype RunParamsOptionsEnd(const QStringList& args) {
    const qsizetype at = args.indexOf(u"--"_s);
    return at < 0 ? args.size() : at;
}

bool RunParamsAsksHelp(const QStringList& args) {
    return anyOption(args, kHelpSwitches);
}

bool RunParamsAsksVersion(const QStringList& args) {
    return anyOption(args, kVersionSwitches);
}

// The raw string begins with a blank that separates the program name from "[options]", and its
// line breaks and indents are shown as typed. The text is not derived from the parser, so a change
// to an option must be made in both places.
QString RunParamsUsage(const QString& programName) {
    return u"Usage: "_s + programName + uR"( [options] [files or .lst file lists]

Files are added to the file list; folders, missing files and files of other types are
ignored with a line on standard error (entries of a .lst list too, naming the list).

Options (letter case does not matter; values with blanks go in quotes):
  -autoconvert            start converting at once (unattended run)
  -autoclose              close the program when the conversion has ended
  -nogui                  run the unattended conversion without windows
  -export=FILE            with -autoconvert: write the conversion as a script, run nothing
  -profile=NAME           load the encoder profile NAME (.ini; looked up in the profiles
                          folder too), or "default" for the default settings
  -outdir=DIR             unattended runs: put every output into DIR (created when needed)
  -outfile=FILE           unattended runs: the output file
  -overwrite=rename|overwrite|skip   what to do when the output exists (also 0, 1, 2)
  -silent[=0|1|2|noerrors]  1: no progress window; 2: no error windows either
  -html[=0|1]             save an HTML report next to every converted file
  -ffmpeg=FILE, -ffplay=FILE, -mediainfo=FILE, -tools=DIR   tool locations
  --help                  show this text
  --version               show the program version
  --                      end of the options: every argument after it is a file, even one
                          whose name begins with "-" (for example from a shell pattern)
)"_s;
}
