#include "pages/overview/FlaechenUnit.h"

#include "common/EditUnit.h"
#include "common/PrintLayout.h"
#include "common/widgets/EditBindings.h"
#include "common/widgets/PrintUnit.h"
#include "controller/VarUnit.h"
#include "pages/FieldBinding.h"
#include "pages/houses/HouseData.h"
#include "pages/overview/FlaechenData.h"
#include "pages/Records.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace {

QString sideCaption(const QString &side)
{
    return QStringLiteral("Lüftung ") + side + QStringLiteral(" sek");
}

} // namespace

TFlaechenForm::TFlaechenForm(QWidget *parent)
    : HouseSettingsPage(View::Flaechen, parent)
{
    setObjectName(QStringLiteral("FlaechenForm"));
    setAccessibleName(QStringLiteral("Flächen + Laufzeiten"));

    GroupBox1 = new QGroupBox(QStringLiteral("Flächen"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setAccessibleName(GroupBox1->title());
    new QGridLayout(GroupBox1);
    GroupBox2 = new QGroupBox(QStringLiteral("Laufzeiten"));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setAccessibleName(GroupBox2->title());
    new QGridLayout(GroupBox2);

    int row = 0;
    for (const AreaVar &var : AreaVars())
        addField(GroupBox1, var.row.field, var.row.caption, row++);
    row = 0;
    for (const AreaVar &var : RunTimeVars())
        addField(GroupBox2, var.row.field, var.row.caption, row++);

    // Both sides of a ventilation of type "G" move together: what is typed
    // into one side shows in the other at once.
    connect(edit(QStringLiteral("Edit7")), &QLineEdit::textEdited, this,
            [this](const QString &text) { copySide(QStringLiteral("Edit7"), QStringLiteral("Edit8"), text); });
    connect(edit(QStringLiteral("Edit8")), &QLineEdit::textEdited, this,
            [this](const QString &text) { copySide(QStringLiteral("Edit8"), QStringLiteral("Edit7"), text); });

    fieldLayout()->addWidget(GroupBox1);
    fieldLayout()->addWidget(GroupBox2);
    fieldLayout()->addStretch();
    InitPage();
}

QLineEdit *TFlaechenForm::addField(QGroupBox *box, const char *field, const char16_t *caption, int row)
{
    auto *grid = static_cast<QGridLayout *>(box->layout());
    const QString name = QLatin1String(field);
    auto *label = new QLabel(QString::fromUtf16(caption), box);
    label->setObjectName(QStringLiteral("Label") + name.mid(4));
    label->setMinimumWidth(200);
    auto *e = new QLineEdit(box);
    e->setObjectName(name);
    e->setAccessibleName(label->text());
    e->setFixedWidth(70);
    label->setBuddy(e);
    grid->addWidget(label, row, 0);
    grid->addWidget(e, row, 1);
    grid->setColumnStretch(2, 1);
    m_edits.insert(name, e);
    m_labels.insert(name, label);
    watchField(e);
    return e;
}

void TFlaechenForm::copySide(const QString &from, const QString &to, const QString &text)
{
    const int vi = FunctionBlock(Lueftung, currentUnit() + 1);
    if (VentSidesCoupled(vi) && edit(from)->isEnabled())
        edit(to)->setText(text);
}

QString TFlaechenForm::LoadText(int unit) const
{
    return QStringLiteral("Laufzeiten %1 laden").arg(UnitName(unit));
}

QString TFlaechenForm::TransferText(int unit) const
{
    return QStringLiteral("Laufzeiten %1 übertragen").arg(UnitName(unit));
}

int TFlaechenForm::LoadSteps(int)
{
    return AreaLoadSteps;
}

void TFlaechenForm::ReadUnit(int unit)
{
    ReadAreas(unit + 1);
}

int TFlaechenForm::TransferSteps(int)
{
    return AreaTransferSteps;
}

void TFlaechenForm::WriteUnit(int unit)
{
    WriteAreas(unit + 1);
}

void TFlaechenForm::BindUnit(int unit)
{
    const int h = unit + 1;
    ItemPresent = true;
    for (const AreaVar &var : AreaVars())
        BindRow(var.row, HouseRecord(h), edit(QLatin1String(var.row.field)), nullptr);

    // The side names follow the orientation of the ventilation shown.
    const int orientation = VentOrientationOf(FunctionBlock(Lueftung, h));
    label(QStringLiteral("Edit7"))->setText(sideCaption(VentSideName(orientation)));
    label(QStringLiteral("Edit8"))->setText(sideCaption(OppositeVentSideName(orientation)));
    for (const char *name : {"Edit7", "Edit8"})
        edit(QLatin1String(name))->setAccessibleName(label(QLatin1String(name))->text());

    for (const AreaVar &var : RunTimeVars()) {
        const int block = AreaVarBlock(var, h);
        ItemPresent = block != 0;
        BindRow(var.row, HouseRecord(block), edit(QLatin1String(var.row.field)), nullptr);
    }
    ItemPresent = true;
}

bool TFlaechenForm::CheckPlausibility(int unit)
{
    const UnitRecord &record = HouseRecord(unit + 1);
    if (record.at(120) < record.at(119))
        MarkPairError(edit(QStringLiteral("Edit1")), edit(QStringLiteral("Edit2")));
    return true;
}

QList<QWidget *> TFlaechenForm::DependentFields(QWidget *edited) const
{
    if (edited == edit(QStringLiteral("Edit1")))
        return {edit(QStringLiteral("Edit2"))};
    if (edited == edit(QStringLiteral("Edit2")))
        return {edit(QStringLiteral("Edit1"))};
    return {};
}

QStringList TFlaechenForm::PrintLines() const
{
    const int h = currentUnit() + 1;
    const int orientation = VentOrientationOf(h);
    auto line = [this](const QString &caption, const char *field, const QString &unit) {
        return QStringLiteral("|N") + caption + QStringLiteral("|B") + FieldText(edit(QLatin1String(field)), unit);
    };
    const QString m2 = QStringLiteral("m²");
    const QString sek = QStringLiteral("sek");
    return {
        QStringLiteral("-"),
        QStringLiteral("|BFlächen"),
        line(QStringLiteral("Grundfläche"), "Edit1", m2),
        line(QStringLiteral("Oberfläche"), "Edit2", m2),
        line(QStringLiteral("K-Wert"), "Edit3", QStringLiteral("W/m²")),
        QStringLiteral("-"),
        QStringLiteral("|BLaufzeiten"),
        line(QStringLiteral("Motormischer Heizung"), "Edit4", sek),
        line(QStringLiteral("Motormischer Oberheizung"), "Edit5", sek),
        line(QStringLiteral("Motormischer Bodenheizung"), "Edit6", sek),
        line(QStringLiteral("Lüftung ") + VentSideName(orientation), "Edit7", sek),
        line(QStringLiteral("Lüftung ") + OppositeVentSideName(orientation), "Edit8", sek),
        line(QStringLiteral("Seitenlüftung"), "Edit9", sek),
        line(QStringLiteral("Energieschirm"), "Edit10", sek),
        line(QStringLiteral("Zusatzschirm"), "Edit11", sek),
        line(QStringLiteral("Verdunklung"), "Edit12", sek),
    };
}

void TFlaechenForm::FillPrintJob(PrintJob &job, int unit)
{
    job.Title = QStringLiteral("Flächen und Laufzeiten ") + UnitName(unit);
    job.FooterText = PrintDate(QDate::currentDate());
    job.HeaderLine.clear();
    job.Alignment = 0;
    job.ColumnStops[0] = 20;
    job.ColumnStops[1] = 65;
    job.Lines = PrintLines();
}
