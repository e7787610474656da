/*
 * Keeps 24-hour curves as rings of DaySlots values per series and moves them between controller
 * and window. LoadDayCurves reads every block of every curve and then the clock in one transfer
 * and replaces the whole set. The refresh instead runs PlanCatchUp, ReadDayCurveUpdate inside an
 * open transfer and CommitDayCurveUpdate after it, reading only the slots from the set's graph
 * time up to the clock, or asking for a full load when the gap is too large. Every commit that
 * changes values tells the one program-wide observer. The rest maps slots and times to pixels, and
 * builds the graph styles and the German statistics texts.
 */
#include "pages/DayCurve.h"

#include "common/EditUnit.h"
#include "common/Options.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/TransferLog.h"

#include <QTime>

#include <algorithm>
#include <limits>
#include <stdexcept>

// ---- The ring ---------------------------------------------------------------

qint64 RoundedQuotient(qint64 numerator, qint64 denominator)
{
    // Floor division followed by rounding half to even, for a positive denominator. Examples: 7/2
    // gives 3 remainder 1, a tie with an odd quotient, so 4; 5/2 gives 2; -7/2 gives -3 remainder
    // -1, corrected to -4 remainder 1, a tie with an even quotient, so it stays -4.
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    if (remainder < 0) { // floor division for negative positions
        remainder += denominator;
        --quotient;
    }
    if (2 * remainder > denominator || (2 * remainder == denominator && (quotient & 1) != 0))
        ++quotient;
    return quotient;
}

int SecondOfDay(const QDateTime &time)
{
    // -1 marks an invalid time; the slot functions below pass it on as slot -1.
    return time.isValid() ? time.time().msecsSinceStartOfDay() / 1000 : -1;
}

qint64 ControllerSeconds(const QDateTime &time)
{
    if (!time.isValid())
        return 0;
    // Julian day times DaySeconds plus the second of day grows across midnight, so the difference
    // of two such values spans days; an invalid time counts as 0.
    return time.date().toJulianDay() * DaySeconds + SecondOfDay(time);
}

int SlotOfSecond(int secondOfDay)
{
    if (secondOfDay < 0)
        return -1;
    // The slot whose interval holds the second. With a second 1.5 slots into the day this gives 1,
    // while NearestSlotOfSecond rounds the tie to even and gives 2; near the day's end it rounds
    // up to DaySlots, which wraps to 0.
    return secondOfDay / SlotSeconds % DaySlots;
}

int NearestSlotOfSecond(int secondOfDay)
{
    if (secondOfDay < 0)
        return -1;
    return int(RoundedQuotient(secondOfDay, SlotSeconds) % DaySlots);
}

// ---- Where the controller keeps a curve ------------------------------------------

bool DayCurveSource::present() const
{
    return AddressInRange(address);
}

double DayCurveSource::decode(quint32 raw) const
{
    // A row with the curve's sample width and encoding, so each sample decodes like a controller
    // variable of that kind.
    const VarRow row{0, width, encoding};
    return DecodeValue(row, raw);
}

DayCurveSource TenthsCurve(int address)
{
    // 'W' curves hold two bytes per sample and 'B' curves one, which decides how Sample and
    // ReadDayCurveUpdate read them.
    return {address, 'W', Encoding::Tenths};
}

DayCurveSource LuxCurve(int address)
{
    return {address, 'W', Encoding::Lux10};
}

DayCurveSource DegreeCurve(int address)
{
    return {address, 'B', Encoding::Whole};
}

namespace {

// Entry value + offset, or absent when the controller has no such entry.
int AbsoluteAddress(int entry, int offset)
{
    const int base = VarAddress(entry);
    // An absent entry gives AbsentAddress, so the source's present() can tell it apart.
    return base == AbsentEntry ? AbsentAddress : base + offset;
}

} // namespace

