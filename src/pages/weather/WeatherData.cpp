/*
 * Describes the weather station's variables and reads them in one fixed order, together with the
 * per-house area and heat rows and the weather alarm settings; it then formats the readings for
 * display. StationRows is the table behind WeatherVariable, and readOrder lists which rows are
 * read at block 0 into WeatherStatus and which are read once per house into the house records.
 * MakeWeatherTexts and the text helpers only read those records, so their output reflects the last
 * ReadWeatherStatus. Which texts appear depends on the sensor channels in ControllerConfig.
 */
#include "pages/weather/WeatherData.h"

#include "common/EditUnit.h"
#include "common/Options.h"
#include "pages/Records.h"
#include "pages/StatusTexts.h"
#include "pages/houses/HouseData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace vars;

constexpr unsigned StationStatus = Global | Status;

// The station's own variables. Storm levels, the roof temperature and its
// fault lie in the controller-wide block, the others anywhere: all of them
// are read at their table address.
const VarRow StationRows[] = {
    Marked(Lux10(LightLevel), StationStatus),
    Marked(Byte(LightSensorDefect), StationStatus),
    Marked(PackedTime(Sunrise), StationStatus),
    Marked(PackedTime(Sunset), StationStatus),
    Marked(Tenths(WindSpeed), StationStatus),
    Marked(Byte(WindDirection), StationStatus),
    Marked(Plus(Byte(WindMaxToday), WindMaxDirection), StationStatus),
    Marked(Plus(Tenths(WindMaxToday), WindMaxSpeed), StationStatus),
    Marked(Plus(PackedTime(WindMaxToday), WindMaxTime), StationStatus),
    Marked(Plus(Byte(WindMaxYesterday), WindMaxDirection), StationStatus),
    Marked(Plus(Tenths(WindMaxYesterday), WindMaxSpeed), StationStatus),
    Marked(Plus(PackedTime(WindMaxYesterday), WindMaxTime), StationStatus),
    Marked(Byte(StormLevel2Active), StationStatus), // level 1 is the house tables' global value
    Marked(Byte(StormLevel3Active), StationStatus),
    Marked(Byte(StormLevel4Active), StationStatus),
    Marked(Tenths(RoofTemperature), StationStatus),
    Marked(Byte(RoofSensorDefect), StationStatus),
    Marked(Tenths(OutsideDeviation), StationStatus),
    Marked(Tenths(OutsideExpected), StationStatus),
};

const VarRow &W(int entry, int plus = 0)
{
    return WeatherVariable(entry, plus);
}

// One stretch of the read order: the station's rows at block 0, or rows read
// for every house in turn, each at the house's own block.
struct ReadStep
{
    bool eachHouse;
    std::vector<VarRow> rows;
};

// The five weather alarm settings, each pairing a HouseVariable row with its edit field's name,
// range, caption and unit. A frost warning of zero is shown as Keine through Button3. readOrder
// reads these rows last, at block 0.
const std::vector<PageRow> &alarmRows()
{
    using namespace fields;
    static const std::vector<PageRow> rows = {
        {HouseVariable(AlarmUnderTemperature), Real("Edit1", -500, 500, u"Untertemperatur °C").in(u"°C"), WeatherAlarmGroup},
        {HouseVariable(AlarmOverTemperature), Real("Edit2", 0, 1000, u"Übertemperatur °C").in(u"°C"), WeatherAlarmGroup},
        {HouseVariable(AlarmFrostWarning),
         fields::Byte("Edit3", 0, 240, u"Minuten Frost- Vorwarnung").in(u"Minuten").zero(u"Keine", "Button3"),
         WeatherAlarmGroup},
        {HouseVariable(AlarmUnderTop), Real("Edit4", -500, 500, u"Untertemperatur Oben °C").in(u"°C"), WeatherAlarmGroup},
        {HouseVariable(AlarmUnderFloor), Real("Edit5", -500, 500, u"Untertemperatur Boden °C").in(u"°C"), WeatherAlarmGroup},
    };
    return rows;
}

