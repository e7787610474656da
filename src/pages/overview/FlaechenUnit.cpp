#include "pages/overview/FlaechenUnit.h"

#include "common/EditUnit.h"
#include "common/PrintLayout.h"
#include "common/widgets/EditBindings.h"
#include "controller/VarUnit.h"
#include "pages/houses/HouseData.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

enum AreaGroup { FlaechenGroup, LaufzeitenGroup };

// The house variable of `entry`, read and written every time here (the
// house window reads the areas and run times only while its copy is 0).
PageRow areaRow(int entry, AreaGroup group, FieldSpec field)
{
    VarRow var = HouseVariable(entry);
    var.marks &= ~Once;
    return {var, field, group};
}

// In load and transfer order: the areas of the house's own block, then one
// run time per actuator (two for the ventilation sides), each in the block
// its function's link gives.
const std::vector<PageRow> &areaRows()
{
    using namespace fields;
    static const std::vector<PageRow> rows = {
        areaRow(119, FlaechenGroup, Int("Edit1", 0, 32000, u"Grundfläche m²").in(u"m²")),
        areaRow(120, FlaechenGroup, Int("Edit2", 0, 32000, u"Oberfläche m²").in(u"m²")),
        areaRow(121, FlaechenGroup, Real("Edit3", 0, 25, u"K-Wert W/m²").in(u"W/m²")),
        areaRow(80, LaufzeitenGroup, Int("Edit4", 1, 9999, u"Motormischer Heizung sek").in(u"sek")),
        areaRow(108, LaufzeitenGroup, Int("Edit5", 1, 9999, u"Oberheizung sek").in(u"sek")),
        areaRow(139, LaufzeitenGroup, Int("Edit6", 1, 9999, u"Bodenheizung sek").in(u"sek")),
        // The side names follow the orientation of the ventilation shown.
        areaRow(176, LaufzeitenGroup, Int("Edit7", 1, 9999, u"Lüftung West sek").in(u"sek")),
        areaRow(177, LaufzeitenGroup, Int("Edit8", 1, 9999, u"Lüftung Ost sek").in(u"sek")),
        areaRow(190, LaufzeitenGroup, Int("Edit9", 1, 9999, u"Seitenlüftung sek").in(u"sek")),
        areaRow(233, LaufzeitenGroup, Int("Edit10", 1, 9999, u"Energieschirm sek").in(u"sek")),
        areaRow(251, LaufzeitenGroup, Int("Edit11", 1, 9999, u"Zusatzschirm sek").in(u"sek")),
        areaRow(293, LaufzeitenGroup, Int("Edit12", 1, 9999, u"Verdunklung sek").in(u"sek")),
    };
    return rows;
}

QString sideCaption(const QString &side)
{
    return QStringLiteral("Lüftung ") + side + QStringLiteral(" sek");
}

// The printout: "|NCaption|B{Field}", the unit from the field's row.
const char *const PrintTemplate[] = {
    "-", "|BFlächen", "|NGrundfläche|B{Edit1}", "|NOberfläche|B{Edit2}", "|NK-Wert|B{Edit3}",
    "-", "|BLaufzeiten", "|NMotormischer Heizung|B{Edit4}", "|NMotormischer Oberheizung|B{Edit5}",
    "|NMotormischer Bodenheizung|B{Edit6}", "|NLüftung %1|B{Edit7}", "|NLüftung %2|B{Edit8}",
    "|NSeitenlüftung|B{Edit9}", "|NEnergieschirm|B{Edit10}", "|NZusatzschirm|B{Edit11}",
    "|NVerdunklung|B{Edit12}",
};

} // namespace

std::span<const PageRow> AreaRows()
{
    return areaRows();
}

TFlaechenForm::TFlaechenForm(QWidget *parent)
    : HouseSettingsPage(View::Flaechen, parent)
    , m_table(HouseTable(areaRows()))
{
    setObjectName(QStringLiteral("FlaechenForm"));
    setAccessibleName(QStringLiteral("Flächen + Laufzeiten"));

    Form.addFields(Form.addGroup(fieldLayout(), "GroupBox1", QStringLiteral("Flächen"), 1), areaRows(),
                   FlaechenGroup);
    Form.addFields(Form.addGroup(fieldLayout(), "GroupBox2", QStringLiteral("Laufzeiten"), 1), areaRows(),
                   LaufzeitenGroup);
    fieldLayout()->addStretch();

    // Both sides of a ventilation of type "G" move together: what is typed
    // into one side shows in the other at once.
    connect(edit(QStringLiteral("Edit7")), &QLineEdit::textEdited, this,
            [this](const QString &text) { copySide(QStringLiteral("Edit7"), QStringLiteral("Edit8"), text); });
    connect(edit(QStringLiteral("Edit8")), &QLineEdit::textEdited, this,
            [this](const QString &text) { copySide(QStringLiteral("Edit8"), QStringLiteral("Edit7"), text); });
    DependTogether({"Edit1", "Edit2"});
    InitPage();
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

void TFlaechenForm::BindUnit(int unit)
{
    // The side names follow the orientation of the ventilation shown.
    const int orientation = VentOrientationOf(FunctionBlock(Lueftung, unit + 1));
    label(QStringLiteral("Edit7"))->setText(sideCaption(VentSideName(orientation)));
    label(QStringLiteral("Edit8"))->setText(sideCaption(OppositeVentSideName(orientation)));
    for (const char *name : {"Edit7", "Edit8"})
        edit(QLatin1String(name))->setAccessibleName(label(QLatin1String(name))->text());
    SettingsPage::BindUnit(unit);
}

bool TFlaechenForm::CheckPlausibility(int unit)
{
    const UnitRecord &record = HouseRecord(unit + 1);
    if (record.at(HouseSurfaceArea) < record.at(HouseFloorArea))
        MarkPairError(edit(QStringLiteral("Edit1")), edit(QStringLiteral("Edit2")));
    return true;
}

QStringList TFlaechenForm::PrintLines() const
{
    // In the printout the side names come from the page's own house.
    const int orientation = VentOrientationOf(currentUnit() + 1);
    QStringList lines;
    for (QString line : PrintTemplates()) {
        line.replace(QStringLiteral("%1"), VentSideName(orientation))
            .replace(QStringLiteral("%2"), OppositeVentSideName(orientation));
        lines << Form.renderTemplate(line);
    }
    return lines;
}

QStringList TFlaechenForm::PrintTemplates() const
{
    return TemplateLines({PrintTemplate});
}
