#include "pages/plant/KesselData.h"

#include "common/EditUnit.h"
#include "controller/VarUnit.h"
#include "pages/Records.h"
#include "pages/plant/PlantData.h"

#include <QSet>

namespace {

using namespace vars;
using namespace fields;

int version()
{
    return ControllerConfig.ControllerVersion;
}

bool validBoiler(int boiler)
{
    return boiler >= 1 && boiler <= 4;
}

quint8 boilerByte(int row, int boiler)
{
    return validBoiler(boiler) ? ControllerConfig.boilerByte(row, boiler - 1) : 0;
}

constexpr VarRow PlantValue(VarRow row)
{
    return Marked(row, Global);
}

} // namespace

std::vector<PageRow> BoilerRows(int controllerVersion)
{
    // A stage power in kW: a word, or a byte of tens of kW on old controllers.
    const bool wordPowers = controllerVersion >= 50;
    const int maxPower = wordPowers ? 25000 : 2500;
    auto power = [wordPowers](int entry) { return wordPowers ? Word(entry) : TensOfPercent(entry); };

    constexpr int T = TemperaturenGroup, E = EinstellungenGroup, S = SchutzfunktionenGroup;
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
        {Biased(ByteReal(BoilerOutsideLimit), 30), Real("Edit1", -30, 30, u"ab °C Außen"), E},
        {power(400), Int("Edit2", 0, maxPower, u"Einschalten ab kW"), E},
        {power(401), Int("Edit3", 0, maxPower, u"Stufe 2 ab kW"), E},
        {power(402), Int("Edit4", 0, maxPower, u"Stufe 3 ab kW"), E},
        {ByteReal(403), Real("Edit5", 0, 100, u"Sockeltemperatur °C").zero(u"Auto", "Button5"), E},
        {ByteReal(404), Real("Edit6", 0, 100, u"Minimum °C"), E},
        {ByteReal(405), Real("Edit7", 0, 100, u"Maximum °C"), E},
        {ByteReal(406), Real("Edit8", 0, 100, u"Reserve °C"), E},
        {Byte(407), fields::Byte("Edit9", 0, 60, u"Aufheizzeit Minuten"), E},
        {Byte(408), fields::Byte("Edit10", 0, 200, u"Mindestlaufzeit Stunden"), E},
        {Word(ShutoffValveRunTime), Int("Edit20", 1, 9999, u"Laufzeit Absperrschieber Sek"), E},
        {PlantValue(ByteReal(OptimisationStart)),
         Real("Edit21", 0, 100, u"Optimierungsbeginn °C").zero(u"Auto", "Button21"), E},
        // Its protective functions.
        {ByteReal(409), Real("Edit11", 0, 100, u"Beimischpumpe ein ab °C"), S},
        {Byte(410), fields::Byte("Edit12", 0, 100, u"Beimischpumpe Leerlauf %"), S},
        {ByteReal(411), Real("Edit13", 0, 100, u"Rücklaufschutz ab °C"), S},
        {ByteReal(412), Real("Edit14", 0, 100, u"Vorlaufschutz ab °C"), S},
        {ByteReal(413), Real("Edit15", 0, 100, u"Folgekessel zuschalten ab °C"), S},
        {ByteReal(415), Real("Edit16", 0, 100, u"Rücklauf Alarm bei °C"), S},
        {ByteReal(416), Real("Edit17", 0, 100, u"Vorlauf Alarm bei °C"), S},
        {ByteReal(414), Real("Edit18", 0, 150, u"Abwärme abführen ab °C"), S},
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

QString BoilerName(int boiler)
{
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

bool BoilerFieldPresent(const QString &field, int boiler)
{
    const bool exists = BoilerType(boiler) != 0;
    const bool supply = BoilerHasSupplySensor(boiler);
    const bool ret = BoilerHasReturnSensor(boiler);
    const bool pump = BoilerHasMixingPump(boiler);
    static const QSet<QString> settings = {"ComboBox1", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5",
                                           "Edit6",     "Edit7", "Edit8", "Edit9", "Edit10"};
    if (settings.contains(field))
        return exists;
    if (field == u"Edit20")
        return exists && BoilerHasShutoffValve(boiler) && version() >= 54;
    if (field == u"Edit21")
        return BoilerType(boiler) == 'O' && version() >= 55;
    if (field == u"CheckBox5")
        return BoilerType(boiler) == 'O' && BufferPresent;
    if (field == u"Edit11")
        return ret && pump;
    if (field == u"Edit12")
        return pump;
    if (field == u"Edit13" || field == u"Edit16")
        return ret;
    if (field == u"Edit14" || field == u"Edit15" || field == u"Edit17")
        return supply;
    if (field == u"Edit18")
        return supply && version() >= 50 && ControllerVariant() != 3;
    if (field == u"CheckBox1")
        return anySensor(boiler) && FunctionPresent[Heizung];
    if (field == u"CheckBox2")
        return anySensor(boiler) && FunctionPresent[Energieschirm];
    if (field == u"CheckBox3")
        return anySensor(boiler) && RingLinesPresent;
    if (field == u"CheckBox4")
        return anySensor(boiler) && BufferPresent;
    return true;
}

bool BoilerProgramAllows(const QString &field, int boiler, int program, const QString &text)
{
    const bool on = program >= 1;
    if (field == u"Edit1")
        return text.contains(u"Auto");
    if (field == u"Edit2")
        return text.contains(u"Folge");
    if (field == u"CheckBox5")
        return text.contains(u"Opti") && BufferPresent;
    if (field == u"Edit21")
        return text.contains(u"Opti");
    if (field == u"Edit15")
        return program > 0 && !text.contains(u"Folge") && ControllerConfig.BoilerCount > 1 && version() >= 50
                && anotherIsFollowOn(boiler);
    if (field == u"Edit3")
        return on && BoilerHasStage2(boiler);
    if (field == u"Edit4")
        return on && BoilerHasStage3(boiler);
    if (field == u"Edit6" || field == u"Edit7" || field == u"Edit8")
        return on && BoilerHasLimits(boiler);
    if (field == u"Edit18")
        return on && version() >= 50;
    static const QSet<QString> protective = {"Edit5",  "Edit9",  "Edit10", "Edit11",    "Edit12",    "Edit13",
                                             "Edit14", "Edit16", "Edit17", "CheckBox1", "CheckBox2", "CheckBox3",
                                             "CheckBox4"};
    if (protective.contains(field))
        return on;
    return true;
}

const QStringList &BoilerRuleFields()
{
    static const QStringList fields = {"Edit1",  "Edit2",  "Edit3",     "Edit4",     "Edit5",     "Edit6",
                                       "Edit7",  "Edit8",  "Edit9",     "Edit10",    "Edit11",    "Edit12",
                                       "Edit13", "Edit14", "Edit15",    "Edit16",    "Edit17",    "Edit18",
                                       "Edit21", "Edit20", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
                                       "CheckBox5"};
    return fields;
}

BoilerStatusLines BoilerStatus(int boiler)
{
    BoilerStatusLines lines;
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
    if (ControllerConfig.heatingSystemSensor() != 0 && version54) {
        if (plant.at(HeatingSystemFault) != 0)
            lines.heatingSystem = QStringLiteral(" Temperaturfühler Heizungssystem defekt");
        else
            lines.heatingSystem = QStringLiteral(" Heizungssystem Soll ") + FormatReal(plant.at(HeatingSystemSet), 1)
                    + QStringLiteral("°C,  Ist ") + FormatReal(plant.at(HeatingSystemActual), 1)
                    + QStringLiteral("°C");
    }
    if (valve && version54)
        lines.valve = PositionLine(QStringLiteral("Schieber"), int(b.at(ShutoffValvePosition)),
                                   int(b.at(ShutoffValveRunTime)));
    return lines;
}
