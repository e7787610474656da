/*
 * Maps a window's house number to the controller block that holds each of its functions, reading
 * the per-house bytes of the controller configuration; 0 means the house has no such block.
 */
#include "pages/HouseLinks.h"

#include "common/EditUnit.h"
#include "controller/VarUnit.h"

#include <algorithm>

namespace {

bool windowHouse(int block)
{
    // Only blocks 1 to 4 count as a window's houses.
    return block >= 1 && block <= 4;
}

} // namespace

bool HouseHas(int row, int house)
{
    return ControllerConfig.houseByte(row, house) != 0;
}

int HouseUnits()
{
    // At most four houses, however many the controller has.
    return std::min(ControllerConfig.HouseCount, 4);
}

int FunctionBlock(int function, int house)
{
    // Unlinked rows use the house's own block, while humidity control uses it only when the house
    // has that row set.
    if (function == NoLink)
        return house;
    if (function == Luftfeuchteregelung)
        return HouseHas(HumidityControlRow, house) ? house : 0;
    const int link = ControllerConfig.houseByte(FunctionLinkRow(HouseFunction(function)), house);
    const bool present = ItemPresent; // LinkIndex sets it; a resolution is no binding pass
    const int block = LinkIndex(link, house);
    ItemPresent = present;
    return windowHouse(block) ? block : 0;
}

int HouseVarSlot(const VarRow &row, int house)
{
    return row.isGlobal() ? 0 : FunctionBlock(row.link, house);
}

std::optional<Place> HouseVarPlace(const VarRow &row, int house)
{
    const int slot = HouseVarSlot(row, house);
    // A non-global row without a block has no place, while a global row gets place 0.
    if (slot == 0 && !row.isGlobal())
        return std::nullopt;
    return Place(slot);
}

int VentOrientationOf(int block)
{
    return windowHouse(block) ? ControllerConfig.houseByte(VentOrientationRow, block) : 0;
}

bool VentSidesCoupled(int block)
{
    return windowHouse(block) && ControllerConfig.houseByte(VentilationLinkRow, block) == 'G';
}
