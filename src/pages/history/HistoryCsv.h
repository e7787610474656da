#pragma once

#include "pages/history/HistoryStore.h"

#include <QByteArray>
#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The history as a CSV file (RFC 4180, UTF-8, lines ending in CR LF): a
// header "Zeit" and one column per series ("Haus 1 Temperatur (°C)", with
// "Klimacomputer N " before it when the series come from more than one
// controller), then one row per time, the time as ISO 8601 local time
// ("2026-03-01T14:05:00"), a value per series and an empty cell where a
// series has no sample.
struct CsvFormat
{
    QChar separator = u';';
    QChar decimalPoint = u',';
};
// ';' and the decimal comma, for German spreadsheets (the default).
CsvFormat GermanCsv();
// ',' and the decimal point.
CsvFormat PointCsv();

// A time (UTC seconds) as ISO 8601 local time without a zone: "2026-03-01T14:05:00".
QString LocalIsoTime(qint64 utcSeconds);

QByteArray HistoryCsv(const HistoryTable &table, const CsvFormat &format = GermanCsv());

// ---- The export from the command line -------------------------------------------

// The series the command line names: each name is a series' path
// (HistorySeriesKey::path(), "GC7/ORCHIDEEN/1/house1.temperature") or its end
// after a '/' ("house1.temperature", "1/house1.temperature") that only one
// series has. No names: every series. An unknown or ambiguous name gives an
// error text and no series.
struct SeriesChoice
{
    QList<HistorySeries> series;
    QString error;
};
SeriesChoice ChooseSeries(const QList<HistorySeriesSummary> &known, const QStringList &names);

// --list-series: one line per series, tab-separated: path, name, unit, the
// number of samples, the first and the last time (local, ISO 8601; empty
// without samples).
QString SeriesListing(const QList<HistorySeriesSummary> &series);

struct HistoryExportRequest
{
    HistoryLocation location;
    QDateTime from; // local times, both included
    QDateTime to;
    QStringList series;
    QString csvPath;
    CsvFormat format;
};

// Writes the CSV file of the request; an empty text when it was written,
// otherwise what went wrong (the database, a series name, the file).
QString ExportHistory(const HistoryExportRequest &request);

// The listing of the history at `location` into `listing`; an empty text, or
// what went wrong.
QString ListHistorySeries(const HistoryLocation &location, QString &listing);
