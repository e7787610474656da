// The program's history collection: every curve set a window's load or
// refresh commits goes into the history as series of the controller it came
// from, only the curves whose sensors are fitted, never the demo's; a failing
// history is reported once and changes nothing of the curves.
#include "common/Options.h"
#include "controller/ControllerImage.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/RunningDemoClock.h"
#include "pages/HouseLinks.h"
#include "pages/plant/KesselData.h"
#include "pages/plant/PufferData.h"
#include "shell/HistoryCollection.h"
#include "shell/HistoryCollector.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/QuietSteps.h"
#include "support/ScriptedMessages.h"
#include "support/DemoController.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace {

HistoryLocation fileIn(const QTemporaryDir &dir)
{
    HistoryLocation location;
    location.path = dir.filePath(QStringLiteral("history.sqlite"));
    return location;
}

// Series path → number of samples, as another store on the file sees it.
QMap<QString, qint64> kept(const HistoryLocation &location)
{
    QMap<QString, qint64> counts;
    HistoryStore store(location, HistoryAccess::ExistingOnly);
    for (const HistorySeriesSummary &summary : store.seriesList())
        counts.insert(summary.series.key.path(), summary.count);
    return counts;
}

const HistoryController Controller3{{QStringLiteral("GC7"), QStringLiteral("ORCHIDEEN")}, 3};

HistoryCollection::ControllerSource controller3()
{
    return [] { return std::optional<HistoryController>(Controller3); };
}

bool load(DayCurveSet &set, const DayCurveLayout &layout)
{
    return LoadDayCurves(set, layout, QStringLiteral("Grafik laden"));
}

} // namespace

