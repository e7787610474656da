/*
 * Describes the data of the boiler page. BoilerRows lists the variables and their edit fields;
 * BoilerPresenceRules says which fields a boiler's configuration shows; BoilerProgramRules says
 * which fields the chosen program enables; BoilerStatus builds the status text. Boiler numbers run
 * from 1 to 4; outside that range, the accessors give 0, false or an empty string. What a boiler
 * has comes from ControllerConfig's per-boiler bytes, and the controller version gates several
 * fields. anotherIsFollowOn and BoilerStatus read the current values from BoilerRecord and
 * PlantRecord.
 */
#include "pages/plant/KesselData.h"

#include "common/EditUnit.h"
#include "controller/VarUnit.h"
#include "pages/Records.h"
#include "pages/plant/PlantData.h"

#include <algorithm>


namespace {

using namespace vars;
using namespace fields;

int version()
{
    return ControllerConfig.ControllerVersion;
}

bool validBoiler(int boiler)
{
    // Only numbers 1 to 4 are valid boiler numbers.
    return boiler >= 1 && boiler <= 4;
}

quint8 boilerByte(int row, int boiler)
{
    // boilerByte maps boiler 1 to 4 onto configuration index 0 to 3. Any other number reads as 0,
    // so an invalid boiler looks absent and so do all its parts.
    return validBoiler(boiler) ? ControllerConfig.boilerByte(row, boiler - 1) : 0;
}

constexpr VarRow PlantValue(VarRow row)
{
    // The row is marked Global.
    return Marked(row, Global);
}

} // namespace

std::vector<PageRow> BoilerRows(int controllerVersion)
{
    // A stage power in kW: a word, or a byte of tens of kW on old controllers.
    const bool wordPowers = controllerVersion >= 50;
    // The power rows use Word from version 50 on and Tens before that. The input limit follows the
    // same switch, 25000 against 2500.
    const int maxPower = wordPowers ? 25000 : 2500;
    auto power = [wordPowers](int entry) { return wordPowers ? Word(entry) : Tens(entry); };

    // Each row names its page group: temperatures (T), settings (E) or protective functions (S).
    // Status rows carry no edit field ({}).
    constexpr int T = KesselTemperaturenGroup, E = KesselEinstellungenGroup, S = KesselSchutzfunktionenGroup;
    return {
        // Status of the boiler.
        {Marked(Tenths(BoilerSetTemp), Status), {}, T},
        {Marked(Tenths(BoilerSupplyTemp), Status), {}, T},
        {Marked(Byte(BoilerSupplyFault), Status), {}, T},
        {Marked(Tenths(BoilerReturnTemp), Status), {}, T},
        {Marked(Byte(BoilerReturnFault), Status), {}, T},
        {Marked(Byte(BoilerStage), Status), {}, T},
        {Marked(Word(ShutoffValvePosition), Status), {}, T},
        // Its settings.
        {Byte(BoilerProgram), Combo("ComboBox1", u"Programm"), E},
        {Biased(ByteReal(BoilerOutsideLimit), 30), Real("Edit1", -30, 30, u"ab °C Außen").in(u"°C"), E},
        {power(400), Int("Edit2", 0, maxPower, u"Einschalten ab kW").in(u"kW"), E},
        {power(401), Int("Edit3", 0, maxPower, u"Stufe 2 ab kW").in(u"kW"), E},
        {power(402), Int("Edit4", 0, maxPower, u"Stufe 3 ab kW").in(u"kW"), E},
        {ByteReal(403), Real("Edit5", 0, 100, u"Sockeltemperatur °C").in(u"°C").zero(u"Auto", "Button5"), E},
        {ByteReal(404), Real("Edit6", 0, 100, u"Minimum °C").in(u"°C"), E},
        {ByteReal(405), Real("Edit7", 0, 100, u"Maximum °C").in(u"°C"), E},
        {ByteReal(406), Real("Edit8", 0, 100, u"Reserve °C").in(u"°C"), E},
        {Byte(407), fields::Byte("Edit9", 0, 60, u"Aufheizzeit Minuten").in(u"Minuten"), E},
        {Byte(408), fields::Byte("Edit10", 0, 200, u"Mindestlaufzeit Stunden").in(u"Stunden"), E},
        {Word(ShutoffValveRunTime), Int("Edit20", 1, 9999, u"Laufzeit Absperrschieber Sek").in(u"Sekunden"), E},
        {PlantValue(ByteReal(OptimisationStart)),
         Real("Edit21", 0, 100, u"Optimierungsbeginn °C").zero(u"Auto", "Button21"), E},
        // Its protective functions.
        {ByteReal(409), Real("Edit11", 0, 100, u"Beimischpumpe ein ab °C").in(u"°C"), S},
        {Byte(410), fields::Byte("Edit12", 0, 100, u"Beimischpumpe Leerlauf %").in(u"%"), S},
        {ByteReal(411), Real("Edit13", 0, 100, u"Rücklaufschutz ab °C").in(u"°C"), S},
        {ByteReal(412), Real("Edit14", 0, 100, u"Vorlaufschutz ab °C").in(u"°C"), S},
        {ByteReal(413), Real("Edit15", 0, 100, u"Folgekessel zuschalten ab °C").in(u"°C"), S},
        {ByteReal(415), Real("Edit16", 0, 100, u"Rücklauf Alarm bei °C").in(u"°C"), S},
        {ByteReal(416), Real("Edit17", 0, 100, u"Vorlauf Alarm bei °C").in(u"°C"), S},
        {ByteReal(414), Real("Edit18", 0, 150, u"Abwärme abführen ab °C").in(u"°C"), S},
        // The plant's protective switches (and the buffer's priority).
        {PlantFlag(LowerHeatingBit), Check("CheckBox1", u"Heiztemperaturen absenken"), S},
        {PlantFlag(StopScreensBit), Check("CheckBox2", u"Energieschirme anhalten"), S},
        {PlantFlag(CloseRingMixerBit), Check("CheckBox3", u"Ringleitung Mischer schließen"), S},
        {PlantFlag(DischargeBufferBit), Check("CheckBox4", u"Pufferspeicher entladen"), S},
        {PlantFlag(BufferFirstBit), Check("CheckBox5", u"Pufferspeicher vorrangig"), E},
        // The heating system's own sensor.
        {PlantValue(Marked(Byte(HeatingSystemFault), Status)), {}, T},
        {PlantValue(Marked(Tenths(HeatingSystemActual), Status)), {}, T},
        {PlantValue(Marked(Tenths(HeatingSystemSet), Status)), {}, T},
    };
}

