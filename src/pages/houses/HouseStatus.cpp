/*
 * Builds the texts of a house window's status lines from the house record and the controller-wide
 * record. HouseStatusLayout gives the fixed groups with their line names and captions.
 * HouseStatusTexts first puts every one of those names in the result with an empty text, then,
 * when the house is loaded, fills the lines whose sensor row or function block exists. Heating
 * circuits, vents, screens, darkening and lamps are read from the block that FunctionBlock
 * resolves for the house, so a function linked with another house shows that house's values. Small
 * helpers format sensor values with their faults, actuator percentages and the reason for a
 * special vent state.
 */
#include "pages/houses/HouseStatus.h"

#include "common/EditUnit.h"
#include "common/Options.h"
#include "controller/VarUnit.h"
#include "pages/HouseLinks.h"
#include "pages/Records.h"
#include "pages/StatusTexts.h"
#include "pages/houses/HouseData.h"


namespace {

// Fixed-decimal text through FormatReal: the status lines pass 1 decimal for temperatures and set
// points, 0 for humidity.
QString number(double value, int decimals)
{
    return FormatReal(value, decimals);
}

// "Percent" of the controller's positions: a x 100 div b, -1 without a run time.
int percentOf(double position, double runTime)
{
    // Both values are cut to int before Percent, so a position of 30.7 with a run time of 120
    // counts as 30 of 120 and gives 25.
    return Percent(int(position), int(runTime));
}

// A sensor value, or its fault.
QString sensorText(const UnitRecord &r, int faultEntry, const QString &fault, const QString &caption, int entry)
{
    // A nonzero fault entry replaces the whole line, caption included, with the fault text;
    // otherwise caption, value and unit follow each other, e.g. "Oben " and 21.5 give "Oben 21.5
    // °C  ".
    if (r.at(faultEntry) != 0)
        return fault;
    return caption + number(r.at(entry), 1) + QStringLiteral(" °C  ");
}

// The reason a vent stands where it stands.
QString ventReason(int handMask, bool frost, bool storm, bool rain)
{
    // The hand flags come from the controller-wide record, so each caller passes the mask of its
    // own vent. The checks run in a fixed order (hand, frost, storm, rain) and the first that
    // holds names the state; when none holds the line stays empty.
    const int hand = int(ControllerWideRecord().at(HandFlagsEntry));
    if (hand & handMask)
        return QStringLiteral("Handablüftung");
    if (frost)
        return QStringLiteral("Frostablüftung");
    if (storm)
        return QStringLiteral("Sturmablüftung");
    if (rain)
        return QStringLiteral("Regenstellung");
    return {};
}

// One heating circuit for the loop in HouseStatusTexts: the function whose link picks the block,
// the names of the status lines it fills, and the record entries for set point, sensors, mixer
// position and run time.
struct Circuit
{
    int function;
    const char *setPoint;    // HT line, or nullptr (floor heating)
    int setPointEntry;
    const char *flow, *back, *mixer;
    int flowRow, flowFault, flowEntry;
    int returnRow, returnFault, returnEntry;
    int positionEntry, runTimeEntry;
};

// The three circuits in the window's order; the floor heating has no set point line, so its
// setPoint is nullptr and its setPointEntry is never read.
const Circuit Circuits[] = {
    {Heizung, "StaticText10", HeatingSetpoint, "StaticText11", "StaticText12", "StaticText13", HeatingFlowSensorRow, HeatingFlowDefect, HeatingFlow,
     HeatingReturnSensorRow, HeatingReturnDefect, HeatingReturn, HeatingMixerPosition, HeatingMixerRunTime},
    {Oberheizung, "StaticText14", TopHeatingSetpoint, "StaticText15", "StaticText16", "StaticText17", TopHeatingFlowSensorRow, TopHeatingFlowDefect,
     TopHeatingFlow, TopHeatingReturnSensorRow, TopHeatingReturnDefect, TopHeatingReturn, TopHeatingMixerPosition, TopHeatingMixerRunTime},
    {Bodenheizung, nullptr, 0, "StaticText18", "StaticText19", "StaticText20", FloorHeatingFlowSensorRow, FloorHeatingFlowDefect, FloorHeatingFlow,
     FloorHeatingReturnSensorRow, FloorHeatingReturnDefect, FloorHeatingReturn, FloorHeatingMixerPosition, FloorHeatingMixerRunTime},
};

} // namespace

