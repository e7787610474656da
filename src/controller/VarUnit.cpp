#include "controller/VarUnit.h"

#include <algorithm>
#include <initializer_list>

std::array<quint16, VarTableSize> VarAddressTable = [] {
    std::array<quint16, VarTableSize> table{};
    table.fill(AbsentEntry);
    return table;
}();

ControllerConfiguration ControllerConfig;

std::array<bool, HouseFunctionCount> FunctionPresent{};
bool MistingPresent = false;
bool IrrigationPresent = false;
bool RingLinesPresent = false;
bool BoilerPresent = false;
bool BufferPresent = false;
bool ConfigValid = false;
bool ConfigFaulty = false;

namespace {

constexpr quint16 _ = AbsentEntry; // a dash in the controller's table

struct EntryRun
{
    int first;
    std::initializer_list<quint16> values;
};

// The demo controller's address table, one run per group, in entry order.
constexpr std::array<quint16, VarTableSize> buildDemoTable()
{
    std::array<quint16, VarTableSize> table{};
    for (auto &entry : table)
        entry = AbsentEntry;

    const EntryRun runs[] = {
        // Header: identity, version, (not read), memory, clock, block pages,
        // clock and load addresses, counts, (not read), sensor channels.
        {0, {1, 60, 963, 967, 980, 128, 137, 64, 3, 4, 0x8102, 0x810D, 4, 4, 4, 2, 2, 0xFA77,
             4, 0, 6, 7, 8, 9, 0, 0, 0}},
        // Weather station, absolute.
        {27, {33362, 33881, 34457, 34461, 34465, 34469, 34473, 34484, 34491, 34498, 34505}},
        {38, {154, 16, 272, 277, 282}},
        // Outside and house temperatures, temperature sum, alarm limits, curve; house-relative.
        {43, {0, 2, 4, 9, 11, 13, 15, 17, 18, 20, 22, 255}},
        {55, {327, 332, 337, 342, 352, 357}},
        // Heizung; linked house.
        {61, {26, 28, 30, 31, 33, 35, 37, 39, 40, 41, 42, 43, 44, 45, 47, 48, 50, 51, 52, 53, 55, 57,
              _, 240, 0, _}},
        // Heating deviation and expectation values, absolute.
        {87, {64083, 64085, 64087, 64089}},
        {91, {362, 367, 372, 377, 387, 392}},
        // Oberheizung; linked house.
        {97, {59, 61, 63, 65, 67, 69, 71, 72, 73, 74, 76, 77, 79, 81, 240, 2, 292, 24, 105}},
        // Time programs; house-relative.
        {116, {59, 73, 87}},
        // Areas and heat power; house-relative.
        {119, {83, 85, 87, 89, 91}},
        {124, {397, 402, 407, 412, 422, 427}},
        // Bodenheizung; linked house.
        {130, {95, 97, 99, 101, 103, 104, 105, 106, 107, 109, 111, 113, 432, 437, 442, 447, 0}},
        // Lüftung; linked house.
        {147, {115, 117, 119, 121, 123, 125, _, _, _, _, 126, _, _, 127, 128, 129, 130, 131, 132, 133,
               134, 135, 136, 137, 138, 139, 140, 141, 143, 144, 146, 148, 150, 240, 2}},
        {182, {457, 462}},
        // Seitenlüftung; linked house.
        {184, {152, 154, 156, 157, 158, 159, 160, 162, 240, 3}},
        // Storm and frost ventilation; controller-wide block.
        {194, {115, 116, 118, 120, 122, 124, 126, 128, 130, 132, 133, 134, 136, 137, 138, 139, 140,
               141, 142, 144, 146, 148, 149}},
        {217, {472, 477}},
        // Energieschirm; linked house.
        {219, {164, 166, 167, _, 168, 169, 173, 174, 176, 178, 180, 182, _, 184, 185, 187}},
        {235, {482, 487}},
        // Zusatzschirm; linked house.
        {237, {189, 191, _, _, _, 192, 195, 196, 198, 200, 202, 204, _, 206, 207, 209, _}},
        {254, {302, 317}},
        // Luftfeuchteregelung; house-relative.
        {256, {880, 887, 881, 882, 883, 884, 885, 886, 888, _, _}},
        {267, {492, 497, 502}},
        // Belichtung; linked house.
        {270, {211, 212, 213, 214, 215, _, 216, 218, 219, 220, 221, 227, 213, 228, 214}},
        {285, {507, 512, 517}},
        // Verdunklung; linked house.
        {288, {230, 231, 232, 233, 235, 236, 238, 241, 0, 1, 2, 3}},
        {300, {522, 527}},
        // Ventilatoren; linked house.
        {302, {868, 869, 870, 871, 872, 873, 890, 0, 1}},
        {311, {532, 537}},
        // CO2-Düngung; linked house.
        {313, {874, 876, 890, 2, 3}},
        {318, {542, 547}},
        // Schwefelverdampfer; linked house.
        {320, {877, 878, 890, 4, 5}},
        {325, {_, 678, 16, 763, 773, 778, 768}},
        // Misting.
        {332, {891, 892, 893, 894, 897, 7}},
        {338, {783, 16, 868, 873, 878, 883, 938, 943}},
        // Irrigation.
        {346, {919, 920, 928, 930, 931, 932, 933, 934, 935, 936, 937, 938, 939, 940, 941, _, 24, 933,
               0, 928, 930, 932, _, _}},
        {370, {552, 555, 558, 561, 567, 570, 573}},
        // Ring lines.
        {377, {848, 850, 852, 854, 855, _, 860, 862, _, _}},
        {387, {576, 579, 582, 594, 597, 600, 603, 606, 609}},
        // Boiler and ring-line pumps: absolute addresses and channel numbers.
        {396, {34508, 34516, 34524, 34528, 34532, 34540, 34548,
               34556, 34560, 34564, 34568, 34572, 34576, 34580, 34584, 34588, 34592, 34596, 34600,
               34608, 34604, 34612, 34613, 0, 1, 2, 3, 4, 5, 6, 34614, 34622, 34655, 35807, 0,
               64042, 64092, 64096, 64097, 64102, 64110}},
        // Alarm messages and alarm switch-off, absolute.
        {437, {62829, 62830, 62832, 63856, 63858, 63860, 63868, 63870, 63875, 63878}},
        // Sensor fault bytes and further status bytes.
        {447, {831, 832, 833, 834, 835, 836, 837, 838, 839, 840, 841, 842, 843, 844, 845, 63901, 846,
               847, 63902, 63881, 63885, 63889, 63893, 63897, 64030}},
        // Storage regions (not read), then two values.
        {472, {_, 36972, 36976, 36980, 40704, 44428, 48152, 51876, 55600,
               _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, 615, 80}},
        // Buffer storage, absolute.
        {500, {59328, 59352, 62808, 62809, 62810, 62811, 62814, 62819, 62816, 62821, 62823}},
    };

    int expectedNext = 0;
    for (const EntryRun &run : runs) {
        // The runs must cover the table without gap or overlap.
        if (run.first != expectedNext)
            throw "address table runs out of order";
        int entry = run.first;
        for (quint16 value : run.values)
            table[size_t(entry++)] = value;
        expectedNext = entry;
    }
    if (expectedNext != VarTableSize)
        throw "address table runs incomplete";
    return table;
}

} // namespace

