#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

class QSqlDatabase;
class QSqlError;

// The history of the curves the console has read: every day curve the program
// reads from a controller is merged into one database, so the curves outlive
// the controller's 24 hours.
//
// Four tables, the same on SQLite and PostgreSQL:
//   history_series  (id, computer, program, controller, measure, name, unit)
//                   one row per controller and measured value; the controller
//                   is its program identity (computer and program name) and its
//                   number, the measure a key such as "house1.temperature";
//                   name and unit are what a table or a file shows: "Haus 1
//                   Temperatur", "°C".
//   history_samples (series_id, time, value), time in UTC seconds since 1970;
//                   the primary key (series_id, time) makes a merge
//                   idempotent: a sample already kept is not added again, and
//                   a missing sample is simply not there (a gap, never a zero).
//   change_log      (id, time, computer, program, controller, window_title,
//                   unit_name, caption, before_text, after_text, cause,
//                   sent_by): the settings the transfers changed (ChangeRecord).
//   alarm_log       (id, computer, program, controller, slot, source, message,
//                   record_text, alarm_time, seen, acknowledged): every alarm
//                   message seen once (AlarmLogEntry); the controller, slot,
//                   record text and time make a message, so seeing it again
//                   adds nothing.
//
// A store works on one connection of its own. Every merge is one transaction:
// a merge that is cut short (the program killed, the disk full) leaves what
// was committed before. Any fault – the database cannot be opened, is locked
// by another program, read-only, damaged, or its disk is full – puts the store
// into its error state: error() holds one German sentence for the user, and
// every further call does nothing and returns nothing. The store never shows
// anything itself; the console works on without history.

// Where the history is kept: an SQLite file (by default history.sqlite in the
// user's data folder), or a database on a PostgreSQL server shared by
// several consoles.
struct HistoryLocation
{
    enum class Kind { SqliteFile, PostgreSql };
    Kind kind = Kind::SqliteFile;
    QString path;         // the SQLite file
    QString host;         // PostgreSQL: server, port, database and login
    int port = 5432;
    QString database;
    QString user;
    QString password;

    // "„/home/…/history.sqlite“" or "„gc7@server/verlauf“", for the messages.
    QString describe() const;
};

// history.sqlite in QStandardPaths::AppDataLocation.
QString DefaultHistoryPath();
HistoryLocation DefaultHistoryLocation();
// Where the options say: the PostgreSQL server they name (no password: the
// server's own ~/.pgpass gives it), or the default file without one.
HistoryLocation OptionsHistoryLocation();

// A PostgreSQL server that does not answer would hold the program for the
// connect time-out at every store opening. The program asks it beside the
// windows first (at the start, and again a minute later while it is silent or
// when the options name another): a store on a server found silent fails at
// once with its sentence ("lässt sich nicht öffnen") instead of waiting. A
// server that refuses the login is found silent too: the opening would fail
// the same way. An SQLite file is never asked.
enum class ServerVerdict { Unknown, Asking, Answers, Silent };
void AskHistoryServer(const HistoryLocation &location);
ServerVerdict HistoryServerVerdict(const HistoryLocation &location);

// How a store opens its database.
enum class HistoryAccess {
    Write,       // the console: creates the file and its tables where missing
    ExistingOnly // an export: the database must be there already; opened for reading only
};

// One curve of one controller.
struct HistorySeriesKey
{
    QString computer;  // the controller's program identity
    QString program;
    int controller = 1; // its number ("Klimacomputer-ID")
    QString measure;    // "house1.temperature"

    // "GC7/ORCHIDEEN/1/house1.temperature": how the command line names a series.
    QString path() const;
    bool operator==(const HistorySeriesKey &) const = default;
};

struct HistorySeries
{
    HistorySeriesKey key;
    QString name; // "Haus 1 Temperatur"
    QString unit; // "°C"
    qint64 id = -1; // in the database; -1 before it is there
};

// One value at one time (UTC seconds since 1970).
struct HistorySample
{
    qint64 time = 0;
    double value = 0;

    bool operator==(const HistorySample &) const = default;
};

// What one merge adds: samples of a series.
struct HistoryBatch
{
    HistorySeries series;
    QList<HistorySample> samples;
};

// A series as the store knows it, with what it holds.
struct HistorySeriesSummary
{
    HistorySeries series;
    qint64 count = 0;
    qint64 first = 0; // times of the first and last sample; 0 without samples
    qint64 last = 0;
};

// Several series over a stretch of time, joined by time: one row per time at
// which any of them has a sample, one column per series (in the order asked
// for), nothing where a series has no sample at that time.
struct HistoryTable
{
    QList<HistorySeries> series;
    QList<qint64> times;                                // ascending
    std::vector<std::vector<std::optional<double>>> rows; // per time, per series
};

// One setting a transfer changed, as the change log keeps it (a third table,
// change_log, in the same database).
struct ChangeRecord
{
    qint64 time = 0;     // UTC seconds since 1970
    QString computer;    // the controller's program identity and number
    QString program;
    int controller = 1;
    QString window;      // "Häuser"
    QString unit;        // "Haus 1"
    QString caption;     // "Heiztemperatur Tag"
    QString before;      // as the field showed it: "18,0 °C"
    QString after;
    QString cause;       // "Übertragung", "Wiederherstellung aus „…“", with a failed line's words
    QString user;        // who sent it: "gaertner@glashaus"

    bool operator==(const ChangeRecord &) const = default;
};

