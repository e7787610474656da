#include "pages/Records.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {
std::array<UnitRecord, 5> g_houses;
}

UnitRecord &HouseRecord(int slot)
{
    if (slot < 0 || slot >= int(g_houses.size()))
        throw std::out_of_range("house record: no slot " + std::to_string(slot));
    return g_houses[size_t(slot)];
}

void ResetRecords()
{
    for (UnitRecord &r : g_houses)
        r.clear();
}
