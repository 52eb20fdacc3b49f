/*
 * Moves the file information window's size, page and view between the struct and its INI section;
 * load checks each value before taking it over, save writes the fields as they stand.
 */
#include "base/state/FileInfoSettings.h"

#include "base/core/QepMemIniFile.h"

#include <QStringList>

void TFileInfoSettings::load(const TQepMemIniFile& ini) {
    const QString s = section();
    const int w = ini.ReadInteger(s, QStringLiteral("Width"), Width);
    const int h = ini.ReadInteger(s, QStringLiteral("Height"), Height);
    // Accepts 1 to 19999; a value outside, such as 0 or 20000, leaves the present width rather
    // than being clamped.
    if (w > 0 && w < 20000)
        Width = w;
    if (h > 0 && h < 20000)
        Height = h;
    if (ini.ValueExists(s, QStringLiteral("ActiveTab"))) {
        const QString tab = ini.ReadString(s, QStringLiteral("ActiveTab"), ActiveTab).trimmed();
        // Set first so that a word matching no name ends as Basic. A match stores the list's own
        // spelling, so "hex" becomes "HEX".
        ActiveTab = QStringLiteral("Basic");
        for (const QString& name : {QStringLiteral("Basic"), QStringLiteral("MediaInfo"),
                                    QStringLiteral("FFprobe"), QStringLiteral("HEX")})
            if (tab.compare(name, Qt::CaseInsensitive) == 0)
                ActiveTab = name;
    }
    const QString view = ini.ReadString(s, QStringLiteral("MediaInfoTab"), MediaInfoTab).trimmed();
    for (const QString& name : {QStringLiteral("HTML"), QStringLiteral("TXT"), QStringLiteral("JSON")})
        if (view.compare(name, Qt::CaseInsensitive) == 0)
            MediaInfoTab = name;
}

void TFileInfoSettings::save(TQepMemIniFile& ini) const {
    const QString s = section();
    ini.WriteInteger(s, QStringLiteral("Width"), Width);
    ini.WriteInteger(s, QStringLiteral("Height"), Height);
    ini.WriteString(s, QStringLiteral("ActiveTab"), ActiveTab);
    ini.WriteString(s, QStringLiteral("MediaInfoTab"), MediaInfoTab);
}
