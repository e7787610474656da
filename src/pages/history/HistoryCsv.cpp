/*
 * Writes the history as CSV text and drives the command-line export and listing. HistoryCsv
 * formats a HistoryTable row by row with CsvRecord, LocalIsoTime and Number. ChooseSeries resolves
 * command-line names against the store's series list. ExportHistory opens the store for reading,
 * chooses the series, reads the table and saves the file, returning the first error text it meets.
 */
#include "pages/history/HistoryCsv.h"

#include "common/CsvText.h"

#include <QLocale>
#include <QSet>

CsvFormat GermanCsv()
{
    return {};
}

CsvFormat PointCsv()
{
    return {u',', u'.'};
}

QString LocalIsoTime(qint64 utcSeconds)
{
    // fromSecsSinceEpoch yields local time. In the hour repeated when daylight-saving time ends,
    // two different seconds give the same text.
    return QDateTime::fromSecsSinceEpoch(utcSeconds).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

namespace {

QString Number(double value, const CsvFormat &format)
{
    // Fixed notation with the shortest digits that read back as the same double: 21.5 gives
    // "21.5", which becomes "21,5" with GermanCsv.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    text.replace(u'.', format.decimalPoint);
    return text;
}

QString ControllerOf(const HistorySeriesKey &key)
{
    return QStringLiteral("%1/%2/%3").arg(key.computer, key.program).arg(key.controller);
}

} // namespace

QByteArray HistoryCsv(const HistoryTable &table, const CsvFormat &format)
{
    QSet<QString> controllers;
    for (const HistorySeries &series : table.series)
        controllers.insert(ControllerOf(series.key));
    // Controllers are named in the header only when the series come from more than one. For
    // example, house 1 of controllers 1 and 2 gives "Klimacomputer 1 Haus 1 Temperatur (°C)" and
    // "Klimacomputer 2 Haus 1 Temperatur (°C)".
    const bool named = controllers.size() > 1;
    const QString lineEnd = QStringLiteral("\r\n");

    QStringList header{QStringLiteral("Zeit")};
    for (const HistorySeries &series : table.series) {
        QString title = series.unit.isEmpty() ? series.name : QStringLiteral("%1 (%2)").arg(series.name, series.unit);
        if (named)
            title = QStringLiteral("Klimacomputer %1 ").arg(series.key.controller) + title;
        header.append(title);
    }
    QString text = CsvRecord(header, format.separator) + lineEnd;
    for (qsizetype r = 0; r < table.times.size(); ++r) {
        QStringList row{LocalIsoTime(table.times[r])};
        // rows[r] belongs to times[r]; a series without a sample at that time gives an empty cell.
        for (const std::optional<double> &value : table.rows[size_t(r)])
            row.append(value ? Number(*value, format) : QString());
        text += CsvRecord(row, format.separator) + lineEnd;
    }
    return text.toUtf8();
}

SeriesChoice ChooseSeries(const QList<HistorySeriesSummary> &known, const QStringList &names)
{
    SeriesChoice choice;
    if (names.isEmpty()) {
        for (const HistorySeriesSummary &summary : known)
            choice.series.append(summary.series);
        return choice;
    }
    for (const QString &name : names) {
        QList<HistorySeries> found;
        for (const HistorySeriesSummary &summary : known) {
            const QString path = summary.series.key.path();
            // A name must match the whole path or a tail after a '/'. "house1.temperature" finds
            // ".../1/house1.temperature", but "temperature" finds nothing.
            if (path == name || path.endsWith(u'/' + name))
                found.append(summary.series);
        }
        if (found.isEmpty()) {
            choice.error = QStringLiteral("Eine Reihe „%1“ gibt es im Verlauf nicht (--list-series zeigt alle).").arg(name);
            // An unknown or ambiguous name drops the series already chosen for earlier names.
            return {{}, choice.error};
        }
        if (found.size() > 1) {
            choice.error = QStringLiteral("„%1“ passt auf mehrere Reihen: %2.")
                                   .arg(name, found[0].key.path() + QStringLiteral(", ") + found[1].key.path());
            return {{}, choice.error};
        }
        choice.series.append(found.first());
    }
    return choice;
}

QString SeriesListing(const QList<HistorySeriesSummary> &series)
{
    QString text;
    for (const HistorySeriesSummary &s : series) {
        const bool any = s.count > 0;
        // Lines end in a bare '\n', unlike the CR LF of the CSV.
        text += QStringList{s.series.key.path(), s.series.name, s.series.unit, QString::number(s.count),
                            any ? LocalIsoTime(s.first) : QString(), any ? LocalIsoTime(s.last) : QString()}
                        .join(u'\t')
                + u'\n';
    }
    return text;
}

QString ExportHistory(const HistoryExportRequest &request)
{
    HistoryStore store(request.location, HistoryAccess::ExistingOnly);
    const SeriesChoice choice = ChooseSeries(store.seriesList(), request.series);
    // The store is checked before the choice, because a store that failed gives no series, and
    // every name would then look unknown.
    if (!store.ok())
        return store.error();
    if (!choice.error.isEmpty())
        return choice.error;
    const HistoryTable table = store.table(choice.series, request.from.toSecsSinceEpoch(), request.to.toSecsSinceEpoch());
    if (!store.ok())
        return store.error();
    return SaveWholeFile(HistoryCsv(table, request.format), request.csvPath);
}

QString ListHistorySeries(const HistoryLocation &location, QString &listing)
{
    HistoryStore store(location, HistoryAccess::ExistingOnly);
    const QList<HistorySeriesSummary> series = store.seriesList();
    if (!store.ok())
        return store.error();
    listing = SeriesListing(series);
    return QString();
}
