#pragma once

#include "pages/FieldTable.h"
#include "pages/HouseLinks.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

// The house settings as data: every controller variable of a house with its
// encoding and the house window's field for it (range, zero word, caption),
// the groups of the house window, and the orders in which a house is loaded
// and transferred. This is the one description of the house record's
// variables; the areas window and the temperature overview take theirs from
// here.
//
// A variable belongs to a function (heating, ventilation …) whose HouseMatrix
// link byte decides the block it lives in and the house record slot that
// holds it (VarRow::link); variables of no function live in the house's own
// block and slot, global ones in slot 0.

// The house window's groups, in layout order.
enum HouseGroup {
    TemperaturenGroup,
    HeizungGroup,
    OberheizungGroup,
    BodenheizungGroup,
    LueftungGroup,
    SeitenlueftungGroup,
    EnergieschirmGroup,
    ZusatzschirmGroup,
    LuftfeuchteGroup,
    BelichtungGroup,
    VerdunklungGroup,
    VentilatorenGroup,
    Co2Group,
    SchwefelGroup,
    SondertemperaturenGroup,
    AlarmGroup,
    HouseGroupCount,
    NoGroup = -1,
};

// Every house variable, in the order of the house tables (rows without a
// field are status values and values carried through load and transfer).
std::span<const PageRow> HouseRows();
// The row of a house variable; throws std::out_of_range for an entry the
// house tables do not have.
const PageRow &HouseRow(int entry);
const VarRow &HouseVariable(int entry);

struct HouseGroupInfo
{
    const char *component; // "GroupBox2"
    const char16_t *caption;
    int function;          // shown when FunctionPresent; NoLink = always shown
};
const HouseGroupInfo &HouseGroupOf(int group);

// ---- Loading (one group after the other, in the controller's order) ------

struct HouseLoadStep
{
    int function;               // NoLink, or the function whose link decides
    std::vector<VarRow> rows;   // in read order
    int steps;                  // the step count the progress bar adds for it
};
const std::vector<HouseLoadStep> &HouseLoadOrder();
// The progress count of a house load (rows of HouseMatrix tested for non-zero).
int HouseLoadSteps(int house, bool allLightingLoaded);

// Says whether unsaved edits of another house live in the record slot that a
// function uses: the settings of that function are then not read into it.
using SlotHasEdits = std::function<bool(int function, int slot)>;

// Reads house h into the record, as the load command does (without the
// clock and without opening a transfer). Unless allLightingLoaded, the
// lighting values of every house are read too. A function whose slot holds
// unsaved edits (slotHasEdits) keeps its settings; its status values are read.
void ReadHouse(int house, bool allLightingLoaded, const SlotHasEdits &slotHasEdits = {});
// Reads only the status values of house h, in load order (the refresh).
void ReadHouseStatus(int house);

// ---- Transferring --------------------------------------------------------

struct HouseWriteStep
{
    int function;               // NoLink for the alarm limits and the global value
    std::vector<VarRow> rows;   // in write order; flag rows of one byte together
    int steps;
};
const std::vector<HouseWriteStep> &HouseWriteOrder();
int HouseTransferSteps(int house);
void WriteHouse(int house);

// ---- Enumerations --------------------------------------------------------

// The heating programs offered by a controller of the given version.
QStringList HeatingPrograms(int controllerVersion);
QStringList ScreenModes();
QStringList LightingModes();
