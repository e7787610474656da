#pragma once

#include "controller/ControllerAccess.h"
#include "pages/VarTable.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <vector>

// The 24-hour day curve, written once for every window that shows one (the
// house window, the weather station's temperature and light, the boilers'
// supply and return, the buffer storage's connections and layers).
//
// The controller records each curve as a ring of 288 samples, one per five
// minutes of the day: slot k holds the value of the time of day k x 5 min.
// It overwrites the slot of the current time, so the slots before it hold
// today's values and the slots after it yesterday's. The program reads a ring
// in full (24 block reads of one hour each), then keeps it current from the
// refresh, slot by slot, as long as it has fallen less than two hours behind.
//
// This header is the arithmetic and the data, without widgets: slots from
// times of day, the controller reads, the catch-up, statistics, the value
// axis and the pixel positions. DayCurveView draws it and handles the mouse.
//
// Times are counted in whole seconds. The controller's clock has no time
// zone and no daylight-saving switch, so neither has the arithmetic on it.
//
// A window with a curve keeps a DayCurveSet in its page copies and uses it so:
//   the day-curve command:   ok = LoadDayCurves(set, layout, "Grafik " + name + " laden");
//                            on !ok raise the window and ReportLinkError(); then the status pass;
//   its refresh transfer:    LoadTime = ReadControllerClock();
//                            update = ReadDayCurveUpdate(set, layout, LoadTime);
//   after EndTransfer():     if (CommitDayCurveUpdate(set, update)) run the day-curve command;
//   the status pass:         DayCurveView::redraw(), the texts from DayCurveTexts.
// Both commits tell the day-curve observer (the program's history) of the
// curves they took.

// ---- The ring ---------------------------------------------------------------

constexpr int DaySlots = 288;
constexpr int SlotSeconds = 300;
constexpr int DaySeconds = 24 * 3600;
constexpr int SlotsPerBlock = 12;    // one block read holds one hour
constexpr int CurveBlocks = DaySlots / SlotsPerBlock;
// The refresh catches up a gap shorter than this; a longer one reloads the curve.
constexpr int CatchUpLimitSeconds = 2 * 3600;

// numerator / denominator (denominator > 0) rounded to the nearest integer,
// halves to the even neighbour, like every rounding of the program.
qint64 RoundedQuotient(qint64 numerator, qint64 denominator);

// The second of the day of a controller time, 0..86399; -1 for an invalid time.
int SecondOfDay(const QDateTime &time);
// A controller time as whole seconds on a running count of days (time zones
// play no part); 0 for an invalid time.
qint64 ControllerSeconds(const QDateTime &time);

// The slot a time of day lies in (truncating): the slot the controller is
// writing at that time, and the one the catch-up reads for it.
int SlotOfSecond(int secondOfDay);
// The slot nearest to a time of day (rounding, halves to even, 24:00 wraps to
// slot 0): where the drawing breaks the line between the newest and the
// oldest value.
int NearestSlotOfSecond(int secondOfDay);

// ---- Where the controller keeps a curve ------------------------------------------

// One ring in the controller memory: the address of slot 0, the width of a
// sample ('W' a signed little-endian word, 'B' an unsigned byte) and how a
// sample becomes a shown value (tenths of °C, tens of lux, whole °C).
struct DayCurveSource
{
    int address = AbsentAddress;
    char width = 'W';
    Encoding encoding = Encoding::Tenths;

    int sampleBytes() const { return width == 'B' ? 1 : 2; }
    int blockLength() const { return SlotsPerBlock * sampleBytes(); }
    int blockAddress(int block) const { return address + block * blockLength(); }
    int slotAddress(int slot) const { return address + slot * sampleBytes(); }
    bool present() const;
    double decode(quint32 raw) const;

    bool operator==(const DayCurveSource &) const = default;
};

// Signed words in tenths of °C (houses, the weather station's temperature).
DayCurveSource TenthsCurve(int address);
// Signed words in tens of lux (the weather station's light).
DayCurveSource LuxCurve(int address);
// Bytes in whole °C (boilers, buffer storage).
DayCurveSource DegreeCurve(int address);

// The curves one load reads, in read order; series i of a DayCurveSet is
// source i.
using DayCurveLayout = QList<DayCurveSource>;

