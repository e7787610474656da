/*
 * Builds the information dialog from three sources: the PC's memory from /proc/meminfo, the
 * controller's load and identity over the link, and fixed program texts. FormShow reads the memory
 * first, then brackets its controller reads between BeginTransfer and EndTransfer. It checks
 * LinkFailed and hands both results to InfoLinesOf, whose strings it copies into the labels the
 * constructor created. ParseMemInfo and InfoLinesOf are free functions that hold the text logic
 * apart from the widgets and the link. ControllerConfig is shared state: FormShow writes its
 * SystemLoad and InfoLinesOf reads it back.
 */
#include "pages/overview/InfoUnit.h"

#include "common/widgets/ToolIcons.h"
#include "common/widgets/WindowSetup.h"

#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

PcMemory ParseMemInfo(const QByteArray &meminfo)
{
    // Each key is matched only at the start of a line (MultilineOption with "^"), so a key cannot
    // match inside another key's name. A missing key, or one without the kB unit, gives -1.
    auto kilobytes = [&meminfo](const char *key) -> qint64 {
        const QRegularExpression line(QStringLiteral("^%1:\\s*(\\d+)\\s*kB").arg(QLatin1String(key)),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(meminfo));
        return m.hasMatch() ? m.captured(1).toLongLong() : -1;
    };
    PcMemory memory;
    const qint64 total = kilobytes("MemTotal");
    const qint64 available = kilobytes("MemAvailable");
    // A missing, zero or negative MemTotal leaves both fields at 0, which also keeps the
    // percentage below from dividing by zero.
    if (total <= 0)
        return memory;
    memory.totalBytes = total * 1024;
    // The share is computed in kB, before the conversion to bytes. For example, MemTotal 8000000
    // and MemAvailable 2000000 give 6000000 * 100 / 8000000 = 75. If MemAvailable is missing or
    // larger than the total, loadPercent stays 0.
    if (available >= 0 && available <= total)
        memory.loadPercent = int((total - available) * 100 / total);
    return memory;
}

PcMemory ReadPcMemory()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    // An unreadable file yields an all-zero PcMemory, which the window shows as 0 KB and 0 %.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseMemInfo(file.readAll());
}

InfoLines InfoLinesOf(const PcMemory &memory, const ControllerIdentity &identity)
{
    const ControllerConfiguration &c = ControllerConfig;
    InfoLines lines;
    lines.program = QStringLiteral("Programm: GC7comm");
    lines.version = QStringLiteral("Version: 2.0");
    // The byte count is divided by 1000 here. For example, MemTotal 8000000 kB is stored as
    // 8192000000 bytes and shown as 8192000.
    lines.available = QStringLiteral("Verfügbarer Speicher: %1 KB").arg(memory.totalBytes / 1000);
    lines.used = QStringLiteral("Benutzter Speicher: %1 %").arg(memory.loadPercent);
    lines.computerName = QStringLiteral("Computer-Name: ") + identity.computerName;
    lines.id = QStringLiteral("Identitäts-Nr.: %1").arg(c.ControllerId);
    lines.microcontroller = QStringLiteral("Mikrocontroller: ") + c.MicrocontrollerName;
    // The clock line shows the ClockFrequencyEntry slot of VarAddressTable as it stands; FormShow
    // does not read it from the controller.
    lines.clock = QStringLiteral("Taktfrequenz: %1 MHz").arg(VarAddressTable[ClockFrequencyEntry]);
    // SystemLoad is whatever FormShow last stored, which is 0 after a failed link.
    lines.load = QStringLiteral("Systemauslastung: %1 %").arg(c.SystemLoad);
    lines.programName = ProgramNameLine(identity.programName);
    lines.fileName = QStringLiteral("Dateiname: ") + c.ProgramFileName;
    lines.versionDate = VersionDateLine(c.VersionDate);
    lines.memory = QStringLiteral("Speicher: %1 KB").arg(c.MemorySize);
    return lines;
}

