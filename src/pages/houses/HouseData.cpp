/*
 * Describes every variable of a house in one table, in the controller's load order, and derives
 * from it how the house window loads and transfers a house. Each table row pairs a linked variable
 * with its field, its group and how load and transfer treat it. forEachRun splits the table into
 * runs of rows of the same function, and each run becomes one load step and one transfer step.
 * Step counts are corrected per function to the counts the controller's software announces.
 * ReadHouse, ReadHouseStatus and WriteHouse walk these cached orders for one house, resolve each
 * function to its block with FunctionBlock and skip functions whose block is 0; the file also
 * lists the choices of the heating, screen and lighting combos.
 */
#include "pages/houses/HouseData.h"

#include "common/EditUnit.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"
#include "pages/Records.h"

#include <stdexcept>
#include <string>

namespace {

using namespace vars;
using namespace fields;

// How the house window's load and transfer take a row of the house table.
enum class HouseTransfer {
    Both,      // read by the load (status and once rows as marked), written when a setting
    WriteOnly, // a global value read with the lighting of every house, written with its group
    LoadOnly,  // read by the load, never written
    Neither,   // shared with the areas window, which alone reads and writes it
};

// A row of the house table: a variable of a function (or of the house's own
// block), the house window's field for it, the group it stands in and how
// the load and transfer take it.
struct HouseTableRow
{
    // The variable with its function link, the field and the group, as the shared page rows expect
    // them; rows() copies only this part.
    PageRow row;
    HouseTransfer transfer = HouseTransfer::Both;
};

// Builds one table row. Linked attaches the function, so every row of one function carries the
// same link and forEachRun can group them. Rows without a field pass an empty FieldSpec and
// NoGroup.
constexpr HouseTableRow Row(VarRow var, int function, int group, FieldSpec field = {},
                            HouseTransfer transfer = HouseTransfer::Both)
{
    return {{Linked(var, function), field, group}, transfer};
}

// A run time or an area: edited in the areas window, read by the house
// window only while its copy is 0.
constexpr VarRow RunTime(int entry)
{
    // The Once mark has two effects: readHouseRows reads such a row only while its record copy is
    // 0, and written() drops it, so the house window never transfers it.
    return Marked(Word(entry), Once);
}

// Short names for the function links the table uses. Own is NoLink: its runs get no announced
// count, and load and transfer count them as one step per row.
constexpr int Own = NoLink, Heiz = Heizung, Ober = Oberheizung, Boden = Bodenheizung, Lueft = Lueftung,
              Seite = Seitenlueftung, Schirm1 = Energieschirm, Schirm2 = Zusatzschirm,
              Feuchte = Luftfeuchteregelung, Licht = Belichtung, Dunkel = Verdunklung, Fans = Ventilatoren,
              Co2 = Co2Duengung, Schwefel = Schwefelverdampfer;

// Every variable of a house in the controller's load order: each run of rows
// of one function is a step of the load, its settings rows in the same order
// a step of the transfer.
const HouseTableRow Table[] = {
    // House values (own block).
    Row(Marked(Tenths(RoomTemperature), Status), Own, NoGroup),
    Row(Marked(Byte(RoomSensorDefect), Status), Own, NoGroup),
    Row(Marked(Tenths(TopTemperature), Status), Own, NoGroup),
    Row(Marked(Byte(TopSensorDefect), Status), Own, NoGroup),
    Row(Marked(Tenths(FloorTemperature), Status), Own, NoGroup),
    Row(Marked(Byte(FloorSensorDefect), Status), Own, NoGroup),
    Row(Marked(Word(TemperatureSum), Status), Own, NoGroup),
    Row(Marked(PackedDate(TemperatureSumStart), Status), Own, NoGroup),
    Row(RunTime(HouseFloorArea), Own, NoGroup),   // edited in the areas window
    Row(RunTime(HouseSurfaceArea), Own, NoGroup), // envelope surface
    Row(Tenths(HeatTransferValue), Own, NoGroup, {}, HouseTransfer::Neither),
    Row(Marked(Word(HouseHeatPower), Status), Own, NoGroup),
    Row(Marked(Word(HouseHeatEnergy), Status), Own, NoGroup),

    // Heating.
    Row(Marked(Tenths(HeatingSetpoint), Status), Heiz, NoGroup),
    Row(Marked(Byte(HouseModeLetter), Status), Heiz, NoGroup),
    Row(Marked(Tenths(HeatingFlow), Status), Heiz, NoGroup),
    Row(Marked(Byte(HeatingFlowDefect), Status), Heiz, NoGroup),
    Row(Marked(Tenths(HeatingReturn), Status), Heiz, NoGroup),
    Row(Marked(Byte(HeatingReturnDefect), Status), Heiz, NoGroup),
    Row(Byte(HeatingProgram), Heiz, HeizungGroup, Combo("ComboBox1", u"Heizprogramm")),
    Row(Tenths(HeatingDay), Heiz, HeizungGroup, Real("Edit1", 0, 50, u"Heiztemperatur Tag °C").in(u"°C")),
    Row(Tenths(HeatingNight), Heiz, HeizungGroup,
        Real("Edit2", 0, 50, u"Heiztemp. Nacht °C").in(u"°C").zero(u"=Tag", "Button2")),
    Row(Tenths(HeatingSpecial), Heiz, SondertemperaturenGroup,
        Real("Edit69", 0, 50, u"Heizung °C").in(u"°C").zero(u"keine", "Button69")),
    Row(Tenths(HeatingMinimum), Heiz, HeizungGroup, Real("Edit3", 0, 50, u"Unterer Grenzwert °C").in(u"°C")),
    Row(Byte(HeatingDehumidify), Heiz, HeizungGroup,
        fields::Byte("Edit4", 0, 100, u"Entfeuchtungswert %").in(u"%").zero(u"Aus", "Button4")),
    Row(Byte(CoolMorningHours), Heiz, HeizungGroup,
        fields::Byte("Edit5", 0, 12, u"Stunden Cool Morning").in(u"Stunden").zero(u"Aus", "Button5")),
    Row(Byte(EnergySaving), Heiz, HeizungGroup, fields::Byte("Edit6", 0, 100, u"Energiespar %").in(u"%")),
    Row(ByteReal(HeatingFlowMin), Heiz, HeizungGroup, Real("Edit7", 0, 100, u"Vorlauf Minimum °C").in(u"°C")),
    Row(ByteReal(HeatingFlowMax), Heiz, HeizungGroup, Real("Edit8", 0, 200, u"Vorlauf Maximum °C").in(u"°C")),
    Row(ByteReal(HeatingDesign), Heiz, HeizungGroup, Real("Edit9", 0, 100, u"Auslegung °C").in(u"°C")),
    Row(Flag(HeatingFlags, HeatingWasteHeatBit), Heiz, HeizungGroup, Check("CheckBox1", u"Abwärme abführen")),
    Row(Marked(Word(HeatingMixerPosition), Status), Heiz, NoGroup),
    Row(Marked(Byte(ExpectedValid), Status | Global), Heiz, NoGroup),
    Row(RunTime(HeatingMixerRunTime), Heiz, NoGroup),

    // Top heating; its state letter is read from its block into the heating's field.
    Row(Marked(Tenths(TopHeatingSetpoint), Status), Ober, NoGroup),
    Row(Marked(Byte(HouseModeLetter), Status), Ober, NoGroup),
    Row(Marked(Tenths(TopHeatingFlow), Status), Ober, NoGroup),
    Row(Marked(Byte(TopHeatingFlowDefect), Status), Ober, NoGroup),
    Row(Marked(Tenths(TopHeatingReturn), Status), Ober, NoGroup),
    Row(Marked(Byte(TopHeatingReturnDefect), Status), Ober, NoGroup),
    Row(Tenths(TopHeatingDay), Ober, OberheizungGroup, Real("Edit10", 0, 50, u"Heiztemperatur Tag °C").in(u"°C")),
    Row(Tenths(TopHeatingNight), Ober, OberheizungGroup,
        Real("Edit11", 0, 50, u"Heiztemp. Nacht °C").in(u"°C").zero(u"=Tag", "Button11")),
    Row(Tenths(TopHeatingSpecial), Ober, SondertemperaturenGroup,
        Real("Edit70", 0, 50, u"Oberheizung °C").in(u"°C").zero(u"keine", "Button70")),
    Row(Tenths(TopHeatingMinimum), Ober, OberheizungGroup, Real("Edit12", 0, 50, u"Unterer Grenzwert °C").in(u"°C")),
    Row(ByteReal(TopHeatingFlowMin), Ober, OberheizungGroup, Real("Edit13", 0, 100, u"Vorlauf Minimum °C").in(u"°C")),
    Row(ByteReal(TopHeatingFlowMax), Ober, OberheizungGroup, Real("Edit14", 0, 200, u"Vorlauf Maximum °C").in(u"°C")),
    Row(ByteReal(TopHeatingDesign), Ober, OberheizungGroup, Real("Edit15", 0, 100, u"Auslegung °C").in(u"°C")),
    Row(Flag(TopHeatingFlags, TopHeatingWasteHeatBit), Ober, OberheizungGroup, Check("CheckBox2", u"Abwärme abführen")),
    Row(Marked(Word(TopHeatingMixerPosition), Status), Ober, NoGroup),
    Row(RunTime(TopHeatingMixerRunTime), Ober, NoGroup),

    // Floor heating.
    Row(Marked(Tenths(FloorHeatingFlow), Status), Boden, NoGroup),
    Row(Marked(Byte(FloorHeatingFlowDefect), Status), Boden, NoGroup),
    Row(Marked(Tenths(FloorHeatingReturn), Status), Boden, NoGroup),
    Row(Marked(Byte(FloorHeatingReturnDefect), Status), Boden, NoGroup),
    Row(Tenths(FloorHeatingTemperature), Boden, BodenheizungGroup,
        Real("Edit16", 0, 50, u"Heiztemperatur °C").in(u"°C").zero(u"Aus", "Button16")),
    Row(Tenths(FloorHeatingSpecial), Boden, SondertemperaturenGroup,
        Real("Edit71", 0, 50, u"Bodenheizung°C").in(u"°C").zero(u"keine", "Button71")),
    Row(Byte(FloorHeatingPreview), Boden, BodenheizungGroup,
        fields::Byte("Edit17", 0, 240, u"Vorschau Minuten").in(u"Minuten").zero(u"Keine", "Button17")),
    Row(ByteReal(FloorHeatingFlowMin), Boden, BodenheizungGroup,
        Real("Edit18", 0, 100, u"Vorlauf Minimum °C").in(u"°C")),
    Row(ByteReal(FloorHeatingFlowMax), Boden, BodenheizungGroup,
        Real("Edit19", 0, 200, u"Vorlauf Maximum °C").in(u"°C")),
    Row(ByteReal(FloorHeatingDesign), Boden, BodenheizungGroup, Real("Edit20", 0, 100, u"Auslegung °C").in(u"°C")),
    Row(Marked(Word(FloorHeatingMixerPosition), Status), Boden, NoGroup),
    Row(RunTime(FloorHeatingMixerRunTime), Boden, NoGroup),

    // Ventilation.
    Row(Tenths(VentDay), Lueft, LueftungGroup, Real("Edit21", 0, 50, u"Temperatur Tag °C").in(u"°C")),
    Row(Tenths(VentNight), Lueft, LueftungGroup,
        Real("Edit22", 0, 50, u"Temperatur Nacht °C").in(u"°C").zero(u"=Tag", "Button22")),
    Row(Tenths(VentSpecial), Lueft, SondertemperaturenGroup,
        Real("Edit72", 0, 50, u"Lüftung °C").in(u"°C").zero(u"keine", "Button72")),
    Row(Tenths(VentLeeDifference), Lueft, LueftungGroup,
        Real("Edit23", 0, 10, u"Luv-Lee-Differenz °C").in(u"°C").zero(u"Auto", "Button23")),
    Row(Tenths(VentTemperatureDifference), Lueft, LueftungGroup,
        Real("Edit24", 0, 10, u"Temperaturdifferenz °C").in(u"°C").zero(u"Auto", "Button24")),
    Row(Byte(VentDehumidify), Lueft, LueftungGroup,
        fields::Byte("Edit26", 0, 100, u"Entfeuchtungsstellung %").in(u"%")),
    Row(Byte(VentMinimum), Lueft, LueftungGroup, fields::Byte("Edit27", 0, 100, u"Minimum %").in(u"%")),
    Row(Byte(VentMaximum), Lueft, LueftungGroup,
        fields::Byte("Edit29", 0, 100, u"Maximum %").in(u"%").zero(u"Auto", "Button29")),
    Row(Byte(VentRain), Lueft, LueftungGroup, fields::Byte("Edit31", 0, 100, u"Regenstellung %").in(u"%")),
    Row(Byte(VentNightPosition), Lueft, LueftungGroup, fields::Byte("Edit32", 0, 100, u"Nachtstellung %").in(u"%")),
    Row(Byte(VentSunSide), Lueft, LueftungGroup, fields::Byte("Edit85", 0, 100, u"Sonnenseite %")),
    Row(Byte(VentSpecialMinimum), Lueft, SondertemperaturenGroup,
        fields::Byte("Edit74", 0, 100, u"Lüftung Min. %").in(u"%").zero(u"keine", "Button74")),
    Row(Flag(VentFlags, VentGuardBit), Lueft, LueftungGroup, Check("CheckBox3", u"Unfallschutz")),
    Row(Marked(Word(VentPosition1), Status), Lueft, NoGroup),
    Row(Marked(Word(VentPosition2), Status), Lueft, NoGroup),
    Row(RunTime(VentRunTime1), Lueft, NoGroup),
    Row(RunTime(VentRunTime2), Lueft, NoGroup),

    // Side ventilation.
    Row(Tenths(SideVentTemperature), Seite, SeitenlueftungGroup, Real("Edit33", 0, 50, u"Temperatur °C").in(u"°C")),
    Row(Tenths(SideVentSpecial), Seite, SondertemperaturenGroup,
        Real("Edit73", 0, 50, u"Seitenlüftung °C").in(u"°C").zero(u"keine", "Button73")),
    Row(Byte(SideVentMinimum), Seite, SeitenlueftungGroup, fields::Byte("Edit34", 0, 100, u"Minimum %").in(u"%")),
    Row(Byte(SideVentMaximum), Seite, SeitenlueftungGroup, fields::Byte("Edit35", 0, 100, u"Maximum %").in(u"%")),
    Row(Byte(SideVentRain), Seite, SeitenlueftungGroup, fields::Byte("Edit36", 0, 100, u"Regenstellung %").in(u"%")),
    Row(Byte(SideVentNight), Seite, SeitenlueftungGroup, fields::Byte("Edit37", 0, 100, u"Nachtstellung %").in(u"%")),
    Row(Flag(SideVentFlags, SideVentGuardBit), Seite, SeitenlueftungGroup, Check("CheckBox4", u"Unfallschutz")),
    Row(Marked(Word(SideVentPosition), Status), Seite, NoGroup),
    Row(RunTime(SideVentRunTime), Seite, NoGroup),

    // Global status values.
    Row(Marked(Byte(StormLevel1Active), Status | Global), Own, NoGroup),
    Row(Marked(Byte(SideStormActive), Status | Global), Own, NoGroup),
    Row(Marked(Byte(FrostVentilationActive), Status | Global), Own, NoGroup),
    Row(Marked(UnsignedWord(HandFlagsEntry), Status | Global), Own, NoGroup),
    Row(Marked(Byte(RainActive), Status | Global), Own, NoGroup),

    // Energy screen.
    Row(Lux10(ScreenShadeLux), Schirm1, EnergieschirmGroup, Int("Edit38", 0, 200000, u"Schattieren ab Lux").in(u"Lux")),
    Row(Byte(ScreenClosing), Schirm1, EnergieschirmGroup, fields::Byte("Edit39", 0, 100, u"Schließweite %").in(u"%")),
    Row(Byte(ScreenMemory), Schirm1, EnergieschirmGroup,
        fields::Byte("Edit40", 0, 250, u"Memory-Effekt %").in(u"%").zero(u"Kein", "Button40")),
    Row(Byte(ScreenReaction), Schirm1, EnergieschirmGroup,
        fields::Byte("Edit41", 0, 240, u"Reaktionszeit Minuten").in(u"Minuten")),
    Row(Lux10(ScreenSpecialLux), Schirm1, SondertemperaturenGroup,
        Int("Edit75", 0, 100000, u"Schattierung 1 Lux").in(u"Lux").zero(u"keine", "Button75")),
    Row(Byte(ScreenMode), Schirm1, EnergieschirmGroup, Combo("ComboBox2", u"Schirmprogramm", ScreenModes)),
    Row(Lux10(ScreenCloseLux), Schirm1, EnergieschirmGroup, Int("Edit42", 0, 10000, u"ab Lux").in(u"Lux")),
    Row(Tenths(ScreenCloseTemperature), Schirm1, EnergieschirmGroup,
        Real("Edit43", -30, 30, u"ab °C").in(u"°C").zero(u"Auto", "Button43")),
    Row(Word(ScreenDelayClose), Schirm1, EnergieschirmGroup, Int("Edit44", -600, 600, u"Verz.Zu").in(u"Minuten")),
    Row(Word(ScreenDelayOpen), Schirm1, EnergieschirmGroup, Int("Edit45", -600, 600, u"Verz.Auf").in(u"Minuten")),
    Row(Byte(ScreenInsulation), Schirm1, EnergieschirmGroup,
        fields::Byte("Edit46", 0, 100, u"Wärmedämmung %").in(u"%")),
    Row(Marked(Word(ScreenPosition), Status), Schirm1, NoGroup),
    Row(RunTime(ScreenRunTime), Schirm1, NoGroup),

    // Second screen.
    Row(Lux10(Screen2ShadeLux), Schirm2, ZusatzschirmGroup,
        Int("Edit138", 0, 200000, u"Schattieren ab Lux").in(u"Lux")),
    Row(Byte(Screen2Closing), Schirm2, ZusatzschirmGroup, fields::Byte("Edit139", 0, 100, u"Schließweite %").in(u"%")),
    Row(Lux10(Screen2SpecialLux), Schirm2, SondertemperaturenGroup,
        Int("Edit76", 0, 100000, u"Schattierung 2 Lux").in(u"Lux").zero(u"keine", "Button76")),
    Row(Byte(Screen2Mode), Schirm2, ZusatzschirmGroup, Combo("ComboBox102", u"Schirmprogramm", ScreenModes)),
    Row(Lux10(Screen2CloseLux), Schirm2, ZusatzschirmGroup, Int("Edit142", 0, 10000, u"ab Lux").in(u"Lux")),
    Row(Tenths(Screen2CloseTemperature), Schirm2, ZusatzschirmGroup,
        Real("Edit143", -30, 30, u"ab °C").in(u"°C").zero(u"Auto", "Button143")),
    Row(Word(Screen2DelayClose), Schirm2, ZusatzschirmGroup, Int("Edit144", -600, 600, u"Verz.Zu").in(u"Minuten")),
    Row(Word(Screen2DelayOpen), Schirm2, ZusatzschirmGroup, Int("Edit145", -600, 600, u"Verz.Auf").in(u"Minuten")),
    Row(Byte(Screen2Insulation), Schirm2, ZusatzschirmGroup,
        fields::Byte("Edit146", 0, 100, u"Wärmedämmung %").in(u"%")),
    Row(Marked(Word(Screen2Position), Status), Schirm2, NoGroup),
    Row(RunTime(Screen2RunTime), Schirm2, NoGroup),

    // Humidity control (own block, present with HouseMatrix row 32).
    Row(Marked(ByteReal(RelativeHumidity), Status), Feuchte, NoGroup),
    Row(Byte(HumidityLoadedOnly), Feuchte, NoGroup, {}, HouseTransfer::LoadOnly),
    Row(Marked(ByteReal(SecondHumidity), Status), Feuchte, NoGroup),
    Row(Byte(HumidityMinDay), Feuchte, LuftfeuchteGroup,
        fields::Byte("Edit86", 0, 100, u"Minimum Tag %").in(u"%").zero(u"Keine", "Button86")),
    Row(Byte(HumidityMinNight), Feuchte, LuftfeuchteGroup,
        fields::Byte("Edit87", 0, 100, u"Nacht %").in(u"%").zero(u"Keine", "Button87")),
    Row(Byte(HumidityMaxDay), Feuchte, LuftfeuchteGroup,
        fields::Byte("Edit92", 25, 100, u"Maximum Tag %").in(u"%").zero(u"Keine", "Button92")),
    Row(Byte(HumidityMaxNight), Feuchte, LuftfeuchteGroup,
        fields::Byte("Edit93", 25, 100, u"Nacht %").in(u"%").zero(u"Keine", "Button93")),
    Row(Byte(HumidityWateringPause), Feuchte, LuftfeuchteGroup,
        fields::Byte("Edit88", 0, 240, u"Regelung abschalten beim Gießen Minuten")
                .in(u"Minuten")
                .zero(u"nein", "Button88")),
    Row(Flag(HumidityFlags, HumidityFlagBit), Feuchte, NoGroup),

    // Lighting.
    Row(Byte(LightingMode), Licht, BelichtungGroup, Combo("ComboBox3", u"Belichtungsprogramm", LightingModes)),
    Row(QuarterHours(LightingStart1), Licht, BelichtungGroup,
        Time("Edit48", UpTo2345, u"Belichtungszeit 1 von").in(u"Uhr").zero(u"aus", "Button48").startsRow()),
    Row(QuarterHours(LightingEnd1), Licht, BelichtungGroup, Time("Edit49", UpTo2400, u"bis").in(u"Uhr")),
    Row(QuarterHours(LightingStart2), Licht, BelichtungGroup,
        Time("Edit50", UpTo2345, u"Belichtungszeit 2 von").in(u"Uhr").zero(u"Dauer", "Button50")),
    Row(QuarterHours(LightingEnd2), Licht, BelichtungGroup, Time("Edit51", UpTo2400, u"bis").in(u"Uhr")),
    Row(Lux10(LightingLux), Licht, BelichtungGroup,
        Int("Edit52", 0, 20000, u"Lichtstärke").in(u"Lux").zero(u"keine", "Button52")),
    Row(Byte(LightingSum), Licht, BelichtungGroup,
        fields::Byte("Edit53", 0, 250, u"Lichtsumme").in(u"kLx*h").zero(u"keine", "Button53")),
    Row(QuarterHours(LightingDayLength), Licht, BelichtungGroup,
        Time("Edit54", UpTo2400, u"Tageslänge").in(u"Stunden").zero(u"keine", "Button54")),
    Row(Byte(LightingWait), Licht, BelichtungGroup, fields::Byte("Edit55", 0, 60, u"Wartezeit Minuten").in(u"Minuten")),
    Row(Byte(LightingCooling), Licht, BelichtungGroup,
        fields::Byte("Edit56", 0, 240, u"Abkühlzeit Minuten").in(u"Minuten")),
    Row(Marked(Byte(LampState), Status), Licht, NoGroup),
    Row(Word(LightingPower), Licht, BelichtungGroup, Int("Edit91", 0, 9999, u"Installierte Leistung kW")),
    // The connected load, edited in the lighting dialog.
    Row(Marked(Word(NurseryConnectedLoad), Global), Licht, NoGroup, fields::Unshown(u"Anschlusswert Gärtnerei kW"),
        HouseTransfer::WriteOnly),

    // Darkening.
    Row(QuarterHours(DarkeningStart), Dunkel, VerdunklungGroup, Time("Edit57", UpTo2345, u"Verdunkeln von").in(u"Uhr")),
    Row(QuarterHours(DarkeningEnd), Dunkel, VerdunklungGroup, Time("Edit58", UpTo2400, u"bis").in(u"Uhr")),
    Row(ByteReal(DarkeningOpenTemperature), Dunkel, VerdunklungGroup,
        Real("Edit59", 0, 100, u"Öffnen ab °C").in(u"°C").zero(u"nein", "Button59")),
    Row(Byte(DarkeningInsulation), Dunkel, VerdunklungGroup,
        fields::Byte("Edit60", 0, 100, u"Wärmedämmung %").in(u"%")),
    Row(Flag(DarkeningFlags, DarkeningShadeBit), Dunkel, VerdunklungGroup, Check("CheckBox5", u"Schattieren")),
    Row(Flag(DarkeningFlags, DarkeningOpenAtNightBit), Dunkel, VerdunklungGroup, Check("CheckBox6", u"Nachts öffnen")),
    Row(Flag(DarkeningFlags, DarkeningScreenBit), Dunkel, VerdunklungGroup, Check("CheckBox7", u"Energieschirm-Funktion")),
    Row(Flag(DarkeningFlags, DarkeningExtendBit), Dunkel, VerdunklungGroup, Check("CheckBox8", u"Bei Bedarf verlängern")),
    Row(Marked(Word(DarkeningPosition), Status), Dunkel, NoGroup),
    Row(RunTime(DarkeningRunTime), Dunkel, NoGroup),

    // Fans.
    Row(QuarterHours(FansStart), Fans, VentilatorenGroup, Time("Edit61", UpTo2345, u"Hand-Start von").in(u"Uhr")),
    Row(QuarterHours(FansEnd), Fans, VentilatorenGroup, Time("Edit62", UpTo2400, u"bis").in(u"Uhr")),
    Row(Tens(FansDehumidifyDay), Fans, VentilatorenGroup, Int("Edit63", 0, 100, u"Entfeuchtung Tag %").in(u"%")),
    Row(Tens(FansDehumidifyNight), Fans, VentilatorenGroup, Int("Edit64", 0, 100, u"Nacht").in(u"%")),
    Row(ByteReal(FansCoolFrom), Fans, VentilatorenGroup,
        Real("Edit65", 0, 100, u"Kühlen ab °C").in(u"°C").zero(u"nein", "Button65")),
    Row(ByteReal(FansTopFloorDifference), Fans, VentilatorenGroup,
        Real("Edit66", 0, 50, u"Differenz Oben/Unten °C").in(u"°C").zero(u"keine", "Button66")),
    Row(Flag(FansFlags, FansHumidityBit), Fans, VentilatorenGroup, Check("CheckBox9", u"Bei Luftfeuchte ein")),
    Row(Flag(FansFlags, FansHeatingBit), Fans, VentilatorenGroup, Check("CheckBox10", u"Bei Heizung ein")),

    // CO2 dosing.
    Row(Lux10(Co2Lux), Co2, Co2Group, Int("Edit67", 0, 200000, u"CO2 ab Lux").in(u"Lux")),
    Row(Byte(Co2VentLimit), Co2, Co2Group, fields::Byte("Edit68", 0, 100, u"Bis Lüftungsstellung %").in(u"%")),
    Row(Flag(Co2Flags, Co2LightingBit), Co2, Co2Group, Check("CheckBox11", u"CO2 bei Belichtung")),
    Row(Flag(Co2Flags, Co2DarkeningBit), Co2, Co2Group, Check("CheckBox12", u"CO2 bei Verdunklung")),

    // Sulphur evaporator.
    Row(QuarterHours(SulphurStart), Schwefel, SchwefelGroup, Time("Edit82", UpTo2345, u"Schwefeln von").in(u"Uhr")),
    Row(QuarterHours(SulphurEnd), Schwefel, SchwefelGroup, Time("Edit83", UpTo2400, u"bis").in(u"Uhr")),
    Row(Flag(SulphurFlags, SulphurVentBit), Schwefel, SchwefelGroup, Check("CheckBox13", u"Beim Schwefeln Lüftung schließen")),
    Row(Flag(SulphurFlags, SulphurSideVentBit), Schwefel, SchwefelGroup, Check("CheckBox14", u"Beim Schwefeln Seitenlüftung schließen")),

    // Alarm limits (own block), then the one alarm time of all houses.
    Row(Tenths(AlarmUnderTemperature), Own, AlarmGroup, Real("Edit77", -50, 50, u"Untertemperatur °C").in(u"°C")),
    Row(Tenths(AlarmOverTemperature), Own, AlarmGroup, Real("Edit78", 0, 100, u"Übertemperatur °C").in(u"°C")),
    Row(Byte(AlarmFrostWarning), Own, AlarmGroup,
        fields::Byte("Edit81", 0, 240, u"Minuten Frost- Vorwarnung").in(u"Minuten").zero(u"keine", "Button81")),
    Row(Tenths(AlarmUnderTop), Own, AlarmGroup, Real("Edit79", -50, 50, u"Untertemperatur Oben °C").in(u"°C")),
    Row(Tenths(AlarmUnderFloor), Own, AlarmGroup, Real("Edit80", -50, 50, u"Untertemperatur Boden °C").in(u"°C")),
    Row(Tenths(AlarmFlowReturn), Own, AlarmGroup, Real("Edit84", -50, 50, u"Vor / Rücklauf Alarm °C").in(u"°C")),
    Row(Marked(QuarterHours(SpecialAlarmTime), Global), Own, AlarmGroup,
        Time("Edit90", UpTo2345, u"Sondertemperatur Alarm um").in(u"Uhr").zero(u"aus", "Button90"),
        HouseTransfer::WriteOnly),
};

const std::vector<PageRow> &rows()
{
    // Built on first use and kept in table order. The function-local static is initialised only
    // once, so the spans and references that HouseRows, HouseRow and HouseVariable hand out stay
    // valid for the rest of the program.
    static const std::vector<PageRow> rows = [] {
        std::vector<PageRow> result;
        for (const HouseTableRow &row : Table)
            result.push_back(row.row);
        return result;
    }();
    return rows;
}

// Indexed by the group number, with one entry per group: the group box's name, its caption and the
// function it shows. NoLink marks the three groups that belong to the house itself. The box names
// do not follow the array order, so only the index counts.
const HouseGroupInfo Groups[HouseGroupCount] = {
    {"GroupBox1", u"Temperaturen", NoLink},
    {"GroupBox2", u"Heizung", Heizung},
    {"GroupBox3", u"Oberheizung", Oberheizung},
    {"GroupBox4", u"Bodenheizung", Bodenheizung},
    {"GroupBox5", u"Lüftung", Lueftung},
    {"GroupBox6", u"Seitenlüftung", Seitenlueftung},
    {"GroupBox7", u"Energieschirm", Energieschirm},
    {"GroupBox16", u"Zusatzschirm", Zusatzschirm},
    {"GroupBox15", u"Luftfeuchteregelung", Luftfeuchteregelung},
    {"GroupBox8", u"Belichtung", Belichtung},
    {"GroupBox9", u"Verdunklung", Verdunklung},
    {"GroupBox10", u"Ventilatoren", Ventilatoren},
    {"GroupBox11", u"CO2-Düngung", Co2Duengung},
    {"GroupBox12", u"Schwefelverdampfer", Schwefelverdampfer},
    {"GroupBox13", u"Sondertemperaturen", NoLink},
    {"GroupBox14", u"Alarm", NoLink},
};

// The progress counts the controller's software announces: one step per
// primitive (a flag byte's read-modify-write two on transfer), but for
// four functions whose announced counts differ from what is performed.
int announcedLoadDifference(int function)
{
    // Added to a function's loaded row count. Floor heating loads its twelve rows as 13 announced
    // steps, and lighting loads its twelve loaded rows as 11.
    switch (function) {
    case Bodenheizung: return 1;
    case Belichtung: return -1;
    default: return 0;
    }
}

// Added to a function's write primitives: ventilation announces one fewer and lighting two fewer.
int announcedWriteDifference(int function)
{
    switch (function) {
    case Lueftung: return -1;
    case Belichtung: return -2;
    default: return 0;
    }
}

bool loaded(const HouseTableRow &row)
{
    // Rows the load takes. The WriteOnly rows are read by ReadHouse on their own, and the one
    // Neither row, the heat transfer value, is taken by neither side.
    return row.transfer == HouseTransfer::Both || row.transfer == HouseTransfer::LoadOnly;
}

bool written(const HouseTableRow &row)
{
    // Rows the transfer takes: Both and WriteOnly rows the settings filter selects, without the
    // Once run times and areas edited in the areas window.
    return (row.transfer == HouseTransfer::Both || row.transfer == HouseTransfer::WriteOnly)
           && RowSelected(row.row.var, RowFilter::Settings) && !row.row.var.isOnce();
}

// Each run of table rows of one function, in table order.
template<typename Visit>
void forEachRun(Visit visit)
{
    // Calls visit once for each maximal run of consecutive rows sharing a link. A function that
    // stands in separate places gives separate runs: the house's own rows make three, namely the
    // house values at the start, the global status values after the side ventilation, and the
    // alarm limits at the end.
    const std::span<const HouseTableRow> table = Table;
    size_t begin = 0;
    while (begin < table.size()) {
        size_t end = begin + 1;
        // Stops at the first row of another link; the last run ends with the table.
        while (end < table.size() && table[end].row.var.link == table[begin].row.var.link)
            ++end;
        visit(table[begin].row.var.link, table.subspan(begin, end - begin));
        begin = end;
    }
}

std::vector<VarRow> lightingOfEveryHouse()
{
    std::vector<VarRow> rows;
    // The six lighting variables read for every house, looked up by entry in the page rows, where
    // a missing entry throws. HouseLoadSteps counts these six per house.
    for (int entry : {LightingMode, LightingStart1, LightingEnd1, LightingStart2, LightingEnd2, LightingPower})
        rows.push_back(HouseVariable(entry));
    return rows;
}

} // namespace

