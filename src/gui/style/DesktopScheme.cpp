/*
 * Asks the desktop for its light or dark preference from two sources, the settings portal over
 * D-Bus and the GTK theme name. DesktopPrefersDark fetches both and leaves the decision to
 * PrefersDarkScheme. A source that fails gives -1 or, for the theme, an empty name, so the rule
 * gets its two inputs either way.
 */
#include "gui/style/DesktopScheme.h"

#include "base/style/DarkMode.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

int PortalColorScheme() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return -1;
    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.portal.Desktop"_s,
                                                       u"/org/freedesktop/portal/desktop"_s,
                                                       u"org.freedesktop.portal.Settings"_s, u"Read"_s);
    call << u"org.freedesktop.appearance"_s << u"color-scheme"_s;
    // The portal may be slow to start; the program starts in the system look after a second.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 1000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return -1;
    // The value comes as a variant, wrapped once more by older portals.
    QVariant v = reply.arguments().first();
    while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = v.toUInt(&ok);
    // A value that is no number also ends in -1, so it counts the same as a missing portal.
    return ok ? int(scheme) : -1;
}

QString GtkThemeName() {
    const QString env = qEnvironmentVariable("GTK_THEME");
    if (!env.isEmpty())
        return env.section(u':', 0, 0); // "Adwaita:dark" names a variant after the colon
    const QString file =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/gtk-3.0/settings.ini"_s;
    const QSettings settings(file, QSettings::IniFormat);
    return settings.value(u"Settings/gtk-theme-name"_s).toString();
}

bool DesktopPrefersDark() {
    QString gtk = GtkThemeName();
    const QString env = qEnvironmentVariable("GTK_THEME");
    // GtkThemeName cuts the variant off, so it is put back as a suffix: "Adwaita:dark" gives
    // "Adwaita" there and "Adwaita-dark" here.
    if (env.section(u':', 1).compare(u"dark"_s, Qt::CaseInsensitive) == 0)
        gtk += u"-dark"_s;
    return PrefersDarkScheme(PortalColorScheme(), gtk);
}
