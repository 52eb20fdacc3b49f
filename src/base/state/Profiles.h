#pragma once

#include "base/core/WriteResult.h"

#include <QList>
#include <QString>
#include <QStringList>

class TAppStrings;
class TSettingsState;

// One entry of the profile list.
struct TProfileInfo {
    QString ShortFileName;    // file name without directory
    QString DisplayName;      // "DisplayName", or the file name without directory and extension
    double SortIndex = -1.0;  // "SortIndex" ("." or "," as separator); -1 when missing or unparsable
    QString ProfileType;      // not filled
    int BgColor = 16777215;   // "BgColor", red in the low byte; white by default
    int FontColor = 16777215; // "FontColor"
};

// Writes every encoder setting of state to fileName (UTF-8 with byte-order mark, atomically):
// sections MAIN, Video, Video_H264_x264, Video_H265_x265, Video_H264_Nvidia, Video_H265_Nvidia,
// Video_Xvid, Video_Filters, Video_Filters_User, Audio, Additional, Additional_User. Keys that
// an existing file has beyond these stay. profileType: "user" or "last"; sortIndex is written
// only when not empty (user profiles: number of listed profiles − 1000). A failure names the
// file and the reason; the previous file is then untouched.
TWriteResult SaveProfile(const TSettingsState& state, const QString& fileName, const QString& profileType,
                         const QString& sortIndex = {}, const TAppStrings* strings = nullptr);

// Reads a profile into state, key by key; a missing key leaves its setting as it is, values
// out of range fall back by the profile's rules. Does nothing (returns false) when the file
// does not exist. strings: the language whose "Auto" the number boxes show (English if null).
bool LoadProfile(TSettingsState& state, const QString& fileName, const TAppStrings* strings = nullptr);

// Appends an entry for fileName when its MAIN section names this program ("AppName" "Vidarro"
// and "AppVer" "2.0", letter case ignored). True when appended.
bool AP_AddProfile(QList<TProfileInfo>& profiles, const QString& fileName);

// Sorts by SortIndex, ascending, with the classic in-place quicksort (equal indexes may swap).
void SortProfiles(QList<TProfileInfo>& profiles);

// Rebuilds the profile list from the "*.ini" files directly in profilesDir (by name, the
// last-session file left out) and returns the drop-down items: "The last session settings",
// "Encoder default settings", then the display names in SortIndex order with "\n" and "\t"
// turned into a line break and a tab.
QStringList GetProfiles(QList<TProfileInfo>& profiles, const QString& profilesDir,
                        const QString& lastProfileFile, const TAppStrings* strings = nullptr);

// The file that choosing drop-down item `index` loads: 0 the last-session file; 1 none (the
// encoder defaults, empty result); higher the entry index − 2 in profilesDir, the first entry
// for an index beyond the list (empty when the list is empty).
QString ProfileFileOfItem(const QList<TProfileInfo>& profiles, const QString& profilesDir,
                          const QString& lastProfileFile, int index);
