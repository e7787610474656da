/*
 * Drives the demo picture's clock from a one-second timer, feeding the time that the pace reports
 * due on each tick into the demo controller image.
 */
#include "link/RunningDemoClock.h"

#include "controller/ControllerImage.h"
#include "link/CommUnit.h"

RunningDemoClock::RunningDemoClock(int speed, std::function<qint64()> now, QObject *parent)
    : QObject(parent), m_now(std::move(now)), m_pace(speed, 0)
{
    if (!m_now) {
        m_elapsed.start();
        m_now = [this] { return m_elapsed.elapsed(); };
    }
    // Re-created once `m_now` exists, so the pace starts counting from the real time at
    // construction instead of zero.
    m_pace = ClockPace(speed, m_now());
    connect(&m_timer, &QTimer::timeout, this, &RunningDemoClock::tick);
    m_timer.start(1000);
}

void RunningDemoClock::tick()
{
    if (TransferActive())
        return;
    const qint64 seconds = m_pace.due(m_now());
    if (DemoMode && ControllerImage)
        AdvancePictureTime(*ControllerImage, seconds);
}
