#pragma once

#include "common/PrintLayout.h"
#include "pages/backup/SettingsBackup.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The comparison of two sets of settings as the window "Einstellungen
// vergleichen" lists it, for paper and for a spreadsheet: the differences of
// one window (all windows where `window` is empty), with the titles of the
// two sides ("Sicherung vom 13.12.2026 22:17", "Klimacomputer jetzt").
struct ComparisonReport
{
    const SettingsComparison &comparison;
    QString window;
    QString leftTitle;
    QString rightTitle;

    std::vector<SettingsDifference> differences() const;
};

// "Einstellungen vergleichen" on paper: what was compared (the two sides'
// titles, and why only part was compared where the programs differ) and how
// many differ, then one line per difference in five columns (window, unit,
// setting, left, right) under a column header on every page; today's date in
// the footer.
PrintJob ComparisonPrintJob(const ComparisonReport &report);

// The same as a CSV file for German spreadsheets (UTF-8 with a byte order
// mark, ';' between the cells, lines ending in CR LF): a header line
// "Fenster;Einheit;Einstellung;<left>;<right>", then one line per difference
// with the values as the window shows them.
QByteArray ComparisonCsv(const ComparisonReport &report);

// Writes ComparisonCsv to `path` (whole or not at all); an empty text, or why
// the file could not be written.
QString SaveComparisonCsv(const ComparisonReport &report, const QString &path);
