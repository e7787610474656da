#pragma once

#include "pages/FieldTable.h"

#include <QString>

#include <initializer_list>

// What the ring-line and boiler windows share: the plant's switch byte
// PlantFlags (entry 418, one byte for the whole plant), of which each window
// owns some bits, and the status lines both windows write alike.
//
// PlantFlags lives in the plant record. A window's load takes only the bits
// it owns into that copy, and its transfer reads the controller's byte,
// copies its own bits in and writes it back: neither window ever changes the
// other's bits, in the controller or in the copy the other one binds.

constexpr int PlantFlagsEntry = 418;
constexpr int PumpOverrunEntry = 417;

// The bits the windows own: the entries whose values are their bit numbers.
constexpr int MixerDailyBit = 419;      // "Mischer 1x täglich öffnen" (ring lines)
constexpr int PumpsDailyBit = 420;      // "Pumpen 1x täglich einschalten" (ring lines)
constexpr int LowerHeatingBit = 421;    // "Heiztemperaturen absenken" (boilers)
constexpr int StopScreensBit = 422;     // "Energieschirme anhalten"
constexpr int CloseRingMixerBit = 423;  // "Ringleitung Mischer schließen"
constexpr int DischargeBufferBit = 424; // "Pufferspeicher entladen"
constexpr int BufferFirstBit = 425;     // "Pufferspeicher vorrangig"

// One bit of PlantFlags as a table row's variable (absolute, one byte).
constexpr VarRow PlantFlag(int bitEntry)
{
    return vars::Marked(vars::Flag(PlantFlagsEntry, bitEntry), Global | SharedByte);
}


// ---- Status lines ------------------------------------------------------------

// "Solltemp. 2,0 °C  "
QString SetTemperatureLine(double value);
// "Vorlauf 72,3 °C  ", or "Vorl.Fühler defekt  " for a faulty sensor.
QString SupplyLine(bool faulty, double value);
// "Rücklauf 61,0 °C  ", or "Rückl.Fühler defekt  ".
QString ReturnLine(bool faulty, double value);
// A valve's position in percent of its run time: "Mischer 40 %  ",
// "Schieber -1 %  " for a run time of 0.
QString PositionLine(const QString &what, int position, int runTime);
