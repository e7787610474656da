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
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace vars;

enum { SettingsGroup = 1 };

const PageRow Rows[] = {
    {Marked(Byte(FertiliserFlushTime), Global),
     fields::Byte("Edit5", 0, 60, u"Leitung spülen Minuten").zero(u"nein", "Button5"), SettingsGroup},
    {Marked(QuarterHours(ManualWithdrawalPeriod), Global),
     fields::Time("Edit6", fields::UpTo2345, u"Handentnahme möglich von").startsRow(), SettingsGroup},
    {Marked(Plus(QuarterHours(ManualWithdrawalPeriod), 1), Global), fields::Time("Edit7", fields::UpTo2400, u"bis"),
     SettingsGroup},
    {Marked(Byte(ManualWithdrawalFertiliser), Global), {}, -1},
};


std::vector<VarRow> fertiliserVars()
{
    return VarsOf(Rows);
}

const VarRow &withdrawalByte()
{
    return Rows[3].var;
}

bool flushPresent()
{
    return ControllerConfig.fertiliserFlushByte() != 0;
}

} // namespace

std::span<const PageRow> FertiliserRows()
{
    return Rows;
}

bool LoadFertiliserSettings()
{
    TransferLog(QStringLiteral("Daten Dünger laden"), true);
    BeginTransfer(ControllerAddress, 4, QStringLiteral("Daten Dünger laden..."));
    UnitRecord read;
    if (!LinkFailed())
        ReadRows(fertiliserVars(), Place(), read);
    EndTransfer();
    if (LinkFailed()) {
        ReportLinkError();
        return false;
    }
    for (const PageRow &row : Rows)
        FertiliserRecord()[row.var] = read[row.var];
    return true;
}

bool TransferFertiliserSettings()
{
    TransferLog(QStringLiteral("Daten Dünger übertragen"), true);
    BeginTransfer(ControllerAddress, 4, QStringLiteral("Daten Dünger übertragen..."));
    if (!LinkFailed())
        WriteRows(fertiliserVars(), Place(), FertiliserRecord());
    EndTransfer();
    if (!LinkFailed())
        return true;
    ReportLinkError();
    return false;
}

TDuengerForm::TDuengerForm(QWidget *parent)
    : QDialog(parent)
    , Form(this)
{
    SetUpWindow(this, "DuengerForm", QStringLiteral("Dünger eingeben"));
    auto *layout = new QVBoxLayout(this);

    // The names, the program's own.
    auto *names = new QGroupBox(QStringLiteral("Dünger"));
    names->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(names);
    QLineEdit **edits[] = {&Edit1, &Edit2, &Edit3, &Edit4};
    for (int i = 0; i < 4; ++i) {
        const QString caption = QStringLiteral("Dünger ") + QChar(u'A' + i);
        auto *label = new QLabel(caption, names);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        auto *e = new QLineEdit(names);
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        e->setAccessibleName(caption);
        e->setMaxLength(40);
        label->setBuddy(e);
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(e, i / 2, (i % 2) * 2 + 1);
        *edits[i] = e;
    }
    CheckBox1 = new QCheckBox(QStringLiteral("Dünger können gemischt werden"), names);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setAccessibleName(CheckBox1->text());
    grid->addWidget(CheckBox1, 2, 0, 1, 4);
    layout->addWidget(names);

    // The controller's settings.
    QGroupBox *settings = Form.addGroup(layout, "GroupBox2", QStringLiteral("Einstellungen"));
    Form.addFields(settings, Rows, SettingsGroup);
    Edit5 = Form.edit(QStringLiteral("Edit5"));
    Edit6 = Form.edit(QStringLiteral("Edit6"));
    Edit7 = Form.edit(QStringLiteral("Edit7"));
    Button5 = static_cast<QPushButton *>(Form.companion(QStringLiteral("Edit5")));
    // "nie" and "immer" beside "bis".
    auto *times = static_cast<QGridLayout *>(settings->layout());
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    times->getItemPosition(times->indexOf(Edit7), &row, &column, &rowSpan, &columnSpan);
    auto *fill = new QHBoxLayout;
    auto fillButton = [settings, fill](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, settings);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(caption);
        b->setFocusPolicy(Qt::NoFocus);
        fill->addWidget(b);
        return b;
    };
    Button6 = fillButton("Button6", QStringLiteral("nie"));
    Button7 = fillButton("Button7", QStringLiteral("immer"));
    times->addLayout(fill, row, column + 1, 1, 2);
    connect(Button6, &QPushButton::clicked, this, [this] {
        Edit6->setText(QStringLiteral("00:00"));
        Edit7->setText(QStringLiteral("00:00"));
    });
    connect(Button7, &QPushButton::clicked, this, [this] {
        Edit6->setText(QStringLiteral("00:00"));
        Edit7->setText(QStringLiteral("24:00"));
    });

    // The bits of the withdrawal byte, one box per fertiliser.
    auto *withdrawal = new QGroupBox(QStringLiteral("Dünger bei Handentnahme"));
    withdrawal->setObjectName(QStringLiteral("GroupBox3"));
    auto *boxes = new QHBoxLayout(withdrawal);
    QCheckBox **targets[] = {&CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5};
    for (int i = 0; i < 4; ++i) {
        const QString letter = QChar(u'A' + i);
        auto *box = new QCheckBox(letter, withdrawal);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 2));
        box->setAccessibleName(QStringLiteral("Dünger ") + letter + QStringLiteral(" bei Handentnahme"));
        boxes->addWidget(box);
        *targets[i] = box;
        connect(box, &QCheckBox::clicked, this, [this, i] { withdrawalClicked(i); });
    }
    boxes->addStretch();
    layout->addWidget(withdrawal);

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
    // Fertilisers that may not be mixed are drawn one at a time.
    if (!withdrawalBox(i)->isChecked() || CheckBox1->isChecked())
        return;
    for (int j = 0; j < 4; ++j) {
        if (j != i)
            withdrawalBox(j)->setChecked(false);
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
    for (const PageRow &row : Rows) {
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
