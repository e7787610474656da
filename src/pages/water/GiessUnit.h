#pragma once

#include "common/widgets/StatusLabel.h"
#include "pages/FieldRules.h"
#include "pages/SettingsPage.h"

#include <QSet>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Bewässerung": the settings of the irrigation valves, one valve at a time
// (valves named "section" + no-break space + "valve" stand under a section
// tab): program, start times, period, light sum, maximum interval, fill,
// watering and pause times, repetitions and fertilisers; above them the
// valve's location, group, state and last watering, kept current by the
// refresh. The operations act on the run states: "Jetzt gießen" (manual
// start), "Unterbrechen" / "Weitermachen" for all valves, the reset of one
// valve, the coloured status list of all valves; "Dünger bearbeiten" opens
// the fertiliser settings.
class TGiessForm : public SettingsPage
{
    Q_OBJECT

public:
    explicit TGiessForm(QWidget *parent = nullptr);
    ~TGiessForm() override;

    StatusLabel *StaticText1;    // location
    StatusLabel *StaticText2;    // group
    StatusLabel *StaticText3;    // state
    StatusLabel *StaticText4;    // last watering
    QPushButton *BitBtn1;   // "Zurücksetzen"
    QPushButton *BitBtn2;   // "Dünger bearbeiten"
    QPushButton *Button17;  // "Jetzt gießen"
    QPushButton *Button18;  // "Unterbrechen" / "Weitermachen"
    QPushButton *Button19;  // "Status anzeigen" / "Status ausblenden"
    QPushButton *Button20;  // "Alle Ventile"
    QListWidget *StatusBox;
    QAction *Duenger1 = nullptr; // "Dünger bearbeiten" in "&Bearbeiten"

    QLineEdit *edit(const QString &name) const { return Form.edit(name); }
    QComboBox *combo(const QString &name) const { return Form.combo(name); }
    QCheckBox *check(const QString &name) const { return Form.check(name); }
    QAbstractButton *button(const QString &name) const { return Form.button(name); }
    QGroupBox *group(const QString &name) const { return Form.group(name); }

    // Caption, header lines, button states, status list, fertiliser boxes.
    void ShowValveHeader();

    // "Jetzt gießen": the valve data up to date, then the manual start.
    void Button17Click();
    // Its first part; true when the manual start may open.
    bool PrepareManualStart();
    // "Unterbrechen" / "Weitermachen".
    void Button18Click();
    // "Zurücksetzen" of the shown valve.
    void BitBtn1Click();
    // "Status anzeigen" / "Status ausblenden".
    void Button19Click();
    bool statusListVisible() const { return m_statusListVisible; }
    // "Alle Ventile": the shown valve's settings to every valve of its section.
    bool Button20Click();
    // "Dünger bearbeiten": load, dialog, transfer.
    void Duenger1Click();

    QStringList PrintLines() const override;
    QStringList PrintTemplates() const override;

protected:
    QString FormName() const override { return QStringLiteral("Bewässerung"); }
    QString PageTitle() const override { return QStringLiteral("Bewässerung"); }
    int UnitTotal() const override;
    QString UnitName(int unit) const override;
    QString PreviousCaption() const override { return QStringLiteral("&Vorherige Abteilung"); }
    QString NextCaption() const override { return QStringLiteral("&Nächste Abteilung"); }
    QChar SectionSeparator() const override { return QChar(0x00A0); }
    const UnitTable *Table() const override { return &m_table; }

    void LoadFinished(int unit, bool ok) override;
    void WriteUnit(int unit) override;
    void TransferFinished(int unit, bool ok) override;
    void BindUnit(int unit) override;
    void ReadStatus(int unit) override;
    void ShowStatus(int unit) override;
    void AfterAutomaticLoads() override;
    void ControllerChanged() override;

private:
    int valve() const { return currentUnit() + 1; }
    void applyProgramRule();
    void bindFertiliserBoxes(int unit);
    void fertiliserClicked(int box);
    void showProgram();
    void fillStatusList();
    // The header tells a valve's state once its status bytes came from this
    // controller in this window (a load, the refresh, the status list);
    // before, the page copy holds nothing that could be shown as a state.
    void stateRead(int unit);
    void everyStateRead();

    UnitTable m_table;
    FieldRules m_programRules;
    bool m_statusListVisible = false;
    // The misting valve whose spraying this transfer switched off (0: none);
    // its window hears of it once the transfer held.
    int m_mistingSwitchedOff = 0;
    QSet<int> m_stateRead; // units
};
