/*
 * Implements the irrigation settings page, one tab per valve, on top of SettingsPage. The
 * constructor builds the header, the settings and start-time groups from IrrigationRows, the
 * fertiliser boxes, the command buttons and a hidden status list, and applies ProgramRules.
 * SettingsPage calls the overridden load, transfer and refresh hooks. These update the kept
 * program and m_stateRead, the units whose state was read, which decides whether the header shows
 * a state and whether reset is enabled. The buttons call the GiessOps operations, then redraw the
 * header and page state, and printing renders two template arrays around the checked fertilisers.
 */
#include "pages/water/GiessUnit.h"

#include "common/EditUnit.h"
#include "common/MessageService.h"
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "common/widgets/StatusLabel.h"
#include "common/widgets/ToolIcons.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"
#include "pages/FieldBinding.h"
#include "pages/PageClock.h"
#include "pages/water/DuengerUnit.h"
#include "pages/water/GiessData.h"
#include "pages/water/GiessOps.h"
#include "pages/water/GiessUnit2.h"
#include "pages/water/SpruehData.h"
#include "pages/Records.h"
#include "pages/water/WaterRecords.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The order is the bit order: box i edits bit i of the fertiliser byte, A to D.
const char *const FertiliserBoxes[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};

// Which fields the program enables.
const FieldRule ProgramRules[] = {
    {{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"},
     [](const RuleInput &in) { return in.index == 2 || in.index == 3; }, "ComboBox1"}, // the clock programs use the start times
    {{"Edit9", "Edit10", "Edit11", "Edit12"}, [](const RuleInput &in) { return in.index == 4; }, "ComboBox1"}, // the light-sum integrator
    {{"Edit13", "Edit14", "Edit15", "Edit16"}, [](const RuleInput &in) { return in.index > 0; }, "ComboBox1"},
};

// The printout, before the fertilisers and after them.
const char *const PrintSettings[] = {
    "-",
    "|BEinstellungen",
    "|NProgramm|B{ComboBox1}",
    "|NZeitraum|B{Edit9} bis {Edit10}",
    "|NLichtsumme|B{Edit11}",
    "|NMaximalabstand|B{Edit12}",
    "|NFülldauer|B{Edit13}",
    "|NGießdauer|B{Edit14}",
    "|NPause|B{Edit15}",
    "|NWiederholungen|B{Edit16}",
};
// Printed after the fertiliser lines. PrintLines renders both arrays, and PrintTemplates returns
// the same two, so a line added here appears in both.
const char *const PrintStarts[] = {
    "-",
    "|BStartzeiten",
    "|NTäglich|B{Edit1}",
    "|NMontag|B{Edit2}",
    "|NDienstag|B{Edit3}",
    "|NMittwoch|B{Edit4}",
    "|NDonnerstag|B{Edit5}",
    "|NFreitag|B{Edit6}",
    "|NSamstag|B{Edit7}",
    "|NSonntag|B{Edit8}",
};

StatusLabel *headerLine(const char *name, const QString &caption)
{
    auto *label = new StatusLabel(name, caption);
    label->setMinimumWidth(260);
    return label;
}

// The caption doubles as the accessible name.
QPushButton *commandButton(const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(caption);
    return b;
}

} // namespace