const std::vector<ReadStep> &readOrder()
{
    // Built once, in this order: the station temperatures and expectation, each house's area and
    // heat rows, then the light, wind, storm, rain, roof and frost rows. A final empty step is
    // then filled with the alarm rows by the loop below, so the alarm table and the read order
    // hold the same rows.
    static const std::vector<ReadStep> order = [] {
        std::vector<ReadStep> steps = {
            {false, {HouseVariable(OutsideTemperature), HouseVariable(OutsideSensorDefect), HouseVariable(TopTemperature), HouseVariable(TopSensorDefect), HouseVariable(FloorTemperature), HouseVariable(FloorSensorDefect), HouseVariable(OutsideHumidity), HouseVariable(TemperatureSum), HouseVariable(TemperatureSumStart), W(OutsideDeviation), W(OutsideExpected), HouseVariable(ExpectedValid)}},
            {true, {HouseVariable(HouseFloorArea), HouseVariable(HouseSurfaceArea), HouseVariable(HouseHeatPower), HouseVariable(HouseHeatEnergy)}},
            {false,
             {W(LightLevel), W(LightSensorDefect), W(Sunrise), W(Sunset), W(WindSpeed), W(WindDirection), W(WindMaxToday, WindMaxDirection),
              W(WindMaxToday, WindMaxSpeed), W(WindMaxToday, WindMaxTime), W(WindMaxYesterday, WindMaxDirection),
              W(WindMaxYesterday, WindMaxSpeed), W(WindMaxYesterday, WindMaxTime), HouseVariable(StormLevel1Active), W(StormLevel2Active), W(StormLevel3Active),
              W(StormLevel4Active), HouseVariable(RainActive), W(RoofTemperature), W(RoofSensorDefect), HouseVariable(FrostVentilationActive)}},
            {false, {}},
        };
        for (const PageRow &row : alarmRows())
            steps.back().rows.push_back(row.var);
        return steps;
    }();
    return order;
}

int houseCount()
{
    // Clamps to 0 to 4, so a configured count outside that range never reads past house 4 or loops
    // a negative number of times.
    return std::clamp(ControllerConfig.HouseCount, 0, 4);
}

QString celsius(QStringView before, double value)
{
    return before.toString() + FormatReal(value, 1) + QStringLiteral(" °C  ");
}

} // namespace

// A linear search by entry and offset. An entry missing from StationRows throws std::out_of_range
// with both numbers in the message.
const VarRow &WeatherVariable(int entry, int plus)
{
    for (const VarRow &row : StationRows) {
        if (row.entry == entry && row.plus == plus)
            return row;
    }
    throw std::out_of_range("weather station: no entry " + std::to_string(entry) + " + " + std::to_string(plus));
}

bool SensorFitted(SensorChannel sensor)
{
    // A channel of 0 means the sensor is not fitted; the enum value indexes SensorChannels
    // directly.
    return ControllerConfig.SensorChannels[size_t(sensor)] != 0;
}

bool RoofSensorFitted()
{
    return ControllerConfig.roofSensorChannel() != 0;
}

int WeatherLoadSteps()
{
    // With 2 houses this announces 4*2+42 = 50 progress steps.
    return 4 * ControllerConfig.HouseCount + 42;
}

// Station steps read at block 0 into WeatherStatus; per-house steps read houses 1 to houseCount()
// into their own records. The filter is passed to every ReadRows call.
void ReadWeatherStatus(RowFilter filter)
{
    for (const ReadStep &step : readOrder()) {
        if (!step.eachHouse) {
            ReadRows(step.rows, 0, WeatherStatus(), filter);
            continue;
        }
        for (int h = 1; h <= houseCount(); ++h)
            ReadRows(step.rows, h, HouseRecord(h), filter);
    }
}

