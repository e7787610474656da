#include "pages/Records.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {
std::array<UnitRecord, 5> g_houses;
std::array<DayCurveSet, 4> g_houseCurves;
DayCurveSet g_weatherCurves(2);
}

UnitRecord &HouseRecord(int slot)
{
    if (slot < 0 || slot >= int(g_houses.size()))
        throw std::out_of_range("house record: no slot " + std::to_string(slot));
    return g_houses[size_t(slot)];
}

DayCurveSet &HouseCurve(int house)
{
    if (house < 1 || house > int(g_houseCurves.size()))
        throw std::out_of_range("house curve: no house " + std::to_string(house));
    return g_houseCurves[size_t(house - 1)];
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
}
