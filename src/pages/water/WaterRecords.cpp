/*
 * Keeps the misting, irrigation and fertiliser copies in namespace-level objects that outlive any
 * window. Each accessor range-checks the valve number against the current controller configuration
 * before indexing. The misting and irrigation copies are arrays indexed directly by valve number,
 * and the kept irrigation state is a map. ResetWaterRecords returns every object to its starting
 * value.
 */
#include "pages/water/WaterRecords.h"

#include "controller/VarUnit.h"
#include "pages/Records.h"

#include <map>
#include <stdexcept>
#include <string>

namespace {

// Indexed by the valve number 1..MaxValves (0 unused): a valve shown once
// adds nothing, so a copy compares equal to itself before and after.
using ValveRecords = std::array<UnitRecord, ControllerConfiguration::MaxValves + 1>;
ValveRecords g_misting;
ValveRecords g_irrigation;
// operator[] default-constructs an IrrigationKeep the first time a valve is asked for, so all of
// its fields start at 0.
std::map<int, IrrigationKeep> g_kept;
UnitRecord g_fertiliser;

// A failed transfer leaves the page copies as they were.
[[maybe_unused]] const bool g_copiesKept =
        RegisterRecords(g_misting) && RegisterRecords(g_irrigation) && RegisterRecords(g_fertiliser);

void checkValve(const char *what, int valve, int total)
{
    // The bound is the configured total, not the array size: with 8 valves configured, valve 9
    // throws even though its array slot exists.
    if (valve < 1 || valve > total)
        throw std::out_of_range(std::string(what) + ": no valve " + std::to_string(valve));
}

} // namespace

bool IrrigationInterrupted = false;
bool StatusListShown = false;
std::array<QString, 4> FertiliserNames = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                          QStringLiteral("D")};
bool FertiliserMixing = true;

UnitRecord &MistingRecord(int valve)
{
    checkValve("misting record", valve, ControllerConfig.valveTotal());
    return g_misting[size_t(valve)];
}

UnitRecord &IrrigationRecord(int valve)
{
    // Irrigation valves are bounded by sectionTotal(), not valveTotal().
    checkValve("irrigation record", valve, ControllerConfig.sectionTotal());
    return g_irrigation[size_t(valve)];
}

IrrigationKeep &IrrigationKept(int valve)
{
    checkValve("irrigation valve", valve, ControllerConfig.sectionTotal());
    // This creates an entry on the first call for a valve; the map only grows until
    // ResetWaterRecords clears it.
    return g_kept[valve];
}

UnitRecord &FertiliserRecord()
{
    return g_fertiliser;
}

void ResetWaterRecords()
{
    g_misting = ValveRecords();
    g_irrigation = ValveRecords();
    g_kept.clear();
    g_fertiliser.clear();
    IrrigationInterrupted = false;
    StatusListShown = false;
    FertiliserNames = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    FertiliserMixing = true;
}