// The rings of this controller, from the variable address table.
namespace DayCurveLayouts {
// The house temperature, entry 54 in the house's own block.
DayCurveLayout House(int house);
// Series 0 the outside temperature (entry 54 of the controller-wide block),
// series 1 the light (entry 28).
enum WeatherSeries { WeatherTemperature = 0, WeatherLight = 1 };
DayCurveLayout Weather();
// Series 0 the supply (entry 428), 1 the return (entry 429) of boiler 1..4.
enum BoilerSeries { BoilerSupply = 0, BoilerReturn = 1 };
DayCurveLayout Boiler(int boiler);
// Series 0..3 the connections T1..T4, 4..11 the layers 1..8 (entry 501).
constexpr int BufferConnection1 = 0;
constexpr int BufferLayer1 = 4;
constexpr int BufferCurveCount = 12;
DayCurveLayout Buffer();
} // namespace DayCurveLayouts

// The progress steps of a full load: 24 block reads for every curve the
// controller has, and the clock.
int FullLoadSteps(const DayCurveLayout &layout);

// ---- Statistics --------------------------------------------------------------------

// Minimum, maximum and sum of a stretch of slots. The windows start the
// minimum and maximum at their own values (200 / -200 over a day's
// temperatures, 1000 / -1000 over a selection …), which is what a stretch
// without values shows.
struct CurveStats
{
    double minimum = 0;
    double maximum = 0;
    double sum = 0;
    int count = 0;

    // sum / count; sum / 1 when there were no values.
    double mean() const { return sum / (count > 0 ? count : 1); }
    double spread() const { return maximum - minimum; }
};

// ---- The curves of a window --------------------------------------------------

struct DayCurveReading;
struct DayCurveUpdate;

// One or more rings read together, with one graph time: the house's
// temperature; the weather station's temperature and light; a boiler's supply
// and return; the buffer's twelve curves. A value type: the windows keep it
// in their page copies, where it outlives the window.
class DayCurveSet
{
public:
    // At least one curve; std::invalid_argument otherwise.
    explicit DayCurveSet(int seriesCount = 1);

    int seriesCount() const { return int(m_series.size()); }

    // A series or slot that does not exist throws std::out_of_range: a wrong
    // index must never land on a neighbour.
    double value(int series, int slot) const;
    void setValue(int series, int slot, double value);
    // Every slot of `from` into `to` (the buffer's missing connection sensors).
    void copySeries(int from, int to);

    // GraphLoaded: a full load succeeded since the window was created.
    bool loaded() const { return m_loaded; }
    // GraphTime: the controller time up to which the curves are filled.
    const QDateTime &graphTime() const { return m_graphTime; }
    // The slot where the drawing breaks the line; -1 without a graph time.
    int breakSlot() const;

    // A new window: the values stay, but the curve counts as not loaded.
    void forget();

    // Over the slots first..last inclusive (both 0..287) of the given series.
    CurveStats stats(const QList<int> &series, int first, int last, double minimumStart,
                     double maximumStart) const;
    CurveStats stats(int series, int first, int last, double minimumStart, double maximumStart) const;
    // Over the whole ring: stats(series, 0, 287, …).
    CurveStats dayStats(const QList<int> &series, double minimumStart, double maximumStart) const;

    // A full load that held: every slot and the graph time; loaded from now on.
    void apply(const DayCurveReading &reading);
    // A full load that failed: not loaded; the values read before stay.
    void loadFailed() { m_loaded = false; }
    // A catch-up that held: its slots and the new graph time.
    void apply(const DayCurveUpdate &update);

    bool operator==(const DayCurveSet &) const = default;

private:
    std::vector<std::array<double, DaySlots>> m_series;
    bool m_loaded = false;
    QDateTime m_graphTime;
};

// ---- Reading ---------------------------------------------------------------

// What a full load read, before it is committed.
struct DayCurveReading
{
    std::vector<std::array<double, DaySlots>> series;
    QDateTime clock;
};

// Inside an open transfer: for every curve 24 block reads of one hour each
// (12 samples at source + 12 x sample width x i), then the controller clock.
DayCurveReading ReadDayCurves(const DayCurveLayout &layout);
// One of those block reads: hour `block` of curve `curve` into `reading`
// (its series sized for the layout).
void ReadDayCurveBlock(const DayCurveLayout &layout, int curve, int block, DayCurveReading &reading);

