#pragma once

#include <QString>

class TQepMemIniFile;

// What the file information window keeps between runs (section "FileInfo"): its size, the page
// shown and the MediaInfo view shown.
struct TFileInfoSettings {
    int Width = 900;
    int Height = 680;
    QString ActiveTab = QStringLiteral("Basic");   // "Basic", "MediaInfo", "FFprobe" or "HEX"
    QString MediaInfoTab = QStringLiteral("HTML"); // "HTML", "TXT" or "JSON"

    static QString section() { return QStringLiteral("FileInfo"); }
    // Missing keys keep the current values; a page name that is none of the four reads as
    // "Basic", a view name that is none of the three keeps the current view. Case is ignored.
    void load(const TQepMemIniFile& ini);
    void save(TQepMemIniFile& ini) const;
};
