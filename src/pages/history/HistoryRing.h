#pragma once

#include "link/ControllerIdentity.h"
#include "pages/DayCurve.h"
#include "pages/history/HistoryStore.h"

#include <QDateTime>
#include <QList>

#include <array>
#include <limits>

// The day curves as history: which series a ring is, and the samples it holds.

// A slot without a sample (NaN): the merge leaves it out, so the history has
// a gap there, never a zero.
constexpr double MissingSlot = std::numeric_limits<double>::quiet_NaN();

using Ring = std::array<double, DaySlots>;

// The samples of a ring read with the controller clock `clock` (the time the
// controller had when the ring was read), in time order. Slot k holds the
// value of the time of day k x 5 min: today's before the slot of the clock,
// yesterday's after it. The slot of the clock itself is left out: the
// controller is still writing it, and until it has, it may hold yesterday's
// value as well as today's; the next read, five minutes on, finds it among
// today's. Missing slots are left out; an invalid clock gives nothing.
// The controller's clock is taken as the console's local time, and the
// samples' times are UTC; a slot in the hour the local time skips when
// daylight-saving time begins has no time and is left out.
QList<HistorySample> RingSamples(const Ring &ring, const QDateTime &clock);

// The curves of the windows as series of one controller, in the order of
// their DayCurveLayouts: a house's temperature ("house1.temperature", "Haus 1
// Temperatur"), the weather station's temperature and light, a boiler's
// supply and return, the buffer's connections T1 … T4 and layers 1 … 8.
namespace HistoryCurves {
HistorySeries Series(const ControllerIdentity &identity, int controller, const QString &measure,
                     const QString &name, const QString &unit);
QList<HistorySeries> House(const ControllerIdentity &identity, int controller, int house);
QList<HistorySeries> Weather(const ControllerIdentity &identity, int controller);
QList<HistorySeries> Boiler(const ControllerIdentity &identity, int controller, int boiler);
QList<HistorySeries> Buffer(const ControllerIdentity &identity, int controller);
} // namespace HistoryCurves

// The merge of curves read together (series[i] is curve i of `set`): one
// batch per series whose `present` is true (all without a list), with the
// samples of RingSamples over the set's graph time. A set not loaded gives
// nothing.
QList<HistoryBatch> CurveBatches(const QList<HistorySeries> &series, const DayCurveSet &set,
                                 const QList<bool> &present = {});
