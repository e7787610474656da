// The history of the curves: a ring's samples with their times, the merge
// into the database (twice, across midnight, with gaps, two controllers),
// the table of several series, the CSV file byte for byte, the export and
// listing of the command line, and the faults of the database.
#include "common/Options.h"
#include "pages/history/HistoryCsv.h"
#include "pages/history/HistoryRing.h"
#include "pages/history/HistoryStore.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>

namespace {

// The controller identity used for stored series. Computer and program name become the first two
// parts of each series path, as in GC7/ORCHIDEEN/1/house1.temperature.
const ControllerIdentity Orchideen{QStringLiteral("GC7"), QStringLiteral("ORCHIDEEN")};

// QDateTime(date, time) is local time, so this gives local seconds since the epoch, the same way
// RingSamples builds its times.
qint64 utc(QDate day, int hour, int minute)
{
    return QDateTime(day, QTime(hour, minute)).toSecsSinceEpoch();
}

// What a controller measured at slot `slot` of `day`: a value that tells the
// day and the slot apart.
double truth(QDate day, int slot)
{
    // Day of month × 1000 + slot + 0.5. 1 March, slot 100 gives 1100.5, which the German file
    // shows as "1100,5".
    return double(day.day()) * 1000 + slot + 0.5;
}

// The ring as the controller holds it at `clock`: today's slots before the
// clock's, yesterday's after it, and at the clock's slot a value the merge
// must not take.
Ring ringAt(const QDateTime &clock)
{
    // Slots before the clock's are filled with today's values, and slots after it with
    // yesterday's.
    Ring ring;
    // With five-minute slots, 12:02:30 falls in slot 144.
    const int current = SlotOfSecond(SecondOfDay(clock));
    for (int slot = 0; slot < DaySlots; ++slot)
        ring[size_t(slot)] = slot < current ? truth(clock.date(), slot) : truth(clock.date().addDays(-1), slot);
    // −999 stands in the slot being written. ringTimes checks every sample against truth, so
    // taking this slot would fail.
    ring[size_t(current)] = -999;
    return ring;
}

// The first of the house's curves, filed under the given controller number and house.
HistorySeries houseSeries(int controller = 1, int house = 1)
{
    return HistoryCurves::House(Orchideen, controller, house).first();
}

// Only the path is set. The other fields of the location keep their defaults, as for a file.
HistoryLocation fileIn(const QTemporaryDir &dir, const QString &name = QStringLiteral("history.sqlite"))
{
    HistoryLocation location;
    location.path = dir.filePath(name);
    return location;
}

// Returns the store's own copy of the series with the same key. tables are asked with that copy,
// and an unknown key gives an empty series.
HistorySeries stored(HistoryStore &store, const HistorySeries &series)
{
    for (const HistorySeriesSummary &summary : store.seriesList()) {
        if (summary.series.key == series.key)
            return summary.series;
    }
    return {};
}

// Samples of one merge in the test of a killed merge.
constexpr int KilledBatch = 2000;

// The child of that test: merges batches of new samples until it is killed,
// saying "merged" after each commit.
int MergeUntilKilled(const QString &path)
{
    HistoryLocation location;
    location.path = path;
    HistoryStore store(location);
    // Each round writes 2000 new times from round × 2000 on, so every successful merge adds
    // exactly 2000 rows. Any other count ends the child with 1.
    for (qint64 round = 0; store.ok(); ++round) {
        QList<HistorySample> samples;
        for (int i = 0; i < KilledBatch; ++i)
            samples.append({round * KilledBatch + i, double(i)});
        if (store.merge({{houseSeries(), samples}}) != KilledBatch)
            return 1;
        // Printed only after merge has returned, and flushed at once, so each line the parent
        // reads stands for a finished commit.
        std::puts("merged");
        std::fflush(stdout);
    }
    // Reached only when the store stops being ok, because the parent kills the child while it is
    // still looping.
    return 1;
}

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at test folders, so the default history path is not in the
    // user's real data folder.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Slot k of the ring is the time of day k x 5 min: today's before the
    // clock's slot, yesterday's after it; the clock's own slot is left out.
    void ringTimes_data()
    {
        QTest::addColumn<QDateTime>("clock");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        const QDate day(2026, 3, 1);
        // 12:02:30 is slot 144. The first sample is yesterday's slot 145 (12:05), and the last is
        // today's slot 143 (11:55).
        QTest::newRow("noon") << QDateTime(day, QTime(12, 2, 30)) << utc(day.addDays(-1), 12, 5)
                              << utc(day, 11, 55);
        // 00:00:10 is slot 0, so every sample is yesterday's, from 00:05 to 23:55.
        QTest::newRow("just after midnight") << QDateTime(day, QTime(0, 0, 10)) << utc(day.addDays(-1), 0, 5)
                                             << utc(day.addDays(-1), 23, 55);
        // 23:59:59 is the last slot, so every sample is today's, from 00:00 to 23:50.
        QTest::newRow("last slot of the day") << QDateTime(day, QTime(23, 59, 59)) << utc(day, 0, 0)
                                              << utc(day, 23, 50);
        // 00:07 on 1 January is slot 1. The samples run from 31 December 00:10 to 1 January 00:00
        // and cross the year.
        QTest::newRow("new year") << QDateTime(QDate(2027, 1, 1), QTime(0, 7)) << utc(QDate(2026, 12, 31), 0, 10)
                                  << utc(QDate(2027, 1, 1), 0, 0);
    }
    void ringTimes()
    {
        QFETCH(QDateTime, clock);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        // One sample for every slot but the clock's. Each value must be the truth of its own date
        // and slot, and neighbours must lie exactly SlotSeconds apart.
        const QList<HistorySample> samples = RingSamples(ringAt(clock), clock);
        QCOMPARE(samples.size(), DaySlots - 1);
        QCOMPARE(samples.first().time, first);
        QCOMPARE(samples.last().time, last);
        for (qsizetype i = 0; i < samples.size(); ++i) {
            const QDateTime time = QDateTime::fromSecsSinceEpoch(samples[i].time);
            QCOMPARE(samples[i].value, truth(time.date(), SlotOfSecond(SecondOfDay(time))));
            if (i > 0)
                QCOMPARE(samples[i].time - samples[i - 1].time, qint64(SlotSeconds));
        }
    }