std::span<const PageRow> WeatherAlarmRows()
{
    return alarmRows();
}

// Each rule names the edit fields that exist only when the matching sensor is fitted. The outside
// sensor governs both outside limits and the frost warning.
std::span<const FieldRule> WeatherAlarmPresenceRules()
{
    static const FieldRule rules[] = {
        {{"Edit1", "Edit2", "Edit3"}, [](const RuleInput &) { return SensorFitted(OutsideTempSensor); }},
        {{"Edit4"}, [](const RuleInput &) { return SensorFitted(TopTempSensor); }},
        {{"Edit5"}, [](const RuleInput &) { return SensorFitted(FloorTempSensor); }},
    };
    return rules;
}

// Compares in rounded tenths, so floating-point noise does not decide the result; the upper limit
// must be at least 5.0 above the lower one. Example: 10.0 and 14.96 give 150-50 >= 100, which is
// true, while 14.94 gives 149-50 = 99, which is false.
bool LimitsPlausible(double under, double over)
{
    const qint64 underTenths = std::llround(under * 10);
    const qint64 overTenths = std::llround(over * 10);
    return overTenths - 50 >= underTenths;
}

// Adds up all houses: floor areas are truncated to int per house, and power and energy are each
// multiplied by the surface area. One house with a surface of 1000, power 2 and energy 3 gives
// 2000 and 3000.
QString StationHeatEnergyText()
{
    int area = 0;
    double watts = 0;
    double wattHours = 0;
    for (int h = 1; h <= houseCount(); ++h) {
        const UnitRecord &r = HouseRecord(h);
        const double surface = r.at(HouseSurfaceArea);
        area += int(r.at(HouseFloorArea));
        watts += surface * r.at(HouseHeatPower);
        wattHours += surface * r.at(HouseHeatEnergy);
    }
    return HeatEnergyText(area, watts, wattHours);
}

// The direction is inserted only when one is given. Speed and time come from the entry's
// WindMaxSpeed and WindMaxTime rows in WeatherStatus.
QString WindMaximumText(const QString &label, int entry, const std::optional<QString> &direction)
{
    const UnitRecord &r = WeatherStatus();
    QString text = label + u' ';
    if (direction)
        text += *direction + u' ';
    return text + FormatReal(r.at(entry, WindMaxSpeed), 1) + QStringLiteral(" m/s  um ")
            + TimeOfDayText(r.at(entry, WindMaxTime)) + QStringLiteral("  ");
}

QString StormLevelText()
{
    const UnitRecord &r = WeatherStatus();
    // Counts down so that the highest active level wins. Level n is entry StormLevel1Active + n -
    // 1, so level 3 reads StormLevel1Active + 2. If no level is active, it returns an empty
    // string.
    for (int level = 4; level >= 1; --level) {
        if (r.at(StormLevel1Active - 1 + level) != 0)
            return QStringLiteral("Sturm Stufe %1").arg(level);
    }
    return {};
}

