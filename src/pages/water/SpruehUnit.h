#pragma once

#include "common/widgets/StatusLabel.h"
#include "pages/SettingsPage.h"

#include <QList>


class QAbstractButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Sprühnebel": the settings of the misting valves, one valve at a time
// (valves named "section" + no-break space + "valve" stand under a section
// tab): the mode, the spraying interval by day and by night, the spray
// duration; and the houses in which misting is switched on, written with
// every valve. "Jetzt sprühen" brings the spray durations up to date and
// opens the manual start.
class TSpruehForm : public SettingsPage
{
    Q_OBJECT

public:
    explicit TSpruehForm(QWidget *parent = nullptr);

    StatusLabel *StaticText1;        // "  Standort:  " + house
    QPushButton *Button4;       // "Jetzt sprühen"
    QLabel *Label4;             // "Eingeschaltete Häuser"
    QListWidget *CheckListBox1; // the house switches
    QFrame *Bevel1;
    QPushButton *Button5;       // "Alle Ventile"

    QLineEdit *edit(const QString &name) const { return Form.edit(name); }
    QComboBox *combo(const QString &name) const { return Form.combo(name); }
    QAbstractButton *button(const QString &name) const { return Form.button(name); }

    // "Jetzt sprühen": the durations up to date, then the manual start.
    void Button4Click();
    // Its first part: reads the fields back, writes the duration of every
    // changed valve and reads the others'. False after an input error or a
    // link failure (reported).
    bool RefreshDurations();
    // "Alle Ventile": the shown valve's settings to every valve of its section.
    bool Button5Click();

    bool houseSwitchesLoaded() const { return m_houseSwitchesLoaded; }
    // The houses of the list, in list order.
    const QList<int> &listedHouses() const { return m_houses; }

    QStringList PrintTemplates() const override;
    void ControllerChanged() override;

protected:
    QString FormName() const override { return QStringLiteral("Sprühnebel"); }
    QString PageTitle() const override { return QStringLiteral("Sprühnebel"); }
    int UnitTotal() const override;
    QString UnitName(int unit) const override;
    QString PreviousCaption() const override { return QStringLiteral("&Vorherige Abteilung"); }
    QString NextCaption() const override { return QStringLiteral("&Nächste Abteilung"); }
    QChar SectionSeparator() const override { return QChar(0x00A0); }
    int PrintColumns() const override { return 4; }
    const UnitTable *Table() const override { return &m_table; }

    int LoadSteps(int unit) override;
    void ReadUnit(int unit) override;
    void LoadFinished(int unit, bool ok) override;
    int TransferSteps(int unit) override;
    void WriteUnit(int unit) override;
    void BindUnit(int unit) override;

private:
    int valve() const { return currentUnit() + 1; }
    void applyRule();
    void houseSwitchChanged(int row);
    void showHouseSwitches();
    void copyChanged(const void *copy);

    UnitTable m_table;
    QList<int> m_houses;
    bool m_houseSwitchesLoaded = false;
    bool m_showingSwitches = false;
    // A load applies its reads only when the link held.
};
