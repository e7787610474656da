/*
 * Describes the buffer storage window's data: the table of rows it loads and writes, which sensors
 * and settings the configured buffer type has, and the texts and symbol positions for the tank
 * picture. Every value is read from BufferRecord(0), and each house's circuits from
 * BufferRecord(1..4). After a load or refresh, CopyMissingConnectionSensors fills absent
 * connection sensors from the opposite side of their pipe. This has to happen before BufferTank
 * turns the record into texts. The window's code picks its rows with BufferTableRows and decides
 * which settings to show with BufferSettingsRules.
 */
#include "pages/plant/PufferData.h"

#include "common/EditUnit.h"
#include "controller/VarUnit.h"
#include "pages/DayCurve.h"
#include "pages/Records.h"
#include "pages/houses/HouseData.h"

#include <string_view>
#include <vector>

namespace {

using namespace vars;
using namespace fields;

// Marks a setting as global, so it is read from the controller-wide block rather than from a
// house's.
constexpr VarRow Absolute(VarRow row)
{
    return Marked(row, Global);
}

// Status rows are global too, and are marked so that they are also read on a status refresh, not
// only on a full load.
constexpr VarRow BufferStatus(VarRow row)
{
    return Marked(row, Global | Status);
}

const std::vector<PageRow> &rows()
{
    // The table is built once on first use. Its order is the load order: twelve temperatures,
    // twelve fault bytes, the three status values, then the settings.
    static const std::vector<PageRow> table = [] {
        std::vector<PageRow> r;
        // Each temperature sits two entries after the one before it, starting at BufferTemps, so
        // sensor i reads offset 2 * i.
        for (int i = 0; i < BufferSensorCount; ++i)
            r.push_back({BufferStatus(Plus(Tenths(BufferTemps), 2 * i)), {}, -1});
        // The fault bytes are one entry apart, in the same sensor order as the temperatures.
        for (int i = 0; i < BufferSensorCount; ++i)
            r.push_back({BufferStatus(Plus(Byte(BufferFaults), i)), {}, -1});
        r.push_back({BufferStatus(Byte(BufferState)), {}, -1});
        r.push_back({BufferStatus(Tenths(BufferSetTemp)), {}, -1});
        r.push_back({BufferStatus(Tenths(BufferUsedDegrees)), {}, -1});
        const int g = BufferSettingsGroup;
        r.push_back({Absolute(ByteReal(BufferChargeFrom)),
                     Real("Edit1", 0, 100, u"Speicher laden ab °C").zero(u"aus", "Button1"), g});
        // Charging tanks ("K", "V"): the set temperature and overcharging.
        r.push_back({Absolute(ByteReal(BufferSetpoint)),
                     Real("Edit2", 0, 100, u"Solltemperatur °C").zero(u"Auto", "Button2"), g});
        // Dissipating tanks ("D"): the same bytes mean when and how to heat off.
        r.push_back({Absolute(ByteReal(BufferSetpoint)),
                     Real("Edit7", 0, 100, u"Abheizen wenn Speicher über °C").zero(u"Auto", "Button7"), g});
        r.push_back({Absolute(ByteReal(BufferOvercharge)), Real("Edit3", 0, 100, u"Überladen ab °C"), g});
        r.push_back({Absolute(ByteReal(BufferOvercharge)), Real("Edit8", 0, 100, u"Heiztemperatur beim Abheizen °C"), g});
        // The dissipation window uses two consecutive quarter-hour bytes: this row reads the start
        // at offset 0, and the next row reads the end at offset 1.
        r.push_back({Absolute(QuarterHours(BufferDissipation)), Time("Edit5", UpTo2400, u"Abheizen von").startsRow(), g});
        r.push_back({Absolute(Plus(QuarterHours(BufferDissipation), 1)), Time("Edit6", UpTo2400, u"bis"), g});
        r.push_back({Absolute(Word(BufferVolume)), Int("Edit4", 0, 500, u"Speicherinhalt m³"), g});
        // The quick-button mode is loaded with the rest but has no visible field. Group -1 keeps
        // it out of the settings group.
        r.push_back({Absolute(Byte(BufferMode)), fields::Unshown(u"Schnellwahl"), -1});
        return r;
    }();
    return table;
}

// A house circuit's variable in the house's own block, whatever its link.
VarRow ownBlock(VarRow row, unsigned marks)
{
    // Drops whatever link the house variable had. Its Place then comes only from the house number
    // that readHouses passes.
    row.link = NoLink;
    row.marks = marks;
    return row;
}

} // namespace

