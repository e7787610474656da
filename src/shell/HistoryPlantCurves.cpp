// The heat plant's curves as history, in a file of their own: the plant's
// tables and the houses' name their groups alike.
#include "pages/plant/KesselData.h"
#include "pages/plant/PufferData.h"
#include "shell/HistoryCollection.h"

std::optional<CollectedCurves> PlantCurvesOfLayout(const DayCurveLayout &layout, const HistoryController &controller)
{
    const ControllerIdentity &identity = controller.identity;
    const int number = controller.number;
    if (layout == DayCurveLayouts::Buffer()) {
        CollectedCurves curves{HistoryCurves::Buffer(identity, number), {}};
        for (int sensor = 0; sensor < DayCurveLayouts::BufferCurveCount; ++sensor)
            curves.present.append(BufferSensorPresent(sensor));
        return curves;
    }
    for (int boiler = 1; boiler <= BoilerUnits(); ++boiler) {
        if (layout == DayCurveLayouts::Boiler(boiler))
            return CollectedCurves{HistoryCurves::Boiler(identity, number, boiler),
                                   {BoilerHasSupplySensor(boiler), BoilerHasReturnSensor(boiler)}};
    }
    return std::nullopt;
}
