#pragma once

#include "pages/backup/SettingsBackup.h"

#include <functional>
#include <vector>

// Writing chosen settings of a backup back to the controller ("Ausgewählte
// übertragen" of the comparison): which window and unit each goes through,
// in which order, the check of the controller program before anything is
// written and the stop at the first unit that is not written. What a window
// does with its unit - load it, take the backup's texts in its fields, check
// and transfer them - is the caller's (the windows' own code).

// The chosen entries one window shows in one of its units: they are written
// with one transfer of that window.
struct RestoreGroup
{
    int table = -1;    // the window's place in the tables (the menu's order)
    QString window;    // its title, as the entries name it
    QString unit;      // as the entries name it ("Alle Abteilungen" for shared rows)
    int unitIndex = 0; // the window's unit 0 .. units() - 1 (0 for shared rows)
    std::vector<BackupEntry> entries; // in the backup's order
};

// The unit of `tables` an entry belongs to: {table, unit}, or nothing when
// the tables have no such window, unit or shown field (a value a window only
// carries along has no field to take it).
struct RestorePlace
{
    int table = -1;
    int unit = -1;
};
std::optional<RestorePlace> RestorePlaceOf(const std::vector<SettingsTable> &tables, const BackupEntry &entry);

// The chosen entries by window and unit, windows in the tables' order and
// units in theirs. Entries without a place are left out.
std::vector<RestoreGroup> PlanRestore(const std::vector<SettingsTable> &tables, const std::vector<BackupEntry> &chosen);

// "Zu einem Klimacomputer, dessen Programm nicht zu dem der Sicherung passt,
// wird nichts übertragen."
QString ForeignProgramNotWritten();

// Why nothing may be written: the backup comes from another controller
// program than the one the controller runs now (settings would land on the
// wrong addresses). Empty when the programs are the same.
QString RestoreRefusal(const BackupIdentity &backup, const BackupIdentity &controller);

// How a restore ended: how many entries of how many were written, and where
// it stopped (-1: it did not); the message says so.
struct RestoreOutcome
{
    int written = 0;
    int total = 0;
    int stoppedAt = -1; // the group that was not written
    QString message;
};

// Writes the groups in turn through `write`, which tells whether the group
// was written; the first that was not stops the restore, the groups after
// it are not touched.
RestoreOutcome RunRestore(const std::vector<RestoreGroup> &groups, const std::function<bool(const RestoreGroup &)> &write);
