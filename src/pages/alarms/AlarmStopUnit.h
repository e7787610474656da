#pragma once

#include "common/DurationBytes.h"
#include "pages/DurationDialog.h"

#include <QString>

#include <variant>


// The bell switch-off pair of the controller: H = 0 means the bell is on;
// otherwise it stays off for (H - 1) hours and M minutes, M in 1 … 60 (the
// run-time pair of special temperatures and manual ventilation).
using BellPair = DurationBytes;

// Where the controller keeps the pair: the hours byte, the minutes byte after it.
constexpr int BellEntry = 441;

enum class BellInputError { Invalid, NoDuration };

// The pair for a typed duration in hours ("1,5", "0:15"), limited to 240
// hours; or why there is none.
std::variant<BellPair, BellInputError> BellPairFromText(const QString &text);

// "Alarm ist noch für … Stunden, … Minuten ausgeschaltet", empty while the
// bell is on.
QString BellRemainingText(const BellPair &pair);

// "Klingel ausschalten": silences the bell for a while or switches it on.
// Buttons: BitBtn1 "Ausschalten", BitBtn2 "Einschalten" (also Escape),
// BitBtn3 help, BitBtn4 cancel.
class TAlarmStopForm : public DurationDialog
{
    Q_OBJECT

public:
    explicit TAlarmStopForm(QWidget *parent = nullptr);

    // Reads the pair; false when the link failed (the dialog then closes).
    bool FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool writePair(const BellPair &pair);
};
