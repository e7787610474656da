/*
 * Shows the alarm log in a dialog table, narrowed by controller number, source, a text within the
 * message and a stretch of time, and keeps the listed entries for printing and CSV export. The
 * constructor adds the source box and the text edit to the shared report head, then ties all three
 * combo boxes, every edit of the text and the alarm watch's logged signal to Refresh. Refresh
 * refills the controller and source choices from the store, queries it with filter(), fills the
 * grid with lost-message lines set in italics, and sets the status text and the button states.
 */
#include "shell/AlarmProtokollUnit.h"

#include "common/CsvText.h"
#include "common/widgets/PrintUnit.h"
#include "common/widgets/ReportTable.h"
#include "common/widgets/WheelGuard.h"
#include "common/widgets/WindowSetup.h"
#include "pages/PageClock.h"
#include "pages/history/AlarmLogReport.h"
#include "shell/AlarmWatch.h"
#include "shell/ChangeRecording.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString AllControllers = QStringLiteral("Alle Klimacomputer");
const QString AllSources = QStringLiteral("Alle Quellen");

} // namespace

TAlarmProtokollForm *ShowAlarmLogCommand(QWidget *parent)
{
    // Kept across calls and nulled by QPointer once the window is destroyed; unlike the change log
    // window, this one opens even without a log store.
    static QPointer<TAlarmProtokollForm> open;
    return ShowReportWindow(open, parent);
}

