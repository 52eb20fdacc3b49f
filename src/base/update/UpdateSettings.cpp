/*
 * Keeps the two addresses of the update check in one ini section, with load and save using the
 * same keys so that saved values are found again.
 */
#include "base/update/UpdateSettings.h"

#include "base/core/QepMemIniFile.h"

QString TUpdateSettings::DefaultVersionFileUrl() {
    return QStringLiteral("https://vidarro.org/download/vidarro_version.ini");
}

QString TUpdateSettings::DefaultDownloadPageUrl() {
    return QStringLiteral("https://vidarro.org/download/");
}

void TUpdateSettings::load(const TQepMemIniFile& ini, const QString& section) {
    // The current address is also the default handed to ReadString, which covers a missing key;
    // the test after trimming covers a key whose value is blank.
    const QString versionFile =
        ini.ReadString(section, QStringLiteral("VersionFileUrl"), VersionFileUrl).trimmed();
    if (!versionFile.isEmpty())
        VersionFileUrl = versionFile;
    const QString downloadPage =
        ini.ReadString(section, QStringLiteral("DownloadPageUrl"), DownloadPageUrl).trimmed();
    if (!downloadPage.isEmpty())
        DownloadPageUrl = downloadPage;
}

void TUpdateSettings::save(TQepMemIniFile& ini, const QString& section) const {
    ini.WriteString(section, QStringLiteral("VersionFileUrl"), VersionFileUrl);
    ini.WriteString(section, QStringLiteral("DownloadPageUrl"), DownloadPageUrl);
}
