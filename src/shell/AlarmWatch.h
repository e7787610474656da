#pragma once

#include "controller/AlarmRing.h"
#include "pages/history/HistoryStore.h"
#include "shell/QuietReading.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <utility>

// A new alarm message as the desktop is told of it.
struct AlarmNotice
{
    QString title;   // "Alarm Klimacomputer 1 (ORCHIDEEN)"
    QString body;    // "Haus 1: Übertemperatur (20.06.2008 11:41)"
};

// Where new messages are announced: the desktop's notifications, or a test's
// list. `activated` is called when the user clicks a notice.
class AlarmAnnouncer
{
public:
    virtual ~AlarmAnnouncer() = default;
    virtual void announce(const AlarmNotice &notice) = 0;
    std::function<void()> activated;
};

// The controller the watch reads: the options' controller with this
// program's identity, the demo controller in demo operation (its messages
// are logged apart, in memory); none when the controller on the line runs
// another program.
std::optional<HistoryController> WatchedController();

// The alarm watch: every few minutes (option "Alarme überwachen alle …
// Minuten") it reads the controller's alarm ring as a quiet reading – the
// positions, the 16 records in 8 blocks, the positions again (read again
// when a message came meanwhile; the positions alone when they are as the
// last reading left them) – and only reads: it never writes the
// alarm command, never acknowledges and never touches the bell.
// Every message it sees is kept once in the alarm log (the history
// database); a new one that is not acknowledged is announced. When more
// than 16 messages came between two readings the log says so in a line of
// its own. Messages that left the unacknowledged part of the ring are marked
// acknowledged in the log.
class AlarmWatch : public QuietReading
{
    Q_OBJECT

public:
    // The store the log is kept in now (nullptr: none).
    using StoreSource = std::function<HistoryStore *()>;

    // The program's watch from now on (ProgramAlarmWatch), until it ends.
    AlarmWatch(StoreSource store, AlarmAnnouncer *announcer, ControllerSource controller = WatchedController,
               QObject *parent = nullptr);
    ~AlarmWatch() override;

    // Unacknowledged messages at the last reading; -1 before the first.
    int unacknowledged() const { return m_unacknowledged; }

signals:
    // After each reading: the number of unacknowledged messages.
    void alarmsRead(int unacknowledged);
    // Messages (or a line of the log's own) were added to the log.
    void logged();

protected:
    bool begin() override;
    void exchange() override;
    bool afterExchange() override;
    QString doneText() override;
    QString failedText(const QString &linkError, const QString &nextTry) override;

private:
    void take();

    StoreSource m_store;
    AlarmAnnouncer *m_announcer;
    std::optional<HistoryController> m_reading; // the controller being read
    int m_step = 0;       // 0 the positions, 1 … 8 the records, 9 the positions again
    int m_tries = 0;
    BlockBuffer m_block;
    int m_positions[2] = {0, 0};
    int m_positionsAfter[2] = {0, 0};
    QByteArray m_records;
    int m_unacknowledged = -1;
    QSet<QString> m_seen;             // the messages this run has seen
    QHash<QString, std::pair<int, int>> m_lastPositions; // per controller: newest and acknowledged, as last taken
    QString m_done;
};

// The program's alarm watch; nullptr while none runs.
AlarmWatch *ProgramAlarmWatch();

// The notice of a message of `controller`.
AlarmNotice NoticeOf(const AlarmLogEntry &entry);
