/*
 * Keeps the program's one change log reachable through a global pointer that the constructor sets
 * and the destructor clears, and turns each transfer's writes, handed over by the link's observer,
 * into change records. The history stores are opened lazily: the demo one in memory once, the real
 * one again whenever the location it is given describes a different place. A store's fault is
 * reported at most once per opened place, and changesAdded follows only a successful append.
 */
#include "shell/ChangeRecording.h"

#include "common/Options.h"
#include "controller/ControllerImage.h"
#include "link/CommUnit.h"
#include "link/ControllerIdentity.h"
#include "pages/PageClock.h"
#include "pages/backup/ChangeLog.h"

#include <QDir>
#include <QSysInfo>

namespace {

ChangeRecording *g_changeLog = nullptr;

// The demo controller's log: an SQLite database in memory, gone with the program.
HistoryLocation DemoLocation()
{
    HistoryLocation location;
    location.path = QStringLiteral(":memory:");
    return location;
}

} // namespace

ChangeRecording *ProgramChangeLog()
{
    return g_changeLog;
}

HistoryStore *ProgramLogStore()
{
    return g_changeLog ? &g_changeLog->store() : nullptr;
}

// Takes the first non-empty of USER, LOGNAME and USERNAME, else the home folder's name; with only
// LOGNAME set to "gaertner" on host "glashaus" the result is "gaertner@glashaus".
QString ConsoleUser()
{
    QString user;
    for (const char *variable : {"USER", "LOGNAME", "USERNAME"}) {
        if (user.isEmpty())
            user = qEnvironmentVariable(variable);
    }
    if (user.isEmpty())
        user = QDir::home().dirName();
    return user + u'@' + QSysInfo::machineHostName();
}

ChangeRecording::ChangeRecording(HistoryLocation location, QObject *parent)
    : ChangeRecording(std::function<HistoryLocation()>([location] { return location; }), parent)
{
}

ChangeRecording::ChangeRecording(std::function<HistoryLocation()> location, QObject *parent)
    : QObject(parent), m_location(std::move(location))
{
    SetTransferWritesObserver([this](const TransferWrites &writes) { record(writes); });
    g_changeLog = this;
}

ChangeRecording::~ChangeRecording()
{
    // The observer is cleared first so the link no longer calls record on this object; the global
    // pointer is cleared only when it still points here, so a newer instance keeps its place.
    SetTransferWritesObserver({});
    if (g_changeLog == this)
        g_changeLog = nullptr;
}

HistoryStore &ChangeRecording::storeOf(bool demo)
{
    if (demo) {
        if (!m_demoStore)
            m_demoStore = std::make_unique<HistoryStore>(DemoLocation());
        return *m_demoStore;
    }
    // Another place in the options: the store there, and its faults said anew.
    const HistoryLocation where = m_location();
    // The describe() texts are compared: a changed location opens a new store and re-arms the
    // one-time fault report.
    if (!m_store || m_storeAt != where.describe()) {
        m_store = std::make_unique<HistoryStore>(where);
        m_storeAt = where.describe();
        m_reported = false;
    }
    return *m_store;
}

HistoryStore &ChangeRecording::store()
{
    HistoryStore &store = storeOf(DemoMode);
    reportFault(store);
    return store;
}

void ChangeRecording::reportFault(const HistoryStore &store)
{
    if (store.ok() || m_reported)
        return;
    m_reported = true;
    if (m_report)
        m_report(store.error());
}

void ChangeRecording::record(const TransferWrites &writes)
{
    const std::vector<SettingChange> changes = ChangedSettings(SettingsTables(), writes.bytes);
    // With no changes nothing is opened or written and no signal is sent.
    if (changes.empty())
        return;
    ControllerIdentity identity = writes.demo ? EditionIdentity() : LinkControllerIdentity();
    // A link identity without a program name falls back to the edition's.
    if (identity.programName.isEmpty())
        identity = EditionIdentity();
    QString cause = CurrentChangeCause();
    if (cause.isEmpty())
        cause = QStringLiteral("Übertragung");
    if (writes.linkError != LinkOk)
        cause += QStringLiteral(" (nicht beendet: %1)").arg(LinkErrorTextOf(writes.linkError));
    // All records of one transfer share one timestamp and one user.
    const qint64 time = PageNow().toSecsSinceEpoch();
    const QString user = ConsoleUser();
    QList<ChangeRecord> records;
    records.reserve(qsizetype(changes.size()));
    for (const SettingChange &change : changes) {
        records.append({time, identity.computerName, identity.programName, writes.controllerNumber, change.window,
                        change.unit, change.caption, change.before, change.after, cause, user});
    }
    HistoryStore &store = storeOf(writes.demo);
    const bool kept = store.appendChanges(records);
    reportFault(store);
    if (kept)
        emit changesAdded();
}
