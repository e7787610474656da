#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The controller as the program knows it: where each variable lives
// (VarAddressTable) and what equipment the controller has (ControllerConfig).
// Both are set once by ConfigureController() at startup and read by every
// window afterwards.

constexpr int VarTableSize = 511;
constexpr quint16 AbsentEntry = 0xFFFF;

// Header entries (0..26) describe the controller; only 10 and 11 are addresses.
enum VarHeaderEntry {
    ControllerIdEntry = 0,
    ControllerVersionEntry = 1,
    // Where the controller keeps its own names: the absolute addresses of
    // zero-terminated texts (the computer type "GC7", the microcontroller,
    // the controller program "ORCHIDEEN" in the demo layout).
    ComputerNameEntry = 2,
    MicrocontrollerNameEntry = 3,
    ProgramNameEntry = 4,
    MemorySizeEntry = 7,
    ClockFrequencyEntry = 8,
    HouseBlockPagesEntry = 9,
    ClockAddressEntry = 10,
    LoadAddressEntry = 11,
    HouseCountEntry = 12,
    ValveCountEntry = 13,
    SectionCountEntry = 14,
    RingLineCountEntry = 15,
    BoilerCountEntry = 16,
    SensorChannelsEntry = 18, // 18..26
};

extern std::array<quint16, VarTableSize> VarAddressTable;

// The demo controller's table, as ConfigureController() stores it.
extern const std::array<quint16, VarTableSize> DemoVarAddressTable;

// The table value of an entry; AbsentEntry for an absent entry or an entry
// number outside the table. Used as an absolute address it stays out of range.
int VarAddress(int entry);

// Size of one house (or unit) block in bytes: HouseBlockPages x 256.
int HouseBlockSize();

// Address of a block-relative entry inside block `block` (house 1..4, or 0 for
// the controller-wide block): block x block size + entry value. An absent
// entry gives an address beyond 0xFFFE, so the primitives skip it.
int BlockAddress(int entry, int block);

// Sensors of the weather station, in SensorChannels order.
enum SensorChannel {
    LightSensor = 0,
    WindSpeedSensor = 2,
    WindDirectionSensor = 3,
    RainSensor = 4,
    OutsideTempSensor = 5,
    TopTempSensor = 6,
    FloorTempSensor = 7,
    HumiditySensor = 8,
    SensorChannelCount = 9,
};

// The house functions, in FunctionPresent order.
enum HouseFunction {
    Heizung = 0,
    Oberheizung,
    Bodenheizung,
    Lueftung,
    Seitenlueftung,
    Energieschirm,
    Zusatzschirm,
    Luftfeuchteregelung,
    Belichtung,
    Verdunklung,
    Ventilatoren,
    Co2Duengung,
    Schwefelverdampfer,
    HouseFunctionCount
};

// Rows of HouseMatrix that the windows name.
enum HouseMatrixRow {
    RoomSensorRow = 0,
    TopSensorRow = 1,
    FloorSensorRow = 2,
    HeatingLinkRow = 3,
    HeatingRingRow = 4, // the ring line that supplies the circuit (1..4, 0 = none)
    HeatingFlowSensorRow = 5,
    HeatingReturnSensorRow = 6,
    TopHeatingLinkRow = 9,
    TopHeatingRingRow = 10,
    TopHeatingReturnSensorRow = 11,
    TopHeatingFlowSensorRow = 12,
    SpecialAlarmTimeRow = 15,
    FloorHeatingLinkRow = 16,
    FloorHeatingRingRow = 17,
    FloorHeatingFlowSensorRow = 18,
    FloorHeatingReturnSensorRow = 19,
    VentilationLinkRow = 22,
    VentOrientationRow = 23,
    SideVentilationLinkRow = 26,
    EnergyScreenLinkRow = 28,
    ExtraScreenLinkRow = 30,
    HumidityControlRow = 32,
    MistingRow = 33,
    LightingLinkRow = 34,
    DarkeningLinkRow = 37,
    FansLinkRow = 40,
    Co2LinkRow = 42,
    SulphurLinkRow = 44,
    HouseMatrixRows = 46
};

// The HouseMatrix row that holds each function's link byte.
int FunctionLinkRow(HouseFunction function);

// Rows of RingLineMatrix (row x 5 + ring index 0..3).
enum RingLineMatrixRow {
    RingPresentRow = 0,      // 0 = no ring line
    RingFeedRow = 1,         // the ring line that feeds this one, 0 = none
    RingSupplySensorRow = 2, // 0 = none
    RingReturnSensorRow = 3,
    RingMixerRow = 4,        // not 0: the ring line has a mixing valve
};

// Rows of BoilerMatrix (row x 5 + boiler index 0..3), then single bytes of
// the heating system and the buffer storage.
enum BoilerMatrixRow {
    BoilerTypeRow = 0,         // 0 none, "F" on/off, "N" automatic, "O" automatic and optimisation
    BoilerSupplySensorRow = 1, // 0 = none
    BoilerReturnSensorRow = 2,
    BoilerLimitsRow = 3,       // minimum, maximum and reserve, "Auto" base temperature
    BoilerStage2Row = 4,
    BoilerStage3Row = 5,
    BoilerShutoffValveRow = 7,
    BoilerMixingPumpRow = 8,
};
enum BoilerMatrixByte {
    HeatingSystemSensorByte = 44,     // the heating system has a sensor of its own
    BufferConnectionSensorsByte = 46, // 4 bytes: T1..T4
    BufferLayerSensorsByte = 50,      // 8 bytes: layers 1..8, the top first
    BufferTypeByte = 58,              // "K", "V", "D", "P" …
};

