#include "pages/plant/RingUnit.h"

#include "common/EditUnit.h"
#include "controller/VarUnit.h"
#include "pages/Records.h"
#include "pages/plant/PlantData.h"
#include "pages/plant/RingData.h"

#include <QGridLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

namespace {

// The printout: "|NCaption|B{Field}", the unit from the field's row.
const char *const RingLinePrintTemplate[] = {
    "-",
    "|BRingleitungen",
    "|NUmwälzpumpe|B{ComboBox1}",
    "|NVorlauf Reserve|B{Edit1}",
    "|NMischer Laufzeit|B{Edit2}",
    "-",
    "|BMischer + Pumpen",
    "|NMischer 1x täglich öffnen|B{CheckBox1}",
    "|NPumpen 1x täglich einschalten|B{CheckBox2}",
    "|NUmwälzpumpen Nachlaufzeit|B{Edit3}",
};

// The mixer's run time only for a ring line with a mixer (the unit is the ring).
const FieldRule RingLinePresenceRules[] = {
    {{"Edit2"}, [](const RuleInput &in) { return RingHasMixer(in.unit); }},
};

} // namespace

TRingForm::TRingForm(QWidget *parent)
    : SettingsPage(View::Ringleitungen, parent)
{
    setObjectName(QStringLiteral("RingForm"));
    setAccessibleName(QStringLiteral("Ringleitungen"));

    m_table.rows = RingRows();
    m_table.place = [](const VarRow &, int unit) -> std::optional<Place> { return Place(unit + 1); };
    m_table.record = [](const VarRow &row, int unit) -> UnitRecord & {
        return row.isGlobal() ? PlantRecord() : RingRecord(unit + 1);
    };

    // Ring line: its own name, status lines, settings and what it supplies.
    // Both groups' labels in one column, wide enough for the longest.
    const int labelWidth = Form.labelWidthFor({u"Umwälzpumpen Nachlaufzeit Minuten"});
    QGroupBox *rings = Form.addGroup(fieldLayout(), "GroupBox1", QStringLiteral("Ringleitungen"), 2, labelWidth);
    Edit4 = Form.addTextField(rings, "Edit4", QStringLiteral("Eigene Bezeichnung"));
    // The grower's own name stays in the program.
    KeepTextPerUnit(
            Edit4, [](int unit) { return RingOwnName(unit + 1); },
            [](int unit, const QString &name) { SetRingOwnName(unit + 1, name); });
    auto *grid = static_cast<QGridLayout *>(rings->layout());
    // The status lines in columns wide enough for the longest (in bold type).
    QFont bold = font();
    bold.setBold(true);
    auto *lines = new QHBoxLayout;
    lines->setSpacing(12);
    for (int i = 0; i < 4; ++i) {
        auto *line = new QLabel(rings);
        line->setObjectName(QStringLiteral("StaticText%1").arg(i + 1));
        line->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("Rückl.Fühler defekt    ")));
        // One line high, empty or not: the row takes no room the group has
        // to spare.
        line->setMinimumHeight(QFontMetrics(bold).height());
        line->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        m_status[size_t(i)] = line;
        lines->addWidget(line);
    }
    lines->addStretch();
    grid->addLayout(lines, Form.takeRow(rings).second, 0, 1, 8);
    Form.addFields(rings, RingRows(), RingleitungenGroup);
    const int listRow = Form.takeRow(rings).second;
    auto *listLabel = new QLabel(QStringLiteral("Angeschlossene Abteilungen:"), rings);
    listLabel->setObjectName(QStringLiteral("Label5"));
    listLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(listLabel, listRow, 0);
    Memo1 = new QPlainTextEdit(rings);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(listLabel->text());
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 13);
    listLabel->setBuddy(Memo1);
    grid->addWidget(Memo1, listRow, 1, 1, 5);

    // The plant's pumps and mixers.
    Form.addFields(Form.addGroup(fieldLayout(), "GroupBox2", QStringLiteral("Mischer + Pumpen"), 2, labelWidth), RingRows(),
                   {"CheckBox1", "CheckBox2", "Edit3"});
    fieldLayout()->addStretch();

    m_presence = FieldRules(Form, RingLinePresenceRules);
    InitPage();
}

int TRingForm::UnitTotal() const
{
    return RingLineUnits();
}

QString TRingForm::UnitName(int unit) const
{
    return RingName(ring(unit));
}

bool TRingForm::LoadsRow(const VarRow &row, int unit) const
{
    // Pump overrun and PlantFlags are the window's shared values.
    return !row.isGlobal() || ReadsSharedValues(unit);
}

bool TRingForm::FieldPresent(const PageRow &row, int unit) const
{
    return m_presence.allows(Form.field(QLatin1String(row.field.name)), ring(unit));
}

void TRingForm::ShowStatus(int unit)
{
    const int r = ring(unit);
    Memo1->setPlainText(RingConsumers(r).join(u'\n'));
    const RingStatusLines lines = isLoaded(unit) ? RingStatus(r) : RingStatusLines{};
    m_status[0]->setText(lines.set);
    m_status[1]->setText(lines.supply);
    m_status[2]->setText(lines.ret);
    m_status[3]->setText(lines.mixer);
}

QStringList TRingForm::PrintTemplates() const
{
    return TemplateLines({RingLinePrintTemplate});
}