const QList<HouseStatusGroup> &HouseStatusLayout()
{
    // Built once on the first call. HouseStatusTexts walks it to create its keys, so a line added
    // here starts empty in every result even when no code fills it.
    static const QList<HouseStatusGroup> layout = {
        {TemperaturenGroup,
         {{"StaticText1", u"Temperatur"}, {"StaticText2", u"Oben"}, {"StaticText3", u"Boden"},
          {"StaticText7", u"Temperatursumme"}, {"StaticText8", u"Heizenergie"}}},
        {HeizungGroup,
         {{"StaticText10", u"Heizung Sollwert"}, {"StaticText11", u"Heizung Vorlauf"},
          {"StaticText12", u"Heizung Rücklauf"}, {"StaticText13", u"Heizung Mischer"}}},
        {OberheizungGroup,
         {{"StaticText14", u"Oberheizung Sollwert"}, {"StaticText15", u"Oberheizung Vorlauf"},
          {"StaticText16", u"Oberheizung Rücklauf"}, {"StaticText17", u"Oberheizung Mischer"}}},
        {BodenheizungGroup,
         {{"StaticText18", u"Bodenheizung Vorlauf"}, {"StaticText19", u"Bodenheizung Rücklauf"},
          {"StaticText20", u"Bodenheizung Mischer"}}},
        {LueftungGroup,
         {{"StaticText22", u"Lüftung Stellung"}, {"StaticText23", u"Lüftung Stellung Gegenseite"},
          {"StaticText34", u"Lüftung Sonderstellung"}}},
        {SeitenlueftungGroup, {{"StaticText24", u"Seitenlüftung Stellung"}, {"StaticText35", u"Seitenlüftung Sonderstellung"}}},
        {EnergieschirmGroup, {{"StaticText25", u"Energieschirm Stellung"}, {"StaticText36", u"Energieschirm Handschließung"}}},
        {ZusatzschirmGroup, {{"StaticText125", u"Zusatzschirm Stellung"}, {"StaticText136", u"Zusatzschirm Handschließung"}}},
        {LuftfeuchteGroup, {{"StaticText32", u"Luftfeuchte"}, {"StaticText33", u"Taupunkt"}}},
        {BelichtungGroup, {{"StaticText26", u"Belichtung"}}},
        {VerdunklungGroup, {{"StaticText27", u"Verdunklung Stellung"}}},
    };
    return layout;
}

