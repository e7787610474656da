// The alarm watch: it reads the alarm ring on its own and only reads; every
// message seen is kept once in the alarm log, a new unacknowledged one is
// announced once, a ring that went round between two readings is said in
// the log, and a failing line keeps nothing and shows no box.
#include "controller/AlarmRing.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "pages/PageClock.h"
#include "pages/alarms/AlarmUnit.h"
#include "shell/AlarmWatch.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/QuietSteps.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QTest>

namespace {

class NoticeList : public AlarmAnnouncer
{
public:
    void announce(const AlarmNotice &notice) override { notices.append(notice); }
    QList<AlarmNotice> notices;
};

HistoryLocation inMemory()
{
    HistoryLocation location;
    location.path = QStringLiteral(":memory:");
    return location;
}

// Runs one reading to its end; the exchanges it took.
int readOnce(AlarmWatch &watch)
{
    return ReadToEnd(watch);
}

const QDateTime Now(QDate(2026, 12, 14), QTime(6, 30));

} // namespace

class TestAlarmWatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PrepareQuickLink();
        SetPageClock([] { return Now; });
    }
    void init() { StartDemoController(); }
    void cleanup()
    {
        SetTransferUi(nullptr);
        StopDemoController();
    }

    // The demo's sixteen messages, all acknowledged, are logged and none is
    // announced; a message raised later is announced once and logged once,
    // and marked acknowledged in the log once the alarm dialog confirmed it.
    void newMessageAnnouncedOnce()
    {
        HistoryStore store(inMemory());
        NoticeList notices;
        AlarmWatch watch([&store] { return &store; }, &notices);
        QList<int> counts;
        connect(&watch, &AlarmWatch::alarmsRead, this, [&counts](int n) { counts.append(n); });
        QCOMPARE(readOnce(watch), 10);
        QCOMPARE(store.alarms({}).size(), 16);
        QVERIFY(notices.notices.isEmpty());
        QCOMPARE(counts, QList<int>{0});

        const QDateTime when(QDate(2008, 6, 20), QTime(13, 50, 7));
        RaiseAlarm(*ControllerImage, QStringLiteral("Haus 2"), QStringLiteral("Untertemperatur"), when);
        QCOMPARE(readOnce(watch), 10);
        // Nothing new since: the positions tell, the records are not read again.
        QCOMPARE(readOnce(watch), 1);
        QCOMPARE(notices.notices.size(), 1);
        QCOMPARE(notices.notices[0].title, QStringLiteral("Alarm Klimacomputer 1 (ORCHIDEEN)"));
        QCOMPARE(notices.notices[0].body, QStringLiteral("Haus 2: Untertemperatur (20.06.2008 13:50)"));
        QCOMPARE(watch.unacknowledged(), 1);
        QCOMPARE(counts, (QList<int>{0, 1, 1}));
        const QList<AlarmLogEntry> logged = store.alarms({});
        QCOMPARE(logged.size(), 17);
        QCOMPARE(logged[0].source, QStringLiteral("Haus 2"));
        QCOMPARE(logged[0].alarmTime, when.toSecsSinceEpoch());
        QCOMPARE(logged[0].seen, Now.toSecsSinceEpoch());
        QVERIFY(!logged[0].acknowledged);

        // Confirmed in the alarm dialog: acknowledged in the log, no longer counted.
        AlarmMessages dialog;
        QCOMPARE(dialog.Open(), QStringList{QStringLiteral("Haus 2           Untertemperatur")});
        QVERIFY(dialog.Acknowledge().isEmpty());
        readOnce(watch);
        QCOMPARE(store.alarms({}).first().acknowledged, std::optional<qint64>(Now.toSecsSinceEpoch()));
        QCOMPARE(watch.unacknowledged(), 0);
        QCOMPARE(notices.notices.size(), 1);
    }

    // The watch only reads: no byte written, no window locked, no progress
    // shown, each exchange a transfer of its own.
    void watchOnlyReads()
    {
        FakeTransferUi ui;
        SetTransferUi(&ui);
        RecordingBackend recording(CurrentControllerBackend());
        SetControllerBackend(&recording);
        HistoryStore store(inMemory());
        AlarmWatch watch([&store] { return &store; }, nullptr);
        RaiseAlarm(*ControllerImage, QStringLiteral("Kessel 1"), QStringLiteral("Störung"), Now);
        readOnce(watch);
        SetControllerBackend(nullptr);
        QVERIFY(recording.writes().isEmpty());
        QCOMPARE(recording.accesses().size(), 10);
        QCOMPARE(ui.locks, 0);
        QCOMPARE(ui.steps, 0);
        QCOMPARE(ui.eventRounds, 0);
    }

    // More than sixteen messages between two readings: the log says how
    // many came and how many are lost, beside the sixteen still there.
    void wrappedRingIsSaid()
    {
        HistoryStore store(inMemory());
        NoticeList notices;
        AlarmWatch watch([&store] { return &store; }, &notices);
        readOnce(watch);
        for (int i = 0; i < 20; ++i)
            RaiseAlarm(*ControllerImage, QStringLiteral("Haus %1").arg(i % 4 + 1), QStringLiteral("Meldung %1").arg(i),
                       Now.addSecs(60 * i));
        QList<int> logged;
        connect(&watch, &AlarmWatch::logged, this, [&logged] { logged.append(1); });
        readOnce(watch);
        QCOMPARE(logged.size(), 1);
        const QList<AlarmLogEntry> all = store.alarms({});
        QCOMPARE(all.size(), 16 + 16 + 1);
        const QList<AlarmLogEntry> gaps = [&all] {
            QList<AlarmLogEntry> found;
            for (const AlarmLogEntry &e : all)
                if (e.gap())
                    found.append(e);
            return found;
        }();
        QCOMPARE(gaps.size(), 1);
        QCOMPARE(gaps[0].message, QStringLiteral("20 Meldungen seit der Abfrage davor: 4 davon sind nicht mehr im "
                                                 "Klimacomputer und fehlen im Protokoll."));
        // Just before the oldest message still there ("Meldung 4").
        QCOMPARE(all[15].message, QStringLiteral("Meldung 4"));
        QVERIFY(all[16].gap());
        readOnce(watch);
        QCOMPARE(store.alarms({}).size(), all.size());

        // A count that started again (the controller restarted) with the
        // messages still there is no loss.
        const int position = VarAddress(alarmring::PositionEntry);
        ControllerImage->setByte(position, 6);
        ControllerImage->setByte(position + 1, 6);
        readOnce(watch);
        QCOMPARE(store.alarms({}).size(), all.size());
    }

    // A transfer of the user's is never refused: the watch starts no
    // exchange while one runs and goes on after it.
    void watchWaitsForTheUser()
    {
        HistoryStore store(inMemory());
        AlarmWatch watch([&store] { return &store; }, nullptr);
        watch.start();
        QVERIFY(watch.step());
        QVERIFY(watch.step());
        BeginTransfer(ControllerAddress, 0, QStringLiteral("Laden"));
        QVERIFY(!watch.step());
        QVERIFY(watch.running());
        const int newest = ReadByte(VarAddress(alarmring::PositionEntry));
        EndTransfer();
        QCOMPARE(LinkError, 0);
        QCOMPARE(newest, 50);
        while (watch.running())
            watch.step();
        QCOMPARE(store.alarms({}).size(), 16);
    }

    // A message that comes while the ring is read: read again, so it is
    // taken whole with the positions that count it.
    void messageDuringReadingReadAgain()
    {
        HistoryStore store(inMemory());
        NoticeList notices;
        AlarmWatch watch([&store] { return &store; }, &notices);
        FailingBackend raising(CurrentControllerBackend());
        int accesses = 0;
        raising.failNow = [&accesses] {
            if (++accesses == 4)
                RaiseAlarm(*ControllerImage, QStringLiteral("Haus 3"), QStringLiteral("Fühlerbruch"), Now);
            return 0;
        };
        SetControllerBackend(&raising);
        QCOMPARE(readOnce(watch), 20);
        SetControllerBackend(nullptr);
        QCOMPARE(notices.notices.size(), 1);
        QCOMPARE(watch.unacknowledged(), 1);
    }

    // Whichever exchange the line fails at: nothing logged or announced, no
    // box, the status bar says why and when it tries again.
    void failingLine_data()
    {
        QTest::addColumn<int>("okExchanges");
        for (int ok = 0; ok < 10; ++ok)
            QTest::addRow("after %d", ok) << ok;
    }
    void failingLine()
    {
        QFETCH(int, okExchanges);
        HistoryStore store(inMemory());
        NoticeList notices;
        AlarmWatch watch([&store] { return &store; }, &notices);
        QStringList states;
        watch.onState = [&states](const QString &text) { states.append(text); };
        RaiseAlarm(*ControllerImage, QStringLiteral("Haus 1"), QStringLiteral("Übertemperatur"), Now);
        ScriptedMessages boxes;
        FailingBackend failing(CurrentControllerBackend());
        failing.okAccesses = okExchanges;
        SetControllerBackend(&failing);
        QCOMPARE(readOnce(watch), okExchanges + 1);
        SetControllerBackend(nullptr);
        QVERIFY(store.alarms({}).isEmpty());
        QVERIFY(notices.notices.isEmpty());
        QCOMPARE(watch.unacknowledged(), -1);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(states, QStringList{QStringLiteral("Alarme nicht abgefragt: Übertragung abgebrochen. "
                                                    "Nächster Versuch um 07:00.")});
    }

    // On the emulator the alarm dialog's "Test" raises a test alarm, as the
    // controller does, and the watch announces it.
    void testAlarmOnTheEmulator()
    {
        FakeTransferUi ui;
        LinkBench bench(&ui, true);
        HistoryStore store(inMemory());
        NoticeList notices;
        AlarmWatch watch([&store] { return &store; }, &notices,
                         [] { return std::optional<HistoryController>(HistoryController{EditionIdentity(), 1}); });
        readOnce(watch);
        AlarmMessages().Test();
        QCOMPARE(LinkError, 0);
        readOnce(watch);
        QCOMPARE(notices.notices.size(), 1);
        QCOMPARE(notices.notices[0].body, QStringLiteral("Test: Testalarm (20.06.2008 13:48)"));
    }

    // Without a log (a database fault) the watch still announces, each
    // message once in this run.
    void announcesWithoutLog()
    {
        NoticeList notices;
        AlarmWatch watch([] { return nullptr; }, &notices);
        RaiseAlarm(*ControllerImage, QStringLiteral("Haus 4"), QStringLiteral("Übertemperatur"), Now);
        readOnce(watch);
        readOnce(watch);
        QCOMPARE(notices.notices.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestAlarmWatch)
#include "tst_alarmwatch.moc"
