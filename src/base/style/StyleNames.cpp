/*
 * Answers questions about a style from its name alone, with constant tables and no other state.
 * The yes/no tests and the colour set index go through StyleFamily, so "Luna Mod" counts as LUNA
 * there. The skin table and the button scheme compare the whole trimmed, upper-cased name instead,
 * so a variant matches only if it is listed itself. An unknown name is no error: each lookup has a
 * fallback.
 */
#include "base/style/StyleNames.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString StyleFamily(const QString& styleName) {
    const QString name = styleName.trimmed().toUpper();
    // "Auric Mod" gives "AURIC". A name that starts with a comma, full stop or colon gives an
    // empty family, which IsWindowsStyle takes as the system look.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == u' ' || c == u',' || c == u'.' || c == u':')
            return name.left(i);
    }
    return name;
}

bool IsDarkStyle(const QString& styleName) {
    static const QStringList dark{u"AURIC"_s,  u"CARBON"_s, u"CHARCOAL"_s, u"TABLETDARK"_s, u"COBALT"_s,
                                  u"GLOSSY"_s, u"GLOW"_s,   u"ONYX"_s,     u"JET"_s};
    return dark.contains(StyleFamily(styleName));
}

bool IsWindowsStyle(const QString& styleName) {
    const QString family = StyleFamily(styleName);
    return family.isEmpty() || family == u"WINDOWS"_s;
}

bool IsAuricStyle(const QString& styleName) {
    return StyleFamily(styleName) == u"AURIC"_s;
}

bool IsTabletDarkStyle(const QString& styleName) {
    return StyleFamily(styleName) == u"TABLETDARK"_s;
}

bool IsCarbonStyle(const QString& styleName) {
    return StyleFamily(styleName) == u"CARBON"_s;
}

bool IsCobaltStyle(const QString& styleName) {
    return StyleFamily(styleName) == u"COBALT"_s;
}

int StyleColorSetIndex(const QString& styleName) {
    // The position in this list is the returned index, so the order must stay that of the sets in
    // TStyleColorTable. The "-" holds place 8, the default set, so that COBALT lands on 9.
    static const QStringList families{u"AURIC"_s,  u"CARBON"_s, u"CHARCOAL"_s,   u"ICEBERG"_s, u"LUNA"_s,
                                      u"SILVER"_s, u"SLATE"_s,  u"TABLETDARK"_s, u"-"_s,       u"COBALT"_s};
    const QString family = StyleFamily(styleName);
    const qsizetype i = family.isEmpty() ? -1 : families.indexOf(family);
    return i < 0 ? 8 : int(i);
}

QString StyleSkinName(const QString& styleName, const QString& currentSkin) {
    if (IsWindowsStyle(styleName))
        return u"main"_s;
    struct TSkinRow {
        const char16_t* Names[2];
        const char16_t* Skin;
    };
    // A null second name marks a row with one spelling; the loop skips it. "CARBON X" matches no
    // row and keeps the current skin, although its family is CARBON.
    static const TSkinRow rows[] = {
        {{u"CARBON", nullptr}, u"Carbon"},
        {{u"AURIC", u"AURIC MOD"}, u"Auric"},
        {{u"CHARCOAL DARK SLATE", u"CHARCOAL DARK SLATE MOD"}, u"Charcoal"},
        {{u"COBALT XEMEDIA", nullptr}, u"Cobalt"},
        {{u"ICEBERG CLASSICO", nullptr}, u"Iceberg"},
        {{u"LUNA", u"LUNA MOD"}, u"Luna"},
        {{u"SILVER", nullptr}, u"Silver"},
        {{u"SLATE CLASSICO", u"SLATE CLASSICO MOD"}, u"Slate"},
        {{u"TABLETDARK", u"TABLET DARK"}, u"TabletDark"},
    };
    const QString name = styleName.trimmed().toUpper();
    for (const TSkinRow& row : rows)
        for (const char16_t* n : row.Names)
            if (n && name == QStringView(n))
                return QString::fromUtf16(row.Skin);
    return currentSkin;
}

QString ButtonSchemeName(const QString& styleName) {
    static const QStringList own{
        u"AURIC MOD"_s,          u"CHARCOAL DARK SLATE MOD"_s, u"ICEBERG CLASSICO"_s, u"LUNA MOD"_s,
        u"SLATE CLASSICO MOD"_s, u"COBALT XEMEDIA"_s,          u"GLOSSY"_s,           u"JET"_s};
    const QString name = styleName.trimmed().toUpper();
    // The plain "AURIC" stops here, while "AURIC MOD" goes on.
    if (!own.contains(name))
        return QString();
    static const QStringList prefixes{u"AQUALIGHT"_s, u"AURIC"_s, u"CARBON"_s,        u"CHARCOALDARK"_s,
                                      u"ICEBERG"_s,   u"LUNA"_s,  u"SLATECLASSICO"_s, u"COBALTXEMEDIA"_s,
                                      u"GLOSSY"_s,    u"JET"_s};
    // The prefixes contain no blanks, so the name loses its own first: "CHARCOAL DARK SLATE MOD"
    // becomes "CHARCOALDARKSLATEMOD" and yields "CHARCOALDARK". A name added to the list above
    // also needs a matching prefix, or it ends with the empty result.
    QString compact = name;
    compact.remove(u' ');
    for (const QString& prefix : prefixes)
        if (compact.startsWith(prefix))
            return prefix;
    return QString();
}
