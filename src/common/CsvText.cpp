#include "common/CsvText.h"

QString CsvRecord(const QStringList &cells, QChar separator)
{
    QStringList quoted;
    quoted.reserve(cells.size());
    for (const QString &cell : cells) {
        if (cell.contains(separator) || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r')) {
            QString text = cell;
            text.replace(u'"', QStringLiteral("\"\""));
            quoted << u'"' + text + u'"';
        } else {
            quoted << cell;
        }
    }
    return quoted.join(separator);
}
