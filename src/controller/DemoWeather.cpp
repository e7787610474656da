// The demo picture of the weather station and the outside values of the
// controller-wide block.
#include "controller/DemoWriter.h"

namespace demo {

// Controller-wide block (house number 0): outside values and the outside
// alarm limits. The demo station has no top, floor or humidity sensor; their
// values stand there all the same.
void FillOutside(DemoWriter &w)
{
    w.tenths(DemoWriter::inBlock(43, 0), 32.0);   // outside temperature
    w.word(DemoWriter::inBlock(44, 0), 47);       // temperature sum
    w.longValue(DemoWriter::inBlock(45, 0), 0);   // its start: none ("Keine Temperatursumme")
    w.tenths(DemoWriter::inBlock(46, 0), 32.0);   // top
    w.tenths(DemoWriter::inBlock(47, 0), 32.0);   // floor
    w.byte(DemoWriter::inBlock(447, 0), 0);       // sensor faults: outside, top, floor
    w.byte(DemoWriter::inBlock(448, 0), 0);
    w.byte(DemoWriter::inBlock(449, 0), 0);
    w.byte(DemoWriter::inBlock(256, 0), 0);       // outside humidity %

    // Alarm limits of the outside temperature.
    w.tenths(DemoWriter::inBlock(48, 0), -30.0);  // "Untertemperatur"
    w.tenths(DemoWriter::inBlock(49, 0), 50.0);   // "Übertemperatur"
    w.byte(DemoWriter::inBlock(50, 0), 120);      // frost pre-warning, minutes
    w.tenths(DemoWriter::inBlock(51, 0), -30.0);  // "Untertemperatur Oben"
    w.tenths(DemoWriter::inBlock(52, 0), -30.0);  // "Untertemperatur Boden"

    // The outside temperature of the last 24 hours: 16.5 °C at midnight,
    // 13.5 °C at 04:15, 39.7 °C at 10:50, 22.2 °C on average.
    w.dayCurve(DemoWriter::inBlock(54, 0), TemperatureDay{165, 51, 135, 130, 397});

    // Storm levels, the roof temperature (no roof sensor fitted) and frost
    // ventilation.
    for (int entry = 207; entry <= 209; ++entry)
        w.byte(DemoWriter::inBlock(entry, 0), 0);
    w.tenths(DemoWriter::inBlock(214, 0), 32.0);
}

// Weather station: current light, the light curve, sunrise and sunset, a
// calm day, and the controller's expectation of the outside temperature
// (none: the expected values are not available).
void FillWeatherStation(DemoWriter &w)
{
    w.word(DemoWriter::at(27), 2793); // 27 930 lux
    w.byte(DemoWriter::at(443), 0);   // light sensor fault
    // Dark until 04:35 and after 22:15, 77 650 lux at 10:45: a short bright
    // spell in a dim day, about 308 kilolux-hours in the 24 hours, and near
    // the current light at the controller's time (13:45).
    w.dayCurve(DemoWriter::at(28), LightDay{55, 129, 268, 7765, 12.25});
    w.packedTime(DemoWriter::at(29), 4, 53, 20);
    w.packedTime(DemoWriter::at(30), 22, 8, 50);

    w.word(DemoWriter::at(32), 0);    // wind speed, 0.1 m/s
    w.byte(DemoWriter::at(33), 0);    // wind direction: north
    // Today's and yesterday's maximum: direction, speed and time, all 0.
    for (int entry : {34, 35})
        w.fill(DemoWriter::at(entry), DemoWriter::at(entry) + 6, 0);

    w.word(DemoWriter::at(87), 0);    // deviation from the expected temperature
    w.word(DemoWriter::at(89), 0);    // expected outside temperature
    w.byte(DemoWriter::at(462), 0);   // roof sensor fault
}

// Storm and frost ventilation (controller-wide block): normal mode, half
// open vents close from 12 m/s, fully from 15 m/s, the side vents from
// 15 m/s; ten minutes' hold time, no windward/leeward delay; storm
// ventilation ends above 35 °C, frost ventilation starts at 0,5 °C.
void FillStormVentilation(DemoWriter &w)
{
    w.byte(DemoWriter::at(194), 0);      // mode "Normal"
    w.tenths(DemoWriter::at(195), 12.0); // level 1 ("halb"), m/s
    w.tenths(DemoWriter::at(196), 15.0); // level 2 ("voll")
    w.tenths(DemoWriter::at(197), 0.0);  // level 3: none
    w.tenths(DemoWriter::at(198), 0.0);  // level 4: none
    w.tenths(DemoWriter::at(199), 0.0);  // open the leeward side from: no
    w.tenths(DemoWriter::at(200), 0.0);  // close the rain side from: no
    w.tenths(DemoWriter::at(201), 15.0); // side vents
    w.tenths(DemoWriter::at(202), 35.0); // storm ventilation off above °C
    w.byte(DemoWriter::at(203), 10);     // hold time, minutes
    w.byte(DemoWriter::at(204), 0);      // windward/leeward delay: automatic
    w.tenths(DemoWriter::at(205), 0.5);  // frost ventilation, °C
}

// The three weekly time programs (controller-wide block): all times 00:00.
void FillTimePrograms(DemoWriter &w)
{
    for (int entry = 116; entry <= 118; ++entry)
        w.fill(DemoWriter::at(entry), DemoWriter::at(entry) + 13, 0);
}

} // namespace demo
