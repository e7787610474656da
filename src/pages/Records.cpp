#include "pages/Records.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {
std::array<UnitRecord, 5> g_houses;
DayCurveSet g_weatherCurves(2);
}

UnitRecord &HouseRecord(int slot)
{
    if (slot < 0 || slot >= int(g_houses.size()))
        throw std::out_of_range("house record: no slot " + std::to_string(slot));
    return g_houses[size_t(slot)];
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
    g_weatherCurves = DayCurveSet(2);
}
