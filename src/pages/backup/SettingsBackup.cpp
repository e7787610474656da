/*
 * Plans, reads and compares settings backups. SettingPlaces turns the tables into a plan of one
 * place per window and controller variable. BackupSettings reads that plan in one transfer, reads
 * each variable only once, and stores each entry's raw bytes and shown text. CompareSettings
 * matches two backups' entries by window, unit, entry, plus and bit, and lists those whose bytes
 * differ. BackupRowOf finds the row an entry came from and also accepts the older "Eintrag"
 * captions. BackupSteps and BackupSettings count progress steps the same way: the plan's distinct
 * variables plus the two identity reads.
 */
#include "pages/backup/SettingsBackup.h"

#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/ControllerIdentity.h"
#include "link/LinkErrors.h"
#include "link/TransferLog.h"
#include "pages/FieldBinding.h"
#include "pages/PageClock.h"

#include <map>
#include <set>
#include <tuple>

namespace {

// A controller variable: its address and width.
using Variable = std::pair<int, char>;

// Two places with the same address but different widths count as different variables.
Variable VariableOf(const SettingPlace &p)
{
    return {p.address, p.row->var.width};
}

// The reads of a plan: one per controller variable (the rows of a flag byte
// share it, and so do windows that show the same variable).
int CountPlanReads(const std::vector<SettingPlace> &plan)
{
    // The bits of one flag byte share a variable, so the set counts that byte's read once.
    std::set<Variable> variables;
    for (const SettingPlace &p : plan)
        variables.insert(VariableOf(p));
    return int(variables.size());
}

// What names a row without a caption, and what named the settings of a
// window's own controls before they had one: backups of then still match.
QString EntryName(const PageRow &row)
{
    // Entry 12 with plus 3 gives "Eintrag 12 + 3"; with plus 0 it gives "Eintrag 12".
    return row.var.plus ? QStringLiteral("Eintrag %1 + %2").arg(row.var.entry).arg(row.var.plus)
                        : QStringLiteral("Eintrag %1").arg(row.var.entry);
}

QString CaptionOf(const PageRow &row)
{
    return row.field.caption ? QString::fromUtf16(row.field.caption) : EntryName(row);
}

const QString Missing = QStringLiteral("(fehlt)");

} // namespace

std::vector<SettingPlace> SettingPlaces(const std::vector<SettingsTable> &tables)
{
    // The first pass collects every entry some table shows in a field. A hidden row whose entry
    // another window shows then belongs to that window.
    std::set<std::pair<int, int>> shown; // entry, plus
    for (const SettingsTable &table : tables) {
        for (const PageRow &row : table.rows) {
            if (row.field.isShown())
                shown.insert({row.var.entry, row.var.plus});
        }
    }
    std::vector<SettingPlace> plan;
    for (const SettingsTable &table : tables) {
        const int units = table.units ? table.units() : 0;
        // Per table: the same address and bit met again in a later unit is kept only for the first
        // unit. Different bits of one flag byte stay separate settings.
        std::set<std::pair<int, int>> taken; // address, flag bit
        for (int unit = 0; unit < units; ++unit) {
            for (const PageRow &row : table.rows) {
                // Status rows are never settings.
                if (row.var.isStatus() || (!row.field.isShown() && shown.count({row.var.entry, row.var.plus})))
                    continue;
                const bool shared = table.shared && table.shared(row.var);
                // Shared rows are taken once, at unit 0, under sharedName.
                if (shared && unit > 0)
                    continue;
                const std::optional<Place> place = table.place(row.var, unit);
                if (!place)
                    continue;
                const int address = RowAddress(row.var, *place);
                // Out-of-range addresses are dropped, and so is a second place with the same
                // address and bit in this table.
                if (!AddressInRange(address) || !taken.insert({address, RowBit(row.var)}).second)
                    continue;
                plan.push_back({&table, &row, shared ? table.sharedName : table.unitName(unit), *place, address});
            }
        }
    }
    return plan;
}

QString SettingCaption(const SettingsTable &table, const PageRow &row)
{
    return table.caption ? table.caption(row) : CaptionOf(row);
}

QByteArray SettingRawBytes(const VarRow &row, quint32 raw)
{
    const int bit = RowBit(row);
    // For a flag, only its own bit survives: raw 0x0B with bit 1 gives 0x02.
    if (row.encoding == Encoding::FlagBit && bit >= 0)
        raw &= 1u << bit;
    QByteArray bytes;
    // Most significant byte first: 0x007D in two bytes gives 00 7D.
    for (int i = row.bytes() - 1; i >= 0; --i)
        bytes.append(char(raw >> (8 * i) & 0xFF));
    return bytes;
}

int BackupSteps(const std::vector<SettingsTable> &tables)
{
    // Must match the step count BackupSettings passes to BeginTransfer, or the progress bar ends
    // early or late.
    return CountPlanReads(SettingPlaces(tables)) + 2; // and the two names of the controller program
}

