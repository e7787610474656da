#pragma once

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QPushButton;
class QTableWidget;
class QWidget;

// What the report windows share ("Einstellungen vergleichen",
// "Änderungsprotokoll", "Verlauf"): their table, their row of buttons and
// saving a file where the user says.

// The head of a report dialog, added to `layout`: what it lists (StaticText1,
// wrapped) and the row of its filters, which starts with `firstFilter`
// ("&Fenster"; Label1, ComboBox1, taking the row's room); the window adds
// its own filters to the row.
struct ReportHead
{
    QLabel *text = nullptr;
    QComboBox *windows = nullptr;
    QHBoxLayout *filterRow = nullptr;
};
ReportHead MakeReportHead(QDialog *dialog, QVBoxLayout *layout, const QString &firstFilter = QStringLiteral("&Fenster"));

// The choice of a stretch of time back from today, "&Zeitraum" (Label2,
// ComboBox2): "Gesamter Zeitraum", "Heute", "Letzte 7 Tage", "Letzte 30
// Tage", "Letztes Jahr", added to a head's filter row.
QComboBox *AddStretchFilter(QDialog *dialog, const ReportHead &head);
// Where the chosen stretch begins (UTC seconds) when it is `now`; 0: all.
qint64 StretchStart(const QComboBox *stretch, const QDateTime &now);

// The most a report dialog lists; its printout and file take what it lists.
constexpr int ReportListedAtMost = 10000;

// What a report dialog says of how much it lists: "Keine Änderungen.",
// "1 Änderung.", "12 Änderungen.", or "Die neuesten 10000 Änderungen." when
// the list stopped at `most` (`one` and `many` name what is listed).
QString ListedText(qsizetype count, qsizetype most, const QString &one, const QString &many);

// Fills a filter's list anew: `all` first, then `items`; the choice made
// stays where the new list still has it, else "all".
void RefillFilter(QComboBox *filter, const QString &all, const QStringList &items);

// Gives a report dialog the size it wants, inside nine tenths of its screen.
void SizeReportDialog(QDialog *dialog, QSize wanted);

// A report window of the menu: opened on the first call (deleted when it is
// closed), brought to the front with its list read again on every call.
template<typename Form>
Form *ShowReportWindow(QPointer<Form> &open, QWidget *parent)
{
    if (!open) {
        open = new Form(parent);
        open->setAttribute(Qt::WA_DeleteOnClose);
    }
    open->Refresh();
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

// Shows `rows` in a report table, a row of cells each, the columns fitted.
void ShowReportRows(QTableWidget *table, const QList<QStringList> &rows);

// A table of what a window lists: read only, whole rows chosen, no row heads;
// its parts named for a screen reader (Grid1, its heads Header1 and Header2,
// the corner button Button2).
QTableWidget *MakeReportTable(QWidget *parent, const QStringList &columns, const QString &accessibleName);

// The row of buttons a report dialog ends with, to the right: `before` (the
// window's own), "Drucken…" (Button4), "Als CSV speichern…" (Button5) and
// "Schließen" (Button1, which closes the dialog).
struct ReportButtons
{
    QHBoxLayout *row = nullptr;
    QPushButton *print = nullptr;
    QPushButton *csv = nullptr;
};
ReportButtons MakeReportButtons(QDialog *dialog, const QList<QPushButton *> &before = {});

// Asks where to save (the chooser's caption, the name it suggests, its
// filter), then `write`s there: an empty text, or why the file could not be
// written, which a box says. True when written.
bool SaveFileAs(QWidget *parent, const QString &caption, const QString &suggestedName, const QString &filter,
                const std::function<QString(const QString &path)> &write);

// SaveFileAs for a file that takes long to write (a year of history):
// `write` runs on a thread of its own while the windows go on, so it must
// touch no widget. `done(written)` comes on the parent's thread when it has
// ended, after the box with its error, and not at all once the parent is
// gone. False when no file was chosen (then `done` does not come).
bool SaveFileInBackground(QWidget *parent, const QString &caption, const QString &suggestedName,
                          const QString &filter, const std::function<QString(const QString &path)> &write,
                          const std::function<void(bool written)> &done);

// The filter of a CSV file's chooser.
QString CsvFileFilter();
