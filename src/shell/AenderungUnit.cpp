/*
 * Shows the change log in a dialog table, narrowed by a window choice and a stretch of time, and
 * keeps the listed records so that printing and CSV export use exactly what the grid shows. The
 * constructor builds the head, the table and the buttons, then ties both filter boxes and the
 * log's changesAdded signal to Refresh. Refresh refills the window choices, queries the store with
 * filter(), rebuilds the grid rows and sets the status text and the button states.
 * ShowChangeLogCommand keeps track of the one open window in a static QPointer.
 */
#include "shell/AenderungUnit.h"

#include "common/CsvText.h"
#include "common/MessageService.h"
#include "common/widgets/ModalDialogs.h"
#include "common/widgets/PrintUnit.h"
#include "common/widgets/ReportTable.h"
#include "common/widgets/WheelGuard.h"
#include "common/widgets/WindowSetup.h"
#include "pages/PageClock.h"
#include "pages/history/ChangeLogReport.h"
#include "shell/ChangeRecording.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString AllWindowsChoice = QStringLiteral("Alle Fenster");


} // namespace

TAenderungForm *ShowChangeLogCommand(QWidget *parent)
{
    // The QPointer turns null when the window is destroyed, so across calls it refers to the
    // window still open, if there is one.
    static QPointer<TAenderungForm> open;
    if (!ProgramChangeLog())
        return nullptr;
    return ShowReportWindow(open, parent);
}

TAenderungForm::TAenderungForm(QWidget *parent) : QDialog(parent)
{
    SetUpWindow(this, "AenderungForm", QStringLiteral("Änderungsprotokoll"));
    auto *layout = new QVBoxLayout(this);

    const ReportHead head = MakeReportHead(this, layout);
    StaticText1 = head.text;
    ComboBox1 = head.windows;
    ComboBox2 = AddStretchFilter(this, head);

    Grid1 = MakeReportTable(this, ChangeLogColumns(), QStringLiteral("Änderungen"));
    layout->addWidget(Grid1, 1);

    const ReportButtons buttons = MakeReportButtons(this);
    Button4 = buttons.print;
    Button5 = buttons.csv;
    connect(Button4, &QPushButton::clicked, this, &TAenderungForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TAenderungForm::Button5Click);
    layout->addLayout(buttons.row);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TAenderungForm::Refresh);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TAenderungForm::Refresh);
    // Only a present log can announce new changes; without one the window keeps what it first
    // read.
    if (ChangeRecording *log = ProgramChangeLog())
        connect(log, &ChangeRecording::changesAdded, this, &TAenderungForm::Refresh);
    GuardWheelTurns(this);
    // Refresh runs only after every widget exists, since it writes to StaticText1, Grid1 and both
    // buttons.
    Refresh();
    SizeReportDialog(this, QSize(1000, 520));
}

ChangeFilter TAenderungForm::filter() const
{
    ChangeFilter filter;
    filter.limit = ReportListedAtMost;
    // Index 0 is the all-windows entry, so only a later choice narrows the query to one window.
    if (ComboBox1->currentIndex() > 0)
        filter.window = ComboBox1->currentText();
    filter.from = StretchStart(ComboBox2, PageNow());
    return filter;
}

QString TAenderungForm::selection() const
{
    // The heading of a printout: with no window chosen it reads "Alle Fenster, " followed by the
    // stretch box's text.
    return QStringLiteral("%1, %2").arg(ComboBox1->currentIndex() > 0 ? ComboBox1->currentText() : AllWindowsChoice,
                                        ComboBox2->currentText());
}

void TAenderungForm::fillWindowList()
{
    ChangeRecording *log = ProgramChangeLog();
    RefillFilter(ComboBox1, AllWindowsChoice, log ? log->store().changeWindows() : QStringList());
}

void TAenderungForm::Refresh()
{
    // The window list is refilled before filter() reads ComboBox1, so the query uses the choice as
    // it stands after the refill.
    fillWindowList();
    ChangeRecording *log = ProgramChangeLog();
    // m_listed keeps the records behind the grid; printing and CSV export work from it rather than
    // from a fresh read.
    m_listed = log ? log->store().changes(filter()) : QList<ChangeRecord>();
    QList<QStringList> rows;
    rows.reserve(m_listed.size());
    for (const ChangeRecord &change : m_listed)
        rows.append(ChangeLogCells(change));
    ShowReportRows(Grid1, rows);
    QString text;
    // A missing log takes precedence over a store error, and only a working store reports the
    // count.
    if (!log)
        text = QStringLiteral("Es wird kein Änderungsprotokoll geführt.");
    else if (!log->store().ok())
        text = log->store().error();
    else
        text = ListedText(m_listed.size(), ReportListedAtMost, QStringLiteral("Änderung"), QStringLiteral("Änderungen"));
    StaticText1->setText(text);
    Button4->setEnabled(!m_listed.isEmpty());
    Button5->setEnabled(!m_listed.isEmpty());
}

void TAenderungForm::Button4Click()
{
    PrintJob job = ChangeLogPrintJob(m_listed, selection());
    ShowPrintPreview(job, this);
}

bool TAenderungForm::Button5Click()
{
    return SaveFileAs(this, QStringLiteral("Als CSV speichern"), QStringLiteral("Änderungsprotokoll.csv"),
                      CsvFileFilter(),
                      [this](const QString &path) { return SaveWholeFile(ChangeLogCsv(m_listed), path); });
}
