#include "pages/houses/HouseData.h"

#include "common/EditUnit.h"
#include "controller/ControllerAccess.h"
#include "pages/Records.h"

#include <cstring>

namespace {

// ---- Row makers: one per kind of house variable --------------------------

constexpr int Day = 1425;   // 23:45 in minutes
constexpr int Whole = 1440; // 24:00

constexpr VarRow Tenths(int entry, const char *field, double min, double max, const char16_t *caption,
                        const char16_t *zero = nullptr, const char *companion = nullptr)
{
    return {entry, 'W', Encoding::Tenths, 0, Binding::Real, field, min, max, zero, 0, -1, caption, companion};
}
constexpr VarRow ByteField(int entry, const char *field, double min, double max, const char16_t *caption,
                           const char16_t *zero = nullptr, const char *companion = nullptr)
{
    return {entry, 'B', Encoding::Whole, 0, Binding::Byte, field, min, max, zero, 0, -1, caption, companion};
}
constexpr VarRow ByteRealField(int entry, const char *field, double min, double max, const char16_t *caption,
                               const char16_t *zero = nullptr, const char *companion = nullptr)
{
    return {entry, 'B', Encoding::ByteReal, 0, Binding::Real, field, min, max, zero, 0, -1, caption, companion};
}
constexpr VarRow WordField(int entry, const char *field, double min, double max, const char16_t *caption)
{
    return {entry, 'W', Encoding::Whole, 0, Binding::Int, field, min, max, nullptr, 0, -1, caption, nullptr};
}
constexpr VarRow LuxField(int entry, const char *field, double max, const char16_t *caption,
                          const char16_t *zero = nullptr, const char *companion = nullptr)
{
    return {entry, 'W', Encoding::Lux10, 0, Binding::Int, field, 0, max, zero, 0, -1, caption, companion};
}
constexpr VarRow TimeField(int entry, const char *field, int maxMinutes, const char16_t *caption,
                           const char16_t *zero = nullptr, const char *companion = nullptr)
{
    return {entry, 'B', Encoding::QuarterHours, 0, Binding::Time, field, 0, double(maxMinutes), zero, 0, -1,
            caption, companion};
}
constexpr VarRow PercentTensField(int entry, const char *field, const char16_t *caption)
{
    return {entry, 'B', Encoding::TensOfPercent, 0, Binding::Int, field, 0, 100, nullptr, 0, -1, caption, nullptr};
}
constexpr VarRow ComboField(int entry, const char *field)
{
    return {entry, 'B', Encoding::Whole, 0, Binding::Combo, field, 0, 0, nullptr, 0, -1, nullptr, nullptr};
}
constexpr VarRow FlagField(int entry, int bitEntry, const char *field, const char16_t *caption)
{
    return {entry, 'B', Encoding::FlagBit, 0, Binding::Bit, field, 0, 0, nullptr, 0, bitEntry, caption, nullptr};
}
// A flag byte carried through load and transfer without a field of its own.
constexpr VarRow CarriedFlag(int entry, int bitEntry)
{
    return {entry, 'B', Encoding::FlagBit, 0, Binding::None, nullptr, 0, 0, nullptr, 0, bitEntry, nullptr, nullptr};
}
constexpr VarRow StatusRow(int entry, char width, Encoding encoding, unsigned marks = 0)
{
    return {entry, width, encoding, Status | marks};
}
// A run time: edited in the areas window, read here while the copy is 0.
constexpr VarRow RunTime(int entry)
{
    return {entry, 'W', Encoding::Whole, Once};
}

constexpr int Heiz = Heizung, Ober = Oberheizung, Boden = Bodenheizung, Lueft = Lueftung,
              Seite = Seitenlueftung, Schirm1 = Energieschirm, Schirm2 = Zusatzschirm,
              Feuchte = Luftfeuchteregelung, Licht = Belichtung, Dunkel = Verdunklung, Vent = Ventilatoren,
              Co2 = Co2Duengung, Schwefel = Schwefelverdampfer;

// Every variable of a house, table by table.
const HouseVar Vars[] = {
    // House values (own block).
    {StatusRow(43, 'W', Encoding::Tenths), OwnBlock, NoGroup},
    {StatusRow(44, 'W', Encoding::Whole), OwnBlock, NoGroup},
    {StatusRow(45, 'L', Encoding::PackedDate), OwnBlock, NoGroup},
    {StatusRow(46, 'W', Encoding::Tenths), OwnBlock, NoGroup},
    {StatusRow(47, 'W', Encoding::Tenths), OwnBlock, NoGroup},
    {StatusRow(447, 'B', Encoding::Whole), OwnBlock, NoGroup},
    {StatusRow(448, 'B', Encoding::Whole), OwnBlock, NoGroup},
    {StatusRow(449, 'B', Encoding::Whole), OwnBlock, NoGroup},
    {RunTime(119), OwnBlock, NoGroup}, // ground area, edited in the areas window
    {RunTime(120), OwnBlock, NoGroup}, // envelope surface
    {StatusRow(122, 'W', Encoding::Whole), OwnBlock, NoGroup},
    {StatusRow(123, 'W', Encoding::Whole), OwnBlock, NoGroup},

    // Alarm limits (own block).
    {Tenths(48, "Edit77", -50, 50, u"Untertemperatur °C"), OwnBlock, AlarmGroup},
    {Tenths(49, "Edit78", 0, 100, u"Übertemperatur °C"), OwnBlock, AlarmGroup},
    {ByteField(50, "Edit81", 0, 240, u"Minuten Frost- Vorwarnung", u"keine", "Button81"), OwnBlock, AlarmGroup},
    {Tenths(51, "Edit79", -50, 50, u"Untertemperatur Oben °C"), OwnBlock, AlarmGroup},
    {Tenths(52, "Edit80", -50, 50, u"Untertemperatur Boden °C"), OwnBlock, AlarmGroup},
    {Tenths(53, "Edit84", -50, 50, u"Vor / Rücklauf Alarm °C"), OwnBlock, AlarmGroup},
    {{115, 'B', Encoding::QuarterHours, Global, Binding::Time, "Edit90", 0, Day, u"aus", 0, -1,
      u"Sondertemperatur Alarm um", "Button90"},
     OwnBlock, AlarmGroup},

    // Heating.
    {ComboField(63, "ComboBox1"), Heiz, HeizungGroup},
    {Tenths(64, "Edit1", 0, 50, u"Heiztemperatur Tag °C"), Heiz, HeizungGroup},
    {Tenths(65, "Edit2", 0, 50, u"Heiztemp. Nacht °C", u"=Tag", "Button2"), Heiz, HeizungGroup},
    {Tenths(66, "Edit3", 0, 50, u"Unterer Grenzwert °C"), Heiz, HeizungGroup},
    {Tenths(67, "Edit69", 0, 50, u"Heizung °C", u"keine", "Button69"), Heiz, SondertemperaturenGroup},
    {ByteField(68, "Edit4", 0, 100, u"Entfeuchtungswert %", u"Aus", "Button4"), Heiz, HeizungGroup},
    {ByteField(69, "Edit5", 0, 12, u"Stunden Cool Morning", u"Aus", "Button5"), Heiz, HeizungGroup},
    {ByteField(70, "Edit6", 0, 100, u"Energiespar %"), Heiz, HeizungGroup},
    {ByteRealField(71, "Edit7", 0, 100, u"Vorlauf Minimum °C"), Heiz, HeizungGroup},
    {ByteRealField(72, "Edit8", 0, 200, u"Vorlauf Maximum °C"), Heiz, HeizungGroup},
    {ByteRealField(73, "Edit9", 0, 100, u"Auslegung °C"), Heiz, HeizungGroup},
    {FlagField(84, 85, "CheckBox1", u"Abwärme abführen"), Heiz, HeizungGroup},
    {StatusRow(74, 'W', Encoding::Tenths), Heiz, NoGroup},
    {StatusRow(75, 'B', Encoding::Whole), Heiz, NoGroup},
    {StatusRow(61, 'W', Encoding::Tenths), Heiz, NoGroup},
    {StatusRow(456, 'B', Encoding::Whole), Heiz, NoGroup},
    {StatusRow(62, 'W', Encoding::Tenths), Heiz, NoGroup},
    {StatusRow(457, 'B', Encoding::Whole), Heiz, NoGroup},
    {RunTime(80), Heiz, NoGroup},
    {StatusRow(81, 'W', Encoding::Whole), Heiz, NoGroup},
    {StatusRow(90, 'B', Encoding::Whole, Global), Heiz, NoGroup},

    // Top heating.
    {Tenths(99, "Edit10", 0, 50, u"Heiztemperatur Tag °C"), Ober, OberheizungGroup},
    {Tenths(100, "Edit11", 0, 50, u"Heiztemp. Nacht °C", u"=Tag", "Button11"), Ober, OberheizungGroup},
    {Tenths(101, "Edit12", 0, 50, u"Unterer Grenzwert °C"), Ober, OberheizungGroup},
    {Tenths(102, "Edit70", 0, 50, u"Oberheizung °C", u"keine", "Button70"), Ober, SondertemperaturenGroup},
    {ByteRealField(103, "Edit13", 0, 100, u"Vorlauf Minimum °C"), Ober, OberheizungGroup},
    {ByteRealField(104, "Edit14", 0, 200, u"Vorlauf Maximum °C"), Ober, OberheizungGroup},
    {ByteRealField(105, "Edit15", 0, 100, u"Auslegung °C"), Ober, OberheizungGroup},
    {FlagField(111, 112, "CheckBox2", u"Abwärme abführen"), Ober, OberheizungGroup},
    {StatusRow(106, 'W', Encoding::Tenths), Ober, NoGroup},
    {StatusRow(97, 'W', Encoding::Tenths), Ober, NoGroup},
    {StatusRow(458, 'B', Encoding::Whole), Ober, NoGroup},
    {StatusRow(98, 'W', Encoding::Tenths), Ober, NoGroup},
    {StatusRow(459, 'B', Encoding::Whole), Ober, NoGroup},
    {RunTime(108), Ober, NoGroup},
    {StatusRow(109, 'W', Encoding::Whole), Ober, NoGroup},

    // Floor heating.
    {Tenths(132, "Edit16", 0, 50, u"Heiztemperatur °C", u"Aus", "Button16"), Boden, BodenheizungGroup},
    {Tenths(133, "Edit71", 0, 50, u"Bodenheizung°C", u"keine", "Button71"), Boden, SondertemperaturenGroup},
    {ByteField(137, "Edit17", 0, 240, u"Vorschau Minuten", u"Keine", "Button17"), Boden, BodenheizungGroup},
    {ByteRealField(134, "Edit18", 0, 100, u"Vorlauf Minimum °C"), Boden, BodenheizungGroup},
    {ByteRealField(135, "Edit19", 0, 200, u"Vorlauf Maximum °C"), Boden, BodenheizungGroup},
    {ByteRealField(136, "Edit20", 0, 100, u"Auslegung °C"), Boden, BodenheizungGroup},
    {StatusRow(130, 'W', Encoding::Tenths), Boden, NoGroup},
    {StatusRow(460, 'B', Encoding::Whole), Boden, NoGroup},
    {StatusRow(131, 'W', Encoding::Tenths), Boden, NoGroup},
    {StatusRow(461, 'B', Encoding::Whole), Boden, NoGroup},
    {RunTime(139), Boden, NoGroup},
    {StatusRow(140, 'W', Encoding::Whole), Boden, NoGroup},

    // Ventilation.
    {Tenths(147, "Edit21", 0, 50, u"Temperatur Tag °C"), Lueft, LueftungGroup},
    {Tenths(148, "Edit22", 0, 50, u"Temperatur Nacht °C", u"=Tag", "Button22"), Lueft, LueftungGroup},
    {Tenths(149, "Edit72", 0, 50, u"Lüftung °C", u"keine", "Button72"), Lueft, SondertemperaturenGroup},
    {Tenths(150, "Edit23", 0, 10, u"Luv-Lee-Differenz °C", u"Auto", "Button23"), Lueft, LueftungGroup},
    {Tenths(151, "Edit24", 0, 10, u"Temperaturdifferenz °C", u"Auto", "Button24"), Lueft, LueftungGroup},
    {ByteField(163, "Edit26", 0, 100, u"Entfeuchtungsstellung %"), Lueft, LueftungGroup},
    {ByteField(152, "Edit27", 0, 100, u"Minimum %"), Lueft, LueftungGroup},
    {ByteField(157, "Edit29", 0, 100, u"Maximum %", u"Auto", "Button29"), Lueft, LueftungGroup},
    {ByteField(160, "Edit31", 0, 100, u"Regenstellung %"), Lueft, LueftungGroup},
    {ByteField(161, "Edit32", 0, 100, u"Nachtstellung %"), Lueft, LueftungGroup},
    {ByteField(162, "Edit85", 0, 100, u"Sonnenseite %"), Lueft, LueftungGroup},
    {ByteField(164, "Edit74", 0, 100, u"Lüftung Min. %", u"keine", "Button74"), Lueft, SondertemperaturenGroup},
    {FlagField(180, 181, "CheckBox3", u"Unfallschutz"), Lueft, LueftungGroup},
    {RunTime(176), Lueft, NoGroup},
    {RunTime(177), Lueft, NoGroup},
    {StatusRow(178, 'W', Encoding::Whole), Lueft, NoGroup},
    {StatusRow(179, 'W', Encoding::Whole), Lueft, NoGroup},

    // Side ventilation.
    {Tenths(184, "Edit33", 0, 50, u"Temperatur °C"), Seite, SeitenlueftungGroup},
    {Tenths(185, "Edit73", 0, 50, u"Seitenlüftung °C", u"keine", "Button73"), Seite, SondertemperaturenGroup},
    {ByteField(186, "Edit34", 0, 100, u"Minimum %"), Seite, SeitenlueftungGroup},
    {ByteField(187, "Edit35", 0, 100, u"Maximum %"), Seite, SeitenlueftungGroup},
    {ByteField(188, "Edit36", 0, 100, u"Regenstellung %"), Seite, SeitenlueftungGroup},
    {ByteField(189, "Edit37", 0, 100, u"Nachtstellung %"), Seite, SeitenlueftungGroup},
    {FlagField(192, 193, "CheckBox4", u"Unfallschutz"), Seite, SeitenlueftungGroup},
    {RunTime(190), Seite, NoGroup},
    {StatusRow(191, 'W', Encoding::Whole), Seite, NoGroup},

    // Energy screen.
    {LuxField(219, "Edit38", 200000, u"Schattieren ab Lux"), Schirm1, EnergieschirmGroup},
    {ByteField(220, "Edit39", 0, 100, u"Schließweite %"), Schirm1, EnergieschirmGroup},
    {ByteField(221, "Edit40", 0, 250, u"Memory-Effekt %", u"Kein", "Button40"), Schirm1, EnergieschirmGroup},
    {ByteField(223, "Edit41", 0, 240, u"Reaktionszeit Minuten"), Schirm1, EnergieschirmGroup},
    {LuxField(224, "Edit75", 100000, u"Schattierung 1 Lux", u"keine", "Button75"), Schirm1, SondertemperaturenGroup},
    {ComboField(225, "ComboBox2"), Schirm1, EnergieschirmGroup},
    {LuxField(226, "Edit42", 10000, u"ab Lux"), Schirm1, EnergieschirmGroup},
    {Tenths(227, "Edit43", -30, 30, u"ab °C", u"Auto", "Button43"), Schirm1, EnergieschirmGroup},
    {WordField(228, "Edit44", -600, 600, u"Verz.Zu"), Schirm1, EnergieschirmGroup},
    {WordField(229, "Edit45", -600, 600, u"Verz.Auf"), Schirm1, EnergieschirmGroup},
    {ByteField(230, "Edit46", 0, 100, u"Wärmedämmung %"), Schirm1, EnergieschirmGroup},
    {RunTime(233), Schirm1, NoGroup},
    {StatusRow(234, 'W', Encoding::Whole), Schirm1, NoGroup},

    // Second screen.
    {LuxField(237, "Edit138", 200000, u"Schattieren ab Lux"), Schirm2, ZusatzschirmGroup},
    {ByteField(238, "Edit139", 0, 100, u"Schließweite %"), Schirm2, ZusatzschirmGroup},
    {LuxField(242, "Edit76", 100000, u"Schattierung 2 Lux", u"keine", "Button76"), Schirm2, SondertemperaturenGroup},
    {ComboField(243, "ComboBox102"), Schirm2, ZusatzschirmGroup},
    {LuxField(244, "Edit142", 10000, u"ab Lux"), Schirm2, ZusatzschirmGroup},
    {Tenths(245, "Edit143", -30, 30, u"ab °C", u"Auto", "Button143"), Schirm2, ZusatzschirmGroup},
    {WordField(246, "Edit144", -600, 600, u"Verz.Zu"), Schirm2, ZusatzschirmGroup},
    {WordField(247, "Edit145", -600, 600, u"Verz.Auf"), Schirm2, ZusatzschirmGroup},
    {ByteField(248, "Edit146", 0, 100, u"Wärmedämmung %"), Schirm2, ZusatzschirmGroup},
    {RunTime(251), Schirm2, NoGroup},
    {StatusRow(252, 'W', Encoding::Whole), Schirm2, NoGroup},

    // Humidity control (own block, present with HouseMatrix row 32).
    {ByteField(259, "Edit86", 0, 100, u"Minimum Tag %", u"Keine", "Button86"), Feuchte, LuftfeuchteGroup},
    {ByteField(260, "Edit87", 0, 100, u"Nacht %", u"Keine", "Button87"), Feuchte, LuftfeuchteGroup},
    {ByteField(261, "Edit92", 25, 100, u"Maximum Tag %", u"Keine", "Button92"), Feuchte, LuftfeuchteGroup},
    {ByteField(262, "Edit93", 25, 100, u"Nacht %", u"Keine", "Button93"), Feuchte, LuftfeuchteGroup},
    {ByteField(263, "Edit88", 0, 240, u"Regelung abschalten beim Gießen Minuten", u"nein", "Button88"), Feuchte,
     LuftfeuchteGroup},
    {CarriedFlag(265, 266), Feuchte, NoGroup},
    {StatusRow(256, 'B', Encoding::ByteReal), Feuchte, NoGroup},
    {StatusRow(258, 'B', Encoding::ByteReal), Feuchte, NoGroup},
    {StatusRow(257, 'B', Encoding::Whole), Feuchte, NoGroup},

    // Lighting.
    {ComboField(270, "ComboBox3"), Licht, BelichtungGroup},
    {TimeField(271, "Edit48", Day, u"Belichtungszeit 1 von", u"aus", "Button48"), Licht, BelichtungGroup},
    {TimeField(272, "Edit49", Whole, u"bis"), Licht, BelichtungGroup},
    {TimeField(273, "Edit50", Day, u"Belichtungszeit 2 von", u"Dauer", "Button50"), Licht, BelichtungGroup},
    {TimeField(274, "Edit51", Whole, u"bis"), Licht, BelichtungGroup},
    {LuxField(276, "Edit52", 20000, u"Lichtstärke", u"keine", "Button52"), Licht, BelichtungGroup},
    {ByteField(277, "Edit53", 0, 250, u"Lichtsumme", u"keine", "Button53"), Licht, BelichtungGroup},
    {TimeField(278, "Edit54", Whole, u"Tageslänge", u"keine", "Button54"), Licht, BelichtungGroup},
    {ByteField(279, "Edit55", 0, 60, u"Wartezeit Minuten"), Licht, BelichtungGroup},
    {ByteField(280, "Edit56", 0, 240, u"Abkühlzeit Minuten"), Licht, BelichtungGroup},
    {WordField(283, "Edit91", 0, 9999, u"Installierte Leistung kW"), Licht, BelichtungGroup},
    {StatusRow(281, 'B', Encoding::Whole), Licht, NoGroup},
    {{284, 'W', Encoding::Whole, Global}, Licht, NoGroup}, // connected load, edited in the lighting dialog

    // Darkening.
    {TimeField(288, "Edit57", Day, u"Verdunkeln von"), Dunkel, VerdunklungGroup},
    {TimeField(289, "Edit58", Whole, u"bis"), Dunkel, VerdunklungGroup},
    {ByteRealField(290, "Edit59", 0, 100, u"Öffnen ab °C", u"nein", "Button59"), Dunkel, VerdunklungGroup},
    {ByteField(291, "Edit60", 0, 100, u"Wärmedämmung %"), Dunkel, VerdunklungGroup},
    {FlagField(295, 296, "CheckBox5", u"Schattieren"), Dunkel, VerdunklungGroup},
    {FlagField(295, 297, "CheckBox6", u"Nachts öffnen"), Dunkel, VerdunklungGroup},
    {FlagField(295, 298, "CheckBox7", u"Energieschirm-Funktion"), Dunkel, VerdunklungGroup},
    {FlagField(295, 299, "CheckBox8", u"Bei Bedarf verlängern"), Dunkel, VerdunklungGroup},
    {RunTime(293), Dunkel, NoGroup},
    {StatusRow(294, 'W', Encoding::Whole), Dunkel, NoGroup},

    // Fans.
    {TimeField(302, "Edit61", Day, u"Hand-Start von"), Vent, VentilatorenGroup},
    {TimeField(303, "Edit62", Whole, u"bis"), Vent, VentilatorenGroup},
    {PercentTensField(304, "Edit63", u"Entfeuchtung Tag %"), Vent, VentilatorenGroup},
    {PercentTensField(305, "Edit64", u"Nacht"), Vent, VentilatorenGroup},
    {ByteRealField(306, "Edit65", 0, 100, u"Kühlen ab °C", u"nein", "Button65"), Vent, VentilatorenGroup},
    {ByteRealField(307, "Edit66", 0, 50, u"Differenz Oben/Unten °C", u"keine", "Button66"), Vent, VentilatorenGroup},
    {FlagField(308, 309, "CheckBox9", u"Bei Luftfeuchte ein"), Vent, VentilatorenGroup},
    {FlagField(308, 310, "CheckBox10", u"Bei Heizung ein"), Vent, VentilatorenGroup},

    // CO2 dosing.
    {LuxField(313, "Edit67", 200000, u"CO2 ab Lux"), Co2, Co2Group},
    {ByteField(314, "Edit68", 0, 100, u"Bis Lüftungsstellung %"), Co2, Co2Group},
    {FlagField(315, 316, "CheckBox11", u"CO2 bei Belichtung"), Co2, Co2Group},
    {FlagField(315, 317, "CheckBox12", u"CO2 bei Verdunklung"), Co2, Co2Group},

    // Sulphur evaporator.
    {TimeField(320, "Edit82", Day, u"Schwefeln von"), Schwefel, SchwefelGroup},
    {TimeField(321, "Edit83", Whole, u"bis"), Schwefel, SchwefelGroup},
    {FlagField(322, 323, "CheckBox13", u"Beim Schwefeln Lüftung schließen"), Schwefel, SchwefelGroup},
    {FlagField(322, 324, "CheckBox14", u"Beim Schwefeln Seitenlüftung schließen"), Schwefel, SchwefelGroup},

    // Global status values.
    {StatusRow(37, 'B', Encoding::Whole, Global), OwnBlock, NoGroup},
    {StatusRow(206, 'B', Encoding::Whole, Global), OwnBlock, NoGroup},
    {StatusRow(212, 'B', Encoding::Whole, Global), OwnBlock, NoGroup},
    {StatusRow(215, 'B', Encoding::Whole, Global), OwnBlock, NoGroup},
    {StatusRow(216, 'W', Encoding::Unsigned, Global), OwnBlock, NoGroup},
};

const HouseGroupInfo Groups[HouseGroupCount] = {
    {"GroupBox1", u"Temperaturen", OwnBlock},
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
    {"GroupBox13", u"Sondertemperaturen", OwnBlock},
    {"GroupBox14", u"Alarm", OwnBlock},
};

VarRow rowOf(int entry)
{
    const HouseVar *var = FindHouseVar(entry);
    Q_ASSERT(var);
    return var->row;
}

std::vector<VarRow> rowsOf(std::initializer_list<int> entries)
{
    std::vector<VarRow> rows;
    for (int entry : entries)
        rows.push_back(rowOf(entry));
    return rows;
}

// For writing: a flag entry stands for every bit row of its byte.
std::vector<VarRow> writeRowsOf(std::initializer_list<int> entries)
{
    std::vector<VarRow> rows;
    for (int entry : entries) {
        bool found = false;
        for (const HouseVar &var : Vars) {
            if (var.row.entry == entry && var.row.encoding == Encoding::FlagBit) {
                rows.push_back(var.row);
                found = true;
            }
        }
        if (!found)
            rows.push_back(rowOf(entry));
    }
    return rows;
}

bool rowPresent(int house, int row)
{
    return ControllerConfig.houseByte(row, house) != 0;
}

} // namespace

