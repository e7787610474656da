/*
 * Pure calculations behind the history window, with no widgets. SpanEnding and StepSpan work out
 * the stretch of time to show, either from a span and an end or by stepping an existing stretch.
 * DrawnLines cuts one series' samples at its gaps and thins them to the lowest and highest value
 * per pixel column. StatsIn and StatsText sum up the samples that fall inside a stretch.
 * DrawnLines and StatsIn both find a stretch's samples by binary search, so they need times sorted
 * ascending and a values list at least as long as times.
 */
#include "pages/history/HistoryView.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace {

// Qt returns a local date-time here, so the calendar steps taken on it in StepSpan follow the
// local calendar.
QDateTime LocalTime(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds);
}

// The first index whose time is not before `time`.
qsizetype FirstAtOrAfter(const QList<qint64> &times, qint64 time)
{
    // lower_bound needs `times` sorted ascending; if every time is earlier than `time`, the result
    // is times.size().
    return std::lower_bound(times.begin(), times.end(), time) - times.begin();
}

} // namespace

HistoryRange SpanEnding(HistorySpan span, const QDateTime &end, HistoryRange current)
{
    const qint64 to = end.toSecsSinceEpoch();
    switch (span) {
    case HistorySpan::Day:
        return {end.addDays(-1).toSecsSinceEpoch(), to};
    case HistorySpan::Week:
        return {end.addDays(-7).toSecsSinceEpoch(), to};
    case HistorySpan::Month:
        return {end.addMonths(-1).toSecsSinceEpoch(), to};
    case HistorySpan::Year:
        return {end.addYears(-1).toSecsSinceEpoch(), to};
    // A free stretch has no length of its own, so the caller's `current` is returned unchanged.
    case HistorySpan::Free:
        break;
    }
    return current;
}

HistoryRange StepSpan(HistorySpan span, HistoryRange range, int steps)
{
    const QDateTime to = LocalTime(range.to);
    switch (span) {
    case HistorySpan::Month:
        // Month and year steps move the end by calendar units and then measure the span back from
        // the new end, so a month stretch stays one calendar month even though months differ in
        // length.
        return SpanEnding(span, to.addMonths(steps));
    case HistorySpan::Year:
        return SpanEnding(span, to.addYears(steps));
    case HistorySpan::Day:
    case HistorySpan::Week:
        return SpanEnding(span, to.addDays(qint64(steps) * (span == HistorySpan::Day ? 1 : 7)));
    case HistorySpan::Free:
        break;
    }
    // A free stretch moves by whole lengths of itself: the stretch 1000 to 4600 stepped by -1
    // becomes -2600 to 1000.
    const qint64 shift = range.length() * steps;
    return {range.from + shift, range.to + shift};
}

QList<QList<QPointF>> DrawnLines(const QList<qint64> &times, const QList<double> &values, HistoryRange range,
                                 int columns, qint64 gap)
{
    QList<QList<QPointF>> lines;
    const qsizetype first = FirstAtOrAfter(times, range.from);
    // Searching for range.to + 1 makes the end inclusive, so a sample at exactly range.to is still
    // drawn.
    const qsizetype end = FirstAtOrAfter(times, range.to + 1);
    if (first >= end || range.length() <= 0)
        return lines;
    columns = std::max(1, columns);
    const auto columnOf = [&](qint64 time) {
        // A day of 86400 s over 100 columns puts a sample 43200 s after the start into column
        // 43200*100/86401 = 49. Dividing by length + 1 keeps the last second out of a column 100,
        // and the clamp catches any remaining overshoot.
        return std::clamp(int((time - range.from) * columns / (range.length() + 1)), 0, columns - 1);
    };
    QList<QPointF> line;
    int column = -1;
    qsizetype low = -1;
    qsizetype high = -1;
    // Writes out the extremes collected for the current column, the earlier one first, so the line
    // keeps its time order. A column whose low and high are the same sample gives a single point.
    const auto flush = [&] {
        if (low < 0)
            return;
        const qsizetype a = std::min(low, high);
        const qsizetype b = std::max(low, high);
        line.append(QPointF(double(times[a]) * 1000, values[a]));
        if (b != a)
            line.append(QPointF(double(times[b]) * 1000, values[b]));
        low = high = -1;
    };
    for (qsizetype i = first; i < end; ++i) {
        // With a gap of 900, samples at 300 and 1500 lie 1200 apart, so one line ends at 300 and
        // the next starts at 1500. Resetting the column makes the new line start a fresh column.
        if (i > first && times[i] - times[i - 1] > gap) {
            flush();
            lines.append(line);
            line.clear();
            column = -1;
        }
        const int c = columnOf(times[i]);
        if (c != column) {
            flush();
            column = c;
        }
        // Strict comparisons keep the earlier of equal samples as low or high.
        if (low < 0 || values[i] < values[low])
            low = i;
        if (high < 0 || values[i] > values[high])
            high = i;
    }
    flush();
    lines.append(line);
    return lines;
}

std::optional<HistoryStats> StatsIn(const QList<qint64> &times, const QList<double> &values, HistoryRange range)
{
    const qsizetype first = FirstAtOrAfter(times, range.from);
    const qsizetype end = FirstAtOrAfter(times, range.to + 1);
    if (first >= end)
        return std::nullopt;
    HistoryStats stats;
    stats.minimum = std::numeric_limits<double>::max();
    stats.maximum = std::numeric_limits<double>::lowest();
    double sum = 0;
    for (qsizetype i = first; i < end; ++i) {
        stats.minimum = std::min(stats.minimum, values[i]);
        stats.maximum = std::max(stats.maximum, values[i]);
        sum += values[i];
    }
    stats.count = int(end - first);
    // The count is at least one here, because first < end, so the mean never divides by zero.
    stats.mean = sum / stats.count;
    return stats;
}

QString StatsText(const HistoryStats &stats, const QString &unit)
{
    const QLocale locale;
    const auto number = [&](double value) {
        QString text = locale.toString(value, 'f', 1);
        return unit.isEmpty() ? text : text + u' ' + unit;
    };
    return QStringLiteral("min %1  max %2  Mittel %3").arg(number(stats.minimum), number(stats.maximum), number(stats.mean));
}
