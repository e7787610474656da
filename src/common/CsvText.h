#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

// A line of a CSV file (RFC 4180): the cells joined by `separator`; a cell
// that holds the separator, a quote or a line break is put in quotes, its
// quotes doubled. No line end.
QString CsvRecord(const QStringList &cells, QChar separator = u';');

// A table as a CSV file for German spreadsheets: UTF-8 with a byte order
// mark (spreadsheets then read UTF-8), ';' between the cells, every line
// ending in CR LF; the header line first.
QByteArray SpreadsheetCsv(const QStringList &header, const std::vector<QStringList> &rows);

// Writes `bytes` to `path`, whole or not at all (a file that was there stays
// as it was when the writing fails): an empty text, or why the file could not
// be written.
QString SaveWholeFile(const QByteArray &bytes, const QString &path);
