/*
 * Gives the pages the current time from an installed function, or else from the system clock.
 */
#include "pages/PageClock.h"

namespace {
std::function<QDateTime()> g_clock;
}

QDateTime PageNow()
{
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

void SetPageClock(std::function<QDateTime()> clock)
{
    g_clock = std::move(clock);
}
