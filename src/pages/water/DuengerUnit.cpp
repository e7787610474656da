#include "pages/water/DuengerUnit.h"

#include "common/EditUnit.h"
#include "common/MessageService.h"
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "common/widgets/ToolIcons.h"
#include "common/widgets/WindowSetup.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "link/TransferLog.h"
#include "pages/FieldBinding.h"
#include "pages/water/GiessData.h"
#include "pages/water/WaterRecords.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace vars;

enum { SettingsGroup = 1, WithdrawalGroup = 2 };

// The controller's fertiliser settings in load and transfer order, with
// their fields (the withdrawal byte is shown by four check boxes).
const PageRow FertiliserRowArray[] = {
    {Marked(Byte(FertiliserFlushTime), Global),
     fields::Byte("Edit5", 0, 60, u"Leitung spülen Minuten").zero(u"nein", "Button5"), SettingsGroup},
    {Marked(QuarterHours(ManualWithdrawalPeriod), Global),
     fields::Time("Edit6", fields::UpTo2345, u"Handentnahme möglich von").startsRow(), SettingsGroup},
    {Marked(Plus(QuarterHours(ManualWithdrawalPeriod), 1), Global), fields::Time("Edit7", fields::UpTo2400, u"bis"),
     SettingsGroup},
    {Marked(Byte(ManualWithdrawalFertiliser), Global), fields::Unshown(u"Dünger für Handentnahme"), -1},
};

// The withdrawal byte's boxes, one per fertiliser (bound bit by bit by the
// dialog, not loaded on their own).
const PageRow WithdrawalBoxRows[] = {
    {Marked(Byte(ManualWithdrawalFertiliser), Global), fields::Check("CheckBox2", u"A"), WithdrawalGroup},
    {Marked(Byte(ManualWithdrawalFertiliser), Global), fields::Check("CheckBox3", u"B"), WithdrawalGroup},
    {Marked(Byte(ManualWithdrawalFertiliser), Global), fields::Check("CheckBox4", u"C"), WithdrawalGroup},
    {Marked(Byte(ManualWithdrawalFertiliser), Global), fields::Check("CheckBox5", u"D"), WithdrawalGroup},
};


std::vector<VarRow> fertiliserVars()
{
    return VarsOf(FertiliserRowArray);
}

const VarRow &withdrawalByte()
{
    return FertiliserRowArray[3].var;
}

bool flushPresent()
{
    return ControllerConfig.fertiliserFlushByte() != 0;
}

} // namespace

std::span<const PageRow> FertiliserRows()
{
    return FertiliserRowArray;
}

bool LoadFertiliserSettings()
{
    TransferLog(QStringLiteral("Daten Dünger laden"), true);
    BeginTransfer(ControllerAddress, 4, QStringLiteral("Daten Dünger laden..."));
    if (!LinkFailed())
        ReadRows(fertiliserVars(), Place(), FertiliserRecord());
    return EndTransferReported();
}

bool TransferFertiliserSettings()
{
    TransferLog(QStringLiteral("Daten Dünger übertragen"), true);
    BeginTransfer(ControllerAddress, 4, QStringLiteral("Daten Dünger übertragen..."));
    if (!LinkFailed())
        WriteRows(fertiliserVars(), Place(), FertiliserRecord());
    return EndTransferReported();
}

QString FertiliserWindowTitle()
{
    return QStringLiteral("Dünger eingeben");
}

