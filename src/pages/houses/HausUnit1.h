#pragma once

#include "pages/HouseSettingsPage.h"
#include "pages/DayCurve.h"
#include "pages/FieldRules.h"
#include "pages/houses/HouseData.h"

#include <QSet>

#include <array>
#include <vector>

class DayCurveView;
class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLineEdit;
class StatusLabel;

// "Häuser": the settings of the houses, one tab per house and one group per
// climate function. The fields are built from the house tables and bound to
// the house record; a function linked with another house shows, loads and
// transfers that house's values.
class THausForm1 : public HouseSettingsPage
{
    Q_OBJECT

public:
    explicit THausForm1(QWidget *parent = nullptr);

    QWidget *field(const QString &name) const { return Form.field(name); }
    QLineEdit *edit(const QString &name) const { return Form.edit(name); }
    QComboBox *combo(const QString &name) const { return Form.combo(name); }
    QAbstractButton *button(const QString &name) const { return Form.button(name); }
    QGroupBox *group(int g) const { return m_groups[size_t(g)]; }
    StatusLabel *status(const QString &name) const { return Form.status(name); }
    DayCurveView *curveView() const { return Image1; }
    bool allLightingLoaded() const { return m_allLightingLoaded; }

    // "&Grafik laden": the day curve of the shown house (only with a
    // temperature sensor).
    void GrafikLaden1Click();
    // The status lines, the caption and the day curve of the shown house.
    void ShowStatus(int unit) override;

    // The clickable status lines: reset the temperature sum, change the
    // unit of the heating energy and of the humidity.
    void StaticText7Click();
    void StaticText8Click();
    void StaticText33Click();
    // The picture buttons: the lighting consumption and the special
    // temperatures.
    void BitBtn1Click();
    void BitBtn2Click();

    // The printout lines of the shown house.
    QStringList PrintLines() const override;
    QStringList PrintTemplates() const override;

protected:
    QString FormName() const override { return QStringLiteral("Häuser"); }
    QString PageTitle() const override { return QStringLiteral("Häuser"); }
    QString PrintTitle(int unit) const override { return QStringLiteral("Einstellungen ") + UnitName(unit); }
    int PrintColumns() const override { return 4; }
    int LoadSteps(int unit) override;
    void ReadUnit(int unit) override;
    void LoadFinished(int unit, bool ok) override;
    int TransferSteps(int unit) override;
    void WriteUnit(int unit) override;
    void BindUnit(int unit) override;
    bool CheckPlausibility(int unit) override; // HouseChecks.cpp
    QString Caption(int unit) const override;
    bool HasStatus() const override { return true; }
    void ReadStatus(int unit) override;
    RefreshedCurves CurvesOf(int unit) override;
    void ShowUnitStatus(int unit) override { ShowStatus(unit); }
    std::function<void()> CurveCommand() override { return [this] { GrafikLaden1Click(); }; }
    bool CurveLoaded(int unit) const override;

private:
    void buildGroups();
    void buildTemperatureGroup();
    void buildRules();
    void showCurveTexts(int house);
    void showStatusLine(const char *name);
    QString groupCaption(int group, int house) const;
    void bindGroup(int group, int house);

    // Runs the rules of one controlling field (all of them in the display
    // pass), enabling or disabling their fields, and counts as an edit.
    void applyRules(QWidget *controller);
    void applyDependencies();
    void setFieldEnabled(QWidget *field, bool enabled);
    bool present(QWidget *field) const { return m_present.contains(field); }
    void focusField(const QString &name);

    // The plausibility checks, in the order CheckPlausibility runs them
    // (HouseChecks.cpp); each returns false where the transfer stops.
    struct HouseBlocks;
    bool checkProgramPossible(const HouseBlocks &b);
    bool checkDatSpread(const HouseBlocks &b);
    bool checkDehumidification(const HouseBlocks &b);
    bool checkLightingAndDarkening(const HouseBlocks &b);
    void markLimitPairs(const HouseBlocks &b);

    int house() const { return currentUnit() + 1; }

    std::array<QGroupBox *, HouseGroupCount> m_groups{};
    FieldRules m_rules;    // enabled by the program, the modes and the floor heating
    FieldRules m_presence; // present by the house's sensors and functions
    QSet<QWidget *> m_present; // fields present for the shown house
    bool m_allLightingLoaded = false;
    DayCurveView *Image1 = nullptr;
};
