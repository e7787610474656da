#include "DemoValues.h"

#include "ControllerAccess.h"
#include "ControllerImage.h"
#include "VarUnit.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

// The picture is written as named values at the addresses of the demo
// address table, one function per part of the controller. A window that
// needs more demo values adds them to its own section below.

namespace {

constexpr int DaySlots = 288; // five-minute slots of a day curve

class DemoWriter
{
public:
    explicit DemoWriter(MemoryImage &image) : m_image(image), m_written(MemoryImage::Size) {}

    // Address of an absolute entry.
    static int at(int entry) { return DemoVarAddressTable[size_t(entry)]; }
    // Address of a block-relative entry in block `block` (0 = controller-wide).
    static int inBlock(int entry, int block)
    {
        return block * DemoVarAddressTable[HouseBlockPagesEntry] * 256 + at(entry);
    }

    void byte(int address, int value) { put(address, {quint8(value)}); }
    void word(int address, int value) { put(address, {quint8(value), quint8(value >> 8)}); }
    void longValue(int address, quint32 value)
    {
        put(address, {quint8(value), quint8(value >> 8), quint8(value >> 16), quint8(value >> 24)});
    }
    // A temperature in °C as the controller's signed word in tenths.
    void tenths(int address, double celsius) { word(address, int(std::lround(celsius * 10))); }
    // A time of day as the controller's byte in quarter hours (96 = 24:00).
    void quarterHours(int address, int hour, int minute) { byte(address, (hour * 60 + minute) / 15); }
    // An illuminance in lux as the controller's word in tens of lux.
    void tensOfLux(int address, int lux) { word(address, lux / 10); }
    // A percentage as the controller's byte in tens of percent.
    void tensOfPercent(int address, int percent) { byte(address, percent / 10); }
    void text(int address, const QString &s)
    {
        QByteArray bytes = ToControllerText(s);
        bytes.append('\0');
        put(address, bytes);
    }
    void fill(int from, int to, quint8 value)
    {
        for (int a = from; a <= to; ++a)
            byte(a, value);
    }
    // A packed time of day: byte 2 hour, byte 1 minute, byte 0 second.
    void packedTime(int address, int hour, int minute, int second)
    {
        longValue(address, quint32(hour) << 16 | quint32(minute) << 8 | quint32(second));
    }
    // A day curve of 288 words.
    template<typename SlotValue>
    void dayCurve(int address, SlotValue value)
    {
        for (int slot = 0; slot < DaySlots; ++slot)
            word(address + 2 * slot, value(slot));
    }

private:
    // Every value goes through here. Two parts of the picture that put
    // different values into one byte (a setting inside a day curve, two
    // variables on one address) are a fault of the picture: say so.
    void put(int address, QByteArrayView bytes)
    {
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const int a = address + int(i);
            if (!MemoryImage::contains(a))
                continue;
            const quint8 value = quint8(bytes[i]);
            if (m_written[size_t(a)] && m_image.byte(a) != value)
                qWarning("Demo data set: two different values at address %d", a);
            m_written[size_t(a)] = true;
            m_image.setByte(a, value);
        }
    }
    void put(int address, std::initializer_list<quint8> bytes)
    {
        put(address, QByteArrayView(reinterpret_cast<const char *>(std::data(bytes)), qsizetype(bytes.size())));
    }

    MemoryImage &m_image;
    std::vector<bool> m_written;
};

// A day's temperature curve in tenths of °C: from the midnight value it falls
// along a quarter cosine to the morning minimum, rises linearly to the
// afternoon maximum, then decays exponentially (rate `decay`) back to the
// midnight value. Both extremes are exact and unique.
struct TemperatureDay
{
    int midnight;
    int minSlot;
    int minimum;
    int maxSlot;
    int maximum;
    double decay = 3.7;

    int operator()(int slot) const
    {
        double value;
        if (slot <= minSlot) {
            value = minimum + (midnight - minimum) * std::cos(std::numbers::pi / 2 * slot / minSlot);
        } else if (slot <= maxSlot) {
            value = minimum + double(maximum - minimum) * (slot - minSlot) / (maxSlot - minSlot);
        } else {
            const double x = double(slot - maxSlot) / (DaySlots - maxSlot);
            const double tail = std::exp(-decay);
            value = midnight + (maximum - midnight) * (std::exp(-decay * x) - tail) / (1 - tail);
        }
        return int(std::floor(value + 0.5));
    }
};

