#pragma once

#include "pages/ChildForm.h"
#include "pages/DayCurve.h"

#include <QDateTime>
#include <QList>

class QAction;
class QMenu;
class QTimer;
struct PrintJob;

// The life cycle every window that shows controller data shares, written
// once: its units (houses, valves, boilers … or just one), their page state
// (Loaded, Changed, LoadTime, LastRefresh), the automatic load when the
// window first shows, the load command, the refresh of status values, the
// printout and screendump, and the menus that merge into the main window.
// A window describes what it reads and shows; this class runs the rest.
//
// The page state starts empty with every new window, while the page copies
// (the records the window shows) live on in program-wide storage.
class ControllerPage : public ChildForm
{
    Q_OBJECT

public:
    explicit ControllerPage(View view, QWidget *parent = nullptr);

    void ShowPageState() override;
    void Laden1Click();
    // The refresh, every second: re-reads the status values of the shown
    // unit every RefreshMinutes, only while this is the active window and
    // no transfer runs.
    void Timer1Timer();
    void DruckenDrucken1Click(bool preview);
    void Screendump1Click();
    PageCommands Commands() override;
    // Every unit counts as not loaded (and unchanged) again: its values came
    // from the controller before, a transfer is refused until the unit was
    // loaded from the new one.
    void ControllerChanged() override;

    int unitCount() const { return int(m_loaded.size()); }
    int currentUnit() const { return m_shownUnit; }
    bool isLoaded(int unit) const { return m_loaded.value(unit); }
    bool isChanged(int unit) const { return m_changed.value(unit); }
    QDateTime loadTime(int unit) const { return m_loadTime.value(unit); }
    QDateTime lastRefresh(int unit) const { return m_lastRefresh.value(unit); }
    // Whether the values every unit shares have been read (see
    // ReadsSharedValues).
    bool sharedValuesLoaded() const { return m_sharedLoaded; }

protected:
    // ---- What a window describes ----------------------------------------
    // Called once at the end of the window's constructor, when its controls
    // exist: the creation steps (log, font, menus, every unit empty).
    void InitPage();

    virtual QString FormName() const = 0;          // "Formular "…" erzeugen"
    virtual int UnitTotal() const { return 1; }
    virtual QString UnitName(int unit) const
    {
        Q_UNUSED(unit);
        return {};
    }
    // The load's text for the transfer log, and for the progress dialog.
    virtual QString LoadText(int unit) const;
    virtual QString LoadProgressText(int unit) const { return LoadText(unit) + QStringLiteral("..."); }

    // The reads of one unit, inside an open transfer, with the number of
    // primitives they perform.
    virtual int LoadSteps(int unit) = 0;
    virtual void ReadUnit(int unit) = 0;
    // After the load's transfer closed: ok tells whether the link held.
    virtual void LoadFinished(int unit, bool ok)
    {
        Q_UNUSED(unit);
        Q_UNUSED(ok);
    }
    // Shows a unit's values: when the window first shows (nothing loaded
    // yet) and after every load.
    virtual void ShowUnit(int unit) = 0;

    // Status values re-read by the refresh (windows with a status display).
    virtual bool HasStatus() const { return false; }
    virtual void ReadStatus(int unit) { Q_UNUSED(unit); }
    virtual void ShowStatus(int unit) { Q_UNUSED(unit); }
    // The day curves of a unit that the refresh keeps current (the house's
    // temperature, the weather station's temperature and light, a boiler's
    // supply and return, the buffer's twelve curves): their set in the page
    // copies, where the controller keeps them, and where the catch-up's graph
    // time comes from. Right after the refresh read the clock the slots they
    // are behind are read (ReadDayCurveUpdate); once the link held they are
    // committed, and curves two hours or more behind load in full through
    // CurveCommand(), which raises the window and reports a failure.
    struct RefreshedCurves
    {
        DayCurveSet *set = nullptr; // none: the unit has no curves
        DayCurveLayout layout;
        CatchUpClock graphClock = CatchUpClock::ReadAgain;
    };
    virtual RefreshedCurves CurvesOf(int unit)
    {
        Q_UNUSED(unit);
        return {};
    }
    // After the refresh's transfer closed, before its curves are committed
    // and its status is shown: ok tells whether the link held.
    virtual void RefreshFinished(int unit, bool ok)
    {
        Q_UNUSED(unit);
        Q_UNUSED(ok);
    }
    // After a refresh committed the curve slots it read, when no full load
    // of the curves followed.
    virtual void CurvesCaughtUp(int unit) { Q_UNUSED(unit); }

