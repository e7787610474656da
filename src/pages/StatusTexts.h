#pragma once

#include "pages/VarTable.h"

#include <QDate>
#include <QString>

// Status texts that the house window and the weather station word alike,
// with the locale's number and date formats; and the reset of a temperature
// sum. No widgets: the windows put the texts into their status fields.

// A time of day held as its second (PackedTime): "hh:nn"; a time the
// controller's bytes did not form (-1) shows as "00:00".
QString TimeOfDayText(double secondOfDay);

// Sunset minus sunrise as "hh:nn"; empty when either is no valid time. A
// sunset before the sunrise (a day across midnight) counts on into the next
// day, so the length is never negative.
QString DayLengthText(double sunriseSecond, double sunsetSecond);

// "Temperatursumme %.0f °C    ab <short date>" while the sum has a start
// date (a Julian day above 0), else "Keine Temperatursumme  ".
QString TemperatureSumText(double sum, double startJulianDay);

// The heating energy of a floor area (m²) with the heat flow now (W) and the
// energy of the last 24 hours (Wh), in the unit HeatUnit selects:
// 0 "Heizenergie %.0f W/m²  ", 1 "Heizenergie %.0f KW / %d m²  ",
// 2 "Heizenergie %.0n KWh in 24h  " (thousands grouped). Empty without area.
QString HeatEnergyText(int floorArea, double watts, double wattHours);

// The selectors the windows cycle with a click on their texts: the next
// value, back to 0 after `last`.
int NextUnit(int unit, int last);

// "Temperatursumme löschen": after the question, a transfer of its own that
// writes 0 to the sum and `today` (packed, with its weekday) to its start, at
// the place of a block. When the link held, the record takes both and true
// is returned; otherwise the link error is reported and the record keeps its
// values. Nothing happens, and false is returned, when the user says No.
bool ResetTemperatureSum(const VarRow &sum, const VarRow &start, const Place &place, UnitRecord &record,
                         const QDate &today);
