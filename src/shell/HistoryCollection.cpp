/*
 * Turns each committed day-curve set into history. The observer installed by the constructor
 * passes every set to collect. collect asks the location and controller sources, maps the layout
 * to series with CurvesOfLayout, splits them into batches, and merges those into a store opened at
 * the current location when the first batches come. A changed location drops the store. While a
 * store at the same place is faulty, nothing more is merged, and its fault is reported once.
 */
#include "shell/HistoryCollection.h"

#include "common/Options.h"
#include "link/CommUnit.h"
#include "pages/HouseLinks.h"
#include "pages/plant/KesselData.h"
#include "pages/plant/PufferData.h"
#include "pages/weather/WeatherData.h"

std::optional<HistoryController> ConnectedController()
{
    // Demo operation or a controller running another program gives no controller, so collect drops
    // every set.
    if (DemoOperation || LinkControllerCheck() == ControllerCheck::Foreign)
        return std::nullopt;
    return HistoryController{EditionIdentity(), ControllerAddress};
}

// Tries the known layouts in turn: weather, each house from 1 to HouseUnits, each boiler from 1 to
// BoilerUnits, then the buffer. The first match decides; a house's one curve is always taken as
// present.
std::optional<CollectedCurves> CurvesOfLayout(const DayCurveLayout &layout, const HistoryController &controller)
{
    const ControllerIdentity &identity = controller.identity;
    const int number = controller.number;
    if (layout == DayCurveLayouts::Weather())
        return CollectedCurves{HistoryCurves::Weather(identity, number),
                               {SensorFitted(OutsideTempSensor), SensorFitted(LightSensor)}};
    for (int house = 1; house <= HouseUnits(); ++house) {
        if (layout == DayCurveLayouts::House(house))
            return CollectedCurves{HistoryCurves::House(identity, number, house), {true}};
    }
    for (int boiler = 1; boiler <= BoilerUnits(); ++boiler) {
        if (layout == DayCurveLayouts::Boiler(boiler))
            return CollectedCurves{HistoryCurves::Boiler(identity, number, boiler),
                                   {BoilerHasSupplySensor(boiler), BoilerHasReturnSensor(boiler)}};
    }
    if (layout == DayCurveLayouts::Buffer()) {
        CollectedCurves curves{HistoryCurves::Buffer(identity, number), {}};
        // One flag for each buffer sensor, from 0 to BufferCurveCount - 1.
        for (int sensor = 0; sensor < DayCurveLayouts::BufferCurveCount; ++sensor)
            curves.present.append(BufferSensorPresent(sensor));
        return curves;
    }
    return std::nullopt;
}

HistoryCollection::HistoryCollection(HistoryLocation location, ControllerSource controller)
    : HistoryCollection(LocationSource([location] { return location; }), std::move(controller))
{
}

HistoryCollection::HistoryCollection(LocationSource location, ControllerSource controller)
    : m_location(std::move(location)), m_controller(std::move(controller))
{
    // The observer holds this, so the destructor puts an empty observer in its place.
    SetDayCurveObserver([this](const DayCurveLayout &layout, const DayCurveSet &set) { collect(layout, set); });
}

HistoryCollection::~HistoryCollection()
{
    SetDayCurveObserver({});
}

void HistoryCollection::collect(const DayCurveLayout &layout, const DayCurveSet &set)
{
    // Another place in the options: the store there, and its faults said anew.
    const HistoryLocation where = m_location();
    // Locations are compared by their description. A new one drops the store, which reopens there
    // with the next batches, and its fault may be reported again.
    if (m_store && m_storeAt != where.describe()) {
        m_store.reset();
        m_reported = false;
    }
    // A faulty store at the same place takes nothing more; the program works on without history.
    if (m_store && !m_store->ok())
        return;
    const std::optional<HistoryController> controller = m_controller ? m_controller() : std::nullopt;
    if (!controller)
        return;
    const std::optional<CollectedCurves> curves = CurvesOfLayout(layout, *controller);
    if (!curves)
        return;
    const QList<HistoryBatch> batches = CurveBatches(curves->series, set, curves->present);
    // No batches opens no store, so a location is only touched once there is something to keep
    // there.
    if (batches.isEmpty())
        return;
    if (!m_store) {
        m_store = std::make_unique<HistoryStore>(where);
        m_storeAt = where.describe();
    }
    m_store->merge(batches);
    // Checked after each merge; m_reported keeps the report to one for each store.
    if (!m_store->ok() && !m_reported) {
        m_reported = true;
        if (m_report)
            m_report(m_store->error());
    }
}
