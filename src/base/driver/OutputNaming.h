#pragma once

#include "base/core/RunParams.h"

#include <QDateTime>
#include <QString>

#include <functional>

class TAppStrings;
class TSettingsState;
struct TFileListRow;

// The settings output naming reads, taken from the settings state once per call.
struct TOutputNamingSettings {
    int OutDirMode = 0; // 0 input's folder, 1 Desktop, 2 Videos, 3 Documents, 4 custom
    QString OutDir;     // custom folder
    QString Prefix;     // name templates with tokens
    QString Suffix;
    int OutputExists = 0; // 0 rename, 1 overwrite, 2 skip
    int VideoEncoder = 0; // cbVideoEncoder index
    int AudioCodec = 0;   // cbAudioCodec index
    QString CRF;          // token values: the quality list's item index, or empty
    QString QP;
    QString CQ;

    static TOutputNamingSettings fromState(const TSettingsState& state);
};

// Everything around the settings: command-line options, the user's system folders, the clock
// of the time-stamp token and the texts.
struct TOutputNamingContext {
    TOutputNamingSettings Settings;
    TRunParams Run;
    QString DesktopDir; // empty when unknown
    QString VideosDir;
    QString DocumentsDir;
    QDateTime Now;                        // the time stamp; invalid means the current local time
    const TAppStrings* Strings = nullptr; // English when null
    // True for a path that names an input of the list (by identity, not by spelling); such a
    // file is never overwritten.
    std::function<bool(const QString&)> IsListedInput;
    // True for a path that an earlier row of this run planned or produced: it counts as an
    // existing file, and it is never overwritten.
    std::function<bool(const QString&)> IsTakenInRun;

    // The system folders of the current user and the current time.
    static TOutputNamingContext system(const TOutputNamingSettings& settings, const TRunParams& run,
                                       const TAppStrings* strings = nullptr);
};

// How naming ended.
enum class TNamingOutcome {
    Named,   // use the path
    Skip,    // the output exists and the rule says skip
    Error,   // the error text says why; the run ends
    Refused, // the row fails with the status text; the error text is the error log's finding
             // (overwrite would replace an output of this run, or the output file is a folder)
};

// What the caller has to do besides using the path.
struct TOutputNamingEffects {
    TNamingOutcome Outcome = TNamingOutcome::Named;
    bool bShowWarning = false;  // show the error text in a warning box
    bool bQuitAfterRun = false; // the unattended output folder failed: end once the run stops
    int ExistsRule = 0;         // the rule for existing files that applies: 0 rename, 1 overwrite, 2 skip
};

// The output path of one row. `status` comes in as the success text and may be replaced
// ("OK - Renamed", "OK - Overwritten", "Skipped", or the refusal); `error` is empty unless the
// outcome is an error or a refusal. Width or height below 0 mean automatic.
QString GetOutputFileName(const TFileListRow& row, const QString& extension, bool isChapter, QString& status,
                          QString& error, int pictureWidth, int pictureHeight,
                          const TOutputNamingContext& ctx, TOutputNamingEffects* effects = nullptr);

// Applies the prefix and suffix templates and the size tokens to a full path, in place.
// Does nothing when both templates are empty.
void ProcessFileName(QString& fileName, int pictureWidth, int pictureHeight,
                     const TOutputNamingSettings& settings, const QDateTime& now = {});

// `fileName` when no such file exists, else the first free name + separator + number (at least
// `digits` digits) + extension, trying 1 ... 100000; empty when every one is taken. Any entry
// of the folder counts as existing (a link that points nowhere too), and so does a name for
// which `taken` answers true.
QString MakeUniqueFileName(const QString& fileName, const QString& separator = QStringLiteral("_"),
                           int digits = 3, const std::function<bool(const QString&)>& taken = {});

// The rule for existing files that applies to this run: the command line's when it gave one,
// else the setting (0 rename, 1 overwrite, 2 skip).
int OutputExistsRule(const TOutputNamingSettings& settings, const TRunParams& run);

// The status text of a row whose overwrite was refused because an earlier row of the run wrote
// that file.
QString OutputTakenStatus(const TAppStrings* strings);

// The status text of a row whose output file, given on the command line, is an existing folder.
QString OutputIsFolderStatus(const TAppStrings* strings);

// Characters that cannot be in a file name (? * : / \ < > |) become `replacement`; with
// `quotes` a double quotation mark becomes an apostrophe first.
QString ReplaceInvalidFileNameChars(const QString& text, const QString& replacement, bool quotes);