std::span<const PageRow> HouseRows()
{
    return rows();
}

const PageRow &HouseRow(int entry)
{
    // A linear search in table order that returns the first row with this entry. HouseModeLetter
    // stands in both the heating and the top heating run, so looking it up by entry always yields
    // the heating's row.
    for (const PageRow &row : rows()) {
        if (row.var.entry == entry)
            return row;
    }
    // An unknown entry throws std::out_of_range naming the entry number.
    throw std::out_of_range("house tables: no entry " + std::to_string(entry));
}

const VarRow &HouseVariable(int entry)
{
    return HouseRow(entry).var;
}

const HouseGroupInfo &HouseGroupOf(int group)
{
    // group must lie between 0 and HouseGroupCount - 1, since Groups is indexed directly.
    return Groups[group];
}

const std::vector<HouseLoadStep> &HouseLoadOrder()
{
    // Builds one load step per run, once: the run's loaded rows, with each flag byte read only
    // once. A function's count is its kept rows plus the announced difference, while NoLink steps
    // keep 0, since they are counted per row. Darkening, for example, keeps start, end, open
    // temperature, insulation, one flag row, position and run time: 7 steps.
    static const std::vector<HouseLoadStep> order = [] {
        std::vector<HouseLoadStep> steps;
        forEachRun([&](int function, std::span<const HouseTableRow> run) {
            HouseLoadStep step{function, {}, 0};
            for (const HouseTableRow &row : run) {
                // A flag byte is read once, with its first bit's row.
                const VarRow &var = row.row.var;
                // Only the previously kept row is compared, so a flag byte is read once only
                // because its bit rows follow each other in the table.
                const bool flagRead = var.encoding == Encoding::FlagBit && !step.rows.empty()
                                      && step.rows.back().entry == var.entry;
                if (loaded(row) && !flagRead)
                    step.rows.push_back(var);
            }
            if (function != NoLink)
                step.steps = int(step.rows.size()) + announcedLoadDifference(function);
            // A run with nothing to load adds no step.
            if (!step.rows.empty())
                steps.push_back(std::move(step));
        });
        return steps;
    }();
    return order;
}