TGiessForm::TGiessForm(QWidget *parent)
    : SettingsPage(View::Bewaesserung, parent)
{
    setObjectName(QStringLiteral("GiessForm"));
    setAccessibleName(QStringLiteral("Bewässerung"));
    m_table.rows = IrrigationRows();
    // Tabs are 0-based and valves 1-based, so tab 0 is valve 1.
    m_table.place = [](const VarRow &, int unit) { return IrrigationPlace(unit + 1); };
    m_table.record = [](const VarRow &, int unit) -> UnitRecord & { return IrrigationRecord(unit + 1); };

    // The header: where the valve stands, its group, its state, its last
    // watering, and the reset of its run.
    auto *header = new QGridLayout;
    StaticText1 = headerLine("StaticText1", QStringLiteral("Standort"));
    StaticText2 = headerLine("StaticText2", QStringLiteral("Gruppe"));
    StaticText3 = headerLine("StaticText3", QStringLiteral("Zustand"));
    StaticText4 = headerLine("StaticText4", QStringLiteral("Zuletzt bewässert"));
    header->addWidget(StaticText1, 0, 0);
    header->addWidget(StaticText2, 0, 1);
    header->addWidget(StaticText3, 1, 0);
    header->addWidget(StaticText4, 1, 1);
    BitBtn1 = new QPushButton;
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(ToolIcon(QStringLiteral("Zuruecksetzen")));
    BitBtn1->setToolTip(QStringLiteral("Zurücksetzen"));
    BitBtn1->setAccessibleName(QStringLiteral("Zurücksetzen"));
    BitBtn1->setFixedSize(34, 30);
    // The reset button spans both header rows, and the stretch in column 3 keeps the four lines at
    // the left.
    header->addWidget(BitBtn1, 0, 2, 2, 1, Qt::AlignVCenter);
    header->setColumnStretch(3, 1);
    fieldLayout()->addLayout(header);
    connect(BitBtn1, &QPushButton::clicked, this, &TGiessForm::BitBtn1Click);

    // The settings above the start times, their columns in line.
    QGroupBox *settings = Form.addGroup(fieldLayout(), "GroupBox1", QStringLiteral("Einstellungen"));
    // addFields takes only rows of the given group, so the status rows (group -1) get no field.
    Form.addFields(settings, IrrigationRows(), EinstellungenGroup);
    QGroupBox *starts = Form.addGroup(fieldLayout(), "GroupBox2", QStringLiteral("Startzeiten"));
    Form.addFields(starts, IrrigationRows(), StartzeitenGroup);

    // The fertilisers beside the commands.
    auto *lower = new QHBoxLayout;
    fieldLayout()->addLayout(lower);
    QGroupBox *fertilisers = Form.addGroup(lower, "GroupBox3", QStringLiteral("Dünger"));
    Form.addFields(fertilisers, FertiliserBoxRows(), DuengerGroup);
    BitBtn2 = Form.addPictureButton(fertilisers, "BitBtn2", QStringLiteral("Dünger bearbeiten"), "Duenger");
    connect(BitBtn2, &QPushButton::clicked, this, &TGiessForm::Duenger1Click);
    lower->setAlignment(fertilisers, Qt::AlignTop);
    lower->setStretch(0, 1);
    // Each box passes its index, so fertiliserClicked can clear the others when fertilisers may
    // not be mixed.
    for (int i = 0; i < 4; ++i)
        connect(check(QLatin1String(FertiliserBoxes[i])), &QCheckBox::clicked, this,
                [this, i] { fertiliserClicked(i); });

    auto *commands = new QVBoxLayout;
    Button20 = commandButton("Button20", QStringLiteral("Alle Ventile"));
    Button20->setToolTip(QStringLiteral("Einstellungen auf alle Ventile dieser Abteilung übertragen"));
    Button17 = commandButton("Button17", QStringLiteral("Jetzt gießen"));
    Button18 = commandButton("Button18", QStringLiteral("Unterbrechen"));
    Button19 = commandButton("Button19", QStringLiteral("Status anzeigen"));
    for (QPushButton *b : {Button20, Button17, Button18, Button19}) {
        b->setMinimumWidth(140);
        commands->addWidget(b);
    }
    commands->addStretch();
    lower->addSpacing(12);
    lower->addLayout(commands);
    connect(Button20, &QPushButton::clicked, this, &TGiessForm::Button20Click);
    connect(Button17, &QPushButton::clicked, this, &TGiessForm::Button17Click);
    connect(Button18, &QPushButton::clicked, this, &TGiessForm::Button18Click);
    connect(Button19, &QPushButton::clicked, this, &TGiessForm::Button19Click);

    // The status list of every valve, each line in its state's colour on
    // the list's own background, like any list the user reads; the names
    // line up.
    StatusBox = new QListWidget;
    StatusBox->setObjectName(QStringLiteral("StatusBox"));
    StatusBox->setAccessibleName(QStringLiteral("Status aller Ventile"));
    StatusBox->setSelectionMode(QAbstractItemView::NoSelection);
    StatusBox->setFocusPolicy(Qt::NoFocus);
    StatusBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Six text lines tall, in the fixed font set above.
    StatusBox->setMinimumHeight(6 * StatusBox->fontMetrics().height());
    // Stays hidden until Button19Click has read every valve's status.
    StatusBox->hide();
    fieldLayout()->addWidget(StatusBox);
    fieldLayout()->addStretch();

    m_programRules = FieldRules(Form, ProgramRules);
    // Reacts only when idle. While fields are being bound the combo changes with the data, and
    // BindUnit applies the rule once the binding is done.
    connect(combo(QStringLiteral("ComboBox1")), &QComboBox::currentIndexChanged, this, [this] {
        if (EditMode == EditIdle)
            applyProgramRule();
    });

    InitPage();
    Button20->setVisible(unitTabs().anySplit());

    // "Dünger bearbeiten" in the edit menu too.
    for (QMenu *menu : MergedMenus()) {
        // The entry goes only into the merged menu named "Bearbeiten1".
        if (menu->objectName() == QLatin1String("Bearbeiten1")) {
            menu->addSeparator();
            Duenger1 = menu->addAction(QStringLiteral("Dünger bearbeiten"));
            Duenger1->setObjectName(QStringLiteral("Duenger1"));
            connect(Duenger1, &QAction::triggered, this, &TGiessForm::Duenger1Click);
        }
    }
}

