/*
 * Looks an icon up by theme name, with a bundled SVG resource standing behind it.
 */
#include "gui/widgets/ActionIcon.h"

using namespace Qt::StringLiterals;

QIcon ActionIcon(const QString& themeName, const QString& fallback) {
    const QIcon bundled(u":/icons/"_s + fallback + u".svg"_s);
    if (themeName.isEmpty())
        return bundled;
    return QIcon::fromTheme(themeName, bundled);
}