// The day's light in tens of lux: dark up to `dawnSlot` and from `duskSlot`
// on, rising and falling along squared sines to `peak` at `peakSlot`.
struct LightDay
{
    int dawnSlot;
    int peakSlot;
    int duskSlot;
    int peak;

    int operator()(int slot) const
    {
        if (slot <= dawnSlot || slot >= duskSlot)
            return 0;
        const double phase = slot <= peakSlot
                ? double(slot - dawnSlot) / (peakSlot - dawnSlot)
                : double(duskSlot - slot) / (duskSlot - peakSlot);
        const double s = std::sin(std::numbers::pi / 2 * phase);
        return std::max(1, int(std::lround(peak * s * s)));
    }
};

// Controller-wide block (house number 0): outside values.
void fillOutside(DemoWriter &w)
{
    w.tenths(DemoWriter::inBlock(43, 0), 32.0);   // outside temperature
    w.word(DemoWriter::inBlock(44, 0), 47);       // temperature sum
    // The outside temperature of the last 24 hours: 16.5 °C at midnight,
    // 13.5 °C at 04:15, 39.7 °C at 10:50, 22.2 °C on average.
    w.dayCurve(DemoWriter::inBlock(54, 0), TemperatureDay{165, 51, 135, 130, 397});
}

// The addresses of the block-relative entries in one house block.
struct HouseBlock
{
    int number;
    int operator[](int entry) const { return DemoWriter::inBlock(entry, number); }
};

// The house's own live values: temperatures with their sensor fault bytes,
// the temperature sum (counting, but without a start date), areas and heat
// flow. The day curve fills offsets 255 to 830, the fault bytes follow it.
void fillHouseValues(DemoWriter &w, HouseBlock b, double temperature)
{
    w.tenths(b[43], temperature);
    w.word(b[44], 51);          // temperature sum, °C
    w.longValue(b[45], 0);      // start of the sum: none ("Keine Temperatursumme")
    w.tenths(b[46], 32.6);      // top
    w.tenths(b[47], 32.7);      // floor
    w.byte(b[447], 0);          // sensor faults: room, top, floor
    w.byte(b[448], 0);
    w.byte(b[449], 0);
    w.word(b[119], 1000);       // floor area m²
    w.word(b[120], 1200);       // surface area m²
    w.word(b[121], 75);         // K value, 7.5 W/m²
    w.word(b[122], 0);          // heat flow now, W/m²
    w.word(b[123], 0);          // heat energy of the last 24 h, Wh/m²
}

// Alarm limits of the house.
void fillAlarmLimits(DemoWriter &w, HouseBlock b)
{
    w.tenths(b[48], 2.0);       // "Untertemperatur"
    w.tenths(b[49], 40.0);      // "Übertemperatur"
    w.byte(b[50], 0);           // frost pre-warning minutes: none
    w.tenths(b[51], 2.0);       // "Untertemperatur Oben"
    w.tenths(b[52], 2.0);       // "Untertemperatur Boden"
    w.tenths(b[53], 0.0);       // flow/return alarm
}

// Heating: program "Heizung Normal" at 5 °C, state T=N, the mixer at rest.
void fillHeating(DemoWriter &w, HouseBlock b)
{
    w.byte(b[63], 1);           // program "Heizung Normal"
    w.tenths(b[64], 5.0);       // day
    w.tenths(b[65], 0.0);       // night: as day
    w.tenths(b[66], 3.0);       // lower limit
    w.tenths(b[67], 0.0);       // special temperature: none
    w.byte(b[68], 10);          // dehumidify %
    w.byte(b[69], 4);           // hours of Cool Morning
    w.byte(b[70], 0);           // energy saving %
    w.byte(b[71], 2);           // flow minimum °C
    w.byte(b[72], 90);          // flow maximum °C
    w.byte(b[73], 20);          // design temperature °C
    w.tenths(b[74], 5.0);       // set point
    w.byte(b[75], 'Q');         // state "T=N", shown for the top heating too
    w.tenths(b[61], 61.1);      // flow
    w.byte(b[456], 0);          // flow sensor fault
    w.tenths(b[62], 53.3);      // return
    w.byte(b[457], 0);          // return sensor fault
    w.word(b[80], 96);          // mixer run time s
    w.word(b[81], 0);           // mixer position s
}

