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

namespace {
constexpr int BellEntry = 441; // hours byte; the minutes byte follows
constexpr double MaxHours = 240;
}

std::variant<BellPair, BellInputError> BellPairFromText(const QString &text)
{
    const std::optional<double> parsed = TextToHours(text);
    if (!parsed)
        return BellInputError::Invalid;
    const double hours = std::clamp(*parsed, 0.0, MaxHours);
    BellPair pair;
    pair.hours = int(hours) + 1;
    pair.minutes = int(RoundHalfEven(hours * 60)) % 60;
    if (pair.minutes == 0) {
        pair.hours -= 1;
        pair.minutes = 60;
    }
    if (pair.hours == 0)
        return BellInputError::NoDuration;
    return pair;
}

QString BellRemainingText(const BellPair &pair)
{
    if (pair.hours == 0)
        return {};
    return QStringLiteral("Alarm ist noch für %1 Stunden, %2 Minuten ausgeschaltet")
            .arg(pair.hours + pair.minutes / 60 - 1)
            .arg(pair.minutes % 60);
}

TAlarmStopForm::TAlarmStopForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AlarmStopForm"));
    setWindowTitle(QStringLiteral("Klingel ausschalten"));
    setAccessibleName(QStringLiteral("Klingel ausschalten"));
    TransferLog(QStringLiteral("Formular \"Alarm ausschalten\" erzeugen"), true);
    QFont f = font();
    f.setBold(BoldFont);
    setFont(f);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(QStringLiteral("Restzeit"));
    auto *before = new QLabel(QStringLiteral("Klingel ausschalten für"), this);
    before->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Klingel ausschalten für Stunden"));
    Edit1->setFixedWidth(60);
    before->setBuddy(Edit1);
    auto *after = new QLabel(QStringLiteral("Stunden"), this);
    after->setObjectName(QStringLiteral("Label3"));

    auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(QString(text).remove(u'&'));
        return b;
    };
    BitBtn1 = button(QStringLiteral("Ausschalten"), "BitBtn1");
    BitBtn2 = button(QStringLiteral("Einschalten"), "BitBtn2");
    BitBtn3 = button(QStringLiteral("Hilfe"), "BitBtn3");
    BitBtn4 = button(QStringLiteral("Abbrechen"), "BitBtn4");
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TAlarmStopForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TAlarmStopForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, [] { ShowHelpMessage(); });
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);

    auto *input = new QHBoxLayout;
    input->addWidget(before);
    input->addWidget(Edit1);
    input->addWidget(after);
    input->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(input);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(440, 150);
}

int TAlarmStopForm::exec()
{
    if (!FormShow())
        return QDialog::Rejected;
    return QDialog::exec();
}

bool TAlarmStopForm::FormShow()
{
    BeginTransfer(ControllerAddress, 0, QString());
    BellPair pair;
    pair.hours = ReadByte(VarAddress(BellEntry));
    pair.minutes = ReadByte(VarAddress(BellEntry) + 1);
    EndTransfer();
    if (LinkFailed()) {
        ReportLinkError();
        return false;
    }
    Label1->setText(BellRemainingText(pair));
    return true;
}

bool TAlarmStopForm::writePair(const BellPair &pair)
{
    BeginTransfer(ControllerAddress, 0, QString());
    WriteByte(VarAddress(BellEntry), pair.hours);
    WriteByte(VarAddress(BellEntry) + 1, pair.minutes);
    EndTransfer();
    if (LinkFailed()) {
        ReportLinkError();
        return false;
    }
    accept();
    return true;
}

void TAlarmStopForm::BitBtn1Click()
{
    TransferLog(QStringLiteral("Alarm ausschalten"), true);
    const auto result = BellPairFromText(Edit1->text());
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
    SetFieldColor(Edit1, NormalColor);
    writePair(std::get<BellPair>(result));
}

void TAlarmStopForm::BitBtn2Click()
{
    writePair(BellPair{0, 0});
}

void TAlarmStopForm::keyPressEvent(QKeyEvent *event)
{
    // Escape switches the bell on again.
    if (event->key() == Qt::Key_Escape) {
        BitBtn2Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
