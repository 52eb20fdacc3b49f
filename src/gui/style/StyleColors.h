#pragma once

#include "base/style/StyleColorSet.h"

#include <QColor>
#include <QMetaType>
#include <QString>

// The active style as the program's drawn controls see it. The style manager sets it on the
// application object whenever the style changes; a drawn control reads it while it paints (and
// repaints on the palette change that comes with every switch).
struct TActiveStyle {
    QString Name = QStringLiteral("Windows");
    bool Dark = false;
    bool Windows = true; // the system look
    TStyleColorSet Colors;
};
Q_DECLARE_METATYPE(TActiveStyle)

// The active style; before any style was applied, the system look with the default set.
TActiveStyle CurrentStyle();
// Whether a style was applied yet (before that, CurrentStyle is the bare default set, without
// the colours the windows capture from their designed controls).
bool StylesStarted();
// One colour of the active style's set.
QColor StyleColor(TStyleColor entry);
void SetCurrentStyle(const TActiveStyle& style);
