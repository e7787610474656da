/*
 * Runs the life shared by every controller window. The constructor sets up a one-second timer, and
 * InitPage sizes the per-unit page state and builds the merged menus. The first showing shows the
 * current unit and queues the automatic loads. Both the load and the refresh wrap their reads in
 * BeginTransfer and EndTransfer and judge the result only afterwards by LinkFailed. They then
 * update the page state of m_shownUnit and, for the active child alone, the status panels.
 * Commands offers the same handlers to the tool bar that the menus use.
 */
#include "pages/ControllerPage.h"

#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "common/widgets/PrintUnit.h"
#include "controller/ControllerAccess.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "link/TransferLog.h"
#include "pages/PageClock.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

ControllerPage::ControllerPage(View view, QWidget *parent)
    : ChildForm(view, parent)
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer ticks every second, but Timer1Timer reads only once RefreshMinutes have passed, so
    // most ticks just compare times.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &ControllerPage::Timer1Timer);
}

void ControllerPage::InitPage()
{
    TransferLog(QStringLiteral("Formular \"%1\" erzeugen").arg(FormName()), true);
    ApplyBoldFont();
    createMenus();

    // unitCount() is the size of m_loaded, so every bounds check and loop over units depends on
    // InitPage having sized these lists before any load, refresh or ControllerChanged.
    const int units = UnitTotal();
    m_loaded = QList<bool>(units, false);
    m_changed = QList<bool>(units, false);
    m_loadTime = QList<QDateTime>(units);
    m_lastRefresh = QList<QDateTime>(units);
    m_shownUnit = 0;

    if (HasStatus())
        Timer1->start();
}

void ControllerPage::createMenus()
{
    // `slot` is a reference to the member pointer, so each call stores the new action in its named
    // field; an action that is never added keeps nullptr (Uebertragen1 without CanTransfer).
    auto add = [this](QMenu *menu, QAction *&slot, const QString &text, const char *name,
                      const QKeySequence &key, auto handler) {
        slot = menu->addAction(text);
        slot->setObjectName(QLatin1String(name));
        slot->setShortcut(key);
        connect(slot, &QAction::triggered, this, handler);
    };
    m_klimacomputer = addMergedMenu(QStringLiteral("&Klimacomputer"), QStringLiteral("Klimacomputer1"));
    add(m_klimacomputer, Laden1, QStringLiteral("&Laden"), "Laden1", Qt::Key_F2, [this] { Laden1Click(); });
    if (CanTransfer())
        add(m_klimacomputer, Uebertragen1, QStringLiteral("&Übertragen"), "Uebertragen1", Qt::Key_F3,
            [this] { TransferCommand(); });
    // Transfer-all is offered by every window whether or not it transfers itself; the frame runs
    // it.
    add(m_klimacomputer, AllesUebertragen1, QStringLiteral("&Alles übertragen"), "AllesUebertragen1", Qt::Key_F4,
        [] { Frame()->TransferAll(); });
    if (StepsThroughUnits()) {
        QMenu *edit = addMergedMenu(QStringLiteral("&Bearbeiten"), QStringLiteral("Bearbeiten1"));
        add(edit, Vorherige1, PreviousCaption(), "Vorherige1", Qt::Key_F7, [this] { PreviousCommand(); });
        add(edit, Naechste1, NextCaption(), "Naechste1", Qt::Key_F8, [this] { NextCommand(); });
    }
    // The print menu always exists, because the screendump is always offered; without a printout
    // it holds only Screendump.
    QMenu *print = addMergedMenu(QStringLiteral("&Drucken"), QStringLiteral("Drucken1"));
    if (HasPrintout()) {
        add(print, DruckenDrucken1, QStringLiteral("&Drucken"), "DruckenDrucken1",
            QKeySequence(Qt::CTRL | Qt::Key_P), [this] { DruckenDrucken1Click(false); });
        add(print, Druckvorschau1, PreviewCaption(), "Druckvorschau1", QKeySequence(),
            [this] { DruckenDrucken1Click(true); });
    }
    add(print, Screendump1, QStringLiteral("&Screendump"), "Screendump1", QKeySequence(),
        [this] { Screendump1Click(); });
}

QString ControllerPage::LoadText(int unit) const
{
    return QStringLiteral("Daten %1 laden").arg(UnitName(unit));
}

void ControllerPage::showEvent(QShowEvent *event)
{
    ChildForm::showEvent(event);
    // Only the first showing shows the unit and queues the automatic loads; a window shown again
    // keeps what it has.
    if (m_shown)
        return;
    m_shown = true;
    ShowUnit(m_shownUnit);
    ShowPageState();
    // Once the window is up: its values, then its curve.
    QMetaObject::invokeMethod(this, &ControllerPage::RunAutomaticLoads, Qt::QueuedConnection);
}

void ControllerPage::RunAutomaticLoads()
{
    // A transfer lets messages through: a window opened while another one
    // loads waits until that transfer has closed, and its own loads run one
    // after the other, never one inside another.
    if (TransferActive()) {
        // Polls every 20 ms until the running transfer has ended.
        QTimer::singleShot(20, this, &ControllerPage::RunAutomaticLoads);
        return;
    }
    // AutoLoad decides only the value load; the curve check and AfterAutomaticLoads run either
    // way.
    if (AutoLoad)
        Laden1Click();
    AutoLoadCurveOfUnit();
    AfterAutomaticLoads();
}

void ControllerPage::AutoLoadCurveOfUnit()
{
    // (The options keep AutoLoadCurve on only together with AutoLoad.)
    if (!AutoLoadCurve || CurveLoaded(m_shownUnit))
        return;
    // An empty std::function means the window has no curve command.
    if (std::function<void()> curve = CurveCommand())
        curve();
}