constexpr std::array<quint16, VarTableSize> DemoVarAddressTableData = buildDemoTable();
const std::array<quint16, VarTableSize> DemoVarAddressTable = DemoVarAddressTableData;

int VarAddress(int entry)
{
    if (entry < 0 || entry >= VarTableSize)
        return AbsentEntry;
    return VarAddressTable[size_t(entry)];
}

int HouseBlockSize()
{
    return VarAddressTable[HouseBlockPagesEntry] * 256;
}

int BlockAddress(int entry, int block)
{
    return block * HouseBlockSize() + VarAddress(entry);
}

int FunctionLinkRow(HouseFunction function)
{
    static constexpr int rows[HouseFunctionCount] = {
        HeatingLinkRow, TopHeatingLinkRow, FloorHeatingLinkRow, VentilationLinkRow,
        SideVentilationLinkRow, EnergyScreenLinkRow, ExtraScreenLinkRow, HumidityControlRow,
        LightingLinkRow, DarkeningLinkRow, FansLinkRow, Co2LinkRow, SulphurLinkRow,
    };
    return rows[function];
}

QString ControllerConfiguration::UnitName(int index) const
{
    if (index == 0)
        return OutsideName;
    if (index >= 1 && index <= int(HouseNames.size()))
        return HouseNames[size_t(index - 1)];
    return {};
}