int HouseLoadSteps(int house, bool allLightingLoaded)
{
    // The house values, globals and alarm limits, the clock, then each
    // function whose row is set (the resolved link is not looked at).
    int steps = 1;
    for (const HouseLoadStep &step : HouseLoadOrder()) {
        if (step.function == NoLink)
            steps += int(step.rows.size());
        else if (HouseHas(FunctionLinkRow(HouseFunction(step.function)), house))
            steps += step.steps;
    }
    // The lighting of every house: announced as six per house and one.
    if (!allLightingLoaded)
        steps += 6 * ControllerConfig.HouseCount + 1;
    return steps;
}

namespace {

// The groups of the load order for house h: each function from its link's
// block, the rows the filter selects. A function whose slot holds unsaved
// edits keeps its settings.
void readHouseRows(int house, RowFilter filter, const SlotHasEdits &slotHasEdits)
{
    for (const HouseLoadStep &step : HouseLoadOrder()) {
        // Walks the cached load order. A function whose block is 0 for this house is absent, and
        // all its rows are skipped.
        const int block = FunctionBlock(step.function, house);
        if (block == 0)
            continue;
        const bool keepSettings = step.function != NoLink && slotHasEdits && slotHasEdits(step.function, block);
        for (const VarRow &row : step.rows) {
            // Global rows are stored in slot 0, shared by all houses; the others go to the
            // function's block.
            UnitRecord &record = HouseRecord(row.isGlobal() ? 0 : block);
            // Rows the filter leaves out are skipped, and a Once row is read only while its copy
            // is still 0, so a value already held is kept.
            if (!RowSelected(row, filter) || (row.isOnce() && record[row] != 0))
                continue;
            // A function with unsaved edits in its slot still gets its status rows refreshed, but
            // its settings stay as edited.
            if (keepSettings && !row.isStatus())
                continue;
            ReadRow(row, block, record);
            // Controllers before version 52 know only the low byte of the
            // manual-operation flags.
            if (row.entry == HandFlagsEntry && ControllerConfig.ControllerVersion < 52)
                record[row] = double(int(record[row]) & 0xFF);
        }
    }
}

} // namespace

