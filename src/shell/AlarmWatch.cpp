/*
 * Reads one controller's alarm ring step by step as a quiet reading and turns each complete
 * reading into log entries, desktop notices and a count of unacknowledged messages. begin picks
 * the controller and resets the step state. exchange sends the read for the current step into
 * m_block, and afterExchange stores the reply and says whether another step follows. Step 0 reads
 * the positions, the middle steps read the record blocks into m_records, and the last step reads
 * the positions again. take then works on the result, and m_lastPositions and m_seen carry what
 * earlier readings left from one reading to the next.
 */
#include "shell/AlarmWatch.h"

#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "pages/PageClock.h"

using namespace alarmring;

namespace {

// The ring is read in blocks of two records.
constexpr int RecordsPerBlock = 2;
// Integer division; steps 1 to RecordBlocks read the records, so the second read of the positions
// is step RecordBlocks + 1.
constexpr int RecordBlocks = Slots / RecordsPerBlock;

// Set by every constructor and cleared only by the destructor of the watch it still names, so the
// watch constructed last wins.
AlarmWatch *g_watch = nullptr;

// Computer name, program name and number joined by '/', so controllers with the same number but
// another program or computer keep separate positions and seen keys.
QString ControllerKey(const HistoryController &controller)
{
    return controller.identity.computerName + u'/' + controller.identity.programName + u'/'
           + QString::number(controller.number);
}

} // namespace

// In demo mode this always gives the demo controller; otherwise it gives whatever
// ConnectedController gives, which may be nothing, and then begin refuses the reading.
std::optional<HistoryController> WatchedController()
{
    if (DemoMode)
        return HistoryController{EditionIdentity(), ControllerAddress};
    return ConnectedController();
}

AlarmNotice NoticeOf(const AlarmLogEntry &entry)
{
    AlarmNotice notice;
    notice.title = QStringLiteral("Alarm Klimacomputer %1 (%2)").arg(entry.controller).arg(entry.program);
    // An alarm time of 0 stands for an unknown time, so no time is appended; a source is put in
    // front of the message, followed by ": ", only when it is non-empty.
    const QString when = entry.alarmTime > 0
            ? QStringLiteral(" (%1)").arg(QDateTime::fromSecsSinceEpoch(entry.alarmTime).toString(QStringLiteral("dd.MM.yyyy HH:mm")))
            : QString();
    notice.body = (entry.source.isEmpty() ? entry.message : entry.source + QStringLiteral(": ") + entry.message) + when;
    return notice;
}

AlarmWatch *ProgramAlarmWatch()
{
    return g_watch;
}

AlarmWatch::AlarmWatch(StoreSource store, AlarmAnnouncer *announcer, ControllerSource controller, QObject *parent)
    : QuietReading(std::move(controller), parent), m_store(std::move(store)), m_announcer(announcer)
{
    g_watch = this;
}

AlarmWatch::~AlarmWatch()
{
    // The check keeps a later watch registered when an earlier one it replaced is destroyed.
    if (g_watch == this)
        g_watch = nullptr;
}

bool AlarmWatch::begin()
{
    m_reading = controller();
    m_step = 0;
    m_tries = 0;
    // A zeroed buffer of Slots × RecordSize bytes that the record steps overwrite block by block.
    m_records = QByteArray(Slots * RecordSize, '\0');
    m_done.clear();
    return m_reading.has_value();
}

void AlarmWatch::exchange()
{
    // Both position reads fetch two values; take treats value 0 as the newest position and value 1
    // as the acknowledged position.
    if (m_step == 0 || m_step == RecordBlocks + 1) {
        ReadBlock(VarAddress(PositionEntry), 2, m_block);
        return;
    }
    const int length = RecordsPerBlock * RecordSize;
    // For example, step 3 reads from RecordsEntry plus 2 × (2 × RecordSize), the third block.
    ReadBlock(VarAddress(RecordsEntry) + (m_step - 1) * length, length, m_block);
}

bool AlarmWatch::afterExchange()
{
    if (m_step == 0) {
        m_positions[0] = m_block[0];
        m_positions[1] = m_block[1];
        // Neither a new message nor an acknowledgement since the last
        // reading of this controller: the ring is as it was read then.
        const auto last = m_lastPositions.constFind(ControllerKey(*m_reading));
        // m_lastPositions changes only in take, so this compares against the last complete
        // reading; a match ends the reading without reading the records, and m_done stays empty.
        if (last != m_lastPositions.constEnd() && last->first == m_positions[0] && last->second == m_positions[1]) {
            m_unacknowledged = int(NewAlarmSlots(m_positions[1], m_positions[0]).size());
            emit alarmsRead(m_unacknowledged);
            return false;
        }
        ++m_step;
        return true;
    }
    if (m_step <= RecordBlocks) {
        const int length = RecordsPerBlock * RecordSize;
        for (int i = 0; i < length; ++i)
            m_records[(m_step - 1) * length + i] = char(m_block[size_t(i)]);
        ++m_step;
        return true;
    }
    m_positionsAfter[0] = m_block[0];
    m_positionsAfter[1] = m_block[1];
    // Resetting to 0 makes a retry start again with the first read of the positions.
    m_step = 0;
    // A message came (or was acknowledged) while the ring was read: again.
    if ((m_positionsAfter[0] != m_positions[0] || m_positionsAfter[1] != m_positions[1]) && ++m_tries < MostTries)
        return true;
    take();
    return false;
}

