#pragma once

#include "shell/QuietReading.h"

#include <functional>

// Runs a reading of the program's own (the history's collection, the alarm
// watch) to its end, one exchange after the other as its timer would:
// starts it unless it runs, and calls `beforeStep` with the number of
// exchanges so far before each. Returns the exchanges it took.
inline int ReadToEnd(QuietReading &reading, const std::function<void(int)> &beforeStep = {})
{
    reading.start();
    int exchanges = 0;
    while (reading.running() && exchanges < 10000) {
        if (beforeStep)
            beforeStep(exchanges);
        reading.step();
        ++exchanges;
    }
    return exchanges;
}
