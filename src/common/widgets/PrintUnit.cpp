/*
 * Connects print jobs to one program-wide QPrinter. Direct printing and screendumps go through
 * printOnPrinter, which uses an installed printer or a PDF file chosen in the set-up and otherwise
 * asks for a PDF file name. The preview dialog renders one page at a time into an image and
 * advances the job's CurrentLine and PageNumber. Also turns field widgets into report text and
 * fills line templates whose {name} or {name:unit} placeholders name fields.
 */
#include "common/widgets/PrintUnit.h"

#include "common/MessageService.h"
#include "common/widgets/ModalDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Created on first use by ProgramPrinter and deleted by a post routine, so set-up choices carry
// over from one print to the next during a run.
QPrinter *g_printer = nullptr;

void releasePrinter()
{
    delete g_printer;
    g_printer = nullptr;
}

bool hasInstalledPrinter(const QPrinter &printer)
{
    // Only a native printer whose name the system still lists counts; an empty or unknown name
    // sends the output to the PDF route.
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty()
           && !QPrinterInfo::printerInfo(printer.printerName()).isNull();
}

QString suggestedPdfName(const QString &title)
{
    QString name = title.trimmed();
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    // Characters forbidden in file names and control characters become '_': the title 'A/B'
    // suggests 'A_B.pdf' in the home folder.
    for (QChar &c : name) {
        if (forbidden.contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    }
    if (name.isEmpty())
        name = QStringLiteral("Ausdruck");
    return QDir::home().filePath(name + QStringLiteral(".pdf"));
}

// Runs `print` on the program's printer. Without an installed printer (and
// no file chosen in the printer set-up) the output goes to a PDF file that
// the user names; the printer is put back as it was afterwards.
PrintResult printOnPrinter(QWidget *parent, const QString &title, const std::function<bool(QPrinter &)> &print)
{
    QPrinter &printer = ProgramPrinter();
    printer.setDocName(title);
    // A file chosen in the printer set-up ("In PDF-Datei drucken"); the
    // set-up offers a folder until a name is typed.
    const QString setUpFile = printer.outputFileName();
    // A trailing slash or an existing folder means no file name was typed yet, so such a setting
    // does not count as chosen.
    const bool chosenFile = printer.outputFormat() == QPrinter::PdfFormat && !setUpFile.isEmpty()
                            && !setUpFile.endsWith(QLatin1Char('/')) && !QFileInfo(setUpFile).isDir();
    if (hasInstalledPrinter(printer) || chosenFile)
        return print(printer) ? PrintResult::Printed : PrintResult::Failed;

    QString file = Dialogs().chooseSaveFile(parent, QStringLiteral("Als PDF-Datei speichern"),
                                            suggestedPdfName(title), QStringLiteral("PDF-Dateien (*.pdf)"));
    // An empty name is the chooser's Cancel: nothing is printed and no message is shown.
    if (file.isEmpty())
        return PrintResult::Cancelled;
    // A name without an extension gets '.pdf', so 'bericht' becomes 'bericht.pdf'; a name with
    // another extension is kept as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pdf");

    // Format and file name are restored after printing, so the next print again looks for the
    // installed printer or the set-up's own file.
    const QPrinter::OutputFormat previousFormat = printer.outputFormat();
    const QString previousFile = printer.outputFileName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    const bool ok = print(printer);
    printer.setOutputFileName(previousFile);
    printer.setOutputFormat(previousFormat);
    return ok ? PrintResult::Printed : PrintResult::Failed;
}

void reportFailure(PrintResult result)
{
    // Cancelled and Printed need no message; only Failed is reported.
    if (result == PrintResult::Failed)
        ShowMessage(MessageKind::Error, QStringLiteral("Drucken nicht möglich"), MessageButtons::Ok);
}

QString fieldTextOf(const QWidget *field)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(field))
        return combo->currentText();
    if (const auto *label = qobject_cast<const QLabel *>(field))
        return label->text();
    // Any other kind of widget gives an empty text.
    return QString();
}

} // namespace