QHash<QString, QString> HouseStatusTexts(int h, bool loaded)
{
    QHash<QString, QString> texts;
    // Every line, cleared first; the ones whose condition holds get a text.
    for (const HouseStatusGroup &group : HouseStatusLayout()) {
        for (const HouseStatusLine &line : group.lines)
            texts.insert(QLatin1String(line.name), QString());
    }
    // Not loaded: the result still holds every key, all empty, so applying it blanks each line.
    if (!loaded)
        return texts;

    const UnitRecord &own = HouseRecord(h);
    const UnitRecord &global = ControllerWideRecord();
    const QString fault = QStringLiteral("Fühler defekt  ");
    // The room sensor row also gates the temperature sum, so a house without that sensor shows
    // neither line.
    if (HouseHas(RoomSensorRow, h)) {
        texts[QStringLiteral("StaticText1")] = sensorText(own, RoomSensorDefect, fault, QStringLiteral("Temperatur "), RoomTemperature);
        texts[QStringLiteral("StaticText7")] = TemperatureSumText(own.at(TemperatureSum), own.at(TemperatureSumStart));
    }
    if (HouseHas(TopSensorRow, h))
        texts[QStringLiteral("StaticText2")] = sensorText(own, TopSensorDefect, fault, QStringLiteral("Oben "), TopTemperature);
    if (HouseHas(FloorSensorRow, h))
        texts[QStringLiteral("StaticText3")] = sensorText(own, FloorSensorDefect, fault, QStringLiteral("Boden "), FloorTemperature);
    if (HouseHas(HeatingLinkRow, h)) {
        // The heat flow and the day's energy are per m² of the house's surface.
        const double surface = own.at(HouseSurfaceArea);
        // The floor area goes in as an int, while power and energy are scaled by the surface area,
        // e.g. a surface of 500 and a power entry of 2 give 1000.
        texts[QStringLiteral("StaticText8")] =
                HeatEnergyText(int(own.at(HouseFloorArea)), surface * own.at(HouseHeatPower), surface * own.at(HouseHeatEnergy));
    }

    // The heating circuits, each from the block its link gives; the sensor
    // rows are those of that house.
    for (const Circuit &c : Circuits) {
        // 0 means the function is absent for this house. Otherwise n may be another house's block
        // when the function is linked, and then the set point, mode letter, sensors and mixer all
        // come from that record.
        const int n = FunctionBlock(c.function, h);
        if (n == 0)
            continue;
        const UnitRecord &r = HouseRecord(n);
        // The set point line also carries the mode name that ModeName gives for the linked block's
        // mode letter.
        if (c.setPoint) {
            texts[QLatin1String(c.setPoint)] = QStringLiteral("%1 °C  %2  ")
                                                       .arg(number(r.at(c.setPointEntry), 1), ModeName(int(r.at(HouseModeLetter))));
        }
        if (HouseHas(c.flowRow, n)) {
            texts[QLatin1String(c.flow)] =
                    sensorText(r, c.flowFault, QStringLiteral("Vorl.Fühler defekt  "), QStringLiteral("Vorlauf "), c.flowEntry);
        }
        if (HouseHas(c.returnRow, n)) {
            texts[QLatin1String(c.back)] = sensorText(r, c.returnFault, QStringLiteral("Rückl.Fühler defekt  "),
                                                      QStringLiteral("Rücklauf "), c.returnEntry);
        }
        // The mixer line is written whenever the block exists, with no sensor row check.
        texts[QLatin1String(c.mixer)] =
                QStringLiteral("Mischer %1 %  ").arg(percentOf(r.at(c.positionEntry), r.at(c.runTimeEntry)));
    }

    // One controller-wide frost flag feeds the reasons of both the main and the side vent.
    const bool frost = global.at(FrostVentilationActive) != 0;
    if (const int vi = FunctionBlock(Lueftung, h)) {
        const UnitRecord &r = HouseRecord(vi);
        // The orientation of the linked vent block names both sides: position 1 goes with
        // VentSideName, position 2 with the opposite side.
        const int orientation = VentOrientationOf(vi);
        texts[QStringLiteral("StaticText22")] = QStringLiteral("Stellung %1  %2 %  ")
                                                        .arg(VentSideName(orientation))
                                                        .arg(percentOf(r.at(VentPosition1), r.at(VentRunTime1)));
        texts[QStringLiteral("StaticText23")] = QStringLiteral("Stellung %1  %2 %  ")
                                                        .arg(OppositeVentSideName(orientation))
                                                        .arg(percentOf(r.at(VentPosition2), r.at(VentRunTime2)));
        // The main vent's reason weighs storm level 1 and rain; the side vent passes only its own
        // storm flag and no rain.
        texts[QStringLiteral("StaticText34")] = ventReason(0x0F0F, frost, global.at(StormLevel1Active) != 0, global.at(RainActive) != 0);
    }
    if (const int si = FunctionBlock(Seitenlueftung, h)) {
        const UnitRecord &r = HouseRecord(si);
        texts[QStringLiteral("StaticText24")] = QStringLiteral("Stellung %1 %  ").arg(percentOf(r.at(SideVentPosition), r.at(SideVentRunTime)));
        texts[QStringLiteral("StaticText35")] = ventReason(0x1010, frost, global.at(SideStormActive) != 0, false);
    }
    // A screen's position counts from open: run time - position is how far it is drawn.
    const int hand = int(global.at(HandFlagsEntry));
    // Per screen: its function, the names of its position and hand lines, the record entries of
    // run time and position, and the hand-flag mask that shows "Hand". 233 and 251 are the entries
    // FlaechenData loads as these screens' run times.
    const struct
    {
        int function;
        const char *position, *handLine;
        int run, at, handMask;
    } screens[] = {
        {Energieschirm, "StaticText25", "StaticText36", 233, 234, 0x2020},
        {Zusatzschirm, "StaticText125", "StaticText136", 251, 252, 0x4040},
    };
    for (const auto &s : screens) {
        if (const int block = FunctionBlock(s.function, h)) {
            const UnitRecord &r = HouseRecord(block);
            texts[QLatin1String(s.position)] =
                    QStringLiteral("Stellung %1 %  ").arg(percentOf(r.at(s.run) - r.at(s.at), r.at(s.run)));
            texts[QLatin1String(s.handLine)] = (hand & s.handMask) ? QStringLiteral("Hand") : QString();
        }
    }
    if (const int di = FunctionBlock(Verdunklung, h)) {
        const UnitRecord &r = HouseRecord(di);
        // The darkening uses the same subtraction as the screens: run time 200, position 50 give
        // 150 of 200, i.e. 75 %.
        texts[QStringLiteral("StaticText27")] = QStringLiteral("Stellung %1 %  ").arg(percentOf(r.at(DarkeningRunTime) - r.at(DarkeningPosition), r.at(DarkeningRunTime)));
    }

    if (HouseHas(HumidityControlRow, h)) {
        // The humidity has no decimals. The dew point also needs the room temperature, so its line
        // is written only when the room sensor row exists as well.
        texts[QStringLiteral("StaticText32")] = QStringLiteral("Luftfeuchte %1 %  ").arg(number(own.at(RelativeHumidity), 0));
        if (HouseHas(RoomSensorRow, h))
            texts[QStringLiteral("StaticText33")] = HumidityText(own.at(RelativeHumidity), own.at(RoomTemperature)) + QStringLiteral("  ");
    }
    if (const int li = FunctionBlock(Belichtung, h)) {
        static const char16_t *const lamps[] = {u"Licht aus  ", u"Assi-Licht  ", u"Foto-Licht  ", u"Licht an  "};
        // The & 3 keeps the index within the four lamp texts, e.g. a lamp state of 5 shows
        // "Assi-Licht  ".
        texts[QStringLiteral("StaticText26")] = QString::fromUtf16(lamps[int(HouseRecord(li).at(LampState)) & 3]);
    }
    return texts;
}