std::span<const HouseVar> HouseVars()
{
    return Vars;
}

const HouseVar *FindHouseVar(int entry)
{
    for (const HouseVar &var : Vars) {
        if (var.row.entry == entry)
            return &var;
    }
    return nullptr;
}

const HouseVar *FindHouseField(const char *field)
{
    for (const HouseVar &var : Vars) {
        if (var.row.field && std::strcmp(var.row.field, field) == 0)
            return &var;
    }
    return nullptr;
}

const HouseGroupInfo &HouseGroupOf(int group)
{
    return Groups[group];
}

int FunctionBlock(int function, int house)
{
    if (function == OwnBlock)
        return house;
    if (function == Luftfeuchteregelung) // own block, present with its row
        return rowPresent(house, HumidityControlRow) ? house : 0;
    const int block = LinkIndex(ControllerConfig.houseByte(FunctionLinkRow(HouseFunction(function)), house), house);
    return block >= 1 && block <= 4 ? block : 0;
}

int HouseVarSlot(const HouseVar &var, int house)
{
    if (var.row.isGlobal())
        return 0;
    return FunctionBlock(var.function, house);
}

const std::vector<HouseLoadStep> &HouseLoadOrder()
{
    static const std::vector<HouseLoadStep> order = {
        {OwnBlock, rowsOf({43, 447, 46, 448, 47, 449, 44, 45, 119, 120, 122, 123}), 0},
        {Heizung, rowsOf({74, 75, 61, 456, 62, 457, 63, 64, 65, 67, 66, 68, 69, 70, 71, 72, 73, 84, 81, 90, 80}), 21},
        {Oberheizung, rowsOf({106, 75, 97, 458, 98, 459, 99, 100, 102, 101, 103, 104, 105, 111, 109, 108}), 16},
        {Bodenheizung, rowsOf({130, 460, 131, 461, 132, 133, 137, 134, 135, 136, 140, 139}), 13},
        {Lueftung, rowsOf({147, 148, 149, 150, 151, 163, 152, 157, 160, 161, 162, 164, 180, 178, 179, 176, 177}), 17},
        {Seitenlueftung, rowsOf({184, 185, 186, 187, 188, 189, 192, 191, 190}), 9},
        {OwnBlock, rowsOf({206, 212, 215, 216, 37}), 0},
        {Energieschirm, rowsOf({219, 220, 221, 223, 224, 225, 226, 227, 228, 229, 230, 234, 233}), 13},
        {Zusatzschirm, rowsOf({237, 238, 242, 243, 244, 245, 246, 247, 248, 252, 251}), 11},
        {Luftfeuchteregelung, rowsOf({256, 257, 258, 259, 260, 261, 262, 263, 265}), 9},
        {Belichtung, rowsOf({270, 271, 272, 273, 274, 276, 277, 278, 279, 280, 281, 283}), 11},
        {Verdunklung, rowsOf({288, 289, 290, 291, 295, 294, 293}), 7},
        {Ventilatoren, rowsOf({302, 303, 304, 305, 306, 307, 308}), 7},
        {Co2Duengung, rowsOf({313, 314, 315}), 3},
        {Schwefelverdampfer, rowsOf({320, 321, 322}), 3},
        {OwnBlock, rowsOf({48, 49, 50, 51, 52, 53}), 0},
    };
    return order;
}

