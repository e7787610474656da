#pragma once

#include "pages/DurationDialog.h"
#include <QString>

#include <array>
#include <optional>
#include <variant>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Manual ventilation: the controller's manual-operation block (global entry
// 216): +0 the parts started by the switch at the controller, +1 the parts
// selected here, +2 the duration's hours byte or the end time, +3 the
// duration's minutes byte.

// Controllers above version 54 take a duration (hours and minutes bytes as
// the special temperatures do), older ones the end time in quarter hours.
enum class HandFormat { EndTime, Duration };
HandFormat HandFormatOf(int controllerVersion);

// The selectable parts, bit i of byte +1: caption and the function that must
// be present for its check box.
struct HandPart
{
    const char16_t *caption;
    int function; // a HouseFunction
};
constexpr int HandPartCount = 7;
const std::array<HandPart, HandPartCount> &HandParts();
// The bits of the parts whose functions the controller has.
int PresentHandParts();

// The block as read.
struct HandBlock
{
    int switched = 0; // +0
    int parts = 0;    // +1
    int end = 0;      // +2
    int minutes = 0;  // +3, duration format only
};

// What the dialog shows for a block: the state line, whether Schließen and
// Zurücksetzen may be used, and the parts to tick.
struct HandState
{
    QString text;
    bool buttons = false;
    int checked = 0;
};
HandState HandStateOf(const HandBlock &block, HandFormat format, int presentParts);

// Label2 and Label3 by format.
QString HandTimeCaption(HandFormat format);
QString HandTimeUnit(HandFormat format);

// The bytes +2 and +3 for a typed duration or end time.
struct HandTime
{
    int end = 0;
    int minutes = 0; // duration format only
    bool operator==(const HandTime &) const = default;
};
enum class HandInputError {
    Invalid,      // "Ungültige Eingabe"
    ZeroDuration, // "Die Dauer der Handablüftung darf nicht 0 sein !"
};
std::variant<HandTime, HandInputError> HandTimeFromText(const QString &text, HandFormat format);

// The transfers (each one transfer without progress). A link error is
// reported (ReportLinkError) and gives nullopt or false.
std::optional<HandBlock> ReadHandBlock(HandFormat format);
// Writes +1, +2 and, in the duration format, +3.
bool WriteHandSelection(int parts, const HandTime &time, HandFormat format);

// "Handablüftung": opens vents or side vents, or closes the screens by hand
// for a while. Opened modally from the storm ventilation window.
// Buttons: BitBtn1 "Schließen" (start), BitBtn2 "Zurücksetzen", BitBtn3 help,
// BitBtn4 cancel.
class THandForm : public DurationDialog
{
    Q_OBJECT

public:
    explicit THandForm(QWidget *parent = nullptr);

    HandFormat format() const { return m_format; }

    std::array<QCheckBox *, HandPartCount> checkBoxes{}; // CheckBox1 … CheckBox7

    // Reads the block and shows it.
    bool FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();

private:
    HandFormat m_format;
};
