#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The colours that change with a dark style beyond the colour sets: hint windows, ordinary
// text on the window, and the icons of the dark icon set.

struct THintColors {
    QColor Background;
    QColor Text;
    QColor Border;
};

// The hint window's light or dark colour mode.
THintColors HintColors(bool dark);
// Text on a window of the light or dark styles (labels the windows colour themselves).
QColor WindowTextColor(bool dark);
// A pixel's alpha in the dark icon set: round(alpha × 191 / 256), so opaque becomes 190.
int DarkIconAlpha(int alpha);

// The desktop's colour preference: the settings portal's "color-scheme" (1 prefers dark, 2 prefers
// light, 0 or -1 for none or unknown) decides; without a preference a GTK theme whose name ends
// in "-dark" does.
bool PrefersDarkScheme(int portalColorScheme, const QString& gtkThemeName);
// The style a first start on a dark desktop opens in: "Carbon" when it is offered, else the
// first dark style of the list, else the system look (empty).
QString DarkStartStyle(const QStringList& styleNames);