// What one reading of the ring means to the log, the desktop and the tray.
void AlarmWatch::take()
{
    const HistoryController &controller = *m_reading;
    const int newest = m_positionsAfter[0];
    const int acknowledged = m_positionsAfter[1];
    // take uses the positions read after the records, which are the ones the records were read
    // under.
    const QList<int> fresh = NewAlarmSlots(acknowledged, newest);
    const qint64 now = PageNow().toSecsSinceEpoch();

    QList<AlarmLogEntry> entries;
    QList<AlarmLogEntry> stillNew;
    qint64 oldest = 0;
    for (int slot = 0; slot < Slots; ++slot) {
        const AlarmRecord record = ParseAlarmRecord(slot, QByteArrayView(m_records).sliced(slot * RecordSize, RecordSize));
        if (record.empty())
            continue;
        AlarmLogEntry entry;
        entry.computer = controller.identity.computerName;
        entry.program = controller.identity.programName;
        entry.controller = controller.number;
        entry.slot = slot;
        entry.source = record.source;
        entry.message = record.message;
        entry.recordText = record.text;
        entry.alarmTime = record.time.isValid() ? record.time.toSecsSinceEpoch() : 0;
        entry.seen = now;
        // Acknowledged before it was first seen: when is not known, so when it was seen.
        if (fresh.contains(slot))
            stillNew.append(entry);
        else
            entry.acknowledged = now;
        // oldest ends as the smallest known alarm time; it stays 0 when no record has a time.
        if (entry.alarmTime > 0 && (oldest == 0 || entry.alarmTime < oldest))
            oldest = entry.alarmTime;
        entries.append(entry);
    }

    const QString key = ControllerKey(controller);
    const auto seenKey = [&key](const AlarmLogEntry &entry) {
        // The slot, text and time together identify a message, so the same text arriving later in
        // the same slot counts as new.
        return key + u'/' + QString::number(entry.slot) + u'/' + entry.recordText + u'/'
               + QString::number(entry.alarmTime);
    };

    // More messages than the ring holds since the last reading: said in the
    // log, just before the oldest message still there. The controller's
    // count says how many; that none of the messages read before is still
    // there says it went round (a count that started again is no loss).
    const auto last = m_lastPositions.constFind(key);
    if (last != m_lastPositions.constEnd()) {
        // For example, 20 messages between readings with 16 slots gives a line saying 20 arrived
        // and 4 are missing; this needs an earlier reading in this run, because m_lastPositions
        // lives only in memory.
        const int between = AlarmsBetween(last->first, newest);
        const bool noneKnown = std::none_of(entries.begin(), entries.end(), [&](const AlarmLogEntry &entry) {
            return m_seen.contains(seenKey(entry));
        });
        if (between > Slots && noneKnown) {
            AlarmLogEntry gap;
            gap.computer = controller.identity.computerName;
            gap.program = controller.identity.programName;
            gap.controller = controller.number;
            gap.message = QStringLiteral("%1 Meldungen seit der Abfrage davor: %2 davon sind nicht mehr im "
                                         "Klimacomputer und fehlen im Protokoll.")
                                  .arg(between)
                                  .arg(between - Slots);
            gap.recordText = gap.message;
            gap.seen = now;
            // One second before the oldest message, so the line sorts just ahead of it.
            gap.alarmTime = oldest > 0 ? oldest - 1 : now;
            entries.prepend(gap);
        }
    }
    // Recorded after the gap check, so the next step-0 comparison and the next gap count start
    // from this reading.
    m_lastPositions.insert(key, {newest, acknowledged});

    // What is new: to the log, or, while there is none, to this run.
    HistoryStore *store = m_store ? m_store() : nullptr;
    QList<AlarmLogEntry> added;
    if (store && store->ok()) {
        added = store->recordAlarms(entries);
        store->acknowledgeAlarms(controller.identity.computerName, controller.identity.programName,
                                 controller.number, stillNew, now);
    }
    // ok() is asked again after recording, so a store that failed while writing falls back to the
    // in-memory m_seen test.
    if (!store || !store->ok()) {
        added.clear();
        for (const AlarmLogEntry &entry : entries) {
            if (!m_seen.contains(seenKey(entry)))
                added.append(entry);
        }
    }
    // The gap line is added too, so without a store each message and each gap line counts as added
    // only once per run.
    for (const AlarmLogEntry &entry : entries)
        m_seen.insert(seenKey(entry));
    if (m_announcer) {
        for (const AlarmLogEntry &entry : added) {
            // Gap lines, and messages that were already acknowledged when first seen, are never
            // announced.
            if (!entry.gap() && !entry.acknowledged)
                m_announcer->announce(NoticeOf(entry));
        }
    }
    if (!added.isEmpty() && store && store->ok())
        emit logged();
    m_unacknowledged = int(fresh.size());
    // The suffix gives "1 unbestätigte Alarmmeldung" but "3 unbestätigte Alarmmeldungen"; with 0
    // the text is empty.
    m_done = m_unacknowledged > 0 ? QStringLiteral("%1 unbestätigte Alarmmeldung%2 (%3).")
                                            .arg(m_unacknowledged)
                                            .arg(m_unacknowledged == 1 ? QString() : QStringLiteral("en"))
                                            .arg(TimeOfDay(PageNow()))
                                  : QString();
    emit alarmsRead(m_unacknowledged);
}

QString AlarmWatch::doneText()
{
    return m_done;
}

QString AlarmWatch::failedText(const QString &linkError, const QString &nextTry)
{
    return QStringLiteral("Alarme nicht abgefragt: %1. Nächster Versuch um %2.").arg(linkError, nextTry);
}
