#include "DemoValues.h"

#include "ControllerAccess.h"
#include "ControllerImage.h"
#include "VarUnit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The picture is written as named values at the addresses of the demo
// address table, one function per part of the controller. A window that
// needs more demo values adds them to its own section below.

namespace {

constexpr int DaySlots = 288; // five-minute slots of a day curve

class DemoWriter
{
public:
    explicit DemoWriter(MemoryImage &image) : m_image(image) {}

    // Address of an absolute entry.
    static int at(int entry) { return DemoVarAddressTable[size_t(entry)]; }
    // Address of a block-relative entry in block `block` (0 = controller-wide).
    static int inBlock(int entry, int block)
    {
        return block * DemoVarAddressTable[HouseBlockPagesEntry] * 256 + at(entry);
    }

    void byte(int address, int value) { m_image.setByte(address, quint8(value)); }
    void word(int address, int value) { m_image.setWord(address, quint16(value)); }
    void longValue(int address, quint32 value) { m_image.setLong(address, value); }
    // A temperature in °C as the controller's signed word in tenths.
    void tenths(int address, double celsius)
    {
        m_image.setSignedWord(address, qint16(std::lround(celsius * 10)));
    }
    void text(int address, const QString &s) { m_image.setString(address, ToControllerText(s)); }
    void fill(int from, int to, quint8 value)
    {
        for (int a = from; a <= to; ++a)
            m_image.setByte(a, value);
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
    MemoryImage &m_image;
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

// The four house blocks: live values, areas and the day curves.
void fillHouses(DemoWriter &w)
{
    const double temperatures[] = {32.6, 32.7, 32.7, 33.7};
    const int curveMinimum[] = {153, 154, 155, 154};
    const int curveMaximum[] = {436, 438, 440, 437};
    for (int h = 1; h <= 4; ++h) {
        w.tenths(DemoWriter::inBlock(43, h), temperatures[h - 1]);
        w.word(DemoWriter::inBlock(119, h), 1000);   // floor area m²
        w.word(DemoWriter::inBlock(120, h), 1200);   // surface area m²
        w.word(DemoWriter::inBlock(121, h), 75);     // K value, 7.5 W/m²
        w.byte(DemoWriter::inBlock(256, h), 50);     // relative humidity %
        w.tenths(DemoWriter::inBlock(74, h), 5.0);   // heating set point
        w.tenths(DemoWriter::inBlock(106, h), 3.0);  // top heating set point
        w.word(DemoWriter::inBlock(233, h), 180);    // energy screen run time s
        w.word(DemoWriter::inBlock(234, h), 180);    // energy screen position s
        w.word(DemoWriter::inBlock(251, h), 180);    // second screen run time s
        w.word(DemoWriter::inBlock(252, h), 180);    // second screen position s
        // About 19.2 °C at midnight, the minimum near 04:10, the maximum at 10:45.
        w.dayCurve(DemoWriter::inBlock(54, h),
                   TemperatureDay{192, 50, curveMinimum[h - 1], 129, curveMaximum[h - 1]});
    }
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
