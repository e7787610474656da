#pragma once

#include "pages/VarTable.h"

class DayCurveSet;

// The program-wide page copies that several windows share. They outlive the
// windows and are reset only when the program starts (and by tests).

// The house record: slot 0 holds the outside values of the controller-wide
// block, slots 1..4 the houses; any other slot throws std::out_of_range.
UnitRecord &HouseRecord(int slot);

// The heat plant. Its values of the whole plant (PlantFlags, the pump
// overrun, the optimisation start, the heating system's values) are one
// record shared by the ring-line and boiler windows; each ring line and
// each boiler has a record of its own (1..4), and so has the buffer storage
// (slot 0) with the heating circuits of the houses it reads (slots 1..4).
// A ring line, boiler or slot that cannot exist throws std::out_of_range.
UnitRecord &PlantRecord();
UnitRecord &RingRecord(int ring);
UnitRecord &BoilerRecord(int boiler);
UnitRecord &BufferRecord(int slot);
// The day curves: a boiler's supply and return, the buffer's twelve.
DayCurveSet &BoilerCurves(int boiler);
DayCurveSet &BufferCurves();

// Forgets every shared record.
void ResetRecords();
