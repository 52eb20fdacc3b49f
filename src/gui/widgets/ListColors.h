#pragma once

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

    static TListColorSet light();
    static TListColorSet dark();
};

// Colour arithmetic shared by the list drawings; every channel is clamped to 0 … 255.
QColor GreyColor(int n);
// Each channel x becomes x − trunc(x × p / 100); a negative p brightens.
QColor DarkenColor(const QColor& c, int p);
// Each channel x becomes x + trunc(x × p / 100).
QColor BrightenColor(const QColor& c, int p);
// Each channel moves p % of its distance towards white (away from it for negative p), rounded
// half to even.
QColor PaleColor(const QColor& c, int p);
// Adds dh to the hue (0 … 360), ds to the saturation and dl to the lightness (0 … 100), each
// clamped to its range.
QColor ShiftHsl(const QColor& c, int dh, int ds, int dl);