// The day-curve command's transfer: logs `text`, opens a transfer with
// FullLoadSteps and `text` + "...", reads, closes. When the link held, the
// set takes the curves and its graph time and true is returned; otherwise the
// set is not loaded and false is returned: the window raises itself and
// reports the link error.
bool LoadDayCurves(DayCurveSet &set, const DayCurveLayout &layout, const QString &text);

// What the refresh does about the curves for a graph time and the controller
// clock it has just read: the slots to read, one sample per curve each, while
// the clock is less than two hours ahead; the full load when it is two hours
// or more ahead. Nothing when either time is invalid.
struct CatchUpPlan
{
    bool fullReload = false;
    QList<int> ringSlots; // in read order
};
CatchUpPlan PlanCatchUp(const QDateTime &graphTime, const QDateTime &clock);

// What a catch-up read, before it is committed.
struct DayCurveUpdate
{
    bool fullReload = false;               // the gap was two hours or more
    QList<int> ringSlots;
    std::vector<std::vector<double>> values; // per slot, per series
    QDateTime clock;                       // read after the slots; invalid when nothing was read
    DayCurveLayout layout;                 // what the slots were read by
};

// Where the new graph time of a catch-up comes from: a second clock read
// after the slots (the house and weather station curves), or the refresh's
// own clock read (the boiler and buffer curves).
enum class CatchUpClock { ReadAgain, Refresh };

// Inside the refresh's open transfer, right after it read the controller clock
// into `clock`: reads the missing slots of every curve (slot by slot, every
// curve's sample of the slot in turn), then, with ReadAgain, the clock once
// more. Reads nothing when the set is not loaded, when the gap is two hours
// or more, or when the link has already failed.
DayCurveUpdate ReadDayCurveUpdate(const DayCurveSet &set, const DayCurveLayout &layout,
                                  const QDateTime &clock, CatchUpClock graphClock = CatchUpClock::ReadAgain);

// After the refresh's transfer closed: commits the slots and the new graph
// time only when the link held (a failed refresh changes nothing). Returns true
// when the window must now run the full load: the link held and the gap was
// two hours or more.
bool CommitDayCurveUpdate(DayCurveSet &set, const DayCurveUpdate &update);

// Told of every set a full load or a catch-up has just committed (the link
// held, the transfer is closed): the layout it was read by and the set at
// its new graph time. The program's history keeps the curves so; an observer
// reads no controller and changes no set. Nothing by default; the empty
// function removes it.
using DayCurveObserver = std::function<void(const DayCurveLayout &layout, const DayCurveSet &set)>;
void SetDayCurveObserver(DayCurveObserver observer);

// ---- Drawing arithmetic --------------------------------------------------------

// Pixel positions in a picture of client width Wc and height Hc, with
// W = Wc - 1 and H = Hc - 1 the last column and row.
int SlotX(int slot, int lastColumn);               // round(slot x W / 288)
int HourX(int hour, int lastColumn);               // round(hour x W / 24)
int TimeX(int secondOfDay, int lastColumn);        // round(W x time of day) mod W
// The slot under a mouse column: round(x x 288 / Wc), kept within 0..287 also
// for positions left or right of the picture (the mouse stays captured while
// a button is held).
int SlotAtX(int x, int clientWidth);

// The value axis of a picture: low at the bottom row, high at the top.
struct ValueAxis
{
    double low = 0;
    double high = 20;

    // round(H - (v - low) x H / (high - low)); values beyond the range lie
    // outside the picture.
    int y(double value, int lastRow) const;
};

// ---- Per-graph configuration ------------------------------------------------------

struct CurveLine
{
    int series;
    QColor colour;
    QString name = {}; // in the description of a graph of several curves: "Vorlauf", "Schicht 2"
};

struct GridLine
{
    double value;
    QString label; // "10°C", "20000 Lux"
};

// Everything a graph window decides about its picture and its mouse.
struct DayCurveStyle
{
    QList<CurveLine> lines; // drawn in this order

    // The value axis: low..high, stretched to the day's minimum below low
    // and to its maximum above high where the graph says so. The day's
    // extremes start at the given values.
    double low = 0;
    double high = 20;
    bool lowFollowsMinimum = false;
    bool highFollowsMaximum = false;
    double dayMinimumStart = 200;
    double dayMaximumStart = -200;