std::optional<SettingsBackup> BackupSettings(const std::vector<SettingsTable> &tables)
{
    const std::vector<SettingPlace> plan = SettingPlaces(tables);
    SettingsBackup backup;
    backup.controllerNumber = ControllerAddress;
    TransferLog(QStringLiteral("Einstellungen sichern"), true);
    // The steps are the plan's reads plus the two program names ReadControllerIdentity reads.
    BeginTransfer(ControllerAddress, CountPlanReads(plan) + 2, QStringLiteral("Einstellungen sichern..."));
    if (!LinkFailed()) {
        const ControllerIdentity names = ReadControllerIdentity();
        backup.identity = {names.computerName, names.programName, ControllerConfig.ControllerVersion,
                           ControllerConfig.VersionDate};
        // Each value as read, as its field shows it; the bits of a flag byte
        // come from one read.
        std::map<Variable, quint32> read; // the controller's values
        for (const SettingPlace &p : plan) {
            // Breaking out leaves a partial backup, but LinkFailed stays set, so the check after
            // EndTransfer discards it.
            if (LinkFailed()) // the Cancel button, a lost line
                break;
            const VarRow &var = p.row->var;
            // The first row of a variable reads it; later bits of the same flag byte reuse the
            // cached value.
            auto it = read.find(VariableOf(p));
            if (it == read.end())
                it = read.emplace(VariableOf(p), ReadRaw(var, p.place)).first;
            backup.entries.push_back({p.table->window, p.unit, SettingCaption(*p.table, *p.row), var.entry, var.plus,
                                      RowBit(var), p.address, SettingRawBytes(var, it->second),
                                      FieldValueText(*p.row, DecodeValue(var, it->second))});
        }
    }
    EndTransfer();
    if (LinkFailed()) {
        ReportLinkError();
        return std::nullopt;
    }
    // The date is set only once the read has succeeded.
    backup.date = PageNow();
    return backup;
}

const PageRow *BackupRowOf(const std::vector<SettingsTable> &tables, const BackupEntry &entry)
{
    for (const SettingsTable &table : tables) {
        if (table.window != entry.window)
            continue;
        for (const PageRow &row : table.rows) {
            // A row matches on window, entry, plus, bit and caption. A hidden row also matches its
            // "Eintrag" name, so backups made before the row had a caption still find it.
            if (!row.var.isStatus() && row.var.entry == entry.entry && row.var.plus == entry.plus
                && RowBit(row.var) == entry.bit
                && (SettingCaption(table, row) == entry.caption
                    || (!row.field.isShown() && EntryName(row) == entry.caption)))
                return &row;
        }
    }
    return nullptr;
}

SettingsComparison CompareSettings(const SettingsBackup &left, const SettingsBackup &right)
{
    SettingsComparison result;
    // Any difference in computer name, program name, version or date counts as another program.
    result.identitiesDiffer = !(left.identity == right.identity);
    if (result.identitiesDiffer)
        result.message = QStringLiteral("Die Sicherungen stammen von verschiedenen Programmen des Klimacomputers "
                                        "(%1 %2 vom %3 und %4 %5 vom %6). Verglichen wurden nur die Einstellungen, "
                                        "die in beiden dasselbe bedeuten.")
                                 .arg(left.identity.programName)
                                 .arg(left.identity.programVersion)
                                 .arg(left.identity.versionDate, right.identity.programName)
                                 .arg(right.identity.programVersion)
                                 .arg(right.identity.versionDate);
    using Key = std::tuple<QString, QString, int, int, int>;
    const auto key = [](const BackupEntry &e) { return Key{e.window, e.unit, e.entry, e.plus, e.bit}; };
    // emplace keeps the first right entry when two share a key.
    std::map<Key, int> rightByKey;
    for (size_t i = 0; i < right.entries.size(); ++i)
        rightByKey.emplace(key(right.entries[i]), int(i));
    std::set<Key> matched;
    for (size_t i = 0; i < left.entries.size(); ++i) {
        const BackupEntry &l = left.entries[i];
        const auto it = rightByKey.find(key(l));
        if (it == rightByKey.end()) {
            // With different programs, an entry only one side has is not reported, since the other
            // program may simply lack it.
            if (!result.identitiesDiffer)
                result.differences.push_back({l.window, l.unit, l.caption, l.text, Missing, int(i), -1});
            continue;
        }
        const BackupEntry &r = right.entries[size_t(it->second)];
        matched.insert(it->first);
        // Another program may keep another setting under the same entry.
        if (result.identitiesDiffer && l.caption != r.caption)
            continue;
        // Raw bytes decide, not texts, so a formatting difference alone is not listed.
        if (l.raw != r.raw)
            result.differences.push_back({l.window, l.unit, l.caption, l.text, r.text, int(i), it->second});
    }
    // Right-only entries are appended after all of the left's, and only when the programs are the
    // same.
    if (!result.identitiesDiffer) {
        for (size_t i = 0; i < right.entries.size(); ++i) {
            const BackupEntry &r = right.entries[i];
            if (!matched.count(key(r)))
                result.differences.push_back({r.window, r.unit, r.caption, Missing, r.text, -1, int(i)});
        }
    }
    return result;
}

QString RawText(const QByteArray &raw)
{
    // toHex with a separator gives "00 7d"; toUpper makes it "00 7D".
    return QString::fromLatin1(raw.toHex(' ').toUpper());
}
