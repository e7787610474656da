#include "pages/weather/ZeitUnit.h"

#include "common/EditUnit.h"
#include "controller/VarUnit.h"
#include "pages/FieldBinding.h"
#include "pages/HouseLinks.h"
#include "pages/Records.h"
#include "pages/houses/HouseData.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int FirstProgramEntry = 116; // programs 1..3: entries 116..118
constexpr int DaysPerWeek = 7;
constexpr int LatestDayStart = 23 * 60 + 59;  // a day begins at 23:59 at the latest
constexpr int LatestNightStart = 24 * 60;     // a night may begin at 24:00
constexpr int WeekdayWidth = 90;              // the label column: weekdays and "Verwendet in"

constexpr const char16_t *DayNames[DaysPerWeek] = {u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag",
                                                   u"Freitag", u"Samstag", u"Sonntag"};
constexpr const char16_t *NightNames[DaysPerWeek] = {u"Montag Nacht",  u"Dienstag Nacht", u"Mittwoch Nacht",
                                                     u"Donnerstag Nacht", u"Freitag Nacht", u"Samstag Nacht",
                                                     u"Sonntag Nacht"};

// In load and transfer order; the rows of program k (0..2) stand in group
// k, Edit1..Edit14 for the first: Monday day, Monday night, Tuesday day and
// so on. The controller keeps quarter hours; a field shows
// what was typed until the next load.
const std::vector<PageRow> &rows()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 1; i <= TimeProgramCount * 2 * DaysPerWeek; ++i)
            n.push_back("Edit" + std::to_string(i));
        return n;
    }();
    static const std::vector<PageRow> table = [] {
        std::vector<PageRow> t;
        for (int k = 0; k < TimeProgramCount; ++k) {
            for (int d = 0; d < DaysPerWeek; ++d) {
                const int i = (k * DaysPerWeek + d) * 2;
                const VarRow day = vars::Plus(vars::QuarterHours(FirstProgramEntry + k), 2 * d);
                const VarRow night = vars::Plus(vars::QuarterHours(FirstProgramEntry + k), 2 * d + 1);
                t.push_back({day,
                             fields::Time(names[size_t(i)].c_str(), LatestDayStart, DayNames[d]).in(u"Uhr").showsTyped(),
                             k});
                t.push_back({night,
                             fields::Time(names[size_t(i + 1)].c_str(), LatestNightStart, NightNames[d])
                                     .in(u"Uhr")
                                     .beside()
                                     .showsTyped(),
                             k});
            }
        }
        return t;
    }();
    return table;
}

std::vector<VarRow> programVars()
{
    return VarsOf(rows());
}

// The printout of program k: a line per weekday, {Field} standing for the
// field's time.
QStringList printTemplate(int k)
{
    QStringList lines = {QStringLiteral("-"), QStringLiteral("|BZeitprogramm %1").arg(k + 1)};
    const auto fields = FieldRowsOf(rows(), k);
    for (int d = 0; d < DaysPerWeek; ++d) {
        lines << QStringLiteral("|N%1 Tagtemperatur ab|B{%2}|N%1 Nachttemperatur ab|B{%3}")
                         .arg(QString::fromUtf16(DayNames[d]), QLatin1String(fields[size_t(2 * d)]->field.name),
                              QLatin1String(fields[size_t(2 * d + 1)]->field.name));
    }
    return lines;
}

} // namespace

std::span<const PageRow> TimeProgramRows()
{
    return rows();
}

int TimeProgramHeatingValue(int program, int controllerVariant)
{
    switch (controllerVariant) {
    case 1:
    case 4:
    case 5: return 11 + program; // "Zeitprogramm 1" … "Zeitprogramm 3" of the heating programs
    case 2: return 7 + program;
    default: return -1;
    }
}

