/*
 * Turns a settings comparison into a printed page and a CSV, both limited to one window through
 * ComparisonReport::differences. The print job sets five column stops and opens with lines for the
 * two sides' titles, any note on differing programs, and the count of differences. After those
 * lines it prints one row per difference. The CSV puts the same rows under a header whose last two
 * cells are the sides' titles. Titles may hold line breaks for the window's column heads, so both
 * outputs flatten them with oneLine.
 */
#include "pages/backup/ComparisonReport.h"

#include "common/CsvText.h"

#include <QDate>

namespace {

// A title of the window's column header ("Sicherung vom\n13.12.2026") on one line.
QString oneLine(const QString &title)
{
    // simplified turns the break and any run of whitespace into one space and trims the ends:
    // "Sicherung vom\n13.12.2026" becomes "Sicherung vom 13.12.2026".
    return title.simplified();
}

} // namespace

std::vector<SettingsDifference> ComparisonReport::differences() const
{
    std::vector<SettingsDifference> shown;
    for (const SettingsDifference &d : comparison.differences) {
        // An empty window keeps every difference; otherwise the titles must match exactly.
        if (window.isEmpty() || d.window == window)
            shown.push_back(d);
    }
    return shown;
}

PrintJob ComparisonPrintJob(const ComparisonReport &report)
{
    PrintJob job;
    job.Title = QStringLiteral("Einstellungen vergleichen");
    job.FooterText = PrintDate(QDate::currentDate());
    job.Alignment = PrintJob::AlignLeft;
    // The starting positions of the five columns: window, unit, setting, left, right.
    const int stops[] = {0, 35, 72, 132, 158};
    for (size_t c = 0; c < std::size(stops); ++c)
        job.ColumnStops[c] = stops[c];
    // The sides' titles are too long for a column's head: a line says them.
    job.HeaderLine = QStringLiteral("|BFenster|BEinheit|BEinstellung|BLinks|BRechts");
    const std::vector<SettingsDifference> shown = report.differences();
    job.Lines << QStringLiteral("|NLinks: %1, rechts: %2")
                         .arg(PrintCell(oneLine(report.leftTitle)), PrintCell(oneLine(report.rightTitle)));
    if (!report.comparison.message.isEmpty())
        job.Lines << QStringLiteral("|N") + PrintCell(report.comparison.message);
    // The singular is used only for exactly one difference: "Häuser: 1 Unterschied", "Alle
    // Fenster: 3 Unterschiede".
    job.Lines << QStringLiteral("|N%1: %2 %3")
                         .arg(report.window.isEmpty() ? QStringLiteral("Alle Fenster") : PrintCell(report.window))
                         .arg(shown.size())
                         .arg(shown.size() == 1 ? QStringLiteral("Unterschied") : QStringLiteral("Unterschiede"));
    job.Lines << QStringLiteral("-");
    for (const SettingsDifference &d : shown) {
        job.Lines << QStringLiteral("|N%1|N%2|N%3|N%4|N%5")
                             .arg(PrintCell(d.window), PrintCell(d.unit), PrintCell(d.caption), PrintCell(d.leftText),
                                  PrintCell(d.rightText));
    }
    return job;
}

QByteArray ComparisonCsv(const ComparisonReport &report)
{
    std::vector<QStringList> rows;
    for (const SettingsDifference &d : report.differences())
        rows.push_back({d.window, d.unit, d.caption, d.leftText, d.rightText});
    return SpreadsheetCsv({QStringLiteral("Fenster"), QStringLiteral("Einheit"), QStringLiteral("Einstellung"),
                           oneLine(report.leftTitle), oneLine(report.rightTitle)},
                          rows);
}

QString SaveComparisonCsv(const ComparisonReport &report, const QString &path)
{
    // Returns an empty text on success, otherwise the reason the file could not be written.
    return SaveWholeFile(ComparisonCsv(report), path);
}
