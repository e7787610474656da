/*
 * Runs a reading of the controller in small steps between the user's transfers. start checks for a
 * controller and calls begin, then a zero-delay single-shot timer calls step. step does one
 * exchange inside a quiet transfer and asks afterExchange whether to go on. The interval timer
 * starts a new run; finish ends a run, reports its text and can schedule a retry.
 */
#include "shell/QuietReading.h"

#include "common/Options.h"
#include "link/CommUnit.h"
#include "pages/PageClock.h"

QuietReading::QuietReading(ControllerSource controller, QObject *parent)
    : QObject(parent), m_controller(std::move(controller))
{
    m_stepTimer.setSingleShot(true);
    connect(&m_stepTimer, &QTimer::timeout, this, [this] {
        if (step())
            scheduleStep(0);
    });
    connect(&m_interval, &QTimer::timeout, this, &QuietReading::start);
}

void QuietReading::setIntervalMinutes(int minutes)
{
    if (minutes <= 0) {
        m_interval.stop();
        return;
    }
    const int ms = minutes * 60 * 1000;
    // Restarting only on a change keeps a repeated call with the same value from starting the
    // countdown over.
    if (!m_interval.isActive() || m_interval.interval() != ms)
        m_interval.start(ms);
}

std::optional<HistoryController> QuietReading::controller() const
{
    return m_controller ? m_controller() : std::nullopt;
}

void QuietReading::start()
{
    // A run already going is not restarted, so the interval timer or a retry cannot overlap it.
    if (m_running || !controller() || !begin())
        return;
    m_running = true;
    scheduleStep(0);
}

void QuietReading::scheduleStep(int milliseconds)
{
    m_stepTimer.start(milliseconds);
}

void QuietReading::finish(const QString &text, int retryMinutes)
{
    m_running = false;
    if (retryMinutes > 0)
        QTimer::singleShot(retryMinutes * 60 * 1000, this, &QuietReading::start);
    if (onState && !text.isEmpty())
        onState(text);
}

bool QuietReading::step()
{
    if (!m_running)
        return false;
    // Waits in 100 ms turns while the user's transfer runs, without ending the run.
    if (TransferActive()) {
        scheduleStep(100); // the user's transfer first
        return false;
    }
    if (!controller()) {
        finish(QString(), 0);
        return false;
    }
    BeginQuietTransfer(ControllerAddress);
    if (!LinkFailed())
        exchange();
    EndTransfer();
    if (LinkFailed()) {
        const QDateTime next = PageNow().addSecs(qint64(m_retryMinutes) * 60);
        finish(failedText(LinkErrorText(), TimeOfDay(next)), m_retryMinutes);
        return false;
    }
    if (afterExchange())
        return true;
    finish(doneText(), 0);
    return false;
}
