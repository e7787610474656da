// The alarm log's table of the history store (alarm_log).
#include "pages/history/HistoryStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

// Column order shared by the insert, the selects and AlarmAt, which reads by position.
// acknowledgeAlarms selects id before these columns, so its positions are one higher: slot at 4,
// record_text at 7, alarm_time at 8.
const QString AlarmColumns = QStringLiteral("computer, program, controller, slot, source, message, record_text, "
                                            "alarm_time, seen, acknowledged");

// An empty text is kept as one, never as NULL.
QVariant TextValue(const QString &s)
{
    return QVariant(s.isNull() ? QStringLiteral("") : s);
}

AlarmLogEntry AlarmAt(const QSqlQuery &query)
{
    AlarmLogEntry entry;
    entry.computer = query.value(0).toString();
    entry.program = query.value(1).toString();
    entry.controller = query.value(2).toInt();
    entry.slot = query.value(3).toInt();
    entry.source = query.value(4).toString();
    entry.message = query.value(5).toString();
    entry.recordText = query.value(6).toString();
    entry.alarmTime = query.value(7).toLongLong();
    entry.seen = query.value(8).toLongLong();
    // NULL means not yet acknowledged. Reading it with toLongLong would give 0 and make the entry
    // look acknowledged at 1970.
    if (!query.value(9).isNull())
        entry.acknowledged = query.value(9).toLongLong();
    return entry;
}

// Computer, program and controller are not compared, because acknowledgeAlarms only reads rows of
// one controller.
bool SameMessage(const AlarmLogEntry &a, const AlarmLogEntry &b)
{
    return a.slot == b.slot && a.recordText == b.recordText && a.alarmTime == b.alarmTime;
}

} // namespace

