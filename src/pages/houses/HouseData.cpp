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

// A row of the house table: a variable of a function (or of the house's own
// block), the house window's field for it and the group it stands in.
constexpr PageRow Row(VarRow var, int function, int group, FieldSpec field = {})
{
    return {Linked(var, function), field, group};
}

// A run time or an area: edited in the areas window, read by the house
// window only while its copy is 0.
constexpr VarRow RunTime(int entry)
{
    return Marked(Word(entry), Once);
}

constexpr int Own = NoLink, Heiz = Heizung, Ober = Oberheizung, Boden = Bodenheizung, Lueft = Lueftung,
              Seite = Seitenlueftung, Schirm1 = Energieschirm, Schirm2 = Zusatzschirm,
              Feuchte = Luftfeuchteregelung, Licht = Belichtung, Dunkel = Verdunklung, Fans = Ventilatoren,
              Co2 = Co2Duengung, Schwefel = Schwefelverdampfer;

// Every variable of a house, table by table.
const PageRow Rows[] = {
    // House values (own block).
    Row(Marked(Tenths(43), Status), Own, NoGroup),
    Row(Marked(Word(44), Status), Own, NoGroup),
    Row(Marked(PackedDate(45), Status), Own, NoGroup),
    Row(Marked(Tenths(46), Status), Own, NoGroup),
    Row(Marked(Tenths(47), Status), Own, NoGroup),
    Row(Marked(Byte(447), Status), Own, NoGroup),
    Row(Marked(Byte(448), Status), Own, NoGroup),
    Row(Marked(Byte(449), Status), Own, NoGroup),
    Row(RunTime(119), Own, NoGroup), // ground area, edited in the areas window
    Row(RunTime(120), Own, NoGroup), // envelope surface
    Row(Tenths(121), Own, NoGroup),  // heat transfer value, edited in the areas window
    Row(Marked(Word(122), Status), Own, NoGroup),
    Row(Marked(Word(123), Status), Own, NoGroup),

    // Alarm limits (own block).
    Row(Tenths(48), Own, AlarmGroup, Real("Edit77", -50, 50, u"Untertemperatur °C")),
    Row(Tenths(49), Own, AlarmGroup, Real("Edit78", 0, 100, u"Übertemperatur °C")),
    Row(Byte(50), Own, AlarmGroup, fields::Byte("Edit81", 0, 240, u"Minuten Frost- Vorwarnung").zero(u"keine", "Button81")),
    Row(Tenths(51), Own, AlarmGroup, Real("Edit79", -50, 50, u"Untertemperatur Oben °C")),
    Row(Tenths(52), Own, AlarmGroup, Real("Edit80", -50, 50, u"Untertemperatur Boden °C")),
    Row(Tenths(53), Own, AlarmGroup, Real("Edit84", -50, 50, u"Vor / Rücklauf Alarm °C")),
    Row(Marked(QuarterHours(115), Global), Own, AlarmGroup,
        Time("Edit90", UpTo2345, u"Sondertemperatur Alarm um").zero(u"aus", "Button90")),

    // Heating.
    Row(Byte(63), Heiz, HeizungGroup, Combo("ComboBox1", u"Heizprogramm")),
    Row(Tenths(64), Heiz, HeizungGroup, Real("Edit1", 0, 50, u"Heiztemperatur Tag °C")),
    Row(Tenths(65), Heiz, HeizungGroup, Real("Edit2", 0, 50, u"Heiztemp. Nacht °C").zero(u"=Tag", "Button2")),
    Row(Tenths(66), Heiz, HeizungGroup, Real("Edit3", 0, 50, u"Unterer Grenzwert °C")),
    Row(Tenths(67), Heiz, SondertemperaturenGroup, Real("Edit69", 0, 50, u"Heizung °C").zero(u"keine", "Button69")),
    Row(Byte(68), Heiz, HeizungGroup, fields::Byte("Edit4", 0, 100, u"Entfeuchtungswert %").zero(u"Aus", "Button4")),
    Row(Byte(69), Heiz, HeizungGroup, fields::Byte("Edit5", 0, 12, u"Stunden Cool Morning").zero(u"Aus", "Button5")),
    Row(Byte(70), Heiz, HeizungGroup, fields::Byte("Edit6", 0, 100, u"Energiespar %")),
    Row(ByteReal(71), Heiz, HeizungGroup, Real("Edit7", 0, 100, u"Vorlauf Minimum °C")),
    Row(ByteReal(72), Heiz, HeizungGroup, Real("Edit8", 0, 200, u"Vorlauf Maximum °C")),
    Row(ByteReal(73), Heiz, HeizungGroup, Real("Edit9", 0, 100, u"Auslegung °C")),
    Row(Flag(84, 85), Heiz, HeizungGroup, Check("CheckBox1", u"Abwärme abführen")),
    Row(Marked(Tenths(74), Status), Heiz, NoGroup),
    Row(Marked(Byte(75), Status), Heiz, NoGroup),
    Row(Marked(Tenths(61), Status), Heiz, NoGroup),
    Row(Marked(Byte(456), Status), Heiz, NoGroup),
    Row(Marked(Tenths(62), Status), Heiz, NoGroup),
    Row(Marked(Byte(457), Status), Heiz, NoGroup),
    Row(RunTime(80), Heiz, NoGroup),
    Row(Marked(Word(81), Status), Heiz, NoGroup),
    Row(Marked(Byte(90), Status | Global), Heiz, NoGroup),

    // Top heating.
    Row(Tenths(99), Ober, OberheizungGroup, Real("Edit10", 0, 50, u"Heiztemperatur Tag °C")),
    Row(Tenths(100), Ober, OberheizungGroup, Real("Edit11", 0, 50, u"Heiztemp. Nacht °C").zero(u"=Tag", "Button11")),
    Row(Tenths(101), Ober, OberheizungGroup, Real("Edit12", 0, 50, u"Unterer Grenzwert °C")),
    Row(Tenths(102), Ober, SondertemperaturenGroup, Real("Edit70", 0, 50, u"Oberheizung °C").zero(u"keine", "Button70")),
    Row(ByteReal(103), Ober, OberheizungGroup, Real("Edit13", 0, 100, u"Vorlauf Minimum °C")),
    Row(ByteReal(104), Ober, OberheizungGroup, Real("Edit14", 0, 200, u"Vorlauf Maximum °C")),
    Row(ByteReal(105), Ober, OberheizungGroup, Real("Edit15", 0, 100, u"Auslegung °C")),
    Row(Flag(111, 112), Ober, OberheizungGroup, Check("CheckBox2", u"Abwärme abführen")),
    Row(Marked(Tenths(106), Status), Ober, NoGroup),
    Row(Marked(Tenths(97), Status), Ober, NoGroup),
    Row(Marked(Byte(458), Status), Ober, NoGroup),
    Row(Marked(Tenths(98), Status), Ober, NoGroup),
    Row(Marked(Byte(459), Status), Ober, NoGroup),
    Row(RunTime(108), Ober, NoGroup),
    Row(Marked(Word(109), Status), Ober, NoGroup),

    // Floor heating.
    Row(Tenths(132), Boden, BodenheizungGroup, Real("Edit16", 0, 50, u"Heiztemperatur °C").zero(u"Aus", "Button16")),
    Row(Tenths(133), Boden, SondertemperaturenGroup, Real("Edit71", 0, 50, u"Bodenheizung°C").zero(u"keine", "Button71")),
    Row(Byte(137), Boden, BodenheizungGroup, fields::Byte("Edit17", 0, 240, u"Vorschau Minuten").zero(u"Keine", "Button17")),
    Row(ByteReal(134), Boden, BodenheizungGroup, Real("Edit18", 0, 100, u"Vorlauf Minimum °C")),
    Row(ByteReal(135), Boden, BodenheizungGroup, Real("Edit19", 0, 200, u"Vorlauf Maximum °C")),
    Row(ByteReal(136), Boden, BodenheizungGroup, Real("Edit20", 0, 100, u"Auslegung °C")),
    Row(Marked(Tenths(130), Status), Boden, NoGroup),
    Row(Marked(Byte(460), Status), Boden, NoGroup),
    Row(Marked(Tenths(131), Status), Boden, NoGroup),
    Row(Marked(Byte(461), Status), Boden, NoGroup),
    Row(RunTime(139), Boden, NoGroup),
    Row(Marked(Word(140), Status), Boden, NoGroup),

    // Ventilation.
    Row(Tenths(147), Lueft, LueftungGroup, Real("Edit21", 0, 50, u"Temperatur Tag °C")),
    Row(Tenths(148), Lueft, LueftungGroup, Real("Edit22", 0, 50, u"Temperatur Nacht °C").zero(u"=Tag", "Button22")),
    Row(Tenths(149), Lueft, SondertemperaturenGroup, Real("Edit72", 0, 50, u"Lüftung °C").zero(u"keine", "Button72")),
    Row(Tenths(150), Lueft, LueftungGroup, Real("Edit23", 0, 10, u"Luv-Lee-Differenz °C").zero(u"Auto", "Button23")),
    Row(Tenths(151), Lueft, LueftungGroup, Real("Edit24", 0, 10, u"Temperaturdifferenz °C").zero(u"Auto", "Button24")),
    Row(Byte(163), Lueft, LueftungGroup, fields::Byte("Edit26", 0, 100, u"Entfeuchtungsstellung %")),
    Row(Byte(152), Lueft, LueftungGroup, fields::Byte("Edit27", 0, 100, u"Minimum %")),
    Row(Byte(157), Lueft, LueftungGroup, fields::Byte("Edit29", 0, 100, u"Maximum %").zero(u"Auto", "Button29")),
    Row(Byte(160), Lueft, LueftungGroup, fields::Byte("Edit31", 0, 100, u"Regenstellung %")),
    Row(Byte(161), Lueft, LueftungGroup, fields::Byte("Edit32", 0, 100, u"Nachtstellung %")),
    Row(Byte(162), Lueft, LueftungGroup, fields::Byte("Edit85", 0, 100, u"Sonnenseite %")),
    Row(Byte(164), Lueft, SondertemperaturenGroup, fields::Byte("Edit74", 0, 100, u"Lüftung Min. %").zero(u"keine", "Button74")),
    Row(Flag(180, 181), Lueft, LueftungGroup, Check("CheckBox3", u"Unfallschutz")),
    Row(RunTime(176), Lueft, NoGroup),
    Row(RunTime(177), Lueft, NoGroup),
    Row(Marked(Word(178), Status), Lueft, NoGroup),
    Row(Marked(Word(179), Status), Lueft, NoGroup),

    // Side ventilation.
    Row(Tenths(184), Seite, SeitenlueftungGroup, Real("Edit33", 0, 50, u"Temperatur °C")),
    Row(Tenths(185), Seite, SondertemperaturenGroup, Real("Edit73", 0, 50, u"Seitenlüftung °C").zero(u"keine", "Button73")),
    Row(Byte(186), Seite, SeitenlueftungGroup, fields::Byte("Edit34", 0, 100, u"Minimum %")),
    Row(Byte(187), Seite, SeitenlueftungGroup, fields::Byte("Edit35", 0, 100, u"Maximum %")),
    Row(Byte(188), Seite, SeitenlueftungGroup, fields::Byte("Edit36", 0, 100, u"Regenstellung %")),
    Row(Byte(189), Seite, SeitenlueftungGroup, fields::Byte("Edit37", 0, 100, u"Nachtstellung %")),
    Row(Flag(192, 193), Seite, SeitenlueftungGroup, Check("CheckBox4", u"Unfallschutz")),
    Row(RunTime(190), Seite, NoGroup),
    Row(Marked(Word(191), Status), Seite, NoGroup),

    // Energy screen.
    Row(Lux10(219), Schirm1, EnergieschirmGroup, Int("Edit38", 0, 200000, u"Schattieren ab Lux")),
    Row(Byte(220), Schirm1, EnergieschirmGroup, fields::Byte("Edit39", 0, 100, u"Schließweite %")),
    Row(Byte(221), Schirm1, EnergieschirmGroup, fields::Byte("Edit40", 0, 250, u"Memory-Effekt %").zero(u"Kein", "Button40")),
    Row(Byte(223), Schirm1, EnergieschirmGroup, fields::Byte("Edit41", 0, 240, u"Reaktionszeit Minuten")),
    Row(Lux10(224), Schirm1, SondertemperaturenGroup, Int("Edit75", 0, 100000, u"Schattierung 1 Lux").zero(u"keine", "Button75")),
    Row(Byte(225), Schirm1, EnergieschirmGroup, Combo("ComboBox2", u"Schirmprogramm", ScreenModes)),
    Row(Lux10(226), Schirm1, EnergieschirmGroup, Int("Edit42", 0, 10000, u"ab Lux")),
    Row(Tenths(227), Schirm1, EnergieschirmGroup, Real("Edit43", -30, 30, u"ab °C").zero(u"Auto", "Button43")),
    Row(Word(228), Schirm1, EnergieschirmGroup, Int("Edit44", -600, 600, u"Verz.Zu")),
    Row(Word(229), Schirm1, EnergieschirmGroup, Int("Edit45", -600, 600, u"Verz.Auf")),
    Row(Byte(230), Schirm1, EnergieschirmGroup, fields::Byte("Edit46", 0, 100, u"Wärmedämmung %")),
    Row(RunTime(233), Schirm1, NoGroup),
    Row(Marked(Word(234), Status), Schirm1, NoGroup),

    // Second screen.
    Row(Lux10(237), Schirm2, ZusatzschirmGroup, Int("Edit138", 0, 200000, u"Schattieren ab Lux")),
    Row(Byte(238), Schirm2, ZusatzschirmGroup, fields::Byte("Edit139", 0, 100, u"Schließweite %")),
    Row(Lux10(242), Schirm2, SondertemperaturenGroup, Int("Edit76", 0, 100000, u"Schattierung 2 Lux").zero(u"keine", "Button76")),
    Row(Byte(243), Schirm2, ZusatzschirmGroup, Combo("ComboBox102", u"Schirmprogramm", ScreenModes)),
    Row(Lux10(244), Schirm2, ZusatzschirmGroup, Int("Edit142", 0, 10000, u"ab Lux")),
    Row(Tenths(245), Schirm2, ZusatzschirmGroup, Real("Edit143", -30, 30, u"ab °C").zero(u"Auto", "Button143")),
    Row(Word(246), Schirm2, ZusatzschirmGroup, Int("Edit144", -600, 600, u"Verz.Zu")),
    Row(Word(247), Schirm2, ZusatzschirmGroup, Int("Edit145", -600, 600, u"Verz.Auf")),
    Row(Byte(248), Schirm2, ZusatzschirmGroup, fields::Byte("Edit146", 0, 100, u"Wärmedämmung %")),
    Row(RunTime(251), Schirm2, NoGroup),
    Row(Marked(Word(252), Status), Schirm2, NoGroup),

    // Humidity control (own block, present with HouseMatrix row 32).
    Row(Byte(259), Feuchte, LuftfeuchteGroup, fields::Byte("Edit86", 0, 100, u"Minimum Tag %").zero(u"Keine", "Button86")),
    Row(Byte(260), Feuchte, LuftfeuchteGroup, fields::Byte("Edit87", 0, 100, u"Nacht %").zero(u"Keine", "Button87")),
    Row(Byte(261), Feuchte, LuftfeuchteGroup, fields::Byte("Edit92", 25, 100, u"Maximum Tag %").zero(u"Keine", "Button92")),
    Row(Byte(262), Feuchte, LuftfeuchteGroup, fields::Byte("Edit93", 25, 100, u"Nacht %").zero(u"Keine", "Button93")),
    Row(Byte(263), Feuchte, LuftfeuchteGroup, fields::Byte("Edit88", 0, 240, u"Regelung abschalten beim Gießen Minuten").zero(u"nein", "Button88")),
    Row(Flag(265, 266), Feuchte, NoGroup),
    Row(Marked(ByteReal(256), Status), Feuchte, NoGroup),
    Row(Marked(ByteReal(258), Status), Feuchte, NoGroup),
    Row(Byte(257), Feuchte, NoGroup), // read with every load, shown nowhere, never refreshed

    // Lighting.
    Row(Byte(270), Licht, BelichtungGroup, Combo("ComboBox3", u"Belichtungsprogramm", LightingModes)),
    Row(QuarterHours(271), Licht, BelichtungGroup, Time("Edit48", UpTo2345, u"Belichtungszeit 1 von").zero(u"aus", "Button48").startsRow()),
    Row(QuarterHours(272), Licht, BelichtungGroup, Time("Edit49", UpTo2400, u"bis")),
    Row(QuarterHours(273), Licht, BelichtungGroup, Time("Edit50", UpTo2345, u"Belichtungszeit 2 von").zero(u"Dauer", "Button50")),
    Row(QuarterHours(274), Licht, BelichtungGroup, Time("Edit51", UpTo2400, u"bis")),
    Row(Lux10(276), Licht, BelichtungGroup, Int("Edit52", 0, 20000, u"Lichtstärke").zero(u"keine", "Button52")),
    Row(Byte(277), Licht, BelichtungGroup, fields::Byte("Edit53", 0, 250, u"Lichtsumme").zero(u"keine", "Button53")),
    Row(QuarterHours(278), Licht, BelichtungGroup, Time("Edit54", UpTo2400, u"Tageslänge").zero(u"keine", "Button54")),
    Row(Byte(279), Licht, BelichtungGroup, fields::Byte("Edit55", 0, 60, u"Wartezeit Minuten")),
    Row(Byte(280), Licht, BelichtungGroup, fields::Byte("Edit56", 0, 240, u"Abkühlzeit Minuten")),
    Row(Word(283), Licht, BelichtungGroup, Int("Edit91", 0, 9999, u"Installierte Leistung kW")),
    Row(Marked(Byte(281), Status), Licht, NoGroup),
    Row(Marked(Word(284), Global), Licht, NoGroup), // connected load, edited in the lighting dialog

    // Darkening.
    Row(QuarterHours(288), Dunkel, VerdunklungGroup, Time("Edit57", UpTo2345, u"Verdunkeln von")),
    Row(QuarterHours(289), Dunkel, VerdunklungGroup, Time("Edit58", UpTo2400, u"bis")),
    Row(ByteReal(290), Dunkel, VerdunklungGroup, Real("Edit59", 0, 100, u"Öffnen ab °C").zero(u"nein", "Button59")),
    Row(Byte(291), Dunkel, VerdunklungGroup, fields::Byte("Edit60", 0, 100, u"Wärmedämmung %")),
    Row(Flag(295, 296), Dunkel, VerdunklungGroup, Check("CheckBox5", u"Schattieren")),
    Row(Flag(295, 297), Dunkel, VerdunklungGroup, Check("CheckBox6", u"Nachts öffnen")),
    Row(Flag(295, 298), Dunkel, VerdunklungGroup, Check("CheckBox7", u"Energieschirm-Funktion")),
    Row(Flag(295, 299), Dunkel, VerdunklungGroup, Check("CheckBox8", u"Bei Bedarf verlängern")),
    Row(RunTime(293), Dunkel, NoGroup),
    Row(Marked(Word(294), Status), Dunkel, NoGroup),

    // Fans.
    Row(QuarterHours(302), Fans, VentilatorenGroup, Time("Edit61", UpTo2345, u"Hand-Start von")),
    Row(QuarterHours(303), Fans, VentilatorenGroup, Time("Edit62", UpTo2400, u"bis")),
    Row(TensOfPercent(304), Fans, VentilatorenGroup, Int("Edit63", 0, 100, u"Entfeuchtung Tag %")),
    Row(TensOfPercent(305), Fans, VentilatorenGroup, Int("Edit64", 0, 100, u"Nacht")),
    Row(ByteReal(306), Fans, VentilatorenGroup, Real("Edit65", 0, 100, u"Kühlen ab °C").zero(u"nein", "Button65")),
    Row(ByteReal(307), Fans, VentilatorenGroup, Real("Edit66", 0, 50, u"Differenz Oben/Unten °C").zero(u"keine", "Button66")),
    Row(Flag(308, 309), Fans, VentilatorenGroup, Check("CheckBox9", u"Bei Luftfeuchte ein")),
    Row(Flag(308, 310), Fans, VentilatorenGroup, Check("CheckBox10", u"Bei Heizung ein")),

    // CO2 dosing.
    Row(Lux10(313), Co2, Co2Group, Int("Edit67", 0, 200000, u"CO2 ab Lux")),
    Row(Byte(314), Co2, Co2Group, fields::Byte("Edit68", 0, 100, u"Bis Lüftungsstellung %")),
    Row(Flag(315, 316), Co2, Co2Group, Check("CheckBox11", u"CO2 bei Belichtung")),
    Row(Flag(315, 317), Co2, Co2Group, Check("CheckBox12", u"CO2 bei Verdunklung")),

    // Sulphur evaporator.
    Row(QuarterHours(320), Schwefel, SchwefelGroup, Time("Edit82", UpTo2345, u"Schwefeln von")),
    Row(QuarterHours(321), Schwefel, SchwefelGroup, Time("Edit83", UpTo2400, u"bis")),
    Row(Flag(322, 323), Schwefel, SchwefelGroup, Check("CheckBox13", u"Beim Schwefeln Lüftung schließen")),
    Row(Flag(322, 324), Schwefel, SchwefelGroup, Check("CheckBox14", u"Beim Schwefeln Seitenlüftung schließen")),

    // Global status values.
    Row(Marked(Byte(37), Status | Global), Own, NoGroup),
    Row(Marked(Byte(206), Status | Global), Own, NoGroup),
    Row(Marked(Byte(212), Status | Global), Own, NoGroup),
    Row(Marked(Byte(215), Status | Global), Own, NoGroup),
    Row(Marked(UnsignedWord(216), Status | Global), Own, NoGroup),
};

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

