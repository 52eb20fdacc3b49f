/*
 * Collects the language files of a folder and picks a file name for a locale. Each candidate file
 * is loaded to read the language names from it, and the lookups then scan Items in order and
 * return the first match. The returned pointers lead into Items, so they hold only until that list
 * changes. LanguageFileForLocale does not use the list: it gives a bare file name, suitable for
 * GetItemByShortFileName, without checking that such a file exists.
 */
#include "base/core/LangIniList.h"

#include "base/core/QepMemIniFile.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

bool sameText(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

void TLangIniList::AddIniFilesFromDir(const QString& dir, const QString& extension) {
    const QDir d(dir);
    if (!d.exists())
        return;
    for (const QFileInfo& file : d.entryInfoList({u"*."_s + extension}, QDir::Files, QDir::NoSort)) {
        // This constructor takes the encoding from a byte order mark and otherwise assumes the
        // system's 8-bit encoding.
        const TQepMemIniFile ini(file.absoluteFilePath());
        const QString name = ini.ReadString(SectionWithDisplayName, DisplayNameID, QString());
        if (!ini.Loaded() || name.trimmed().isEmpty())
            continue;
        // The text under DisplayNameID fills both LangName_InEnglish and DisplayName. A file
        // without a native name is still added, with that field empty.
        Items.append({file.absoluteFilePath(), name,
                      ini.ReadString(SectionWithDisplayName, u"LangName_Native"_s, QString()), name});
    }
}

const TLangIniListItem* TLangIniList::GetItemByNativeName(const QString& name) const {
    for (const TLangIniListItem& item : Items)
        if (sameText(item.LangName_Native, name))
            return &item;
    return nullptr;
}

const TLangIniListItem* TLangIniList::GetItemByShortFileName(const QString& fileName) const {
    for (const TLangIniListItem& item : Items)
        if (sameText(QFileInfo(item.FileName).fileName(), fileName))
            return &item;
    return nullptr;
}

QString LanguageFileForLocale(const QLocale& locale) {
    struct TEntry {
        QLocale::Language Language;
        const char16_t* File;
    };
    // Some languages share a file: both Norwegian forms use "Norwegian.ini", Serbian and Bosnian
    // use "Croatian.ini".
    static const TEntry kFiles[] = {
        {QLocale::Arabic, u"Arabic.ini"},
        {QLocale::Bulgarian, u"Bulgarian.ini"},
        {QLocale::Chinese, u"Chinese_Simplified.ini"},
        {QLocale::Czech, u"Czech.ini"},
        {QLocale::Danish, u"Danish.ini"},
        {QLocale::German, u"German.ini"},
        {QLocale::Greek, u"Greek.ini"},
        {QLocale::Spanish, u"Spanish.ini"},
        {QLocale::Finnish, u"Finnish.ini"},
        {QLocale::French, u"French.ini"},
        {QLocale::Hebrew, u"Hebrew.ini"},
        {QLocale::Hungarian, u"Hungarian.ini"},
        {QLocale::Icelandic, u"Icelandic.ini"},
        {QLocale::Italian, u"Italian.ini"},
        {QLocale::Japanese, u"Japanese.ini"},
        {QLocale::Korean, u"Korean.ini"},
        {QLocale::Dutch, u"Dutch.ini"},
        {QLocale::NorwegianBokmal, u"Norwegian.ini"},
        {QLocale::NorwegianNynorsk, u"Norwegian.ini"},
        {QLocale::Polish, u"Polish.ini"},
        {QLocale::Portuguese, u"Portuguese_BR.ini"},
        {QLocale::Romanian, u"Romanian.ini"},
        {QLocale::Russian, u"Russian.ini"},
        {QLocale::Croatian, u"Croatian.ini"},
        {QLocale::Serbian, u"Croatian.ini"},
        {QLocale::Bosnian, u"Croatian.ini"},
        {QLocale::Slovak, u"Slovak.ini"},
        {QLocale::Albanian, u"Albanian.ini"},
        {QLocale::Swedish, u"Swedish.ini"},
        {QLocale::Thai, u"Thai.ini"},
        {QLocale::Turkish, u"Turkish.ini"},
        {QLocale::Ukrainian, u"Ukrainian.ini"},
        {QLocale::Belarusian, u"Belarusian.ini"},
        {QLocale::Slovenian, u"Slovenian.ini"},
        {QLocale::Estonian, u"Estonian.ini"},
        {QLocale::Latvian, u"Latvian.ini"},
        {QLocale::Lithuanian, u"Lithuanian.ini"},
        {QLocale::Vietnamese, u"Vietnamese.ini"},
    };
    // Only the language is compared, not the territory or script, so a locale of Portugal also
    // gets "Portuguese_BR.ini".
    for (const TEntry& e : kFiles)
        if (e.Language == locale.language())
            return QString::fromUtf16(e.File);
    return u"English.ini"_s;
}
