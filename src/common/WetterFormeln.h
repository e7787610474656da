#pragma once

// Moisture quantities of air at relative humidity rh (%) and temperature t (°C),
// Magnus form. Only DewPoint limits rh (to 1..100); above 100 % the deficits
// come out negative.

double SaturationVapourPressure(double t);        // Pa
double SaturationHumidity(double t);              // g/m³
double VapourPressure(double rh, double t);       // Pa
double AbsoluteHumidity(double rh, double t);     // g/m³
double SaturationDeficitPa(double rh, double t);  // Pa
double SaturationDeficit(double rh, double t);    // g/m³
double DewPoint(double rh, double t);             // °C
