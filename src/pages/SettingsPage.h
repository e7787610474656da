#pragma once

#include "pages/ControllerPage.h"
#include "pages/FieldTable.h"
#include "pages/PageForm.h"
#include "pages/UnitTabs.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

class QLabel;
class QScrollArea;
class QTabBar;
class QVBoxLayout;

// The question for settings of `unitName` edited and not yet transferred:
// "Einstellungen Haus 1 geändert.\nzum Klimacomputer übertragen ?".
QString ChangedSettingsQuestion(const QString &unitName);

// The life cycle every settings window shares: one tab per unit (house,
// valve, ring line, boiler …), edit, check, transfer, the close query, on
// top of loading, refreshing and printing (ControllerPage). A window
// describes its units, its table of variables and fields, its rules and
// checks; this class runs everything else.
//
// A window with a single table hands it over with Table(): loading,
// transferring, binding and the refresh of its status rows then need no code
// of the window's own.
class SettingsPage : public ControllerPage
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

    // A window with one table: its rows in load and transfer order, where a
    // row's value of unit u lives in the controller (nothing where the unit
    // lacks it: a function a house does not have, a valve not fitted), and
    // the record that holds it.
    struct UnitTable
    {
        std::span<const PageRow> rows;
        std::function<std::optional<Place>(const VarRow &row, int unit)> place;
        std::function<UnitRecord &(const VarRow &row, int unit)> record;
    };

    // The page's routines, named as everywhere in the program.
    void ShowCaption();
    void BindFields(int mode);
    TransferResult Uebertragen1Click();
    void Vorherige1Click();
    void Naechste1Click();
    void EditChange();
    bool CloseQuery() override;
    // The close query's question for the shown unit, for a command that
    // writes edits of its own through Uebertragen1Click (the restore of a
    // backup asks it before every write).
    QString changedQuestion() const { return ChangedQuestion(currentUnit()); }

    // The printout of the shown unit: the window's title and lines, today's
    // date in the footer, columns at 20 and 65 mm (and 110, 155 mm).
    void FillPrintJob(PrintJob &job, int unit) override;
    // The printout's lines: by default the template lines rendered with what
    // the fields show.
    virtual QStringList PrintLines() const;

    void selectUnit(int unit); // as a click on the unit's tab
    QTabBar *tabControl() const { return TabControl1; }
    // The lower tab row of a page whose unit names have sections (nullptr
    // on a page with one row), and how the units stand on both rows.
    QTabBar *unitTabControl() const { return TabControl2; }
    const UnitTabs &unitTabs() const { return m_tabs; }
    const PageForm &form() const { return Form; }

