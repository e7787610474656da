#pragma once

#include <QDateTime>
#include <QtGlobal>

class MemoryImage;

// Time passing in a memory picture laid out for the demo address table (the
// demo controller, and the controller gc7emu plays): the clock moves on, and
// the ring of every day curve is written slot by slot, as the controller
// writes the slot of the current time, from the demo's own day model (the
// curves of the demo picture, a little warmer or cooler, brighter or duller
// from day to day). Nothing else of the picture changes. Without it the
// picture stands still at its time, as the program and its tests know it.

// The clock of a picture (8 bytes at the clock address + 2: second, minute,
// hour, weekday 1 = Monday … 7 = Sunday, day, month, year − 2000, unused);
// invalid when the bytes do not form a date and time.
QDateTime PictureClock(const MemoryImage &image);

// Lets `seconds` pass in the picture: the clock, with its weekday, and every
// slot from the one of the old time to the one of the new time (a day's at
// most). A picture whose clock is invalid is left alone (false).
bool AdvancePictureTime(MemoryImage &image, qint64 seconds);

// Real time made controller time: `speed` controller seconds to a real one.
class ClockPace
{
public:
    ClockPace(int speed, qint64 startMilliseconds) : m_speed(speed), m_start(startMilliseconds) {}

    // The controller seconds due at `nowMilliseconds` (real time on the same
    // count as the start) that were not handed out before.
    qint64 due(qint64 nowMilliseconds);
    int speed() const { return m_speed; }

private:
    int m_speed;
    qint64 m_start;
    qint64 m_given = 0;
};