std::vector<VarRow> rowsOf(std::initializer_list<int> entries)
{
    std::vector<VarRow> rows;
    for (int entry : entries)
        rows.push_back(HouseVariable(entry));
    return rows;
}

// For writing: a flag entry stands for every bit row of its byte.
std::vector<VarRow> writeRowsOf(std::initializer_list<int> entries)
{
    std::vector<VarRow> rows;
    for (int entry : entries) {
        bool found = false;
        for (const PageRow &row : Rows) {
            if (row.var.entry == entry && row.var.encoding == Encoding::FlagBit) {
                rows.push_back(row.var);
                found = true;
            }
        }
        if (!found)
            rows.push_back(HouseVariable(entry));
    }
    return rows;
}

} // namespace

std::span<const PageRow> HouseRows()
{
    return Rows;
}

const PageRow &HouseRow(int entry)
{
    for (const PageRow &row : Rows) {
        if (row.var.entry == entry)
            return row;
    }
    throw std::out_of_range("house tables: no entry " + std::to_string(entry));
}

const VarRow &HouseVariable(int entry)
{
    return HouseRow(entry).var;
}

const HouseGroupInfo &HouseGroupOf(int group)
{
    return Groups[group];
}

const std::vector<HouseLoadStep> &HouseLoadOrder()
{
    static const std::vector<HouseLoadStep> order = {
        {NoLink, rowsOf({43, 447, 46, 448, 47, 449, 44, 45, 119, 120, 122, 123}), 0},
        {Heizung, rowsOf({74, 75, 61, 456, 62, 457, 63, 64, 65, 67, 66, 68, 69, 70, 71, 72, 73, 84, 81, 90, 80}), 21},
        {Oberheizung, rowsOf({106, 75, 97, 458, 98, 459, 99, 100, 102, 101, 103, 104, 105, 111, 109, 108}), 16},
        {Bodenheizung, rowsOf({130, 460, 131, 461, 132, 133, 137, 134, 135, 136, 140, 139}), 13},
        {Lueftung, rowsOf({147, 148, 149, 150, 151, 163, 152, 157, 160, 161, 162, 164, 180, 178, 179, 176, 177}), 17},
        {Seitenlueftung, rowsOf({184, 185, 186, 187, 188, 189, 192, 191, 190}), 9},
        {NoLink, rowsOf({206, 212, 215, 216, 37}), 0},
        {Energieschirm, rowsOf({219, 220, 221, 223, 224, 225, 226, 227, 228, 229, 230, 234, 233}), 13},
        {Zusatzschirm, rowsOf({237, 238, 242, 243, 244, 245, 246, 247, 248, 252, 251}), 11},
        {Luftfeuchteregelung, rowsOf({256, 257, 258, 259, 260, 261, 262, 263, 265}), 9},
        {Belichtung, rowsOf({270, 271, 272, 273, 274, 276, 277, 278, 279, 280, 281, 283}), 11},
        {Verdunklung, rowsOf({288, 289, 290, 291, 295, 294, 293}), 7},
        {Ventilatoren, rowsOf({302, 303, 304, 305, 306, 307, 308}), 7},
        {Co2Duengung, rowsOf({313, 314, 315}), 3},
        {Schwefelverdampfer, rowsOf({320, 321, 322}), 3},
        {NoLink, rowsOf({48, 49, 50, 51, 52, 53}), 0},
    };
    return order;
}