namespace DayCurveLayouts {

DayCurveLayout House(int house)
{
    return {TenthsCurve(BlockAddress(54, house))};
}

DayCurveLayout Weather()
{
    // The order of the sources is the order of the series in the set the curves are read into.
    return {TenthsCurve(BlockAddress(54, 0)), LuxCurve(AbsoluteAddress(28, 0))};
}

DayCurveLayout Boiler(int boiler)
{
    // One ring of 288 bytes per boiler, boiler 1 first.
    const int offset = DaySlots * (boiler - 1);
    // Boiler numbers start at 1; boiler 2's rings lie DaySlots past boiler 1's in both the supply
    // and the return table.
    return {DegreeCurve(AbsoluteAddress(428, offset)), DegreeCurve(AbsoluteAddress(429, offset))};
}

DayCurveLayout Buffer()
{
    DayCurveLayout layout;
    // The buffer's rings follow each other from entry 501 on, DaySlots apart.
    for (int i = 0; i < BufferCurveCount; ++i)
        layout.append(DegreeCurve(AbsoluteAddress(501, DaySlots * i)));
    return layout;
}

} // namespace DayCurveLayouts

int FullLoadSteps(const DayCurveLayout &layout)
{
    // The step count for the progress display: CurveBlocks for each present curve, and one for the
    // clock only when its entry exists and clock + 2 is in range.
    int steps = 0;
    for (const DayCurveSource &source : layout) {
        if (source.present())
            steps += CurveBlocks;
    }
    const int clock = VarAddress(ClockAddressEntry);
    if (clock != AbsentEntry && AddressInRange(clock + 2))
        ++steps;
    return steps;
}

// ---- The curves of a window --------------------------------------------------

DayCurveSet::DayCurveSet(int seriesCount)
{
    // A set needs at least one series; its rings start as zeros and the set counts as loaded only
    // after apply.
    if (seriesCount < 1)
        throw std::invalid_argument("a day curve set holds at least one curve");
    m_series.resize(size_t(seriesCount));
    for (auto &ring : m_series)
        ring.fill(0);
}

double DayCurveSet::value(int series, int slot) const
{
    // at() checks both indices and throws std::out_of_range outside them.
    return m_series.at(size_t(series)).at(size_t(slot));
}

void DayCurveSet::setValue(int series, int slot, double value)
{
    m_series.at(size_t(series)).at(size_t(slot)) = value;
}

void DayCurveSet::copySeries(int from, int to)
{
    m_series.at(size_t(to)) = m_series.at(size_t(from));
}

int DayCurveSet::breakSlot() const
{
    // The slot nearest the graph time's second of day; -1 while the graph time is invalid (never
    // loaded or forgotten).
    return NearestSlotOfSecond(SecondOfDay(m_graphTime));
}

void DayCurveSet::forget()
{
    // The values stay in the rings; only the loaded mark and the graph time go.
    m_loaded = false;
    m_graphTime = QDateTime();
}

CurveStats DayCurveSet::stats(const QList<int> &series, int first, int last, double minimumStart,
                              double maximumStart) const
{
    CurveStats result;
    // The extremes start from the caller's values, so the result can only widen them. Slots run
    // from first to last inclusive; first > last counts nothing and returns the start values with
    // count 0.
    result.minimum = minimumStart;
    result.maximum = maximumStart;
    for (int s : series) {
        const auto &ring = m_series.at(size_t(s));
        for (int slot = first; slot <= last; ++slot) {
            const double v = ring.at(size_t(slot));
            result.minimum = std::min(result.minimum, v);
            result.maximum = std::max(result.maximum, v);
            result.sum += v;
            ++result.count;
        }
    }
    return result;
}

CurveStats DayCurveSet::stats(int series, int first, int last, double minimumStart, double maximumStart) const
{
    return stats(QList<int>{series}, first, last, minimumStart, maximumStart);
}

CurveStats DayCurveSet::dayStats(const QList<int> &series, double minimumStart, double maximumStart) const
{
    return stats(series, 0, DaySlots - 1, minimumStart, maximumStart);
}

void DayCurveSet::apply(const DayCurveReading &reading)
{
    if (reading.series.size() != m_series.size())
        throw std::invalid_argument("day curve reading does not match its curve set");
    // A reading replaces every ring and sets the graph time to the clock read after the blocks.
    m_series = reading.series;
    m_graphTime = reading.clock;
    m_loaded = true;
}