int ControllerConfiguration::HouseMatrixIndex(int row, int column)
{
    return row < 26 ? row * 5 + column : RoofSensorByte + 1 + (row - 26) * 5 + column;
}

quint8 ControllerConfiguration::houseByte(int row, int column) const
{
    const int index = HouseMatrixIndex(row, column);
    return index >= 0 && index < HouseMatrixSize ? HouseMatrix[size_t(index)] : 0;
}

void ControllerConfiguration::setHouseByte(int row, int column, quint8 value)
{
    const int index = HouseMatrixIndex(row, column);
    if (index >= 0 && index < HouseMatrixSize)
        HouseMatrix[size_t(index)] = value;
}

namespace {

int valveIndex(int row, int valve, int rows)
{
    if (row < 0 || row >= rows || valve < 1 || valve > ControllerConfiguration::MaxValves)
        return -1;
    return row * ControllerConfiguration::ValveStride + valve;
}

} // namespace

quint8 ControllerConfiguration::valveByte(int row, int valve) const
{
    const int i = valveIndex(row, valve, ValveRows);
    return i < 0 ? 0 : ValveMatrix[size_t(i)];
}

void ControllerConfiguration::setValveByte(int row, int valve, quint8 value)
{
    if (const int i = valveIndex(row, valve, ValveRows); i >= 0)
        ValveMatrix[size_t(i)] = value;
}

quint8 ControllerConfiguration::sectionByte(int row, int section) const
{
    const int i = valveIndex(row, section, SectionRows);
    return i < 0 ? 0 : SectionMatrix[size_t(i)];
}

void ControllerConfiguration::setSectionByte(int row, int section, quint8 value)
{
    if (const int i = valveIndex(row, section, SectionRows); i >= 0)
        SectionMatrix[size_t(i)] = value;
}

int ControllerConfiguration::valveTotal() const
{
    return std::clamp(ValveCount, 0, MaxValves);
}

int ControllerConfiguration::sectionTotal() const
{
    return std::clamp(SectionCount, 0, MaxValves);
}

bool StormVentilationPresent()
{
    return ControllerConfig.SensorChannels[WindSpeedSensor] != 0;
}

