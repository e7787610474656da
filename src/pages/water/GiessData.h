#pragma once

#include "pages/FieldTable.h"
#include "pages/VarTable.h"

#include <QColor>
#include <QDateTime>
#include <QStringList>

#include <optional>
#include <span>

// The irrigation valves as the controller keeps them: per valve its program,
// start times, period, light-sum trigger, maximum interval, fill, watering
// and pause times, repetitions and fertilisers, and the state the controller
// reports (run state, phase, minutes left, light sum reached, days since the
// last watering), each in the valve's bank. The irrigation window, its
// operations and its manual start share them.

enum IrrigationEntry {
    IrrProgram = 346,
    IrrStartTimes = 347, // eight bytes: daily, Monday … Sunday
    IrrPeriod = 348,     // two bytes: from, to
    IrrLightSum = 349,
    IrrMaxInterval = 350,
    IrrFillTime = 351,
    IrrWateringTime = 352,
    IrrPauseTime = 353,
    IrrRepetitions = 354,
    IrrFertiliser = 355, // bit 0 = A … bit 3 = D
    IrrRunState = 356,
    IrrPhase = 357,
    IrrRemainingMinutes = 358,
    IrrLightSumReached = 359,
    IrrDaysSinceWatering = 360,
    IrrigationRecordSize = 362, // where a second record of a bank starts
    IrrigationCommand = 363,    // absolute: 1 makes the controller take up new run states
};

// The rows of SectionMatrix the irrigation windows read.
enum IrrigationConfigRow {
    ValvePresentRow = 0,
    ValveGroupRow = 1,
    ValveLocationRow = 2,
    FertiliserChannelsRow = 3,
    MistingCouplingRow = 4,
};

// The groups of the irrigation window.
enum IrrigationGroup { EinstellungenGroup = 0, StartzeitenGroup = 1, DuengerGroup = 2 };

// The window's table in load order: the program, the five status bytes,
// start times, period, light sum, maximum interval, fill, watering and pause
// times, repetitions, fertiliser byte. A transfer writes the same order
// without the status bytes.
std::span<const PageRow> IrrigationRows();
// The check boxes of the fertiliser byte's bits (fields only: the byte is
// loaded and written as one row of the table).
std::span<const PageRow> FertiliserBoxRows();
// The row of an irrigation variable.
const VarRow &IrrigationVariable(int entry, int plus = 0);
constexpr VarRow IrrigationCommandRow = vars::Marked(vars::Byte(IrrigationCommand), Global);

// The program list, program code = item.
QStringList IrrigationPrograms();

// Valve v (1-based) exists in the configuration and has data in the controller.
bool IrrigationValvePresent(int valve);
// Its bank; nothing for a valve that does not exist or has no data.
std::optional<Place> IrrigationPlace(int valve);
int IrrigationValveGroup(int valve);
int IrrigationValveHouse(int valve);
int FertiliserChannels(int valve);
// The most fertilisers any valve doses.
int MaxFertiliserChannels();

// ---- The state machine as the windows show it ------------------------------

struct IrrigationStatus
{
    int loadedProgram = 0;
    int runState = 0;
    int phase = 0;
    int remainingMinutes = 0;
    int lightSumReached = 0;
    int daysSinceWatering = 0;
};
// Valve v's state from the page copies.
IrrigationStatus IrrigationStatusOf(int valve);

// " noch 1 Minute", " noch 12 Minuten"; empty for 0.
QString RemainingMinutesText(int minutes);
// "Ausgeschaltet", "Übersprungen", "Manuell gestoppt", "Wartet",
// "Gießt noch 12 Minuten", "Bereit (37 kLx*h)" …
QString IrrigationStatusText(const IrrigationStatus &status);
// Grey text when switched off, red when skipped or stopped, purple in a
// phase, green waiting, black when ready, blue when watered today.
QColor IrrigationStatusColor(const IrrigationStatus &status);
// "  Zuletzt bewässert heute", "… vor 1 Tag", "… vor n Tagen".
QString LastWateringText(int days);
// A line of the status list: the name cut or padded to 18 characters, then
// the status text.
QString StatusListLine(const QString &name, const IrrigationStatus &status);

// ---- The end estimate of a manual start -------------------------------------

struct PlannedRun
{
    int group = 0; // 0: runs on its own
    int program = 0;
    int wateringMinutes = 0;
    int pauseMinutes = 0;
    int repetitions = 0;
};
PlannedRun PlannedRunOf(int valve);
// Valves of one group water one after another, groups and ungrouped valves
// side by side: the longest of the group sums and single runs. A run lasts
// (watering + pause) x (repetitions + 1) minutes; fill times do not count;
// valves without program or watering time do not run.
qint64 EstimatedMinutes(std::span<const PlannedRun> runs);
// "  Voraussichtliches Ende hh:nn", empty for 0 minutes.
QString EstimateText(qint64 minutes, const QDateTime &now);

// Repetitions as the controller counts them (0..9): a manual start writes
// this + 1 as the run state.
int ClampedRepetitions(double repetitions);