namespace {

// Builds one titled box with a picture at the top left and a two-column grid beside it. left[i]
// goes to row i of column 0 and right[i] to row i of column 1. Both columns get equal stretch, and
// the grid takes the remaining width of the row. An empty list leaves its column empty, as for the
// maker box.
QGroupBox *group(QWidget *parent, const QString &title, const char *name, const char *picture,
                 const QList<QWidget *> &left, const QList<QWidget *> &right)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(title);
    auto *layout = new QHBoxLayout(box);
    auto *image = new QLabel(box);
    image->setObjectName(QStringLiteral("%1Image").arg(QLatin1String(name)));
    image->setAccessibleName(title);
    image->setPixmap(ToolPicture(QLatin1String(picture)));
    image->setAlignment(Qt::AlignTop);
    layout->addWidget(image);
    auto *columns = new QGridLayout;
    for (int i = 0; i < left.size(); ++i)
        columns->addWidget(left[i], i, 0);
    for (int i = 0; i < right.size(); ++i)
        columns->addWidget(right[i], i, 1);
    columns->setColumnStretch(0, 1);
    columns->setColumnStretch(1, 1);
    layout->addLayout(columns, 1);
    return box;
}

} // namespace

TInfoForm::TInfoForm(QWidget *parent)
    : QDialog(parent)
{
    SetUpWindow(this, "InfoForm", QStringLiteral("Informationen"));

    // The labels start empty; FormShow sets their text and accessible names each time it runs.
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    Label1 = label("Label1");
    Label2 = label("Label2");
    Label4 = label("Label4");
    Label5 = label("Label5");
    Label7 = label("Label7");
    Label8 = label("Label8");
    Label9 = label("Label9");
    Label10 = label("Label10");
    Label11 = label("Label11");
    Label12 = label("Label12");
    Label13 = label("Label13");
    Label14 = label("Label14");
    Label15 = label("Label15");

    QList<QWidget *> maker;
    const char16_t *makerLines[] = {
        u"GC7comm – Bedienprogramm für Klimacomputer",
        u"Klimaregelung für Gewächshäuser mit bis zu vier Häusern",
        u"Anschluss über die serielle Schnittstelle (RS-232)",
        u"Weitere Hinweise in der Bedienungsanleitung",
    };
    // The maker texts continue the object names after Label15, so the four lines become Label16 to
    // Label19, in order.
    int n = 16;
    for (const char16_t *text : makerLines) {
        auto *l = new QLabel(QString::fromUtf16(text), this);
        l->setObjectName(QStringLiteral("Label%1").arg(n++));
        l->setAccessibleName(l->text());
        maker.append(l);
    }

    BitBtn1 = new QPushButton(QStringLiteral("&Schließen"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAccessibleName(QStringLiteral("Schließen"));
    BitBtn1->setDefault(true);
    // Closing only accepts the dialog; nothing is written back.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group(this, QStringLiteral("PC"), "GroupBox1", "Pc", {Label1, Label2}, {Label4, Label5}));
    layout->addWidget(group(this, QStringLiteral("Klimacomputer"), "GroupBox2", "Klimacomputer",
                            {Label7, Label8, Label9, Label10, Label11},
                            {Label12, Label13, Label14, Label15}));
    layout->addWidget(group(this, QStringLiteral("Hersteller"), "GroupBox3", "Hersteller", maker, {}));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
    setFixedWidth(560);
}

void TInfoForm::FormShow()
{
    const PcMemory memory = ReadPcMemory();
    // Both controller reads must lie inside the transfer bracket. LinkFailed is checked only after
    // EndTransfer, so a failure in either read replaces both the load and the identity.
    BeginTransfer(ControllerAddress, 0, QString());
    // The load byte is scaled so that 15 reads as 100 %. For example, 6 gives 6 * 100 / 15 = 40,
    // and integer division turns 7 into 46.
    ControllerConfig.SystemLoad = ReadByte(VarAddress(LoadAddressEntry)) * 100 / 15;
    ControllerIdentity identity = ReadControllerIdentity();
    EndTransfer();
    if (LinkFailed()) {
        // Not reported: the load shows 0, the names are the configuration's.
        ControllerConfig.SystemLoad = 0;
        identity = EditionIdentity();
    }

    const InfoLines lines = InfoLinesOf(memory, identity);
    // Each label is paired with its line. There is no Label3 or Label6, matching the numbering
    // gaps described for InfoLines.
    const std::pair<QLabel *, QString> texts[] = {
        {Label1, lines.program}, {Label2, lines.version}, {Label4, lines.available},
        {Label5, lines.used}, {Label7, lines.computerName}, {Label8, lines.id},
        {Label9, lines.microcontroller}, {Label10, lines.clock}, {Label11, lines.load},
        {Label12, lines.programName}, {Label13, lines.fileName}, {Label14, lines.versionDate},
        {Label15, lines.memory},
    };
    for (const auto &[label, text] : texts) {
        label->setText(text);
        // The accessible name repeats the text so that a screen reader announces the value itself.
        label->setAccessibleName(text);
    }
}