TDuengerForm::TDuengerForm(QWidget *parent)
    : QDialog(parent)
    , Form(this)
{
    SetUpWindow(this, "DuengerForm", FertiliserWindowTitle());
    auto *layout = new QVBoxLayout(this);

    // Both groups in the same columns: "bis" and its field under the names
    // of B and D.
    const int labelWidth = Form.labelWidthFor({u"Handentnahme möglich von", u"Leitung spülen Minuten"});

    // The names, the program's own, all four as wide as a field and its
    // button together.
    QGroupBox *names = Form.addGroup(layout, "GroupBox1", QStringLiteral("Dünger"), 2, labelWidth);
    QLineEdit **edits[] = {&Edit1, &Edit2, &Edit3, &Edit4};
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "Edit" + QByteArray::number(i + 1);
        *edits[i] = Form.addTextField(names, name.constData(), QStringLiteral("Dünger ") + QChar(u'A' + i));
        (*edits[i])->setMaxLength(40);
        (*edits[i])->setFixedWidth((*edits[i])->minimumWidth());
    }
    CheckBox1 = new QCheckBox(QStringLiteral("Dünger können gemischt werden"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setAccessibleName(CheckBox1->text());
    // Under the captions and names of A and C, where it widens no column.
    const auto [namesGrid, checkRow] = Form.takeRow(names);
    namesGrid->addWidget(CheckBox1, checkRow, 0, 1, 3);

    // The controller's settings; "nie" and "immer" fill the period.
    QGroupBox *settings = Form.addGroup(layout, "GroupBox2", QStringLiteral("Einstellungen"), 2, labelWidth);
    Form.addFields(settings, FertiliserRowArray, SettingsGroup);
    Edit5 = Form.edit(QStringLiteral("Edit5"));
    Edit6 = Form.edit(QStringLiteral("Edit6"));
    Edit7 = Form.edit(QStringLiteral("Edit7"));
    Button5 = static_cast<QPushButton *>(Form.companion(QStringLiteral("Edit5")));
    Button6 = Form.addFillButton("Button6", u"nie", "Edit6", {{"Edit6", u"00:00"}, {"Edit7", u"00:00"}});
    Button7 = Form.addFillButton("Button7", u"immer", "Edit7", {{"Edit6", u"00:00"}, {"Edit7", u"24:00"}});

    // The bits of the withdrawal byte, one box per fertiliser, in the
    // columns of the names above (as the irrigation window's boxes).
    QGroupBox *withdrawal =
            Form.addGroup(layout, "GroupBox3", QStringLiteral("Dünger bei Handentnahme"), 2, labelWidth);
    Form.addFields(withdrawal, WithdrawalBoxRows, WithdrawalGroup);
    CheckBox2 = Form.check(QStringLiteral("CheckBox2"));
    CheckBox3 = Form.check(QStringLiteral("CheckBox3"));
    CheckBox4 = Form.check(QStringLiteral("CheckBox4"));
    CheckBox5 = Form.check(QStringLiteral("CheckBox5"));
    for (int i = 0; i < 4; ++i)
        connect(withdrawalBox(i), &QCheckBox::clicked, this, [this, i] { withdrawalClicked(i); });

    BitBtn1 = PictureButton(this, "BitBtn1", QStringLiteral("Übernehmen"), "Ok", QStringLiteral("Übernehmen"));
    BitBtn2 = PictureButton(this, "BitBtn2", QStringLiteral("Abbrechen"), "Abbrechen", QStringLiteral("Abbrechen"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TDuengerForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
}

QCheckBox *TDuengerForm::withdrawalBox(int i) const
{
    QCheckBox *boxes[] = {CheckBox2, CheckBox3, CheckBox4, CheckBox5};
    return boxes[i];
}

void TDuengerForm::withdrawalClicked(int i)
{
    KeepOneFertiliser({CheckBox2, CheckBox3, CheckBox4, CheckBox5}, i, CheckBox1->isChecked());
}

void KeepOneFertiliser(const std::array<QCheckBox *, 4> &boxes, int clicked, bool mixing)
{
    // Fertilisers that may not be mixed are dosed one at a time.
    if (mixing || clicked < 0 || clicked >= 4 || !boxes[size_t(clicked)]->isChecked())
        return;
    for (int i = 0; i < 4; ++i) {
        if (i != clicked)
            boxes[size_t(i)]->setChecked(false);
    }
}

int TDuengerForm::exec()
{
    FormShow();
    return QDialog::exec();
}

void TDuengerForm::bindSettings()
{
    UnitRecord &record = FertiliserRecord();
    for (const PageRow &row : FertiliserRowArray) {
        if (!row.field.isShown())
            continue;
        const QString name = QLatin1String(row.field.name);
        ItemPresent = row.var.entry != FertiliserFlushTime || flushPresent();
        BindField(row, record, Form.field(name), Form.companion(name));
    }
    ItemPresent = true;
    // The withdrawal fertilisers: as many as the valves can dose. The byte
    // is made of the boxes that are ticked.
    if (EditMode == EditReadBack) {
        int byte = 0;
        for (int i = 0; i < 4; ++i) {
            if (withdrawalBox(i)->isEnabled() && withdrawalBox(i)->isChecked())
                byte |= 1 << i;
        }
        record[withdrawalByte()] = byte;
        return;
    }
    const int channels = MaxFertiliserChannels();
    quint8 byte = quint8(record[withdrawalByte()]);
    for (int i = 0; i < 4; ++i) {
        ItemPresent = channels > i;
        BitCheck(withdrawalBox(i), byte, i);
    }
    ItemPresent = true;
}

void TDuengerForm::FormShow()
{
    InputError = false;
    EditMode = EditShow;
    QLineEdit *names[] = {Edit1, Edit2, Edit3, Edit4};
    for (int i = 0; i < 4; ++i)
        names[i]->setText(FertiliserNames[size_t(i)]);
    CheckBox1->setChecked(FertiliserMixing);
    bindSettings();
    EditMode = EditIdle;
}

bool TDuengerForm::BitBtn1Click()
{
    InputError = false;
    EditMode = EditReadBack;
    bindSettings();
    EditMode = EditIdle;
    if (InputError) {
        ShowMessage(MessageKind::Error, InputErrorText);
        return false;
    }
    // The names and the mixing switch are taken over with the settings.
    QLineEdit *names[] = {Edit1, Edit2, Edit3, Edit4};
    for (int i = 0; i < 4; ++i)
        FertiliserNames[size_t(i)] = names[i]->text();
    FertiliserMixing = CheckBox1->isChecked();
    accept();
    return true;
}
