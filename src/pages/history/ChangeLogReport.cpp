/*
 * Turns change records into the change log's columns, a print job and a CSV file. ChangeLogCells
 * is the one place that formats a record. The print lines take their time from it, and the CSV
 * rows take every cell from it, so a time reads the same on paper and in the file. Records are
 * listed in the order the caller passes them.
 */
#include "pages/history/ChangeLogReport.h"

#include "common/CsvText.h"

#include <QDate>
#include <QDateTime>

#include <vector>

QStringList ChangeLogColumns()
{
    return {QStringLiteral("Zeit"),        QStringLiteral("Klimacomputer"), QStringLiteral("Fenster"),
            QStringLiteral("Einheit"),     QStringLiteral("Einstellung"),   QStringLiteral("Vorher"),
            QStringLiteral("Nachher"),     QStringLiteral("Anlass"),        QStringLiteral("Benutzer")};
}

QStringList ChangeLogCells(const ChangeRecord &change)
{
    return {QDateTime::fromSecsSinceEpoch(change.time).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
            QString::number(change.controller),
            change.window,
            change.unit,
            change.caption,
            change.before,
            change.after,
            change.cause,
            change.user};
}

PrintJob ChangeLogPrintJob(const QList<ChangeRecord> &changes, const QString &selection)
{
    PrintJob job;
    job.Title = QStringLiteral("Änderungsprotokoll");
    job.FooterText = PrintDate(QDate::currentDate());
    job.Alignment = PrintJob::AlignLeft;
    // Six stops, one per cell of the header and of each change's first line.
    const int stops[] = {0, 34, 66, 90, 146, 168};
    for (size_t c = 0; c < std::size(stops); ++c)
        job.ColumnStops[c] = stops[c];
    job.HeaderLine = QStringLiteral("|BZeit|BFenster|BEinheit|BEinstellung|BVorher|BNachher");
    // Only exactly one takes the singular: 1 gives "1 Änderung", while 0 and 2 give "0 Änderungen"
    // and "2 Änderungen".
    job.Lines << QStringLiteral("|N%1: %2 %3")
                         .arg(PrintCell(selection))
                         .arg(changes.size())
                         .arg(changes.size() == 1 ? QStringLiteral("Änderung") : QStringLiteral("Änderungen"));
    job.Lines << QStringLiteral("-");
    for (const ChangeRecord &change : changes) {
        const QStringList cells = ChangeLogCells(change);
        // Only the time is taken from the formatted cells, so it matches the CSV; the other cells
        // come straight from the record.
        job.Lines << QStringLiteral("|N%1|N%2|N%3|N%4|N%5|N%6")
                             .arg(PrintCell(cells[0]), PrintCell(change.window), PrintCell(change.unit),
                                  PrintCell(change.caption), PrintCell(change.before), PrintCell(change.after));
        // A second line per change, whose first cell is empty, carries the controller, the cause
        // and the user.
        job.Lines << QStringLiteral("|N|IKlimacomputer %1, %2, %3")
                             .arg(change.controller)
                             .arg(PrintCell(change.cause), PrintCell(change.user));
    }
    return job;
}

QByteArray ChangeLogCsv(const QList<ChangeRecord> &changes)
{
    std::vector<QStringList> rows;
    rows.reserve(size_t(changes.size()));
    for (const ChangeRecord &change : changes)
        rows.push_back(ChangeLogCells(change));
    return SpreadsheetCsv(ChangeLogColumns(), rows);
}