int HouseLoadSteps(int house, bool allLightingLoaded)
{
    // The house values, globals, alarm limits and the clock, then each
    // function whose row is set (the resolved link is not looked at).
    int steps = 24;
    for (const HouseLoadStep &step : HouseLoadOrder()) {
        if (step.function == OwnBlock)
            continue;
        if (rowPresent(house, FunctionLinkRow(HouseFunction(step.function))))
            steps += step.steps;
    }
    if (!allLightingLoaded)
        steps += 6 * ControllerConfig.HouseCount + 1;
    return steps;
}

void ReadHouse(int house, bool allLightingLoaded, const SlotHasEdits &slotHasEdits)
{
    auto keepsEdits = [&](int function, int slot) {
        return function != OwnBlock && slotHasEdits && slotHasEdits(function, slot);
    };
    for (const HouseLoadStep &step : HouseLoadOrder()) {
        const int block = FunctionBlock(step.function, house);
        if (block == 0)
            continue;
        const bool keepSettings = keepsEdits(step.function, block);
        for (const VarRow &row : step.rows) {
            UnitRecord &record = HouseRecord(row.isGlobal() ? 0 : block);
            if (row.isOnce() && record[row] != 0)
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
    if (allLightingLoaded)
        return;
    // The lighting times and power of every house, for the consumption view.
    ReadRow(rowOf(115), 0, HouseRecord(0));
    ReadRow(rowOf(284), 0, HouseRecord(0));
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
        {OwnBlock, writeRowsOf({48, 49, 50, 51, 52, 53, 115}), 0},
    };
    return order;
}

int HouseTransferSteps(int house)
{
    int steps = 7;
    for (const HouseWriteStep &step : HouseWriteOrder()) {
        if (step.function != OwnBlock && rowPresent(house, FunctionLinkRow(HouseFunction(step.function))))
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