char BoilerType(int boiler)
{
    // The type is a character from the configuration, and 0 means no boiler. The exists rule and
    // BoilerStatus both test for that 0.
    return char(boilerByte(BoilerTypeRow, boiler));
}

bool BoilerHasSupplySensor(int boiler)
{
    return boilerByte(BoilerSupplySensorRow, boiler) != 0;
}

bool BoilerHasReturnSensor(int boiler)
{
    return boilerByte(BoilerReturnSensorRow, boiler) != 0;
}

bool BoilerHasLimits(int boiler)
{
    return boilerByte(BoilerLimitsRow, boiler) != 0;
}

bool BoilerHasStage2(int boiler)
{
    return boilerByte(BoilerStage2Row, boiler) != 0;
}

bool BoilerHasStage3(int boiler)
{
    return boilerByte(BoilerStage3Row, boiler) != 0;
}

bool BoilerHasShutoffValve(int boiler)
{
    return boilerByte(BoilerShutoffValveRow, boiler) != 0;
}

bool BoilerHasMixingPump(int boiler)
{
    return boilerByte(BoilerMixingPumpRow, boiler) != 0;
}

int BoilerUnits()
{
    // The configured count is clamped to 0 to 4; a negative count gives 0.
    return std::clamp(ControllerConfig.BoilerCount, 0, 4);
}

QString BoilerName(int boiler)
{
    // Unlike boilerByte, the name arrays are indexed by the 1-based number directly.
    return validBoiler(boiler) ? ControllerConfig.BoilerNames[size_t(boiler)] : QString();
}

QString BoilerOwnName(int boiler)
{
    return validBoiler(boiler) ? ControllerConfig.BoilerOwnNames[size_t(boiler)] : QString();
}

void SetBoilerOwnName(int boiler, const QString &name)
{
    if (validBoiler(boiler))
        ControllerConfig.BoilerOwnNames[size_t(boiler)] = name;
}

