// The settings windows' tables as the backup walks them: each window's own
// rows, units and places, taken from where the window takes them.
#include "pages/backup/BackupTables.h"

#include "common/EditUnit.h"
#include "controller/VarUnit.h"
#include "pages/HouseLinks.h"
#include "pages/houses/HouseData.h"
#include "pages/overview/FlaechenUnit.h"
#include "pages/weather/SturmUnit.h"
#include "pages/weather/WeatherData.h"
#include "pages/weather/ZeitUnit.h"

#include <algorithm>
#include <iterator>

namespace {

QString HouseName(int unit)
{
    // Backup units count from 0 and configuration names from 1, so unit 0 is named by UnitName(1).
    return ControllerConfig.UnitName(unit + 1);
}

std::optional<Place> HousePlace(const VarRow &row, int unit)
{
    return HouseVarPlace(row, unit + 1);
}

} // namespace

std::vector<SettingsTable> SettingsTables()
{
    std::vector<SettingsTable> tables;
    const auto wetter = QStringLiteral("Wetterstation");
    // The weather station is always offered as one unit at place 0.
    tables.push_back({wetter, CopyRows(WeatherAlarmRows()), OneUnitIf(true), Named(wetter), At(Place(0)), {}, {}, {}});
    tables.push_back({QStringLiteral("Häuser"), CopyRows(HouseRows()), HouseUnits, HouseName, HousePlace, {}, {}, {}});
    tables.push_back({QStringLiteral("Sturmablüftung"), CopyRows(StormRows()),
                      [] { return StormVentilationPresent() ? HouseUnits() : 0; }, HouseName,
                      [](const VarRow &row, int unit) { return StormPlace(row, unit + 1); },
                      [](const VarRow &row) { return row.link == NoLink; }, QStringLiteral("Alle Abteilungen"), {}});
    const auto zeit = QStringLiteral("Zeitprogramme");
    // Offered unless ControllerVariant is 3; the last member names each row by group, counted from
    // 1, and caption, e.g. group 0 gives "Zeitprogramm 1 …".
    tables.push_back({zeit, CopyRows(TimeProgramRows()), OneUnitIf(ControllerVariant() != 3), Named(zeit), At(Place(0)),
                      {}, {}, [](const PageRow &row) {
                          return QStringLiteral("Zeitprogramm %1 %2")
                                  .arg(row.group + 1)
                                  .arg(QString::fromUtf16(row.field.caption));
                      }});
    // Water tables, then plant tables, are moved in between the time programs and the areas.
    for (auto part : {&WaterTables, &PlantTables}) {
        std::vector<SettingsTable> more = part();
        std::move(more.begin(), more.end(), std::back_inserter(tables));
    }
    // The areas table comes last, with the same house units, names and places as the houses table.
    tables.push_back(
            {QStringLiteral("Flächen + Laufzeiten"), CopyRows(AreaRows()), HouseUnits, HouseName, HousePlace, {}, {}, {}});
    return tables;
}