void ReadHouseStatus(int house)
{
    // With an empty callback, keepSettings is always false here.
    readHouseRows(house, RowFilter::StatusOnly, {});
}

void ReadHouse(int house, bool allLightingLoaded, const SlotHasEdits &slotHasEdits)
{
    // The same test as keepSettings in readHouseRows, applied below to the lighting of every
    // house.
    auto keepsEdits = [&](int function, int slot) {
        return function != NoLink && slotHasEdits && slotHasEdits(function, slot);
    };
    readHouseRows(house, RowFilter::All, slotHasEdits);
    // Once the lighting of every house is held, only the shown house's rows are read.
    if (allLightingLoaded)
        return;
    // The lighting times and power of every house, for the consumption view.
    ReadRow(HouseVariable(SpecialAlarmTime), 0, ControllerWideRecord());
    ReadRow(HouseVariable(NurseryConnectedLoad), 0, ControllerWideRecord());
    // Built on the first call and reused after that.
    static const std::vector<VarRow> lighting = lightingOfEveryHouse();
    // At most the first four houses are read, and a lighting block is skipped where it is absent
    // or holds unsaved edits.
    for (int n = 1; n <= ControllerConfig.HouseCount && n <= 4; ++n) {
        const int block = FunctionBlock(Belichtung, n);
        if (block != 0 && !keepsEdits(Belichtung, block))
            ReadRows(lighting, block, HouseRecord(block));
    }
}