QStringList BoilerPrograms(char boilerType)
{
    // The texts are the controller's own, "Kesel" included.
    QStringList programs = {QStringLiteral("Kessel aus"), QStringLiteral("Kessel ein")};
    // Types 'N' and 'O' add six programs at indices 2 to 7, and 'O' adds two more at 8 and 9.
    // Every other type gets only "Kessel aus" (0) and "Kessel ein" (1).
    if (boilerType == 'N' || boilerType == 'O')
        programs << QStringLiteral("Kesel bei Heizung ein") << QStringLiteral("Kessel bei Störung ein")
                 << QStringLiteral("Kessel Automatik") << QStringLiteral("Kessel Auto + Störung")
                 << QStringLiteral("Folgekessel") << QStringLiteral("Folgekessel + Störung");
    if (boilerType == 'O')
        programs << QStringLiteral("Optimierung") << QStringLiteral("Optimierung mit Absenkung");
    return programs;
}

namespace {

bool anySensor(int boiler)
{
    return BoilerHasSupplySensor(boiler) || BoilerHasReturnSensor(boiler);
}

// Another boiler's program (as its page holds it) runs this one on.
bool anotherIsFollowOn(int boiler)
{
    // Scans the other boilers, up to BoilerCount or 4, whichever is smaller. Indices 6 and 7 are
    // the two "Folgekessel" entries of BoilerPrograms for types 'N' and 'O'.
    for (int other = 1; other <= ControllerConfig.BoilerCount && other <= 4; ++other) {
        if (other == boiler)
            continue;
        const int program = int(BoilerRecord(other).at(BoilerProgram));
        if (program == 6 || program == 7)
            return true;
    }
    return false;
}

} // namespace

