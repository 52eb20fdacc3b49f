#pragma once

#include <QList>
#include <QLocale>
#include <QString>

// One language file that can be offered: it names its language in "INFO"/"LangName_InEnglish".
struct TLangIniListItem {
    QString FileName; // full path
    QString LangName_InEnglish;
    QString LangName_Native;
    QString DisplayName;
};

// The language files of the language folder.
class TLangIniList {
public:
    QString SectionWithDisplayName = QStringLiteral("INFO");
    QString DisplayNameID = QStringLiteral("LangName_InEnglish");
    QList<TLangIniListItem> Items;

    // Adds every "*.<extension>" file directly in `dir` (no subfolders) that names its language;
    // files that do not (junk, UTF-16 without a mark, a missing entry) are left out.
    void AddIniFilesFromDir(const QString& dir, const QString& extension);
    // Lookups compare trimmed texts without regard to case; null when nothing matches.
    const TLangIniListItem* GetItemByNativeName(const QString& name) const;
    const TLangIniListItem* GetItemByShortFileName(const QString& fileName) const;
};

// The language file of a first start for the system's language ("German.ini"), "English.ini" for a
// language without a translation of its own.
QString LanguageFileForLocale(const QLocale& locale);
