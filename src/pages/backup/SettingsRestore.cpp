/*
 * Plans and runs the writing of chosen backup entries back through the windows. RestorePlaceOf
 * maps an entry to a table index and a unit index under the current configuration. PlanRestore
 * groups the entries per table and unit, ordered by table and then by unit. RestoreRefusal blocks
 * any restore to a different controller program. RunRestore hands each group to the caller's write
 * function, stops at the first failure, and builds a message with the counts.
 */
#include "pages/backup/SettingsRestore.h"

#include <algorithm>

std::optional<RestorePlace> RestorePlaceOf(const std::vector<SettingsTable> &tables, const BackupEntry &entry)
{
    const PageRow *row = BackupRowOf(tables, entry);
    // Entries whose row has no shown field have no control to take the value, so they cannot be
    // restored.
    if (!row || !row->field.isShown())
        return std::nullopt;
    for (size_t t = 0; t < tables.size(); ++t) {
        const SettingsTable &table = tables[t];
        if (table.window != entry.window)
            continue;
        if (table.shared && table.shared(row->var))
            return entry.unit == table.sharedName ? std::optional<RestorePlace>({int(t), 0}) : std::nullopt;
        const int units = table.units ? table.units() : 0;
        for (int unit = 0; unit < units; ++unit) {
            // Units are matched by name, so a unit the configuration no longer offers gives no
            // place.
            if (table.unitName(unit) == entry.unit)
                return RestorePlace{int(t), unit};
        }
    }
    return std::nullopt;
}

std::vector<RestoreGroup> PlanRestore(const std::vector<SettingsTable> &tables, const std::vector<BackupEntry> &chosen)
{
    std::vector<RestoreGroup> groups;
    for (const BackupEntry &entry : chosen) {
        const std::optional<RestorePlace> place = RestorePlaceOf(tables, entry);
        if (!place)
            continue;
        // Groups are first formed in the order their entries are first met; entries keep the
        // backup's order within each group.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const RestoreGroup &g) {
            return g.table == place->table && g.unitIndex == place->unit;
        });
        if (group == groups.end()) {
            groups.push_back({place->table, entry.window, entry.unit, place->unit, {}});
            group = groups.end() - 1;
        }
        group->entries.push_back(entry);
    }
    // Puts groups in table order, then unit order: keys (2,1), (0,0) become (0,0), (2,1).
    std::stable_sort(groups.begin(), groups.end(), [](const RestoreGroup &a, const RestoreGroup &b) {
        return std::pair(a.table, a.unitIndex) < std::pair(b.table, b.unitIndex);
    });
    return groups;
}

QString ForeignProgramNotWritten()
{
    return QStringLiteral("Zu einem Klimacomputer, dessen Programm nicht zu dem der Sicherung passt, wird nichts "
                          "übertragen.");
}

QString RestoreRefusal(const BackupIdentity &backup, const BackupIdentity &controller)
{
    // Identical identities allow the restore, signalled by the empty text.
    if (backup == controller)
        return QString();
    return QStringLiteral("Die Sicherung stammt von einem anderen Programm des Klimacomputers (%1 %2 vom %3, der "
                          "Klimacomputer hat %4 %5 vom %6). %7")
            .arg(backup.programName)
            .arg(backup.programVersion)
            .arg(backup.versionDate, controller.programName)
            .arg(controller.programVersion)
            .arg(controller.versionDate, ForeignProgramNotWritten());
}

RestoreOutcome RunRestore(const std::vector<RestoreGroup> &groups, const std::function<bool(const RestoreGroup &)> &write)
{
    RestoreOutcome outcome;
    // The total counts every planned entry before writing, so a failure in the second of groups
    // sized 3, 2 and 4 reports "3 von 9".
    for (const RestoreGroup &group : groups)
        outcome.total += int(group.entries.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        if (!write(groups[g])) {
            outcome.stoppedAt = int(g);
            break;
        }
        outcome.written += int(groups[g].entries.size());
    }
    const QString count = QStringLiteral("%1 von %2 Einstellungen übertragen.").arg(outcome.written).arg(outcome.total);
    // A negative stoppedAt means every group was written.
    if (outcome.stoppedAt < 0) {
        outcome.message = count;
    } else {
        const RestoreGroup &stopped = groups[size_t(outcome.stoppedAt)];
        outcome.message = QStringLiteral("Die Übertragung wurde bei %1, %2 beendet: %3")
                                  .arg(stopped.window, stopped.unit, count);
    }
    return outcome;
}
