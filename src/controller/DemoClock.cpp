#include "controller/DemoClock.h"

#include "controller/ControllerImage.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int SlotSeconds = 300;
constexpr int RingSlots = 288;

int clockAddress()
{
    return DemoVarAddressTable[ClockAddressEntry] + 2;
}

void setClock(MemoryImage &image, const QDateTime &time)
{
    const int address = clockAddress();
    const QDate date = time.date();
    const QTime clock = time.time();
    const int bytes[7] = {clock.second(), clock.minute(), clock.hour(), date.dayOfWeek(),
                          date.day(), date.month(), date.year() - 2000};
    for (int i = 0; i < 7; ++i)
        image.setByte(address + i, quint8(bytes[i]));
}

// How much warmer (brighter) than the demo's day the model runs at a time:
// two slow swings of a few per cent over days, so no two days are alike,
// smooth, so midnight makes no step, and none at the demo picture's own
// time, so its curves go on from where they stand.
double dayFactor(const QDateTime &time)
{
    static const QDateTime demoTime = [] {
        const qint64 seconds = PictureClock(DemoDataSet()).toSecsSinceEpoch();
        return QDateTime::fromSecsSinceEpoch(seconds - seconds % SlotSeconds, Qt::UTC);
    }();
    const double days = double(demoTime.msecsTo(time)) / 86400000.0;
    const double turn = 2 * std::numbers::pi;
    return 1 + 0.05 * std::sin(turn * days / 4.3) + 0.03 * std::sin(turn * days / 1.9);
}

void writeSlot(MemoryImage &image, const DemoRing &ring, int slot, double factor)
{
    const double value = std::round(ring.value(slot) * factor);
    if (ring.sampleBytes == 1) {
        image.setByte(ring.address + slot, quint8(std::clamp(value, 0.0, 255.0)));
    } else {
        image.setSignedWord(ring.address + 2 * slot, qint16(std::clamp(value, -32768.0, 32767.0)));
    }
}

} // namespace

QDateTime PictureClock(const MemoryImage &image)
{
    const int address = clockAddress();
    const QDate date(2000 + image.byte(address + 6), image.byte(address + 5), image.byte(address + 4));
    const QTime time(image.byte(address + 2), image.byte(address + 1), image.byte(address));
    if (!date.isValid() || !time.isValid())
        return {};
    // The controller knows no time zone; neither does its arithmetic here.
    return QDateTime(date, time, Qt::UTC);
}

bool AdvancePictureTime(MemoryImage &image, qint64 seconds)
{
    const QDateTime from = PictureClock(image);
    if (!from.isValid() || seconds < 0)
        return false;
    if (seconds == 0)
        return true;
    const QDateTime to = from.addSecs(seconds);
    setClock(image, to);

    // The slots the controller wrote on the way: from the start of the old
    // time's slot to the new time's, the last day's of them at most.
    const qint64 fromSlot = from.toSecsSinceEpoch() / SlotSeconds;
    const qint64 toSlot = to.toSecsSinceEpoch() / SlotSeconds;
    for (qint64 n = std::max(fromSlot, toSlot - RingSlots + 1); n <= toSlot; ++n) {
        const QDateTime slotTime = QDateTime::fromSecsSinceEpoch(n * SlotSeconds, Qt::UTC);
        const int slot = slotTime.time().msecsSinceStartOfDay() / 1000 / SlotSeconds;
        const double factor = dayFactor(slotTime);
        for (const DemoRing &ring : DemoRings())
            writeSlot(image, ring, slot, factor);
    }
    return true;
}

qint64 ClockPace::due(qint64 nowMilliseconds)
{
    const qint64 total = std::max<qint64>(0, nowMilliseconds - m_start) * m_speed / 1000;
    if (total <= m_given)
        return 0;
    const qint64 step = total - m_given;
    m_given = total;
    return step;
}
