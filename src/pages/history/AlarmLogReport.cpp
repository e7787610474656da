/*
 * Formats alarm log entries as table cells, as a printed log and as a CSV. AlarmLogCells gives the
 * six cells in the order of AlarmLogColumns, with empty cells for times that are unset. The
 * printed log uses three columns. Each alarm gets a second, indented line with its controller and
 * its seen and acknowledged times. A gap entry gets one line of its own instead. The CSV writes
 * ISO times.
 */
#include "pages/history/AlarmLogReport.h"

#include "common/CsvText.h"

#include <QDate>
#include <QDateTime>

#include <vector>

namespace {

QString TimeCell(qint64 seconds, AlarmTimeStyle style)
{
    // Zero or a negative value means the time was never set, so the cell stays empty.
    if (seconds <= 0)
        return QString();
    // Seconds since the epoch, shown in local time.
    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds);
    return style == AlarmTimeStyle::Iso ? time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                                        : time.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

} // namespace

QStringList AlarmLogColumns()
{
    return {QStringLiteral("Zeit"),    QStringLiteral("Klimacomputer"), QStringLiteral("Quelle"),
            QStringLiteral("Meldung"), QStringLiteral("Gesehen"),       QStringLiteral("Bestätigt")};
}

QStringList AlarmLogCells(const AlarmLogEntry &entry, AlarmTimeStyle style)
{
    // A gap entry has no alarm time; an entry never acknowledged has an empty last cell.
    return {entry.gap() ? QString() : TimeCell(entry.alarmTime, style),
            QString::number(entry.controller),
            entry.source,
            entry.message,
            TimeCell(entry.seen, style),
            entry.acknowledged ? TimeCell(*entry.acknowledged, style) : QString()};
}

PrintJob AlarmLogPrintJob(const QList<AlarmLogEntry> &entries, const QString &selection)
{
    PrintJob job;
    job.Title = QStringLiteral("Alarmprotokoll");
    job.FooterText = PrintDate(QDate::currentDate());
    job.Alignment = PrintJob::AlignLeft;
    const int stops[] = {0, 34, 64};
    for (size_t c = 0; c < std::size(stops); ++c)
        job.ColumnStops[c] = stops[c];
    job.HeaderLine = QStringLiteral("|BZeit|BQuelle|BMeldung");
    // The heading line names the selection and the count, singular only for exactly one: "Heute: 1
    // Meldung".
    job.Lines << QStringLiteral("|N%1: %2 %3")
                         .arg(PrintCell(selection))
                         .arg(entries.size())
                         .arg(entries.size() == 1 ? QStringLiteral("Meldung") : QStringLiteral("Meldungen"));
    job.Lines << QStringLiteral("-");
    for (const AlarmLogEntry &entry : entries) {
        const QStringList cells = AlarmLogCells(entry);
        if (entry.gap()) {
            // A line of the log's own stands out.
            job.Lines << QStringLiteral("|I%1|I|I%2").arg(PrintCell(cells[4]), PrintCell(entry.message));
            continue;
        }
        job.Lines << QStringLiteral("|N%1|N%2|N%3").arg(PrintCell(cells[0]), PrintCell(entry.source),
                                                         PrintCell(entry.message));
        // cells[1] is the controller number and cells[4] the seen time, as AlarmLogCells orders
        // them.
        QString seen = QStringLiteral("Klimacomputer %1, gesehen %2").arg(cells[1], cells[4]);
        if (entry.acknowledged)
            seen += QStringLiteral(", bestätigt %1").arg(cells[5]);
        job.Lines << QStringLiteral("|N|N|I%1").arg(PrintCell(seen));
    }
    return job;
}

QByteArray AlarmLogCsv(const QList<AlarmLogEntry> &entries)
{
    std::vector<QStringList> rows;
    // One CSV row per entry, so the size is known beforehand.
    rows.reserve(size_t(entries.size()));
    for (const AlarmLogEntry &entry : entries)
        rows.push_back(AlarmLogCells(entry, AlarmTimeStyle::Iso));
    return SpreadsheetCsv(AlarmLogColumns(), rows);
}
