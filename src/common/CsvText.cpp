/*
 * Turns tables into CSV text for spreadsheets and writes bytes to disk in one step. SpreadsheetCsv
 * runs CsvRecord over the header and each row, joins them with CR LF and encodes the result as
 * UTF-8 behind a byte order mark. SaveWholeFile writes through QSaveFile, which replaces the
 * target only on commit.
 */
#include "common/CsvText.h"

#include <QSaveFile>

QString CsvRecord(const QStringList &cells, QChar separator)
{
    QStringList quoted;
    quoted.reserve(cells.size());
    for (const QString &cell : cells) {
        if (cell.contains(separator) || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r')) {
            QString text = cell;
            // Quotes inside a quoted cell are doubled: a"b becomes "a""b".
            text.replace(u'"', QStringLiteral("\"\""));
            quoted << u'"' + text + u'"';
        } else {
            quoted << cell;
        }
    }
    return quoted.join(separator);
}

QByteArray SpreadsheetCsv(const QStringList &header, const std::vector<QStringList> &rows)
{
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = QString(QChar(0xFEFF)) + CsvRecord(header) + lineEnd;
    for (const QStringList &row : rows)
        text += CsvRecord(row) + lineEnd;
    return text.toUtf8();
}

QString SaveWholeFile(const QByteArray &bytes, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        return QStringLiteral("Die Datei „%1“ lässt sich nicht schreiben: %2").arg(path, file.errorString());
    return QString();
}
