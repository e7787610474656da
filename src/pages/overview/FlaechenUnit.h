#pragma once

#include "pages/HouseSettingsPage.h"

#include <QHash>

class QGroupBox;
class QLabel;
class QLineEdit;

// "Flächen + Laufzeiten": per house the floor and surface area, the heat
// transfer value and the motor run times of the heating mixers, vents and
// screens. Wrong run times upset the controller's positioning, so the main
// window warns before it opens this page.
class TFlaechenForm : public HouseSettingsPage
{
    Q_OBJECT

public:
    explicit TFlaechenForm(QWidget *parent = nullptr);

    QLineEdit *edit(const QString &name) const { return m_edits.value(name); }
    QLabel *label(const QString &name) const { return m_labels.value(name); }

    // The printout lines of the shown house.
    QStringList PrintLines() const;
    void FillPrintJob(PrintJob &job, int unit) override;

protected:
    QString FormName() const override { return QStringLiteral("Flächen + Laufzeiten"); }
    QString PageTitle() const override { return QStringLiteral("Flächen + Laufzeiten"); }
    QString LoadText(int unit) const override;
    QString TransferText(int unit) const override;
    int LoadSteps(int unit) override;
    void ReadUnit(int unit) override;
    int TransferSteps(int unit) override;
    void WriteUnit(int unit) override;
    void BindUnit(int unit) override;
    bool CheckPlausibility(int unit) override;
    QList<QWidget *> DependentFields(QWidget *edited) const override;

private:
    QLineEdit *addField(QGroupBox *box, const char *field, const char16_t *caption, int row);
    void copySide(const QString &from, const QString &to, const QString &text);

    QHash<QString, QLineEdit *> m_edits;
    QHash<QString, QLabel *> m_labels; // by field name
    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
};
