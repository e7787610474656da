#pragma once

#include "pages/FieldRules.h"
#include "pages/FieldTable.h"

#include <QColor>
#include <QPoint>
#include <QString>

#include <array>
#include <span>
#include <vector>

class DayCurveSet;

// The buffer storage as data: a hot-water tank between the energy source
// (left) and the heating system (right) with up to twelve sensors - the four
// connections T1 (source flow, top left), T2 (source return, bottom left),
// T3 (heating flow, top right), T4 (heating return, bottom right), and up to
// eight layers, the top one first - a state byte, a set temperature, the
// degrees used, and a few settings. All its variables are absolute; the
// window also reads the heating circuits of every house, in the house's own
// block.
//
// Its values live in BufferRecord(0), the houses' circuits in
// BufferRecord(1..4), its twelve day curves in BufferCurves().

enum BufferEntry {
    BufferTemps = 500,       // 12 words, tenths of °C: T1..T4, layers 1..8
    BufferChargeFrom = 502,  // "Speicher laden ab °C", 0 "aus"
    BufferSetpoint = 503,    // "Solltemperatur °C" / "Abheizen wenn Speicher über °C", 0 "Auto"
    BufferOvercharge = 504,  // "Überladen ab °C" / "Heiztemperatur beim Abheizen °C"
    BufferDissipation = 505, // two bytes of quarter hours: from, to
    BufferVolume = 506,      // m³
    BufferSetTemp = 507,
    BufferState = 508,
    BufferUsedDegrees = 509,
    BufferMode = 510,        // the last quick button, 1..4
    BufferFaults = 471,      // 12 bytes, same order as the temperatures
};

constexpr int BufferSensorCount = 12;
constexpr int BufferConnectionCount = 4;
constexpr int BufferLayerCount = 8;

enum BufferGroup { BufferSettingsGroup };

// Every row of the buffer window, in load order. The setpoint and the
// overcharge have two fields each: types "K"/"V" and type "D" name them
// differently.
std::span<const PageRow> BufferRows();
// The rows a buffer of this type loads and writes (the settings rows in
// the same order): the type's pair of those fields; a buffer of another type
// carries the values with the charging pair.
std::vector<PageRow> BufferTableRows(char type);
// What the window reads of each house, in read order: the circuit
// temperatures of heating, upper heating and floor heating (also by the
// refresh), whether each circuit is active, and the design temperatures
// (only while their copy is 0).
std::span<const VarRow> BufferHouseRows();
VarRow BufferOutsideRow();

// ---- Configuration -------------------------------------------------------------

char BufferType();
bool BufferSensorPresent(int sensor); // 0..11: T1..T4, layers 1..8
// Which settings the buffer's type has: the charging ones, the dissipating
// ones, the volume with either. The rules read no unit.
std::span<const FieldRule> BufferSettingsRules();

// The value and fault byte of a sensor in the buffer record.
double BufferTemperature(int sensor);
bool BufferSensorFaulty(int sensor);

// Every sensor's colour: T1 red, T2 blue, T3 purple, T4 green; the layers
// red, purple, maroon, olive, grey, teal, green, blue.
QColor BufferSensorColour(int sensor);

// An absent connection sensor shows what its pipe's other side measures:
// T1 from T3, T2 from T4, T3 from T1, T4 from T2, in this order (both
// absent: both show the right side's). Values and fault bytes, and curves.
void CopyMissingConnectionSensors();
void CopyMissingConnectionCurves(DayCurveSet &curves);

// ---- The tank ------------------------------------------------------------------

// Where the sensor symbols stand on the tank picture (280 x 424): the
// connections on the pipes, the present layers evenly from y 110 down.
QPoint BufferSymbolPosition(int sensor);

// The tank's texts of a loaded buffer (all empty when not loaded).
struct BufferTankTexts
{
    std::array<QString, BufferSensorCount> temperatures; // "92,9 °C" or "Defekt"
    QString sourceFlow, sourceReturn;   // Label10, Label11: ">>>>>", "<<<<<" or "|"
    QString heatingFlow, heatingReturn; // Label12, Label13
    QString closed;                     // Label29: "==" while the storage is closed
    QString state;                      // StaticText4
    QString setTemperature;             // StaticText18
    QString meanTemperature;            // StaticText19
};
BufferTankTexts BufferTank(bool loaded);

// The energy in the tank above the reference temperature 0 °C, summed over
// all eight layers as the controller's documentation has it, and the energy
// used, in kWh; the lines are empty unless loaded with a volume.
double AvailableEnergy();
double UsedEnergy();
struct BufferEnergyTexts
{
    QString available, used; // StaticText5, StaticText6
};
BufferEnergyTexts BufferEnergy(bool loaded);

// ---- Quick buttons ---------------------------------------------------------------

struct BufferQuickSetting
{
    const char *button;     // "BitBtn1"
    const char16_t *caption;
    const char16_t *hint;
    const char *picture;
    double chargeFrom;      // 0 shows "aus"
    double setpoint;        // 0 shows "Auto"
    int mode;               // BufferMode
};
std::span<const BufferQuickSetting> BufferQuickSettings();
