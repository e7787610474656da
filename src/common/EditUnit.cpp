/*
 * Holds the pass globals shared by the field bindings and the helpers that turn controller values
 * into text and back. Number parsing builds a default QLocale anew on each call and rejects group
 * separators, so in a German locale "1.30" fails as a number and TextToHours reads it as hours and
 * minutes instead. Packed dates and times are unpacked byte by byte into QDate and QTime.
 * Enumeration codes are looked up in switches or tables. The wind and humidity texts read the
 * globals WindUnit and HumidityUnit at call time.
 */
#include "common/EditUnit.h"

#include "common/WetterFormeln.h"
#include "controller/VarUnit.h"

#include <QLocale>

#include <cmath>
#include <limits>

// Starts idle, so no binding pass is assumed before one sets another EditPass.
int EditMode = EditIdle;
bool ItemPresent = false;
bool InputError = false;
QString InputErrorText;
// Both selectors start at 0: wind shows in m/s alone and humidity as dew point until they are
// changed.
int WindUnit = 0;
int HumidityUnit = 0;

namespace {

// The default locale, told to reject group separators: the controller's
// numbers are small, and "6.30" must not read as 630 where the point groups.
QLocale parsingLocale()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    return locale;
}

// Plain decimal digits, at least one.
std::optional<int> digitsValue(const QString &text)
{
    // Empty text is no number, so ":30" fails for its missing hours.
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        // Only ASCII digits count; signs, blanks and the digits of other scripts reject the text.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // The value is held in 64 bits and checked after every digit, so a long run of digits
        // stops before it can overflow int.
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return int(value);
}

} // namespace

int LinkIndex(int link, int own)
{
    // Both branches set ItemPresent, so every call leaves it matching this link.
    if (link == 0) {
        ItemPresent = false;
        return 0;
    }
    ItemPresent = true;
    // Links 1 to 64 name a unit's block directly; 65 and up fall back to `own`, e.g. LinkIndex(70,
    // 3) is 3.
    return link <= 64 ? link : own;
}

void CopyBit(quint8 source, quint8 &destination, int bit)
{
    if (bit < 0 || bit > 7)
        return;
    // For bit 5 the mask is 0x20: only that bit of destination is cleared and then taken from
    // source.
    const quint8 mask = quint8(1u << bit);
    destination = quint8((destination & ~mask) | (source & mask));
}

int Percent(int a, int b)
{
    if (b == 0)
        return -1;
    // The product is formed in 64 bits so a x 100 cannot overflow int; the division truncates, so
    // Percent(2, 3) is 66.
    return int(qint64(a) * 100 / b);
}

bool HouseHasMisting(int house)
{
    // The house's own misting row is checked first; otherwise each valve from 1 to valveTotal is
    // checked for a byte 3 equal to the house number.
    if (ControllerConfig.houseByte(MistingRow, house) != 0)
        return true;
    for (int valve = 1; valve <= ControllerConfig.valveTotal(); ++valve) {
        if (ControllerConfig.valveByte(3, valve) == house)
            return true;
    }
    return false;
}

int ControllerVariant()
{
    const QString name = ControllerConfig.ProgramName.toUpper();
    // Names are compared in upper case, and the first match wins: a name holding both SONDER and
    // ORCHID gives 5.
    if (name.contains(u"SONDER") || name.contains(u"EXTRA"))
        return 5;
    if (name.contains(u"ORCHID"))
        return 4;
    if (name.contains(u"GARTEN"))
        return 3;
    if (name.contains(u"AZAL"))
        return 2;
    return 1;
}

double RoundHalfEven(double value)
{
    const double rounded = std::round(value); // halves away from zero
    // For an exact half, doubling the rounded half lands on the even neighbour: 2.5 gives 2 x
    // round(1.25) = 2, 3.5 gives 4, and -2.5 gives -2.
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return rounded;
}

