/*
 * Supplies the fixed name and version texts; the full form adds the pointer width of the running
 * build.
 */
#include "base/core/Version.h"

QString appName() {
    return QStringLiteral("Vidarro");
}

QString appVersion() {
    return QStringLiteral("2.0 BETA 1");
}

QString appFullVersion() {
    const QString bits = sizeof(void*) == 8 ? QStringLiteral("64-bit") : QStringLiteral("32-bit");
    return appName() + u' ' + appVersion() + QStringLiteral("  [") + bits + u']';
}
