#pragma once

// The tools the parts of the demo picture are written with. Each part of the
// controller has a file of its own (DemoHouses.cpp, DemoWeather.cpp,
// DemoWater.cpp, DemoHeatPlant.cpp, DemoSystem.cpp); DemoValues.cpp calls
// them in turn. Only the demo data set includes this header.

#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace demo {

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
        ring(address, 2, value);
    }

    // A day curve of 288 samples of `sampleBytes` (2 a signed word, 1 a
    // byte), its slot k the value of the time of day k x 5 min. The writer
    // keeps the day model, so a running clock can write the days to come.
    template<typename SlotValue>
    void ring(int address, int sampleBytes, SlotValue value)
    {
        DemoRing ring{address, sampleBytes, std::function<int(int)>(value)};
        for (int slot = 0; slot < DaySlots; ++slot)
            writeSample(ring, slot, value(slot));
        m_rings.push_back(std::move(ring));
    }
    const std::vector<DemoRing> &rings() const { return m_rings; }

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

    void writeSample(const DemoRing &ring, int slot, int value)
    {
        if (ring.sampleBytes == 1)
            byte(ring.address + slot, value);
        else
            word(ring.address + 2 * slot, value);
    }

    MemoryImage &m_image;
    std::vector<bool> m_written;
    std::vector<DemoRing> m_rings;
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
// on, rising and falling along powers of sines to `peak` at `peakSlot`. The
// power decides how much light the day gathers: 2 gives a broad bright day,
// larger powers a short bright spell in a dim day.
struct LightDay
{
    int dawnSlot;
    int peakSlot;
    int duskSlot;
    int peak;
    double power = 2;

    int operator()(int slot) const
    {
        if (slot <= dawnSlot || slot >= duskSlot)
            return 0;
        const double phase = slot <= peakSlot
                ? double(slot - dawnSlot) / (peakSlot - dawnSlot)
                : double(duskSlot - slot) / (duskSlot - peakSlot);
        const double s = std::sin(std::numbers::pi / 2 * phase);
        return std::max(1, int(std::lround(peak * std::pow(s, power))));
    }
};

// The parts of the picture, in the order they are written.
void FillOutside(DemoWriter &w);
void FillHouses(DemoWriter &w);
void FillHouseGlobals(DemoWriter &w);
void FillWeatherStation(DemoWriter &w);
void FillStormVentilation(DemoWriter &w);
void FillTimePrograms(DemoWriter &w);
void FillWater(DemoWriter &w);
void FillHeatPlant(DemoWriter &w);
void FillClock(DemoWriter &w);
void FillAlarms(DemoWriter &w);
void FillStorageRegions(DemoWriter &w);
void FillIdentity(DemoWriter &w);
void FillUnusedTail(DemoWriter &w);

} // namespace demo
