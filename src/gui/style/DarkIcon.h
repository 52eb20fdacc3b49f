#pragma once

#include <QIcon>
#include <QRgb>

// The dark styles' icon set. Each pixel keeps three quarters of its opacity; besides, the dark
// neutral greys that the program's pictures draw their outlines in (drawn for a light toolbar)
// are turned into the matching light grey, or those outlines would vanish on a dark toolbar.
// Coloured parts and light parts keep their colour.
QRgb DarkIconPixel(QRgb pixel);
QIcon DarkIcon(const QIcon& icon);
