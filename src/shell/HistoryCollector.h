#pragma once

#include "shell/HistoryCollection.h"
#include "shell/QuietReading.h"

#include <QDateTime>

#include <functional>

// The history's own collection: every few hours (and once soon after the
// program started on a controller) it reads every day curve the controller
// keeps – the weather station's, each house's, each boiler's and the buffer's
// – and hands each to the history collection, so a console that runs once a
// day keeps a history without gaps even when nobody opens the windows.
//
// It shares the line with the user as a quiet reading (QuietReading): one
// exchange at a time, a block of one hour of one curve or the controller
// clock. A curve whose ring moved on while it was read (the clock's slot
// before and after differs) is read again. A failed collection says so in
// the status bar and is tried again later.
class HistoryCollector : public QuietReading
{
    Q_OBJECT

public:
    HistoryCollector(HistoryCollection &collection, ControllerSource controller = ConnectedController,
                     QObject *parent = nullptr);

    // Every `hours` hours (0: never on its own).
    void setIntervalHours(int hours) { setIntervalMinutes(hours * 60); }
    // Begins a collection now when none runs (and a controller is there).
    void collectNow() { start(); }

protected:
    bool begin() override;
    void exchange() override;
    bool afterExchange() override;
    QString doneText() override;
    QString failedText(const QString &linkError, const QString &nextTry) override;

private:
    HistoryCollection &m_collection;
    QList<DayCurveLayout> m_layouts;
    int m_layout = 0;      // the layout being read
    int m_step = 0;        // 0: the clock first, 1 … n x 24: the blocks, then the clock again
    int m_tries = 0;       // reads of this layout
    DayCurveReading m_reading;
    QDateTime m_clock;     // read by the last exchange, when it read the clock
    QDateTime m_firstClock;
};