QList<AlarmLogEntry> HistoryStore::recordAlarms(const QList<AlarmLogEntry> &entries)
{
    QList<AlarmLogEntry> added;
    // A store in its error state, or no entries: nothing is written and the list is empty.
    if (!ok() || entries.isEmpty())
        return added;
    const bool kept = transaction([&](QSqlDatabase &db) {
        QSqlQuery insert(db);
        if (!insert.prepare(QStringLiteral("INSERT INTO alarm_log (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                           "ON CONFLICT DO NOTHING")
                                    .arg(AlarmColumns)))
            return failOn(insert.lastError());
        for (const AlarmLogEntry &e : entries) {
            // Bound in the order of AlarmColumns. A missing acknowledgement binds a typed NULL of
            // LongLong rather than 0.
            for (const QVariant &value :
                 {TextValue(e.computer), TextValue(e.program), QVariant(e.controller), QVariant(e.slot),
                  TextValue(e.source), TextValue(e.message), TextValue(e.recordText), QVariant(e.alarmTime),
                  QVariant(e.seen),
                  e.acknowledged ? QVariant(*e.acknowledged) : QVariant(QMetaType(QMetaType::LongLong))})
                insert.addBindValue(value);
            if (!insert.exec())
                return failOn(insert.lastError());
            // A row that conflicts with one already kept is skipped by ON CONFLICT DO NOTHING and
            // affects no row, so a message seen again is not returned.
            if (insert.numRowsAffected() > 0)
                added.append(e);
        }
        return true;
    });
    // When the transaction is undone, `added` names rows that were never kept, so the list is
    // dropped.
    return kept ? added : QList<AlarmLogEntry>();
}

bool HistoryStore::acknowledgeAlarms(const QString &computer, const QString &program, int controller,
                                     const QList<AlarmLogEntry> &stillNew, qint64 when)
{
    if (!ok())
        return false;
    // Reads first, outside a transaction, and writes only when some id is collected. The select
    // lives in its own block, so it has ended before the transaction starts.
    QList<qint64> done;
    {
        QSqlQuery query(QSqlDatabase::database(m_connection, false));
        // slot >= 0 leaves out the log's own lines. Example: slots 3 and 5 are kept unacknowledged
        // and `stillNew` holds the slot 3 message, so only slot 5's id is marked.
        if (!query.prepare(QStringLiteral("SELECT id, %1 FROM alarm_log WHERE computer = ? AND program = ? "
                                          "AND controller = ? AND slot >= 0 AND acknowledged IS NULL")
                                   .arg(AlarmColumns)))
            return failOn(query.lastError());
        // Bound through TextValue, so a null text binds as '' like the stored one; a NULL in
        // `computer = ?` would match no row.
        query.addBindValue(TextValue(computer));
        query.addBindValue(TextValue(program));
        query.addBindValue(controller);
        if (!query.exec())
            return failOn(query.lastError());
        while (query.next()) {
            AlarmLogEntry entry;
            entry.slot = query.value(4).toInt();
            entry.recordText = query.value(7).toString();
            entry.alarmTime = query.value(8).toLongLong();
            if (std::none_of(stillNew.begin(), stillNew.end(),
                             [&entry](const AlarmLogEntry &e) { return SameMessage(e, entry); }))
                done.append(query.value(0).toLongLong());
        }
        // next() also returns false on a fault, so the error is checked to tell the end of the
        // rows from a failed read.
        if (query.lastError().isValid())
            return failOn(query.lastError());
    }
    if (done.isEmpty())
        return true;
    return transaction([&](QSqlDatabase &db) {
        QSqlQuery update(db);
        if (!update.prepare(QStringLiteral("UPDATE alarm_log SET acknowledged = ? WHERE id = ?")))
            return failOn(update.lastError());
        for (const qint64 id : done) {
            update.addBindValue(when);
            update.addBindValue(id);
            if (!update.exec())
                return failOn(update.lastError());
        }
        return true;
    });
}

QList<AlarmLogEntry> HistoryStore::alarms(const AlarmFilter &filter)
{
    QList<AlarmLogEntry> list;
    if (!ok())
        return list;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    // Clauses and bound values are added in the same order, because the placeholders are
    // positional.
    QString where = QStringLiteral("alarm_time >= ? AND alarm_time <= ?");
    if (filter.controller > 0)
        where += QStringLiteral(" AND controller = ?");
    if (!filter.source.isEmpty())
        where += QStringLiteral(" AND (source = ? OR slot < 0)");
    // Newest first; among equal times the later inserted row (higher id) comes first.
    if (!query.prepare(QStringLiteral("SELECT %1 FROM alarm_log WHERE %2 ORDER BY alarm_time DESC, id DESC")
                               .arg(AlarmColumns, where))) {
        failOn(query.lastError());
        return list;
    }
    query.addBindValue(filter.from);
    query.addBindValue(filter.to);
    if (filter.controller > 0)
        query.addBindValue(filter.controller);
    if (!filter.source.isEmpty())
        query.addBindValue(filter.source);
    if (!query.exec()) {
        failOn(query.lastError());
        return list;
    }
    // The text is matched here: alike on both databases, case aside in
    // every language.
    while (query.next() && list.size() < filter.limit) {
        AlarmLogEntry entry = AlarmAt(query);
        if (filter.text.isEmpty() || entry.gap() || entry.message.contains(filter.text, Qt::CaseInsensitive))
            list.append(std::move(entry));
    }
    // A fault partway through gives an empty list rather than a partial one.
    if (query.lastError().isValid()) {
        failOn(query.lastError());
        return {};
    }
    return list;
}

QList<int> HistoryStore::alarmControllers()
{
    QList<int> numbers;
    if (!ok())
        return numbers;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // No slot filter here, so a controller that has only the log's own lines is listed too.
    if (!query.exec(QStringLiteral("SELECT DISTINCT controller FROM alarm_log ORDER BY controller"))) {
        failOn(query.lastError());
        return numbers;
    }
    while (query.next())
        numbers.append(query.value(0).toInt());
    return numbers;
}

QStringList HistoryStore::alarmSources()
{
    QStringList sources;
    if (!ok())
        return sources;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // slot >= 0 keeps the sources of the log's own lines out of the list.
    if (!query.exec(QStringLiteral("SELECT DISTINCT source FROM alarm_log WHERE slot >= 0 ORDER BY source"))) {
        failOn(query.lastError());
        return sources;
    }
    while (query.next())
        sources.append(query.value(0).toString());
    return sources;
}
