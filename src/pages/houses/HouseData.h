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

// Every house variable by its VarAddressTable entry. Block 0 holds the
// outside values under the same entries as a house's own values (the weather
// station names them OutsideTemperature … , WeatherData.h).
enum HouseEntry {
    // House values (own block).
    RoomTemperature = 43,
    TemperatureSum = 44,
    TemperatureSumStart = 45,   // packed date
    TopTemperature = 46,
    FloorTemperature = 47,
    RoomSensorDefect = 447,
    TopSensorDefect = 448,
    FloorSensorDefect = 449,
    HouseFloorArea = 119,       // m², edited in the areas window
    HouseSurfaceArea = 120,     // m² of envelope
    HeatTransferValue = 121,    // edited in the areas window
    HouseHeatPower = 122,       // W per m² of surface
    HouseHeatEnergy = 123,      // Wh per m² of surface in the last 24 h
    SpecialRunHours = 114,      // + 1: minutes of the running special temperatures

    // Alarm limits (own block); the alarm time is one global value.
    AlarmUnderTemperature = 48,
    AlarmOverTemperature = 49,
    AlarmFrostWarning = 50,
    AlarmUnderTop = 51,
    AlarmUnderFloor = 52,
    AlarmFlowReturn = 53,
    SpecialAlarmTime = 115,

    // Heating.
    HeatingProgram = 63,
    HeatingDay = 64,
    HeatingNight = 65,
    HeatingMinimum = 66,
    HeatingSpecial = 67,
    HeatingDehumidify = 68,
    CoolMorningHours = 69,
    EnergySaving = 70,
    HeatingFlowMin = 71,
    HeatingFlowMax = 72,
    HeatingDesign = 73,
    HeatingFlags = 84,
    HeatingWasteHeatBit = 85,
    HeatingSetpoint = 74,
    HouseModeLetter = 75,       // the operating state letter
    HeatingFlow = 61,
    HeatingFlowDefect = 456,
    HeatingReturn = 62,
    HeatingReturnDefect = 457,
    HeatingActive = 77,         // the circuit is heating (read by the buffer window)
    HeatingMixerRunTime = 80,
    HeatingMixerPosition = 81,
    ExpectedValid = 90,         // global

    // Top heating.
    TopHeatingDay = 99,
    TopHeatingNight = 100,
    TopHeatingMinimum = 101,
    TopHeatingSpecial = 102,
    TopHeatingFlowMin = 103,
    TopHeatingFlowMax = 104,
    TopHeatingDesign = 105,
    TopHeatingFlags = 111,
    TopHeatingWasteHeatBit = 112,
    TopHeatingSetpoint = 106,
    TopHeatingActive = 107,
    TopHeatingFlow = 97,
    TopHeatingFlowDefect = 458,
    TopHeatingReturn = 98,
    TopHeatingReturnDefect = 459,
    TopHeatingMixerRunTime = 108,
    TopHeatingMixerPosition = 109,

    // Floor heating.
    FloorHeatingTemperature = 132,
    FloorHeatingSpecial = 133,
    FloorHeatingPreview = 137,
    FloorHeatingFlowMin = 134,
    FloorHeatingFlowMax = 135,
    FloorHeatingDesign = 136,
    FloorHeatingActive = 138,
    FloorHeatingFlow = 130,
    FloorHeatingFlowDefect = 460,
    FloorHeatingReturn = 131,
    FloorHeatingReturnDefect = 461,
    FloorHeatingMixerRunTime = 139,
    FloorHeatingMixerPosition = 140,

    // Ventilation.
    VentDay = 147,
    VentNight = 148,
    VentSpecial = 149,
    VentLeeDifference = 150,
    VentTemperatureDifference = 151,
    VentDehumidify = 163,
    VentMinimum = 152,
    VentMaximum = 157,
    VentRain = 160,
    VentNightPosition = 161,
    VentSunSide = 162,
    VentSpecialMinimum = 164,
    VentFlags = 180,
    VentGuardBit = 181,
    VentRunTime1 = 176,
    VentRunTime2 = 177,
    VentPosition1 = 178,
    VentPosition2 = 179,
    VentSetpoint = 174,         // shown only by the detail information window

