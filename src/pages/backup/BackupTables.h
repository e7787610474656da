#pragma once

#include "pages/backup/SettingsBackup.h"

#include <span>

// The pieces of SettingsTables(), one file per window folder whose headers
// do not go together, and what they describe alike.

std::vector<SettingsTable> WaterTables(); // misting, irrigation, fertiliser
std::vector<SettingsTable> PlantTables(); // ring lines, boilers, buffer

inline std::vector<PageRow> CopyRows(std::span<const PageRow> rows)
{
    return {rows.begin(), rows.end()};
}

// A window of one unit when the configuration offers it.
inline std::function<int()> OneUnitIf(bool offered)
{
    return [offered] { return offered ? 1 : 0; };
}

inline std::function<QString(int)> Named(const QString &name)
{
    return [name](int) { return name; };
}

// Every row of every unit at `place`.
inline std::function<std::optional<Place>(const VarRow &, int)> At(Place place)
{
    return [place](const VarRow &, int) -> std::optional<Place> { return place; };
}

inline bool IsGlobal(const VarRow &row)
{
    return row.isGlobal();
}
