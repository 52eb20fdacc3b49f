#pragma once

#include <QColor>

// Colour arithmetic shared by the drawn controls and the lists; every channel is clamped to
// 0 … 255.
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
// Relative luminance 0 … 1 (sRGB weights), for telling light colours from dark ones.
double ColorLuminance(const QColor& c);