TGiessForm::~TGiessForm() = default;

int TGiessForm::UnitTotal() const
{
    return ControllerConfig.sectionTotal();
}

QString TGiessForm::UnitName(int unit) const
{
    // SectionNames is indexed by valve number, one above the tab.
    return ControllerConfig.SectionNames[size_t(unit + 1)];
}

// StatusListShown outlives the window, so the list is read and shown again.
void TGiessForm::AfterAutomaticLoads()
{
    // The status list comes back as it was when the window last closed.
    if (StatusListShown)
        Button19Click();
}

// ---- Load, transfer, refresh ------------------------------------------------

void TGiessForm::LoadFinished(int unit, bool ok)
{
    // A failed load changes neither the kept program nor the read states.
    if (!ok)
        return;
    const int v = unit + 1;
    // The load has just read the program byte, so the record matches the controller and becomes
    // the kept program.
    IrrigationKept(v).loadedProgram = int(IrrigationRecord(v).at(IrrProgram));
    stateRead(unit);
}

void TGiessForm::stateRead(int unit)
{
    m_stateRead.insert(unit);
}

void TGiessForm::everyStateRead()
{
    for (int u = 0; u < unitCount(); ++u)
        m_stateRead.insert(u);
}

void TGiessForm::ControllerChanged()
{
    // The read states belong to the previous controller. Without them the header shows no state
    // and reset stays disabled until a read.
    m_stateRead.clear();
    SettingsPage::ControllerChanged();
}

void TGiessForm::WriteUnit(int unit)
{
    SettingsPage::WriteUnit(unit);
    // A valve coupled with the misting valve of its number switches that
    // valve's spraying off while it has a program, where that misting valve
    // exists.
    const int v = unit + 1;
    // The coupling applies only to a present valve with a program whose number is also a misting
    // valve.
    if (!IrrigationPlace(v) || IrrigationRecord(v).at(IrrProgram) == 0 || v > ControllerConfig.valveTotal())
        return;
    // The coupling row's byte must equal the misting valve's configuration byte for this number.
    if (ControllerConfig.sectionByte(MistingCouplingRow, v) != ControllerConfig.valveByte(1, v))
        return;
    const VarRow &duration = MistingVariable(MistDuration);
    MistingRecord(v)[duration] = 0;
    WriteRow(duration, Place::bank(v, MistRecordSize), MistingRecord(v));
    // Remembered so TransferFinished can tell the misting window its record changed.
    m_mistingSwitchedOff = v;
}