struct ControllerConfiguration
{
    static constexpr int HouseMatrixSize = 232;
    static constexpr int RoofSensorByte = 130;

    int ControllerId = 0;
    int ControllerVersion = 0;
    QString ComputerName;
    QString MicrocontrollerName;
    QString ProgramName;
    QString ProgramFileName;
    QString VersionDate;
    int MemorySize = 0;
    int ClockFrequency = 0;
    int SystemLoad = 0;
    int HouseCount = 0;
    int ValveCount = 0;
    int SectionCount = 0;
    int RingLineCount = 0;
    int BoilerCount = 0;
    std::array<quint8, SensorChannelCount> SensorChannels{};

    // Outside and houses form one list: index 0 is OutsideName, 1..4 the houses.
    QString OutsideName;
    std::array<QString, 4> HouseNames;
    QString UnitName(int index) const;

    // Row x 5 + column, column 0 = outside, 1..4 = houses; rows 26 and up
    // continue after the roof sensor byte 130. Always use the accessors.
    std::array<quint8, HouseMatrixSize> HouseMatrix{};
    static int HouseMatrixIndex(int row, int column);
    quint8 houseByte(int row, int column) const;
    void setHouseByte(int row, int column, quint8 value);
    quint8 roofSensorChannel() const { return HouseMatrix[RoofSensorByte]; }

    // Misting valves and irrigation sections. The controller keeps a valve's
    // record in a bank of its own (valve mod 32 picks the block, valve div 32
    // the record in it), so a controller may have more of them than the demo's
    // four: names and per-valve bytes have room for MaxValves, each row of
    // bytes indexed by the valve number 1..MaxValves (index 0 unused).
    static constexpr int MaxValves = 32;
    static constexpr int ValveStride = MaxValves + 1;
    static constexpr int ValveRows = 4;
    static constexpr int SectionRows = 6;
    std::array<QString, MaxValves + 1> ValveNames;                 // 1..ValveCount used
    std::array<quint8, ValveRows * ValveStride> ValveMatrix{};     // row x ValveStride + valve
    std::array<QString, MaxValves + 1> SectionNames;               // 1..SectionCount used
    std::array<quint8, SectionRows * ValveStride + 1> SectionMatrix{}; // row x ValveStride + section, then
                                                                   // the lone fertiliser flush byte
    std::array<QString, 4> RingLineNames;      // 0..3
    std::array<quint8, 35> RingLineMatrix{};   // row x 5 + ring index 0..3
    std::array<QString, 4> RingLineOwnNames;   // the grower's own names, never sent
    std::array<QString, 5> BoilerNames;        // 1..4 used
    std::array<quint8, 59> BoilerMatrix{};     // row x 5 + boiler index 0..3, then buffer bytes
    std::array<QString, 5> BoilerOwnNames;     // 1..4 used, never sent

    // A valve's or section's byte of `row`; 0 for a row or number outside the record.
    quint8 valveByte(int row, int valve) const;
    void setValveByte(int row, int valve, quint8 value);
    quint8 sectionByte(int row, int section) const;
    void setSectionByte(int row, int section, quint8 value);
    quint8 fertiliserFlushByte() const { return SectionMatrix.back(); }
    void setFertiliserFlushByte(quint8 value) { SectionMatrix.back() = value; }
    // The number of misting valves and irrigation sections the windows show:
    // the configured count, within what the record describes.
    int valveTotal() const;
    int sectionTotal() const;
    quint8 ringLineByte(int row, int ringIndex) const { return RingLineMatrix[size_t(row * 5 + ringIndex)]; }
    quint8 boilerByte(int row, int boilerIndex) const { return BoilerMatrix[size_t(row * 5 + boilerIndex)]; }
    quint8 heatingSystemSensor() const { return BoilerMatrix[HeatingSystemSensorByte]; }
    quint8 bufferConnectionSensor(int i) const { return BoilerMatrix[size_t(BufferConnectionSensorsByte + i)]; } // 0..3
    quint8 bufferLayerSensor(int i) const { return BoilerMatrix[size_t(BufferLayerSensorsByte + i)]; }           // 0..7
    char bufferType() const { return char(BoilerMatrix[BufferTypeByte]); }
};

extern ControllerConfiguration ControllerConfig;

// Presence flags, false until ConfigureController() sets them.
extern std::array<bool, HouseFunctionCount> FunctionPresent;
extern bool MistingPresent;
extern bool IrrigationPresent;
extern bool RingLinesPresent;
extern bool BoilerPresent;
extern bool BufferPresent;
extern bool ConfigValid;
extern bool ConfigFaulty;

// Storm ventilation exists when the weather station has a wind-speed sensor.
bool StormVentilationPresent();

// Fills VarAddressTable, ControllerConfig and the presence flags with the demo
// controller's configuration. When ConfigFaulty ends up set, ConfigValid stays
// false and the caller asks "Konfiguration fehlerhaft, neu laden ?".
void ConfigureController();
