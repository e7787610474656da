// The demo picture of the four houses: live values, day curves and every
// setting of every house function, and the controller-wide values the house
// window reads with every house.
#include "controller/DemoWriter.h"

namespace demo {

namespace {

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
    w.tenths(b[174], 10.0);     // set point now: the day temperature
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

// Vent positions of the storm levels: the leeward side of level 1 stays
// 40 % open, everything else closes.
void fillStormVents(DemoWriter &w, HouseBlock b)
{
    for (int entry = 165; entry <= 173; ++entry)
        w.byte(b[entry], entry == 166 ? 40 : 0);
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

} // namespace

// The four house blocks. Every function of every house uses its own block,
// and the houses hold the same settings; they differ in their temperatures
// and day curves.
void FillHouses(DemoWriter &w)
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
        fillStormVents(w, b);
    }
}

// Controller-wide values that the house window reads with every house: no
// rain, storm, frost or manual ventilation, no expected values, no alarm time
// for the special temperatures, no connected load entered.
void FillHouseGlobals(DemoWriter &w)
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

} // namespace demo