int HouseLoadSteps(int house, bool allLightingLoaded)
{
    // The house values, globals, alarm limits and the clock, then each
    // function whose row is set (the resolved link is not looked at).
    int steps = 24;
    for (const HouseLoadStep &step : HouseLoadOrder()) {
        if (step.function == NoLink)
            continue;
        if (HouseHas(FunctionLinkRow(HouseFunction(step.function)), house))
            steps += step.steps;
    }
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
        const int block = FunctionBlock(step.function, house);
        if (block == 0)
            continue;
        const bool keepSettings = step.function != NoLink && slotHasEdits && slotHasEdits(step.function, block);
        for (const VarRow &row : step.rows) {
            UnitRecord &record = HouseRecord(row.isGlobal() ? 0 : block);
            if (!RowSelected(row, filter) || (row.isOnce() && record[row] != 0))
                continue;
            if (keepSettings && !row.isStatus())
                continue;
            ReadRow(row, block, record);
            // Controllers before version 52 know only the low byte of the
            // manual-operation flags.
            if (row.entry == 216 && ControllerConfig.ControllerVersion < 52)
                record[row] = double(int(record[row]) & 0xFF);
        }
    }
}

} // namespace

void ReadHouseStatus(int house)
{
    readHouseRows(house, RowFilter::StatusOnly, {});
}

