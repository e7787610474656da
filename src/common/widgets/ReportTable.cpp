/*
 * Builds the parts the report dialogs share: a head with a wrapped text and a filter row, an
 * optional time-stretch filter, a read-only table and a closing row of buttons, each with object
 * and accessible names. A window calls MakeReportHead first, because AddStretchFilter and the
 * window's own filters append to the returned filterRow. StretchStart reads the stretch combo
 * through the same Stretches table that filled it. Saving asks for a path, then calls the caller's
 * write function, which returns an error text; this runs either on the calling thread or on a
 * thread of its own.
 */
#include "common/widgets/ReportTable.h"

#include "common/MessageService.h"
#include "common/widgets/ModalDialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <QThread>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

QPushButton *NamedButton(QWidget *parent, const QString &text, const char *name, const QString &accessible)
{
    // The accessible name is passed separately, so a caption such as "Drucken…" is read without
    // its ellipsis.
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(accessible);
    return button;
}

// The stretches of time to choose from: their words and days back from
// today (0: all).
struct Stretch
{
    const char16_t *text;
    int days;
};
// AddStretchFilter adds these entries in this order, and StretchStart indexes this array by the
// combo's current index. Reordering or inserting here therefore changes both together.
constexpr Stretch Stretches[] = {
    {u"Gesamter Zeitraum", 0},
    {u"Heute", 1},
    {u"Letzte 7 Tage", 7},
    {u"Letzte 30 Tage", 30},
    {u"Letztes Jahr", 365},
};

} // namespace

ReportHead MakeReportHead(QDialog *dialog, QVBoxLayout *layout, const QString &firstFilter)
{
    ReportHead head;
    head.text = new QLabel(dialog);
    head.text->setObjectName(QStringLiteral("StaticText1"));
    head.text->setWordWrap(true);
    layout->addWidget(head.text);
    head.filterRow = new QHBoxLayout;
    auto *label = new QLabel(firstFilter, dialog);
    label->setObjectName(QStringLiteral("Label1"));
    head.windows = new QComboBox(dialog);
    head.windows->setObjectName(QStringLiteral("ComboBox1"));
    // The screen-reader name is the label text without its mnemonic ampersand: "&Fenster" becomes
    // "Fenster".
    head.windows->setAccessibleName(QString(firstFilter).remove(u'&'));
    label->setBuddy(head.windows);
    head.filterRow->addWidget(label);
    // Stretch factor 1 gives this combo the row's spare width; filters added later keep their size
    // hints.
    head.filterRow->addWidget(head.windows, 1);
    layout->addLayout(head.filterRow);
    return head;
}

QComboBox *AddStretchFilter(QDialog *dialog, const ReportHead &head)
{
    auto *label = new QLabel(QStringLiteral("&Zeitraum"), dialog);
    label->setObjectName(QStringLiteral("Label2"));
    auto *stretch = new QComboBox(dialog);
    stretch->setObjectName(QStringLiteral("ComboBox2"));
    stretch->setAccessibleName(QStringLiteral("Zeitraum"));
    for (const Stretch &s : Stretches)
        stretch->addItem(QString::fromUtf16(s.text));
    label->setBuddy(stretch);
    head.filterRow->addSpacing(12);
    head.filterRow->addWidget(label);
    head.filterRow->addWidget(stretch);
    return stretch;
}

qint64 StretchStart(const QComboBox *stretch, const QDateTime &now)
{
    // The clamp maps index -1 (an empty combo or no current item) to entry 0, "Gesamter Zeitraum",
    // so the result is 0.
    const int days = Stretches[std::clamp(stretch->currentIndex(), 0, int(std::size(Stretches)) - 1)].days;
    // Today counts as one of the days. "Heute" (1) starts at today's midnight, and "Letzte 7 Tage"
    // starts at midnight six days back, so on a Friday it spans Saturday to Friday.
    return days > 0 ? now.date().addDays(1 - days).startOfDay().toSecsSinceEpoch() : 0;
}

QString ListedText(qsizetype count, qsizetype most, const QString &one, const QString &many)
{
    if (count == 0)
        return QStringLiteral("Keine %1.").arg(many);
    // Reaching `most` means the list was cut at the limit: count 10000 with most 10000 gives "Die
    // neuesten 10000 Änderungen."
    if (count >= most)
        return QStringLiteral("Die neuesten %1 %2.").arg(count).arg(many);
    // The singular `one` is used only for exactly one item.
    return count == 1 ? QStringLiteral("1 %1.").arg(one) : QStringLiteral("%1 %2.").arg(count).arg(many);
}

void RefillFilter(QComboBox *filter, const QString &all, const QStringList &items)
{
    // Index 0 is the `all` item, so only a real choice is remembered; an empty string means "all"
    // again.
    const QString chosen = filter->currentIndex() > 0 ? filter->currentText() : QString();
    // Blocking signals keeps clear() and the refill from emitting index changes for the states in
    // between, and for the restored index too.
    const QSignalBlocker quiet(filter);
    filter->clear();
    filter->addItem(all);
    filter->addItems(items);
    // findText gives -1 when the old choice is no longer listed; max turns that into 0, the `all`
    // item.
    filter->setCurrentIndex(chosen.isEmpty() ? 0 : std::max(0, filter->findText(chosen, Qt::MatchExactly)));
}