std::span<const PageRow> BufferRows()
{
    return rows();
}

std::vector<PageRow> BufferTableRows(char type)
{
    // Only 'D' counts as dissipating. Every other type, including 'P' and unknown ones, keeps the
    // charging pair Edit2/Edit3.
    const bool dissipating = type == 'D';
    std::vector<PageRow> table;
    for (const PageRow &row : rows()) {
        // Unshown fields get an empty name, so they never match a pair and are always kept.
        const std::string_view name = row.field.isShown() ? row.field.name : "";
        const bool chargingPair = name == "Edit2" || name == "Edit3";
        const bool dissipatingPair = name == "Edit7" || name == "Edit8";
        // Example: for type 'D', Edit2 and Edit3 are skipped. The setpoint and overcharge bytes
        // are then loaded and written through Edit7 and Edit8 alone.
        if ((chargingPair && dissipating) || (dissipatingPair && !dissipating))
            continue;
        table.push_back(row);
    }
    return table;
}

std::span<const VarRow> BufferHouseRows()
{
    // The circuit temperatures and designs are the house tables' rows; the
    // circuits' activity bytes only this window reads.
    static const std::vector<VarRow> houseRows = {
        ownBlock(HouseVariable(HeatingSetpoint), Status),  ownBlock(HouseVariable(TopHeatingSetpoint), Status),
        ownBlock(HouseVariable(FloorHeatingTemperature), Status), Byte(HeatingActive),
        Byte(TopHeatingActive),                            Byte(FloorHeatingActive),
        ownBlock(HouseVariable(HeatingDesign), Once),    ownBlock(HouseVariable(TopHeatingDesign), Once),
        ownBlock(HouseVariable(FloorHeatingDesign), Once),
    };
    return houseRows;
}

VarRow BufferOutsideRow()
{
    // Reads RoomTemperature without a house block. It lands in BufferRecord(0) next to the
    // buffer's own values.
    return Marked(Tenths(RoomTemperature), Status); // of the controller-wide block: the outside temperature
}

char BufferType()
{
    return ControllerConfig.bufferType();
}

bool BufferSensorPresent(int sensor)
{
    // Out-of-range sensor numbers count as absent, so callers can loop without checking bounds.
    if (sensor < 0 || sensor >= BufferSensorCount)
        return false;
    // Sensors 0..3 are the connections and 4..11 the layers. A configured sensor value of 0 means
    // the sensor is absent.
    if (sensor < BufferConnectionCount)
        return ControllerConfig.bufferConnectionSensor(sensor) != 0;
    return ControllerConfig.bufferLayerSensor(sensor - BufferConnectionCount) != 0;
}

std::span<const FieldRule> BufferSettingsRules()
{
    // A charging buffer is of type 'K' or 'V', a dissipating one of type 'D'.
    static const FieldRule rules[] = {
        {{"Edit1", "Edit4"}, [](const RuleInput &) { return (BufferType() == 'K' || BufferType() == 'V') || BufferType() == 'D'; }},
        {{"Edit2", "Edit3"}, [](const RuleInput &) { return (BufferType() == 'K' || BufferType() == 'V'); }},
        {{"Edit5", "Edit6", "Edit7", "Edit8"}, [](const RuleInput &) { return BufferType() == 'D'; }},
    };
    return rules;
}

double BufferTemperature(int sensor)
{
    // Sensor numbers are not range-checked here. Callers pass 0..11.
    return BufferRecord(0).at(BufferTemps, 2 * sensor);
}

bool BufferSensorFaulty(int sensor)
{
    return BufferRecord(0).at(BufferFaults, sensor) != 0;
}

