/*
 * Reads, starts and stops a house's special temperatures on the controller, and holds the dialog
 * that does it. The run-time pair (hours byte, minutes byte) in the house's own block decides the
 * state: 0 hours nothing runs, 255 hours a switch turned them on, any other value is a remaining
 * time. OpenSonderForm first checks for a nonzero special value, then FormShow reads the pair and
 * enables the buttons from SonderStateOf. Each button writes through ActivateSpecialTemperatures
 * or StopSpecialTemperatures and closes the dialog with Accepted or Stopped, which OpenSonderForm
 * turns into a SonderOpening. Each transfer runs between BeginTransfer and EndTransferReported.
 */
#include "pages/houses/SonderUnit.h"

#include "common/HelpMessage.h"
#include "common/MessageService.h"
#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "link/TransferLog.h"
#include "pages/Records.h"
#include "common/widgets/ToolIcons.h"
#include "pages/houses/HouseData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The run-time pair in the house's own block: hours byte, minutes byte.
constexpr VarRow RunHours = vars::Byte(SpecialRunHours);
// The minutes byte is the one right after the hours byte of the same row.
constexpr VarRow RunMinutes = vars::Plus(vars::Byte(SpecialRunHours), 1);

// In the order "Aktivieren" writes them.
constexpr SpecialValue Values[] = {
    {HeatingSpecial, Heizung},            // "Heizung °C"
    {TopHeatingSpecial, Oberheizung},     // "Oberheizung °C"
    {FloorHeatingSpecial, Bodenheizung},  // "Bodenheizung°C"
    {VentSpecial, Lueftung},              // "Lüftung °C"
    {VentSpecialMinimum, Lueftung},       // "Lüftung Min. %"
    {SideVentSpecial, Seitenlueftung},    // "Seitenlüftung °C"
    {ScreenSpecialLux, Energieschirm},    // "Schattierung 1 Lux"
};

// "Aktivieren" announces one step per special value and two for the pair.
constexpr int ActivateSteps = 9;

// A house outside 1 to 4, or past the configured house count, gets block 0 from SpecialValueBlock,
// so none of its special values is looked at or written.
bool validHouse(int house)
{
    return house >= 1 && house <= 4 && house <= ControllerConfig.HouseCount;
}

const VarRow &rowOf(const SpecialValue &value)
{
    return HouseVariable(value.entry);
}

void writeRun(int house, const DurationBytes &run)
{
    WriteByte(RowAddress(RunHours, house), run.hours);
    WriteByte(RowAddress(RunMinutes, house), run.minutes);
}

} // namespace

int SpecialValueBlock(const SpecialValue &value, int house)
{
    if (!validHouse(house))
        return 0;
    return FunctionBlock(value.function, house);
}

bool HasSpecialValues(int house)
{
    // The slots looked at are the ones "Aktivieren" writes from: a function
    // linked with another house has its special value in that house's slot.
    for (const SpecialValue &value : Values) {
        const int block = SpecialValueBlock(value, house);
        // Reads the local record slot with no transfer; the first nonzero value ends the search.
        if (block != 0 && HouseRecord(block)[rowOf(value)] != 0)
            return true;
    }
    return false;
}

SonderState SonderStateOf(const DurationBytes &run)
{
    // 0 hours offers only Aktivieren. 255 hours enables neither button, since a switch holds them
    // on. Any other hours value counts as running and enables both.
    if (run.hours == 0)
        return {QStringLiteral("Sondertemperaturen zur Zeit nicht aktiv"), true, false};
    if (run.hours == 255)
        return {QStringLiteral("Sondertemperaturen über Schalter aktiviert"), false, false};
    const RemainingTime left = RemainingTimeOf(run);
    return {QStringLiteral("Sondertemperaturen laufen noch %1 Stunden, %2 Minuten").arg(left.hours).arg(left.minutes),
            true, true};
}

std::optional<DurationBytes> ReadSpecialRun(int house)
{
    // No steps and no text: both bytes are read before EndTransferReported decides whether the
    // result counts.
    BeginTransfer(ControllerAddress, 0, QString());
    DurationBytes run;
    run.hours = ReadByte(RowAddress(RunHours, house));
    run.minutes = ReadByte(RowAddress(RunMinutes, house));
    if (!EndTransferReported())
        return std::nullopt;
    return run;
}

