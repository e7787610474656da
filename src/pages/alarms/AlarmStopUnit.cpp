/*
 * Reads and writes the controller's two-byte bell switch-off pair at BellEntry, one link transfer
 * each, and converts between the pair and typed or displayed text. FormShow fills the
 * remaining-time label on opening. The Ausschalten button parses Edit1 and writes the pair. The
 * Einschalten button and Escape write the zero pair. Only a write whose transfer succeeds accepts
 * the dialog.
 */
#include "pages/alarms/AlarmStopUnit.h"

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

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

std::variant<BellPair, BellInputError> BellPairFromText(const QString &text)
{
    const std::optional<DurationBytes> pair = DurationBytesFromText(text);
    if (!pair)
        return BellInputError::Invalid;
    // A parsed duration with hours byte 0 would read as "bell on", so it is refused as no duration
    // rather than written.
    if (pair->hours == 0)
        return BellInputError::NoDuration;
    return *pair;
}

QString BellRemainingText(const BellPair &pair)
{
    if (pair.hours == 0)
        return {};
    // Hours byte H means H - 1 hours plus whole hours carried in M: H = 3, M = 30 gives 3 + 0 - 1
    // = 2 hours, 30 minutes; H = 2, M = 60 gives 2 + 1 - 1 = 2 hours, 0 minutes.
    return QStringLiteral("Alarm ist noch für %1 Stunden, %2 Minuten ausgeschaltet")
            .arg(pair.hours + pair.minutes / 60 - 1)
            .arg(pair.minutes % 60);
}

TAlarmStopForm::TAlarmStopForm(QWidget *parent)
    : DurationDialog(parent, "AlarmStopForm", QStringLiteral("Klingel ausschalten"), QStringLiteral("Restzeit"),
                     QStringLiteral("Klingel ausschalten für"), QStringLiteral("Stunden"),
                     {{{u"Ausschalten", "Nein", u"Die Klingel für die angegebene Dauer ausschalten"},
                       {u"Einschalten", "Ok", u"Die Klingel wieder einschalten"},
                       {u"Hilfe", "Hilfe", u"Hilfe", Role::Help},
                       {u"Abbrechen", "Abbrechen", u"Schließen, ohne etwas zu ändern", Role::Cancel}}})
{
    TransferLog(QStringLiteral("Formular \"Alarm ausschalten\" erzeugen"), true);
    connect(BitBtn1, &QPushButton::clicked, this, &TAlarmStopForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TAlarmStopForm::BitBtn2Click);
    setFixedSize(440, 150);
}

bool TAlarmStopForm::FormShow()
{
    // Both bytes are read inside one transfer, and the label is set only after EndTransferReported
    // confirms it succeeded.
    BeginTransfer(ControllerAddress, 0, QString());
    BellPair pair;
    pair.hours = ReadByte(VarAddress(BellEntry));
    pair.minutes = ReadByte(VarAddress(BellEntry) + 1);
    if (!EndTransferReported())
        return false;
    Label1->setText(BellRemainingText(pair));
    return true;
}

bool TAlarmStopForm::writePair(const BellPair &pair)
{
    BeginTransfer(ControllerAddress, 0, QString());
    WriteByte(VarAddress(BellEntry), pair.hours);
    WriteByte(VarAddress(BellEntry) + 1, pair.minutes);
    if (!EndTransferReported())
        return false;
    // The dialog is accepted only after a successful write; on a failed transfer it is left as it
    // is.
    accept();
    return true;
}

void TAlarmStopForm::BitBtn1Click()
{
    TransferLog(QStringLiteral("Alarm ausschalten"), true);
    const auto result = BellPairFromText(Edit1->text());
    // An invalid entry is coloured and reported as an error; a zero-hour duration only warns and
    // leaves the field colour unchanged.
    if (const auto *error = std::get_if<BellInputError>(&result)) {
        Edit1->setFocus();
        if (*error == BellInputError::Invalid) {
            SetFieldColor(Edit1, ErrorColor);
            ShowMessage(MessageKind::Error, QStringLiteral("Ungültige Eingabe"));
        } else {
            ShowMessage(MessageKind::Warning, QStringLiteral("Keine Dauer angegeben !"));
        }
        return;
    }
    // Clears the error colour left by an earlier invalid try.
    SetFieldColor(Edit1, NormalColor);
    writePair(std::get<BellPair>(result));
}

void TAlarmStopForm::BitBtn2Click()
{
    // Hours 0 is the controller's "bell on".
    writePair(BellPair{0, 0});
}

void TAlarmStopForm::keyPressEvent(QKeyEvent *event)
{
    // Escape switches the bell on again.
    if (event->key() == Qt::Key_Escape) {
        // Handled before QDialog::keyPressEvent, which would otherwise reject the dialog on
        // Escape.
        BitBtn2Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