const std::vector<HouseWriteStep> &HouseWriteOrder()
{
    // Builds one write step per run with written rows, once. A function's count is its primitives:
    // one per value row and two per flag byte (a read, then a write), counted at the first of its
    // consecutive bit rows. Fans with its six value rows selected and its two FansFlags bits gives
    // 6 + 2 = 8 steps.
    static const std::vector<HouseWriteStep> order = [] {
        std::vector<HouseWriteStep> steps;
        forEachRun([&](int function, std::span<const HouseTableRow> run) {
            HouseWriteStep step{function, {}, 0};
            for (const HouseTableRow &row : run) {
                if (written(row))
                    step.rows.push_back(row.row.var);
            }
            // A run with nothing to write adds no step.
            if (step.rows.empty())
                return;
            if (function != NoLink) {
                // A flag byte costs a read and a write, once for its rows.
                int primitives = 0;
                for (size_t i = 0; i < step.rows.size(); ++i) {
                    const VarRow &row = step.rows[i];
                    if (row.encoding != Encoding::FlagBit)
                        ++primitives;
                    else if (i == 0 || step.rows[i - 1].entry != row.entry)
                        primitives += 2;
                }
                step.steps = primitives + announcedWriteDifference(function);
            }
            steps.push_back(std::move(step));
        });
        return steps;
    }();
    return order;
}

