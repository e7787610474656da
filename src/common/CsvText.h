#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// A line of a CSV file (RFC 4180): the cells joined by `separator`; a cell
// that holds the separator, a quote or a line break is put in quotes, its
// quotes doubled. No line end.
QString CsvRecord(const QStringList &cells, QChar separator = u';');
