#pragma once

#include <QString>

class TQepMemIniFile;

// Where the update check looks: the version file and the download page it offers.
struct TUpdateSettings {
    QString VersionFileUrl = DefaultVersionFileUrl();
    QString DownloadPageUrl = DefaultDownloadPageUrl();

    static QString DefaultVersionFileUrl();
    static QString DefaultDownloadPageUrl();

    // Reads the two addresses from `section` ("VersionFileUrl", "DownloadPageUrl"); a missing or
    // blank value keeps the current one.
    void load(const TQepMemIniFile& ini, const QString& section);
    void save(TQepMemIniFile& ini, const QString& section) const;
};