    // The hour local time skips in spring has no samples; the others keep
    // their times, one apart from the next by five minutes or the hour.
    void springForward()
    {
        // TZ is changed only around RingSamples and restored right after, including unset when it
        // was unset, so later tests keep the process's zone.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        const QDateTime clock(QDate(2026, 3, 29), QTime(12, 0));
        const QList<HistorySample> samples = RingSamples(ringAt(clock), clock);
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        QCOMPARE(samples.size(), DaySlots - 1 - 12); // 02:00 … 02:55
        // Consecutive samples differ by one slot or by one slot plus an hour. No other step is
        // allowed.
        for (qsizetype i = 1; i < samples.size(); ++i)
            QVERIFY(samples[i].time - samples[i - 1].time == SlotSeconds
                    || samples[i].time - samples[i - 1].time == SlotSeconds + 3600);
    }

    // An invalid clock gives no samples at all, so a ring whose time is unknown is never stored.
    void ringWithoutClock() { QVERIFY(RingSamples(ringAt(QDateTime(QDate(2026, 3, 1), QTime(8, 0))), {}).isEmpty()); }

    // A missing slot stays missing: no sample, no row in the table, an empty
    // cell in the file.
    void gapsStayGaps()
    {
        // 10:00 is slot 120, so slot 119 is the last finished one.
        const QDateTime clock(QDate(2026, 3, 1), QTime(10, 0));
        Ring ring = ringAt(clock);
        // The gaps are the oldest slot of today (0), 08:20 and 08:25 (100 and 101), and the slot
        // just before the clock (119).
        for (int slot : {0, 100, 101, 119})
            ring[size_t(slot)] = MissingSlot;
        const QList<HistorySample> samples = RingSamples(ring, clock);
        QCOMPARE(samples.size(), DaySlots - 1 - 4);
        // A missing slot produces no sample, rather than a NaN sample.
        for (const HistorySample &sample : samples)
            QVERIFY(!std::isnan(sample.value));

        QTemporaryDir dir;
        HistoryStore store(fileIn(dir));
        const HistorySeries house = houseSeries();
        HistorySeries light = HistoryCurves::Weather(Orchideen, 1)[1];
        Ring full = ringAt(clock);
        // The light series has a full ring. The count returned is both series' samples less the
        // house's four gaps.
        QCOMPARE(store.merge({{house, samples}, {light, RingSamples(full, clock)}}), 2 * (DaySlots - 1) - 4);
        const qint64 gap = utc(clock.date(), 8, 20); // slot 100
        // The range 08:20 to 08:25 includes both ends: two rows, an empty house cell and truth(1
        // March, 100) = 1100.5 for light.
        const HistoryTable table = store.table({stored(store, house), stored(store, light)}, gap, gap + SlotSeconds);
        QCOMPARE(table.times, (QList<qint64>{gap, gap + SlotSeconds}));
        QVERIFY(!table.rows[0][0]);
        QCOMPARE(table.rows[0][1], std::optional<double>(truth(clock.date(), 100)));
        const QByteArray csv = HistoryCsv(table);
        // The empty cell is two separators next to each other, and every line ends in CR LF.
        QVERIFY2(csv.contains("\r\n2026-03-01T08:20:00;;1100,5\r\n2026-03-01T08:25:00;;1101,5\r\n"), csv.constData());
    }

