#pragma once

#include "pages/HouseSettingsPage.h"

class QLabel;
class QLineEdit;

// The window's table of house variables, in load and transfer order.
std::span<const PageRow> AreaRows();

// "Flächen + Laufzeiten": per house the floor and surface area, the heat
// transfer value and the motor run times of the heating mixers, vents and
// screens: how many seconds a mixer, vent or screen motor takes from closed
// to open. The controller positions the actuators by them, so the main
// window warns before it opens this page. The values are the house
// record's, shared with the house window and the temperature overview.
class TFlaechenForm : public HouseSettingsPage
{
    Q_OBJECT

public:
    explicit TFlaechenForm(QWidget *parent = nullptr);

    QLineEdit *edit(const QString &name) const { return Form.edit(name); }
    QLabel *label(const QString &name) const { return Form.label(name); }

    // The printout lines of the shown house.
    QStringList PrintLines() const override;
    QStringList PrintTemplates() const override;

protected:
    QString FormName() const override { return QStringLiteral("Flächen + Laufzeiten"); }
    QString PageTitle() const override { return QStringLiteral("Flächen + Laufzeiten"); }
    QString PrintTitle(int unit) const override { return QStringLiteral("Flächen und Laufzeiten ") + UnitName(unit); }
    QString LoadText(int unit) const override;
    QString TransferText(int unit) const override;
    const UnitTable *Table() const override { return &m_table; }
    // The controller software counts 14 and 13 steps, whatever is present.
    int LoadSteps(int) override { return 14; }
    int TransferSteps(int) override { return 13; }
    void BindUnit(int unit) override;
    bool CheckPlausibility(int unit) override;

private:
    void copySide(const QString &from, const QString &to, const QString &text);

    UnitTable m_table;
};
