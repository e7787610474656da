/*
 * Reads every day curve the controller keeps as a quiet reading, one layout after another. For
 * each layout, step 0 reads the controller clock and steps 1 to n x CurveBlocks each read one
 * block. The last step reads the clock again. afterExchange then compares the two clocks: a whole
 * set goes to the history collection; otherwise the layout is read again, up to MostTries times,
 * before the next one. A false return from afterExchange ends the collection.
 */
#include "shell/HistoryCollector.h"

#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "pages/HouseLinks.h"
#include "pages/PageClock.h"
#include "pages/plant/KesselData.h"

namespace {

// Every curve set the controller keeps, as the windows read them.
QList<DayCurveLayout> AllLayouts()
{
    // The weather layout always comes first, so the list is not empty and begin returns true.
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

} // namespace

HistoryCollector::HistoryCollector(HistoryCollection &collection, ControllerSource controller, QObject *parent)
    : QuietReading(std::move(controller), parent), m_collection(collection)
{
}

bool HistoryCollector::begin()
{
    m_layouts = AllLayouts();
    m_layout = 0;
    m_step = 0;
    m_tries = 0;
    return !m_layouts.isEmpty();
}

void HistoryCollector::exchange()
{
    const DayCurveLayout &layout = m_layouts[m_layout];
    // For 2 curves, step k from 1 to 2 x CurveBlocks reads curve (k-1)/CurveBlocks, block
    // (k-1)%CurveBlocks, and step 2 x CurveBlocks + 1 reads the clock again.
    const int blocks = int(layout.size()) * CurveBlocks;
    if (m_step == 0) {
        m_reading = DayCurveReading();
        m_reading.series.resize(size_t(layout.size()));
    }
    // Cleared so that a block step leaves no earlier clock for afterExchange to compare.
    m_clock = QDateTime();
    if (m_step == 0 || m_step == blocks + 1)
        m_clock = ReadControllerClock();
    else
        ReadDayCurveBlock(layout, (m_step - 1) / CurveBlocks, (m_step - 1) % CurveBlocks, m_reading);
}

bool HistoryCollector::afterExchange()
{
    const DayCurveLayout &layout = m_layouts[m_layout];
    const int blocks = int(layout.size()) * CurveBlocks;
    if (m_step == 0) {
        m_firstClock = m_clock;
        ++m_step;
        return true;
    }
    if (m_step <= blocks) {
        ++m_step;
        return true;
    }
    // The ring as it was while the clock stood in one slot: kept; read
    // again otherwise.
    const QDateTime &clock = m_clock;
    // Both clocks must be valid and fall in the same slot of the same date; a slot change means
    // the ring moved during the read.
    const bool whole = clock.isValid() && m_firstClock.isValid()
                       && SlotOfSecond(SecondOfDay(clock)) == SlotOfSecond(SecondOfDay(m_firstClock))
                       && clock.date() == m_firstClock.date();
    if (whole) {
        m_reading.clock = clock;
        DayCurveSet set(int(layout.size()));
        set.apply(m_reading);
        m_collection.collect(layout, set);
    }
    // A layout that is not read whole within MostTries tries is skipped this time, and its curves
    // are not collected.
    if (whole || ++m_tries >= MostTries) {
        ++m_layout;
        m_tries = 0;
    }
    m_step = 0;
    return m_layout < int(m_layouts.size());
}

QString HistoryCollector::doneText()
{
    return QStringLiteral("Verlauf gesammelt um %1.").arg(TimeOfDay(PageNow()));
}

QString HistoryCollector::failedText(const QString &linkError, const QString &nextTry)
{
    return QStringLiteral("Verlauf nicht gesammelt: %1. Nächster Versuch um %2.").arg(linkError, nextTry);
}