// Which changes the change log lists: a stretch of time (both ends
// included), one window or all (empty), one controller number or all (0),
// at most `limit` of them, the newest first.
struct ChangeFilter
{
    qint64 from = 0;
    qint64 to = std::numeric_limits<qint64>::max();
    QString window;
    int controller = 0;
    int limit = 10000;
};

// An alarm message as the alarm log keeps it (a fourth table, alarm_log), or
// a line of the log's own where messages were lost (slot -1: the ring went
// round more than once between two readings; `message` says how many).
struct AlarmLogEntry
{
    QString computer;          // the controller's program identity and number
    QString program;
    int controller = 1;
    int slot = -1;             // 0 … 15; -1 for a line of the log's own
    QString source;            // "Haus 1"
    QString message;           // "Übertemperatur"
    QString recordText;        // the record as the controller keeps it (the message's identity)
    qint64 alarmTime = 0;      // the controller's time of the message, UTC seconds; 0 when it has none
    qint64 seen = 0;           // when the console first saw it
    std::optional<qint64> acknowledged; // when it was first seen acknowledged

    bool gap() const { return slot < 0; }
    bool operator==(const AlarmLogEntry &) const = default;
};

// Which messages the alarm log lists: a stretch of their times (both ends
// included), one controller number (0: all), one source (empty: all), a
// text the message contains (case aside; empty: all), at most `limit`, the
// newest first. A line of the log's own passes every source and text filter.
struct AlarmFilter
{
    qint64 from = 0;
    qint64 to = std::numeric_limits<qint64>::max();
    int controller = 0;
    QString source;
    QString text;
    int limit = 10000;
};

// What went wrong, as the store tells it apart.
enum class HistoryFault { None, CannotOpen, Missing, Locked, ReadOnly, Corrupt, Full, Other };

// The sentence the user reads for a fault at `where` (HistoryLocation::describe()).
QString HistoryFaultText(HistoryFault fault, const QString &where);
// What a fault means to the console, after that sentence.
QString HistoryOffText();

// A database error by its driver's own code: SQLite's result codes (the
// primary code of an extended one), PostgreSQL's SQLSTATE.
HistoryFault ClassifyHistoryError(HistoryLocation::Kind kind, const QString &nativeCode);

class HistoryStore
{
public:
    // Opens the database and, with Write, makes it ready: WAL journal and a
    // busy timeout (how long a write waits for another program's) on SQLite,
    // the tables where missing.
    explicit HistoryStore(const HistoryLocation &location = DefaultHistoryLocation(),
                          HistoryAccess access = HistoryAccess::Write, int busyTimeoutMs = 5000);
    ~HistoryStore();
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    bool ok() const { return m_fault == HistoryFault::None; }
    HistoryFault fault() const { return m_fault; }
    // Empty while the store works; after its first fault the sentence of
    // HistoryFaultText and, for a store that writes, HistoryOffText.
    const QString &error() const { return m_error; }

    // Adds every sample not yet kept, all batches in one transaction; the
    // series are entered where new. Returns the number of samples added
    // (0 when all were there already), or -1 on a fault: then nothing of
    // this merge is kept.
    int merge(const QList<HistoryBatch> &batches);

    // Every series with its sample count and time span, ordered by path
    // (counting reads every sample).
    QList<HistorySeriesSummary> seriesList();
    // Every series, in the same order, without reading a sample.
    QList<HistorySeries> series();

    // The samples of `series` from `from` to `to` (both included).
    HistoryTable table(const QList<HistorySeries> &series, qint64 from, qint64 to);
    // One series' samples from `from` to `to` (both included), in ascending
    // time, into `times` and `values` (cleared first); false on a fault.
    bool samples(const HistorySeries &series, qint64 from, qint64 to, QList<qint64> &times, QList<double> &values);

    // Keeps the changes, all in one transaction; false on a fault (then none is kept).
    bool appendChanges(const QList<ChangeRecord> &changes);
    // The changes `filter` lets through, the newest first (the later entered
    // first among changes of the same second).
    QList<ChangeRecord> changes(const ChangeFilter &filter);
    // The windows the change log names, in alphabetical order.
    QStringList changeWindows();

    // Keeps the messages not kept before, all in one transaction, and returns
    // those (empty on a fault: then none is kept).
    QList<AlarmLogEntry> recordAlarms(const QList<AlarmLogEntry> &entries);
    // Of the controller's messages kept as unacknowledged, those not among
    // `stillNew` (compared by slot, record text and time) are marked
    // acknowledged at `when`; false on a fault.
    bool acknowledgeAlarms(const QString &computer, const QString &program, int controller,
                           const QList<AlarmLogEntry> &stillNew, qint64 when);
    // The messages `filter` lets through, the newest first.
    QList<AlarmLogEntry> alarms(const AlarmFilter &filter);
    // The sources the alarm log names, in alphabetical order.
    QStringList alarmSources();
    // The controller numbers the alarm log names, ascending.
    QList<int> alarmControllers();

private:
    bool fail(HistoryFault fault);
    bool failOn(const QSqlError &error);
    // Runs `work` in one transaction: kept when it returns true, undone when
    // it returns false (having said its fault with failOn) or the commit
    // fails. The statements `work` makes end with it, before the commit.
    bool transaction(const std::function<bool(QSqlDatabase &db)> &work);

    HistoryLocation m_location;
    HistoryAccess m_access;
    QString m_connection;
    HistoryFault m_fault = HistoryFault::None;
    QString m_error;
};
