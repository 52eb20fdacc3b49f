#pragma once

#include <QString>

class TAppStrings;

// The states of the update check, each with its colours in the window.
enum class TUpdateStatus { StatusNone, StatusNoUpdates, StatusFailed, StatusUpdateAvailable };

// What the window shows after a check.
struct TUpdateCheckOutcome {
    TUpdateStatus Status = TUpdateStatus::StatusNone;
    QString Text;          // the whole content of the status box, line breaks expanded
    QString LatestVersion; // the latest version label, empty when unknown
    bool ShowDownload = false;
};

// The program's own version as the version file compares it.
QString UpdateCheckOwnVersion();

// Reads the fetched version file (empty: nothing could be fetched) against `ownVersion`. The
// versions are compared as texts, character by character: "10.0" is older than "2.0".
TUpdateCheckOutcome EvaluateVersionText(const QString& fetched, const QString& ownVersion,
                                        const TAppStrings& strings);

// The text of `key` in the table, expanded for showing (ExpandAppString).
QString ExpandUpdateText(const TAppStrings& strings, const QString& key);
