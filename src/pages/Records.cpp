#include "pages/Records.h"

#include <array>

namespace {
std::array<UnitRecord, 5> g_houses;
}

UnitRecord &HouseRecord(int slot)
{
    return g_houses[size_t(qBound(0, slot, 4))];
}

void ResetRecords()
{
    for (UnitRecord &r : g_houses)
        r.clear();
}
