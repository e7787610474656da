#pragma once

#include "shell/HistoryCollection.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

// The history's own collection: every few hours (and once soon after the
// program started on a controller) it reads every day curve the controller
// keeps – the weather station's, each house's, each boiler's and the buffer's
// – and hands each to the history collection, so a console that runs once a
// day keeps a history without gaps even when nobody opens the windows.
//
// It shares the line with the user: one exchange at a time (a block of one
// hour of one curve, or the controller clock), each a quiet transfer of its
// own (no lock, no progress, no messages let through while it runs), and
// back to the program between them. It starts no exchange while any
// transfer runs, so a command of the user's waits at most for one exchange.
// A curve whose ring moved on while it was read (the clock's slot before and
// after differs) is read again. It never shows a box: a failed collection
// says so through `onState` (the status bar) and is tried again later.
class HistoryCollector : public QObject
{
    Q_OBJECT

public:
    using ControllerSource = HistoryCollection::ControllerSource;

    HistoryCollector(HistoryCollection &collection, ControllerSource controller = ConnectedController,
                     QObject *parent = nullptr);

    // Every `hours` hours (0: never on its own).
    void setIntervalHours(int hours);
    // Begins a collection now when none runs (and a controller is there).
    void collectNow();
    bool running() const { return m_layout >= 0; }

    // One exchange of the running collection; false when none runs or a
    // transfer runs (it then waits). The collection goes on by itself between
    // the program's events; tests call it directly.
    bool step();

    // What the status bar says: "Verlauf gesammelt um 14:05", or why not.
    std::function<void(const QString &text)> onState;
    // Minutes to the next try after a failure.
    void setRetryMinutes(int minutes) { m_retryMinutes = minutes; }

private:
    void scheduleStep(int milliseconds);
    void finished(const QString &text, int nextMinutes);

    HistoryCollection &m_collection;
    ControllerSource m_controller;
    QTimer m_interval;
    QTimer m_stepTimer;
    QList<DayCurveLayout> m_layouts;
    int m_layout = -1;     // the layout being read, -1: none
    int m_step = 0;        // 0: the clock first, 1 … n x 24: the blocks, then the clock again
    int m_tries = 0;       // reads of this layout
    DayCurveReading m_reading;
    QDateTime m_firstClock;
    int m_retryMinutes = 30;
};