void DayCurveSet::apply(const DayCurveUpdate &update)
{
    // Every ring slot needs one value vector holding a value for each series. An update whose
    // clock is invalid leaves the graph time as it was; the empty updates returned early by
    // ReadDayCurveUpdate carry no slots and no clock and change nothing.
    if (update.values.size() != size_t(update.ringSlots.size()))
        throw std::invalid_argument("day curve update without its values");
    for (qsizetype i = 0; i < update.ringSlots.size(); ++i) {
        const std::vector<double> &values = update.values[size_t(i)];
        if (values.size() != m_series.size())
            throw std::invalid_argument("day curve update does not match its curve set");
        for (size_t s = 0; s < values.size(); ++s)
            m_series[s].at(size_t(update.ringSlots[i])) = values[s];
    }
    if (update.clock.isValid())
        m_graphTime = update.clock;
}

// ---- Reading ---------------------------------------------------------------

namespace {

DayCurveObserver &Observer()
{
    // One observer for the whole program, empty until SetDayCurveObserver; Committed tests it
    // before calling.
    static DayCurveObserver observer;
    return observer;
}

void Committed(const DayCurveLayout &layout, const DayCurveSet &set)
{
    if (const DayCurveObserver &observer = Observer())
        observer(layout, set);
}

quint32 Sample(const BlockBuffer &block, int index, char width)
{
    if (width == 'B')
        return block[size_t(index)];
    // A word sample is two bytes, low byte first: bytes 0x34 then 0x12 give 0x1234.
    return quint32(block[size_t(2 * index)]) | quint32(block[size_t(2 * index + 1)]) << 8;
}

void RequireMatch(const DayCurveSet &set, const DayCurveLayout &layout)
{
    // A set and its layout must have the same number of curves; the check throws before any
    // transfer opens.
    if (set.seriesCount() != layout.size())
        throw std::invalid_argument("day curve layout does not match its curve set");
}

} // namespace

void ReadDayCurveBlock(const DayCurveLayout &layout, int curve, int block, DayCurveReading &reading)
{
    const DayCurveSource &source = layout[curve];
    auto &ring = reading.series[size_t(curve)];
    BlockBuffer buffer;
    ReadBlock(source.blockAddress(block), source.blockLength(), buffer);
    for (int i = 0; i < SlotsPerBlock; ++i)
        ring[size_t(block * SlotsPerBlock + i)] = source.decode(Sample(buffer, i, source.width));
}

DayCurveReading ReadDayCurves(const DayCurveLayout &layout)
{
    DayCurveReading reading;
    reading.series.resize(size_t(layout.size()));
    for (int s = 0; s < int(layout.size()); ++s) {
        for (int block = 0; block < CurveBlocks; ++block)
            ReadDayCurveBlock(layout, s, block, reading);
    }
    // The clock is read after the curves, so it marks the newest data in them and becomes the
    // set's graph time.
    reading.clock = ReadControllerClock();
    return reading;
}

bool LoadDayCurves(DayCurveSet &set, const DayCurveLayout &layout, const QString &text)
{
    RequireMatch(set, layout);
    TransferLog(text, true);
    BeginTransfer(ControllerAddress, FullLoadSteps(layout), text + QStringLiteral("..."));
    DayCurveReading reading;
    if (!LinkFailed())
        reading = ReadDayCurves(layout);
    EndTransfer();
    // Checked after EndTransfer: on failure the set is only told through loadFailed, its values
    // stay, and the observer hears nothing.
    if (LinkFailed()) {
        set.loadFailed();
        return false;
    }
    set.apply(reading);
    Committed(layout, set);
    return true;
}

void SetDayCurveObserver(DayCurveObserver observer)
{
    Observer() = std::move(observer);
}

CatchUpPlan PlanCatchUp(const QDateTime &graphTime, const QDateTime &clock)
{
    CatchUpPlan plan;
    // Without both times the plan is empty: no slots and no full reload.
    if (!graphTime.isValid() || !clock.isValid())
        return plan;
    const qint64 from = ControllerSeconds(graphTime);
    const qint64 to = ControllerSeconds(clock);
    // Example: graph time 10:00:00 and clock 10:12:00, with five-minute slots, give the slots of
    // 10:00, 10:05 and 10:10; a gap of CatchUpLimitSeconds or more asks for a full reload instead.
    if (to - from >= CatchUpLimitSeconds) {
        plan.fullReload = true;
        return plan;
    }
    // One slot for every five minutes from the graph time on, as long as the
    // clock is later; a clock that went back reads nothing.
    for (qint64 t = from; t < to; t += SlotSeconds)
        plan.ringSlots.append(SlotOfSecond(int(t % DaySeconds)));
    return plan;
}

