#pragma once

#include <QString>

// What a style's name says about it. The tests work on the style family: the name upper-cased
// and trimmed, cut before its first blank, comma, full stop or colon.
QString StyleFamily(const QString& styleName);

// One of AURIC, CARBON, CHARCOAL, TABLETDARK, COBALT, GLOSSY, GLOW, ONYX, JET.
bool IsDarkStyle(const QString& styleName);
// The system look: an empty family or WINDOWS.
bool IsWindowsStyle(const QString& styleName);
bool IsAuricStyle(const QString& styleName);
bool IsTabletDarkStyle(const QString& styleName);
bool IsCarbonStyle(const QString& styleName);
bool IsCobaltStyle(const QString& styleName);

// The colour set of a style name's family: 0 AURIC, 1 CARBON, 2 CHARCOAL, 3 ICEBERG, 4 LUNA,
// 5 SILVER, 6 SLATE, 7 TABLETDARK, 9 COBALT; 8 (the default set) for everything else.
int StyleColorSetIndex(const QString& styleName);

// The toolbar skin that goes with a style name (whole name, upper-cased): "main" for the system
// look, one of the nine named skins, or `currentSkin` for a name the table does not know.
QString StyleSkinName(const QString& styleName, const QString& currentSkin);

// The push-button colour scheme of a style, "" when the style's own drawing is kept: only some
// styles give buttons a scheme of their own (named after the matching prefix).
QString ButtonSchemeName(const QString& styleName);