void TGiessForm::TransferFinished(int unit, bool ok)
{
    const int v = unit + 1;
    if (ok)
        IrrigationKept(v).loadedProgram = int(IrrigationRecord(v).at(IrrProgram));
    // A failed line put the misting copy back: its window keeps showing it.
    if (ok && m_mistingSwitchedOff)
        RecordChanged(&MistingRecord(m_mistingSwitchedOff));
    // Always cleared, so the next unit's transfer starts without a note.
    m_mistingSwitchedOff = 0;
    ShowValveHeader();
}

void TGiessForm::ReadStatus(int unit)
{
    // With the list hidden only the shown valve is read, all five status bytes.
    if (!m_statusListVisible) {
        ReadValveStatusBytes(unit + 1);
        return;
    }
    // With the list visible every valve is read and every unit gets the same refresh time, so none
    // is read again on its own.
    for (int v = 1; v <= UnitTotal(); ++v)
        ReadValveState(v);
    const QDateTime now = PageNow();
    for (int u = 0; u < unitCount(); ++u)
        setLastRefresh(u, now);
}

void TGiessForm::ShowStatus(int unit)
{
    // The refresh read the shown valve, or every valve for the status list.
    if (m_statusListVisible)
        everyStateRead();
    else
        stateRead(unit);
    ShowValveHeader();
}

// ---- Display ----------------------------------------------------------------

void TGiessForm::BindUnit(int unit)
{
    if (unit >= UnitTotal())
        return; // a controller without irrigation valves
    SettingsPage::BindUnit(unit);
    bindFertiliserBoxes(unit);
    applyProgramRule();
    if (EditMode != EditReadBack)
        ShowValveHeader();
}

void TGiessForm::bindFertiliserBoxes(int unit)
{
    const int v = unit + 1;
    const bool present = IrrigationPlace(v).has_value();
    UnitRecord &record = IrrigationRecord(v);
    const VarRow &byteRow = IrrigationVariable(IrrFertiliser);
    quint8 byte = quint8(record[byteRow]);
    // A box is present only for a present valve within its channel count. For example, channels 2
    // enable A and B and leave C and D out.
    const int channels = FertiliserChannels(v);
    for (int i = 0; i < 4; ++i) {
        ItemPresent = present && channels > i;
        BitCheck(check(QLatin1String(FertiliserBoxes[i])), byte, i);
    }
    // ItemPresent is shared binding state, so it is restored for the bindings that follow.
    ItemPresent = true;
    // On read back, BitCheck has gathered the bits into the local byte, which goes into the record
    // only for a present valve.
    if (EditMode == EditReadBack && present)
        record[byteRow] = byte;
}

void TGiessForm::fertiliserClicked(int box)
{
    std::array<QCheckBox *, 4> boxes{};
    for (int i = 0; i < 4; ++i)
        boxes[size_t(i)] = check(QLatin1String(FertiliserBoxes[i]));
    KeepOneFertiliser(boxes, box, FertiliserMixing);
}

void TGiessForm::applyProgramRule()
{
    // A field is enabled only for a present valve whose program allows it. For example, program 3
    // enables the start times and fill to repetitions, and disables period, light sum and maximum
    // interval.
    const bool present = IrrigationPlace(valve()).has_value();
    QComboBox *program = combo(QStringLiteral("ComboBox1"));
    m_programRules.apply(program, FieldRules::StateOf(Form, program, valve()), [this, present](QWidget *field, bool on) {
        EnableEdit(field, Form.companion(field->objectName()), present && on);
    });
}

void TGiessForm::showProgram()
{
    // The program list after an operation changed the program in the page.
    const int u = currentUnit();
    // A unit neither loaded nor changed keeps its empty field.
    if (isLoaded(u) || isChanged(u)) {
        const PageRow &row = IrrigationRows()[0];
        const QString name = QLatin1String(row.field.name);
        // EditShow keeps the combo's change handler from applying the rule halfway, and the rule
        // is applied once below.
        EditMode = EditShow;
        ItemPresent = IrrigationPlace(u + 1).has_value();
        BindField(row, IrrigationRecord(u + 1), Form.field(name), nullptr);
        ItemPresent = true;
        EditMode = EditIdle;
    }
    applyProgramRule();
}