    // Reading the same ring twice adds nothing; a read five minutes later adds
    // the slot the controller has finished since (and the one it was writing).
    void mergeIsIdempotent()
    {
        QTemporaryDir dir;
        HistoryStore store(fileIn(dir));
        const QDateTime clock(QDate(2026, 3, 1), QTime(14, 3));
        const HistorySeries house = houseSeries();
        QCOMPARE(store.merge({{house, RingSamples(ringAt(clock), clock)}}), DaySlots - 1);
        // The same times again add nothing.
        QCOMPARE(store.merge({{house, RingSamples(ringAt(clock), clock)}}), 0);
        // At 14:08 the clock moves from slot 168 to 169. Today's slot 168 is new. Yesterday's slot
        // 169 leaves the read but stays stored, so one sample is added and the series holds
        // DaySlots.
        const QDateTime later = clock.addSecs(SlotSeconds);
        QCOMPARE(store.merge({{house, RingSamples(ringAt(later), later)}}), 1);
        const QList<HistorySeriesSummary> list = store.seriesList();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].count, qint64(DaySlots));
        QCOMPARE(list[0].series.name, QStringLiteral("Haus 1 Temperatur"));
        QCOMPARE(list[0].series.unit, QStringLiteral("°C"));
        QVERIFY(store.ok());
    }

    // Reads before and after midnight: the second read's yesterday is the
    // first read's today, and every kept sample is what the controller
    // measured at its time.
    void acrossMidnight()
    {
        QTemporaryDir dir;
        HistoryStore store(fileIn(dir));
        const HistorySeries house = houseSeries();
        const QDateTime evening(QDate(2026, 2, 28), QTime(23, 50, 40)); // slot 286 being written
        const QDateTime night(QDate(2026, 3, 1), QTime(0, 21));         // slot 4 being written
        // The evening ring holds 28 February slots 0 to 285 and 27 February slot 287. Slot 286 is
        // being written.
        QCOMPARE(store.merge({{house, RingSamples(ringAt(evening), evening)}}), DaySlots - 1);
        // New: 23:50 and 23:55 of the evening's day, 00:00 … 00:15 of the night's.
        QCOMPARE(store.merge({{house, RingSamples(ringAt(night), night)}}), 6);
        // A range from 0 to 2027 takes everything. Each value must be the truth of the date it was
        // stored under, which shows that yesterday's slots were dated yesterday.
        const HistoryTable table = store.table({stored(store, house)}, 0, utc(QDate(2027, 1, 1), 0, 0));
        QCOMPARE(table.times.size(), qsizetype(DaySlots - 1 + 6));
        QCOMPARE(table.times.first(), utc(QDate(2026, 2, 27), 23, 55));
        QCOMPARE(table.times.last(), utc(QDate(2026, 3, 1), 0, 15));
        for (qsizetype i = 0; i < table.times.size(); ++i) {
            const QDateTime time = QDateTime::fromSecsSinceEpoch(table.times[i]);
            QCOMPARE(table.rows[size_t(i)][0], std::optional<double>(truth(time.date(), SlotOfSecond(SecondOfDay(time)))));
            if (i > 0)
                QCOMPARE(table.times[i] - table.times[i - 1], qint64(SlotSeconds));
        }
    }

    // Series are keyed by controller and measured value: the same curve of two
    // controllers, or of two programs on one number, never mixes.
    void controllersNeverMix()
    {
        QTemporaryDir dir;
        HistoryStore store(fileIn(dir));
        const QDateTime clock(QDate(2026, 3, 1), QTime(6, 0));
        const HistorySeries first = houseSeries(1);
        const HistorySeries second = houseSeries(2);
        // Same computer and controller number as the first series, but the program TOMATEN.
        const HistorySeries other = HistoryCurves::House({QStringLiteral("GC7"), QStringLiteral("TOMATEN")}, 1, 1).first();
        const QList<HistorySample> samples = RingSamples(ringAt(clock), clock);
        // The same samples under three keys are each kept in full, so the count is three times the
        // ring.
        QCOMPARE(store.merge({{first, samples}, {second, samples}, {other, samples}}), 3 * (DaySlots - 1));
        const QList<HistorySeriesSummary> list = store.seriesList();
        QCOMPARE(list.size(), 3);
        // A path is computer, program, controller number and measure.
        QCOMPARE(list[0].series.key.path(), QStringLiteral("GC7/ORCHIDEEN/1/house1.temperature"));
        QCOMPARE(list[1].series.key.path(), QStringLiteral("GC7/ORCHIDEEN/2/house1.temperature"));
        QCOMPARE(list[2].series.key.path(), QStringLiteral("GC7/TOMATEN/1/house1.temperature"));
        for (const HistorySeriesSummary &summary : list)
            QCOMPARE(summary.count, qint64(DaySlots - 1));
    }

    // The windows' curves as series, in the order of their layouts.
    void curveSeries()
    {
        // The layout constants index the curve lists, so a curve's place in its window picks its
        // series.
        QCOMPARE(HistoryCurves::Weather(Orchideen, 1)[DayCurveLayouts::WeatherLight].key.measure,
                 QStringLiteral("outside.light"));
        QCOMPARE(HistoryCurves::Boiler(Orchideen, 1, 3)[DayCurveLayouts::BoilerReturn].name,
                 QStringLiteral("Kessel 3 Rücklauf"));
        const QList<HistorySeries> buffer = HistoryCurves::Buffer(Orchideen, 1);
        QCOMPARE(buffer.size(), DayCurveLayouts::BufferCurveCount);
        QCOMPARE(buffer[DayCurveLayouts::BufferConnection1 + 3].name, QStringLiteral("Puffer T4"));
        QCOMPARE(buffer[DayCurveLayouts::BufferLayer1 + 7].key.measure, QStringLiteral("buffer.layer8"));

        // A set for two curves. It stays empty until a reading is applied.
        DayCurveSet set(2);
        // Before any reading, no batches are made.
        QVERIFY(CurveBatches(HistoryCurves::Boiler(Orchideen, 1, 1), set).isEmpty()); // not loaded
        DayCurveReading reading;
        reading.series.resize(2);
        reading.series[0].fill(60);
        reading.series[1].fill(40);
        reading.clock = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
        set.apply(reading);
        // The mask leaves out the first curve. The single batch is boiler1.return with the 40 from
        // series[1], and the 09:00 clock's slot is missing from its DaySlots − 1 samples.
        const QList<HistoryBatch> batches = CurveBatches(HistoryCurves::Boiler(Orchideen, 1, 1), set, {false, true});
        QCOMPARE(batches.size(), 1);
        QCOMPARE(batches[0].series.key.measure, QStringLiteral("boiler1.return"));
        QCOMPARE(batches[0].samples.size(), qsizetype(DaySlots - 1));
        QCOMPARE(batches[0].samples[0].value, 40.0);
    }

    // A known stretch of two series, byte for byte, in both formats.
    void csvFile_data()
    {
        // Both rows expect 19.2 and −3.5 with one decimal, the lux 77650 with none, and empty
        // cells where a series has no sample.
        QTest::addColumn<bool>("german");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("semicolon and decimal comma") << true
            << QByteArray("Zeit;Haus 1 Temperatur (°C);Licht (Lux)\r\n"
                          "2026-03-01T10:00:00;19,2;77650\r\n"
                          "2026-03-01T10:05:00;;0\r\n"
                          "2026-03-01T10:10:00;-3,5;\r\n");
        QTest::newRow("comma and decimal point") << false
            << QByteArray("Zeit,Haus 1 Temperatur (°C),Licht (Lux)\r\n"
                          "2026-03-01T10:00:00,19.2,77650\r\n"
                          "2026-03-01T10:05:00,,0\r\n"
                          "2026-03-01T10:10:00,-3.5,\r\n");
    }
    void csvFile()
    {
        QFETCH(bool, german);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        HistoryStore store(fileIn(dir));
        const QDate day(2026, 3, 1);
        const HistorySeries house = houseSeries();
        const HistorySeries light = HistoryCurves::Weather(Orchideen, 1)[1];
        // The 09:55 and 10:15 samples lie outside the table's range and must not appear.
        QVERIFY(store.merge({{house, {{utc(day, 9, 55), 18.0}, {utc(day, 10, 0), 192 / 10.0}, {utc(day, 10, 10), -3.5}}},
                             {light, {{utc(day, 10, 0), 77650}, {utc(day, 10, 5), 0}, {utc(day, 10, 15), 5}}}})
                > 0);
        // The range 10:00 to 10:10 includes both ends, giving three rows. A row exists wherever
        // either series has a sample.
        const HistoryTable table = store.table({stored(store, house), stored(store, light)}, utc(day, 10, 0),
                                               utc(day, 10, 10));
        QCOMPARE(HistoryCsv(table, german ? GermanCsv() : PointCsv()), expected);
    }

    void csvNamesControllersAndQuotes()
    {
        // A table with no rows gives only the header line.
        HistoryTable table;
        HistorySeries first = houseSeries(1);
        first.name = QStringLiteral("Haus; \"Süd\"");
        table.series = {first, houseSeries(2)};
        // The two series come from different controllers, so each name gets "Klimacomputer N". A
        // name with a semicolon or quotes is put in quotes with the inner quotes doubled. Without
        // a format argument, the file uses semicolons.
        QCOMPARE(HistoryCsv(table),
                 QByteArray("Zeit;\"Klimacomputer 1 Haus; \"\"Süd\"\" (°C)\";Klimacomputer 2 Haus 1 Temperatur (°C)\r\n"));
    }

    // The command line's work: its series by path or the end of one, the CSV
    // file of a range, the listing.
    void exportToFile()
    {
        QTemporaryDir dir;
        const HistoryLocation location = fileIn(dir);
        const QDate day(2026, 3, 1);
        {
            // The block closes this store before ExportHistory opens the file itself.
            HistoryStore store(location);
            QVERIFY(store.merge({{houseSeries(1, 1), {{utc(day, 0, 0), 20}, {utc(day, 23, 55), 21.5}, {utc(day.addDays(1), 0, 0), 22}}},
                                 {houseSeries(1, 2), {{utc(day, 12, 0), 15}}},
                                 {houseSeries(2, 2), {{utc(day, 12, 0), 16}}}})
                    > 0);
        }
        HistoryExportRequest request;
        request.location = location;
        request.from = QDateTime(day, QTime(0, 0));
        // The end at 23:59:59 leaves out the 2 March 00:00 sample.
        request.to = QDateTime(day, QTime(23, 59, 59));
        // "house1.temperature" matches one series only. "1/house2.temperature" picks controller
        // 1's of the two house2 series.
        request.series = {QStringLiteral("house1.temperature"), QStringLiteral("1/house2.temperature")};
        request.csvPath = dir.filePath(QStringLiteral("haus.csv"));
        request.format = PointCsv();
        QCOMPARE(ExportHistory(request), QString());
        QFile file(request.csvPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // PointCsv uses commas and decimal points. Rows come from the times of both series
        // together, with empty cells where one is missing.
        QCOMPARE(file.readAll(), QByteArray("Zeit,Haus 1 Temperatur (°C),Haus 2 Temperatur (°C)\r\n"
                                            "2026-03-01T00:00:00,20,\r\n"
                                            "2026-03-01T12:00:00,,15\r\n"
                                            "2026-03-01T23:55:00,21.5,\r\n"));

        request.series = {QStringLiteral("house2.temperature")};
        // "house2.temperature" alone fits two series, so the export is refused.
        QVERIFY2(ExportHistory(request).contains(QStringLiteral("passt auf mehrere Reihen")), "ambiguous");
        request.series = {QStringLiteral("house9.temperature")};
        QVERIFY2(ExportHistory(request).contains(QStringLiteral("„house9.temperature“ gibt es im Verlauf nicht")), "unknown");
        request.series = {QStringLiteral("use2.temperature")}; // not a whole part of a path
        QVERIFY(!ExportHistory(request).isEmpty());

        QString listing;
        // One tab-separated line per series: path, name, unit, count, first and last time. Count 3
        // includes the 2 March sample that the export range left out.
        QCOMPARE(ListHistorySeries(location, listing), QString());
        QCOMPARE(listing, QStringLiteral("GC7/ORCHIDEEN/1/house1.temperature\tHaus 1 Temperatur\t°C\t3\t2026-03-01T00:00:00\t2026-03-02T00:00:00\n"
                                         "GC7/ORCHIDEEN/1/house2.temperature\tHaus 2 Temperatur\t°C\t1\t2026-03-01T12:00:00\t2026-03-01T12:00:00\n"
                                         "GC7/ORCHIDEEN/2/house2.temperature\tHaus 2 Temperatur\t°C\t1\t2026-03-01T12:00:00\t2026-03-01T12:00:00\n"));
    }

    // An export never creates a database: a missing one is said.
    void exportOfMissingDatabase()
    {
        QTemporaryDir dir;
        QString listing;
        QCOMPARE(ListHistorySeries(fileIn(dir), listing),
                 QStringLiteral("Die Verlaufsdatenbank „%1“ gibt es nicht.").arg(dir.filePath(QStringLiteral("history.sqlite"))));
        // The failed listing does not create the file.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("history.sqlite"))));
    }

    // The default file lies in the user's data folder (here the test one).
    void defaultPlace()
    {
        QVERIFY(DefaultHistoryPath().startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
        QVERIFY(DefaultHistoryPath().endsWith(QStringLiteral("/history.sqlite")));
    }

    // The options name a server: the history is there, with no password of
    // the program's own; without one it is the file.
    void optionsNameThePlace()
    {
        // With no server in the options, the history is the SQLite file at the default path.
        ResetOptions();
        HistoryLocation location = OptionsHistoryLocation();
        QCOMPARE(location.kind, HistoryLocation::Kind::SqliteFile);
        QCOMPARE(location.path, DefaultHistoryPath());
        // Spaces around the server name are trimmed, giving "verlauf.lan".
        HistoryServer = QStringLiteral(" verlauf.lan ");
        HistoryPort = 5433;
        HistoryDatabase = QStringLiteral("glashaus");
        HistoryUser = QStringLiteral("gaertner");
        location = OptionsHistoryLocation();
        QCOMPARE(location.kind, HistoryLocation::Kind::PostgreSql);
        QCOMPARE(location.host, QStringLiteral("verlauf.lan"));
        QCOMPARE(location.port, 5433);
        QCOMPARE(location.database, QStringLiteral("glashaus"));
        QCOMPARE(location.user, QStringLiteral("gaertner"));
        QVERIFY(location.password.isEmpty());
        // The description is user@server/database in German quotes.
        QCOMPARE(location.describe(), QStringLiteral("„gaertner@verlauf.lan/glashaus“"));
        ResetOptions();
    }

    // The file is in WAL mode; two stores on one file each have a connection.
    void walAndTwoStores()
    {
        QTemporaryDir dir;
        HistoryStore first(fileIn(dir));
        HistoryStore second(fileIn(dir));
        const QDateTime clock(QDate(2026, 3, 1), QTime(7, 0));
        QCOMPARE(first.merge({{houseSeries(), RingSamples(ringAt(clock), clock)}}), DaySlots - 1);
        // The second store sees the first one's committed rows, so the same ring adds nothing.
        QCOMPARE(second.merge({{houseSeries(), RingSamples(ringAt(clock), clock)}}), 0);
        QCOMPARE(second.seriesList().value(0).count, qint64(DaySlots - 1));
        {
            // A separate connection named "look" reads the journal mode of the file.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
            db.setDatabaseName(fileIn(dir).path);
            QVERIFY(db.open());
            QSqlQuery query(QStringLiteral("PRAGMA journal_mode"), db);
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QStringLiteral("wal"));
        }
        // Removed after the block has closed the QSqlDatabase handle, so the connection is no
        // longer in use.
        QSqlDatabase::removeDatabase(QStringLiteral("look"));
    }

    // Every fault gives one sentence; the store then does nothing more.
    void faults_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a database")
            << "garbage" << "Die Verlaufsdatenbank „%1“ ist beschädigt.";
        QTest::newRow("folder cannot be made")
            << "blocked" << "Die Verlaufsdatenbank „%1“ lässt sich nicht öffnen.";
        QTest::newRow("locked by another program")
            << "locked" << "Die Verlaufsdatenbank „%1“ ist von einem anderen Programm gesperrt.";
        QTest::newRow("read-only")
            << "readonly" << "Die Verlaufsdatenbank „%1“ ist schreibgeschützt.";
    }
    void faults()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QTemporaryDir dir;
        HistoryLocation location = fileIn(dir);
        HistoryAccess access = HistoryAccess::Write;
        // The connection is added for every row but opened only for "locked". The rollback at the
        // end releases its lock.
        const QString holder = QStringLiteral("holder");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holder);
            if (setup == QLatin1String("garbage")) {
                // 4096 bytes of 'x' are no SQLite file.
                QFile file(location.path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(QByteArray(4096, 'x'));
            } else if (setup == QLatin1String("blocked")) {
                // A plain file named "datei" stands where the database's folder would have to be
                // made.
                QFile file(dir.filePath(QStringLiteral("datei")));
                QVERIFY(file.open(QIODevice::WriteOnly));
                location.path = dir.filePath(QStringLiteral("datei/history.sqlite"));
            } else if (setup == QLatin1String("locked")) {
                { HistoryStore made(location); }
                // Opens the file a store has just created and holds its write lock with BEGIN
                // IMMEDIATE while the store under test tries to merge.
                other.setDatabaseName(location.path);
                QVERIFY(other.open());
                QSqlQuery lock(other);
                QVERIFY2(lock.exec(QStringLiteral("BEGIN IMMEDIATE")), qPrintable(lock.lastError().text()));
            } else if (setup == QLatin1String("readonly")) {
                { HistoryStore made(location); }
                access = HistoryAccess::ExistingOnly; // opened for reading
            }
            HistoryStore store(location, access, 50);
            const QDateTime clock(QDate(2026, 3, 1), QTime(7, 0));
            // On a fault, merge returns −1 and the store is no longer ok.
            QCOMPARE(store.merge({{houseSeries(), RingSamples(ringAt(clock), clock)}}), -1);
            QVERIFY(!store.ok());
            // The row's sentence gets the path. For Write access, a space and HistoryOffText
            // follow it.
            const QString expected = message.arg(location.path)
                                     + (access == HistoryAccess::Write ? u' ' + HistoryOffText() : QString());
            QCOMPARE(store.error(), expected);
            // Quietly refused from now on, with the first fault's sentence.
            QCOMPARE(store.merge({{houseSeries(), {}}}), -1);
            // Lists and tables come back empty after the fault.
            QVERIFY(store.seriesList().isEmpty());
            QVERIFY(store.table({houseSeries()}, 0, 1).times.isEmpty());
            QCOMPARE(store.error(), expected);
            // Releases the lock before the connection is dropped.
            if (other.isOpen())
                other.rollback();
        }
        QSqlDatabase::removeDatabase(holder);
    }

    // The same merges, table and file on SQLite and on PostgreSQL. The
    // PostgreSQL row runs where GC7_HISTORY_POSTGRES names an empty database
    // the test may fill: "host:port/database/user" (its tables are dropped
    // first).
    // A server that does not answer is asked beside the program; a store on
    // it then fails at once with its sentence, instead of waiting for the
    // connect time-out. A file is never asked.
    void silentServerIsNotWaitedFor()
    {
        HistoryLocation silent;
        silent.kind = HistoryLocation::Kind::PostgreSql;
        silent.host = QStringLiteral("127.0.0.1");
        silent.port = 1; // nobody listens
        silent.database = QStringLiteral("verlauf");
        silent.user = QStringLiteral("gc7");
        // Nothing is known about a server before it is asked.
        QCOMPARE(HistoryServerVerdict(silent), ServerVerdict::Unknown);
        // Asking runs alongside the test. QTRY_COMPARE waits until the verdict has become Silent.
        AskHistoryServer(silent);
        QTRY_COMPARE(HistoryServerVerdict(silent), ServerVerdict::Silent);
        AskHistoryServer(silent); // asked again only after a minute
        QCOMPARE(HistoryServerVerdict(silent), ServerVerdict::Silent);
        // A store on a silent server fails at once with the CannotOpen sentence and
        // HistoryOffText.
        HistoryStore store(silent);
        QCOMPARE(store.fault(), HistoryFault::CannotOpen);
        QCOMPARE(store.error(), HistoryFaultText(HistoryFault::CannotOpen, silent.describe()) + u' ' + HistoryOffText());

        QTemporaryDir dir;
        const HistoryLocation file = fileIn(dir);
        // A file location is not asked, so its verdict stays Unknown.
        AskHistoryServer(file);
        QCOMPARE(HistoryServerVerdict(file), ServerVerdict::Unknown);

        // Only when the variable gives host:port, database and user does a real server have to
        // answer.
        const QStringList parts = QString::fromLocal8Bit(qgetenv("GC7_HISTORY_POSTGRES")).split(u'/');
        if (parts.size() == 3) {
            HistoryLocation server = silent;
            server.host = parts[0].section(u':', 0, 0);
            server.port = parts[0].section(u':', 1, 1).toInt();
            server.database = parts[1];
            server.user = parts[2];
            AskHistoryServer(server);
            QTRY_COMPARE(HistoryServerVerdict(server), ServerVerdict::Answers);
        }
    }

    void bothDatabases_data()
    {
        QTest::addColumn<bool>("postgres");
        QTest::newRow("SQLite") << false;
        QTest::newRow("PostgreSQL") << true;
    }
    void bothDatabases()
    {
        QFETCH(bool, postgres);
        QTemporaryDir dir;
        HistoryLocation location = fileIn(dir);
        if (postgres) {
            const QStringList parts = QString::fromLocal8Bit(qgetenv("GC7_HISTORY_POSTGRES")).split(u'/');
            if (parts.size() != 3)
                QSKIP("GC7_HISTORY_POSTGRES names no PostgreSQL database (host:port/database/user)");
            location.kind = HistoryLocation::Kind::PostgreSql;
            location.host = parts[0].section(u':', 0, 0);
            location.port = parts[0].section(u':', 1, 1).toInt();
            location.database = parts[1];
            location.user = parts[2];
            {
                // Drops the four tables so the PostgreSQL row starts from the same empty state as
                // a new file.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("empty"));
                db.setHostName(location.host);
                db.setPort(location.port);
                db.setDatabaseName(location.database);
                db.setUserName(location.user);
                QVERIFY2(db.open(), qPrintable(db.lastError().text()));
                QSqlQuery drop(db);
                QVERIFY(drop.exec(QStringLiteral("DROP TABLE IF EXISTS history_samples, history_series, change_log, alarm_log")));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("empty"));
        }
        const QDateTime clock(QDate(2026, 3, 1), QTime(10, 0));
        Ring gaps = ringAt(clock);
        // Slots 100 and 101 (08:20, 08:25) are missing from the house ring only.
        gaps[100] = gaps[101] = MissingSlot;
        const HistorySeries house = houseSeries();
        const HistorySeries light = HistoryCurves::Weather(Orchideen, 1)[1];
        {
            HistoryStore store(location);
            QVERIFY2(store.ok(), qPrintable(store.error()));
            // The house gets two fewer samples than the light series.
            QCOMPARE(store.merge({{house, RingSamples(gaps, clock)}, {light, RingSamples(ringAt(clock), clock)}}),
                     2 * (DaySlots - 1) - 2);
            QCOMPARE(store.merge({{house, RingSamples(gaps, clock)}, {light, RingSamples(ringAt(clock), clock)}}), 0);
            // Five minutes later each series gains the slot finished since.
            const QDateTime later = clock.addSecs(SlotSeconds);
            Ring laterGaps = ringAt(later);
            laterGaps[100] = laterGaps[101] = MissingSlot;
            QCOMPARE(store.merge({{house, RingSamples(laterGaps, later)}, {light, RingSamples(ringAt(later), later)}}),
                     2); // the slot finished since
            // A series of controller 2 with one sample at time 0 makes the third series.
            QCOMPARE(store.merge({{houseSeries(2), {{0, 1.5}}}}), 1);
            QCOMPARE(store.seriesList().size(), 3);
            // The list without counts, and one series' samples as the table has them.
            const QList<HistorySeries> listed = store.series();
            QCOMPARE(listed.size(), 3);
            // series() and seriesList() give the same keys, ids and names in the same order.
            for (qsizetype i = 0; i < listed.size(); ++i) {
                const HistorySeries counted = store.seriesList()[i].series; // a copy: the list is a temporary
                QCOMPARE(listed[i].key, counted.key);
                QCOMPARE(listed[i].id, counted.id);
                QCOMPARE(listed[i].name, counted.name);
            }
            // Picks the house series from the first two listed.
            const HistorySeries &kept = listed.first().key == house.key ? listed.first() : listed[1];
            QCOMPARE(kept.key, house.key);
            QList<qint64> times;
            QList<double> values;
            const qint64 from = clock.addSecs(-3600).toSecsSinceEpoch();
            const qint64 to = clock.toSecsSinceEpoch();
            // The samples from 09:00 to 10:00 must match the one-series table time for time and
            // value.
            QVERIFY(store.samples(kept, from, to, times, values));
            const HistoryTable table = store.table({kept}, from, to);
            QCOMPARE(times, table.times);
            for (qsizetype i = 0; i < times.size(); ++i)
                QCOMPARE(values[i], *table.rows[size_t(i)][0]);
            QVERIFY(!times.isEmpty());
        }
        // The change log in the same database: the newest first (of one
        // second, the later entered first), filtered by time, window and
        // controller; texts as they were given.
        {
            HistoryStore store(location);
            const ChangeRecord first{clock.toSecsSinceEpoch(), Orchideen.computerName, Orchideen.programName, 1,
                                     QStringLiteral("Häuser"), QStringLiteral("Haus 1"),
                                     QStringLiteral("Heiztemperatur Tag"), QStringLiteral("18,0 °C"),
                                     QStringLiteral("19,5 °C"), QStringLiteral("Übertragung"),
                                     QStringLiteral("gärtner@glashaus")};
            // second and third are both a minute after first, so their order shows the "later
            // entered first" rule.
            ChangeRecord second = first;
            second.time += 60;
            second.window = QStringLiteral("Zeitprogramme");
            // An empty before-value is kept and compares equal on reading.
            second.before = QString(); // kept as an empty text
            ChangeRecord third = first;
            third.time += 60;
            third.controller = 2;
            third.caption = QStringLiteral("Lüftung; „Tag“ 'x'");
            third.cause = QStringLiteral("Wiederherstellung aus „Haus 1.json“ (nicht beendet: Übertragung abgebrochen)");
            QVERIFY(store.appendChanges({first, second, third}));
            // Appending nothing succeeds.
            QVERIFY(store.appendChanges({}));
            // Newest first. third and second share a second, and third was entered later.
            QCOMPARE(store.changes({}), (QList<ChangeRecord>{third, second, first}));
            ChangeFilter houses;
            houses.window = QStringLiteral("Häuser");
            // Only entries of the "Häuser" window.
            QCOMPARE(store.changes(houses), (QList<ChangeRecord>{third, first}));
            ChangeFilter recent;
            // From one second after first: both later entries.
            recent.from = first.time + 1;
            QCOMPARE(store.changes(recent), (QList<ChangeRecord>{third, second}));
            ChangeFilter earlier;
            // The upper bound includes its own second, so first is returned.
            earlier.to = first.time;
            QCOMPARE(store.changes(earlier), (QList<ChangeRecord>{first}));
            ChangeFilter secondController;
            secondController.controller = 2;
            QCOMPARE(store.changes(secondController), (QList<ChangeRecord>{third}));
            ChangeFilter newest;
            // A limit of 1 keeps only the newest entry.
            newest.limit = 1;
            QCOMPARE(store.changes(newest), (QList<ChangeRecord>{third}));
            // Each window is listed once.
            QCOMPARE(store.changeWindows(), (QStringList{QStringLiteral("Häuser"), QStringLiteral("Zeitprogramme")}));
            QVERIFY(store.ok());
        }
        // The alarm log in the same database: a message seen again is not
        // kept again; acknowledged once it left the new ones; filtered by
        // controller, source and text (case aside), a gap line passing the
        // source and text filters.
        {
            HistoryStore store(location);
            AlarmLogEntry hot{Orchideen.computerName, Orchideen.programName, 1, 3, QStringLiteral("Haus 1"),
                              QStringLiteral("Übertemperatur"), QStringLiteral("Haus 1          \rÜbertemperatur"),
                              clock.toSecsSinceEpoch(), clock.toSecsSinceEpoch() + 30, std::nullopt};
            AlarmLogEntry cold = hot;
            cold.slot = 4;
            cold.source = QStringLiteral("Haus 2");
            cold.message = QStringLiteral("Untertemperatur");
            cold.recordText = QStringLiteral("Haus 2          \rUntertemperatur");
            cold.alarmTime += 60;
            AlarmLogEntry gap = hot;
            // Slot −1 and an empty source make the line that counts messages lost between two
            // reads.
            gap.slot = -1;
            gap.source.clear();
            gap.message = gap.recordText = QStringLiteral("20 Meldungen seit der Abfrage davor");
            gap.alarmTime -= 1;
            AlarmLogEntry other = hot;
            other.controller = 2;
            // Controller 2's copy is acknowledged when it is seen.
            other.acknowledged = other.seen;
            // recordAlarms returns the entries it kept. All four are new.
            QCOMPARE(store.recordAlarms({hot, cold, gap, other}), (QList<AlarmLogEntry>{hot, cold, gap, other}));
            AlarmLogEntry again = hot;
            again.seen += 120; // seen again later: the same message
            // hot seen later and cold again are the same messages, so nothing is kept.
            QCOMPARE(store.recordAlarms({again, cold}), QList<AlarmLogEntry>{});
            // Afterwards hot carries seen + 600 as its acknowledgement, while cold and the gap
            // line stay as they were.
            QVERIFY(store.acknowledgeAlarms(hot.computer, hot.program, 1, {cold}, hot.seen + 600));
            AlarmLogEntry hotDone = hot;
            hotDone.acknowledged = hot.seen + 600;
            // cold, a minute later, comes first. other and hot share their time, with other first.
            // The gap line is a second earlier and comes last.
            QCOMPARE(store.alarms({}), (QList<AlarmLogEntry>{cold, other, hotDone, gap}));
            AlarmFilter first;
            first.controller = 1;
            first.source = QStringLiteral("Haus 1");
            // Controller 1 and source "Haus 1" give hot and the gap line.
            QCOMPARE(store.alarms(first), (QList<AlarmLogEntry>{hotDone, gap}));
            AlarmFilter text;
            text.text = QStringLiteral("UNTER");
            // "UNTER" finds "Untertemperatur" regardless of case, and the gap line passes.
            QCOMPARE(store.alarms(text), (QList<AlarmLogEntry>{cold, gap}));
            AlarmFilter range;
            // Up to hot's time with limit 1: the newest there is other.
            range.to = hot.alarmTime;
            range.limit = 1;
            QCOMPARE(store.alarms(range), (QList<AlarmLogEntry>{other}));
            // The gap line's empty source is not listed.
            QCOMPARE(store.alarmSources(), (QStringList{QStringLiteral("Haus 1"), QStringLiteral("Haus 2")}));
            QVERIFY(store.ok());
        }
        // No format is set, so the file gets semicolons and decimal commas.
        HistoryExportRequest request;
        request.location = location;
        request.from = QDateTime(clock.date(), QTime(8, 15));
        request.to = QDateTime(clock.date(), QTime(8, 25));
        request.series = {QStringLiteral("1/house1.temperature"), QStringLiteral("outside.light")};
        request.csvPath = dir.filePath(QStringLiteral("export.csv"));
        QCOMPARE(ExportHistory(request), QString());
        QFile file(request.csvPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // 08:15 is slot 99, so both series show 1099.5. The house gaps at 08:20 and 08:25 leave
        // empty cells.
        QCOMPARE(file.readAll(), QByteArray("Zeit;Haus 1 Temperatur (°C);Licht (Lux)\r\n"
                                            "2026-03-01T08:15:00;1099,5;1099,5\r\n"
                                            "2026-03-01T08:20:00;;1100,5\r\n"
                                            "2026-03-01T08:25:00;;1101,5\r\n"));
    }

    // A program killed during a merge loses nothing committed and leaves
    // the file readable: the history holds whole merges only.
    void killedDuringMerge()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("history.sqlite"));
        QProcess child;
        // Starts this same test program in the child mode handled in main.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--merge-until-killed"), path});
        QVERIFY(child.waitForStarted());
        int merged = 0;
        // Waits until five commits are reported, up to ten seconds per wait.
        while (merged < 5 && child.state() == QProcess::Running) {
            child.waitForReadyRead(10000);
            while (child.canReadLine())
                merged += child.readLine().startsWith("merged") ? 1 : 0;
        }
        // The child has not stopped by itself.
        QCOMPARE(child.state(), QProcess::Running);
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        // Lines still buffered after the kill are counted too.
        while (child.canReadLine())
            merged += child.readLine().startsWith("merged") ? 1 : 0;

        HistoryLocation location;
        location.path = path;
        HistoryStore store(location);
        QVERIFY2(store.ok(), qPrintable(store.error()));
        const qint64 count = store.seriesList().value(0).count;
        // The store may hold more than was reported, because a commit can finish before its line
        // is read. Whole batches of 2000 show that no merge was half kept.
        QVERIFY2(count >= qint64(merged) * KilledBatch, qPrintable(QString::number(count)));
        QCOMPARE(count % KilledBatch, 0);
        // The file still takes a new sample at time −1.
        QVERIFY(store.merge({{houseSeries(), {{-1, 1.0}}}}) == 1);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            // SQLite's integrity check of the file must report "ok".
            QSqlQuery query(QStringLiteral("PRAGMA integrity_check"), db);
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QStringLiteral("ok"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
    }

    void classified_data()
    {
        QTest::addColumn<bool>("postgres");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("fault");
        // SQLite result codes are given as text, the extended busy code included. The PostgreSQL
        // rows use SQLSTATE codes.
        QTest::newRow("SQLITE_BUSY") << false << "5" << int(HistoryFault::Locked);
        QTest::newRow("SQLITE_BUSY_SNAPSHOT") << false << "517" << int(HistoryFault::Locked);
        QTest::newRow("SQLITE_LOCKED") << false << "6" << int(HistoryFault::Locked);
        QTest::newRow("SQLITE_READONLY") << false << "8" << int(HistoryFault::ReadOnly);
        QTest::newRow("SQLITE_CORRUPT") << false << "11" << int(HistoryFault::Corrupt);
        QTest::newRow("SQLITE_NOTADB") << false << "26" << int(HistoryFault::Corrupt);
        QTest::newRow("SQLITE_FULL") << false << "13" << int(HistoryFault::Full);
        QTest::newRow("SQLITE_CANTOPEN") << false << "14" << int(HistoryFault::CannotOpen);
        QTest::newRow("SQLITE_ERROR") << false << "1" << int(HistoryFault::Other);
        // A missing code counts as Other.
        QTest::newRow("no code") << false << "" << int(HistoryFault::Other);
        QTest::newRow("disk full") << true << "53100" << int(HistoryFault::Full);
        QTest::newRow("read-only transaction") << true << "25006" << int(HistoryFault::ReadOnly);
        QTest::newRow("lock not available") << true << "55P03" << int(HistoryFault::Locked);
        QTest::newRow("data corrupted") << true << "XX001" << int(HistoryFault::Corrupt);
        QTest::newRow("connection failure") << true << "08006" << int(HistoryFault::CannotOpen);
        QTest::newRow("no such database") << true << "3D000" << int(HistoryFault::CannotOpen);
        QTest::newRow("undefined table") << true << "42P01" << int(HistoryFault::Other);
    }
    void classified()
    {
        QFETCH(bool, postgres);
        QFETCH(QString, code);
        QFETCH(int, fault);
        const auto kind = postgres ? HistoryLocation::Kind::PostgreSql : HistoryLocation::Kind::SqliteFile;
        QCOMPARE(int(ClassifyHistoryError(kind, code)), fault);
    }

    void fullDiskSentence()
    {
        // The location text goes in as given, with its quotes.
        QCOMPARE(HistoryFaultText(HistoryFault::Full, QStringLiteral("„/x“")),
                 QStringLiteral("Der Speicherplatz der Verlaufsdatenbank „/x“ ist voll."));
    }
};

// Its own main, so the child mode of killedDuringMerge runs instead of the tests. QCoreApplication
// suffices, since no widgets are used.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Exactly the flag and a path after the program name select the child.
    if (argc == 3 && qstrcmp(argv[1], "--merge-until-killed") == 0)
        return MergeUntilKilled(QString::fromLocal8Bit(argv[2]));
    TestHistory test;
    // Records the source folder for Qt Test before the tests run.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_history.moc"
