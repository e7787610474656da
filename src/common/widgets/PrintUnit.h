#pragma once

#include "common/PrintLayout.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class QAction;
class QAbstractButton;
class QLabel;
class QPrinter;
class QScrollArea;
class QWidget;

// The printer of the whole run: the printer set-up of the preview changes
// it, and every printout and screendump goes to it.
QPrinter &ProgramPrinter();

enum class PrintResult { Printed, Cancelled, Failed };

// Prints the whole job on the program's printer. Without an installed
// printer the job goes into a PDF file whose name the user chooses.
PrintResult PrintDirect(const PrintJob &job, QWidget *parent);

// Prints the window's image scaled to fit a landscape page; the printer's
// orientation is restored afterwards. Same PDF fallback as PrintDirect.
PrintResult Screendump(QWidget *window);

// Shows the preview dialog modally.
void ShowPrintPreview(PrintJob &job, QWidget *parent);

// Report texts of the page controls (see FieldTextOf and CheckTextOf).
// `field` is an edit field, a combo box or a static text.
QString FieldText(const QWidget *field, const QString &unit);
QString FieldText(const QWidget *field, const QLabel *unit);
QString CheckText(const QAbstractButton *box);

// A printout line written as a template: "{Edit12}" stands for the report
// text of field Edit12 with its unit, "{ComboBox1}" for a combo box's text,
// "{CheckBox3}" for a check box's mark ("X"). `field` finds a control by its
// name, `unit` a field's unit ("sek"; empty for none). A control whose unit
// nothing describes may give it in the line: "{Edit12:sek}".
QString RenderPrintTemplate(const QString &line, const std::function<const QWidget *(const QString &)> &field,
                            const std::function<QString(const QString &)> &unit = {});
// The placeholders of a template line: the control's name and whether the
// line gives a unit, and which.
struct PrintPlaceholder
{
    QString field;
    bool givesUnit = false;
    QString unit;
};
QList<PrintPlaceholder> PrintTemplatePlaceholders(const QString &line);

// The print preview "Druckvorschau": one page image at a time on a scrolling
// area, under a tool bar with "Nächste Seite", "Drucker einrichten",
// "Drucken" and "Abbrechen".
class TPrintForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPrintForm(PrintJob &job, QWidget *parent = nullptr);

    // Lays out the page for the job's CurrentLine into a fresh page image
    // and moves CurrentLine past it.
    void ShowPage();

    void NaechsteSeiteClick();     // the next page; enabled only while lines remain
    void DruckerEinrichtenClick(); // printer set-up, then again from page 1
    void DruckenClick();           // prints the whole job

    const QImage &PageImage() const { return m_image; }
    QAction *NaechsteSeite() const { return m_nextPage; }

private:
    PrintJob &m_job;
    QImage m_image;
    QAction *m_nextPage = nullptr;
    QAction *m_setUp = nullptr;
    QAction *m_print = nullptr;
    QAction *m_cancel = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *m_sheetHolder = nullptr;
    QLabel *Image1 = nullptr;
};
