#pragma once

#include "pages/DayCurve.h"
#include "pages/VarTable.h"

// The program-wide page copies that several windows share. They outlive the
// windows and are reset only when the program starts (and by tests).

// The house record: slot 0 holds the outside values of the controller-wide
// block, slots 1..4 the houses; any other slot throws std::out_of_range.
UnitRecord &HouseRecord(int slot);

// The day curve of house 1..4 (its temperature); any other house throws
// std::out_of_range.
DayCurveSet &HouseCurve(int house);

// Forgets every shared record.
void ResetRecords();
