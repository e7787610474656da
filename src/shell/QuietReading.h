#pragma once

#include "shell/HistoryCollection.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// What the program reads from the controller on its own, behind the user's
// back (the history's collection, the alarm watch): now and then a reading of
// several exchanges, one exchange at a time, each a quiet transfer of its own
// (no window locked, no progress shown, no messages let through while it
// runs), back to the program between them. It starts no exchange while any
// transfer runs, so a command of the user's waits at most for one exchange
// and is never refused. It only reads, and it never shows a box: what it did,
// or why it failed and when it tries again, goes to `onState` (the status
// bar).
//
// A reading is the subclass's: begin() sets it up, exchange() does one
// exchange inside the quiet transfer, afterExchange() takes it and says
// whether more are to come. A failed exchange ends the reading.
class QuietReading : public QObject
{
    Q_OBJECT

public:
    using ControllerSource = HistoryCollection::ControllerSource;

    explicit QuietReading(ControllerSource controller, QObject *parent = nullptr);

    // A reading every `minutes` minutes (0: never on its own).
    void setIntervalMinutes(int minutes);
    // Begins a reading now when none runs (and a controller is there).
    void start();
    bool running() const { return m_running; }

    // One exchange of the running reading; false when none runs, a transfer
    // runs (it then waits) or the reading has ended. The reading goes on by
    // itself between the program's events; tests call it directly.
    bool step();

    // What the status bar says: the reading's own text when it is done, or
    // why it failed and when it tries again. Empty texts are not told.
    std::function<void(const QString &text)> onState;
    // Minutes to the next try after a failure.
    void setRetryMinutes(int minutes) { m_retryMinutes = minutes; }

protected:
    // A reading that finds the controller moved on while it read (its ring,
    // its positions) is read again, this many times at most.
    static constexpr int MostTries = 3;
    // A time in the status texts: "14:05".
    static QString TimeOfDay(const QDateTime &time) { return time.toString(QStringLiteral("HH:mm")); }

    // A reading begins; false when there is nothing to read.
    virtual bool begin() = 0;
    // One exchange, inside the quiet transfer (the line holds when it is called).
    virtual void exchange() = 0;
    // After an exchange that held: true while more are to come.
    virtual bool afterExchange() = 0;
    // The status text of a reading that is done (may be empty).
    virtual QString doneText() = 0;
    // The status text of a failed reading, the link's words and the time of the next try.
    virtual QString failedText(const QString &linkError, const QString &nextTry) = 0;

    std::optional<HistoryController> controller() const;

private:
    void scheduleStep(int milliseconds);
    void finish(const QString &text, int retryMinutes);

    ControllerSource m_controller;
    QTimer m_interval;
    QTimer m_stepTimer;
    bool m_running = false;
    int m_retryMinutes = 30;
};
