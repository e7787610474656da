#pragma once

#include "pages/FieldTable.h"
#include "pages/VarTable.h"

#include <QString>

#include <array>
#include <functional>
#include <span>

// The program-wide page copies of misting, irrigation and fertiliser. They
// outlive the windows (the irrigation window writes into the misting copy,
// the fertiliser names label the irrigation window's boxes) and are reset
// only when the program starts, and by tests.

// Misting valve v's settings (mode, intervals, spray duration), valves
// 1..valveTotal(); any other number throws std::out_of_range.
UnitRecord &MistingRecord(int valve);

// Irrigation valve v's settings and status bytes, valves 1..sectionTotal();
// any other number throws std::out_of_range.
UnitRecord &IrrigationRecord(int valve);

// What the program keeps of an irrigation valve besides its page copy.
struct IrrigationKeep
{
    // The program as last read from or written to the controller: the
    // status words and colours follow it, not the program being edited.
    int loadedProgram = 0;
    // Program, run state and phase as "Unterbrechen" read them, for
    // "Weitermachen".
    quint8 savedProgram = 0;
    quint8 savedRunState = 0;
    quint8 savedPhase = 0;
};
// Valves 1..sectionTotal(); any other number throws std::out_of_range.
IrrigationKeep &IrrigationKept(int valve);

// All irrigation is interrupted ("Unterbrechen" until "Weitermachen").
extern bool IrrigationInterrupted;
// The irrigation window's status list was shown when it last closed.
extern bool StatusListShown;

// The names of fertilisers A..D (the captions of the irrigation window's
// fertiliser boxes) and whether they may be mixed. Kept by the program only.
extern std::array<QString, 4> FertiliserNames;
extern bool FertiliserMixing;
// The plant-wide fertiliser settings of the controller.
UnitRecord &FertiliserRecord();

// Forgets every record above.
void ResetWaterRecords();

