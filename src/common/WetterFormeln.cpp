/*
 * Computes moisture quantities of air in Magnus form: every pressure, humidity and deficit value
 * is SaturationVapourPressure or SaturationHumidity of t scaled by rh/100, and DewPoint works the
 * relation backwards from rh and t.
 */
#include "common/WetterFormeln.h"

#include <algorithm>
#include <cmath>

double SaturationVapourPressure(double t)
{
    return 611.0 * std::exp(17.62 * t / (243.12 + t));
}

double SaturationHumidity(double t)
{
    return SaturationVapourPressure(t) / (0.45 * t + 126.0);
}

double VapourPressure(double rh, double t)
{
    return SaturationVapourPressure(t) * rh / 100.0;
}

double AbsoluteHumidity(double rh, double t)
{
    return SaturationHumidity(t) * rh / 100.0;
}

double SaturationDeficitPa(double rh, double t)
{
    return SaturationVapourPressure(t) * (1.0 - rh / 100.0);
}

double SaturationDeficit(double rh, double t)
{
    return SaturationHumidity(t) * (1.0 - rh / 100.0);
}

double DewPoint(double rh, double t)
{
    constexpr double a = 17.5043;
    constexpr double b = 241.2;
    // rh is clamped to 1..100 before the logarithm, so rh 0 cannot give log(0); at rh 100 l is 0.
    const double l = std::log(std::clamp(rh, 1.0, 100.0) / 100.0);
    const double c = t + b;
    return (b * l + 4222.03716 * t / c) / (a - l - a * t / c);
}
