#pragma once

#include "pages/FieldTable.h"
#include "pages/VarTable.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <span>

// The misting valves as the controller keeps them: per valve its mode, the
// spraying interval by day and by night, the spray duration and the word
// that starts it at once, in the valve's bank; per house a switch that turns
// misting on there. The misting window, its manual start and the irrigation
// window (which may switch a misting valve's spraying off) share them.

enum MistingEntry {
    MistMode = 332,
    MistIntervalDay = 333,
    MistIntervalNight = 334,
    MistDuration = 335,
    MistHouseEnabled = 336,
    MistRecordSize = 337, // where a second record of a bank starts
};

// The value that starts a valve's spraying at once.
constexpr int MistStartWord = 20000;

// The misting window's table, in load and transfer order, with its fields.
std::span<const PageRow> MistingRows();
// The row of a misting variable (MistMode … MistDuration), and its variable.
const PageRow &MistingTableRow(int entry);
const VarRow &MistingVariable(int entry);
// The start word after the spray duration, and a house's switch.
constexpr VarRow MistManualStart = vars::Plus(vars::UnsignedWord(MistDuration), 1);
constexpr VarRow MistHouseSwitch = vars::Byte(MistHouseEnabled);

// Valve v (1-based) exists in the configuration and is fitted (its
// presence byte is not 0).
bool MistingValveFitted(int valve);
// The house a valve stands in (0 when not given).
int MistingValveHouse(int valve);
// Where a valve's variables live: its bank; nothing for a valve that does
// not exist or is not fitted.
std::optional<Place> MistingPlace(int valve);

// The modes a valve offers: spraying by humidity only where its house has
// humidity control.
QStringList MistModeTexts(int valve);

// The houses of the list "Eingeschaltete Häuser", in house order: the houses
// with misting, when the controller has the house switches at all (else none).
bool MistingHouseListExists();
QList<int> MistingHouses();

// Starts the spraying of the valves at once: one transfer that writes the
// start word to each. Nothing is sent for an empty list. False after a link
// failure (reported).
bool StartMisting(const QList<int> &valves);
