/*
 * Reads, shows and writes the controller's manual ventilation block, and runs the dialog for it.
 * The plain functions work without widgets. HandFormatOf picks the time format from the controller
 * version, and HandStateOf turns a read block into the state text, the button enabling and the
 * ticks. HandTimeFromText turns typed text into the values for +2 and +3. ReadHandBlock and
 * WriteHandSelection each run one transfer at the block's address. THandForm fills its check boxes
 * in FormShow from a fresh read; its two buttons write either the ticked parts with the typed
 * time, or zeros.
 */
#include "pages/houses/HandUnit.h"

#include "common/DurationBytes.h"
#include "common/EditUnit.h"
#include "common/HelpMessage.h"
#include "common/MessageService.h"
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "link/TransferLog.h"
#include "pages/houses/HouseData.h"
#include "common/widgets/ToolIcons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Byte offsets inside the block; address() adds them to the block's base address.
constexpr int SwitchedByte = 0;
constexpr int PartsByte = 1;
constexpr int EndByte = 2;
constexpr int MinutesByte = 3;

// Times 4 this gives 95, the highest quarter-hour index of a day.
constexpr double LatestEnd = 23.75; // 23:45, the last quarter hour

int address(int offset)
{
    // An absent entry stays out of range with its offset added.
    return VarAddress(HandFlagsEntry) + offset;
}

} // namespace

HandFormat HandFormatOf(int controllerVersion)
{
    // Versions 55 and up take a duration; version 54 itself still takes the end time.
    return controllerVersion > 54 ? HandFormat::Duration : HandFormat::EndTime;
}

const std::array<HandPart, HandPartCount> &HandParts()
{
    // Built once, on the first call. The order gives the bit numbers: Nord is bit 0 and
    // Zusatzschirm is bit 6. The four vent sides share one function.
    static const std::array<HandPart, HandPartCount> parts = {{
        {u"Nord", Lueftung},
        {u"Ost", Lueftung},
        {u"Süd", Lueftung},
        {u"West", Lueftung},
        {u"Seitenlüftung", Seitenlueftung},
        {u"Energieschirm", Energieschirm},
        {u"Zusatzschirm", Zusatzschirm},
    }};
    return parts;
}

int PresentHandParts()
{
    // Example: with Lueftung and Energieschirm present but Seitenlueftung and Zusatzschirm absent,
    // bits 0 to 3 and bit 5 are set, which gives 15 + 32 = 47.
    int bits = 0;
    for (int i = 0; i < HandPartCount; ++i) {
        if (FunctionPresent[size_t(HandParts()[size_t(i)].function)])
            bits |= 1 << i;
    }
    return bits;
}

HandState HandStateOf(const HandBlock &block, HandFormat format, int presentParts)
{
    // The low five bits are parts 0 to 4, the vent sides and the side vents. If any of them was
    // started at the controller, both buttons are disabled and nothing is ticked.
    if (block.switched & 0x1F)
        return {QStringLiteral("Handablüftung ist bereits über den Schalter ausgelöst !"), false, 0};
    // This is only reached with bits 0 to 4 clear, so a value of 32 or more means a bit from 5 up
    // is set.
    if (block.switched >= 32)
        return {QStringLiteral("Energieschirm ist bereits über den Handschalter geschlossen !"), false, 0};
    HandState state;
    state.buttons = true;
    // Stored bits of absent parts are not ticked.
    state.checked = block.parts & presentParts;
    // Nothing selected: empty state text, buttons enabled, no ticks.
    if (block.parts == 0)
        return state;
    if (format == HandFormat::Duration) {
        const RemainingTime left = RemainingTimeOf({block.end, block.minutes});
        state.text = QStringLiteral("Handablüftung ist noch für %1 Stunden, %2 Minuten aktiviert")
                             .arg(left.hours)
                             .arg(left.minutes);
    } else {
        // The end byte counts quarter hours. For example 69 gives 1035 minutes, which is hour 17
        // and minute 15.
        const int minutes = block.end * 15;
        state.text = QStringLiteral("Handablüftung ist noch bis %1:%2 Uhr aktiviert").arg(minutes / 60).arg(minutes % 60);
    }
    return state;
}

QString HandTimeCaption(HandFormat format)
{
    return format == HandFormat::Duration ? QStringLiteral("Dauer der Handablüftung")
                                          : QStringLiteral("Handablüftung zurücksetzen um");
}

QString HandTimeUnit(HandFormat format)
{
    return format == HandFormat::Duration ? QStringLiteral("Stunden") : QStringLiteral("Uhr");
}

std::variant<HandTime, HandInputError> HandTimeFromText(const QString &text, HandFormat format)
{
    const std::optional<double> hours = TextToHours(text);
    if (!hours)
        return HandInputError::Invalid;
    if (format == HandFormat::EndTime)
        return HandTime{int(RoundHalfEven(std::clamp(*hours, 0.0, LatestEnd) * 4)), 0};
    const DurationBytes bytes = DurationBytesFromHours(*hours);
    // Only the hours byte is checked: a result with hours 0 is refused as a zero duration,
    // whatever its minutes byte holds.
    if (bytes.hours == 0)
        return HandInputError::ZeroDuration;
    return HandTime{bytes.hours, bytes.minutes};
}

