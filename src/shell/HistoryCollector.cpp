#include "shell/HistoryCollector.h"

#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "pages/HouseLinks.h"
#include "pages/PageClock.h"
#include "pages/plant/KesselData.h"

namespace {

// A curve read while its ring moved on is read again, this many times at most.
constexpr int MostTries = 3;

// Every curve set the controller keeps, as the windows read them.
QList<DayCurveLayout> AllLayouts()
{
    QList<DayCurveLayout> layouts{DayCurveLayouts::Weather()};
    for (int house = 1; house <= HouseUnits(); ++house)
        layouts.append(DayCurveLayouts::House(house));
    if (BoilerPresent) {
        for (int boiler = 1; boiler <= BoilerUnits(); ++boiler)
            layouts.append(DayCurveLayouts::Boiler(boiler));
    }
    if (BufferPresent)
        layouts.append(DayCurveLayouts::Buffer());
    return layouts;
}

QString TimeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

} // namespace

HistoryCollector::HistoryCollector(HistoryCollection &collection, ControllerSource controller, QObject *parent)
    : QObject(parent), m_collection(collection), m_controller(std::move(controller))
{
    m_stepTimer.setSingleShot(true);
    connect(&m_stepTimer, &QTimer::timeout, this, [this] {
        if (step())
            scheduleStep(0);
    });
    connect(&m_interval, &QTimer::timeout, this, &HistoryCollector::collectNow);
}

void HistoryCollector::setIntervalHours(int hours)
{
    if (hours <= 0) {
        m_interval.stop();
        return;
    }
    const int ms = hours * 3600 * 1000;
    if (!m_interval.isActive() || m_interval.interval() != ms)
        m_interval.start(ms);
}

void HistoryCollector::collectNow()
{
    if (running() || !m_controller || !m_controller())
        return;
    m_layouts = AllLayouts();
    m_layout = 0;
    m_step = 0;
    m_tries = 0;
    scheduleStep(0);
}

void HistoryCollector::scheduleStep(int milliseconds)
{
    m_stepTimer.start(milliseconds);
}

void HistoryCollector::finished(const QString &text, int nextMinutes)
{
    m_layout = -1;
    m_layouts.clear();
    if (nextMinutes > 0)
        QTimer::singleShot(nextMinutes * 60 * 1000, this, &HistoryCollector::collectNow);
    if (onState)
        onState(text);
}

bool HistoryCollector::step()
{
    if (!running())
        return false;
    if (TransferActive()) {
        scheduleStep(100); // the user's transfer first
        return false;
    }
    if (!m_controller || !m_controller() || m_layout >= int(m_layouts.size())) {
        finished(QString(), 0);
        return false;
    }
    const DayCurveLayout &layout = m_layouts[m_layout];
    const int blocks = int(layout.size()) * CurveBlocks;
    if (m_step == 0) {
        m_reading = DayCurveReading();
        m_reading.series.resize(size_t(layout.size()));
    }
    BeginQuietTransfer(ControllerAddress);
    QDateTime clock;
    if (!LinkFailed()) {
        if (m_step == 0 || m_step == blocks + 1)
            clock = ReadControllerClock();
        else
            ReadDayCurveBlock(layout, (m_step - 1) / CurveBlocks, (m_step - 1) % CurveBlocks, m_reading);
    }
    EndTransfer();
    if (LinkFailed()) {
        const QDateTime next = PageNow().addSecs(qint64(m_retryMinutes) * 60);
        finished(QStringLiteral("Verlauf nicht gesammelt: %1. Nächster Versuch um %2.")
                         .arg(LinkErrorText(), TimeText(next)),
                 m_retryMinutes);
        return false;
    }
    if (m_step == 0) {
        m_firstClock = clock;
        ++m_step;
        return true;
    }
    if (m_step <= blocks) {
        ++m_step;
        return true;
    }
    // The ring as it was while the clock stood in one slot: kept; read
    // again otherwise.
    const bool whole = clock.isValid() && m_firstClock.isValid()
                       && SlotOfSecond(SecondOfDay(clock)) == SlotOfSecond(SecondOfDay(m_firstClock))
                       && clock.date() == m_firstClock.date();
    if (whole) {
        m_reading.clock = clock;
        DayCurveSet set(int(layout.size()));
        set.apply(m_reading);
        m_collection.collect(layout, set);
    }
    if (whole || ++m_tries >= MostTries) {
        ++m_layout;
        m_tries = 0;
    }
    m_step = 0;
    if (m_layout >= int(m_layouts.size())) {
        finished(QStringLiteral("Verlauf gesammelt um %1.").arg(TimeText(PageNow())), 0);
        return false;
    }
    return true;
}
