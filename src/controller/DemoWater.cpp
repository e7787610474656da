// The demo picture of misting, irrigation and fertiliser. The demo controller
// has four misting valves and four irrigation sections (see the
// configuration), each in the block of the house of its number. Every valve
// rests: no misting mode, no irrigation program, no run state; they are
// written all the same, so that another part of the picture that lands on
// them is reported.
#include "controller/DemoWriter.h"

namespace demo {

namespace {

// Misting: mode, day and night interval, spray duration, the start word.
void fillMisting(DemoWriter &w, int valve)
{
    for (int entry = 332; entry <= 335; ++entry)
        w.byte(DemoWriter::inBlock(entry, valve), 0);
    w.word(DemoWriter::inBlock(335, valve) + 1, 0);
}

// Irrigation: program, eight start times, period, light sum, maximum
// interval, fill, watering and pause times, repetitions, fertilisers, then
// run state, phase, minutes left, light sum reached, days since watering.
void fillIrrigation(DemoWriter &w, int valve)
{
    w.byte(DemoWriter::inBlock(346, valve), 0);
    for (int day = 0; day < 8; ++day)
        w.byte(DemoWriter::inBlock(347, valve) + day, 0);
    w.byte(DemoWriter::inBlock(348, valve), 0);
    w.byte(DemoWriter::inBlock(348, valve) + 1, 0);
    for (int entry = 349; entry <= 360; ++entry)
        w.byte(DemoWriter::inBlock(entry, valve), 0);
}

} // namespace

void FillWater(DemoWriter &w)
{
    for (int valve = 1; valve <= 4; ++valve) {
        fillMisting(w, valve);
        fillIrrigation(w, valve);
    }
    // Misting is switched on in house 1, where the valves stand.
    for (int house = 1; house <= 4; ++house)
        w.byte(DemoWriter::inBlock(336, house), house == 1 ? 1 : 0);

    // Fertiliser, for the whole plant: no line flush, fertiliser A may be
    // drawn by hand from 06:00 to 18:00; no irrigation command pending.
    w.byte(DemoWriter::at(365), 0);
    w.quarterHours(DemoWriter::at(366), 6, 0);
    w.quarterHours(DemoWriter::at(366) + 1, 18, 0);
    w.byte(DemoWriter::at(367), 1);
    w.byte(DemoWriter::at(363), 0);
}

} // namespace demo