namespace {

bool exists(const RuleInput &in)
{
    // Used as the base presence rule: any nonzero type means the boiler exists.
    return BoilerType(in.unit) != 0;
}
bool supply(const RuleInput &in)
{
    return BoilerHasSupplySensor(in.unit);
}
bool returnSensor(const RuleInput &in)
{
    return BoilerHasReturnSensor(in.unit);
}
bool programOn(const RuleInput &in)
{
    // An index of 1 or more means any program other than "Kessel aus".
    return in.index >= 1;
}

// Ordered as the program change walks the fields: the settings, the
// protective functions, the valve, the check boxes.
const FieldRule BoilerPresenceRuleArray[] = {
    {{"ComboBox1", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"}, exists},
    {{"Edit11"}, [](const RuleInput &in) { return returnSensor(in) && BoilerHasMixingPump(in.unit); }},
    {{"Edit12"}, [](const RuleInput &in) { return BoilerHasMixingPump(in.unit); }},
    {{"Edit13"}, returnSensor},
    {{"Edit14", "Edit15"}, supply},
    {{"Edit16"}, returnSensor},
    {{"Edit17"}, supply},
    {{"Edit18"}, [](const RuleInput &in) { return supply(in) && version() >= 50 && ControllerVariant() != 3; }},
    {{"Edit21"}, [](const RuleInput &in) { return BoilerType(in.unit) == 'O' && version() >= 55; }},
    {{"Edit20"},
     [](const RuleInput &in) { return exists(in) && BoilerHasShutoffValve(in.unit) && version() >= 54; }},
    {{"CheckBox1"}, [](const RuleInput &in) { return anySensor(in.unit) && FunctionPresent[Heizung]; }},
    {{"CheckBox2"}, [](const RuleInput &in) { return anySensor(in.unit) && FunctionPresent[Energieschirm]; }},
    {{"CheckBox3"}, [](const RuleInput &in) { return anySensor(in.unit) && RingLinesPresent; }},
    {{"CheckBox4"}, [](const RuleInput &in) { return anySensor(in.unit) && BufferPresent; }},
    {{"CheckBox5"}, [](const RuleInput &in) { return BoilerType(in.unit) == 'O' && BufferPresent; }},
};

// Each rule tests the entry selected in ComboBox1, by its text or its index. For example, "Kessel
// Auto + Störung" contains "Auto" and enables Edit1, and "Optimierung mit Absenkung" contains
// "Opti" and enables Edit21.
const FieldRule ProgramRules[] = {
    {{"Edit1"}, [](const RuleInput &in) { return in.text.contains(u"Auto"); }, "ComboBox1"},
    {{"Edit2"}, [](const RuleInput &in) { return in.text.contains(u"Folge"); }, "ComboBox1"},
    {{"CheckBox5"}, [](const RuleInput &in) { return in.text.contains(u"Opti") && BufferPresent; }, "ComboBox1"},
    {{"Edit21"}, [](const RuleInput &in) { return in.text.contains(u"Opti"); }, "ComboBox1"},
    {{"Edit15"},
     [](const RuleInput &in) {
         // Edit15 needs all of these: this boiler is on but not a follow-on, there is more than
         // one boiler, the version is at least 50, and some other boiler is a follow-on. For
         // example, boiler 1 on "Kessel Automatik" with boiler 2 on "Folgekessel" qualifies.
         return in.index > 0 && !in.text.contains(u"Folge") && ControllerConfig.BoilerCount > 1 && version() >= 50
                 && anotherIsFollowOn(in.unit);
     },
     "ComboBox1"},
    {{"Edit3"}, [](const RuleInput &in) { return programOn(in) && BoilerHasStage2(in.unit); }, "ComboBox1"},
    {{"Edit4"}, [](const RuleInput &in) { return programOn(in) && BoilerHasStage3(in.unit); }, "ComboBox1"},
    {{"Edit6", "Edit7", "Edit8"}, [](const RuleInput &in) { return programOn(in) && BoilerHasLimits(in.unit); },
     "ComboBox1"},
    {{"Edit18"}, [](const RuleInput &in) { return programOn(in) && version() >= 50; }, "ComboBox1"},
    {{"Edit5", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit16", "Edit17", "CheckBox1", "CheckBox2",
      "CheckBox3", "CheckBox4"},
     programOn, "ComboBox1"},
};

} // namespace

std::span<const FieldRule> BoilerPresenceRules()
{
    return BoilerPresenceRuleArray;
}

std::span<const FieldRule> BoilerProgramRules()
{
    return ProgramRules;
}

BoilerStatusLines BoilerStatus(int boiler)
{
    BoilerStatusLines lines;
    // A boiler of type 0 gets all-empty lines.
    if (BoilerType(boiler) == 0)
        return lines;
    const UnitRecord &b = BoilerRecord(boiler);
    const UnitRecord &plant = PlantRecord();
    lines.set = SetTemperatureLine(b.at(BoilerSetTemp));
    if (BoilerHasSupplySensor(boiler))
        lines.supply = SupplyLine(b.at(BoilerSupplyFault) != 0, b.at(BoilerSupplyTemp));
    if (BoilerHasReturnSensor(boiler))
        lines.ret = ReturnLine(b.at(BoilerReturnFault) != 0, b.at(BoilerReturnTemp));

    // Bits 0-1 the stage, bit 2 "on the net" (the shut-off valve open).
    const int s = int(b.at(BoilerStage));
    // Only the low three bits of the stage byte count. For example, s = 6 gives stage 2 on the
    // net: "Stufe 2 am Netz  " with stage 2 and a valve, or "Stufe 2  " with stage 2 but no valve.
    // s = 5 without stage 2 but with a valve gives "Kessel am Netz  ", and without a valve "Kessel
    // ein  ".
    const int n = s & 3;
    const bool onNet = s & 4;
    const bool valve = BoilerHasShutoffValve(boiler);
    if (n == 0)
        lines.stage = QStringLiteral("Kessel aus  ");
    else if (BoilerHasStage2(boiler) && valve)
        lines.stage = QStringLiteral("Stufe %1 %2  ").arg(n).arg(onNet ? QStringLiteral("am Netz") : QStringLiteral("bereit"));
    else if (BoilerHasStage2(boiler))
        lines.stage = QStringLiteral("Stufe %1  ").arg(n);
    else if (!valve)
        lines.stage = QStringLiteral("Kessel ein  ");
    else
        lines.stage = onNet ? QStringLiteral("Kessel am Netz  ") : QStringLiteral("Kessel bereit  ");

    const bool version54 = version() >= 54;
    // The heating-system line needs a configured sensor and version 54 or later. When the fault
    // byte is set, the line shows the defect text instead of the set and actual values.
    if (ControllerConfig.heatingSystemSensor() != 0 && version54) {
        if (plant.at(HeatingSystemFault) != 0)
            lines.heatingSystem = QStringLiteral(" Temperaturfühler Heizungssystem defekt");
        else
            lines.heatingSystem = QStringLiteral(" Heizungssystem Soll ") + FormatReal(plant.at(HeatingSystemSet), 1)
                    + QStringLiteral("°C,  Ist ") + FormatReal(plant.at(HeatingSystemActual), 1)
                    + QStringLiteral("°C");
    }
    // The valve line needs both a shut-off valve and version 54 or later. Its position and run
    // time come from the boiler's own record.
    if (valve && version54)
        lines.valve = PositionLine(QStringLiteral("Schieber"), int(b.at(ShutoffValvePosition)),
                                   int(b.at(ShutoffValveRunTime)));
    return lines;
}