std::optional<HandBlock> ReadHandBlock(HandFormat format)
{
    // All reads go into one transfer. The block is returned only if EndTransferReported gives true
    // for the whole transfer.
    BeginTransfer(ControllerAddress, 0, QString());
    HandBlock block;
    block.switched = ReadByte(address(SwitchedByte));
    block.parts = ReadByte(address(PartsByte));
    block.end = ReadByte(address(EndByte));
    if (format == HandFormat::Duration)
        block.minutes = ReadByte(address(MinutesByte));
    if (!EndTransferReported())
        return std::nullopt;
    return block;
}

bool WriteHandSelection(int parts, const HandTime &time, HandFormat format)
{
    BeginTransfer(ControllerAddress, 0, QString());
    // Byte +0, the switch state, is only read, never written.
    WriteByte(address(PartsByte), parts);
    WriteByte(address(EndByte), time.end);
    if (format == HandFormat::Duration)
        WriteByte(address(MinutesByte), time.minutes);
    return EndTransferReported();
}

THandForm::THandForm(QWidget *parent)
    : DurationDialog(parent, "HandForm", QStringLiteral("Handablüftung"), QStringLiteral("Zustand der Handablüftung"),
                     HandTimeCaption(HandFormatOf(ControllerConfig.ControllerVersion)),
                     HandTimeUnit(HandFormatOf(ControllerConfig.ControllerVersion)),
                     {{{u"Schließen", "Ok", u"Handablüftung für die gewählten Teile auslösen"},
                       {u"Zurücksetzen", "Zuruecksetzen", u"Handablüftung zurücksetzen"},
                       {u"Hilfe", "Hilfe", u"Hilfe", Role::Help},
                       {u"Abbrechen", "Abbrechen", u"Schließen, ohne etwas zu ändern", Role::Cancel}}})
    , m_format(HandFormatOf(ControllerConfig.ControllerVersion))
{
    TransferLog(QStringLiteral("Formular \"Handablüftung\" erzeugen"), true);

    auto *parts = new QGridLayout;
    for (int i = 0; i < HandPartCount; ++i) {
        const QString caption = QString::fromUtf16(HandParts()[size_t(i)].caption);
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        box->setAccessibleName(caption);
        checkBoxes[size_t(i)] = box;
        // The vent sides in the first row, the side vents and screens below.
        parts->addWidget(box, i < 4 ? 0 : 1, i < 4 ? i : i - 4);
    }
    insertRow(parts);

    connect(BitBtn1, &QPushButton::clicked, this, &THandForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &THandForm::BitBtn2Click);
    setFixedSize(480, 200);
}

bool THandForm::FormShow()
{
    const int present = PresentHandParts();
    for (int i = 0; i < HandPartCount; ++i)
        checkBoxes[size_t(i)]->setEnabled(present & (1 << i));
    Label2->setText(HandTimeCaption(m_format));
    Label3->setText(HandTimeUnit(m_format));

    // On a failed read the state text, ticks and buttons keep whatever they held before.
    const std::optional<HandBlock> block = ReadHandBlock(m_format);
    if (!block)
        return false;
    const HandState state = HandStateOf(*block, m_format, present);
    Label1->setText(state.text);
    for (int i = 0; i < HandPartCount; ++i)
        checkBoxes[size_t(i)]->setChecked(state.checked & (1 << i));
    BitBtn1->setEnabled(state.buttons);
    BitBtn2->setEnabled(state.buttons);
    return true;
}

void THandForm::BitBtn1Click()
{
    TransferLog(QStringLiteral("Handablüftung auslösen"), true);
    // Bit i is set for each ticked box; for example Nord and Energieschirm give 1 + 32 = 33.
    int parts = 0;
    for (int i = 0; i < HandPartCount; ++i) {
        if (checkBoxes[size_t(i)]->isChecked())
            parts |= 1 << i;
    }
    // An empty selection is refused before the time is parsed; clearing the selection is done with
    // BitBtn2 instead.
    if (parts == 0) {
        ShowMessage(MessageKind::Warning, QStringLiteral("Es sind keine Lüftungen ausgewählt !"));
        return;
    }
    const auto time = HandTimeFromText(Edit1->text(), m_format);
    if (const auto *error = std::get_if<HandInputError>(&time)) {
        Edit1->setFocus();
        if (*error == HandInputError::Invalid) {
            SetFieldColor(Edit1, ErrorColor);
            ShowMessage(MessageKind::Error, QStringLiteral("Ungültige Eingabe"));
        } else {
            SetFieldColor(Edit1, NormalColor); // a time, only a zero one
            ShowMessage(MessageKind::Warning, QStringLiteral("Die Dauer der Handablüftung darf nicht 0 sein !"));
        }
        return;
    }
    SetFieldColor(Edit1, NormalColor);
    // After a link error the dialog stays open for another try.
    if (WriteHandSelection(parts, std::get<HandTime>(time), m_format))
        accept();
}

void THandForm::BitBtn2Click()
{
    // Parts 0 and a zero HandTime: the parts byte, the end byte and, in the duration format, the
    // minutes byte become 0.
    if (WriteHandSelection(0, HandTime{}, m_format))
        accept();
}