QColor BufferSensorColour(int sensor)
{
    static const QColor colours[BufferSensorCount] = {
        QColor(255, 0, 0),   QColor(0, 0, 255),   QColor(128, 0, 128), QColor(0, 128, 0),
        QColor(255, 0, 0),   QColor(128, 0, 128), QColor(128, 0, 0),   QColor(128, 128, 0),
        QColor(128, 128, 128), QColor(0, 128, 128), QColor(0, 128, 0), QColor(0, 0, 255),
    };
    // Any sensor number outside 0..11 gets black.
    return sensor >= 0 && sensor < BufferSensorCount ? colours[sensor] : QColor(Qt::black);
}

namespace {

// The copying order: T1 from T3, T2 from T4, T3 from T1, T4 from T2.
constexpr int CopyFrom[BufferConnectionCount] = {2, 3, 0, 1};

} // namespace

void CopyMissingConnectionSensors()
{
    // The loop runs forward, so a copy made earlier in it is visible to later copies.
    UnitRecord &buffer = BufferRecord(0);
    for (int i = 0; i < BufferConnectionCount; ++i) {
        // A present sensor keeps its own value. Only absent ones are overwritten.
        if (BufferSensorPresent(i))
            continue;
        // Trace with T1 and T3 both absent: i = 0 copies T3 into T1, then i = 2 copies T1 (now
        // T3's value) back into T3. Both end up with T3's original value.
        buffer.at(BufferTemps, 2 * i) = buffer.at(BufferTemps, 2 * CopyFrom[i]);
        // The fault byte follows the value, so a copied faulty sensor also shows "Defekt".
        buffer.at(BufferFaults, i) = buffer.at(BufferFaults, CopyFrom[i]);
    }
}

void CopyMissingConnectionCurves(DayCurveSet &curves)
{
    for (int i = 0; i < BufferConnectionCount; ++i) {
        if (!BufferSensorPresent(i))
            curves.copySeries(DayCurveLayouts::BufferConnection1 + CopyFrom[i], DayCurveLayouts::BufferConnection1 + i);
    }
}

QPoint BufferSymbolPosition(int sensor)
{
    static const QPoint connections[BufferConnectionCount] = {{68, 48}, {68, 412}, {216, 48}, {216, 412}};
    // Returns a null point for numbers outside 0..11.
    if (sensor < 0 || sensor >= BufferSensorCount)
        return {};
    if (sensor < BufferConnectionCount)
        return connections[sensor];
    // The present layers from the top, evenly over 240 pixels.
    int present = 0;
    int above = 0;
    // Counts the present layers (present) and how many of them lie above the requested one
    // (above). An absent layer asked for still gets the slot after the present layers above it.
    for (int layer = BufferConnectionCount; layer < BufferSensorCount; ++layer) {
        if (!BufferSensorPresent(layer))
            continue;
        if (layer < sensor)
            ++above;
        ++present;
    }
    // Example: if layers 1, 2, 3 and 5 are present, present = 4 and d = 240 / 3 = 80. Layer 5 has
    // above = 3, so y = 110 + 240 = 350. A single present layer gets d = 0 and stands at y 110.
    const int d = present <= 1 ? 0 : 240 / (present - 1);
    return {101, 110 + above * d};
}

