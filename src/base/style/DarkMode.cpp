/*
 * Picks light or dark colours for hints and window text, scales icon alpha, and decides from
 * desktop settings and style names whether and how to start dark.
 */
#include "base/style/DarkMode.h"

#include "base/style/StyleNames.h"

#include <QStringList>

#include <cmath>

THintColors HintColors(bool dark) {
    if (dark)
        return {QColor(43, 43, 43), QColor(220, 220, 220), QColor(90, 90, 90)};
    return {QColor(255, 255, 225), QColor(0, 0, 0), QColor(118, 118, 118)};
}

QColor WindowTextColor(bool dark) {
    return dark ? QColor(220, 220, 220) : QColor(0, 0, 0);
}

int DarkIconAlpha(int alpha) {
    // lround rounds halves away from zero: alpha 128 gives 95.5 and becomes 96.
    return int(std::lround(alpha * 191.0 / 256.0));
}

bool PrefersDarkScheme(int portalColorScheme, const QString& gtkThemeName) {
    if (portalColorScheme == 1)
        return true;
    if (portalColorScheme == 2)
        return false;
    return gtkThemeName.trimmed().endsWith(QStringLiteral("-dark"), Qt::CaseInsensitive);
}

QString DarkStartStyle(const QStringList& styleNames) {
    // The whole list is searched for this name first, so an earlier dark style does not win over
    // it.
    for (const QString& name : styleNames)
        if (name.compare(QStringLiteral("Carbon"), Qt::CaseInsensitive) == 0)
            return name;
    for (const QString& name : styleNames)
        if (IsDarkStyle(name))
            return name;
    return QString();
}