namespace {

// The houses of the demo configuration: names and their matrix columns.
void configureHouses(ControllerConfiguration &c)
{
    // Sensor channels, the link bytes ("N" = 78, the own block) and the few
    // other configured rows.
    for (int h = 1; h <= 4; ++h) {
        c.HouseNames[size_t(h - 1)] = QStringLiteral("Haus %1").arg(h);
        const std::pair<int, quint8> rows[] = {
            {0, 10}, {1, 10}, {2, 10},
            {3, 78}, {4, 2}, {5, 12}, {6, 11},
            {9, 78}, {10, 2}, {11, 11}, {12, 12},
            {16, 78}, {17, 2}, {18, 12}, {19, 11},
            {22, 78},
            {26, 78}, {28, 78}, {30, 78}, {32, 3}, {34, 78}, {37, 78}, {40, 78}, {42, 78}, {44, 78},
        };
        for (auto [row, value] : rows)
            c.setHouseByte(row, h, value);
    }
    FunctionPresent.fill(true);
}

// Its misting valves and irrigation sections.
void configureWater(ControllerConfiguration &c)
{
    // Misting valves: fitted, row 1 and 2 zero, all in house 1.
    for (int v = 1; v <= 4; ++v) {
        c.ValveNames[size_t(v)] = QStringLiteral("Ventil %1").arg(v);
        c.setValveByte(0, v, 78);
        c.setValveByte(1, v, 0);
        c.setValveByte(2, v, 0);
        c.setValveByte(3, v, 1);
    }
    MistingPresent = true;

    // Irrigation sections: present ("D"), group 1, in house 1, one fertiliser.
    for (int s = 1; s <= 4; ++s) {
        c.SectionNames[size_t(s)] = QStringLiteral("Abteilung %1").arg(s);
        const quint8 rows[] = {68, 1, 1, 1, 0, 0};
        for (int row = 0; row < 6; ++row)
            c.setSectionByte(row, s, rows[row]);
    }
    c.setFertiliserFlushByte(0);
    IrrigationPresent = true;
}

// Its ring lines, boilers and buffer storage.
void configureHeatPlant(ControllerConfiguration &c)
{
    // Ring lines: present, supply sensor 13, return sensor 12; ring 2 is
    // fed by ring 1.
    for (int r = 1; r <= 4; ++r) {
        const int t = r - 1;
        c.RingLineNames[size_t(t)] = QStringLiteral("Ringleitung %1").arg(r);
        const quint8 rows[] = {78, 0, 13, 12, 0, 0, 0};
        for (int row = 0; row < 7; ++row)
            c.RingLineMatrix[size_t(row * 5 + t)] = rows[row];
    }
    c.RingLineMatrix[5] = 0;
    c.RingLineMatrix[6] = 1;
    c.RingLineOwnNames[0] = QStringLiteral("Förderpumpe Kohlekessel");
    c.RingLineOwnNames[1] = QStringLiteral("Hauptringleitung");
    RingLinesPresent = true;

    // Boilers: boiler 1 an on/off boiler ("F"), boiler 2 with optimisation
    // ("O"); then the buffer storage bytes.
    for (int k = 1; k <= 4; ++k) {
        const int t = k - 1;
        c.BoilerNames[size_t(k)] = QStringLiteral("Heizkessel %1").arg(k);
        const quint8 rows[] = {78, 15, 14, 0, 0, 0, 0, 1, 1};
        for (int row = 0; row < 9; ++row)
            c.BoilerMatrix[size_t(row * 5 + t)] = rows[row];
    }
    c.BoilerMatrix[0] = 'F';
    c.BoilerMatrix[1] = 'O';
    c.BoilerMatrix[44] = 0;
    const quint8 bufferBytes[] = {15, 14, 13, 12, 15, 14, 13, 12, 11, 0, 0, 0, 'K'};
    for (size_t i = 0; i < std::size(bufferBytes); ++i)
        c.BoilerMatrix[46 + i] = bufferBytes[i];
    c.BoilerOwnNames[1] = QStringLiteral("Kohlekessel");
    c.BoilerOwnNames[2] = QStringLiteral("Gaskessel");
    BoilerPresent = true;
}

} // namespace

void ConfigureController()
{
    // 1. Presence flags off.
    FunctionPresent.fill(false);
    MistingPresent = IrrigationPresent = RingLinesPresent = BoilerPresent = BufferPresent = false;

    // 2. Table absent, record cleared, validity unknown.
    VarAddressTable.fill(AbsentEntry);
    ControllerConfig = ControllerConfiguration{};
    ConfigValid = ConfigFaulty = false;

    // 3. The table.
    VarAddressTable = DemoVarAddressTable;

    // 4. Identity, strings, counts and sensor channels.
    ControllerConfiguration &c = ControllerConfig;
    c.ControllerId = VarAddressTable[ControllerIdEntry];
    c.ControllerVersion = VarAddressTable[ControllerVersionEntry];
    c.ComputerName = QStringLiteral("GC7");
    c.MicrocontrollerName = QStringLiteral("SAB 80C535 N");
    c.ProgramName = QStringLiteral("ORCHIDEEN");
    c.ProgramFileName = QStringLiteral("Demo.a51");
    c.VersionDate = QStringLiteral("30.10.2008 12:14");
    c.MemorySize = VarAddressTable[MemorySizeEntry];
    c.ClockFrequency = VarAddressTable[ClockFrequencyEntry];
    c.HouseCount = VarAddressTable[HouseCountEntry];
    c.ValveCount = VarAddressTable[ValveCountEntry];
    c.SectionCount = VarAddressTable[SectionCountEntry];
    c.RingLineCount = VarAddressTable[RingLineCountEntry];
    c.BoilerCount = VarAddressTable[BoilerCountEntry];
    for (int i = 0; i < SensorChannelCount; ++i)
        c.SensorChannels[size_t(i)] = quint8(VarAddressTable[size_t(SensorChannelsEntry + i)]);
    c.OutsideName = QStringLiteral("Außen");
    BufferPresent = true;

    // 5. The houses, the water and the heat plant.
    configureHouses(c);
    configureWater(c);
    configureHeatPlant(c);

    // 6. A faulty configuration stays invalid; the main window asks.
    ConfigValid = !ConfigFaulty;
}