void fillTopHeating(DemoWriter &w, HouseBlock b)
{
    w.tenths(b[99], 3.0);       // day
    w.tenths(b[100], 0.0);      // night: as day
    w.tenths(b[101], 1.5);      // lower limit
    w.tenths(b[102], 0.0);      // special temperature: none
    w.byte(b[103], 2);          // flow minimum °C
    w.byte(b[104], 90);         // flow maximum °C
    w.byte(b[105], 20);         // design temperature °C
    w.tenths(b[106], 3.0);      // set point
    w.tenths(b[97], 61.1);      // flow
    w.byte(b[458], 0);
    w.tenths(b[98], 53.3);      // return
    w.byte(b[459], 0);
    w.word(b[108], 96);         // mixer run time s
    w.word(b[109], 0);          // mixer position s
}

// Floor heating: switched off, the circuit warm all the same.
void fillFloorHeating(DemoWriter &w, HouseBlock b)
{
    w.tenths(b[132], 0.0);      // temperature: "Aus"
    w.tenths(b[133], 0.0);      // special temperature: none
    w.byte(b[137], 120);        // look-ahead minutes
    w.byte(b[134], 2);          // flow minimum °C
    w.byte(b[135], 50);         // flow maximum °C
    w.byte(b[136], 20);         // design temperature °C
    w.tenths(b[130], 61.1);     // flow
    w.byte(b[460], 0);
    w.tenths(b[131], 53.3);     // return
    w.byte(b[461], 0);
    w.word(b[139], 96);         // mixer run time s
    w.word(b[140], 0);          // mixer position s
}

// Roof vents: both sides closed.
void fillVentilation(DemoWriter &w, HouseBlock b)
{
    w.tenths(b[147], 10.0);     // day
    w.tenths(b[148], 0.0);      // night: as day
    w.tenths(b[149], 0.0);      // special temperature: none
    w.tenths(b[150], 2.0);      // windward/leeward difference
    w.tenths(b[151], 2.0);      // temperature difference
    w.byte(b[163], 10);         // dehumidify position %
    w.byte(b[152], 0);          // minimum %
    w.byte(b[157], 100);        // maximum %
    w.byte(b[160], 40);         // rain position %
    w.byte(b[161], 50);         // night position %
    w.byte(b[162], 100);        // sunny side %
    w.byte(b[164], 0);          // special minimum: none
    w.word(b[176], 120);        // run time side 1 s
    w.word(b[177], 120);        // run time side 2 s
    w.word(b[178], 0);          // position side 1 s
    w.word(b[179], 0);          // position side 2 s
}

// Side vents: fully open (position = run time).
void fillSideVentilation(DemoWriter &w, HouseBlock b)
{
    w.tenths(b[184], 20.0);     // temperature
    w.tenths(b[185], 0.0);      // special temperature: none
    w.byte(b[186], 0);          // minimum %
    w.byte(b[187], 100);        // maximum %
    w.byte(b[188], 100);        // rain position %
    w.byte(b[189], 100);        // night position %
    w.word(b[190], 120);        // run time s
    w.word(b[191], 120);        // position s
}

// Energy screen: mode "Normal", shading from 50 000 lux, fully open.
void fillEnergyScreen(DemoWriter &w, HouseBlock b)
{
    w.tensOfLux(b[219], 50000); // shade from
    w.byte(b[220], 90);         // closing width %
    w.byte(b[221], 0);          // memory effect: none
    w.byte(b[223], 30);         // reaction time minutes
    w.tensOfLux(b[224], 0);     // special value: none
    w.byte(b[225], 3);          // mode "Energieschirm Normal"
    w.tensOfLux(b[226], 200);   // close below lux
    w.tenths(b[227], 0.0);      // close below °C: automatic
    w.word(b[228], 0);          // closing delay minutes
    w.word(b[229], 0);          // opening delay minutes
    w.byte(b[230], 20);         // heat insulation %
    w.word(b[233], 180);        // run time s
    w.word(b[234], 180);        // position s
}

// Second screen: mode "offen", nothing set, fully open.
void fillSecondScreen(DemoWriter &w, HouseBlock b)
{
    w.tensOfLux(b[237], 0);     // shade from
    w.byte(b[238], 0);          // closing width %
    w.tensOfLux(b[242], 0);     // special value: none
    w.byte(b[243], 0);          // mode "Energieschirm offen"
    w.tensOfLux(b[244], 0);     // close below lux
    w.tenths(b[245], 0.0);      // close below °C: automatic
    w.word(b[246], 0);          // closing delay minutes
    w.word(b[247], 0);          // opening delay minutes
    w.byte(b[248], 0);          // heat insulation %
    w.word(b[251], 180);        // run time s
    w.word(b[252], 180);        // position s
}

