#pragma once

#include <QColor>
#include <QString>

#include <array>

// The program's options: global values with built-in defaults, read by every
// window and edited in the options dialog (TOptionForm). The program keeps
// them between runs (OptionStore); the numbers stay within the limits of
// OptionValues.h.

// Schnittstelle
extern bool DemoOperation;        // "Demo-Betrieb": the built-in demo controller instead of the serial line
extern QString PortName;          // "COM1" … "COM10" or a device path
extern int BaudRate;              // one of OfferedBaudRates() (OptionValues.h)
extern int ControllerAddress;     // "Klimacomputer-ID" 1 … 255, the number the open exchange selects
extern bool LineWatch;            // "Mehrplatzbetrieb": watch the carrier line before a transfer

// Übertragung
extern bool AutoLoad;
extern bool AutoLoadCurve;
extern bool AutoTransfer;
extern bool AutoRefresh;
extern int RefreshMinutes;        // 1 … 1440
extern bool IdleTransfer;         // stored and shown only
extern int IdleMinutes;           // 1 … 1440, stored and shown only

// Eingabefelder
extern bool MarkChanged;
extern bool MarkDependent;
extern bool MarkErrors;
extern QColor NormalColor;
extern QColor ChangedColor;
extern QColor DependentColor;
extern QColor ErrorColor;

// Darstellung
extern bool BoldFont;
extern int SectionMarking;        // 0 none, 1 highlighted tabs, 2 heading panel
extern QColor SectionMarkColor;
extern bool GraphGrid;

// Aufzeichnung (stored and shown only)
extern int KeepDays;              // 0 … 365
extern bool LongTermRecording;

// Verlauf: where the history and the change log are kept. No server: an
// SQLite file in the user's data folder. A PostgreSQL server several consoles
// share otherwise; its password is never kept here (PostgreSQL's own
// ~/.pgpass or PGPASSWORD give it).
extern QString HistoryServer;
extern int HistoryPort;           // 1 … 65535
extern QString HistoryDatabase;
extern QString HistoryUser;
extern int HistoryCollectHours;   // "Verlauf sammeln alle … Stunden", 0 … 168; 0: only what the windows read
// "Alarme überwachen alle … Minuten", 0 … 1440; 0: no watch (the alarm
// messages are seen when "Alarm" is opened).
extern int AlarmWatchMinutes;

// SMS (stored and shown only: this program never runs SmsProgram)
extern bool SmsActive;
extern int SmsDelay;              // minutes, 0 … 1440
extern QString SmsOwnNumber;
extern QString SmsIntro;
extern std::array<QString, 4> SmsTargets;
extern std::array<QString, 4> SmsServices;
extern QString SmsProgram;

// Display selector of the weather window for heat values.
extern int HeatUnit;

// The system's colour for an edit field's background (the default NormalColor).
QColor SystemWindowColor();

// Puts every option back to its built-in default (program start; tests).
void ResetOptions();
