#pragma once

#include "controller/VarUnit.h"
#include "pages/FieldRules.h"
#include "pages/FieldTable.h"
#include "pages/houses/HouseData.h"

#include <QString>

#include <optional>
#include <span>

// The weather station as data: the station's own variables, the order in
// which its status is read, its alarm limits with their fields, and the
// texts of its status. The values live in the shared WeatherStatus record
// (Records.h); the per-house areas and heating energy it sums up in the
// houses' slots of the house record. No widgets: the weather window and the
// detail information window show what this computes.
//
// The station's temperatures, sum, humidity and alarm limits are variables
// of the controller-wide block (block 0) with the house-relative entries of
// the house tables (HouseVariable); rain, storm level 1 and frost
// ventilation are the house tables' global status values. The rest belongs
// to the station and is described here.

// The station's own variables by their VarAddressTable entries.
enum WeatherEntry {
    LightLevel = 27,        // tens of lux
    LightSensorDefect = 443,
    Sunrise = 29,           // packed time
    Sunset = 30,
    WindSpeed = 32,         // 0.1 m/s
    WindDirection = 33,     // 0..15 from north, clockwise
    StormLevel2Active = 207,
    StormLevel3Active = 208,
    StormLevel4Active = 209,
    RoofTemperature = 214,
    RoofSensorDefect = 462,
    OutsideDeviation = 87,  // from the expected outside temperature
    OutsideExpected = 89,   // the expected outside temperature
};

// The outside values are the house variables of the controller-wide block.
constexpr int OutsideTemperature = RoomTemperature;
constexpr int OutsideSensorDefect = RoomSensorDefect;
constexpr int OutsideHumidity = RelativeHumidity;

// The station's own variables: light and its sensor fault, sunrise and
// sunset, wind speed and direction, the wind maxima of today (entry 34) and
// yesterday (35) with their direction (plus 0), speed (plus 1) and time
// (plus 3), the storm levels 2 to 4, the roof temperature with its fault, the
// deviation from and the expected outside temperature. Throws
// std::out_of_range for any other entry.
const VarRow &WeatherVariable(int entry, int plus = 0);

// The entries of a wind maximum record.
constexpr int WindMaxToday = 34;
constexpr int WindMaxYesterday = 35;
enum WindMaxField { WindMaxDirection = 0, WindMaxSpeed = 1, WindMaxTime = 3 };

// The station's sensors as the configuration fits them; the roof sensor is
// the lone byte of HouseMatrix.
bool SensorFitted(SensorChannel sensor);
bool RoofSensorFitted();

// ---- Reading -----------------------------------------------------------------

// The progress count the controller's software announces for the load:
// 4 per house and 42, whatever is fitted or already known.
int WeatherLoadSteps();

// Reads the station in the controller's order: the temperatures, humidity
// and sum, the expected values, per house its floor and surface area (only
// while their copies are 0) and heating power and energy, then light, sun,
// wind, storm, rain, roof and frost, last the alarm limits. Every value is
// read whether or not its sensor is fitted. RowFilter::StatusOnly is the
// refresh: neither areas nor alarm limits.
void ReadWeatherStatus(RowFilter filter);

// ---- The alarm limits ------------------------------------------------------------

// Edit1 "Untertemperatur", Edit2 "Übertemperatur", Edit3 the frost
// pre-warning minutes (Button3 "Keine"), Edit4 and Edit5 the lower limits
// at the top and the floor, in write order, at block 0 of WeatherStatus.
std::span<const PageRow> WeatherAlarmRows();
// The group of the alarm rows.
constexpr int WeatherAlarmGroup = 0;

// The progress count the controller's software announces for the
// transfer of the five limits and the clock.
constexpr int WeatherTransferSteps = 8;

// An alarm field is enabled only with its sensor (the outside sensor for
// Edit1 … Edit3, the top sensor for Edit4, the floor sensor for Edit5); its
// value is written all the same. The rules read no unit.
std::span<const FieldRule> WeatherAlarmPresenceRules();

// A lower limit must lie at least 5,0 °C below the upper one. The limits
// are kept in tenths by the controller and compared so: 9,9 and 5,0 pass
// with 4,9.
bool LimitsPlausible(double under, double over);

// ---- Texts -------------------------------------------------------------------------

// The status texts of the weather window, each empty where its rule gives
// none, and all of them empty while nothing is loaded.
struct WeatherTexts
{
    // "Temperaturen"
    QString temperature, top, floor, humidity, humidityQuantity, expected, deviation, temperatureSum, heatEnergy;
    // "Licht"
    QString light, sunrise, sunset, dayLength;
    // "Wind"
    QString windSpeed, windDirection, maximumToday, maximumYesterday, stormLevel, rain, roofTemperature,
            frostVentilation;
};
WeatherTexts MakeWeatherTexts(bool loaded);

// The heating energy of all houses together (HeatUnit decides the unit).
QString StationHeatEnergyText();

// "Maximum heute …" / "Maximum gestern …" of a wind maximum record:
// "<label> %s %.1f m/s  um %s  " with a direction name (empty for a
// direction beyond 15), or "<label> %.1f m/s  um %s  " without one.
QString WindMaximumText(const QString &label, int entry, const std::optional<QString> &direction);

// The highest active storm level, "Sturm Stufe n" (no trailing blanks), or
// empty when none is active.
QString StormLevelText();
