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
    // True for a path that is an input of the list; such a file is never overwritten.
    std::function<bool(const QString&)> IsListedInput;

    // The system folders of the current user and the current time.
    static TOutputNamingContext system(const TOutputNamingSettings& settings, const TRunParams& run,
                                       const TAppStrings* strings = nullptr);
};

// What the caller has to do besides using the path.
struct TOutputNamingEffects {
    bool bShowWarning = false;  // show the error text in a warning box
    bool bQuitAfterRun = false; // the unattended output folder failed: end once the run stops
    bool bSkip = false;         // the output exists and the rule says skip
};

// The output path of one row. `status` comes in as the success text and may be replaced
// ("OK - Renamed", "OK - Overwritten", "Skipped"); `error` is empty on success, "skip" when the
// row is to be skipped, or a message. Width or height below 0 mean automatic.
QString GetOutputFileName(const TFileListRow& row, const QString& extension, bool isChapter, QString& status,
                          QString& error, int pictureWidth, int pictureHeight,
                          const TOutputNamingContext& ctx, TOutputNamingEffects* effects = nullptr);

// Applies the prefix and suffix templates and the size tokens to a full path, in place.
// Does nothing when both templates are empty.
void ProcessFileName(QString& fileName, int pictureWidth, int pictureHeight,
                     const TOutputNamingSettings& settings, const QDateTime& now = {});

// `fileName` when no such file exists, else the first free name + separator + number (at least
// `digits` digits) + extension, trying 1 ... 100000; empty when every one is taken.
QString MakeUniqueFileName(const QString& fileName, const QString& separator = QStringLiteral("_"),
                           int digits = 3);

// Characters that cannot be in a file name (? * : / \ < > |) become `replacement`; with
// `quotes` a double quotation mark becomes an apostrophe first.
QString ReplaceInvalidFileNameChars(const QString& text, const QString& replacement, bool quotes);