    // The printout of one unit (the job's column stops 1 and 2 are set).
    virtual void FillPrintJob(PrintJob &job, int unit)
    {
        Q_UNUSED(job);
        Q_UNUSED(unit);
    }

    // What the menus and the tool bar offer besides loading and printing.
    virtual bool CanTransfer() const { return false; }
    virtual void TransferCommand() {}
    virtual bool StepsThroughUnits() const { return false; }
    virtual QString PreviousCaption() const { return {}; }
    virtual QString NextCaption() const { return {}; }
    virtual void PreviousCommand() {}
    virtual void NextCommand() {}
    virtual QString PreviewCaption() const { return QStringLiteral("Druck&vorschau"); }
    // A window without a printout offers only the screendump.
    virtual bool HasPrintout() const { return true; }
    // The window's curve command for the "Grafik" button, if it has one, and
    // whether the unit's curves are loaded: with the option AutoLoadCurve the
    // curves load with the window (after its values) and with every unit
    // shown whose curves are not. A window whose curves belong to its units
    // (houses, boilers) tells which are loaded; the others load theirs with
    // every opening.
    virtual std::function<void()> CurveCommand() { return {}; }
    virtual bool CurveLoaded(int unit) const
    {
        Q_UNUSED(unit);
        return false;
    }
    // Loads the curve of the shown unit when the option says so and it is not.
    void AutoLoadCurveOfUnit();
    // After the automatic loads of the window's first showing, whether or not
    // the options asked for them (a window that shows more once loaded).
    virtual void AfterAutomaticLoads() {}

    void showEvent(QShowEvent *event) override;

    // Values of the controller that every unit of the window shows (the
    // storm speeds, the plant's switches): a load reads them when none was
    // made since the window opened, since the last transfer or since the
    // controller changed, and never while another loaded unit has unsaved
    // edits, which rest on the values read before.
    bool ReadsSharedValues(int unit) const;
    // A transfer wrote them: the next load reads them again.
    void ForgetSharedValues() { m_sharedLoaded = false; }

    // Page state, for the windows that change it.
    void setShownUnit(int unit) { m_shownUnit = unit; }
    void setChanged(int unit, bool changed) { m_changed[unit] = changed; }
    void setLoaded(int unit, bool loaded) { m_loaded[unit] = loaded; }
    void setLoadTime(int unit, const QDateTime &time) { m_loadTime[unit] = time; }
    void setLastRefresh(int unit, const QDateTime &time) { m_lastRefresh[unit] = time; }

    QMenu *KlimacomputerMenu() const { return m_klimacomputer; }

    QTimer *Timer1 = nullptr;
    QAction *Laden1 = nullptr;
    QAction *Uebertragen1 = nullptr;
    QAction *AllesUebertragen1 = nullptr;
    QAction *Vorherige1 = nullptr;
    QAction *Naechste1 = nullptr;
    QAction *DruckenDrucken1 = nullptr;
    QAction *Druckvorschau1 = nullptr;
    QAction *Screendump1 = nullptr;

private:
    void createMenus();
    void RunAutomaticLoads();

    QMenu *m_klimacomputer = nullptr;
    QList<bool> m_loaded;
    QList<bool> m_changed;
    QList<QDateTime> m_loadTime;
    QList<QDateTime> m_lastRefresh;
    int m_shownUnit = 0;
    bool m_shown = false;
    bool m_sharedLoaded = false;
};
