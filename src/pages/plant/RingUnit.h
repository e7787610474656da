#pragma once

#include "pages/FieldRules.h"
#include "pages/SettingsPage.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// "Ringleitungen": one tab per ring line with its status lines, what it
// supplies, its pump mode, supply reserve and mixer run time; and the
// plant's pump overrun and daily exercise switches, whose bits of PlantFlags
// this window owns (the boiler window owns the others).
class TRingForm : public SettingsPage
{
    Q_OBJECT

public:
    explicit TRingForm(QWidget *parent = nullptr);

    QWidget *field(const QString &name) const { return Form.field(name); }
    QLineEdit *edit(const QString &name) const { return Form.edit(name); }
    QLabel *statusLine(int i) const { return m_status[size_t(i - 1)]; } // StaticText1..4
    QPlainTextEdit *consumerList() const { return Memo1; }

    QStringList PrintTemplates() const override;

protected:
    QString FormName() const override { return QStringLiteral("Ringleitungen"); }
    QString PageTitle() const override { return QStringLiteral("Ringleitungen"); }
    QString Caption(int unit) const override { return UnitName(unit); }
    QString PrintTitle(int unit) const override { return QStringLiteral("Einstellungen ") + UnitName(unit); }
    int UnitTotal() const override;
    QString UnitName(int unit) const override;
    QString PreviousCaption() const override { return QStringLiteral("&Vorherige Ringleitung"); }
    QString NextCaption() const override { return QStringLiteral("&Nächste Ringleitung"); }
    int PrintColumns() const override { return 4; }
    const UnitTable *Table() const override { return &m_table; }

    // The controller software counts 12 and 7 steps.
    int LoadSteps(int) override { return 12; }
    int TransferSteps(int) override { return 7; }
    bool LoadsRow(const VarRow &row, int unit) const override;
    bool FieldPresent(const PageRow &row, int unit) const override;
    void ShowUnitStatus(int unit) override { ShowStatus(unit); }
    void ShowStatus(int unit) override;

private:
    int ring(int unit) const { return unit + 1; }

    UnitTable m_table;
    FieldRules m_presence;
    QLineEdit *Edit4 = nullptr;
    std::array<QLabel *, 4> m_status{};
    QPlainTextEdit *Memo1 = nullptr;
};