void SizeReportDialog(QDialog *dialog, QSize wanted)
{
    // With no screen the wanted size is used as is. Example: 1200×900 wanted on a 1280×720
    // available area is bounded to 1152×648.
    if (const QScreen *screen = dialog->screen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 0.9);
    dialog->resize(wanted);
}

void ShowReportRows(QTableWidget *table, const QList<QStringList> &rows)
{
    // Clearing to zero rows first drops every old item, so cells a shorter new row lacks are not
    // left over from before.
    table->setRowCount(0);
    table->setRowCount(int(rows.size()));
    for (qsizetype row = 0; row < rows.size(); ++row) {
        for (qsizetype column = 0; column < rows[row].size(); ++column)
            table->setItem(int(row), int(column), new QTableWidgetItem(rows[row][column]));
    }
    // Columns are fitted only after every cell is set, so the widest text counts.
    table->resizeColumnsToContents();
}

QTableWidget *MakeReportTable(QWidget *parent, const QStringList &columns, const QString &accessibleName)
{
    auto *table = new QTableWidget(0, int(columns.size()), parent);
    table->setObjectName(QStringLiteral("Grid1"));
    table->setAccessibleName(accessibleName);
    table->setHorizontalHeaderLabels(columns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->verticalHeader()->setObjectName(QStringLiteral("Header2"));
    table->verticalHeader()->setAccessibleName(QStringLiteral("Zeilen"));
    table->horizontalHeader()->setObjectName(QStringLiteral("Header1"));
    table->horizontalHeader()->setAccessibleName(QStringLiteral("Spalten"));
    // The table's corner button (select all), hidden with the row heads.
    for (QAbstractButton *corner : table->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        corner->setObjectName(QStringLiteral("Button2"));
        corner->setAccessibleName(QStringLiteral("Alle auswählen"));
    }
    return table;
}

ReportButtons MakeReportButtons(QDialog *dialog, const QList<QPushButton *> &before)
{
    ReportButtons buttons;
    buttons.row = new QHBoxLayout;
    // The leading stretch pushes all the buttons to the right edge.
    buttons.row->addStretch(1);
    for (QPushButton *button : before)
        buttons.row->addWidget(button);
    buttons.print = NamedButton(dialog, QStringLiteral("Drucken…"), "Button4", QStringLiteral("Drucken"));
    buttons.csv = NamedButton(dialog, QStringLiteral("Als CSV speichern…"), "Button5", QStringLiteral("Als CSV speichern"));
    QPushButton *close = NamedButton(dialog, QStringLiteral("Schließen"), "Button1", QStringLiteral("Schließen"));
    // Only Close is connected here; the window connects print and csv itself.
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons.row->addWidget(buttons.print);
    buttons.row->addWidget(buttons.csv);
    buttons.row->addWidget(close);
    return buttons;
}

bool SaveFileAs(QWidget *parent, const QString &caption, const QString &suggestedName, const QString &filter,
                const std::function<QString(const QString &path)> &write)
{
    const QString path = Dialogs().chooseSaveFile(parent, caption, suggestedName, filter);
    // An empty path means the chooser was cancelled: nothing is written and no box is shown.
    if (path.isEmpty())
        return false;
    const QString error = write(path);
    if (!error.isEmpty()) {
        ShowMessage(MessageKind::Error, error);
        return false;
    }
    return true;
}

bool SaveFileInBackground(QWidget *parent, const QString &caption, const QString &suggestedName,
                          const QString &filter, const std::function<QString(const QString &path)> &write,
                          const std::function<void(bool written)> &done)
{
    const QString path = Dialogs().chooseSaveFile(parent, caption, suggestedName, filter);
    if (path.isEmpty())
        return false;
    // Shared so that the worker lambda and the finished handler can both hold the error text after
    // this function returns. The worker sets it before finished is emitted, and the handler reads
    // it afterwards.
    auto error = std::make_shared<QString>();
    QThread *thread = QThread::create([write, path, error] { *error = write(path); });
    thread->setObjectName(QStringLiteral("SaveFile"));
    // With `parent` as the context object, the handler runs on parent's thread, and the connection
    // is dropped if parent is destroyed first.
    QObject::connect(thread, &QThread::finished, parent, [error, done] {
        if (!error->isEmpty())
            ShowMessage(MessageKind::Error, *error);
        if (done)
            done(error->isEmpty());
    });
    // The thread object deletes itself once it has finished, so the caller keeps no pointer to it.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    // True means only that a file was chosen and writing began; the outcome reaches `done`.
    return true;
}

QString CsvFileFilter()
{
    return QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)");
}
