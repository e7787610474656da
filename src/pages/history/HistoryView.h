#pragma once

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

// What the window "Verlauf" makes of the history before it draws: the
// stretch of time it shows and its steps, the samples of a series split at
// its gaps and reduced to what a pixel column can show, and the minimum,
// maximum and mean of what is in view. No widgets.

// The stretches the window offers, and a free one (zoomed or dragged).
enum class HistorySpan { Day, Week, Month, Year, Free };

// A stretch of time in UTC seconds, both ends included.
struct HistoryRange
{
    qint64 from = 0;
    qint64 to = 0;

    qint64 length() const { return to - from; }
    bool operator==(const HistoryRange &) const = default;
};

// The span's stretch ending at `end` (local calendar: a month back from the
// 13th is the 13th of the month before); a free span keeps `current`.
HistoryRange SpanEnding(HistorySpan span, const QDateTime &end, HistoryRange current = {});
// The span's stretch moved `steps` of its own lengths (negative: back); a
// month moves by calendar months, a year by years.
HistoryRange StepSpan(HistorySpan span, HistoryRange range, int steps);

// One series' samples (ascending times, UTC seconds) as lines to draw: a new
// line wherever two samples lie further apart than `gap` seconds (a gap
// stays a gap), each reduced to at most two points – the lowest and the
// highest, in their order – per column of `columns` across `range`. Points
// are (milliseconds since 1970, value), as the chart's time axis counts.
QList<QList<QPointF>> DrawnLines(const QList<qint64> &times, const QList<double> &values, HistoryRange range,
                                 int columns, qint64 gap);

// The samples in `range`: how many, lowest, highest and mean; nothing when
// there are none.
struct HistoryStats
{
    int count = 0;
    double minimum = 0;
    double maximum = 0;
    double mean = 0;
};
std::optional<HistoryStats> StatsIn(const QList<qint64> &times, const QList<double> &values, HistoryRange range);

// "min 12,3 °C  max 25,1 °C  Mittel 18,2 °C" with the system's decimal separator.
QString StatsText(const HistoryStats &stats, const QString &unit);
