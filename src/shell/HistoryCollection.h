#pragma once

#include "link/ControllerIdentity.h"
#include "pages/DayCurve.h"
#include "pages/history/HistoryRing.h"
#include "pages/history/HistoryStore.h"

#include <functional>
#include <memory>
#include <optional>

// The program's history: every day curve a window reads (a full load or a
// refresh's catch-up that held) is merged into the history store, keyed by
// the controller it came from. It hears of the curves through the day-curve
// observer (DayCurve.h), after the window's transfer has closed: it reads
// nothing from the controller and changes no window's curves. The store is
// opened with the first curve to keep. Its first fault is reported once;
// from then on the program works on without history.

// The controller a curve comes from: its program identity and number.
struct HistoryController
{
    ControllerIdentity identity;
    int number = 1;
};

// The controller at the options' number, running this program's controller
// program. Nothing in demo operation (the demo controller's curves are no
// greenhouse's history) or when the controller on the line runs another
// program (its curves are not where this program reads them).
std::optional<HistoryController> ConnectedController();

// The curves of a window's layout as series of `controller`, with whether
// each is measured there (its sensor fitted); nothing for another layout.
struct CollectedCurves
{
    QList<HistorySeries> series;
    QList<bool> present;
};
std::optional<CollectedCurves> CurvesOfLayout(const DayCurveLayout &layout, const HistoryController &controller);

class HistoryCollection
{
public:
    using ControllerSource = std::function<std::optional<HistoryController>()>;
    // Where the history is kept now: the store follows it when the options change.
    using LocationSource = std::function<HistoryLocation()>;

    // Installs itself as the day-curve observer; removes itself when destroyed.
    explicit HistoryCollection(HistoryLocation location, ControllerSource controller = ConnectedController);
    explicit HistoryCollection(LocationSource location, ControllerSource controller = ConnectedController);
    ~HistoryCollection();
    HistoryCollection(const HistoryCollection &) = delete;
    HistoryCollection &operator=(const HistoryCollection &) = delete;

    // Called once, with the store's sentence, at its first fault.
    void setFaultReport(std::function<void(const QString &)> report) { m_report = std::move(report); }
    // Empty while the history works.
    QString error() const { return m_store ? m_store->error() : QString(); }

    // What the observer does with a committed set.
    void collect(const DayCurveLayout &layout, const DayCurveSet &set);

private:
    LocationSource m_location;
    ControllerSource m_controller;
    std::unique_ptr<HistoryStore> m_store;
    QString m_storeAt; // where the store was opened
    std::function<void(const QString &)> m_report;
    bool m_reported = false;
};
