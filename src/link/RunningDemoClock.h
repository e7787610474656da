#pragma once

#include "controller/DemoClock.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// The demo controller with a running clock (gc7comm --speed N): once a second
// the controller time that passed since the last tick, `speed` seconds to a
// real one, goes into the demo picture (AdvancePictureTime), so the windows'
// curves fill as on a controller. It waits while a transfer runs, so a load
// or refresh reads one time; while the program works on a serial line the
// demo picture stands (and the time passed meanwhile is dropped).
class RunningDemoClock : public QObject
{
    Q_OBJECT

public:
    // `now` counts real milliseconds; by default from the clock's start.
    explicit RunningDemoClock(int speed, std::function<qint64()> now = {}, QObject *parent = nullptr);

    // One tick: what the timer does each second; tests call it directly.
    void tick();

private:
    std::function<qint64()> m_now;
    QElapsedTimer m_elapsed;
    ClockPace m_pace;
    QTimer m_timer;
};
