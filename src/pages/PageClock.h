#pragma once

#include <QDateTime>

#include <functional>

// The PC's clock as the pages see it (refresh intervals); tests set their own.
QDateTime PageNow();
void SetPageClock(std::function<QDateTime()> clock); // empty = the system clock