DayCurveUpdate ReadDayCurveUpdate(const DayCurveSet &set, const DayCurveLayout &layout, const QDateTime &clock,
                                  CatchUpClock graphClock)
{
    RequireMatch(set, layout);
    DayCurveUpdate update;
    update.layout = layout;
    // Each early return keeps the layout but carries no slots and an invalid clock, so a commit of
    // it applies nothing and tells no observer.
    if (!set.loaded() || LinkFailed() || !set.graphTime().isValid() || !clock.isValid())
        return update;
    const CatchUpPlan plan = PlanCatchUp(set.graphTime(), clock);
    if (plan.fullReload) {
        update.fullReload = true;
        return update;
    }
    update.ringSlots = plan.ringSlots;
    for (int slot : plan.ringSlots) {
        std::vector<double> values;
        values.reserve(size_t(layout.size()));
        for (const DayCurveSource &source : layout) {
            const int address = source.slotAddress(slot);
            // One single read per curve and slot, a byte or a word by the curve's width.
            const quint32 raw = source.width == 'B' ? quint32(ReadByte(address)) : quint32(ReadWord(address));
            values.push_back(source.decode(raw));
        }
        update.values.push_back(std::move(values));
    }
    // ReadAgain takes a fresh clock after the slot reads; otherwise the clock the caller read
    // before them becomes the graph time.
    update.clock = graphClock == CatchUpClock::ReadAgain ? ReadControllerClock() : clock;
    return update;
}

bool CommitDayCurveUpdate(DayCurveSet &set, const DayCurveUpdate &update)
{
    // A link that failed during the transfer leaves the set untouched. The result tells the caller
    // whether a full load must follow; the observer hears only of updates that carried a valid
    // clock.
    if (LinkFailed())
        return false;
    set.apply(update);
    if (!update.fullReload && update.clock.isValid())
        Committed(update.layout, set);
    return update.fullReload;
}

// ---- Drawing arithmetic --------------------------------------------------------

int SlotX(int slot, int lastColumn)
{
    // The slot's share of the day in columns, rounded half to even: slot DaySlots/2 lands on
    // lastColumn/2.
    return int(RoundedQuotient(qint64(slot) * lastColumn, DaySlots));
}

int HourX(int hour, int lastColumn)
{
    return int(RoundedQuotient(qint64(hour) * lastColumn, 24));
}

int TimeX(int secondOfDay, int lastColumn)
{
    if (lastColumn <= 0)
        return 0;
    // The end of the day wraps to column 0; a non-positive lastColumn returns 0 before dividing.
    return int(RoundedQuotient(qint64(lastColumn) * secondOfDay, DaySeconds) % lastColumn);
}

int SlotAtX(int x, int clientWidth)
{
    if (clientWidth <= 0)
        return 0;
    // Positions left of the picture give slot 0 and those right of it the last slot.
    return int(std::clamp<qint64>(RoundedQuotient(qint64(x) * DaySlots, clientWidth), 0, DaySlots - 1));
}

int ValueAxis::y(double value, int lastRow) const
{
    const double span = high - low;
    // An empty, reversed or NaN span puts every value on the bottom row. Example: low 0, high 20,
    // lastRow 200, value 5 gives 200 - 5*200/20 = 150.
    if (!(span > 0))
        return lastRow;
    const double y = RoundHalfEven(lastRow - (value - low) * lastRow / span);
    // Far outside the picture is outside enough.
    return int(std::clamp(y, -1.0e6, 1.0e6));
}

// ---- Per-graph configuration ------------------------------------------------------

QList<int> DayCurveStyle::series() const
{
    QList<int> result;
    for (const CurveLine &line : lines)
        result.append(line.series);
    return result;
}

ValueAxis DayCurveStyle::axis(const DayCurveSet &set) const
{
    ValueAxis axis{low, high};
    // The axis only widens. Example: temperature 0..20 with a day minimum of -3 and a maximum of
    // 15 gives -3..20. With no series the start values 200 and -200 leave it as it was.
    if (lowFollowsMinimum || highFollowsMaximum) {
        const CurveStats day = set.dayStats(series(), dayMinimumStart, dayMaximumStart);
        if (lowFollowsMinimum && day.minimum < axis.low)
            axis.low = day.minimum;
        if (highFollowsMaximum && day.maximum > axis.high)
            axis.high = day.maximum;
    }
    return axis;
}