// Humidity control: 50 % in the house, no limits set.
void fillHumidityControl(DemoWriter &w, HouseBlock b)
{
    w.byte(b[259], 0);          // minimum day: none
    w.byte(b[260], 0);          // minimum night: none
    w.byte(b[261], 0);          // maximum day: none
    w.byte(b[262], 0);          // maximum night: none
    w.byte(b[263], 0);          // pause while watering: no
    w.byte(b[256], 50);         // relative humidity %
    w.byte(b[258], 50);         // second humidity byte
    w.byte(b[257], 0);
}

// Lighting: assimilation light from 02:00 to 22:00, the lamps off now.
void fillLighting(DemoWriter &w, HouseBlock b)
{
    w.byte(b[270], 4);          // mode "Belichtung Assimilation"
    w.quarterHours(b[271], 2, 0);  // period 1 from
    w.quarterHours(b[272], 22, 0); // period 1 to
    w.quarterHours(b[273], 0, 0);  // period 2 from: off
    w.quarterHours(b[274], 0, 0);  // period 2 to
    w.tensOfLux(b[276], 3000);  // light intensity
    w.byte(b[277], 120);        // light sum
    w.quarterHours(b[278], 14, 0); // day length
    w.byte(b[279], 5);          // waiting time minutes
    w.byte(b[280], 30);         // cooling time minutes
    w.word(b[283], 0);          // installed power kW
    w.byte(b[281], 204);        // lamp state; the low two bits: light off
}

// Darkening from 17:00 to 07:00, fully open.
void fillDarkening(DemoWriter &w, HouseBlock b)
{
    w.quarterHours(b[288], 17, 0); // from
    w.quarterHours(b[289], 7, 0);  // to
    w.byte(b[290], 30);         // open from °C
    w.byte(b[291], 20);         // heat insulation %
    w.word(b[293], 180);        // run time s
    w.word(b[294], 180);        // position s
}

void fillFans(DemoWriter &w, HouseBlock b)
{
    w.quarterHours(b[302], 0, 0);  // manual start from
    w.quarterHours(b[303], 0, 0);  // to
    w.tensOfPercent(b[304], 20);   // dehumidify by day %
    w.tensOfPercent(b[305], 20);   // dehumidify at night %
    w.byte(b[306], 35);         // cool from °C
    w.byte(b[307], 10);         // top/bottom difference °C
}

void fillCo2Dosing(DemoWriter &w, HouseBlock b)
{
    w.tensOfLux(b[313], 5000);  // CO2 from lux
    w.byte(b[314], 10);         // up to vent position %
}

// Sulphur evaporator from 22:00 to 02:00.
void fillSulphurEvaporator(DemoWriter &w, HouseBlock b)
{
    w.quarterHours(b[320], 22, 0); // from
    w.quarterHours(b[321], 2, 0);  // to
}

// The option flag bytes: one shared by heating and top heating (waste heat)
// and the two ventilations (accident guard), one of the darkening, one shared
// by fans, CO2 dosing and the sulphur evaporator. No option is set.
void fillFlagBytes(DemoWriter &w, HouseBlock b)
{
    w.byte(b[84], 0);
    w.byte(b[295], 0);
    w.byte(b[308], 0);
}

// The four house blocks. Every function of every house uses its own block,
// and the houses hold the same settings; they differ in their temperatures
// and day curves.
void fillHouses(DemoWriter &w)
{
    const double temperatures[] = {32.6, 32.7, 32.7, 33.7};
    const int curveMinimum[] = {153, 154, 155, 154};
    const int curveMaximum[] = {436, 438, 440, 437};
    for (int h = 1; h <= 4; ++h) {
        const HouseBlock b{h};
        fillHouseValues(w, b, temperatures[h - 1]);
        // About 19.2 °C at midnight, the minimum near 04:10, the maximum at 10:45.
        w.dayCurve(b[54], TemperatureDay{192, 50, curveMinimum[h - 1], 129, curveMaximum[h - 1]});
        fillAlarmLimits(w, b);
        fillHeating(w, b);
        fillTopHeating(w, b);
        fillFloorHeating(w, b);
        fillVentilation(w, b);
        fillSideVentilation(w, b);
        fillEnergyScreen(w, b);
        fillSecondScreen(w, b);
        fillHumidityControl(w, b);
        fillLighting(w, b);
        fillDarkening(w, b);
        fillFans(w, b);
        fillCo2Dosing(w, b);
        fillSulphurEvaporator(w, b);
        fillFlagBytes(w, b);
    }
}

