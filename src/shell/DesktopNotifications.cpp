#include "shell/DesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

DesktopNotifications::DesktopNotifications(QObject *parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                SLOT(actionInvoked(uint, QString)));
    bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                SLOT(notificationClosed(uint, uint)));
}

void DesktopNotifications::announce(const AlarmNotice &notice)
{
    m_delivered = false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(2))); // critical: stays until seen
    hints.insert(QStringLiteral("category"), QStringLiteral("device.error"));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("gc7comm"));
    call << QStringLiteral("GC7comm") << uint(0) << QStringLiteral("gc7comm") << notice.title << notice.body
         << QStringList{QStringLiteral("default"), QStringLiteral("Alarm öffnen")} << hints << int(-1);
    // The service answers at once; a desktop without one answers an error
    // just as fast. Not waited for longer than a moment.
    const QDBusReply<uint> reply = bus.call(call, QDBus::Block, 2000);
    if (!reply.isValid())
        return;
    m_ours.insert(reply.value());
    m_delivered = true;
}

void DesktopNotifications::actionInvoked(uint id, const QString &action)
{
    if (!m_ours.contains(id) || action != QStringLiteral("default"))
        return;
    if (activated)
        activated();
}

void DesktopNotifications::notificationClosed(uint id, uint)
{
    m_ours.remove(id);
}
