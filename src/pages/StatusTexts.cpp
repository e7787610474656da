/*
 * Turns decoded controller values into the status texts that the house window and the weather
 * station share, and clears a temperature sum in the controller. Times and day lengths pass
 * through validSecond first, so the -1 that a PackedTime row decodes to never reaches QTime.
 * ResetTemperatureSum asks the user, runs its own transfer, and changes the caller's record only
 * when EndTransferReported returns true.
 */
#include "pages/StatusTexts.h"

#include "common/EditUnit.h"
#include "common/MessageService.h"
#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "link/TransferLog.h"
#include "pages/DayCurve.h"

#include <QLocale>
#include <QTime>

namespace {

bool validSecond(double second)
{
    // A second counts only inside [0, DaySeconds). The -1 that stands for an invalid PackedTime
    // fails this check.
    return second >= 0 && second < DaySeconds;
}

QString hoursAndMinutes(int seconds)
{
    // Callers pass a value within one day: either a checked second or a day length that has
    // already been brought into range.
    return TimeToText(QTime::fromMSecsSinceStartOfDay(seconds * 1000));
}

} // namespace

QString TimeOfDayText(double secondOfDay)
{
    return validSecond(secondOfDay) ? hoursAndMinutes(int(secondOfDay)) : QStringLiteral("00:00");
}

QString DayLengthText(double sunriseSecond, double sunsetSecond)
{
    if (!validSecond(sunriseSecond) || !validSecond(sunsetSecond))
        return {};
    // Example: sunrise 21600 (6:00) and sunset 66600 (18:30) give 45000 s, shown as 12:30. A
    // negative difference means the day crosses midnight.
    int length = int(sunsetSecond) - int(sunriseSecond);
    if (length < 0)
        length += DaySeconds;
    return hoursAndMinutes(length);
}

QString TemperatureSumText(double sum, double startJulianDay)
{
    // The negated comparison also treats a NaN start as having no sum, not only 0 or a negative
    // value.
    if (!(startJulianDay > 0))
        return QStringLiteral("Keine Temperatursumme  ");
    // The start is held as a Julian day; the qint64 cast drops any fraction.
    const QDate start = QDate::fromJulianDay(qint64(startJulianDay));
    return QStringLiteral("Temperatursumme %1 °C    ab %2")
            .arg(FormatReal(sum, 0), QLocale().toString(start, QLocale::ShortFormat));
}

QString HeatEnergyText(int floorArea, double watts, double wattHours)
{
    // No area means no text, which also keeps case 0 from dividing by zero.
    if (floorArea == 0)
        return {};
    switch (HeatUnit) {
    case 0:
        return QStringLiteral("Heizenergie %1 W/m²  ").arg(FormatReal(watts / floorArea, 0));
    case 1:
        // The heat flow goes from W to kW and is rounded by FormatReal to no decimals; the area
        // follows as a plain integer.
        return QStringLiteral("Heizenergie %1 KW / %2 m²  ").arg(FormatReal(watts / 1000, 0)).arg(floorArea);
    case 2:
        // The only number of the program shown with its thousands grouped.
        return QStringLiteral("Heizenergie %1 KWh in 24h  ").arg(QLocale().toString(wattHours / 1000, 'f', 0));
    default:
        return {};
    }
}

int NextUnit(int unit, int last)
{
    // Example with last 2: 0 gives 1, 1 gives 2, 2 gives 0. A negative or too large selector
    // starts again at 0.
    return unit >= last || unit < 0 ? 0 : unit + 1;
}

bool ResetTemperatureSum(const VarRow &sum, const VarRow &start, const Place &place, UnitRecord &record,
                         const QDate &today)
{
    if (ShowMessage(MessageKind::Question, QStringLiteral("Temperatursumme löschen ?"), MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return false;
    TransferLog(QStringLiteral("Temperatursumme löschen"), true);
    BeginTransfer(ControllerAddress, 2, QStringLiteral("Temperatursumme löschen..."));
    // The values are written only if the link opened. Either way, EndTransferReported decides what
    // is returned.
    if (!LinkFailed()) {
        WriteWord(RowAddress(sum, place), 0);
        WriteLong(RowAddress(start, place), DateTimeToPackedDate(today));
    }
    if (!EndTransferReported())
        return false;
    // The record changes only after a transfer that succeeded, so a failed link leaves the shown
    // values as they were.
    record[sum] = 0;
    // The copy keeps the start as a Julian day, like PackedDate decoding does, while the
    // controller received the packed date.
    record[start] = double(today.toJulianDay());
    return true;
}
