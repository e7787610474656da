/*
 * Builds the backup tables of the plant windows: ring lines, boilers and the buffer store. Unit
 * indexes start at 0, while ring and boiler names and places are numbered from 1. Boiler rows
 * depend on the controller version and buffer rows on the buffer type, both fixed when the tables
 * are built.
 */
#include "pages/backup/BackupTables.h"

#include "controller/VarUnit.h"
#include "pages/plant/KesselData.h"
#include "pages/plant/PufferData.h"
#include "pages/plant/RingData.h"

#include <algorithm>

std::vector<SettingsTable> PlantTables()
{
    std::vector<SettingsTable> tables;
    // The plant's own values (pump overrun, the plant's switches) stand once.
    tables.push_back({QStringLiteral("Ringleitungen"), CopyRows(RingRows()),
                      RingLineUnits,
                      [](int unit) { return RingName(unit + 1); },
                      [](const VarRow &, int unit) -> std::optional<Place> { return Place(unit + 1); }, IsGlobal,
                      QStringLiteral("Alle Ringleitungen"), {}});
    // Counts no boilers while BoilerPresent is false; boilers place their rows with Place::array.
    tables.push_back({QStringLiteral("Heizkessel"), BoilerRows(ControllerConfig.ControllerVersion),
                      [] { return BoilerPresent ? BoilerUnits() : 0; },
                      [](int unit) { return BoilerName(unit + 1); },
                      [](const VarRow &, int unit) -> std::optional<Place> { return Place::array(unit + 1); },
                      IsGlobal, QStringLiteral("Alle Heizkessel"), {}});
    const auto puffer = QStringLiteral("Pufferspeicher");
    // BufferPresent is captured as a value here, so the unit count does not follow later changes.
    tables.push_back({puffer, BufferTableRows(BufferType()), OneUnitIf(BufferPresent), Named(puffer), At(Place()),
                      {}, {}, {}});
    return tables;
}
