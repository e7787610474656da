/*
 * Converts run times between hours, typed text and the controller's byte pair; typed text goes
 * through TextToHours and then DurationBytesFromHours.
 */
#include "common/DurationBytes.h"

#include "common/EditUnit.h"

#include <algorithm>

DurationBytes DurationBytesFromHours(double hours)
{
    const double limited = std::clamp(hours, 0.0, MaxDurationHours);
    const int totalMinutes = int(RoundHalfEven(limited * 60.0));
    // 100 minutes gives {2, 40}; 120 minutes gives {3, 0}, which the next step turns into {2, 60}.
    DurationBytes bytes{totalMinutes / 60 + 1, totalMinutes % 60};
    if (bytes.minutes == 0) {
        bytes.hours -= 1;
        bytes.minutes = 60;
    }
    return bytes;
}

std::optional<DurationBytes> DurationBytesFromText(const QString &text)
{
    const std::optional<double> hours = TextToHours(text);
    if (!hours)
        return std::nullopt;
    return DurationBytesFromHours(*hours);
}

RemainingTime RemainingTimeOf(const DurationBytes &bytes)
{
    // minutes / 60 adds back the hour spent on a minutes byte of 60: {2, 60} gives 2 + 1 - 1 = 2 h
    // 0 min.
    return {bytes.hours + bytes.minutes / 60 - 1, bytes.minutes % 60};
}
