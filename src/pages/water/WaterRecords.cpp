#include "pages/water/WaterRecords.h"

#include "controller/VarUnit.h"

#include <map>
#include <stdexcept>
#include <string>

namespace {

std::map<int, UnitRecord> g_misting;
std::map<int, UnitRecord> g_irrigation;
std::map<int, IrrigationKeep> g_kept;
UnitRecord g_fertiliser;
std::function<void(int)> g_mistingObserver;

void checkValve(const char *what, int valve, int total)
{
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
    return g_misting[valve];
}

UnitRecord &IrrigationRecord(int valve)
{
    checkValve("irrigation record", valve, ControllerConfig.sectionTotal());
    return g_irrigation[valve];
}

IrrigationKeep &IrrigationKept(int valve)
{
    checkValve("irrigation valve", valve, ControllerConfig.sectionTotal());
    return g_kept[valve];
}

UnitRecord &FertiliserRecord()
{
    return g_fertiliser;
}

void SetMistingCopyObserver(std::function<void(int)> observer)
{
    g_mistingObserver = std::move(observer);
}

void MistingCopyChanged(int valve)
{
    if (g_mistingObserver)
        g_mistingObserver(valve);
}

void ResetWaterRecords()
{
    g_misting.clear();
    g_irrigation.clear();
    g_kept.clear();
    g_fertiliser.clear();
    IrrigationInterrupted = false;
    StatusListShown = false;
    FertiliserNames = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    FertiliserMixing = true;
}

void ReadTableRows(std::span<const PageRow> rows, const Place &place, UnitRecord &record)
{
    const std::vector<VarRow> vars = VarsOf(rows);
    ReadRows(vars, place, record);
}
