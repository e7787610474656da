#include "pages/Records.h"

#include "pages/DayCurve.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {
std::array<UnitRecord, 5> g_houses;
std::array<DayCurveSet, 4> g_houseCurves;
DayCurveSet g_weatherCurves(2);

struct PlantRecords
{
    UnitRecord plant;
    std::array<UnitRecord, 4> rings;
    std::array<UnitRecord, 4> boilers;
    std::array<UnitRecord, 5> buffer;
    std::array<DayCurveSet, 4> boilerCurves{DayCurveSet(2), DayCurveSet(2), DayCurveSet(2), DayCurveSet(2)};
    DayCurveSet bufferCurves{DayCurveLayouts::BufferCurveCount};
};
PlantRecords g_plant;

// Element `number` of an array whose first element is number `first`.
template<typename Array>
auto &slotOf(Array &array, int number, int first, const char *what)
{
    const int index = number - first;
    if (index < 0 || index >= int(array.size()))
        throw std::out_of_range(std::string(what) + ": no " + std::to_string(number));
    return array[size_t(index)];
}

} // namespace

UnitRecord &HouseRecord(int slot)
{
    return slotOf(g_houses, slot, 0, "house record slot");
}

UnitRecord &PlantRecord()
{
    return g_plant.plant;
}

UnitRecord &RingRecord(int ring)
{
    return slotOf(g_plant.rings, ring, 1, "ring-line record");
}

UnitRecord &BoilerRecord(int boiler)
{
    return slotOf(g_plant.boilers, boiler, 1, "boiler record");
}

UnitRecord &BufferRecord(int slot)
{
    return slotOf(g_plant.buffer, slot, 0, "buffer record slot");
}

DayCurveSet &BoilerCurves(int boiler)
{
    return slotOf(g_plant.boilerCurves, boiler, 1, "boiler curves");
}

DayCurveSet &BufferCurves()
{
    return g_plant.bufferCurves;
}

DayCurveSet &HouseCurve(int house)
{
    return slotOf(g_houseCurves, house, 1, "house curve");
}

UnitRecord &WeatherStatus()
{
    return g_houses[0];
}

DayCurveSet &WeatherCurves()
{
    return g_weatherCurves;
}

void ResetRecords()
{
    for (UnitRecord &r : g_houses)
        r.clear();
    for (DayCurveSet &curve : g_houseCurves)
        curve = DayCurveSet();
    g_weatherCurves = DayCurveSet(2);
    g_plant = PlantRecords();
}