void ControllerPage::ShowPageState()
{
    if (!isActiveChild())
        return;
    const int u = m_shownUnit;
    // Changed wins over Loaded: an edited unit shows "Geändert" even though it was loaded; panel 3
    // shows the load time only for a loaded unit.
    Frame()->SetStatusText(2, isChanged(u)  ? QStringLiteral("Geändert")
                              : isLoaded(u) ? QStringLiteral("Geladen")
                                            : QString());
    Frame()->SetStatusText(3, isLoaded(u) ? TimeToText(m_loadTime.value(u)) : QString());
    Frame()->SetStatusText(4, QString());
}

void ControllerPage::ControllerChanged()
{
    for (int u = 0; u < unitCount(); ++u) {
        m_loaded[u] = false;
        m_changed[u] = false;
        m_loadTime[u] = QDateTime();
    }
    // m_lastRefresh is left as it is, so the refresh keeps its schedule after a controller change.
    m_sharedLoaded = false;
    ShowUnit(m_shownUnit);
    ShowPageState();
}

bool ControllerPage::ReadsSharedValues(int unit) const
{
    // Example: with units 0 and 1, unit 1 loaded and edited, a load of unit 0 returns false, so
    // the shared values unit 1's edits rest on are not replaced.
    if (m_sharedLoaded)
        return false;
    for (int n = 0; n < unitCount(); ++n) {
        if (n != unit && isLoaded(n) && isChanged(n))
            return false;
    }
    return true;
}

void ControllerPage::Laden1Click()
{
    const int u = m_shownUnit;
    // Guards against a shown unit outside the lists, e.g. when InitPage has not sized them yet.
    if (u < 0 || u >= unitCount())
        return;
    TransferLog(LoadText(u), true);
    BeginTransfer(ControllerAddress, LoadSteps(u), LoadProgressText(u));
    // A link already failed at BeginTransfer skips the reads, but EndTransfer still runs to close
    // the transfer.
    if (!LinkFailed()) {
        ReadUnit(u);
        m_loadTime[u] = ReadControllerClock();
    }
    EndTransfer();

    // Success is judged after EndTransfer, so a failure while closing also counts; either way the
    // unit loses its changed mark and its loaded state follows ok.
    const bool ok = !LinkFailed();
    LoadFinished(u, ok);
    m_sharedLoaded = ok;
    m_loaded[u] = ok;
    m_changed[u] = false;
    if (!ok) {
        Frame()->BringToFront(this);
        ReportLinkError();
    }
    ShowUnit(u);
    ShowPageState();
    // Stamping the load as a refresh makes the timer wait a full RefreshMinutes after it.
    m_lastRefresh[u] = PageNow();
}

void ControllerPage::Timer1Timer()
{
    const int u = m_shownUnit;
    if (TransferActive() || !isActiveChild() || !AutoRefresh || RefreshMinutes <= 0 || !HasStatus())
        return;
    if (u < 0 || u >= unitCount())
        return;
    const QDateTime last = m_lastRefresh.value(u);
    // Example: RefreshMinutes 5, last refresh at 10:00:00: ticks up to 10:05:00 return, the one at
    // 10:05:01 reads; an invalid time reads at once.
    if (last.isValid() && PageNow() <= last.addSecs(qint64(RefreshMinutes) * 60))
        return;

    Frame()->SetStatusText(5, QStringLiteral("Anzeige aktualisieren"));
    Frame()->RepaintStatusBar();
    const RefreshedCurves curves = CurvesOf(u);
    DayCurveUpdate update;
    BeginTransfer(ControllerAddress, 0, QString());
    ReadStatus(u);
    const QDateTime clock = ReadControllerClock();
    // The curve slots are read right after the clock, inside the same transfer, and only while the
    // link holds.
    if (curves.set && !LinkFailed())
        update = ReadDayCurveUpdate(*curves.set, curves.layout, clock, curves.graphClock);
    EndTransfer();
    // A failed refresh is not reported and keeps what was shown.
    const bool ok = !LinkFailed();
    RefreshFinished(u, ok);
    if (ok && curves.set) {
        // A true result means the curves were too far behind and need the full load through
        // CurveCommand; otherwise the read slots were committed in place.
        if (CommitDayCurveUpdate(*curves.set, update)) {
            if (std::function<void()> curve = CurveCommand())
                curve();
        } else {
            CurvesCaughtUp(u);
        }
    }
    if (ok) {
        m_loadTime[u] = clock;
        ShowStatus(u);
        ShowPageState();
    }
    Frame()->SetStatusText(5, QString());
    // Stamped even after a failure, so a failed refresh is retried only after a full interval.
    m_lastRefresh[u] = PageNow();
}

void ControllerPage::DruckenDrucken1Click(bool preview)
{
    const int u = m_shownUnit;
    // A unit that is neither loaded nor changed has nothing to print.
    if (!isLoaded(u) && !isChanged(u))
        return;
    PrintJob job;
    // Set before FillPrintJob, so a window may still change them.
    job.ColumnStops[0] = 20;
    job.ColumnStops[1] = 65;
    FillPrintJob(job, u);
    if (preview)
        ShowPrintPreview(job, this);
    else
        PrintDirect(job, this);
}

void ControllerPage::Screendump1Click()
{
    Screendump(this);
}

PageCommands ControllerPage::Commands()
{
    PageCommands c;
    c.load = [this] { Laden1Click(); };
    if (CanTransfer()) {
        c.transfer = [this] { TransferCommand(); };
        c.transferAll = true;
    }
    c.curve = CurveCommand();
    if (HasPrintout())
        c.print = [this] { DruckenDrucken1Click(false); };
    if (StepsThroughUnits()) {
        c.previous = [this] { PreviousCommand(); };
        c.next = [this] { NextCommand(); };
    }
    return c;
}
