/*
 * Talks to the controller's alarm ring of 16 records and shows it in the modal alarm dialog.
 * AlarmMessages wraps each action in one link transfer. Open reads the newest and acknowledged
 * positions and lists the records between them. Acknowledge marks the newest position read at
 * opening as acknowledged. List reads all sixteen records with their time stamps. TAlarmForm calls
 * Open once on first show, and m_newest carries Open's position to Acknowledge.
 */
#include "pages/alarms/AlarmUnit.h"

#include "common/Options.h"
#include "common/widgets/WindowSetup.h"
#include "controller/AlarmRing.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "link/TransferLog.h"
#include "pages/alarms/AlarmStopUnit.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using alarmring::CommandEntry;
using alarmring::PositionEntry;
using alarmring::RecordsEntry;
using alarmring::RecordSize;

constexpr quint8 AcknowledgeCommand = 'C';
constexpr quint8 TestCommand = 'T';

int recordAddress(int slot)
{
    // Records are fixed-size and consecutive: slot 3 lies at the ring's base address plus 3 ×
    // RecordSize.
    return VarAddress(RecordsEntry) + RecordSize * slot;
}

bool samePosition(int a, int b)
{
    // Only the low four bits, the ring index 0 … 15, count: 0x13 and 0x03 are the same slot.
    return (a & 0x0F) == (b & 0x0F);
}

const QString NoMessages = QStringLiteral("Keine Meldungen");

} // namespace

QString AlarmMessages::ListText(const QString &record)
{
    QString text = record;
    for (QChar &c : text) {
        if (c.unicode() < 32)
            c = u' ';
    }
    return text;
}

QStringList AlarmMessages::newMessages(int acknowledged, int newest)
{
    QStringList lines;
    // Walks forward from the acknowledged position to the newest, wrapping through s & 0x0F:
    // acknowledged 14, newest 1 reads slots 14, 15, 0; equal positions read nothing.
    for (int s = acknowledged; !samePosition(s, newest); ++s)
        lines.append(ListText(ReadString(recordAddress(s & 0x0F))));
    return lines;
}

QStringList AlarmMessages::Open()
{
    QStringList lines;
    BeginTransfer(ControllerAddress, 18, QStringLiteral("Meldungen laden..."));
    if (!LinkFailed()) {
        // The command byte is cleared before the positions are read.
        WriteByte(VarAddress(CommandEntry), 0);
        m_newest = ReadByte(VarAddress(PositionEntry));
        const int acknowledged = ReadByte(VarAddress(PositionEntry) + 1);
        // A non-zero hours byte of the bell pair means the bell is switched off.
        if (ReadByte(VarAddress(BellEntry)) != 0)
            lines.append(QStringLiteral("Klingel ausgeschaltet"));
        // With nothing new, newMessages returns no lines, so "Keine Meldungen" stands alone.
        if (samePosition(m_newest, acknowledged))
            lines.append(NoMessages);
        lines += newMessages(acknowledged, m_newest);
    }
    EndTransferReported();
    return lines;
}

QStringList AlarmMessages::Acknowledge()
{
    QStringList lines;
    TransferLog(QStringLiteral("Meldungen bestätigen"), true);
    BeginTransfer(ControllerAddress, 19, QStringLiteral("Meldungen bestätigen..."));
    if (!LinkFailed()) {
        WriteByte(VarAddress(CommandEntry), AcknowledgeCommand);
        // Acknowledges the newest position seen at opening, not the current one, so messages that
        // arrived meanwhile stay new and are returned below.
        WriteByte(VarAddress(PositionEntry) + 1, m_newest);
        const int newest = ReadByte(VarAddress(PositionEntry));
        const int acknowledged = ReadByte(VarAddress(PositionEntry) + 1);
        lines = newMessages(acknowledged, newest);
        // A second acknowledge then covers the messages just listed.
        m_newest = newest;
    }
    EndTransferReported();
    return lines;
}

void AlarmMessages::Test()
{
    TransferLog(QStringLiteral("Alarm Test"), true);
    BeginTransfer(ControllerAddress, 0, QString());
    WriteByte(VarAddress(CommandEntry), TestCommand);
    EndTransferReported();
}

QStringList AlarmMessages::List()
{
    QStringList lines;
    TransferLog(QStringLiteral("Alarmliste laden"), true);
    BeginTransfer(ControllerAddress, 33, QStringLiteral("Alarmliste laden..."));
    if (!LinkFailed()) {
        const int acknowledged = ReadByte(VarAddress(PositionEntry) + 1);
        for (int i = 1; i <= 16; ++i) {
            // Steps back from the acknowledged position: acknowledged 5 gives slots 4, 3, … 0, 15,
            // … 5.
            const int slot = (acknowledged - i) & 0x0F; // newest first
            const QString text = ReadString(recordAddress(slot));
            BlockBuffer stamp;
            // The eight stamp bytes start one byte after the record's text in controller encoding,
            // so their address depends on the text's length; they are read even for empty records.
            ReadBlock(recordAddress(slot) + int(ToControllerText(text).size()) + 1, 8, stamp);
            if (text.isEmpty())
                continue;
            // Shown as day.month.year at hour:minute from stamp bytes 4, 5, 6 (years after 2000),
            // 2 and 1, without zero padding.
            lines.append(QStringLiteral("%1 am %2.%3.%4 um %5:%6")
                                 .arg(ListText(text))
                                 .arg(stamp[4])
                                 .arg(stamp[5])
                                 .arg(stamp[6] + 2000)
                                 .arg(stamp[2])
                                 .arg(stamp[1]));
        }
    }
    // "Keine Meldungen" is added only after a successful transfer; a failed link leaves the list
    // empty.
    if (EndTransferReported() && lines.isEmpty())
        lines.append(NoMessages);
    return lines;
}

TAlarmForm::TAlarmForm(QWidget *parent)
    : QDialog(parent)
{
    SetUpWindow(this, "AlarmForm", QStringLiteral("Alarm"));
    TransferLog(QStringLiteral("Formular \"Meldungen\" erzeugen"), true);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Meldungen"));
    QFont listFont = ListBox1->font();
    listFont.setPointSize(10);
    ListBox1->setFont(listFont);

    auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(QString(text).remove(u'&'));
        return b;
    };
    BitBtn1 = button(QStringLiteral("OK"), "BitBtn1");
    BitBtn1->setToolTip(QStringLiteral("Meldungen bestätigen"));
    BitBtn2 = button(QStringLiteral("Test"), "BitBtn2");
    BitBtn3 = button(QStringLiteral("Liste"), "BitBtn3");
    BitBtn4 = button(QStringLiteral("Abbrechen"), "BitBtn4");
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TAlarmForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TAlarmForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TAlarmForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addLayout(buttons);
    setFixedSize(520, 330);
}

void TAlarmForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show; the flag limits the opening read to the first one.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TAlarmForm::showLines(const QStringList &lines)
{
    ListBox1->clear();
    ListBox1->addItems(lines);
}

void TAlarmForm::FormShow()
{
    ListBox1->clear();
    showLines(m_messages.Open());
}

void TAlarmForm::BitBtn1Click()
{
    ListBox1->clear();
    const QStringList arrived = m_messages.Acknowledge();
    showLines(arrived);
    // Closes only if the link worked and nothing new arrived meanwhile; otherwise the new lines
    // stay listed.
    if (!LinkFailed() && arrived.isEmpty())
        accept();
}

void TAlarmForm::BitBtn2Click()
{
    m_messages.Test();
}

void TAlarmForm::BitBtn3Click()
{
    ListBox1->clear();
    showLines(m_messages.List());
}
