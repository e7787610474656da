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

} // namespace demo
