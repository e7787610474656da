#pragma once

#include "common/PrintLayout.h"
#include "pages/history/HistoryStore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The change log as the window "Änderungsprotokoll" lists it, on paper and
// for a spreadsheet: one line per change, the newest first, in the columns
// of ChangeLogColumns().

// "Zeit", "Klimacomputer", "Fenster", "Einheit", "Einstellung", "Vorher",
// "Nachher", "Anlass", "Benutzer".
QStringList ChangeLogColumns();
// A change's cells in those columns; the time in local time ("13.12.2026 23:50:12").
QStringList ChangeLogCells(const ChangeRecord &change);

// On paper: what is listed (`selection`: "Alle Fenster, 01.12.2026 bis
// 13.12.2026") and how many, then per change a line of time, window, unit,
// setting and the values before and after, and under it the controller, why
// and by whom; today's date in the footer.
PrintJob ChangeLogPrintJob(const QList<ChangeRecord> &changes, const QString &selection);

// As a CSV file for German spreadsheets (SpreadsheetCsv): the header line of
// the columns, then one line per change.
QByteArray ChangeLogCsv(const QList<ChangeRecord> &changes);
