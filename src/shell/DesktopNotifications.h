#pragma once

#include "shell/AlarmWatch.h"

#include <QObject>
#include <QSet>

// New alarm messages on the desktop: the freedesktop notification service
// over the session bus (org.freedesktop.Notifications), with the program's
// icon and one action, so that clicking the notice brings the console to the
// front with "Alarm" open (`activated`). A desktop without the service (or
// without a session bus) shows nothing; the tray's count and the status bar
// still tell.
class DesktopNotifications : public QObject, public AlarmAnnouncer
{
    Q_OBJECT

public:
    explicit DesktopNotifications(QObject *parent = nullptr);

    void announce(const AlarmNotice &notice) override;
    // Whether a notice reached the service (its answer comes later than
    // announce() returns).
    bool delivered() const { return m_delivered; }

private slots:
    void actionInvoked(uint id, const QString &action);
    void notificationClosed(uint id, uint reason);

private:
    QSet<uint> m_ours; // the notices shown and not closed
    bool m_delivered = false;
};