TAlarmProtokollForm::TAlarmProtokollForm(QWidget *parent) : QDialog(parent)
{
    SetUpWindow(this, "AlarmProtokollForm", QStringLiteral("Alarmprotokoll"));
    auto *layout = new QVBoxLayout(this);

    const ReportHead head = MakeReportHead(this, layout, QStringLiteral("&Klimacomputer"));
    StaticText1 = head.text;
    ComboBox1 = head.windows;
    auto *sourceLabel = new QLabel(QStringLiteral("&Quelle"), this);
    sourceLabel->setObjectName(QStringLiteral("Label3"));
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->setAccessibleName(QStringLiteral("Quelle"));
    sourceLabel->setBuddy(ComboBox3);
    auto *textLabel = new QLabel(QStringLiteral("&Text"), this);
    textLabel->setObjectName(QStringLiteral("Label4"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Text"));
    Edit1->setPlaceholderText(QStringLiteral("in der Meldung"));
    Edit1->setClearButtonEnabled(true);
    // At least the width of the placeholder in the edit's font, plus 40 pixels.
    Edit1->setMinimumWidth(Edit1->fontMetrics().horizontalAdvance(QStringLiteral("in der Meldung")) + 40);
    textLabel->setBuddy(Edit1);
    head.filterRow->addSpacing(12);
    head.filterRow->addWidget(sourceLabel);
    head.filterRow->addWidget(ComboBox3);
    head.filterRow->addSpacing(12);
    head.filterRow->addWidget(textLabel);
    head.filterRow->addWidget(Edit1, 2);
    ComboBox2 = AddStretchFilter(this, head);

    Grid1 = MakeReportTable(this, AlarmLogColumns(), QStringLiteral("Alarmmeldungen"));
    layout->addWidget(Grid1, 1);

    const ReportButtons buttons = MakeReportButtons(this);
    Button4 = buttons.print;
    Button5 = buttons.csv;
    connect(Button4, &QPushButton::clicked, this, &TAlarmProtokollForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TAlarmProtokollForm::Button5Click);
    layout->addLayout(buttons.row);

    for (QComboBox *box : {ComboBox1, ComboBox2, ComboBox3})
        connect(box, &QComboBox::currentIndexChanged, this, &TAlarmProtokollForm::Refresh);
    // Every keystroke changes the text and so queries the store again.
    connect(Edit1, &QLineEdit::textChanged, this, &TAlarmProtokollForm::Refresh);
    // Without an alarm watch, the list changes only through the filters.
    if (AlarmWatch *watch = ProgramAlarmWatch())
        connect(watch, &AlarmWatch::logged, this, &TAlarmProtokollForm::Refresh);
    GuardWheelTurns(this);
    Refresh();
    SizeReportDialog(this, QSize(1000, 520));
}

AlarmFilter TAlarmProtokollForm::filter() const
{
    AlarmFilter filter;
    filter.limit = ReportListedAtMost;
    if (ComboBox1->currentIndex() > 0)
        filter.controller = ComboBox1->currentText().toInt();
    if (ComboBox3->currentIndex() > 0)
        filter.source = ComboBox3->currentText();
    // Surrounding blanks are dropped, so a text of only spaces filters the same as an empty one.
    filter.text = Edit1->text().trimmed();
    filter.from = StretchStart(ComboBox2, PageNow());
    return filter;
}

QString TAlarmProtokollForm::selection() const
{
    // The print heading, e.g. "Klimacomputer 3", then the source box's current text, then the text
    // part only when one was typed, and last the stretch text.
    QStringList parts{ComboBox1->currentIndex() > 0 ? QStringLiteral("Klimacomputer %1").arg(ComboBox1->currentText())
                                                    : AllControllers,
                      ComboBox3->currentText()};
    if (!Edit1->text().trimmed().isEmpty())
        parts.append(QStringLiteral("Text „%1“").arg(Edit1->text().trimmed()));
    parts.append(ComboBox2->currentText());
    return parts.join(QStringLiteral(", "));
}

void TAlarmProtokollForm::fillChoices()
{
    HistoryStore *store = ProgramLogStore();
    QStringList controllers;
    QStringList sources;
    if (store) {
        // Controller numbers become text here, so the box can list them and filter() can parse
        // them back.
        for (const int number : store->alarmControllers())
            controllers.append(QString::number(number));
        sources = store->alarmSources();
    }
    RefillFilter(ComboBox1, AllControllers, controllers);
    RefillFilter(ComboBox3, AllSources, sources);
}

void TAlarmProtokollForm::Refresh()
{
    // The choices are refilled first, so that filter() reads the boxes after the refill.
    fillChoices();
    HistoryStore *store = ProgramLogStore();
    m_listed = store ? store->alarms(filter()) : QList<AlarmLogEntry>();
    QList<QStringList> rows;
    rows.reserve(m_listed.size());
    for (const AlarmLogEntry &entry : m_listed)
        rows.append(AlarmLogCells(entry));
    ShowReportRows(Grid1, rows);
    // The log's own lines stand out from the messages.
    for (qsizetype row = 0; row < m_listed.size(); ++row) {
        if (!m_listed[row].gap())
            continue;
        for (int column = 0; column < Grid1->columnCount(); ++column) {
            QTableWidgetItem *item = Grid1->item(int(row), column);
            QFont font = item->font();
            font.setItalic(true);
            item->setFont(font);
        }
    }
    // Column widths are fitted after the fonts change, so the italic rows are measured too.
    Grid1->resizeColumnsToContents();
    QString text;
    // A missing store takes precedence over a store error; only a working store reports the count,
    // given together with ReportListedAtMost.
    if (!store)
        text = QStringLiteral("Es wird kein Alarmprotokoll geführt.");
    else if (!store->ok())
        text = store->error();
    else
        text = ListedText(m_listed.size(), ReportListedAtMost, QStringLiteral("Meldung"), QStringLiteral("Meldungen"));
    StaticText1->setText(text);
    // Print and CSV stay disabled while nothing is listed.
    Button4->setEnabled(!m_listed.isEmpty());
    Button5->setEnabled(!m_listed.isEmpty());
}

void TAlarmProtokollForm::Button4Click()
{
    PrintJob job = AlarmLogPrintJob(m_listed, selection());
    ShowPrintPreview(job, this);
}

bool TAlarmProtokollForm::Button5Click()
{
    return SaveFileAs(this, QStringLiteral("Als CSV speichern"), QStringLiteral("Alarmprotokoll.csv"), CsvFileFilter(),
                      [this](const QString &path) { return SaveWholeFile(AlarmLogCsv(m_listed), path); });
}
