/*
 * Builds the three water settings tables the backup walks: misting per valve, irrigation per
 * section, and fertiliser. Each table copies its window's rows and maps a unit index to a name and
 * a controller place. A table whose system is absent offers zero units, so it adds nothing to a
 * backup. The lambdas add one to the unit, so unit 0 is ValveNames[1] and MistingPlace(1).
 */
#include "pages/backup/BackupTables.h"

#include "controller/VarUnit.h"
#include "pages/water/DuengerUnit.h"
#include "pages/water/GiessData.h"
#include "pages/water/SpruehData.h"

std::vector<SettingsTable> WaterTables()
{
    std::vector<SettingsTable> tables;
    // The unit count is 0 without misting, so SettingPlaces' unit loop never runs for this table.
    tables.push_back({QStringLiteral("Sprühnebel"), CopyRows(MistingRows()),
                      [] { return MistingPresent ? ControllerConfig.valveTotal() : 0; },
                      [](int unit) { return ControllerConfig.ValveNames[size_t(unit + 1)]; },
                      [](const VarRow &, int unit) { return MistingPlace(unit + 1); }, {}, {}, {}});
    tables.push_back({QStringLiteral("Bewässerung"), CopyRows(IrrigationRows()),
                      [] { return IrrigationPresent ? ControllerConfig.sectionTotal() : 0; },
                      [](int unit) { return ControllerConfig.SectionNames[size_t(unit + 1)]; },
                      [](const VarRow &, int unit) { return IrrigationPlace(unit + 1); }, {}, {}, {}});
    // The fertiliser table depends on IrrigationPresent rather than a flag of its own.
    tables.push_back({FertiliserWindowTitle(), CopyRows(FertiliserRows()), OneUnitIf(IrrigationPresent),
                      Named(QStringLiteral("Dünger")), At(Place()), {}, {}, {}});
    return tables;
}
