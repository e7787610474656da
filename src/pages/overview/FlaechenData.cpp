/*
 * Holds the tables of a house's area variables and motor run times, and moves them to and from the
 * controller. The areas sit in the house's own block. Each run time sits in the block its
 * function's link resolves to, and absent functions are skipped. Vent orientation and side
 * coupling are read per block from the controller configuration.
 */
#include "pages/overview/FlaechenData.h"

#include "controller/VarUnit.h"
#include "pages/houses/HouseData.h"
#include "pages/Records.h"

namespace {

// Whole-number word rows: areas from 0 to 32000, run times from 1 to 9999, matching the edit
// ranges of the page.
constexpr VarRow Area(int entry, const char *field, const char16_t *caption)
{
    return {entry, 'W', Encoding::Whole, 0, Binding::Int, field, 0, 32000, nullptr, 0, -1, caption, nullptr};
}
constexpr VarRow RunTime(int entry, const char *field, const char16_t *caption)
{
    return {entry, 'W', Encoding::Whole, 0, Binding::Int, field, 1, 9999, nullptr, 0, -1, caption, nullptr};
}

const AreaVar Areas[] = {
    {Area(119, "Edit1", u"Grundfläche m²"), OwnBlock},
    {Area(120, "Edit2", u"Oberfläche m²"), OwnBlock},
    {{121, 'W', Encoding::Tenths, 0, Binding::Real, "Edit3", 0, 25, nullptr, 0, -1, u"K-Wert W/m²", nullptr},
     OwnBlock},
};

// The two ventilation captions depend on the vent orientation; the window
// sets them.
const AreaVar RunTimes[] = {
    {RunTime(80, "Edit4", u"Motormischer Heizung sek"), Heizung},
    {RunTime(108, "Edit5", u"Oberheizung sek"), Oberheizung},
    {RunTime(139, "Edit6", u"Bodenheizung sek"), Bodenheizung},
    {RunTime(176, "Edit7", u"Lüftung West sek"), Lueftung},
    {RunTime(177, "Edit8", u"Lüftung Ost sek"), Lueftung},
    {RunTime(190, "Edit9", u"Seitenlüftung sek"), Seitenlueftung},
    {RunTime(233, "Edit10", u"Energieschirm sek"), Energieschirm},
    {RunTime(251, "Edit11", u"Zusatzschirm sek"), Zusatzschirm},
    {RunTime(293, "Edit12", u"Verdunklung sek"), Verdunklung},
};

} // namespace

std::span<const AreaVar> AreaVars()
{
    return Areas;
}

std::span<const AreaVar> RunTimeVars()
{
    return RunTimes;
}

int AreaVarBlock(const AreaVar &var, int house)
{
    return FunctionBlock(var.function, house);
}

void ReadAreas(int house)
{
    // The areas go straight to house h's own slot. Each run time goes to its resolved block's
    // slot, so a linked function reads into the other house's record.
    for (const AreaVar &var : Areas)
        ReadRow(var.row, house, HouseRecord(house));
    for (const AreaVar &var : RunTimes) {
        if (const int block = AreaVarBlock(var, house))
            ReadRow(var.row, block, HouseRecord(block));
    }
}

void WriteAreas(int house)
{
    for (const AreaVar &var : Areas)
        WriteRow(var.row, house, HouseRecord(house));
    for (const AreaVar &var : RunTimes) {
        if (const int block = AreaVarBlock(var, house))
            WriteRow(var.row, block, HouseRecord(block));
    }
}

int VentOrientationOf(int block)
{
    // Any block outside 1 to 4, the 0 of an absent ventilation included, gives orientation 0.
    return block >= 1 && block <= 4 ? ControllerConfig.houseByte(VentOrientationRow, block) : 0;
}

bool VentSidesCoupled(int block)
{
    return block >= 1 && block <= 4 && ControllerConfig.houseByte(VentilationLinkRow, block) == 'G';
}