BufferTankTexts BufferTank(bool loaded)
{
    BufferTankTexts texts;
    // An unloaded buffer leaves every text empty, which blanks the labels.
    if (!loaded)
        return texts;
    const UnitRecord &buffer = BufferRecord(0);
    for (int i = 0; i < BufferSensorCount; ++i)
        texts.temperatures[size_t(i)] =
                BufferSensorFaulty(i) ? QStringLiteral("Defekt") : FormatReal(BufferTemperature(i), 1) + QStringLiteral(" °C");

    const int s = int(buffer.at(BufferState));
    // Bit 0x10 clear means the storage is closed, and that outranks every other state bit.
    // Otherwise the highest of 0x08, 0x04, 0x02 and 0x01 that is set picks the line.
    const bool open = s & 0x10;
    if (!open)
        texts.state = QStringLiteral("  Speicher geschlossen");
    else if (s & 0x08)
        texts.state = QStringLiteral("  Speicher wird überladen");
    else if (s & 0x04)
        texts.state = QStringLiteral("  Speicher zugeschaltet");
    else if (s & 0x02)
        texts.state = QStringLiteral("  Speicher wird entladen");
    else if (s & 0x01)
        texts.state = QStringLiteral("  Speicher wird geladen");
    else
        texts.state = QStringLiteral("  Speicher in Betrieb");

    // Bit 0x20 is independent of the state line. It decides only the source pipe's arrows.
    const bool delivering = s & 0x20;
    texts.sourceFlow = delivering ? QStringLiteral(">>>>>") : QStringLiteral("|");
    texts.sourceReturn = delivering ? QStringLiteral("<<<<<") : QStringLiteral("|");
    bool heating = false;
    // The heating arrows flow if any circuit of any of the first four houses is active.
    for (int h = 1; h <= ControllerConfig.HouseCount && h <= 4; ++h) {
        const UnitRecord &house = BufferRecord(h);
        heating = heating || house.at(HeatingActive) != 0 || house.at(TopHeatingActive) != 0 || house.at(FloorHeatingActive) != 0;
    }
    texts.heatingFlow = heating ? QStringLiteral(">>>>>") : QStringLiteral("|");
    texts.heatingReturn = heating ? QStringLiteral("<<<<<") : QStringLiteral("|");
    texts.closed = open ? QString() : QStringLiteral("==");

    // A 'P' buffer shows no set temperature line, so that text stays empty.
    if (BufferType() != 'P')
        texts.setTemperature = QStringLiteral("  Solltemperatur = ") + FormatReal(buffer.at(BufferSetTemp), 1)
                + QStringLiteral(" °C");
    // The first five layers, present or not.
    double sum = 0;
    // Layers 1..5 are summed and divided by 5. An absent layer adds whatever value its record slot
    // holds.
    for (int layer = 0; layer < 5; ++layer)
        sum += BufferTemperature(BufferConnectionCount + layer);
    texts.meanTemperature = QStringLiteral("  Mittlere Temperatur = ") + FormatReal(sum / 5, 1) + QStringLiteral(" °C");
    return texts;
}

double AvailableEnergy()
{
    // Reference 0 °C; every layer counts as a fifth of the volume.
    constexpr double reference = 0;
    const double volume = BufferRecord(0).at(BufferVolume);
    double energy = 0;
    // Only layers above the 0 °C reference add energy. Example: volume 10 m³ and a layer at 60 °C
    // give 60 * 10 * 1000 / 5 / 860 ≈ 139.5 kWh.
    for (int layer = 0; layer < BufferLayerCount; ++layer) {
        const double t = BufferTemperature(BufferConnectionCount + layer);
        if (t > reference)
            energy += (t - reference) * volume * 1000 / 5 / 860;
    }
    return energy;
}

double UsedEnergy()
{
    const UnitRecord &buffer = BufferRecord(0);
    // The used degrees are held in °C (the controller's tenths / 10).
    return buffer.at(BufferVolume) * buffer.at(BufferUsedDegrees) * 1000 / 860;
}

BufferEnergyTexts BufferEnergy(bool loaded)
{
    // A volume of 0 would make both energies 0, so both lines are left empty instead.
    if (!loaded || BufferRecord(0).at(BufferVolume) == 0)
        return {};
    return {QStringLiteral("  Verfügbare Energie ") + FormatReal(AvailableEnergy(), 0) + QStringLiteral(" kWh"),
            QStringLiteral("  Genutzte Energie ") + FormatReal(UsedEnergy(), 0) + QStringLiteral(" kWh")};
}

std::span<const BufferQuickSetting> BufferQuickSettings()
{
    // The last number of each setting is the mode written to BufferMode, 1..4, which matches the
    // button's position. BitBtnClick indexes this table by that number minus one.
    static const BufferQuickSetting settings[] = {
        {"BitBtn1", u"Sommerbetrieb", u"Sommerbetrieb einstellen", "Sommerbetrieb", 50, 0, 1},
        {"BitBtn2", u"Winterbetrieb", u"Winterbetrieb einstellen", "Winterbetrieb", 50, 100, 2},
        {"BitBtn3", u"Entladen", u"Pufferspeicher entladen", "Entladen", 50, 2, 3},
        {"BitBtn4", u"Ausschalten", u"Regelung ausschalten ", "Ausschalten", 0, 2, 4},
    };
    return settings;
}
