/*
 * Describes the misting variables as page rows and answers per-valve and per-house questions from
 * the controller configuration. The row table drives the misting window's load, transfer and field
 * layout. MistingPlace decides whether a valve has variables at all, and both the window's table
 * and StartMisting go through it. StartMisting sends the start word to the fitted valves in a
 * single transfer.
 */
#include "pages/water/SpruehData.h"

#include "common/EditUnit.h"
#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "link/TransferLog.h"
#include "pages/HouseLinks.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Every misting field stands in the one group of the window.
const PageRow MistingRowArray[] = {
    {vars::Byte(MistMode), fields::Combo("ComboBox1", u"Betriebsart"), 0},
    {vars::Byte(MistIntervalDay),
     fields::Int("Edit1", 0, 240, u"Abstand Tag Minuten").in(u"Minuten").zero(u"aus", "Button1"), 0},
    {vars::Byte(MistIntervalNight),
     fields::Int("Edit2", 0, 240, u"Abstand Nacht Minuten").in(u"Minuten").zero(u"aus", "Button2"),
     0},
    {vars::Byte(MistDuration),
     fields::Byte("Edit3", 0, 240, u"Sprühdauer Sekunden").in(u"Sekunden").zero(u"aus", "Button3"), 0},
};

} // namespace

std::span<const PageRow> MistingRows()
{
    return MistingRowArray;
}

const PageRow &MistingTableRow(int entry)
{
    for (const PageRow &row : MistingRowArray) {
        if (row.var.entry == entry)
            return row;
    }
    // An entry outside the four rows, e.g. 336 (MistHouseEnabled), throws instead of yielding some
    // other row.
    throw std::out_of_range("misting: no variable " + std::to_string(entry));
}

const VarRow &MistingVariable(int entry)
{
    return MistingTableRow(entry).var;
}

bool MistingValveFitted(int valve)
{
    // Byte 0 of a valve's configuration is its presence flag. The range test comes first, so
    // valveByte is never asked about a valve beyond valveTotal.
    return valve >= 1 && valve <= ControllerConfig.valveTotal() && ControllerConfig.valveByte(0, valve) != 0;
}

int MistingValveHouse(int valve)
{
    // Byte 3 holds the house, with no range or fitted check here. Callers in these files treat
    // values below 1 as "no house".
    return ControllerConfig.valveByte(3, valve);
}

std::optional<Place> MistingPlace(int valve)
{
    if (!MistingValveFitted(valve))
        return std::nullopt;
    // A valve without a place has no variables, so readers and writers skip it.
    return Place::bank(valve, MistRecordSize);
}

QStringList MistModeTexts(int valve)
{
    QStringList texts = {QStringLiteral("Sprühnebel aus"), QStringLiteral("Sprühnebel ein"),
                         QStringLiteral("Bei hoher Temperatur sprühen")};
    const int house = MistingValveHouse(valve);
    // Modes 3 and 4 are offered only for a valve whose house has humidity control; otherwise the
    // list holds indexes 0 to 2.
    if (house >= 1 && HouseHas(HumidityControlRow, house))
        texts << QStringLiteral("Bei niedriger Luftfeuchte sprühen")
              << QStringLiteral("Bei Temperatur und Luftfeuchte sprühen");
    return texts;
}

bool MistingHouseListExists()
{
    // The house switches exist only where the controller's variable table gives MistHouseEnabled
    // an address.
    return VarAddress(MistHouseEnabled) != AbsentEntry;
}

QList<int> MistingHouses()
{
    QList<int> houses;
    if (!MistingHouseListExists())
        return houses;
    const int count = HouseUnits();
    for (int h = 1; h <= count; ++h) {
        if (HouseHasMisting(h))
            houses << h;
    }
    return houses;
}

bool StartMisting(const QList<int> &valves)
{
    // An empty list returns success without opening a transfer, so nothing is logged or shown as
    // progress.
    if (valves.isEmpty())
        return true;
    TransferLog(QStringLiteral("Sprühnebel einschalten"), true);
    // The step count is the number of valves asked for, including unfitted ones that are skipped
    // below.
    BeginTransfer(ControllerAddress, int(valves.size()), QStringLiteral("Sprühnebel einschalten..."));
    // After a failed link setup nothing is written; EndTransferReported still closes the transfer
    // and returns false.
    if (!LinkFailed()) {
        for (int valve : valves) {
            if (const std::optional<Place> place = MistingPlace(valve))
                WriteWord(RowAddress(MistManualStart, *place), MistStartWord);
        }
    }
    return EndTransferReported();
}