QPrinter &ProgramPrinter()
{
    if (!g_printer) {
        g_printer = new QPrinter(QPrinter::HighResolution);
        // The printer must go before the application does.
        qAddPostRoutine(releasePrinter);
    }
    return *g_printer;
}

PrintResult PrintDirect(const PrintJob &job, QWidget *parent)
{
    const PrintResult result = printOnPrinter(parent, job.Title, [&job](QPrinter &printer) {
        // Zero pages means the device could not be opened or refused a page, and that counts as a
        // failure.
        return PrintDocument(job, printer) > 0;
    });
    reportFailure(result);
    return result;
}

PrintResult Screendump(QWidget *window)
{
    // The window is grabbed before printOnPrinter can open the file chooser, so the chooser never
    // appears in the picture.
    const QImage image = window->grab().toImage();
    const PrintResult result = printOnPrinter(window, window->windowTitle(), [&image](QPrinter &printer) {
        return PrintScreendump(image, printer);
    });
    reportFailure(result);
    return result;
}

void ShowPrintPreview(PrintJob &job, QWidget *parent)
{
    // Runs modally; the form moves the caller's job.CurrentLine and PageNumber through its
    // reference.
    TPrintForm form(job, parent);
    form.exec();
}

QString FieldText(const QWidget *field, const QString &unit)
{
    return FieldTextOf(field->isEnabled(), fieldTextOf(field), unit);
}

QString FieldText(const QWidget *field, const QLabel *unit)
{
    // A missing unit label counts as no unit.
    return FieldText(field, unit ? unit->text() : QString());
}

QString CheckText(const QAbstractButton *box)
{
    return CheckTextOf(box->isEnabled(), box->isChecked());
}

