#pragma once

#include "pages/FieldTable.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// A backup of the controller's settings: every settings row of every
// settings window, for every unit the controller's configuration offers,
// read in one transfer and kept with the bytes the controller holds and the
// text the window's field shows for them. Status values are no settings and
// stay out. Nothing here writes to the controller (SettingsRestore.h plans
// writing chosen entries back through the windows).

// ---- What is backed up: the settings windows' tables ------------------------

// One table of a settings window as the backup walks it: the rows (status
// rows are skipped), how many units the configuration offers now, their
// names and where a row of a unit lives (nothing where the unit lacks it).
// Rows the whole controller shares (`shared`) are read once, under the unit
// name `sharedName`, whatever the units.
struct SettingsTable
{
    QString window; // the window's German title ("Häuser")
    std::vector<PageRow> rows;
    std::function<int()> units;
    std::function<QString(int unit)> unitName; // unit 0 .. units() - 1
    std::function<std::optional<Place>(const VarRow &row, int unit)> place;
    std::function<bool(const VarRow &row)> shared; // empty: none
    QString sharedName;
    // The entry's caption where the field's own does not tell rows apart
    // ("Montag" of each time program); empty: the field's caption.
    std::function<QString(const PageRow &row)> caption;
};

// Every settings window's tables in the order of the menu "Ansicht": weather
// alarm limits, houses, storm ventilation, time programs, misting,
// irrigation, fertiliser, ring lines, boilers, buffer, areas and run times.
// A window the configuration does not offer has no units.
std::vector<SettingsTable> SettingsTables();

// Every setting of `tables` with a place in the controller, once per window
// and controller variable, in the tables' order: what a backup reads and the
// change log names. A function linked with another house's block, a value of
// the whole plant shown with every unit, is the setting of the unit it is met
// with first; a variable a window only carries along without a field (the
// house window's run times) is the setting of the window whose field shows it.
struct SettingPlace
{
    const SettingsTable *table;
    const PageRow *row;
    QString unit;   // the unit's name, or the table's sharedName
    Place place;
    int address;
};
std::vector<SettingPlace> SettingPlaces(const std::vector<SettingsTable> &tables);

// A setting's caption: the table's where it has one, the field's otherwise.
QString SettingCaption(const SettingsTable &table, const PageRow &row);

// The bytes of a setting's raw value, most significant first; a flag's other
// bits cleared.
QByteArray SettingRawBytes(const VarRow &row, quint32 raw);

// ---- The backup ---------------------------------------------------------------

struct BackupEntry
{
    QString window;
    QString unit;
    QString caption;
    int entry = -1;      // VarAddressTable entry
    int plus = 0;
    int bit = -1;        // a check box's bit of its flag byte, -1 for other values
    int address = -1;    // where the controller keeps it
    QByteArray raw;      // the controller's bytes, most significant first (a flag: only its bit)
    QString text;        // what the window's field shows

    bool operator==(const BackupEntry &) const = default;
};

// Which controller program the settings belong to: the names the controller
// reports (as the controller check reads them), the program's version number
// and date of the configuration this program's address table was made for.
struct BackupIdentity
{
    QString computerName;
    QString programName;
    int programVersion = 0;
    QString versionDate;

    bool operator==(const BackupIdentity &) const = default;
};

struct SettingsBackup
{
    BackupIdentity identity;
    int controllerNumber = 0; // "Klimacomputer-ID" of the options
    QDateTime date;           // when the backup was made
    std::vector<BackupEntry> entries;

    bool operator==(const SettingsBackup &) const = default;
};

// The number of primitives BackupSettings performs (the progress bar).
int BackupSteps(const std::vector<SettingsTable> &tables);

// Reads every settings row of `tables` in one transfer ("Einstellungen
// sichern"), with the progress dialog and its Cancel button. A failed or
// cancelled transfer is reported as every transfer is and gives nothing.
std::optional<SettingsBackup> BackupSettings(const std::vector<SettingsTable> &tables);

// The row of `tables` an entry was read from (same window, entry, plus, bit
// and caption), for a check of its value; nullptr when this program has none.
const PageRow *BackupRowOf(const std::vector<SettingsTable> &tables, const BackupEntry &entry);

// ---- Comparing two backups --------------------------------------------------------

struct SettingsDifference
{
    QString window;
    QString unit;
    QString caption;
    QString leftText;  // "(fehlt)" where the left backup has no such entry
    QString rightText;
    // The entries compared: their index in the left and the right backup's
    // entries, -1 where that side has none.
    int leftEntry = -1;
    int rightEntry = -1;

    bool operator==(const SettingsDifference &) const = default;
};

struct SettingsComparison
{
    // The backups come from different controller programs: only entries that
    // mean the same in both (window, caption and entry alike) were compared.
    bool identitiesDiffer = false;
    QString message; // says so; empty when the programs are the same
    std::vector<SettingsDifference> differences;
};

// The entries whose bytes differ, matched by window, unit, entry, plus and bit, in
// the left backup's order (entries only one side has follow).
SettingsComparison CompareSettings(const SettingsBackup &left, const SettingsBackup &right);

// The text of an entry's bytes ("00 7D"), and back.
QString RawText(const QByteArray &raw);