void TGiessForm::ShowValveHeader()
{
    const int v = valve();
    ShowCaption();
    // Tabs beyond the configured valves, including a controller without valves, get no header and
    // no commands.
    if (v > UnitTotal()) {
        BitBtn1->setEnabled(false);
        Button20->setEnabled(false);
        return;
    }
    if (IrrigationValvePresent(v)) {
        const IrrigationStatus status = IrrigationStatusOf(v);
        const int group = IrrigationValveGroup(v);
        StaticText1->setStatus(QStringLiteral("  Standort:  ") + ControllerConfig.UnitName(IrrigationValveHouse(v)));
        StaticText2->setStatus(group != 0 ? QStringLiteral("  Gruppe:  %1").arg(group) : QStringLiteral("  Keine Gruppe"));
        // The state and last watering appear only once this unit's state was read, so zeros from
        // an unread record are never shown as a state.
        if (m_stateRead.contains(currentUnit())) {
            StaticText3->setStatus(QStringLiteral("  ") + IrrigationStatusText(status));
            StaticText4->setStatus(LastWateringText(status.daysSinceWatering));
        } else {
            StaticText3->setStatus(QString());
            StaticText4->setStatus(QString());
        }
    } else {
        for (StatusLabel *line : {StaticText1, StaticText2, StaticText3, StaticText4})
            line->setStatus(QString());
    }
    Button18->setText(IrrigationInterrupted ? QStringLiteral("Weitermachen") : QStringLiteral("Unterbrechen"));
    Button18->setAccessibleName(Button18->text());
    // Reset needs a read state with a run in progress.
    BitBtn1->setEnabled(m_stateRead.contains(currentUnit()) && IrrigationRecord(v).at(IrrRunState) != 0);
    Button20->setEnabled(unitTabs().hasSection(currentUnit()));
    if (m_statusListVisible)
        fillStatusList();
    QGroupBox *fertilisers = group(QStringLiteral("GroupBox3"));
    // Hidden when no valve doses any fertiliser.
    fertilisers->setVisible(MaxFertiliserChannels() > 0);
    for (int i = 0; i < 4; ++i) {
        QCheckBox *box = check(QLatin1String(FertiliserBoxes[i]));
        box->setText(FertiliserNames[size_t(i)]);
        box->setAccessibleName(QStringLiteral("Dünger ") + FertiliserNames[size_t(i)]);
    }
}

void TGiessForm::fillStatusList()
{
    // Rebuilt from the page copies, one line per configured valve, absent ones included.
    StatusBox->clear();
    for (int v = 1; v <= UnitTotal(); ++v) {
        const IrrigationStatus status = IrrigationStatusOf(v);
        auto *item = new QListWidgetItem(StatusListLine(UnitName(v - 1), status), StatusBox);
        item->setForeground(IrrigationStatusColor(status));
    }
}

// ---- Operations -------------------------------------------------------------

bool TGiessForm::PrepareManualStart()
{
    // The page's edits go into the records first, because RefreshForManualStart writes changed
    // valves from them.
    BindFields(EditReadBack);
    if (InputError)
        return false;
    // Changed and loaded are asked per valve and converted to 0-based units.
    if (!RefreshForManualStart([this](int v) { return isChanged(v - 1); },
                               [this](int v) { return isLoaded(v - 1); }))
        return false;
    // The refresh reads again at its next tick.
    for (int u = 0; u < unitCount(); ++u)
        setLastRefresh(u, QDateTime());
    // Shows the values just read or written.
    BindFields(EditShow);
    return true;
}

void TGiessForm::Button17Click()
{
    if (PrepareManualStart()) {
        TGiessForm2 dialog(this);
        dialog.exec();
    }
    ShowValveHeader();
    ShowPageState();
}

