/*
 * Sends alarm notices to the desktop's notification service over the session bus and turns a click
 * on one of them into a call of `activated`. The constructor subscribes to the service's
 * ActionInvoked and NotificationClosed signals. announce sends Notify without waiting, and the
 * reply later adds the returned id to m_ours and sets m_delivered. actionInvoked reacts only to
 * ids in m_ours with the "default" action, and notificationClosed drops the id, so clicks on other
 * programs' notices are ignored.
 */
#include "shell/DesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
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
    // Cleared first, so a missing bus or an error reply leaves it false; only a successful reply
    // sets it, and that happens after this call has returned.
    m_delivered = false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(2))); // critical: stays until seen
    hints.insert(QStringLiteral("category"), QStringLiteral("device.error"));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("gc7comm"));
    // Notify's arguments in order: application name, 0 to open a new notice rather than replace
    // one, icon name, summary, body, action key/label pairs, hints, and -1 for the server's own
    // timeout.
    call << QStringLiteral("GC7comm") << uint(0) << QStringLiteral("gc7comm") << notice.title << notice.body
         << QStringList{QStringLiteral("default"), QStringLiteral("Alarm öffnen")} << hints << int(-1);
    // Not waited for: a desktop that starts its notification service on
    // the first call may take a while, and the windows go on meanwhile.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 10000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        const QDBusPendingReply<uint> reply = *finished;
        finished->deleteLater();
        if (reply.isError())
            return;
        m_ours.insert(reply.value());
        m_delivered = true;
    });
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