std::optional<double> ParseReal(const QString &text)
{
    bool ok = false;
    const double value = parsingLocale().toDouble(text.trimmed(), &ok);
    // Infinite and NaN results are refused as well, so every value returned is finite.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> ParseWholeNumber(const QString &text)
{
    bool ok = false;
    // A fraction makes toLongLong fail, so "1,5" is no whole number.
    const qint64 value = parsingLocale().toLongLong(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString FormatReal(double value, int decimals)
{
    // Plain digits like the controller's own display: no thousands grouping.
    QLocale locale;
    // OmitGroupSeparator keeps 1234.5 as "1234,5" in a German locale rather than "1.234,5".
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

QString TimeToText(const QDateTime &dateTime)
{
    return dateTime.isValid() ? TimeToText(dateTime.time()) : QString();
}

QString TimeToText(const QTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("hh:mm")) : QString();
}

QString MinutesToText(int minutes)
{
    // The blank padding of %2d becomes zeros: 75 gives " 1:15" and then "01:15"; 600 gives
    // "10:00".
    return QString::asprintf("%2d:%2d", minutes / 60, minutes % 60).replace(u' ', u'0');
}

std::optional<double> TextToHours(const QString &input)
{
    const QString text = input.trimmed();
    // A plain number is tried first, so "1,5" in a German locale means 1.5 hours and is never
    // split.
    if (const std::optional<double> hours = ParseReal(text))
        return hours;

    // A ':' wins over any '/', and '/' over '.', so "1:30.5" splits at the colon.
    qsizetype separator = text.indexOf(u':');
    if (separator < 0)
        separator = text.indexOf(u'/');
    if (separator < 0)
        separator = text.indexOf(u'.');
    if (separator < 0)
        return std::nullopt;

    const std::optional<int> hours = digitsValue(text.left(separator));
    // At most two characters after the separator count as minutes and the rest is ignored: "1:305"
    // reads as 1 + 30/60 = 1.5 hours.
    const std::optional<int> minutes = digitsValue(text.mid(separator + 1, 2));
    if (!hours || !minutes)
        return std::nullopt;
    return *hours + *minutes / 60.0;
}

std::optional<int> TextToMinutes(const QString &text)
{
    const std::optional<double> hours = TextToHours(text);
    if (!hours)
        return std::nullopt;
    // Hours turn into minutes before rounding: 1.5 hours gives 90, and 1:40 read as 1.6667 hours
    // gives 100.
    const double minutes = RoundHalfEven(*hours * 60.0);
    // A negative number of hours is a number like any other: the field's
    // minimum takes care of it.
    if (minutes < std::numeric_limits<int>::min() || minutes > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(minutes);
}

QTime PackedTimeToDateTime(quint32 packed)
{
    // Bytes 2, 1 and 0 are hour, minute and second; the top byte is ignored, and out-of-range
    // bytes give an invalid QTime.
    return QTime(int(packed >> 16 & 0xFF), int(packed >> 8 & 0xFF), int(packed & 0xFF));
}

QDate PackedDateToDateTime(quint32 packed)
{
    // Years count from 2000, so a year byte of 24 gives 2024; the weekday byte is not read.
    return QDate(2000 + int(packed >> 16 & 0xFF), int(packed >> 8 & 0xFF), int(packed & 0xFF));
}

quint32 DateTimeToPackedDate(const QDate &date)
{
    if (!date.isValid())
        return 0;
    // The weekday, 1 for Monday to 7, goes in the top byte; the year minus 2000 keeps only its low
    // eight bits, so 2024 packs as 24.
    return quint32(date.dayOfWeek()) << 24 | quint32((date.year() - 2000) & 0xFF) << 16
            | quint32(date.month()) << 8 | quint32(date.day());
}

QString ModeName(int code)
{
    // Code 0 is the number zero; every other case is a character code such as 'T'. Unknown codes
    // give an empty string.
    switch (code) {
    case 0: return QStringLiteral("Aus");
    case '1': return QStringLiteral("Entf1");
    case '2': return QStringLiteral("Entf2");
    case '3': return QStringLiteral("Entf3");
    case '4': return QStringLiteral("Entf4");
    case 'A': return QStringLiteral("Abwärme");
    case 'D': return QStringLiteral("Drop");
    case 'E': return QStringLiteral("Entf.");
    case 'F': return QStringLiteral("Frostfr");
    case 'K': return QStringLiteral("Kessel");
    case 'L': return QStringLiteral("Licht");
    case 'M': return QStringLiteral("dAT -");
    case 'N': return QStringLiteral("Nacht");
    case 'O': return QStringLiteral("Opti");
    case 'P': return QStringLiteral("dAT +");
    case 'Q': return QStringLiteral("T=N");
    case 'S': return QStringLiteral("Spar");
    case 'T': return QStringLiteral("Tag");
    case 'W': return QStringLiteral("W.Sum");
    case 'X': return QStringLiteral("Sonder");
    default: return {};
    }
}

namespace {
struct Direction
{
    const char16_t *shortName;
    const char16_t *name;
};
constexpr Direction Directions[16] = {
    {u"N", u"Nord"}, {u"NNO", u"Nord-Nord-Ost"}, {u"NO", u"Nord-Ost"}, {u"ONO", u"Ost-Nord-Ost"},
    {u"O", u"Ost"}, {u"OSO", u"Ost-Süd-Ost"}, {u"SO", u"Süd-Ost"}, {u"SSO", u"Süd-Süd-Ost"},
    {u"S", u"Süd"}, {u"SSW", u"Süd-Süd-West"}, {u"SW", u"Süd-West"}, {u"WSW", u"West-Süd-West"},
    {u"W", u"West"}, {u"WNW", u"West-Nord-West"}, {u"NW", u"Nord-West"}, {u"NNW", u"Nord-Nord-West"},
};

// The side a house's vents face, and the opposite one, by orientation code.
std::pair<QString, QString> ventSides(int orientation)
{
    // Only the low four bits count: 0, 1, 14 and 15 give West/Ost, 2 to 5 give Nord/Süd, 6 to 9
    // give Ost/West, and 10 to 13 give Süd/Nord.
    const int code = orientation & 0x0F;
    if (code <= 1 || code >= 14)
        return {QStringLiteral("West"), QStringLiteral("Ost")};
    if (code <= 5)
        return {QStringLiteral("Nord"), QStringLiteral("Süd")};
    if (code <= 9)
        return {QStringLiteral("Ost"), QStringLiteral("West")};
    return {QStringLiteral("Süd"), QStringLiteral("Nord")};
}
} // namespace

QString DirectionShortName(int code)
{
    // Codes outside 0 to 15 give an empty string instead of reading past the table.
    return code >= 0 && code < 16 ? QString::fromUtf16(Directions[code].shortName) : QString();
}

QString DirectionName(int code)
{
    return code >= 0 && code < 16 ? QString::fromUtf16(Directions[code].name) : QString();
}

QString VentSideName(int orientation)
{
    return ventSides(orientation).first;
}

QString OppositeVentSideName(int orientation)
{
    return ventSides(orientation).second;
}

int BeaufortNumber(double speed)
{
    // Upper class bounds in tenths of m/s (the second is 2.5 m/s, as the
    // controller counts).
    static constexpr int bounds[] = {2, 25, 33, 54, 79, 107, 138, 171, 207,
                                     244, 284, 326, 369, 410, 460, 510, 560};
    // The speed is rounded to tenths and the bounds below it are counted: 3.0 m/s is 30 tenths,
    // past 2 and 25 but not 33, so force 2; 0.2 m/s gives 0; anything above 56.0 m/s gives 17.
    const long tenths = std::lround(speed * 10);
    int number = 0;
    for (int bound : bounds) {
        if (bound >= tenths)
            break;
        ++number;
    }
    return number;
}

QString WindSpeedText(double speed)
{
    const QString ms = FormatReal(speed, 1) + QStringLiteral(" m/s");
    switch (WindUnit) {
    // Unit 0 pads with two blanks; a WindUnit outside 0 to 3 gives empty text.
    case 0: return ms + QStringLiteral("  ");
    case 1: return ms + QStringLiteral(" = WS %1").arg(BeaufortNumber(speed));
    case 2: return ms + QStringLiteral(" = %1 km/h").arg(FormatReal(speed * 3.6, 0));
    case 3: return ms + QStringLiteral(" = %1 Knoten").arg(FormatReal(speed * 1.9455, 0));
    default: return {};
    }
}

QString HumidityText(double rh, double t)
{
    // A HumidityUnit outside 0 to 4 gives empty text.
    switch (HumidityUnit) {
    case 0: return QStringLiteral("Taupunkt %1 °C").arg(FormatReal(DewPoint(rh, t), 1));
    case 1: return QStringLiteral("Sätt.Def. %1 g/m³").arg(FormatReal(SaturationDeficit(rh, t), 1));
    case 2: return QStringLiteral("Absolut %1 g/m³").arg(FormatReal(AbsoluteHumidity(rh, t), 1));
    case 3: return QStringLiteral("Sätt.Def. %1 Pa").arg(FormatReal(SaturationDeficitPa(rh, t), 0));
    case 4: return QStringLiteral("Dampfdruck %1 Pa").arg(FormatReal(VapourPressure(rh, t), 0));
    default: return {};
    }
}