void TGiessForm::Button18Click()
{
    if (!IrrigationInterrupted) {
        if (ShowMessage(MessageKind::Question, QStringLiteral("Alle Bewässerungsvorgänge unterbrechen ?"),
                        MessageButtons::YesNo)
            != MessageAnswer::Yes)
            return;
        bool watering = false;
        // Interrupting runs only if the restore data was read, since the kept values are the only
        // way back. The finish question is asked only when some valve is watering.
        if (ReadRestoreData(&watering)) {
            const bool finish = watering
                    && ShowMessage(MessageKind::Question, QStringLiteral("Laufende Abteilungen zu Ende gießen ?"),
                                   MessageButtons::YesNo)
                            == MessageAnswer::Yes;
            InterruptIrrigation(finish);
        }
    } else {
        if (ShowMessage(MessageKind::Question, QStringLiteral("Alle Bewässerungsvorgänge wieder aufnehmen ?"),
                        MessageButtons::YesNo)
            != MessageAnswer::Yes)
            return;
        ResumeIrrigation();
    }
    // The operations changed programs in the page, so the program field and its rule are redrawn.
    showProgram();
    ShowValveHeader();
    ShowPageState();
}

void TGiessForm::BitBtn1Click()
{
    const int v = valve();
    if (ShowMessage(MessageKind::Question,
                    QStringLiteral("Bewässerungsvorgang für %1 zurücksetzen ?").arg(UnitName(v - 1)),
                    MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    // Failures are reported by the operation, and the header is redrawn either way.
    ResetIrrigationValve(v);
    ShowValveHeader();
    ShowPageState();
}

void TGiessForm::Button19Click()
{
    if (m_statusListVisible) {
        m_statusListVisible = false;
        StatusBox->hide();
        Button19->setText(QStringLiteral("Status anzeigen"));
        Button19->setAccessibleName(Button19->text());
        StatusListShown = false;
        return;
    }
    // If the read fails, the list stays hidden and StatusListShown keeps its value.
    if (ReadIrrigationStatus()) {
        everyStateRead();
        const QDateTime now = PageNow();
        for (int u = 0; u < unitCount(); ++u)
            setLastRefresh(u, now);
        m_statusListVisible = true;
        StatusBox->show();
        Button19->setText(QStringLiteral("Status ausblenden"));
        Button19->setAccessibleName(Button19->text());
        StatusListShown = true;
    }
    ShowValveHeader();
    ShowPageState();
}

bool TGiessForm::Button20Click()
{
    // The question is shown before the copy to every valve of this tab's section.
    return CopyToSection(QStringLiteral("Sollen die Einstellungen auf alle Ventile dieser Abteilung übertragen werden ?"));
}

void TGiessForm::Duenger1Click()
{
    // A failed load opens no dialog, so it never edits stale values.
    if (!LoadFertiliserSettings())
        return;
    TDuengerForm dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Redrawn before the transfer, so new names show even if the transfer fails.
    ShowValveHeader(); // the fertiliser names label the boxes
    TransferFertiliserSettings();
}

// ---- Printout -----------------------------------------------------------------

QStringList TGiessForm::PrintLines() const
{
    QStringList lines;
    for (const char *line : PrintSettings)
        lines << Form.renderTemplate(QString::fromUtf8(line));
    // Only enabled, checked boxes are printed, so channels beyond the valve's count never appear.
    if (!Form.group(QStringLiteral("GroupBox3"))->isHidden()) {
        for (int i = 0; i < 4; ++i) {
            const QCheckBox *box = Form.check(QLatin1String(FertiliserBoxes[i]));
            if (box->isEnabled() && box->isChecked())
                lines << QStringLiteral("|NDünger|B") + FertiliserNames[size_t(i)];
        }
    }
    for (const char *line : PrintStarts)
        lines << Form.renderTemplate(QString::fromUtf8(line));
    return lines;
}

QStringList TGiessForm::PrintTemplates() const
{
    // The same two arrays that PrintLines renders.
    return TemplateLines({PrintSettings, PrintStarts});
}