    // Side ventilation.
    SideVentTemperature = 184,
    SideVentSpecial = 185,
    SideVentMinimum = 186,
    SideVentMaximum = 187,
    SideVentRain = 188,
    SideVentNight = 189,
    SideVentFlags = 192,
    SideVentGuardBit = 193,
    SideVentRunTime = 190,
    SideVentPosition = 191,

    // Energy screen.
    ScreenShadeLux = 219,
    ScreenClosing = 220,
    ScreenMemory = 221,
    ScreenReaction = 223,
    ScreenSpecialLux = 224,
    ScreenMode = 225,
    ScreenCloseLux = 226,
    ScreenCloseTemperature = 227,
    ScreenDelayClose = 228,
    ScreenDelayOpen = 229,
    ScreenInsulation = 230,
    ScreenRunTime = 233,
    ScreenPosition = 234,

    // Second screen.
    Screen2ShadeLux = 237,
    Screen2Closing = 238,
    Screen2SpecialLux = 242,
    Screen2Mode = 243,
    Screen2CloseLux = 244,
    Screen2CloseTemperature = 245,
    Screen2DelayClose = 246,
    Screen2DelayOpen = 247,
    Screen2Insulation = 248,
    Screen2RunTime = 251,
    Screen2Position = 252,

    // Humidity control (own block).
    HumidityMinDay = 259,
    HumidityMinNight = 260,
    HumidityMaxDay = 261,
    HumidityMaxNight = 262,
    HumidityWateringPause = 263,
    HumidityFlags = 265,
    HumidityFlagBit = 266,
    RelativeHumidity = 256,
    SecondHumidity = 258,       // loaded and refreshed, shown nowhere
    HumidityLoadedOnly = 257,   // loaded, shown nowhere, never refreshed

    // Lighting.
    LightingMode = 270,
    LightingStart1 = 271,
    LightingEnd1 = 272,
    LightingStart2 = 273,
    LightingEnd2 = 274,
    LightingLux = 276,
    LightingSum = 277,
    LightingDayLength = 278,
    LightingWait = 279,
    LightingCooling = 280,
    LightingPower = 283,        // installed power in kW
    LampState = 281,
    NurseryConnectedLoad = 284, // global: the nursery's connected load in kW

    // Darkening.
    DarkeningStart = 288,
    DarkeningEnd = 289,
    DarkeningOpenTemperature = 290,
    DarkeningInsulation = 291,
    DarkeningFlags = 295,
    DarkeningShadeBit = 296,
    DarkeningOpenAtNightBit = 297,
    DarkeningScreenBit = 298,
    DarkeningExtendBit = 299,
    DarkeningRunTime = 293,
    DarkeningPosition = 294,

    // Fans, CO2 dosing and sulphur evaporator (one flag byte, own bits each).
    FansStart = 302,
    FansEnd = 303,
    FansDehumidifyDay = 304,
    FansDehumidifyNight = 305,
    FansCoolFrom = 306,
    FansTopFloorDifference = 307,
    FansFlags = 308,
    FansHumidityBit = 309,
    FansHeatingBit = 310,
    Co2Lux = 313,
    Co2VentLimit = 314,
    Co2Flags = 315,
    Co2LightingBit = 316,
    Co2DarkeningBit = 317,
    SulphurStart = 320,
    SulphurEnd = 321,
    SulphurFlags = 322,
    SulphurVentBit = 323,
    SulphurSideVentBit = 324,

    // Global status values.
    RainActive = 37,
    StormLevel1Active = 206,
    SideStormActive = 212,
    FrostVentilationActive = 215,
    HandFlagsEntry = 216,       // HandFlags: manual-operation bits, a word (more bytes follow)
};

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

// Every house variable, in the controller's load order (rows without a
// field are status values and values carried through load and transfer).
// The load and transfer orders below are taken from it: each run of rows of
// one function is a step, its settings rows in the same order are written.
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
