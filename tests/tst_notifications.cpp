// The alarm notices on a real session bus (the test runs under
// dbus-run-session): a small notification service of the test's own takes
// what the program sends, and clicking a notice calls the program back.
#include "controller/AlarmRing.h"
#include "controller/ControllerImage.h"
#include "pages/PageClock.h"
#include "shell/AlarmWatch.h"
#include "shell/DesktopNotifications.h"
#include "support/DemoController.h"
#include "support/LinkTestSupport.h"
#include "support/QuietSteps.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTest>
#include <QVariantMap>

// The desktop's notification service, as small as it gets.
class NotificationListener : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown
    {
        QString app, summary, body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Shown> shown;

public slots:
    uint Notify(const QString &app, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int)
    {
        shown.append({app, summary, body, actions, hints});
        return uint(100 + shown.size());
    }

signals:
    void ActionInvoked(uint id, const QString &action_key);
    void NotificationClosed(uint id, uint reason);
};

class TestNotifications : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            QFAIL("no session bus: the test runs under dbus-run-session");
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_listener,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        PrepareQuickLink();
        SetPageClock([] { return QDateTime(QDate(2026, 12, 14), QTime(6, 30)); });
    }
    void cleanup() { StopDemoController(); }

    // A message raised in the controller reaches the desktop once, naming the
    // controller, the source and the message; clicking it calls back, a
    // click on another program's notice does not.
    void watchAnnouncesOnTheDesktop()
    {
        StartDemoController();
        HistoryLocation memory;
        memory.path = QStringLiteral(":memory:");
        HistoryStore store(memory);
        DesktopNotifications desktop;
        int activated = 0;
        desktop.activated = [&activated] { ++activated; };
        AlarmWatch watch([&store] { return &store; }, &desktop);
        const auto readOnce = [&watch] { ReadToEnd(watch); };
        readOnce();
        RaiseAlarm(*ControllerImage, QStringLiteral("Haus 3"), QStringLiteral("Fühlerbruch"),
                   QDateTime(QDate(2008, 6, 20), QTime(14, 2)));
        readOnce();
        readOnce();
        QTRY_COMPARE(m_listener.shown.size(), 1);
        QTRY_VERIFY(desktop.delivered());
        const NotificationListener::Shown &notice = m_listener.shown.first();
        QCOMPARE(notice.app, QStringLiteral("GC7comm"));
        QCOMPARE(notice.summary, QStringLiteral("Alarm Klimacomputer 1 (ORCHIDEEN)"));
        QCOMPARE(notice.body, QStringLiteral("Haus 3: Fühlerbruch (20.06.2008 14:02)"));
        QCOMPARE(notice.actions.value(0), QStringLiteral("default"));
        QCOMPARE(notice.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("gc7comm"));

        emit m_listener.ActionInvoked(999, QStringLiteral("default")); // not ours
        emit m_listener.ActionInvoked(101, QStringLiteral("default"));
        QTRY_COMPARE(activated, 1);
        QTest::qWait(50);
        QCOMPARE(activated, 1);
    }

private:
    NotificationListener m_listener;
};

QTEST_GUILESS_MAIN(TestNotifications)
#include "tst_notifications.moc"
