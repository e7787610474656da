#pragma once

#include "pages/DayCurve.h"
#include "pages/FieldRules.h"
#include "pages/SettingsPage.h"

#include <QImage>

#include <array>
#include <vector>

class DayCurveView;
class QLabel;
class QPushButton;
class StatusLabel;

// The tank picture of the buffer window ("Image1", 280 x 424): the tank
// between its pipes with a symbol for every sensor the buffer has; the
// window's temperature, arrow and state labels stand on it.
class BufferTankView : public QWidget
{
    Q_OBJECT

public:
    explicit BufferTankView(QWidget *parent = nullptr);

    // The picture as painted: the tank and the symbols of the present sensors.
    QImage picture() const;
    QSize sizeHint() const override { return {280, 424}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintTank(QPainter &p) const;
};

// "Pufferspeicher": the tank with its layer temperatures, flow arrows and
// state, the set and mean temperature, the available and used energy, the
// day graphs of the connections and of the layers with their read-outs, and
// the buffer's settings with the four quick buttons. A single page without
// tabs and without a printout.
class TPufferForm : public SettingsPage
{
    Q_OBJECT

public:
    explicit TPufferForm(QWidget *parent = nullptr);

    QWidget *field(const QString &name) const { return Form.field(name); }
    QLineEdit *edit(const QString &name) const { return Form.edit(name); }
    // Label1 … Label29 and StaticText1 … StaticText22 by their names.
    QLabel *label(const QString &name) const;
    QPushButton *quickButton(int i) const { return m_quick[size_t(i - 1)]; } // BitBtn1..4
    BufferTankView *tank() const { return Image1; }
    DayCurveView *connectionGraph() const { return Image2; }
    DayCurveView *layerGraph() const { return Image3; }

    // "&Grafik laden": the twelve day curves.
    void Grafik1Click();
    // The quick buttons "Sommerbetrieb" … "Ausschalten" (1..4).
    void BitBtnClick(int i);

protected:
    QString FormName() const override { return QStringLiteral("Pufferspeicher"); }
    QString PageTitle() const override { return QStringLiteral("Pufferspeicher"); }
    QString UnitName(int) const override { return QStringLiteral("Pufferspeicher"); }
    QString Caption(int) const override { return PageTitle(); }
    bool StepsThroughUnits() const override { return false; }
    bool HasPrintout() const override { return false; }
    const UnitTable *Table() const override { return &m_table; }

    int LoadSteps(int) override;
    int TransferSteps(int) override { return 8; }
    void ReadUnit(int unit) override;
    void LoadFinished(int unit, bool ok) override;
    void ReadStatus(int unit) override;
    bool FieldPresent(const PageRow &row, int unit) const override;
    void ShowUnitStatus(int unit) override { ShowStatus(unit); }
    void ShowStatus(int unit) override;

    std::function<void()> CurveCommand() override { return [this] { Grafik1Click(); }; }
    bool CurveLoaded(int) const override;
    RefreshedCurves CurvesOf(int unit) override;
    void RefreshFinished(int unit, bool ok) override;
    void CurvesCaughtUp(int unit) override;

private:
    QWidget *buildTank();
    QWidget *buildGraphs();
    QWidget *buildSettings();
    QLabel *addLabel(QWidget *parent, const QString &name, const QString &text = QString());
    // A read-out named by what it measures.
    StatusLabel *addValue(QWidget *parent, const QString &name, const QString &caption);
    // Shows a text in a label or read-out.
    void showText(const QString &name, const QString &text);
    void readHouses(RowFilter filter);
    void clearReadOuts();
    void showConnectionsAt(int slot);
    void showLayersAt(int slot);
    void showValuesAt(int slot, int firstSensor, int endSensor);

    std::vector<PageRow> m_rows;
    UnitTable m_table;
    FieldRules m_settings; // the settings of the buffer's type
    QHash<QString, QLabel *> m_labels;
    std::array<QPushButton *, 4> m_quick{};
    BufferTankView *Image1 = nullptr;
    DayCurveView *Image2 = nullptr;
    DayCurveView *Image3 = nullptr;
};
