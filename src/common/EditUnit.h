#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QtGlobal>

#include <optional>

// Value formats and input parsing shared by every window: the pass globals
// of the field bindings, link resolution, the controller's enumerations as
// text, the packed date and time layouts, and locale-aware number parsing.
// Numbers are always formatted and parsed with the default QLocale's decimal
// separator (the system's, unless a test pins another).

// ---- Pass globals of the field bindings ---------------------------------

enum EditPass { EditClear = 0, EditShow = 1, EditShowAgain = 2, EditReadBack = 3, EditIdle = 4 };

extern int EditMode;          // an EditPass; EditIdle whenever no pass runs
extern bool ItemPresent;      // the variable about to be bound exists
extern bool InputError;       // a read-back failed during the pass
extern QString InputErrorText;

// Display selectors for the whole run (the weather window cycles them).
extern int WindUnit;          // 0 m/s, 1 Beaufort, 2 km/h, 3 knots
extern int HumidityUnit;      // 0..4, see HumidityText

// ---- Links, bits, percentages, configuration facts ----------------------

// Resolves a HouseMatrix link byte for unit `own`: 0 = absent (ItemPresent
// false, result 0), 1..64 = that unit's block, above 64 = the own block.
int LinkIndex(int link, int own);

// Copies bit `bit` (0..7) of source into destination; higher bits do nothing.
void CopyBit(quint8 source, quint8 &destination, int bit);

// a x 100 / b truncated; -1 when b is 0.
int Percent(int a, int b);

// The house has misting: its HouseMatrix misting row is set, or one of the
// configured misting valves stands in it.
bool HouseHasMisting(int house);

// The controller program's variant from ProgramName: 5 special ("SONDER",
// "EXTRA"), 4 orchids, 3 garden centre (no time programs), 2 azaleas, else 1.
int ControllerVariant();

// ---- Numbers ------------------------------------------------------------

// Rounds to the nearest integer, halves to the even neighbour.
double RoundHalfEven(double value);

// A real number in the locale's format (no group separators); nullopt for
// empty text, letters, a lone separator, or a value out of double's range.
std::optional<double> ParseReal(const QString &text);

// A whole number in the locale's format; nullopt for fractions, letters,
// empty text and numbers beyond 64 bits.
std::optional<qint64> ParseWholeNumber(const QString &text);

// Fixed notation with the locale's decimal separator.
QString FormatReal(double value, int decimals);

// ---- Time and date ------------------------------------------------------

// "hh:nn"; empty for an invalid date-time (a failed clock read).
QString TimeToText(const QDateTime &dateTime);
QString TimeToText(const QTime &time);

// m div 60 and m mod 60 as "%2d:%2d" with blanks shown as 0: 75 -> "01:15".
QString MinutesToText(int minutes);

// A real number in the locale's format means hours; otherwise hours and two
// minute digits around the first ":" (else "/", else "."). nullopt for
// anything else.
std::optional<double> TextToHours(const QString &text);

// TextToHours in whole minutes (rounded); nullopt also for negative times and
// for times beyond the int range.
std::optional<int> TextToMinutes(const QString &text);

// Packed controller layouts: time = hour << 16 | minute << 8 | second,
// date = weekday << 24 | (year - 2000) << 16 | month << 8 | day.
// The unpacking routines give an invalid value where the controller's
// bytes form no valid time or date.
QTime PackedTimeToDateTime(quint32 packed);
QDate PackedDateToDateTime(quint32 packed);
quint32 DateTimeToPackedDate(const QDate &date);

// ---- Enumerations -------------------------------------------------------

QString ModeName(int code);               // operating-mode letter -> short name
QString DirectionShortName(int code);     // 0..15 clockwise from north
QString DirectionName(int code);
QString VentSideName(int orientation);    // low four bits of the house orientation
QString OppositeVentSideName(int orientation);

// Speed in m/s in the unit WindUnit selects.
QString WindSpeedText(double speed);
int BeaufortNumber(double speed);

// A moisture quantity of rh % at t °C in the unit HumidityUnit selects.
QString HumidityText(double relativeHumidity, double temperature);
