#pragma once

#include "pages/DayCurve.h"
#include "pages/DayCurveView.h"
#include "pages/FieldRules.h"
#include "pages/SettingsPage.h"

#include <array>
#include <vector>

class QAbstractButton;
class QAction;
class QGroupBox;
class QComboBox;
class QLabel;
class QLineEdit;

// "Heizkessel": one tab per boiler with its status lines, the day graph of
// its supply and return temperature with the measuring cursor, its program
// with the settings it allows, and the protective functions. The protective
// switches are bits of PlantFlags, which this window shares with the
// ring-line window; each writes back only its own bits.
class TKesselForm : public SettingsPage
{
    Q_OBJECT

public:
    explicit TKesselForm(QWidget *parent = nullptr);

    QWidget *field(const QString &name) const { return Form.field(name); }
    QLineEdit *edit(const QString &name) const { return Form.edit(name); }
    QComboBox *combo(const QString &name) const { return Form.combo(name); }
    QAbstractButton *button(const QString &name) const { return Form.button(name); }
    // StaticText1 … StaticText16 by number.
    QLabel *staticText(int number) const;
    DayCurveView *graph() const { return Image1; }

    // "&Grafik laden": the day curves of the shown boiler.
    void Grafik1Click();
    // The program rule: which settings the shown program allows.
    void ComboBox1Change();

    QStringList PrintTemplates() const override;

protected:
    QString FormName() const override { return QStringLiteral("Heizkessel"); }
    QString PageTitle() const override { return QStringLiteral("Heizkessel"); }
    QString Caption(int unit) const override { return UnitName(unit); }
    QString PrintTitle(int unit) const override { return QStringLiteral("Einstellungen ") + UnitName(unit); }
    int PrintColumns() const override { return 4; }
    int UnitTotal() const override;
    QString UnitName(int unit) const override;
    QString PreviousCaption() const override { return QStringLiteral("&Vorheriger Kessel"); }
    QString NextCaption() const override { return QStringLiteral("&Nächster Kessel"); }
    const UnitTable *Table() const override { return &m_table; }

    // The controller software counts 33 and 22 steps.
    int LoadSteps(int) override { return 33; }
    int TransferSteps(int) override { return 22; }
    bool LoadsRow(const VarRow &row, int unit) const override;
    bool FieldPresent(const PageRow &row, int unit) const override;
    void BindUnit(int unit) override;
    void ShowUnitStatus(int unit) override { ShowStatus(unit); }
    void ShowStatus(int unit) override;

    std::function<void()> CurveCommand() override { return [this] { Grafik1Click(); }; }
    bool CurveLoaded(int unit) const override;
    RefreshedCurves CurvesOf(int unit) override;

private:
    void buildTemperatures();
    void clearMeasuring();
    void showPointed(int slot);
    void showSelection(const DayCurveView::Selection &selection);
    int boiler(int unit) const { return unit + 1; }
    int shownBoiler() const { return currentUnit() + 1; }

    std::vector<PageRow> m_rows;
    FieldRules m_presence; // the boiler's sensors, valve, pump and type
    FieldRules m_program;  // what the shown program lets be edited
    UnitTable m_table;

    QLineEdit *Edit19 = nullptr;
    std::array<QLabel *, 17> m_texts{}; // StaticText1..16 at their numbers
    DayCurveView *Image1 = nullptr;
    QAction *Grafik1 = nullptr;
};