bool ActivateSpecialTemperatures(int house, const DurationBytes &run)
{
    // Absent functions are skipped while the announced count stays 9. The run-time pair is written
    // last, after every value it puts into use.
    BeginTransfer(ControllerAddress, ActivateSteps, QStringLiteral("Sondertemperaturen aktivieren..."));
    for (const SpecialValue &value : Values) {
        const int block = SpecialValueBlock(value, house);
        if (block != 0)
            WriteRow(rowOf(value), block, HouseRecord(block));
    }
    writeRun(house, run);
    return EndTransferReported();
}

bool StopSpecialTemperatures(int house)
{
    BeginTransfer(ControllerAddress, 0, QString());
    // Stopping writes 0 hours and 0 minutes, the pair that SonderStateOf shows as not active.
    writeRun(house, DurationBytes{0, 0});
    return EndTransferReported();
}

TSonderForm::TSonderForm(int house, QWidget *parent)
    : DurationDialog(parent, "SonderForm", QStringLiteral("Sondertemperaturen"),
                     QStringLiteral("Zustand der Sondertemperaturen"), QStringLiteral("Sondertemperaturen aktivieren für"),
                     QStringLiteral("Stunden"),
                     {{{u"Aktivieren", "Ok", u"Sondertemperaturen für die angegebene Dauer aktivieren"},
                       {u"Stoppen", "Nein", u"Laufende Sondertemperaturen stoppen"},
                       {u"Abbruch", "Abbrechen", u"Schließen, ohne etwas zu ändern", Role::Cancel},
                       {u"Hilfe", "Hilfe", u"Hilfe", Role::Help}}})
    , m_house(house)
{
    connect(BitBtn1, &QPushButton::clicked, this, &TSonderForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TSonderForm::BitBtn2Click);
    setFixedSize(440, 150);
}

bool TSonderForm::FormShow()
{
    setWindowTitle(QStringLiteral("Sondertemperaturen ") + ControllerConfig.UnitName(m_house));
    // On a failed read the dialog is never shown; OpenSonderForm turns false into LinkFailed.
    const std::optional<DurationBytes> run = ReadSpecialRun(m_house);
    if (!run)
        return false;
    const SonderState state = SonderStateOf(*run);
    Label1->setText(state.text);
    BitBtn1->setEnabled(state.activate);
    BitBtn2->setEnabled(state.stop);
    return true;
}

void TSonderForm::BitBtn1Click()
{
    // The log entry is written before the input is checked, so a wrong entry is logged as well.
    TransferLog(QStringLiteral("Sondertemperaturen aktivieren"), true);
    const std::optional<DurationBytes> run = DurationBytesFromText(Edit1->text());
    // A wrong duration keeps the dialog open, with the focus back on the edit.
    if (!run) {
        ShowMessage(MessageKind::Error, QStringLiteral("Falsche Eingabe"));
        Edit1->setFocus();
        return;
    }
    // The dialog closes after the transfer, also after a reported link error.
    ActivateSpecialTemperatures(m_house, *run);
    accept();
}

void TSonderForm::BitBtn2Click()
{
    // The result of the stop transfer is not looked at; the dialog ends with Stopped either way.
    StopSpecialTemperatures(m_house);
    done(Stopped);
}

SonderOpening OpenSonderForm(int house, QWidget *parent)
{
    if (!HasSpecialValues(house)) {
        ShowMessage(MessageKind::Error, QStringLiteral("Keine Sonderwerte eingetragen !"));
        return SonderOpening::NoSpecialValues;
    }
    TSonderForm form(house, parent);
    // FormShow runs before exec, so a failed read ends here without showing the dialog.
    if (!form.FormShow())
        return SonderOpening::LinkFailed;
    // The qualified call runs QDialog::exec itself, so no override of exec in the dialog classes
    // is used. Any result other than Accepted or Stopped, Rejected included, counts as Cancelled.
    switch (form.QDialog::exec()) {
    case QDialog::Accepted: return SonderOpening::Activated;
    case TSonderForm::Stopped: return SonderOpening::Stopped;
    default: return SonderOpening::Cancelled;
    }
}
