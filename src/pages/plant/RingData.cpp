/*
 * Ring line data for the windows: the rows the ring line page loads and transfers, queries on the
 * controller configuration's ring line matrix, the ring names, the list of what each ring
 * supplies, and its status lines. Every query takes a ring number from 1 to 4 and maps it to the
 * configuration's 0-based column. A number outside that range reads as absent or empty instead of
 * indexing past the arrays. RingStatus reads the ring's loaded record, and only for the parts the
 * configuration says the ring has.
 */
#include "pages/plant/RingData.h"

#include "controller/VarUnit.h"
#include "pages/Records.h"
#include "pages/plant/PlantData.h"

#include <algorithm>

namespace {

using namespace vars;
using namespace fields;

// Entries within a ring line's block. The status rows load them, and RingStatus reads them back
// from the ring's record.
constexpr int RingSetTemp = 379, RingSupplyTemp = 377, RingReturnTemp = 378, RingSupplyReserve = 380,
              RingPumpMode = 381, RingMixerRunTime = 383, RingMixerPosition = 384, RingSupplyFault = 463,
              RingReturnFault = 464;

// The six status rows carry group -1, so no settings group shows them. The last three rows are
// marked Global, so they belong to the plant, not to a single ring.
const PageRow RingLineRowArray[] = {
    // Status of the ring line, in its block.
    {Marked(Tenths(RingSetTemp), Status), {}, -1},
    {Marked(Tenths(RingSupplyTemp), Status), {}, -1},
    {Marked(Byte(RingSupplyFault), Status), {}, -1},
    {Marked(Tenths(RingReturnTemp), Status), {}, -1},
    {Marked(Byte(RingReturnFault), Status), {}, -1},
    {Marked(Word(RingMixerPosition), Status), {}, -1},
    // Its settings.
    {Byte(RingPumpMode), Combo("ComboBox1", u"Umwälzpumpe", PumpModes).labelled(), RingleitungenGroup},
    {ByteReal(RingSupplyReserve), Real("Edit1", 0, 100, u"Vorlauf Reserve °C").in(u"°C"), RingleitungenGroup},
    {Word(RingMixerRunTime), Int("Edit2", 1, 999, u"Mischer Laufzeit Sek").in(u"sek"), RingleitungenGroup},
    // The plant's: pump overrun and the two daily exercise switches.
    {Marked(Byte(PumpOverrunEntry), Global),
     fields::Byte("Edit3", 0, 60, u"Umwälzpumpen Nachlaufzeit Minuten").in(u"Minuten"),
     MischerPumpenGroup},
    {PlantFlag(MixerDailyBit), Check("CheckBox1", u"Mischer 1x täglich öffnen"), MischerPumpenGroup},
    {PlantFlag(PumpsDailyBit), Check("CheckBox2", u"Pumpen 1x täglich einschalten"), MischerPumpenGroup},
};

int ringIndex(int ring)
{
    // Ring numbers start at 1, the configuration's columns at 0, so ring 1 reads column 0.
    return ring - 1;
}

bool validRing(int ring)
{
    return ring >= 1 && ring <= 4;
}

// Out-of-range rings give 0, so ring 0 or 5 counts as having no line, sensor or mixer.
quint8 ringByte(int row, int ring)
{
    return validRing(ring) ? ControllerConfig.ringLineByte(row, ringIndex(ring)) : 0;
}

} // namespace

std::span<const PageRow> RingRows()
{
    return RingLineRowArray;
}

QStringList PumpModes()
{
    return {QStringLiteral("aus"), QStringLiteral("bei Start 10 Minuten ein"),
            QStringLiteral("bei 100% Mischerstellung ein"), QStringLiteral("bei Heizbetrieb ein")};
}

bool RingExists(int ring)
{
    return ringByte(RingPresentRow, ring) != 0;
}

bool RingHasSupplySensor(int ring)
{
    return ringByte(RingSupplySensorRow, ring) != 0;
}

bool RingHasReturnSensor(int ring)
{
    return ringByte(RingReturnSensorRow, ring) != 0;
}

bool RingHasMixer(int ring)
{
    return ringByte(RingMixerRow, ring) != 0;
}

int RingLineUnits()
{
    // A configured count of 6 shows four windows; a negative count shows none.
    return std::clamp(ControllerConfig.RingLineCount, 0, 4);
}

QString RingName(int ring)
{
    return validRing(ring) ? ControllerConfig.RingLineNames[size_t(ringIndex(ring))] : QString();
}

QString RingOwnName(int ring)
{
    return validRing(ring) ? ControllerConfig.RingLineOwnNames[size_t(ringIndex(ring))] : QString();
}

void SetRingOwnName(int ring, const QString &name)
{
    if (validRing(ring))
        ControllerConfig.RingLineOwnNames[size_t(ringIndex(ring))] = name;
}

QStringList RingConsumers(int ring)
{
    QStringList lines;
    const ControllerConfiguration &c = ControllerConfig;
    const struct
    {
        HouseMatrixRow row;
        const char16_t *circuit;
    } circuits[] = {
        {HeatingRingRow, u" Heizung"},
        {TopHeatingRingRow, u" Oberheizung"},
        {FloorHeatingRingRow, u" Bodenheizung"},
    };
    // At most four houses. A circuit belongs to this ring when its matrix byte holds the ring's
    // number: for example, house 2's heating byte set to 3 lists "<house 2 name> Heizung" under
    // ring 3.
    for (int h = 1; h <= c.HouseCount && h <= 4; ++h) {
        for (const auto &circuit : circuits) {
            if (c.houseByte(circuit.row, h) == ring)
                lines << c.UnitName(h) + QString::fromUtf16(circuit.circuit);
        }
    }
    // Ring lines whose feed byte names this ring come after the houses, in ring order.
    for (int other = 1; other <= c.RingLineCount && other <= 4; ++other) {
        if (ringByte(RingFeedRow, other) == ring)
            lines << RingName(other);
    }
    return lines;
}

RingStatusLines RingStatus(int ring)
{
    RingStatusLines lines;
    // For a ring that does not exist, all four lines stay empty and its record is not read.
    if (!RingExists(ring))
        return lines;
    const UnitRecord &r = RingRecord(ring);
    lines.set = SetTemperatureLine(r.at(RingSetTemp));
    // A nonzero fault byte marks the sensor as defective. Without the sensor its line stays empty.
    if (RingHasSupplySensor(ring))
        lines.supply = SupplyLine(r.at(RingSupplyFault) != 0, r.at(RingSupplyTemp));
    if (RingHasReturnSensor(ring))
        lines.ret = ReturnLine(r.at(RingReturnFault) != 0, r.at(RingReturnTemp));
    if (RingHasMixer(ring))
        lines.mixer = PositionLine(QStringLiteral("Mischer"), int(r.at(RingMixerPosition)),
                                   int(r.at(RingMixerRunTime)));
    return lines;
}
