/*
 * Builds and runs the misting settings page, one valve at a time. The valve's fields come from the
 * shared misting row table. Beside them, a checklist holds the per-house misting switches; these
 * are read with the first load that holds from a controller, then written with every valve's
 * transfer. applyRule enables the three time fields only for an existing valve whose house, when
 * listed, is switched on with a mode other than "Sprühnebel aus". "Jetzt sprühen" first refreshes
 * all spray durations, then opens the manual start dialog.
 */
#include "pages/water/SpruehUnit.h"

#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "common/widgets/StatusLabel.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "link/TransferLog.h"
#include "pages/FieldBinding.h"
#include "pages/Records.h"
#include "pages/water/SpruehData.h"
#include "pages/water/SpruehUnit2.h"
#include "pages/water/WaterRecords.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The printout of a valve.
const char *const PrintTemplate[] = {
    "-",
    "|B{ComboBox1}",
    "|NAbstand Tag|B{Edit1}",
    "|NAbstand Nacht|B{Edit2}",
    "|NSprühdauer|B{Edit3}",
};

// The fields that applyRule enables or disables together. The mode combo stays editable, so the
// user can lift the rule.
constexpr const char *RuleFields[] = {"Edit1", "Edit2", "Edit3"};

} // namespace

TSpruehForm::TSpruehForm(QWidget *parent)
    : SettingsPage(View::Spruehnebel, parent)
{
    setObjectName(QStringLiteral("SpruehForm"));
    setAccessibleName(QStringLiteral("Sprühnebel"));
    m_table.rows = MistingRows();
    // Units are 0-based and valves 1-based, so unit 0 maps to valve 1's bank and record.
    m_table.place = [](const VarRow &, int unit) { return MistingPlace(unit + 1); };
    m_table.record = [](const VarRow &, int unit) -> UnitRecord & { return MistingRecord(unit + 1); };

    StaticText1 = new StatusLabel("StaticText1", QStringLiteral("Standort"));
    StaticText1->setMinimumHeight(StaticText1->fontMetrics().height() + 4);
    fieldLayout()->addWidget(StaticText1);

    auto *columns = new QHBoxLayout;
    columns->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    fieldLayout()->addLayout(columns);
    auto *left = new QVBoxLayout;
    columns->addLayout(left);
    QGroupBox *settings = Form.addGroup(left, "GroupBox1", QStringLiteral("Einstellungen"), 1);
    Form.addFields(settings, MistingRows(), 0);
    Button4 = new QPushButton(QStringLiteral("Jetzt sprühen"), settings);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setAccessibleName(QStringLiteral("Jetzt sprühen"));
    // The cast relies on addGroup giving the group a grid layout; Button4 takes the grid's next
    // free row, under the fields.
    auto *grid = static_cast<QGridLayout *>(settings->layout());
    grid->addWidget(Button4, grid->rowCount(), 0);
    connect(Button4, &QPushButton::clicked, this, &TSpruehForm::Button4Click);
    left->addStretch();

    // The house switches, when the controller has them.
    auto *right = new QVBoxLayout;
    columns->addSpacing(12);
    columns->addLayout(right);
    Label4 = new QLabel(QStringLiteral("Eingeschaltete Häuser"));
    Label4->setObjectName(QStringLiteral("Label4"));
    CheckListBox1 = new QListWidget;
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setAccessibleName(QStringLiteral("Eingeschaltete Häuser"));
    CheckListBox1->setSelectionMode(QAbstractItemView::NoSelection);
    CheckListBox1->setFixedWidth(180);
    Label4->setBuddy(CheckListBox1);
    right->addWidget(Label4);
    right->addWidget(CheckListBox1);
    right->addStretch();
    columns->addStretch(1);
    // The house list is fixed at construction. The rows of CheckListBox1 match m_houses index for
    // index, which showHouseSwitches, houseSwitchChanged and applyRule rely on.
    m_houses = MistingHouses();
    const bool listExists = MistingHouseListExists();
    for (int h : m_houses) {
        auto *item = new QListWidgetItem(ControllerConfig.UnitName(h), CheckListBox1);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    // At least four lines high, so a short or empty list keeps its size; e.g. 6 houses give 6 line
    // heights plus 12.
    CheckListBox1->setFixedHeight(std::max(4, int(m_houses.size())) * CheckListBox1->fontMetrics().height() + 12);
    // The list is hidden when the controller lacks house switches, and applyRule then ignores it.
    Label4->setVisible(listExists);
    CheckListBox1->setVisible(listExists);
    connect(CheckListBox1, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { houseSwitchChanged(CheckListBox1->row(item)); });

    // "Alle Ventile" under a line, where some valve name has a section.
    Bevel1 = new QFrame;
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    fieldLayout()->addWidget(Bevel1);
    Button5 = new QPushButton(QStringLiteral("Alle Ventile"));
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setAccessibleName(QStringLiteral("Alle Ventile"));
    Button5->setToolTip(QStringLiteral("Einstellungen auf alle Ventile dieser Abteilung übertragen"));
    Button5->setMinimumWidth(140);
    connect(Button5, &QPushButton::clicked, this, &TSpruehForm::Button5Click);
    fieldLayout()->addWidget(Button5, 0, Qt::AlignLeft);
    fieldLayout()->addStretch();

    for (const char *name : RuleFields)
        Form.edit(QLatin1String(name));
    DependTogether({"Edit1", "Edit2"});
    connect(combo(QStringLiteral("ComboBox1")), &QComboBox::currentIndexChanged, this, [this] {
        // Only user changes re-run the rule here; during binding, BindUnit calls applyRule itself
        // afterwards.
        if (EditMode == EditIdle)
            applyRule();
    });

    InitPage();
    // The line and "Alle Ventile" are shown only when some valve's name has a section, as the tabs
    // tell after InitPage.
    const bool sections = unitTabs().anySplit();
    Bevel1->setVisible(sections);
    Button5->setVisible(sections);
    connect(&RecordChanges(), &RecordNotifier::changed, this, &TSpruehForm::copyChanged);
}

void TSpruehForm::copyChanged(const void *copy)
{
    // Another window switched this valve's spraying off: the field shows it
    // (the other fields keep what is being typed).
    const int v = valve();
    const int u = v - 1;
    // Only the shown valve's record counts, and only when that valve holds loaded or edited data.
    if (copy != &MistingRecord(v) || (!isLoaded(u) && !isChanged(u)))
        return;
    const PageRow &row = MistingTableRow(MistDuration);
    const QString name = QLatin1String(row.field.name);
    // Only the duration field is rebound, so values being typed into the other fields survive.
    // ItemPresent tells BindField whether the valve has variables and is reset to true afterwards.
    EditMode = EditShow;
    ItemPresent = MistingPlace(v).has_value();
    BindField(row, MistingRecord(v), Form.field(name), Form.companion(name));
    ItemPresent = true;
    EditMode = EditIdle;
    applyRule();
}

int TSpruehForm::UnitTotal() const
{
    return ControllerConfig.valveTotal();
}

QString TSpruehForm::UnitName(int unit) const
{
    return ControllerConfig.ValveNames[size_t(unit + 1)];
}

void TSpruehForm::ControllerChanged()
{
    // A new controller's switches must be read again before WriteUnit sends any.
    m_houseSwitchesLoaded = false;
    SettingsPage::ControllerChanged();
}

// ---- Load and transfer -----------------------------------------------------

int TSpruehForm::LoadSteps(int)
{
    // One step per house switch on top of five, counted even on later loads when ReadUnit skips
    // the house reads.
    return int(m_houses.size()) + 5;
}

void TSpruehForm::ReadUnit(int unit)
{
    SettingsPage::ReadUnit(unit);
    // The switches are read once per controller, so loading another valve keeps what the user
    // checked.
    if (!m_houseSwitchesLoaded) {
        for (int h : m_houses)
            HouseRecord(h)[MistHouseSwitch] = ReadByte(RowAddress(MistHouseSwitch, Place(h)));
    }
}

void TSpruehForm::LoadFinished(int, bool ok)
{
    // A failed load leaves the switches as they were, read or not.
    if (!ok)
        return;
    // The flag is set only after a load that held, so WriteUnit never sends switches that were
    // never read.
    m_houseSwitchesLoaded = true;
    showHouseSwitches();
}

int TSpruehForm::TransferSteps(int)
{
    return int(m_houses.size()) + 5;
}

void TSpruehForm::WriteUnit(int unit)
{
    SettingsPage::WriteUnit(unit);
    // The house switches go with every valve, as the list shows them, once
    // they were read from this controller.
    if (!m_houseSwitchesLoaded)
        return;
    for (int h : m_houses)
        WriteByte(RowAddress(MistHouseSwitch, Place(h)), HouseRecord(h)[MistHouseSwitch] != 0 ? 1 : 0);
}

// ---- Display ---------------------------------------------------------------

void TSpruehForm::BindUnit(int unit)
{
    // With UnitTotal 0, unit 0 is out of range, and the fields stay as they were.
    if (unit >= UnitTotal())
        return; // a controller without misting valves
    const int v = unit + 1;
    // During read-back the combo holds the user's choice; clearing it here would lose the index
    // before it is read.
    if (EditMode != EditReadBack) {
        // The modes this valve offers.
        QComboBox *modes = combo(QStringLiteral("ComboBox1"));
        const QStringList texts = MistModeTexts(v);
        QStringList shown;
        for (int i = 0; i < modes->count(); ++i)
            shown << modes->itemText(i);
        // The combo is refilled only when the texts differ, e.g. moving from a valve offering 5
        // modes to one offering 3. Otherwise the selection stays and no index change fires.
        if (shown != texts) {
            modes->clear();
            modes->addItems(texts);
        }
        const int house = MistingValveHouse(v);
        StaticText1->setStatus(MistingValveFitted(v) && house >= 1
                                     ? QStringLiteral("  Standort:  ") + ControllerConfig.UnitName(house)
                                     : QString());
        Button5->setEnabled(unitTabs().hasSection(unit));
    }
    SettingsPage::BindUnit(unit);
    // Runs after the base bind, so the rule sees the new valve's mode.
    applyRule();
}

void TSpruehForm::applyRule()
{
    // Where the valve's house is in the list, the valve sprays only with its
    // house switched on and a mode other than "Sprühnebel aus".
    const int v = valve();
    const bool present = MistingPlace(v).has_value();
    bool on = true;
    // indexOf gives -1 for a valve without a house or with a house lacking misting; such a valve's
    // fields stay enabled whatever its mode.
    const qsizetype row = m_houses.indexOf(MistingValveHouse(v));
    // isVisibleTo reflects the list's own hidden state from the constructor, and holds even while
    // the page itself is not shown.
    if (CheckListBox1->isVisibleTo(this) && row >= 0)
        on = CheckListBox1->item(int(row))->checkState() == Qt::Checked
                && combo(QStringLiteral("ComboBox1"))->currentIndex() != 0;
    for (const char *name : RuleFields) {
        const QString n = QLatin1String(name);
        EnableEdit(Form.edit(n), Form.companion(n), present && on);
    }
}

void TSpruehForm::showHouseSwitches()
{
    // setCheckState fires itemChanged; the flag stops houseSwitchChanged from writing records or
    // counting an edit while the list is only being shown.
    m_showingSwitches = true;
    for (int i = 0; i < m_houses.size(); ++i) {
        const bool on = HouseRecord(m_houses[i])[MistHouseSwitch] != 0;
        CheckListBox1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    m_showingSwitches = false;
    applyRule();
}

void TSpruehForm::houseSwitchChanged(int row)
{
    if (m_showingSwitches || row < 0 || row >= m_houses.size())
        return;
    const bool on = CheckListBox1->item(row)->checkState() == Qt::Checked;
    // The record takes the switch in any mode; only the rule and EditChange wait for idle mode.
    HouseRecord(m_houses[row])[MistHouseSwitch] = on ? 1 : 0;
    if (EditMode != EditIdle)
        return;
    applyRule();
    EditChange();
}

// ---- Commands --------------------------------------------------------------

bool TSpruehForm::RefreshDurations()
{
    // The typed values are read back first. On an input error nothing is loaded or sent, and no
    // dialog opens.
    BindFields(EditReadBack);
    if (InputError)
        return false;
    const int valves = UnitTotal();
    const VarRow &duration = MistingVariable(MistDuration);
    TransferLog(QStringLiteral("Sprühzeiten laden"), true);
    BeginTransfer(ControllerAddress, valves, QStringLiteral("Sprühzeiten laden..."));
    if (!LinkFailed()) {
        for (int v = 1; v <= valves; ++v) {
            const std::optional<Place> place = MistingPlace(v);
            if (!place)
                continue;
            const int u = v - 1;
            UnitRecord &record = MistingRecord(v);
            // An edited duration is kept rather than overwritten by the controller's value.
            if (isChanged(u)) {
                // An edit is written; one made on a valve never loaded from
                // this controller is neither written nor overwritten.
                if (isLoaded(u))
                    WriteRow(duration, *place, record);
                continue;
            }
            // An unedited valve takes the controller's current duration into its record.
            ReadRow(duration, *place, record);
        }
    }
    // After a failed transfer the manual start dialog is not opened.
    if (!EndTransferReported())
        return false;
    // The shown valve shows the duration just read.
    BindFields(EditShow);
    return true;
}

void TSpruehForm::Button4Click()
{
    if (!RefreshDurations())
        return;
    TSpruehForm2 dialog(this);
    // The dialog runs modally, so the page cannot change while valves are chosen.
    dialog.exec();
}

bool TSpruehForm::Button5Click()
{
    // CopyToSection asks this question first; its answer and the copy's outcome come back as the
    // result.
    return CopyToSection(QStringLiteral("Sollen die Einstellungen auf alle Ventile dieser Abteilung übertragen werden ?"));
}

QStringList TSpruehForm::PrintTemplates() const
{
    return TemplateLines({PrintTemplate});
}
