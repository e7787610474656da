/*
 * Turns the day curves a controller holds, as rings of DaySlots values, into timed samples and
 * names them as history series. RingSamples dates each slot against the controller clock. The
 * HistoryCurves functions build the series keys of houses, weather station, boilers and buffer.
 * CurveBatches pairs each curve of a loaded DayCurveSet with its series and hands the result on as
 * batches.
 */
#include "pages/history/HistoryRing.h"

#include <QTime>

#include <cmath>

QList<HistorySample> RingSamples(const Ring &ring, const QDateTime &clock)
{
    QList<HistorySample> samples;
    if (!clock.isValid())
        return samples;
    const int current = SlotOfSecond(SecondOfDay(clock));
    const QDate today = clock.date();
    const QDate yesterday = today.addDays(-1);
    const auto add = [&](const QDate &day, int slot) {
        const double value = ring[size_t(slot)];
        if (std::isnan(value))
            return;
        const QDateTime time(day, QTime::fromMSecsSinceStartOfDay(slot * SlotSeconds * 1000));
        if (!time.isValid()) // in the hour the console's clock skips in spring
            return;
        // toSecsSinceEpoch turns the local time into UTC seconds.
        samples.append({time.toSecsSinceEpoch(), value});
    };
    // Slots after the clock's slot are yesterday's and come first, then today's slots up to the
    // clock's, so samples ascend in time. With the clock in slot 100, slots 101 onward get
    // yesterday's date, slots 0 to 99 get today's, and slot 100 gets none.
    for (int slot = current + 1; slot < DaySlots; ++slot)
        add(yesterday, slot);
    for (int slot = 0; slot < current; ++slot)
        add(today, slot);
    return samples;
}

namespace HistoryCurves {

HistorySeries Series(const ControllerIdentity &identity, int controller, const QString &measure,
                     const QString &name, const QString &unit)
{
    return {{identity.computerName, identity.programName, controller, measure}, name, unit};
}

namespace {

const QString Degrees = QStringLiteral("°C");

} // namespace

QList<HistorySeries> House(const ControllerIdentity &identity, int controller, int house)
{
    return {Series(identity, controller, QStringLiteral("house%1.temperature").arg(house),
                   QStringLiteral("Haus %1 Temperatur").arg(house), Degrees)};
}

QList<HistorySeries> Weather(const ControllerIdentity &identity, int controller)
{
    return {Series(identity, controller, QStringLiteral("outside.temperature"), QStringLiteral("Außentemperatur"),
                   Degrees),
            Series(identity, controller, QStringLiteral("outside.light"), QStringLiteral("Licht"),
                   QStringLiteral("Lux"))};
}

QList<HistorySeries> Boiler(const ControllerIdentity &identity, int controller, int boiler)
{
    return {Series(identity, controller, QStringLiteral("boiler%1.supply").arg(boiler),
                   QStringLiteral("Kessel %1 Vorlauf").arg(boiler), Degrees),
            Series(identity, controller, QStringLiteral("boiler%1.return").arg(boiler),
                   QStringLiteral("Kessel %1 Rücklauf").arg(boiler), Degrees)};
}

QList<HistorySeries> Buffer(const ControllerIdentity &identity, int controller)
{
    QList<HistorySeries> series;
    // The T connections come first, then the layers; how many of each comes from the
    // DayCurveLayouts constants.
    for (int i = 1; i <= DayCurveLayouts::BufferLayer1; ++i)
        series.append(Series(identity, controller, QStringLiteral("buffer.t%1").arg(i),
                             QStringLiteral("Puffer T%1").arg(i), Degrees));
    for (int i = 1; i <= DayCurveLayouts::BufferCurveCount - DayCurveLayouts::BufferLayer1; ++i)
        series.append(Series(identity, controller, QStringLiteral("buffer.layer%1").arg(i),
                             QStringLiteral("Puffer Schicht %1").arg(i), Degrees));
    return series;
}

} // namespace HistoryCurves

QList<HistoryBatch> CurveBatches(const QList<HistorySeries> &series, const DayCurveSet &set,
                                 const QList<bool> &present)
{
    QList<HistoryBatch> batches;
    if (!set.loaded())
        return batches;
    // Pairs by index and stops at the shorter of the series list and the set's curves.
    for (qsizetype i = 0; i < series.size() && i < set.seriesCount(); ++i) {
        // present.value(i) is false past the list's end, so with a non-empty list any series
        // beyond it is skipped.
        if (!present.isEmpty() && !present.value(i))
            continue;
        Ring ring;
        for (int slot = 0; slot < DaySlots; ++slot)
            ring[size_t(slot)] = set.value(int(i), slot);
        // A curve with no valid slot still gives a batch, with no samples.
        batches.append({series[i], RingSamples(ring, set.graphTime())});
    }
    return batches;
}