WeatherTexts MakeWeatherTexts(bool loaded)
{
    WeatherTexts t;
    // When nothing is loaded, it returns a default-constructed WeatherTexts.
    if (!loaded)
        return t;
    const UnitRecord &r = WeatherStatus();
    const bool outside = SensorFitted(OutsideTempSensor);
    const bool humidity = SensorFitted(HumiditySensor);
    const QString sensorFault = QStringLiteral("Temperaturfühler defekt  ");
    const double outsideTemperature = r.at(OutsideTemperature);

    if (outside) {
        t.temperature = r.at(OutsideSensorDefect) != 0 ? sensorFault : celsius(u"Temperatur ", outsideTemperature);
        t.temperatureSum = TemperatureSumText(r.at(TemperatureSum), r.at(TemperatureSumStart));
        // The controller's expectation; before version 54 it reports the
        // deviation, later the expected temperature itself.
        if (r.at(ExpectedValid) != 0) {
            double expected = r.at(OutsideExpected);
            double deviation = outsideTemperature - expected;
            // Example: an outside temperature of 10.0 with a reported deviation of 2.0 gives an
            // expected 8.0 on an older controller; a newer one reporting an expected 8.0 gives a
            // deviation of 2.0 through the line above.
            if (ControllerConfig.ControllerVersion < 54) {
                deviation = r.at(OutsideDeviation);
                expected = outsideTemperature - deviation;
            }
            t.expected = celsius(u"Erwartet ", expected);
            t.deviation = celsius(u"Abweichung ", deviation);
        }
    }
    if (SensorFitted(TopTempSensor))
        t.top = r.at(TopSensorDefect) != 0 ? sensorFault : celsius(u"Oben ", r.at(TopTemperature));
    if (SensorFitted(FloorTempSensor))
        t.floor = r.at(FloorSensorDefect) != 0 ? sensorFault : celsius(u"Boden ", r.at(FloorTemperature));
    if (humidity)
        t.humidity = QStringLiteral("Luftfeuchte %1 %  ").arg(FormatReal(r.at(OutsideHumidity), 0));
    // The humidity quantity needs both sensors because it combines the outside humidity with the
    // outside temperature.
    if (outside && humidity)
        t.humidityQuantity = HumidityText(r.at(OutsideHumidity), outsideTemperature) + QStringLiteral("  ");
    if (FunctionPresent[Heizung])
        t.heatEnergy = StationHeatEnergyText();

    if (SensorFitted(LightSensor)) {
        t.light = r.at(LightSensorDefect) != 0 ? QStringLiteral("Lichtfühler defekt  ")
                                 : QStringLiteral("Licht %1 Lux  ").arg(FormatReal(r.at(LightLevel), 0));
        t.sunrise = QStringLiteral("Sonnenaufgang um %1  ").arg(TimeOfDayText(r.at(Sunrise)));
        t.sunset = QStringLiteral("Sonnenuntergang um %1  ").arg(TimeOfDayText(r.at(Sunset)));
        const QString length = DayLengthText(r.at(Sunrise), r.at(Sunset));
        if (!length.isEmpty())
            t.dayLength = QStringLiteral("Tageslänge %1 h  ").arg(length);
    }

    if (SensorFitted(WindSpeedSensor)) {
        t.windSpeed = QStringLiteral("Wind ") + WindSpeedText(r.at(WindSpeed)) + QStringLiteral("  ");
        // The direction of a maximum only with a direction sensor.
        auto shortName = [&r](int entry) -> std::optional<QString> {
            if (!SensorFitted(WindDirectionSensor))
                return std::nullopt;
            return DirectionShortName(int(r.at(entry, WindMaxDirection)));
        };
        t.maximumToday = WindMaximumText(QStringLiteral("Maximum heute"), WindMaxToday, shortName(WindMaxToday));
        t.maximumYesterday =
                WindMaximumText(QStringLiteral("Maximum gestern"), WindMaxYesterday, shortName(WindMaxYesterday));
        const QString storm = StormLevelText();
        if (!storm.isEmpty())
            t.stormLevel = storm + QStringLiteral("  ");
    }
    if (SensorFitted(WindDirectionSensor))
        t.windDirection = DirectionName(int(r.at(WindDirection))) + QStringLiteral("  ");
    if (SensorFitted(RainSensor) && r.at(RainActive) != 0)
        t.rain = QStringLiteral("Regen  ");
    // The frost ventilation flag is looked at only when a roof sensor is fitted.
    if (RoofSensorFitted()) {
        t.roofTemperature = r.at(RoofSensorDefect) != 0 ? QStringLiteral("Dachfühler defekt  ") : celsius(u"Dachtemperatur ", r.at(RoofTemperature));
        if (r.at(FrostVentilationActive) != 0)
            t.frostVentilation = QStringLiteral("Frostablüftung");
    }
    return t;
}