void ReadHouse(int house, bool allLightingLoaded, const SlotHasEdits &slotHasEdits)
{
    auto keepsEdits = [&](int function, int slot) {
        return function != NoLink && slotHasEdits && slotHasEdits(function, slot);
    };
    readHouseRows(house, RowFilter::All, slotHasEdits);
    if (allLightingLoaded)
        return;
    // The lighting times and power of every house, for the consumption view.
    ReadRow(HouseVariable(115), 0, HouseRecord(0));
    ReadRow(HouseVariable(284), 0, HouseRecord(0));
    const std::vector<VarRow> lighting = rowsOf({270, 271, 272, 273, 274, 283});
    for (int n = 1; n <= ControllerConfig.HouseCount && n <= 4; ++n) {
        const int block = FunctionBlock(Belichtung, n);
        if (block != 0 && !keepsEdits(Belichtung, block))
            ReadRows(lighting, block, HouseRecord(block));
    }
}

const std::vector<HouseWriteStep> &HouseWriteOrder()
{
    static const std::vector<HouseWriteStep> order = {
        {Heizung, writeRowsOf({63, 64, 65, 67, 66, 68, 69, 70, 71, 72, 73, 84}), 13},
        {Oberheizung, writeRowsOf({99, 100, 102, 101, 103, 104, 105, 111}), 9},
        {Bodenheizung, writeRowsOf({132, 133, 137, 134, 135, 136}), 6},
        {Lueftung, writeRowsOf({147, 148, 149, 150, 151, 163, 152, 157, 160, 161, 162, 164, 180}), 13},
        {Seitenlueftung, writeRowsOf({184, 185, 186, 187, 188, 189, 192}), 8},
        {Energieschirm, writeRowsOf({219, 220, 221, 223, 224, 225, 226, 227, 228, 229, 230}), 11},
        {Zusatzschirm, writeRowsOf({237, 238, 242, 243, 244, 245, 246, 247, 248}), 9},
        {Luftfeuchteregelung, writeRowsOf({259, 260, 261, 262, 263, 265}), 7},
        {Belichtung, writeRowsOf({270, 271, 272, 273, 274, 276, 277, 278, 279, 280, 283, 284}), 10},
        {Verdunklung, writeRowsOf({288, 289, 290, 291, 295}), 6},
        {Ventilatoren, writeRowsOf({302, 303, 304, 305, 306, 307, 308}), 8},
        {Co2Duengung, writeRowsOf({313, 314, 315}), 4},
        {Schwefelverdampfer, writeRowsOf({320, 321, 322}), 4},
        {NoLink, writeRowsOf({48, 49, 50, 51, 52, 53, 115}), 0},
    };
    return order;
}

