#include "shell/AenderungUnit.h"

#include "common/CsvText.h"
#include "common/MessageService.h"
#include "common/widgets/ModalDialogs.h"
#include "common/widgets/PrintUnit.h"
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
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString AllWindowsChoice = QStringLiteral("Alle Fenster");

// The stretches of time to choose from: their words and days back from today
// (0: all).
struct Stretch
{
    const char16_t *text;
    int days;
};
constexpr Stretch Stretches[] = {
    {u"Gesamter Zeitraum", 0},
    {u"Heute", 1},
    {u"Letzte 7 Tage", 7},
    {u"Letzte 30 Tage", 30},
    {u"Letztes Jahr", 365},
};

// The most a window lists; the print and the file take what it lists.
constexpr int ListedAtMost = 10000;

} // namespace

TAenderungForm *ShowChangeLogCommand(QWidget *parent)
{
    static QPointer<TAenderungForm> open;
    if (!ProgramChangeLog())
        return nullptr;
    if (!open) {
        open = new TAenderungForm(parent);
        open->setAttribute(Qt::WA_DeleteOnClose);
    }
    open->Refresh();
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

TAenderungForm::TAenderungForm(QWidget *parent) : QDialog(parent)
{
    SetUpWindow(this, "AenderungForm", QStringLiteral("Änderungsprotokoll"));
    auto *layout = new QVBoxLayout(this);

    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);
    layout->addWidget(StaticText1);

    auto *filterRow = new QHBoxLayout;
    auto *windowLabel = new QLabel(QStringLiteral("&Fenster"), this);
    windowLabel->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("Fenster"));
    windowLabel->setBuddy(ComboBox1);
    auto *stretchLabel = new QLabel(QStringLiteral("&Zeitraum"), this);
    stretchLabel->setObjectName(QStringLiteral("Label2"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setAccessibleName(QStringLiteral("Zeitraum"));
    for (const Stretch &stretch : Stretches)
        ComboBox2->addItem(QString::fromUtf16(stretch.text));
    stretchLabel->setBuddy(ComboBox2);
    filterRow->addWidget(windowLabel);
    filterRow->addWidget(ComboBox1, 1);
    filterRow->addSpacing(12);
    filterRow->addWidget(stretchLabel);
    filterRow->addWidget(ComboBox2);
    layout->addLayout(filterRow);

    const QStringList columns = ChangeLogColumns();
    Grid1 = new QTableWidget(0, int(columns.size()), this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setAccessibleName(QStringLiteral("Änderungen"));
    Grid1->setHorizontalHeaderLabels(columns);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->verticalHeader()->hide();
    Grid1->verticalHeader()->setObjectName(QStringLiteral("Header2"));
    Grid1->verticalHeader()->setAccessibleName(QStringLiteral("Zeilen"));
    Grid1->horizontalHeader()->setObjectName(QStringLiteral("Header1"));
    Grid1->horizontalHeader()->setAccessibleName(QStringLiteral("Spalten"));
    for (QAbstractButton *corner : Grid1->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        corner->setObjectName(QStringLiteral("Button2"));
        corner->setAccessibleName(QStringLiteral("Alle auswählen"));
    }
    layout->addWidget(Grid1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Button4 = new QPushButton(QStringLiteral("Drucken…"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setAccessibleName(QStringLiteral("Drucken"));
    connect(Button4, &QPushButton::clicked, this, &TAenderungForm::Button4Click);
    buttons->addWidget(Button4);
    Button5 = new QPushButton(QStringLiteral("Als CSV speichern…"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setAccessibleName(QStringLiteral("Als CSV speichern"));
    connect(Button5, &QPushButton::clicked, this, &TAenderungForm::Button5Click);
    buttons->addWidget(Button5);
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("Button1"));
    close->setAccessibleName(QStringLiteral("Schließen"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TAenderungForm::Refresh);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TAenderungForm::Refresh);
    if (ChangeRecording *log = ProgramChangeLog())
        connect(log, &ChangeRecording::changesAdded, this, &TAenderungForm::Refresh);
    GuardWheelTurns(this);
    Refresh();
    QSize wanted(1000, 520);
    if (const QScreen *screen = this->screen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(wanted);
}

ChangeFilter TAenderungForm::filter() const
{
    ChangeFilter filter;
    filter.limit = ListedAtMost;
    if (ComboBox1->currentIndex() > 0)
        filter.window = ComboBox1->currentText();
    const int days = Stretches[std::clamp(ComboBox2->currentIndex(), 0, int(std::size(Stretches)) - 1)].days;
    if (days > 0)
        filter.from = PageNow().date().addDays(1 - days).startOfDay().toSecsSinceEpoch();
    return filter;
}

QString TAenderungForm::selection() const
{
    return QStringLiteral("%1, %2").arg(ComboBox1->currentIndex() > 0 ? ComboBox1->currentText() : AllWindowsChoice,
                                        ComboBox2->currentText());
}

void TAenderungForm::fillWindowList()
{
    ChangeRecording *log = ProgramChangeLog();
    const QString chosen = ComboBox1->currentIndex() > 0 ? ComboBox1->currentText() : QString();
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItem(AllWindowsChoice);
    if (log)
        ComboBox1->addItems(log->store().changeWindows());
    ComboBox1->setCurrentIndex(chosen.isEmpty() ? 0 : std::max(0, ComboBox1->findText(chosen, Qt::MatchExactly)));
}

void TAenderungForm::Refresh()
{
    fillWindowList();
    ChangeRecording *log = ProgramChangeLog();
    m_listed = log ? log->store().changes(filter()) : QList<ChangeRecord>();
    Grid1->setRowCount(0);
    Grid1->setRowCount(int(m_listed.size()));
    for (qsizetype row = 0; row < m_listed.size(); ++row) {
        const QStringList cells = ChangeLogCells(m_listed[row]);
        for (qsizetype column = 0; column < cells.size(); ++column)
            Grid1->setItem(int(row), int(column), new QTableWidgetItem(cells[column]));
    }
    Grid1->resizeColumnsToContents();
    QString text;
    if (!log)
        text = QStringLiteral("Es wird kein Änderungsprotokoll geführt.");
    else if (!log->store().ok())
        text = log->store().error();
    else if (m_listed.isEmpty())
        text = QStringLiteral("Keine Änderungen.");
    else if (m_listed.size() >= ListedAtMost)
        text = QStringLiteral("Die neuesten %1 Änderungen.").arg(m_listed.size());
    else
        text = m_listed.size() == 1 ? QStringLiteral("1 Änderung.") : QStringLiteral("%1 Änderungen.").arg(m_listed.size());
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
    const QString path = Dialogs().chooseSaveFile(this, QStringLiteral("Als CSV speichern"),
                                                  QStringLiteral("Änderungsprotokoll.csv"),
                                                  QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)"));
    if (path.isEmpty())
        return false;
    const QString error = SaveWholeFile(ChangeLogCsv(m_listed), path);
    if (!error.isEmpty()) {
        ShowMessage(MessageKind::Error, error);
        return false;
    }
    return true;
}
