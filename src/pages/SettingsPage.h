#pragma once

#include "pages/ChildForm.h"

#include <QDateTime>
#include <QList>

class QAction;
struct PrintJob;
class QLabel;
class QScrollArea;
class QTabBar;
class QTimer;
class QVBoxLayout;

// The life cycle every settings window shares: one tab per unit (house,
// valve, ring line, boiler …), load, edit, check, transfer, print, and the
// refresh of status values. A window describes its units, its variables and
// how it binds them; this class runs everything else.
//
// Per unit the page keeps Loaded, Changed, LoadTime and LastRefresh. They
// start empty with every new window, while the page copies (the records the
// fields are bound to) live on in program-wide storage.
class SettingsPage : public ChildForm
{
    Q_OBJECT

public:
    // How a transfer ended.
    enum class TransferResult {
        Done,       // written, or the link failed and the user chose Ignore
        NotLoaded,  // refused: the unit was never loaded in this window
        Aborted,    // an input error, "Eingaben nicht plausibel" answered OK,
                    // or a link failure answered OK: the calling command ends
    };

    explicit SettingsPage(View view, QWidget *parent = nullptr);

    // The page's routines, named as everywhere in the program.
    void ShowCaption();
    void BindFields(int mode);
    void ShowPageState() override;
    void Laden1Click();
    TransferResult Uebertragen1Click();
    void AllesUebertragen1Click();
    void Vorherige1Click();
    void Naechste1Click();
    void EditChange();
    void Timer1Timer();
    void DruckenDrucken1Click(bool preview);
    void Screendump1Click();
    bool CloseQuery() override;
    PageCommands Commands() override;
    // Every unit counts as not loaded (and unchanged) again: its fields are
    // cleared, a transfer is refused until it was loaded from the new one.
    void ControllerChanged() override;

    int unitCount() const { return int(m_loaded.size()); }
    int currentUnit() const { return m_shownUnit; }
    void selectUnit(int unit); // as a click on the unit's tab
    bool isLoaded(int unit) const { return m_loaded.value(unit); }
    bool isChanged(int unit) const { return m_changed.value(unit); }
    QDateTime loadTime(int unit) const { return m_loadTime.value(unit); }
    QTabBar *tabControl() const { return TabControl1; }

protected:
    // ---- What a window describes ----------------------------------------
    // Called once at the end of the window's constructor, when its fields
    // exist: the creation steps (log, font, tabs, empty state).
    void InitPage();

    virtual QString FormName() const = 0;          // "Formular "…" erzeugen"
    virtual QString PageTitle() const = 0;         // caption before the unit name
    virtual int UnitTotal() const = 0;
    virtual QString UnitName(int unit) const = 0;
    // "&Vorheriges Haus", "&Nächstes Haus" …
    virtual QString PreviousCaption() const = 0;
    virtual QString NextCaption() const = 0;
    // Log and dialog texts; the dialog shows them with "..." appended.
    virtual QString LoadText(int unit) const;
    virtual QString TransferText(int unit) const;

    // The reads and writes of one unit, inside an open transfer, with the
    // number of primitives each performs.
    virtual int LoadSteps(int unit) = 0;
    virtual void ReadUnit(int unit) = 0;
    // After the load's transfer closed: ok tells whether the link held.
    virtual void LoadFinished(int unit, bool ok)
    {
        Q_UNUSED(unit);
        Q_UNUSED(ok);
    }
    virtual int TransferSteps(int unit) = 0;
    virtual void WriteUnit(int unit) = 0;

    // Step 3 of BindFields: every visible group's fields, in a fixed order.
    virtual void BindUnit(int unit) = 0;
    // Plausibility checks before a transfer (only with MarkErrors on): a
    // failed check marks its fields and sets InputError / InputErrorText; a
    // check that stops the transfer shows its own message and returns false.
    virtual bool CheckPlausibility(int unit)
    {
        Q_UNUSED(unit);
        return true;
    }
    // Fields that depend on the edited one, coloured with DependentColor.
    virtual QList<QWidget *> DependentFields(QWidget *edited) const
    {
        Q_UNUSED(edited);
        return {};
    }

    // Status values re-read by the refresh (pages with a status display).
    virtual bool HasStatus() const { return false; }
    virtual int StatusSteps(int unit) { Q_UNUSED(unit); return 0; }
    virtual void ReadStatus(int unit) { Q_UNUSED(unit); }
    virtual void ShowStatus(int unit) { Q_UNUSED(unit); }

    // The printout of one unit: title lines and one line per visible field
    // (the job's column stops 1 and 2 are set already).
    virtual void FillPrintJob(PrintJob &job, int unit)
    {
        Q_UNUSED(job);
        Q_UNUSED(unit);
    }

    // The page's curve command for the "Grafik" button, if it has one.
    virtual std::function<void()> CurveCommand() { return {}; }

    // Fields of the page live in this layout, inside ScrollBox1.
    QVBoxLayout *fieldLayout() const { return m_fieldLayout; }
    // Connects a field's edits to EditChange.
    void watchField(QWidget *field);

    void showEvent(QShowEvent *event) override;

    QTabBar *TabControl1 = nullptr;
    QLabel *Panel1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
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
    void tabChanged(int index);
    void afterTabChanged();
    void showSelectedUnit(int unit); // selects a tab without the change handlers
    void reportInputError();

    QList<bool> m_loaded;
    QList<bool> m_changed;
    QList<QDateTime> m_loadTime;
    QList<QDateTime> m_lastRefresh;
    int m_shownUnit = 0;
    bool m_selectingQuietly = false;
    bool m_shown = false;
    QVBoxLayout *m_fieldLayout = nullptr;
};