TPrintForm::TPrintForm(PrintJob &job, QWidget *parent)
    : QDialog(parent)
    , m_job(job)
{
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(QStringLiteral("Druckvorschau"));
    setAccessibleName(QStringLiteral("Druckvorschau"));

    auto *toolBar = new QToolBar;
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setAccessibleName(QStringLiteral("Druckvorschau"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action's tool button gets its own object name (the action's name plus 'Button') and the
    // caption as its accessible name.
    auto addAction = [toolBar](const QString &name, const QString &caption) {
        QAction *action = toolBar->addAction(caption);
        action->setObjectName(name);
        QWidget *button = toolBar->widgetForAction(action);
        button->setObjectName(name + QStringLiteral("Button"));
        button->setAccessibleName(caption);
        return action;
    };
    m_nextPage = addAction(QStringLiteral("NaechsteSeite"), QStringLiteral("Nächste Seite"));
    m_setUp = addAction(QStringLiteral("DruckerEinrichten"), QStringLiteral("Drucker einrichten"));
    m_print = addAction(QStringLiteral("Drucken"), QStringLiteral("Drucken"));
    toolBar->addSeparator();
    m_cancel = addAction(QStringLiteral("Abbrechen"), QStringLiteral("Abbrechen"));
    m_nextPage->setShortcut(QKeySequence(Qt::Key_PageDown));
    m_print->setShortcut(QKeySequence::Print);
    connect(m_nextPage, &QAction::triggered, this, &TPrintForm::NaechsteSeiteClick);
    connect(m_setUp, &QAction::triggered, this, &TPrintForm::DruckerEinrichtenClick);
    connect(m_print, &QAction::triggered, this, &TPrintForm::DruckenClick);
    connect(m_cancel, &QAction::triggered, this, &QDialog::reject);

    // The page sits at 20, 20 on its holder; the holder is 40 larger, so the
    // page scrolls with a border all round.
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Seite"));
    m_sheetHolder = new QWidget;
    m_sheetHolder->setObjectName(QStringLiteral("SheetHolder"));
    // Image1 is a child of the holder and in no layout, so its position at 20, 20 holds.
    Image1->setParent(m_sheetHolder);
    Image1->move(20, 20);
    ScrollBox1 = new QScrollArea;
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAccessibleName(QStringLiteral("Seite"));
    ScrollBox1->setWidget(m_sheetHolder);
    // Not resizable: the holder keeps the size that ShowPage gives it, and the scroll area scrolls
    // it.
    ScrollBox1->setWidgetResizable(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(ScrollBox1, 1);

    // The first page must be rendered here, because the window's size is derived from the image.
    ShowPage();

    // The page plus room for the tool bar and border, at most 90 % of the available screen: an 800
    // x 1130 page asks for 860 x 1210.
    QSize wanted = m_image.size() + QSize(60, 80);
    if (const QScreen *s = screen())
        wanted = wanted.boundedTo(s->availableGeometry().size() * 0.9);
    resize(wanted);
}

void TPrintForm::ShowPage()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    // Without a screen, 96 dpi is assumed.
    const double dpiX = s ? s->logicalDotsPerInchX() : 96;
    const double dpiY = s ? s->logicalDotsPerInchY() : 96;
    // The sheet takes the printer's orientation, so the preview is laid out as the printout will
    // be.
    const QSize sheet = PreviewSheetSize(ProgramPrinter().pageLayout().orientation(), dpiX, dpiY);
    // Rendering from CurrentLine and storing the returned next line moves the job forward one page
    // per call.
    int nextLine = m_job.CurrentLine;
    m_image = RenderPreviewPage(m_job, m_job.CurrentLine, m_job.PageNumber, sheet, dpiX, dpiY, &nextLine);
    m_job.CurrentLine = nextLine;

    Image1->setPixmap(QPixmap::fromImage(m_image));
    Image1->resize(m_image.size());
    m_sheetHolder->resize(m_image.size() + QSize(40, 40));
    // Next page is offered only while report lines remain.
    m_nextPage->setEnabled(m_job.CurrentLine < m_job.Lines.size());
}

void TPrintForm::NaechsteSeiteClick()
{
    // On the last page PageNumber must not advance.
    if (m_job.CurrentLine >= m_job.Lines.size())
        return;
    ++m_job.PageNumber;
    ShowPage();
    // Scrolls back to the top-left corner of the new page.
    ScrollBox1->ensureVisible(0, 0);
}

void TPrintForm::DruckerEinrichtenClick()
{
    if (!Dialogs().setUpPrinter(ProgramPrinter(), this))
        return;
    // Orientation and paper may have changed: start again from page 1.
    m_job.CurrentLine = 0;
    m_job.PageNumber = 1;
    ShowPage();
}

void TPrintForm::DruckenClick()
{
    // Prints the whole job from page 1, whatever page the preview shows, and leaves the preview's
    // position alone.
    PrintDirect(m_job, this);
}

namespace {

const QRegularExpression &templatePlaceholder()
{
    // Matches {name} or {name:unit}: group 1 is the field name, group 2 the optional unit, which
    // may be empty, as in {name:}.
    static const QRegularExpression re(QStringLiteral("\\{(\\w+)(?::([^}]*))?\\}"));
    return re;
}

} // namespace

QString RenderPrintTemplate(const QString &line, const std::function<const QWidget *(const QString &)> &field,
                            const std::function<QString(const QString &)> &unit)
{
    QString text;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &m : templatePlaceholder().globalMatch(line)) {
        // Text between placeholders is copied unchanged; from marks the end of the last match.
        text += line.mid(from, m.capturedStart() - from);
        from = m.capturedEnd();
        const QWidget *w = field(m.captured(1));
        // Combo boxes give their current text and check boxes their mark, neither with a unit. An
        // unknown name adds nothing, so its placeholder just disappears.
        if (const auto *c = qobject_cast<const QComboBox *>(w))
            text += c->currentText();
        else if (const auto *b = qobject_cast<const QCheckBox *>(w))
            text += CheckText(b);
        else if (w)
            text += FieldText(w, m.hasCaptured(2) || !unit ? m.captured(2) : unit(m.captured(1)));
    }
    return text + line.mid(from);
}

QList<PrintPlaceholder> PrintTemplatePlaceholders(const QString &line)
{
    QList<PrintPlaceholder> placeholders;
    for (const QRegularExpressionMatch &m : templatePlaceholder().globalMatch(line))
        placeholders.append({m.captured(1), m.hasCaptured(2), m.captured(2)});
    return placeholders;
}
