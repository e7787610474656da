#pragma once

#include "pages/VarTable.h"

#include <optional>

// The houses the windows show: the configuration's, at most four.
int HouseUnits();

// Which house's block a function of a house uses. A house's configuration
// bytes (HouseMatrix) say which functions it has and, for most of them, link
// the function with another house: the function of house h then shows,
// loads and transfers the values of house n's block, held in house n's
// record slot. Every window that shows house values resolves them here.

// The house's HouseMatrix byte of `row` is set (a sensor, a function).
bool HouseHas(int row, int house);

// The block (and record slot) that function `function` of house h uses: its
// link byte resolved with LinkIndex, 0 when the function is absent for the
// house (link 0, or a house the windows do not have: only 1..4 count).
// NoLink gives h itself; humidity control always lives in the house's own
// block and exists with its row.
int FunctionBlock(int function, int house);

// The record slot a house variable of house h is held in: 0 for global
// variables, else the block of its function.
int HouseVarSlot(const VarRow &row, int house);
// Where a house variable of house h lives: the block of its slot; nothing
// where the house lacks its function.
std::optional<Place> HouseVarPlace(const VarRow &row, int house);

// The ventilation block shown for a house decides the names of the vent
// sides (its orientation) and whether both sides always move together
// (ventilation type "G").
int VentOrientationOf(int block);
bool VentSidesCoupled(int block);
