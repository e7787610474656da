#pragma once

#include "common/DurationBytes.h"
#include "controller/VarUnit.h"

#include "pages/DurationDialog.h"
#include <QString>

#include <optional>
#include <span>

class QLabel;
class QLineEdit;
class QPushButton;

// The special temperatures of a house: the special values of its functions
// (held in the house record like every setting) and the run-time pair in
// the house's own block that makes the controller use them for a while.

// A special value: its entry and the function whose link decides the block
// and the record slot it lives in.
struct SpecialValue
{
    int entry;
    HouseFunction function;
};

// The record slot and controller block a special value of house h uses: its
// function's link resolved (FunctionBlock); 0 when the function is absent
// for the house.
int SpecialValueBlock(const SpecialValue &value, int house);

// House h has something to activate: one of its special values, looked at in
// the slot "Aktivieren" writes it from, is not 0.
bool HasSpecialValues(int house);

// The state line and the buttons that fit the run-time pair.
struct SonderState
{
    QString text;
    bool activate = false;
    bool stop = false;
};
SonderState SonderStateOf(const DurationBytes &run);

// The transfers of the dialog. Each is one transfer; a link error is
// reported (ReportLinkError) and gives nullopt or false.
std::optional<DurationBytes> ReadSpecialRun(int house);
// Writes every present special value from its slot into its link target's
// block, then the run-time pair of house h.
bool ActivateSpecialTemperatures(int house, const DurationBytes &run);
bool StopSpecialTemperatures(int house);

// "Sondertemperaturen": shows whether the special values of a house run,
// starts them for a number of hours or stops them.
// Buttons: BitBtn1 "Aktivieren", BitBtn2 "Stoppen", BitBtn3 "Abbruch", BitBtn4 help.
class TSonderForm : public DurationDialog
{
    Q_OBJECT

public:
    // The dialog's results: Rejected (Abbruch), Accepted (Aktivieren), Stopped.
    enum { Stopped = 2 };

    explicit TSonderForm(int house, QWidget *parent = nullptr);

    int house() const { return m_house; }

    // Reads the run-time pair and sets the state line and buttons.
    bool FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();

private:
    int m_house;
};

// How the opening from the house window ended.
enum class SonderOpening {
    NoSpecialValues, // "Keine Sonderwerte eingetragen !" was shown; no dialog
    LinkFailed,      // the state could not be read (reported); no dialog
    Activated,
    Stopped,
    Cancelled,
};

// The house window's "Sondertemperaturen aktivieren" for house h, after its
// own read-back pass succeeded: shows the dialog modally when the house has
// special values, otherwise the error "Keine Sonderwerte eingetragen !".
SonderOpening OpenSonderForm(int house, QWidget *parent = nullptr);
