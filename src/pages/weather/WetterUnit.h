#pragma once

#include "pages/DayCurve.h"
#include "pages/FieldRules.h"
#include "pages/SettingsPage.h"

#include <QHash>

#include <array>

class DayCurveView;
class QGroupBox;
class QLineEdit;
class StatusLabel;

// "Wetterstation": what the weather station measures – outside temperature
// (with the top and floor sensors where fitted), humidity, the controller's
// expectation, the temperature sum, the heating energy of all houses, light
// with the sun's times, wind with the day's maxima, storm, rain and the roof
// – the 24-hour graphs of the outside temperature and the light, and the
// alarm limits of the outside temperature, which are loaded, edited and
// transferred like every setting.
//
// The status lives in the shared WeatherStatus record (Records.h) with its
// day curves, so the temperature overview and the detail window show what
// this window loaded and the other way round. A group whose sensor is not
// fitted is hidden and takes no room.
class TWetterForm : public SettingsPage
{
    Q_OBJECT

public:
    // The groups, from the top.
    enum Box { TemperaturenBox, LichtBox, WindBox, AlarmBox, BoxCount };

    explicit TWetterForm(QWidget *parent = nullptr);

    // "&Grafik laden": both day curves in full.
    void GrafikLaden1Click();

    QStringList PrintLines() const override;
    QStringList PrintTemplates() const override;

    QGroupBox *group(Box box) const { return m_boxes[size_t(box)]; }
    // A status text by its component name ("StaticText1"); throws
    // std::out_of_range for a name the window lacks.
    StatusLabel *statusText(const QString &component) const;
    QLineEdit *edit(const QString &name) const { return Form.edit(name); }
    QAbstractButton *button(const QString &name) const { return Form.button(name); }
    DayCurveView *temperatureGraph() const { return Image1; }
    DayCurveView *lightGraph() const { return Image2; }

    // The box heights at creation, from the top.
    static constexpr std::array<int, BoxCount> BoxHeights = {201, 153, 87, 88};

protected:
    QString FormName() const override { return QStringLiteral("Wetterstation"); }
    QString PageTitle() const override { return QStringLiteral("Wetterstation"); }
    QString Caption(int) const override { return QStringLiteral("Wetterstation"); }
    QString UnitName(int) const override { return QStringLiteral("Wetterstation"); }
    QString PrintTitle(int) const override { return QStringLiteral("Wetterstation"); }
    bool StepsThroughUnits() const override { return false; }
    const UnitTable *Table() const override { return &m_table; }

    int LoadSteps(int unit) override;
    void ReadUnit(int unit) override;
    int TransferSteps(int unit) override;
    void BindUnit(int unit) override;
    bool CheckPlausibility(int unit) override;
    void ShowUnit(int unit) override;

    bool HasStatus() const override { return true; }
    void ReadStatus(int unit) override;
    void ShowStatus(int unit) override;
    RefreshedCurves CurvesOf(int unit) override;
    std::function<void()> CurveCommand() override;
    void ControllerChanged() override;

private:
    void buildStatusGroups();
    void buildAlarmGroup();
    void layoutBoxes();
    // A boxed status text at least as wide as `widest` in bold type; with
    // `fixed`, exactly that wide (a read-out that changes as the pointer
    // moves must not push its neighbours about).
    StatusLabel *addStatus(const char *component, const QString &caption, const QString &widest, bool fixed = false);
    void connectCommands();
    void connectGraphs();

    // The full load of both curves; a refresh that found them two hours
    // behind starts it without reporting a link failure.
    // The status texts; the graphs with their texts (and the read-outs
    // emptied).
    void showTexts();
    void showGraphs();
    void setText(const char *component, const QString &text);
    bool shown(Box box) const;

    UnitTable m_table;
    FieldRules m_alarmPresence; // an alarm field only with its sensor
    std::array<QGroupBox *, BoxCount> m_boxes{};
    DayCurveView *Image1 = nullptr;
    DayCurveView *Image2 = nullptr;
};
