#pragma once

#include "pages/VarTable.h"

#include <span>

// The areas of a house and the motor run times of its actuators: how many
// seconds a mixer, vent or screen motor takes from closed to open. The
// controller positions the actuators by them. The values live in the house
// record, shared with the house window and the temperature overview.

struct AreaVar
{
    VarRow row;
    int function; // the HouseFunction whose block holds it, or OwnBlock
};

// "Flächen": floor area, surface area and K value, in the house's own block.
std::span<const AreaVar> AreaVars();
// "Laufzeiten": one run time per actuator (two for the ventilation sides),
// in load and transfer order.
std::span<const AreaVar> RunTimeVars();

// The block (and record slot) of a variable for house h: 0 when its function
// is absent for the house or its link points past the four house blocks.
int AreaVarBlock(const AreaVar &var, int house);

// The progress counts of one house, as the controller software counts them.
constexpr int AreaLoadSteps = 14;
constexpr int AreaTransferSteps = 13;

// Reads / writes house h (inside an open transfer, without the clock).
void ReadAreas(int house);
void WriteAreas(int house);

// The ventilation block shown for house h decides the side names and the
// vent type: a ventilation of type "G" moves both sides together.
int VentOrientationOf(int block);
bool VentSidesCoupled(int block);