class TestHistoryCollection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PrepareQuickLink(); }
    void init() { StartDemoController(); }
    void cleanup()
    {
        SetTransferUi(nullptr);
        StopDemoController();
    }

    // The collection on its own reads every curve the windows read and keeps
    // the same series and samples, each exchange a transfer of its own that
    // locks no window, shows no progress and lets no message through.
    void collectorReadsEveryCurve()
    {
        QTemporaryDir dir;
        HistoryLocation windows = fileIn(dir);
        HistoryLocation collected = windows;
        collected.path = dir.filePath(QStringLiteral("collected.sqlite"));
        {
            HistoryCollection collection(windows, controller3());
            QList<DayCurveLayout> layouts{DayCurveLayouts::Weather(), DayCurveLayouts::Buffer()};
            for (int house = 1; house <= HouseUnits(); ++house)
                layouts.append(DayCurveLayouts::House(house));
            for (int boiler = 1; boiler <= BoilerUnits(); ++boiler)
                layouts.append(DayCurveLayouts::Boiler(boiler));
            for (const DayCurveLayout &layout : layouts) {
                DayCurveSet set(int(layout.size()));
                QVERIFY(load(set, layout));
            }
        }
        FakeTransferUi ui;
        SetTransferUi(&ui);
        ControllerConfig.ControllerVersion = 60; // a controller that lets messages through
        HistoryCollection collection(collected, controller3());
        HistoryCollector collector(collection, controller3());
        QStringList states;
        collector.onState = [&states](const QString &text) { states.append(text); };
        ScriptedMessages boxes; // none may come
        collector.collectNow();
        QVERIFY(collector.running());
        ReadToEnd(collector);
        QVERIFY(!collector.running());
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(ui.locks, 0);
        QCOMPARE(ui.steps, 0);
        QCOMPARE(ui.eventRounds, 0);
        QVERIFY(!ui.visible);
        QCOMPARE(states.size(), 1);
        QVERIFY2(states.first().startsWith(QStringLiteral("Verlauf gesammelt um ")), qPrintable(states.first()));
        const QMap<QString, qint64> expected = kept(windows);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(kept(collected), expected);
    }

    // A transfer of the user's is never refused: the collection starts no
    // exchange while one runs and goes on after it.
    void collectorWaitsForTheUser()
    {
        QTemporaryDir dir;
        HistoryCollection collection(fileIn(dir), controller3());
        HistoryCollector collector(collection, controller3());
        collector.collectNow();
        for (int i = 0; i < 5; ++i)
            QVERIFY(collector.step());
        BeginTransfer(ControllerAddress, 0, QStringLiteral("Laden"));
        QVERIFY(!collector.step());
        ReadByte(VarAddress(ClockAddressEntry) + 2);
        EndTransfer();
        QCOMPARE(LinkError, 0);
        ReadToEnd(collector);
        QVERIFY(!kept(fileIn(dir)).isEmpty());
    }

    // The ring moved on while a curve set was read (the clock's slot
    // changed): that set is read again, the others once.
    void movedRingIsReadAgain()
    {
        const auto exchangesOfACollection = [](const std::function<void(int)> &beforeStep) {
            QTemporaryDir dir;
            HistoryCollection collection(fileIn(dir), controller3());
            HistoryCollector collector(collection, controller3());
            return ReadToEnd(collector, beforeStep);
        };
        const int once = exchangesOfACollection([](int) {});
        const QDateTime clock = ReadControllerClock();
        QVERIFY(clock.isValid());
        const int moved = exchangesOfACollection([&clock](int exchange) {
            if (exchange == 10)
                SetDemoClock(clock.addSecs(300));
        });
        const int weatherSet = 2 * 24 + 2; // two curves of 24 hours, the clock before and after
        QCOMPARE(moved, once + weatherSet);
    }

    // With its clock running the demo controller fills its rings day by day:
    // a collection a day (a little less than 24 hours apart, as the ring
    // holds 24 hours) keeps a week without a gap, and no two days alike.
    void weekOfRunningClock()
    {
        QTemporaryDir dir;
        HistoryCollection collection(fileIn(dir), controller3());
        HistoryCollector collector(collection, controller3());
        qint64 now = 0;
        RunningDemoClock clock(86400, [&now] { return now; }); // a day a second
        const auto collect = [&collector] {
            ReadToEnd(collector);
        };
        const QDateTime start = ReadControllerClock();
        collect();
        const qint64 step = 990 * 86400 / 1000; // 23:45:36
        for (int day = 1; day <= 7; ++day) {
            now += 990;
            // Not while a transfer runs: the time waits for its end.
            BeginTransfer(ControllerAddress, 0, QString());
            clock.tick();
            QCOMPARE(ReadControllerClock(), start.addSecs((day - 1) * step));
            EndTransfer();
            clock.tick();
            QCOMPARE(ReadControllerClock(), start.addSecs(day * step));
            collect();
        }

        HistoryStore store(fileIn(dir), HistoryAccess::ExistingOnly);
        const QList<HistorySeries> all = store.series();
        const auto outside = std::find_if(all.begin(), all.end(), [](const HistorySeries &series) {
            return series.key.path() == QStringLiteral("GC7/ORCHIDEEN/3/outside.temperature");
        });
        QVERIFY(outside != all.end());
        QList<qint64> times;
        QList<double> values;
        QVERIFY(store.samples(*outside, 0, std::numeric_limits<qint64>::max(), times, values));
        // Every slot from the start's oldest to the one before the slot
        // being written now.
        const auto slotStart = [](const QDateTime &time) {
            return time.toSecsSinceEpoch() - SecondOfDay(time) % SlotSeconds;
        };
        QCOMPARE(times.first(), slotStart(start) - (DaySlots - 1) * SlotSeconds);
        QCOMPARE(times.last(), slotStart(start.addSecs(7 * step)) - SlotSeconds);
        for (qsizetype i = 1; i < times.size(); ++i)
            QCOMPARE(times[i] - times[i - 1], qint64(SlotSeconds));
        // Each day's warmest hour differs from the day before.
        QSet<double> maxima;
        for (qsizetype day = 0; day + DaySlots <= times.size(); day += DaySlots)
            maxima.insert(*std::max_element(values.begin() + day, values.begin() + day + DaySlots));
        QCOMPARE(maxima.size(), times.size() / DaySlots);

        // On a serial line the demo picture stands; the time meanwhile is lost.
        DemoMode = false;
        now += 1000;
        clock.tick();
        DemoMode = true;
        clock.tick();
        QCOMPARE(ReadControllerClock(), start.addSecs(7 * step));
    }

    // A line that fails ends the collection without a box: the status says
    // why and when it tries again; a curve set not read whole is not kept.
    void failedCollectionSaysSo()
    {
        QTemporaryDir dir;
        HistoryCollection collection(fileIn(dir), controller3());
        HistoryCollector collector(collection, controller3());
        QStringList states;
        collector.onState = [&states](const QString &text) { states.append(text); };
        FailingBackend failing(CurrentControllerBackend());
        failing.okAccesses = 30; // within the second curve set
        SetControllerBackend(&failing);
        ScriptedMessages boxes;
        const int exchanges = ReadToEnd(collector);
        SetControllerBackend(nullptr);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(states.size(), 1);
        QVERIFY2(states.first().startsWith(QStringLiteral("Verlauf nicht gesammelt: Übertragung abgebrochen. "
                                                          "Nächster Versuch um ")),
                 qPrintable(states.first()));
        QCOMPARE(exchanges, 31);
        QVERIFY(kept(fileIn(dir)).isEmpty());
    }

    // Whichever exchange the line fails at, only curve sets read whole are
    // kept, and a later collection keeps what one that never failed keeps.
    void failingAtAnyExchange_data()
    {
        QTest::addColumn<int>("okExchanges");
        // The first exchanges, both sides of the first sets' ends (the
        // weather station's 50, a house's 26), the buffer's set, the last.
        for (const int ok : {0, 1, 2, 25, 48, 49, 50, 51, 75, 76, 77, 153, 300, 500})
            QTest::addRow("after %d", ok) << ok;
    }
    void failingAtAnyExchange()
    {
        QFETCH(int, okExchanges);
        QTemporaryDir dir;
        const auto collectInto = [](const HistoryLocation &location, ControllerBackend *backend) {
            HistoryCollection collection(location, controller3());
            HistoryCollector collector(collection, controller3());
            QStringList states;
            collector.onState = [&states](const QString &text) { states.append(text); };
            SetControllerBackend(backend);
            ReadToEnd(collector);
            SetControllerBackend(nullptr);
            return states;
        };
        HistoryLocation reference = fileIn(dir);
        reference.path = dir.filePath(QStringLiteral("reference.sqlite"));
        collectInto(reference, nullptr);
        const QMap<QString, qint64> whole = kept(reference);

        ScriptedMessages boxes; // none may come
        FailingBackend failing(CurrentControllerBackend());
        failing.okAccesses = okExchanges;
        const QStringList states = collectInto(fileIn(dir), &failing);
        QCOMPARE(failing.failures, 1);
        QCOMPARE(states.size(), 1);
        QVERIFY2(states.first().startsWith(QStringLiteral("Verlauf nicht gesammelt: ")), qPrintable(states.first()));
        const QMap<QString, qint64> partly = kept(fileIn(dir));
        QVERIFY(partly.size() < whole.size());
        for (auto series = partly.begin(); series != partly.end(); ++series)
            QCOMPARE(series.value(), whole.value(series.key()));

        collectInto(fileIn(dir), nullptr);
        QCOMPARE(kept(fileIn(dir)), whole);
        QVERIFY(boxes.shown().isEmpty());
    }

    // The controller of the options, with this program's identity; none in
    // demo operation.
    void connectedController()
    {
        QVERIFY(DemoOperation);
        QVERIFY(!ConnectedController());
        DemoOperation = false;
        ControllerAddress = 7;
        const std::optional<HistoryController> controller = ConnectedController();
        QVERIFY(controller);
        QCOMPARE(controller->identity, EditionIdentity());
        QCOMPARE(controller->number, 7);
    }

    // The windows' curves (weather station, a house, a boiler, the buffer)
    // are kept as series of their controller, each curve with a fitted sensor.
    void collectsTheWindowsCurves()
    {
        QTemporaryDir dir;
        HistoryCollection collection(fileIn(dir), controller3());
        ControllerConfig.SensorChannels[LightSensor] = 0; // no light sensor: no light curve
        DayCurveSet weather(2), house(1), boiler(2), buffer(DayCurveLayouts::BufferCurveCount);
        QVERIFY(load(weather, DayCurveLayouts::Weather()));
        QVERIFY(load(house, DayCurveLayouts::House(2)));
        QVERIFY(load(boiler, DayCurveLayouts::Boiler(1)));
        QVERIFY(load(buffer, DayCurveLayouts::Buffer()));
        QCOMPARE(collection.error(), QString());

        // The demo clock stands at 13:48:25: every slot but the one being written.
        const qint64 day = DaySlots - 1;
        QMap<QString, qint64> expected{{"GC7/ORCHIDEEN/3/outside.temperature", day},
                                       {"GC7/ORCHIDEEN/3/house2.temperature", day}};
        if (BoilerHasSupplySensor(1))
            expected.insert("GC7/ORCHIDEEN/3/boiler1.supply", day);
        if (BoilerHasReturnSensor(1))
            expected.insert("GC7/ORCHIDEEN/3/boiler1.return", day);
        const QList<HistorySeries> bufferSeries = HistoryCurves::Buffer(Controller3.identity, 3);
        for (int sensor = 0; sensor < DayCurveLayouts::BufferCurveCount; ++sensor) {
            if (BufferSensorPresent(sensor))
                expected.insert(bufferSeries[sensor].key.path(), day);
        }
        QCOMPARE(kept(fileIn(dir)), expected);

        // Ten minutes on the refresh catches up, and the history with it:
        // the slot that was being written and the next.
        SetDemoClock(QDateTime(QDate(2008, 6, 20), QTime(13, 58, 30)));
        BeginTransfer(ControllerAddress, 0, QString());
        const DayCurveUpdate update = ReadDayCurveUpdate(house, DayCurveLayouts::House(2), ReadControllerClock());
        EndTransfer();
        QVERIFY(!CommitDayCurveUpdate(house, update));
        QCOMPARE(kept(fileIn(dir)).value("GC7/ORCHIDEEN/3/house2.temperature"), day + 2);
        // The same load again adds nothing.
        QVERIFY(load(house, DayCurveLayouts::House(2)));
        QCOMPARE(kept(fileIn(dir)).value("GC7/ORCHIDEEN/3/house2.temperature"), day + 2);
    }

    // Without a controller to key them by (demo operation), and for a layout
    // of no window, nothing is kept and no file is made.
    void keepsNothingWithoutController()
    {
        QTemporaryDir dir;
        {
            HistoryCollection collection(fileIn(dir));
            DayCurveSet house(1);
            QVERIFY(load(house, DayCurveLayouts::House(1)));
        }
        {
            HistoryCollection collection(fileIn(dir), controller3());
            DayCurveSet odd(1);
            QVERIFY(load(odd, {TenthsCurve(0x0100)}));
        }
        QVERIFY(!QFile::exists(fileIn(dir).path));
    }

    // A history that cannot be kept is said once; the curves load as ever.
    void failingHistoryIsReportedOnce()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("datei")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        HistoryLocation location;
        location.path = dir.filePath(QStringLiteral("datei/history.sqlite"));
        DayCurveSet house(1), reference(1);
        QVERIFY(load(reference, DayCurveLayouts::House(1))); // without history
        HistoryCollection collection(location, controller3());
        QStringList reports;
        collection.setFaultReport([&reports](const QString &text) { reports.append(text); });
        QVERIFY(load(house, DayCurveLayouts::House(1)));
        QVERIFY(load(house, DayCurveLayouts::House(1)));
        QCOMPARE(house, reference);
        QCOMPARE(reports, QStringList{HistoryFaultText(HistoryFault::CannotOpen, location.describe()) + u' '
                                      + HistoryOffText()});
        QCOMPARE(collection.error(), reports.value(0));
    }
};

QTEST_GUILESS_MAIN(TestHistoryCollection)
#include "tst_historycollection.moc"
