/*
 * Derives list line colours and audio panel colours from a style's name and a few base colours,
 * using the percentage shades of the colour arithmetic. Both functions depend only on their
 * arguments.
 */
#include "base/style/PanelColors.h"

#include "base/style/ColorMath.h"
#include "base/style/StyleNames.h"

TColumnListLines ColumnListLines(const TStyleColorSet& set, const QString& styleName,
                                 const QColor& highlight) {
    TColumnListLines lines;
    lines.Vertical = DarkenColor(set.color(TStyleColor::GridLines), 5);
    // The named styles are tested before the general dark test, so a style that passes both gets
    // its own shade.
    if (IsTabletDarkStyle(styleName) || IsAuricStyle(styleName))
        lines.Selected = highlight;
    else if (IsCarbonStyle(styleName))
        lines.Selected = BrightenColor(highlight, 20);
    else if (IsDarkStyle(styleName))
        lines.Selected = BrightenColor(highlight, 15);
    else
        lines.Selected = DarkenColor(highlight, 15);
    if (IsWindowsStyle(styleName))
        lines.Horizontal = lines.Vertical;
    return lines;
}

TAudioPanelColors AudioPanelColors(const QString& styleName, const QColor& buttonFace,
                                   const QColor& buttonShadow) {
    TAudioPanelColors c;
    const bool dark = IsDarkStyle(styleName);
    // A negative percentage moves away from white: a light face of 240 becomes 235, while a dark
    // face of 45 rises to 53. NoneText is computed from this result, so it must be set first.
    c.Background = PaleColor(buttonFace, dark ? 4 : -32);
    if (IsCobaltStyle(styleName))
        c.NoneText = BrightenColor(c.Background, 150);
    else if (dark)
        c.NoneText = BrightenColor(c.Background, 60);
    else
        c.NoneText = DarkenColor(c.Background, 35);
    c.Border = IsWindowsStyle(styleName) ? GreyColor(185) : buttonShadow;
    c.AacEncoderBackground = PaleColor(buttonFace, dark ? 15 : 35);
    return c;
}