// Controller-wide values that the house window reads with every house: no
// rain, storm, frost or manual ventilation, no expected values, no alarm time
// for the special temperatures, no connected load entered.
void fillHouseGlobals(DemoWriter &w)
{
    w.byte(DemoWriter::at(37), 0);   // rain position
    w.byte(DemoWriter::at(90), 0);   // expected values available
    w.byte(DemoWriter::at(115), 0);  // special-temperature alarm at: "aus"
    w.byte(DemoWriter::at(206), 0);  // storm ventilation of the vents
    w.byte(DemoWriter::at(212), 0);  // storm ventilation of the side vents
    w.byte(DemoWriter::at(215), 0);  // frost ventilation
    w.word(DemoWriter::at(216), 0);  // manual operation (switch, selected parts)
    w.word(DemoWriter::at(284), 0);  // connected load of the nursery, kW
}

// Clock block: 20.06.2008 13:48:25 (a Friday), and the load byte.
void fillClock(DemoWriter &w)
{
    const int clock = DemoWriter::at(ClockAddressEntry) + 2;
    const int bytes[8] = {25, 48, 13, 5, 20, 6, 8, 0}; // s, min, h, weekday, day, month, year-2000
    for (int i = 0; i < 8; ++i)
        w.byte(clock + i, bytes[i]);
    w.byte(DemoWriter::at(LoadAddressEntry), 5); // shown as 33 %
}

// Weather station: current light, the light curve, sunrise and sunset.
void fillWeatherStation(DemoWriter &w)
{
    w.word(DemoWriter::at(27), 2793); // 27 930 lux
    // Dark until 04:35 and after 22:15, 77 650 lux at 10:45.
    w.dayCurve(DemoWriter::at(28), LightDay{55, 129, 268, 7765});
    w.packedTime(DemoWriter::at(29), 4, 53, 20);
    w.packedTime(DemoWriter::at(30), 22, 8, 50);
}

// The alarm ring: sixteen over-temperature messages of houses 1 to 4 from
// 20.06.2008, 10:45 to 11:41, the oldest in slot 2, the newest in slot 1;
// all acknowledged (newest and acknowledged index both 50, slot 2).
void fillAlarms(DemoWriter &w)
{
    w.byte(DemoWriter::at(437), 0);
    w.byte(DemoWriter::at(438), 50);
    w.byte(DemoWriter::at(438) + 1, 50);

    const int minutesAfter1045[16] = {0, 4, 7, 11, 15, 19, 22, 26, 30, 34, 37, 41, 45, 49, 52, 56};
    for (int age = 0; age < 16; ++age) {
        const int slot = (2 + age) % 16;
        const int address = DemoWriter::at(439) + 64 * slot;
        const QString source = QStringLiteral("Haus %1").arg(age % 4 + 1);
        const QString text = source.leftJustified(16, u' ') + QChar(13) + QStringLiteral("Übertemperatur");
        w.text(address, text);
        const int stamp = address + int(ToControllerText(text).size()) + 1;
        const int minute = 45 + minutesAfter1045[age];
        const int bytes[8] = {(age * 7) % 60, minute % 60, 10 + minute / 60, 0, 20, 6, 8, 5};
        for (int i = 0; i < 8; ++i)
            w.byte(stamp + i, bytes[i]);
    }
    w.byte(DemoWriter::at(441), 0); // bell on
    w.byte(DemoWriter::at(441) + 1, 0);
}

// The storage regions of the controller's recorder hold only their record
// counters in the demo.
void fillStorageRegions(DemoWriter &w)
{
    for (int entry = 473; entry <= 480; ++entry)
        w.word(DemoWriter::at(entry), entry - 472);
}

// The last page holds nothing any window reads.
void fillUnusedTail(DemoWriter &w)
{
    w.fill(0xFF00, 0xFFFF, 0xFF);
}

} // namespace

void FillDemoDataSet(MemoryImage &image)
{
    image.clear();
    DemoWriter w(image);
    fillOutside(w);
    fillHouses(w);
    fillHouseGlobals(w);
    fillClock(w);
    fillWeatherStation(w);
    fillAlarms(w);
    fillStorageRegions(w);
    fillUnusedTail(w);
}

const MemoryImage &DemoDataSet()
{
    static const MemoryImage image = [] {
        MemoryImage built;
        FillDemoDataSet(built);
        return built;
    }();
    return image;
}

void LoadDemoDataSet()
{
    if (ControllerImage)
        *ControllerImage = DemoDataSet();
}
