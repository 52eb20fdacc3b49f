/*
 * Asks the desktop's file manager over D-Bus to show a file or its properties, and hands plain
 * opening to QDesktopServices. Both file manager requests share one helper, whose result tells
 * whether the request was answered; only showing a file has a fallback.
 */
#include "gui/widgets/DesktopIntegration.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Returns true only for a proper reply. No session bus, no registered service, an error reply or
// no answer within 3000 ms all give false. The call blocks, so the calling thread can stand still
// for those 3 seconds.
bool callFileManager(const QString& method, const QString& file) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QString service = u"org.freedesktop.FileManager1"_s;
    if (!bus.interface()->isServiceRegistered(service).value())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(service, u"/org/freedesktop/FileManager1"_s,
                                                       u"org.freedesktop.FileManager1"_s, method);
    call << QStringList{QUrl::fromLocalFile(file).toString()} << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

void ShowFileInFileManager(const QString& file) {
    if (QFileInfo::exists(file) && callFileManager(u"ShowItems"_s, file))
        return;
    // Also reached when the file does not exist; then the folder from its path is opened.
    OpenWithDefaultHandler(QFileInfo(file).absolutePath());
}

bool ShowFileProperties(const QString& file) {
    return QFileInfo::exists(file) && callFileManager(u"ShowItemProperties"_s, file);
}

void OpenWithDefaultHandler(const QString& pathOrUrl) {
    // Text containing :// is parsed as a URL, everything else is taken as a local path, so paths
    // with spaces or # need no escaping.
    const QUrl url = pathOrUrl.contains(u"://"_s) ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl);
    QDesktopServices::openUrl(url);
}
