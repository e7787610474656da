// The demo picture of the heat plant: two ring lines, two boilers (an on/off
// coal boiler and a gas boiler with optimisation) and the buffer storage,
// with their day curves. Boiler variables are arrays of four boilers; the
// ring lines live in the blocks of their numbers.
#include "controller/DemoWriter.h"

namespace demo {

namespace {

// The demo clock stands at 13:48:25: the curves end in slot 165 at the
// value the sensor shows now, yesterday's values follow after it.
constexpr int NowSlot = 13 * 12 + 48 / 5;

// A day of a plant temperature in whole °C: `now` at the current slot, up
// to `swing` lower across the day, with a smaller ripple on top.
struct PlantDay
{
    double now;
    double swing;
    double ripple = 1.5;

    int operator()(int slot) const
    {
        const double turn = 2 * std::numbers::pi * (slot - NowSlot) / DaySlots;
        const double value = now - swing * (1 - std::cos(turn)) / 2 + ripple * std::sin(2 * turn);
        return std::clamp(int(std::lround(value)), 0, 255);
    }
};

template<typename SlotValue>
void byteCurve(DemoWriter &w, int address, SlotValue value)
{
    w.ring(address, 1, value);
}

// Ring lines 1 and 2: both on supply sensor 13 and return sensor 12, no
// mixer configured; ring 1 pumps while heating, ring 2 at a full mixer.
void fillRingLines(DemoWriter &w)
{
    const struct
    {
        int pumpMode;
        int reserve;
        int mixerRunTime;
    } rings[2] = {{3, 5, 120}, {2, 10, 150}};
    for (int r = 1; r <= 2; ++r) {
        w.tenths(DemoWriter::inBlock(379, r), 2.0);  // set temperature
        w.tenths(DemoWriter::inBlock(377, r), 72.3); // supply
        w.tenths(DemoWriter::inBlock(378, r), 61.0); // return
        w.byte(DemoWriter::inBlock(463, r), 0);      // supply sensor fault
        w.byte(DemoWriter::inBlock(464, r), 0);      // return sensor fault
        w.byte(DemoWriter::inBlock(380, r), rings[r - 1].reserve);
        w.byte(DemoWriter::inBlock(381, r), rings[r - 1].pumpMode);
        w.word(DemoWriter::inBlock(383, r), rings[r - 1].mixerRunTime);
        w.word(DemoWriter::inBlock(384, r), 0);      // mixer position
    }
    w.byte(DemoWriter::at(417), 10); // pump overrun, minutes
    // PlantFlags: both daily exercise switches (bits 0, 1), "Heiztemperaturen
    // absenken" (bit 2) and "Pufferspeicher entladen" (bit 5).
    w.byte(DemoWriter::at(418), 0b00100111);
}

// Boiler k's element of an array entry: bytes one apart, words two.
int byteOf(int entry, int k)
{
    return DemoWriter::at(entry) + (k - 1);
}

int wordOf(int entry, int k)
{
    return DemoWriter::at(entry) + 2 * (k - 1);
}

// Boiler 1 "Kohlekessel": on/off, switched on, at rest just now ("Kessel
// aus"), its shut-off valve closed (0 of 30 s). Boiler 2 "Gaskessel":
// "Optimierung mit Absenkung", stage 1 on the net, the valve at 12 of 60 s.
void fillBoilers(DemoWriter &w)
{
    const struct Boiler
    {
        double supply, ret, set;
        int program, outsideLimit, stage;
        int powers[3];
        int base, minimum, maximum, reserve, heatUp, minRun;
        int mixOn, idle, returnProtect, supplyProtect, followOn, wasteHeat, supplyAlarm, returnAlarm;
        int valvePosition, valveRunTime;
    } boilers[2] = {
        {92.9, 81.7, 0.0, 1, 0, 0, {0, 50, 100}, 40, 50, 90, 5, 15, 2, 55, 20, 50, 60, 70, 95, 98, 40, 0, 30},
        {78.4, 66.5, 75.0, 9, 45, 5, {120, 240, 360}, 45, 55, 85, 5, 20, 3, 50, 25, 45, 60, 0, 90, 95, 35, 12, 60},
    };
    for (int k = 1; k <= 2; ++k) {
        const Boiler &b = boilers[k - 1];
        w.tenths(wordOf(396, k), b.supply);
        w.tenths(wordOf(397, k), b.ret);
        w.byte(byteOf(398, k), b.program);
        w.byte(byteOf(399, k), b.outsideLimit); // °C + 30; 0 = with the heating
        for (int stage = 0; stage < 3; ++stage)
            w.word(wordOf(400 + stage, k), b.powers[stage]);
        const int settings[] = {b.base, b.minimum, b.maximum, b.reserve, b.heatUp, b.minRun, b.mixOn, b.idle,
                                b.returnProtect, b.supplyProtect, b.followOn, b.wasteHeat};
        for (int i = 0; i < 12; ++i)
            w.byte(byteOf(403 + i, k), settings[i]);
        w.byte(byteOf(416, k), b.supplyAlarm);
        w.byte(byteOf(415, k), b.returnAlarm);
        w.tenths(wordOf(426, k), b.set);
        w.byte(byteOf(427, k), b.stage);
        w.word(wordOf(435, k), b.valvePosition);
        w.word(wordOf(436, k), b.valveRunTime);
        w.byte(byteOf(466, k), 0);
        w.byte(byteOf(467, k), 0);
        byteCurve(w, DemoWriter::at(428) + DaySlots * (k - 1), PlantDay{b.supply, 14});
        byteCurve(w, DemoWriter::at(429) + DaySlots * (k - 1), PlantDay{b.ret, 12});
    }
    // The heating system (no sensor of its own configured) and the
    // optimisation start "Auto".
    w.byte(DemoWriter::at(431), 0);
    w.tenths(DemoWriter::at(432), 45.0);
    w.byte(DemoWriter::at(433), 0);
    w.tenths(DemoWriter::at(434), 50.0);
}

// The buffer storage: a charging tank ("K") of 50 m³, closed just now, the
// layers falling from 92.9 °C at the top to 52.4 °C; its connections see
// the boiler's and the ring's temperatures.
void fillBuffer(DemoWriter &w)
{
    const double temperatures[12] = {92.9, 81.7, 71.3, 60.1, 92.9, 81.7, 71.3, 60.1, 52.4, 52.4, 52.4, 52.4};
    for (int i = 0; i < 12; ++i) {
        w.tenths(DemoWriter::at(500) + 2 * i, temperatures[i]);
        w.byte(DemoWriter::at(471) + i, 0);
        // The absent layers 6 to 8 hold a constant value.
        const bool measured = i < 9;
        byteCurve(w, DemoWriter::at(501) + DaySlots * i,
                  PlantDay{temperatures[i], measured ? 10.0 - i : 0.0, measured ? 1.0 : 0.0});
    }
    w.byte(DemoWriter::at(508), 0);       // state: closed
    w.tenths(DemoWriter::at(507), 0.0);   // set temperature
    w.tenths(DemoWriter::at(509), 0.0);   // degrees used
    w.byte(DemoWriter::at(502), 60);      // charge from °C
    w.byte(DemoWriter::at(503), 0);       // set temperature: "Auto"
    w.byte(DemoWriter::at(504), 85);      // overcharge from °C
    w.byte(DemoWriter::at(505), 0);       // heat off from, to: quarter hours
    w.byte(DemoWriter::at(505) + 1, 0);
    w.word(DemoWriter::at(506), 50);      // volume m³
    w.byte(DemoWriter::at(510), 0);       // no quick button yet
}

} // namespace

void FillHeatPlant(DemoWriter &w)
{
    fillRingLines(w);
    fillBoilers(w);
    fillBuffer(w);
}

} // namespace demo