int HouseTransferSteps(int house)
{
    int steps = 7;
    for (const HouseWriteStep &step : HouseWriteOrder()) {
        if (step.function != NoLink && HouseHas(FunctionLinkRow(HouseFunction(step.function)), house))
            steps += step.steps;
    }
    return steps;
}

void WriteHouse(int house)
{
    for (const HouseWriteStep &step : HouseWriteOrder()) {
        const int block = FunctionBlock(step.function, house);
        if (block == 0)
            continue;
        // Global values come last in their step and are held in slot 0.
        std::vector<VarRow> local;
        std::vector<VarRow> global;
        for (const VarRow &row : step.rows)
            (row.isGlobal() ? global : local).push_back(row);
        WriteRows(local, block, HouseRecord(block));
        for (const VarRow &row : global)
            WriteRow(row, block, HouseRecord(0));
    }
}

QStringList HeatingPrograms(int version)
{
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
    return {QStringLiteral("Energieschirm offen"), QStringLiteral("Energieschirm geschlossen"),
            QStringLiteral("Energieschirm Dauerschatten"), QStringLiteral("Energieschirm Normal"),
            QStringLiteral("Energieschirm Fuzzy")};
}

QStringList LightingModes()
{
    return {QStringLiteral("Belichtung aus"), QStringLiteral("Belichtung nach Uhrzeit"),
            QStringLiteral("Belichtung bei Dunkelheit"), QStringLiteral("Belichtung Fotoperiodisch"),
            QStringLiteral("Belichtung Assimilation"), QStringLiteral("Belichtung Foto + Assi"),
            QStringLiteral("Lampentest")};
}