protected:
    // ---- What a window describes ----------------------------------------
    virtual QString PageTitle() const = 0; // caption before the unit name
    virtual QString TransferText(int unit) const;
    virtual QString PrintTitle(int unit) const { return PageTitle() + u' ' + UnitName(unit); }
    virtual int PrintColumns() const { return 2; }

    // Every template line the window may print, in any of its modes
    // ("|NHeiztemperatur Tag|B{Edit1}", the unit coming from the field's
    // table row, see PageForm::renderTemplate): InitPage checks them against
    // the form, so a misspelt field name, or a unit the line gives to a
    // field that has its own, throws and the window's test fails. A window whose printout is these lines as
    // they stand needs no PrintLines() of its own.
    virtual QStringList PrintTemplates() const { return {}; }
    // The lines of template arrays, for PrintTemplates().
    static QStringList TemplateLines(std::initializer_list<std::span<const char *const>> templates);

    virtual const UnitTable *Table() const { return nullptr; }
    // Whether a load reads a table row now (values of the whole plant that a
    // window reads only until it has them); every row unless the window says
    // otherwise.
    virtual bool LoadsRow(const VarRow &row, int unit) const
    {
        Q_UNUSED(row);
        Q_UNUSED(unit);
        return true;
    }
    // Whether the unit has a row's field, beyond the row having a place (a
    // sensor, a valve, the controller's version): a field the unit lacks is
    // emptied and disabled by the binding, its value kept.
    virtual bool FieldPresent(const PageRow &row, int unit) const
    {
        Q_UNUSED(row);
        Q_UNUSED(unit);
        return true;
    }
    // The window's caption (the page title and the unit's name) and the
    // identification panel's text for a unit; the question of the close
    // query for a changed unit.
    virtual QString Caption(int unit) const { return PageTitle() + u' ' + UnitName(unit); }
    virtual QString PanelText(int unit) const { return UnitName(unit); }
    virtual QString ChangedQuestion(int unit) const;
    // May the user go to another unit now (a tab, the previous or next
    // command)? A refused tab click leaves the shown tab selected.
    virtual bool UnitsSelectable() const { return true; }
    // After a transfer's link closed (before a link error is reported): ok
    // tells whether the link held.
    virtual void TransferFinished(int unit, bool ok)
    {
        Q_UNUSED(unit);
        Q_UNUSED(ok);
    }

    // Unit names that join a section and a unit with this character (the
    // valves: U+00A0) put the sections on TabControl1 and the units of the
    // selected section on a second row, TabControl2. Null: one row, one tab
    // per unit.
    virtual QChar SectionSeparator() const { return QChar(); }

    // Loading and writing a unit: the table's rows unless the window says
    // otherwise.
    int LoadSteps(int unit) override;
    void ReadUnit(int unit) override;
    virtual int TransferSteps(int unit);
    virtual void WriteUnit(int unit);
    // Step 3 of BindFields: the texts kept per unit, then every visible
    // group's fields, in a fixed order.
    virtual void BindUnit(int unit);
    // A text field whose value the program keeps for each unit, not the
    // controller (the grower's own name of a ring line or boiler): every bind
    // shows the unit's text, read-back takes what was typed (trimmed).
    void KeepTextPerUnit(QLineEdit *field, std::function<QString(int unit)> get,
                         std::function<void(int unit, const QString &text)> set);
    bool HasStatus() const override;
    void ReadStatus(int unit) override;

    // Plausibility checks before a transfer (only with MarkErrors on): a
    // failed check marks its fields and sets InputError / InputErrorText; a
    // check that stops the transfer shows its own message and returns false.
    virtual bool CheckPlausibility(int unit)
    {
        Q_UNUSED(unit);
        return true;
    }

    // Copies the shown unit's settings (the table's rows that are not status
    // values) to every unit of its section, the shown one included, after the
    // question `question` (Yes / No) and a read-back of the fields. The units
    // take the shown unit's Loaded and LoadTime and count as changed; nothing
    // is sent to the controller. Only on a page with two rows while the shown
    // unit has a section part, and only when the shown unit holds values
    // (loaded or changed): empty fields are never copied. True when copied.
    bool CopyToSection(const QString &question);

    // Fields that depend on each other: a change of one colours the others
    // with DependentColor. Names are checked when the window is built.
    void DependTogether(std::initializer_list<const char *> names);
    QList<QWidget *> DependentFields(QWidget *edited) const;

    // The status pass of a unit as it is shown (after a load, a tab change):
    // the status values of a loaded unit. A window whose status pass empties
    // the lines of a unit not loaded runs it for every unit.
    virtual void ShowUnitStatus(int unit)
    {
        if (isLoaded(unit))
            ShowStatus(unit);
    }

    // ControllerPage
    void ShowUnit(int unit) override;
    bool CanTransfer() const override { return true; }
    void TransferCommand() override { Uebertragen1Click(); }
    bool StepsThroughUnits() const override { return true; }
    void PreviousCommand() override { Vorherige1Click(); }
    void NextCommand() override { Naechste1Click(); }

    // Makes the creation steps and the tab row; call at the end of the
    // window's constructor, when its fields exist.
    void InitPage();

    // Fields of the page live in this layout, inside ScrollBox1.
    QVBoxLayout *fieldLayout() const { return m_fieldLayout; }
    // Connects a field's edits to EditChange (the form's fields are
    // connected by InitPage).
    void watchField(QWidget *field);

    // The form builder of the page: its groups and fields, by name.
    PageForm Form;

    QTabBar *TabControl1 = nullptr;
    QTabBar *TabControl2 = nullptr; // made by InitPage on a page with sections
    QLabel *Panel1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;

private:
    void tabChanged(int index);
    void unitTabChanged(int index);
    void fillUnitRow(int section);
    void afterTabChanged();
    void showSelectedUnit(int unit); // selects a tab without the change handlers
    void reportInputError();
    const UnitTable &table() const;

    bool m_selectingQuietly = false;
    UnitTabs m_tabs;
    int m_unitRowSection = -1; // the section whose units the lower row shows
    QVBoxLayout *m_fieldLayout = nullptr;
    std::vector<std::vector<QWidget *>> m_dependentSets;
    struct KeptText
    {
        QLineEdit *field;
        std::function<QString(int)> get;
        std::function<void(int, const QString &)> set;
    };
    std::vector<KeptText> m_keptTexts;
};