namespace {

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Purple(128, 0, 128);
const QColor Green(0, 128, 0);
const QColor Maroon(128, 0, 0);
const QColor Olive(128, 128, 0);
const QColor Grey(128, 128, 128);
const QColor Teal(0, 128, 128);

QList<GridLine> GridEvery(int step, int last, QStringView unit)
{
    QList<GridLine> lines;
    for (int v = 0; v <= last; v += step)
        lines.append({double(v), QString::number(v) + unit.toString()});
    return lines;
}

DayCurveStyle TemperatureStyle(int series)
{
    DayCurveStyle style;
    style.lines = {{series, Red}};
    style.low = 0;
    style.high = 20;
    style.lowFollowsMinimum = true;
    style.highFollowsMaximum = true;
    style.dayMinimumStart = 200;
    style.dayMaximumStart = -200;
    style.gridLines = GridEvery(10, 30, u"°C");
    style.selectable = true;
    style.rangeMinimumStart = 1000;
    style.rangeMaximumStart = -1000;
    return style;
}

// Boilers and buffer: whole degrees on the fixed range 0..100 °C.
DayCurveStyle PlantStyle(int gridTop)
{
    DayCurveStyle style;
    style.low = 0;
    style.high = 100;
    style.gridLines = GridEvery(20, gridTop, u"°C");
    return style;
}

} // namespace

namespace DayCurveStyles {

DayCurveStyle HouseTemperature()
{
    return TemperatureStyle(0);
}

DayCurveStyle WeatherTemperature()
{
    return TemperatureStyle(DayCurveLayouts::WeatherTemperature);
}

DayCurveStyle WeatherLight()
{
    DayCurveStyle style;
    style.lines = {{DayCurveLayouts::WeatherLight, Red}};
    style.low = 0;
    style.high = 20000;
    style.highFollowsMaximum = true;
    style.dayMinimumStart = 0;
    // The extremes start at 0, so the light axis keeps 0..20000 until a day's maximum goes above
    // 20000.
    style.dayMaximumStart = 0;
    style.gridLines = GridEvery(20000, 100000, u" Lux");
    style.unit = QStringLiteral(" Lux");
    style.decimals = 0;
    style.selectable = true;
    style.rangeMinimumStart = 100000;
    style.rangeMaximumStart = 0;
    return style;
}

DayCurveStyle Boiler(bool supplySensor, bool returnSensor)
{
    DayCurveStyle style = PlantStyle(80);
    if (supplySensor)
        style.lines.append({DayCurveLayouts::BoilerSupply, Red, QStringLiteral("Vorlauf")});
    if (returnSensor)
        style.lines.append({DayCurveLayouts::BoilerReturn, Blue, QStringLiteral("Rücklauf")});
    style.selectable = true;
    style.rangeMinimumStart = 1000;
    style.rangeMaximumStart = -1000;
    return style;
}

DayCurveStyle BufferConnections(const std::array<bool, 4> &present)
{
    // Colours go by connection number, so a missing connection leaves a gap and the others keep
    // their colours.
    static const QColor colours[4] = {Red, Blue, Purple, Green};
    DayCurveStyle style = PlantStyle(100);
    for (int i = 0; i < 4; ++i) {
        if (present[size_t(i)])
            style.lines.append({DayCurveLayouts::BufferConnection1 + i, colours[i], QStringLiteral("T%1").arg(i + 1)});
    }
    style.selectable = false;
    style.decimals = 0;
    return style;
}

DayCurveStyle BufferLayers(const std::array<bool, 8> &present)
{
    static const QColor colours[8] = {Red, Purple, Maroon, Olive, Grey, Teal, Green, Blue};
    DayCurveStyle style = PlantStyle(80);
    for (int i = 0; i < 8; ++i) {
        if (present[size_t(i)])
            style.lines.append({DayCurveLayouts::BufferLayer1 + i, colours[i], QStringLiteral("Schicht %1").arg(i + 1)});
    }
    style.selectable = false;
    style.decimals = 0;
    return style;
}

} // namespace DayCurveStyles

// ---- Texts -------------------------------------------------------------------------

