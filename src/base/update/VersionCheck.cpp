/*
 * Turns the text of a fetched version file into what the update window shows. EvaluateVersionText
 * first rules out an empty fetch, then a text without a usable version, and only then compares
 * versions. The messages come from the string table through ExpandUpdateText, while the version
 * and release date are inserted as the file gives them.
 */
#include "base/update/VersionCheck.h"

#include "base/core/AppStrings.h"
#include "base/core/QepMemIniFile.h"

QString UpdateCheckOwnVersion() {
    return QStringLiteral("2.0");
}

QString ExpandUpdateText(const TAppStrings& strings, const QString& key) {
    return ExpandAppString(strings.text(key));
}

TUpdateCheckOutcome EvaluateVersionText(const QString& fetched, const QString& ownVersion,
                                        const TAppStrings& strings) {
    TUpdateCheckOutcome outcome;
    const QString checking = ExpandUpdateText(strings, QStringLiteral("CheckUpdate.CheckingUpdates"));
    if (fetched.isEmpty()) {
        outcome.Status = TUpdateStatus::StatusFailed;
        outcome.Text = ExpandUpdateText(strings, QStringLiteral("CheckUpdate.ConnectionFailed"));
        return outcome;
    }
    TQepMemIniFile ini{QString()};
    ini.SetText(fetched);
    const QString section = QStringLiteral("VersionInfo");
    const QString latest = ini.ReadString(section, QStringLiteral("LastVersion"), QString());
    // A server may answer with some other text, such as an HTML page; without the section or a
    // version it counts as a failed check, with its own message.
    if (!ini.SectionExists(section) || latest.isEmpty()) {
        outcome.Status = TUpdateStatus::StatusFailed;
        outcome.Text = ExpandUpdateText(strings, QStringLiteral("CheckUpdate.CannotCheck"));
        return outcome;
    }
    // Only the sign matters. Against "2.0", "2.0.1" is newer because it is longer, "1.9" is older
    // at its first character, and "2.00" counts as newer, not equal.
    const int order = QString::compare(latest, ownVersion, Qt::CaseSensitive);
    if (order == 0) {
        outcome.Status = TUpdateStatus::StatusNoUpdates;
        outcome.Text = ExpandUpdateText(strings, QStringLiteral("CheckUpdate.NoUpdates"));
        outcome.LatestVersion = latest;
    } else if (order > 0) {
        outcome.Status = TUpdateStatus::StatusUpdateAvailable;
        outcome.Text = ExpandUpdateText(strings, QStringLiteral("CheckUpdate.UpdatesAvailable")) +
                       QStringLiteral("\n\nLatestVersion=") + latest + QStringLiteral("\nReleaseDate=") +
                       ini.ReadString(section, QStringLiteral("ReleaseDate"), QString());
        outcome.LatestVersion = latest;
        outcome.ShowDownload = true;
    } else {
        // An older version on the server: the box keeps what it showed, the check and the file.
        outcome.Status = TUpdateStatus::StatusNone;
        outcome.Text = checking + u'\n' + fetched;
    }
    return outcome;
}
