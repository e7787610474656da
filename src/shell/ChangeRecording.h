#pragma once

#include "link/TransferWrites.h"
#include "pages/history/HistoryStore.h"

#include <QObject>

#include <functional>
#include <memory>

// The change log: every transfer that wrote settings has the settings it
// changed kept in the history database (ChangeRecord), with the time, the
// controller, why ("Übertragung", a restore's "Wiederherstellung aus „…“", a
// failed line's words) and who sent it. A failed transfer keeps what reached
// the controller before the line failed. The demo controller's changes are
// kept apart, in memory for this run only: they are no greenhouse's.
//
// It hears of the writes from the link when a transfer ends (TransferWrites.h),
// reads nothing from the controller and changes nothing a window shows. The
// database is opened with the first change to keep or the first look at the
// log. Its first fault is reported once; the program works on without it.
class ChangeRecording : public QObject
{
    Q_OBJECT

public:
    // Installs itself as the link's observer and as the program's change log
    // (ProgramChangeLog); both end with it.
    explicit ChangeRecording(HistoryLocation location, QObject *parent = nullptr);
    // Where the log is kept now: the store follows it when the options change.
    explicit ChangeRecording(std::function<HistoryLocation()> location, QObject *parent = nullptr);
    ~ChangeRecording() override;

    // Called once, with the store's sentence, at its first fault.
    void setFaultReport(std::function<void(const QString &)> report) { m_report = std::move(report); }

    // What the observer does with a transfer's writes.
    void record(const TransferWrites &writes);

    // The store of the present operation: the database, or the demo
    // controller's in memory. Opened when first asked for.
    HistoryStore &store();

signals:
    // Changes were kept.
    void changesAdded();

private:
    HistoryStore &storeOf(bool demo);
    void reportFault(const HistoryStore &store);

    std::function<HistoryLocation()> m_location;
    std::unique_ptr<HistoryStore> m_store;
    QString m_storeAt; // where m_store was opened
    std::unique_ptr<HistoryStore> m_demoStore;
    std::function<void(const QString &)> m_report;
    bool m_reported = false;
};

// The program's change log; nullptr while none runs.
ChangeRecording *ProgramChangeLog();
// The database of the program's logs (the change log's and the alarm log's)
// for the present operation; nullptr while no change log runs.
HistoryStore *ProgramLogStore();

// Who sends: the login name and the computer ("gaertner@glashaus").
QString ConsoleUser();