namespace DayCurveTexts {

QString SlotTime(int slot)
{
    // A slot outside the ring shows the time of the nearest end.
    const int s = std::clamp(slot, 0, DaySlots - 1);
    return TimeToText(QTime::fromMSecsSinceStartOfDay(s * SlotSeconds * 1000));
}

QString Number(QStringView before, double value, int decimals, QStringView after)
{
    return before.toString() + FormatReal(value, decimals) + after.toString();
}

double KiloluxHours(double luxSum)
{
    return luxSum / 288000.0 * 24.0;
}

QString TemperatureAt(double value, int slot)
{
    return Number(u"", value, 1, u" °C  um  ") + SlotTime(slot) + QStringLiteral("  ");
}

QString LightAt(double value, int slot)
{
    return Number(u"", value, 0, u" Lux  um  ") + SlotTime(slot) + QStringLiteral("  ");
}

DayTexts TemperatureDay(const CurveStats &day)
{
    return {Number(u"Minimum ", day.minimum, 1, u" °C  "), Number(u"Maximum ", day.maximum, 1, u" °C  "),
            Number(u"Tagesmittel ", day.mean(), 1, u" °C  ")};
}

LightDayTexts LightDay(const CurveStats &day)
{
    return {Number(u"24h-Maximum ", day.maximum, 0, u" Lux  "),
            Number(u"24h-Lichtsumme ", KiloluxHours(day.sum), 0, u" KLx  ")};
}

RangeTexts TemperatureRange(const CurveStats &range)
{
    return {Number(u"Minimum ", range.minimum, 1, u" °C  "), Number(u"Maximum ", range.maximum, 1, u" °C  "),
            Number(u"Mittel ", range.mean(), 1, u" °C  "), Number(u"Schwankung ", range.spread(), 1, u" °C  ")};
}

RangeTexts LightRange(const CurveStats &range)
{
    return {Number(u"Minimum ", range.minimum, 0, u" Lux  "), Number(u"Maximum ", range.maximum, 0, u" Lux  "),
            Number(u"Mittel ", range.mean(), 0, u" Lux  "),
            Number(u"Summe ", KiloluxHours(range.sum), 0, u" kLx  ")};
}

DayTexts BufferDay(const CurveStats &layers)
{
    return {Number(u"  Minimum ", layers.minimum, 0, u" °C"), Number(u"  Maximum ", layers.maximum, 0, u" °C"),
            Number(u"  Mittel ", layers.mean(), 0, u" °C")};
}

QString BufferTimeAt(int slot)
{
    return QStringLiteral("um ") + SlotTime(slot) + QStringLiteral(" Uhr  ");
}

QString BufferValueAt(double value)
{
    return Number(u"", value, 0, u" °C  ");
}

QString GraphDescription(const DayCurveSet &set, const DayCurveStyle &style, int slot)
{
    // A set that is not loaded is reported before its style is looked at.
    if (!set.loaded())
        return QStringLiteral("Nicht geladen.");
    if (style.lines.isEmpty())
        return QStringLiteral("Keine Kurve.");
    const auto value = [&style](QStringView before, double v, QStringView after) {
        return Number(before, v, style.decimals, style.unit + after.toString());
    };
    QString text;
    if (set.graphTime().isValid())
        text = QStringLiteral("24 Stunden bis ") + TimeToText(set.graphTime().time()) + QStringLiteral(". ");
    // The true extremes of the drawn curves, not the window's start values.
    const CurveStats day = set.dayStats(style.series(), std::numeric_limits<double>::max(),
                                        std::numeric_limits<double>::lowest());
    text += value(u"Minimum ", day.minimum, u", ") + value(u"Maximum ", day.maximum, u", ")
            + value(u"Mittel ", day.mean(), u".");
    // Only a pointer on the picture adds its time and the values of each drawn line there; -1 adds
    // nothing.
    if (slot >= 0 && slot < DaySlots) {
        QStringList values;
        for (const CurveLine &line : style.lines) {
            const QString v = value(u"", set.value(line.series, slot), u"");
            values << (line.name.isEmpty() ? v : line.name + u' ' + v);
        }
        text += QStringLiteral(" Unter dem Zeiger um ") + SlotTime(slot) + QStringLiteral(": ")
                + values.join(QStringLiteral(", ")) + u'.';
    }
    return text;
}

} // namespace DayCurveTexts
