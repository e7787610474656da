// The demo picture of the weather station and the outside values of the
// controller-wide block.
#include "controller/DemoWriter.h"

namespace demo {

// Controller-wide block (house number 0): outside values.
void FillOutside(DemoWriter &w)
{
    w.tenths(DemoWriter::inBlock(43, 0), 32.0);   // outside temperature
    w.word(DemoWriter::inBlock(44, 0), 47);       // temperature sum
    // The outside temperature of the last 24 hours: 16.5 °C at midnight,
    // 13.5 °C at 04:15, 39.7 °C at 10:50, 22.2 °C on average.
    w.dayCurve(DemoWriter::inBlock(54, 0), TemperatureDay{165, 51, 135, 130, 397});
}

// Weather station: current light, the light curve, sunrise and sunset.
void FillWeatherStation(DemoWriter &w)
{
    w.word(DemoWriter::at(27), 2793); // 27 930 lux
    // Dark until 04:35 and after 22:15, 77 650 lux at 10:45.
    w.dayCurve(DemoWriter::at(28), LightDay{55, 129, 268, 7765});
    w.packedTime(DemoWriter::at(29), 4, 53, 20);
    w.packedTime(DemoWriter::at(30), 22, 8, 50);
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
