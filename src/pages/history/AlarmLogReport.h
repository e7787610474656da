#pragma once

#include "common/PrintLayout.h"
#include "pages/history/HistoryStore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The alarm log as the window "Alarmprotokoll" lists it, on paper and for a
// spreadsheet: one line per message (or line of the log's own), the newest
// first, in the columns of AlarmLogColumns().

// "Zeit", "Klimacomputer", "Quelle", "Meldung", "Gesehen", "Bestätigt".
QStringList AlarmLogColumns();

// How the cells give times: as the window shows them ("20.06.2008 11:41:07")
// or as ISO 8601 local time for a file ("2008-06-20T11:41:07").
enum class AlarmTimeStyle { Shown, Iso };
// An entry's cells in those columns; a time not known is an empty cell.
QStringList AlarmLogCells(const AlarmLogEntry &entry, AlarmTimeStyle style = AlarmTimeStyle::Shown);

// On paper: what is listed (`selection`) and how many, then a line per
// message: time, controller, source, message, when seen and acknowledged.
PrintJob AlarmLogPrintJob(const QList<AlarmLogEntry> &entries, const QString &selection);

// As a CSV file for German spreadsheets (SpreadsheetCsv, ';'), times in ISO
// 8601 as the history's export has them.
QByteArray AlarmLogCsv(const QList<AlarmLogEntry> &entries);
