#pragma once

#include <QString>

#include <optional>

// A run time as the controller counts it down in a pair of bytes: the hours
// byte holds the remaining whole hours + 1 (0 = not running), the minutes
// byte the minutes of the started hour, 1 … 60. The special temperatures of
// a house and the manual ventilation keep their run time this way.
struct DurationBytes
{
    int hours = 0;
    int minutes = 0;
    bool operator==(const DurationBytes &) const = default;
};

// The longest run time the controller takes.
constexpr double MaxDurationHours = 240;

// The pair for a run time in hours, limited to 0 … 240 hours. The time is
// taken in whole minutes first (rounded), so 1:40 is 100 minutes and not 99
// by floating error: hours byte = minutes div 60 + 1, minutes byte = minutes
// mod 60, a minutes byte of 0 being written as 60 of the hour before.
// 0 hours gives 0 / 60.
DurationBytes DurationBytesFromHours(double hours);

// The pair for a typed run time: hours as a real number ("1,5") or hours and
// minutes ("1:30", "1/30", "1.30" where the point is no decimal separator);
// nullopt for text that is no time.
std::optional<DurationBytes> DurationBytesFromText(const QString &text);

// The time left that a pair stands for, in whole hours and minutes.
struct RemainingTime
{
    int hours = 0;
    int minutes = 0;
    bool operator==(const RemainingTime &) const = default;
};
RemainingTime RemainingTimeOf(const DurationBytes &bytes);
