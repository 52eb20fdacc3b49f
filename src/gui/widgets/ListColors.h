#pragma once

#include "base/style/ColorMath.h"
#include "base/style/PanelColors.h"

#include <QColor>
#include <QString>

// The colours the settings lists are drawn in: what they need of the active visual style. The
// style machinery fills one from the chosen style; until then the light and dark defaults serve.
struct TListColorSet {
    QString StyleName;        // normalized family name ("", "WINDOWS", "CARBON", ...)
    bool DarkStyle = false;   // the style is one of the dark families
    bool WindowsStyle = true; // the system look
    QColor ListBackground;    // entry 4 of the style's colour set: the lists' cell background
    QColor ListText;          // text of unselected cells
    QColor Highlight;         // system highlight
    QColor HighlightText;     // system highlight text
    QColor WindowText;        // system window text (profile list of the light styles)
    TColumnListLines Lines;   // the multi-column lists' grid lines

    static TListColorSet light();
    static TListColorSet dark();
};

// The colour helpers (GreyColor, DarkenColor, ...) come with the style colours.