    // Drawn when the option GraphGrid ("Raster in Grafiken") is on.
    QList<GridLine> gridLines;

    // true: press, drag and release mark a stretch (the selection band; the
    // boiler window calls it its measuring cursor) and give its statistics,
    // starting at the given values. false: the mouse only reads values out.
    bool selectable = true;
    double rangeMinimumStart = 1000;
    double rangeMaximumStart = -1000;

    // How its values are written for a screen reader: " °C" with one decimal.
    QString unit = QStringLiteral(" °C");
    int decimals = 1;

    QList<int> series() const;
    ValueAxis axis(const DayCurveSet &set) const;
};

// The graphs of the windows.
namespace DayCurveStyles {
// Red, 0..20 °C stretched to the day's extremes, grid at 0, 10, 20, 30 °C.
DayCurveStyle HouseTemperature();
DayCurveStyle WeatherTemperature();
// Red, 0..20000 lux stretched to the day's maximum, grid every 20000 lux.
DayCurveStyle WeatherLight();
// Supply red, return blue, as the boiler has the sensors; 0..100 °C, grid
// every 20 °C up to 80 °C.
DayCurveStyle Boiler(bool supplySensor, bool returnSensor);
// The buffer's connections T1..T4 (red, blue, purple, green) and its layers
// 1..8 in their colours, each only when present; 0..100 °C, grid every
// 20 °C up to 100 °C (connections) or 80 °C (layers). The mouse reads out only.
DayCurveStyle BufferConnections(const std::array<bool, 4> &present);
DayCurveStyle BufferLayers(const std::array<bool, 8> &present);
} // namespace DayCurveStyles

// ---- Texts -------------------------------------------------------------------------

// The windows' texts about their curves, with the locale's decimal separator.
namespace DayCurveTexts {
// "hh:nn" of a slot's start.
QString SlotTime(int slot);
// before + the value with `decimals` decimals + after: Format("Minimum %.1f °C  ", v)
// is Number(u"Minimum ", v, 1, u" °C  ").
QString Number(QStringView before, double value, int decimals, QStringView after);
// Sum of five-minute light samples in lux as kilolux-hours: sum / 288000 x 24.
double KiloluxHours(double luxSum);

// The value under the mouse: "%.1f °C  um  hh:nn  " and "%.0f Lux  um  hh:nn  ".
QString TemperatureAt(double value, int slot);
QString LightAt(double value, int slot);

// A day of temperatures (house, weather station): "Minimum %.1f °C  ",
// "Maximum %.1f °C  ", "Tagesmittel %.1f °C  ".
struct DayTexts
{
    QString minimum, maximum, mean;
};
DayTexts TemperatureDay(const CurveStats &day);

// A day of light: "24h-Maximum %.0f Lux  ", "24h-Lichtsumme %.0f KLx  ".
struct LightDayTexts
{
    QString maximum, sum;
};
LightDayTexts LightDay(const CurveStats &day);

// A selected stretch: "Minimum", "Maximum", "Mittel" and, for temperatures,
// "Schwankung %.1f °C  " or, for light, "Summe %.0f kLx  ".
struct RangeTexts
{
    QString minimum, maximum, mean, last;
};
RangeTexts TemperatureRange(const CurveStats &range);
RangeTexts LightRange(const CurveStats &range);

// The buffer's layers over the day: "  Minimum %.0f °C", "  Maximum %.0f °C",
// "  Mittel %.0f °C"; its read-out "um hh:nn Uhr  " and "%.0f °C  ".
DayTexts BufferDay(const CurveStats &layers);
QString BufferTimeAt(int slot);
QString BufferValueAt(double value);

// What a screen reader says about a graph: its time span, the minimum,
// maximum and mean of its curves over the day and, for a slot under the
// pointer (-1: none), their values there: "24 Stunden bis 13:45. Minimum
// 8,1 °C, Maximum 21,4 °C, Mittel 14,0 °C. Unter dem Zeiger um 06:00: 9,2 °C."
QString GraphDescription(const DayCurveSet &set, const DayCurveStyle &style, int slot);
} // namespace DayCurveTexts
