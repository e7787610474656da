#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

// The monotonic clock in nanoseconds: the same for the measuring process and
// the measured one.
inline long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Tells the measuring process on standard output when the main window's event
// loop first turns ("first-turn") and when it first turns after the window
// has been painted in full ("painted"), each with the monotonic clock, then
// ends the run. A window may come to its first turn before it has painted
// anything (a bare window does): the second mark is when it is really up.
class StartMarks : public QObject
{
public:
    explicit StartMarks(QWidget &mainWindow) : QObject(&mainWindow)
    {
        mainWindow.installEventFilter(this);
        QTimer::singleShot(0, this, [] { say("first-turn"); });
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [] {
                say("painted");
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    static void say(const char *mark)
    {
        std::printf("%s %lld\n", mark, MonotonicNanoseconds());
        std::fflush(stdout);
    }

    bool m_painted = false;
};