TZeitForm::TZeitForm(QWidget *parent)
    : SettingsPage(View::Zeitprogramme, parent)
{
    setObjectName(QStringLiteral("ZeitForm"));
    setAccessibleName(QStringLiteral("Zeitprogramme"));

    // The programs side by side.
    auto *programs = new QHBoxLayout;
    fieldLayout()->addLayout(programs);
    for (int k = 0; k < TimeProgramCount; ++k) {
        const QString caption = QStringLiteral("Zeitprogramm %1").arg(k + 1);
        const QByteArray component = "GroupBox" + QByteArray::number(k + 1);
        QGroupBox *box = Form.addGroup(programs, component.constData(), caption, 1, WeekdayWidth);
        programs->setAlignment(box, Qt::AlignTop); // as high as its fields, never stretched
        const QByteArray heading = "Header" + QByteArray::number(k + 1);
        Form.addHeading(box, heading.constData(), QStringLiteral("Tag         Nacht"));
        Form.addFields(box, rows(), k);
        auto *list = new QListWidget;
        list->setObjectName(QStringLiteral("ListBox%1").arg(k + 1));
        list->setAccessibleName(QStringLiteral("Verwendet in ") + caption);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFocusPolicy(Qt::NoFocus);
        list->setFixedHeight(4 * list->fontMetrics().height() + 2 * list->frameWidth() + 4);
        Form.addControl(box, list, QStringLiteral("Verwendet in"));
        m_groups[size_t(k)] = box;
        m_lists[size_t(k)] = list;
    }
    // A field's label is its weekday; the day field says which of the two it is.
    for (const PageRow &row : rows()) {
        if (!(row.field.layout & Beside))
            Form.field(QLatin1String(row.field.name))
                    ->setAccessibleName(QString::fromUtf16(row.field.caption) + QStringLiteral(" Tag"));
    }
    programs->addStretch();
    // The third program needs a controller above version 50.
    m_groups[2]->setVisible(ControllerConfig.ControllerVersion > 50);
    fieldLayout()->addStretch();
    m_table.rows = rows();
    m_table.place = [](const VarRow &, int) -> std::optional<Place> { return Place(0); };
    m_table.record = [](const VarRow &, int) -> UnitRecord & { return ControllerWideRecord(); };
    InitPage();
    // One page, no houses: no tab row and no identification panel.
    TabControl1->hide();
    Panel1->hide();
}

int TZeitForm::houseCount() const
{
    return HouseUnits();
}

int TZeitForm::LoadSteps(int unit)
{
    int steps = SettingsPage::LoadSteps(unit);
    const VarRow &program = HouseVariable(HeatingProgram);
    for (int h = 1; h <= houseCount(); ++h) {
        if (const int block = FunctionBlock(Heizung, h))
            steps += CountReads(std::span<const VarRow>(&program, 1), Place(block), HouseRecord(block));
    }
    return steps;
}

void TZeitForm::ReadUnit(int)
{
    ReadRows(programVars(), Place(0), ControllerWideRecord());
    // The heating program of each house, from the block its heating link
    // gives; kept by the window for the lists (the house window's copy stays
    // as it is).
    const VarRow &program = HouseVariable(HeatingProgram);
    m_readHeating.fill(0);
    for (int h = 1; h <= houseCount(); ++h) {
        if (const int block = FunctionBlock(Heizung, h)) {
            UnitRecord read;
            ReadRow(program, Place(block), read);
            m_readHeating[size_t(h)] = int(read[program]);
        }
    }
}

void TZeitForm::LoadFinished(int, bool ok)
{
    // The lists follow only a load that held.
    if (ok)
        m_heatingPrograms = m_readHeating;
}

void TZeitForm::BindUnit(int)
{
    for (int k = 0; k < TimeProgramCount; ++k) {
        if (m_groups[size_t(k)]->isHidden())
            continue;
        ItemPresent = true;
        for (const PageRow *row : FieldRowsOf(rows(), k)) {
            const QString name = QLatin1String(row->field.name);
            BindField(*row, ControllerWideRecord(), Form.field(name), Form.companion(name));
        }
        showUsers(k);
    }
}

void TZeitForm::showUsers(int program)
{
    QListWidget *list = m_lists[size_t(program)];
    list->clear();
    if (EditMode == EditClear)
        return;
    const int value = TimeProgramHeatingValue(program, ControllerVariant());
    for (int h = 1; h <= houseCount(); ++h) {
        if (value >= 0 && m_heatingPrograms[size_t(h)] == value)
            list->addItem(ControllerConfig.UnitName(h));
    }
}

QStringList TZeitForm::PrintLines() const
{
    QStringList lines;
    for (int k = 0; k < TimeProgramCount; ++k) {
        if (m_groups[size_t(k)]->isHidden())
            continue;
        for (const QString &line : printTemplate(k))
            lines << Form.renderTemplate(line);
    }
    return lines;
}

QStringList TZeitForm::PrintTemplates() const
{
    QStringList lines;
    for (int k = 0; k < TimeProgramCount; ++k)
        lines << printTemplate(k);
    return lines;
}