int HouseTransferSteps(int house)
{
    // The alarm limits and the global alarm time, then each function whose
    // row is set.
    int steps = 0;
    for (const HouseWriteStep &step : HouseWriteOrder()) {
        // NoLink steps count one per written row. A function counts only where its link row is set
        // for this house.
        if (step.function == NoLink)
            steps += int(step.rows.size());
        else if (HouseHas(FunctionLinkRow(HouseFunction(step.function)), house))
            steps += step.steps;
    }
    return steps;
}

void WriteHouse(int house)
{
    for (const HouseWriteStep &step : HouseWriteOrder()) {
        const int block = FunctionBlock(step.function, house);
        // A function that is absent from this house (block 0) writes nothing.
        if (block == 0)
            continue;
        // Global values come last in their step and are held in slot 0.
        std::vector<VarRow> local;
        std::vector<VarRow> global;
        // Local rows go out in one WriteRows call from the block's record. The global rows follow,
        // written one by one from the controller-wide record.
        for (const VarRow &row : step.rows)
            (row.isGlobal() ? global : local).push_back(row);
        WriteRows(local, block, HouseRecord(block));
        for (const VarRow &row : global)
            WriteRow(row, block, ControllerWideRecord());
    }
}

QStringList HeatingPrograms(int version)
{
    // The heating program choices for a controller version: 13 programs, plus Zeitprogramm 3 above
    // version 50 and the two dAT programs above version 51, giving 16. Index 0 is Heizung aus and
    // index 1 is Heizung Normal.
    QStringList programs = {
        QStringLiteral("Heizung aus"), QStringLiteral("Heizung Normal"), QStringLiteral("Heizung Lichtabhängig"),
        QStringLiteral("Heizung Lichtsumme"), QStringLiteral("Heizung Wärmesumme"), QStringLiteral("Eriken-Programm"),
        QStringLiteral("Azaleen-Programm"), QStringLiteral("Öko-Programm"), QStringLiteral("Cool Morning Programm"),
        QStringLiteral("Heizung Frostfrei"), QStringLiteral("Vermehrung"), QStringLiteral("Zeitprogramm 1"),
        QStringLiteral("Zeitprogramm 2"),
    };
    if (version > 50)
        programs << QStringLiteral("Zeitprogramm 3");
    if (version > 51)
        programs << QStringLiteral("dAT Normal") << QStringLiteral("dAT Flach");
    return programs;
}

QStringList ScreenModes()
{
    // The five screen modes, listed by index.
    return {QStringLiteral("Energieschirm offen"), QStringLiteral("Energieschirm geschlossen"),
            QStringLiteral("Energieschirm Dauerschatten"), QStringLiteral("Energieschirm Normal"),
            QStringLiteral("Energieschirm Fuzzy")};
}

QStringList LightingModes()
{
    // The seven lighting modes. Index 0 is Belichtung aus, so a LightingMode of 0 means no
    // lighting.
    return {QStringLiteral("Belichtung aus"), QStringLiteral("Belichtung nach Uhrzeit"),
            QStringLiteral("Belichtung bei Dunkelheit"), QStringLiteral("Belichtung Fotoperiodisch"),
            QStringLiteral("Belichtung Assimilation"), QStringLiteral("Belichtung Foto + Assi"),
            QStringLiteral("Lampentest")};
}
