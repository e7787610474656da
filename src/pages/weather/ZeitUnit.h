#pragma once

#include "pages/SettingsPage.h"

#include <array>
#include <span>

class QGroupBox;
class QLineEdit;
class QListWidget;

// The three weekly time programs: for every day of the week the time the
// day temperature begins and the time the night temperature begins, bytes
// of quarter hours in the controller-wide block (entries 116 to 118, Monday
// day first).
constexpr int TimeProgramCount = 3;

// The heating program byte that makes a house follow time program k (0..2)
// on a controller of the given program variant; -1 where the variant has no
// time programs.
int TimeProgramHeatingValue(int program, int controllerVariant);

// The window's table: program k's days in group k, in the controller-wide block.
std::span<const PageRow> TimeProgramRows();

// "Zeitprogramme": the weekly time programs, and under each the houses
// whose heating follows it. A house follows a program when the heating
// program of its heating block is "Zeitprogramm 1", "2" or "3".
class TZeitForm : public SettingsPage
{
    Q_OBJECT

public:
    explicit TZeitForm(QWidget *parent = nullptr);

    QLineEdit *edit(const QString &name) const { return Form.edit(name); }
    QGroupBox *group(int program) const { return m_groups[size_t(program)]; }
    // "Verwendet in" of a program.
    QListWidget *usedIn(int program) const { return m_lists[size_t(program)]; }

    QStringList PrintLines() const override;
    QStringList PrintTemplates() const override;

protected:
    QString FormName() const override { return QStringLiteral("Zeitprogramme"); }
    QString PageTitle() const override { return QStringLiteral("Zeitprogramme"); }
    QString UnitName(int) const override { return QStringLiteral("Zeitprogramme"); }
    QString Caption(int) const override { return PageTitle(); }
    QString PrintTitle(int) const override { return PageTitle(); }
    int PrintColumns() const override { return 4; }
    bool StepsThroughUnits() const override { return false; }
    const UnitTable *Table() const override { return &m_table; }

    int LoadSteps(int unit) override;
    void ReadUnit(int unit) override;
    void LoadFinished(int unit, bool ok) override;
    void BindUnit(int unit) override;

private:
    int houseCount() const;
    void showUsers(int program);

    UnitTable m_table;
    std::array<QGroupBox *, TimeProgramCount> m_groups{};
    std::array<QListWidget *, TimeProgramCount> m_lists{};
    // The heating program byte of each house 1..4 (index 0 unused), read
    // with the programs; only the lists use it.
    std::array<int, 5> m_heatingPrograms{};
    // A load reads into these first; they are taken over when the link held.
    std::array<int, 5> m_readHeating{};
};
