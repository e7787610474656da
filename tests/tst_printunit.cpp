// The print preview dialog, direct printing without a printer, the
// screendump and the report texts of page controls.
#include "common/widgets/PrintUnit.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The preview sheet is A4 at the screen's resolution; the offscreen screen
// has 96 dpi, where a page holds 73 lines under title and header.
constexpr int LinesPerPreviewPage = 73;

PrintJob reportJob(int lines)
{
    PrintJob job;
    job.Title = QStringLiteral("Kessel 1");
    job.FooterText = QStringLiteral("Klimacomputer");
    job.HeaderLine = QStringLiteral("|BEinstellung|BWert");
    job.ColumnStops = {20, 65, 110, 155};
    for (int i = 1; i <= lines; ++i)
        job.Lines.append(QStringLiteral("|NVorlauf %1|B%1 °C").arg(i));
    return job;
}

int pdfPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

} // namespace

class TestPrintUnit : public QObject
{
    Q_OBJECT

private slots:
    // ProgramPrinter() is shared by every slot. init runs before each one and resets it to
    // portrait with no output file, so one slot's set-up or file choice does not reach the next.
    void init()
    {
        ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
        ProgramPrinter().setOutputFileName(QString());
    }

    void previewTurnsThePages()
    {
        // One line more than a preview page holds, so the report spans exactly two pages.
        PrintJob job = reportJob(LinesPerPreviewPage + 1);
        TPrintForm form(job);
        QCOMPARE(form.windowTitle(), QStringLiteral("Druckvorschau"));
        QCOMPARE(form.PageImage().size(), QSize(794, 1123));
        // Building the form lays out page one and writes the following start line and the page
        // number back into job.
        QCOMPARE(job.CurrentLine, LinesPerPreviewPage);
        QCOMPARE(job.PageNumber, 1);
        QVERIFY(form.NaechsteSeite()->isEnabled());

        form.NaechsteSeite()->trigger();
        QCOMPARE(job.PageNumber, 2);
        QCOMPARE(job.CurrentLine, LinesPerPreviewPage + 1);
        // After the last line has been shown, the next-page action turns itself off.
        QVERIFY(!form.NaechsteSeite()->isEnabled());
    }

    void fullPageHasNoNextPage_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("title only") << 0;
        // Exactly 73 lines fill page one with nothing left over, so there is still no next page.
        QTest::newRow("one page full") << LinesPerPreviewPage;
    }
    void fullPageHasNoNextPage()
    {
        QFETCH(int, lines);
        PrintJob job = reportJob(lines);
        TPrintForm form(job);
        QVERIFY(!form.NaechsteSeite()->isEnabled());
        QCOMPARE(job.PageNumber, 1);
    }

    void printerSetUpStartsAgain()
    {
        ScriptedDialogs dialogs;
        PrintJob job = reportJob(LinesPerPreviewPage + 1);
        TPrintForm form(job);
        form.NaechsteSeite()->trigger();

        // Cancelling the set-up dialog leaves the preview on page 2.
        dialogs.setUpAnswer = false; // Cancel changes nothing
        form.findChild<QAction *>("DruckerEinrichten")->trigger();
        QCOMPARE(dialogs.setUpCalls, 1);
        QCOMPARE(job.PageNumber, 2);

        dialogs.setUpAnswer = true;
        dialogs.setUp = [](QPrinter &printer) { printer.setPageOrientation(QPageLayout::Landscape); };
        form.findChild<QAction *>("DruckerEinrichten")->trigger();
        // An accepted set-up lays the report out again from page 1 on the new sheet, whose size
        // swaps to landscape.
        QCOMPARE(job.PageNumber, 1);
        QCOMPARE(form.PageImage().size(), QSize(1123, 794));
        QVERIFY(job.CurrentLine < LinesPerPreviewPage); // fewer lines on a landscape sheet
        QVERIFY(form.NaechsteSeite()->isEnabled());
    }

    void printWithoutPrinterWritesPdf()
    {
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        QTemporaryDir dir;
        PrintJob job = reportJob(200);
        TPrintForm form(job);
        const int shownLine = job.CurrentLine;

        // The answer has no extension; the written file is kessel.pdf, so ".pdf" is added.
        dialogs.fileAnswer = dir.filePath(QStringLiteral("kessel"));
        form.findChild<QAction *>("Drucken")->trigger();
        QCOMPARE(dialogs.fileCalls, 1);
        // The file chooser is offered the report's title as the file name.
        QVERIFY(dialogs.lastFileStart.endsWith(QStringLiteral("Kessel 1.pdf")));
        const QString written = dir.filePath(QStringLiteral("kessel.pdf"));
        QVERIFY(QFile::exists(written));
        // The 200 lines fill three pages.
        QCOMPARE(pdfPageCount(written), 3);
        QCOMPARE(job.CurrentLine, shownLine); // the preview stays on its page
        // The printer is as it was: the next printout asks again.
        QVERIFY(ProgramPrinter().outputFileName().isEmpty());

        dialogs.fileAnswer.clear(); // Cancel in the file chooser: nothing printed, nothing said
        // An empty answer means Cancel: the result is Cancelled, and no message is shown.
        QCOMPARE(PrintDirect(job, &form), PrintResult::Cancelled);
        QCOMPARE(dialogs.fileCalls, 2);
        QVERIFY(messages.shown().isEmpty());
    }

    void fileChosenInPrinterSetUp_data()
    {
        QTest::addColumn<QString>("setUpName");
        QTest::addColumn<bool>("asked");
        QTest::newRow("a file: printed there") << "setup.pdf" << false;
        QTest::newRow("only a folder: asked for a name") << "" << true;
    }
    void fileChosenInPrinterSetUp()
    {
        QFETCH(QString, setUpName);
        QFETCH(bool, asked);
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        // An empty name leaves the bare temporary folder as the output name, which does not count
        // as a file, so the user is asked for one.
        const QString setUpFile = dir.filePath(setUpName);
        // The output format and file are set as a printer set-up dialog would leave them.
        ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
        ProgramPrinter().setOutputFileName(setUpFile);
        dialogs.fileAnswer = dir.filePath(QStringLiteral("asked.pdf"));
        QCOMPARE(PrintDirect(reportJob(3), nullptr), PrintResult::Printed);
        QCOMPARE(dialogs.fileCalls, asked ? 1 : 0);
        QCOMPARE(pdfPageCount(asked ? dialogs.fileAnswer : setUpFile), 1);
    }

    void screendumpRestoresOrientation()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        QWidget window;
        window.setWindowTitle(QStringLiteral("Wetterstation"));
        window.resize(300, 200);
        dialogs.fileAnswer = dir.filePath(QStringLiteral("dump.pdf"));
        QCOMPARE(Screendump(&window), PrintResult::Printed);
        QCOMPARE(pdfPageCount(dialogs.fileAnswer), 1);
        // The screendump is printed without a printer, into the chosen file, and the shared
        // printer is back in portrait afterwards.
        QCOMPARE(ProgramPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    }

    void reportTextsOfControls_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("edit with number") << "edit" << true << "180" << "180 sek";
        QTest::newRow("edit with a word") << "edit" << true << "keine" << "keine";
        QTest::newRow("disabled edit") << "edit" << false << "180" << "";
        // A combo box takes its unit as a string, where an edit takes it from a label. An editable
        // combo lets the test set its text directly.
        QTest::newRow("combo box") << "combo" << true << "12" << "12 sek";
        QTest::newRow("ticked box") << "check" << true << "1" << "X";
        QTest::newRow("unticked box") << "check" << true << "0" << "";
        // A disabled box gives no "X" even when ticked.
        QTest::newRow("disabled ticked box") << "check" << false << "1" << "";
    }
    void reportTextsOfControls()
    {
        QFETCH(QString, kind);
        QFETCH(bool, enabled);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QLabel unit(QStringLiteral("sek"));
        if (kind == QLatin1String("edit")) {
            QLineEdit edit(text);
            edit.setEnabled(enabled);
            QCOMPARE(FieldText(&edit, &unit), expected);
        } else if (kind == QLatin1String("combo")) {
            QComboBox combo;
            combo.setEditable(true);
            combo.setEditText(text);
            combo.setEnabled(enabled);
            QCOMPARE(FieldText(&combo, QStringLiteral("sek")), expected);
        } else {
            QCheckBox box;
            box.setChecked(text == QLatin1String("1"));
            box.setEnabled(enabled);
            QCOMPARE(CheckText(&box), expected);
        }
    }

    void disabledGroupDisablesItsFields()
    {
        QWidget group;
        auto *edit = new QLineEdit(QStringLiteral("5"), &group);
        // The edit's own enabled flag is untouched; disabling its parent is enough for FieldText
        // to give an empty text.
        group.setEnabled(false);
        QCOMPARE(FieldText(edit, QStringLiteral("min")), QString());
    }

    // A picture of the preview, for looking at; written where GC7_GRAB_DIR says.
    void grabPreview()
    {
        const QString dir = qEnvironmentVariable("GC7_GRAB_DIR");
        // Skipped unless the variable names a folder, so normal runs write nothing.
        if (dir.isEmpty())
            QSKIP("GC7_GRAB_DIR not set");
        PrintJob job = reportJob(LinesPerPreviewPage + 1);
        // Inserting a rule and a line mixing all styles puts every kind of content on the first
        // preview page.
        job.Lines.insert(3, QStringLiteral("-"));
        job.Lines.insert(4, QStringLiteral("|IKursiv|NNormal|BFett|N100 %"));
        TPrintForm form(job);
        form.resize(900, 700);
        form.show();
        // Grabbing the dialog needs the window on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.grab().save(QDir(dir).filePath(QStringLiteral("preview-dialog.png"))));
        QVERIFY(form.PageImage().save(QDir(dir).filePath(QStringLiteral("preview-page1.png"))));
        form.NaechsteSeite()->trigger();
        QVERIFY(form.PageImage().save(QDir(dir).filePath(QStringLiteral("preview-page2.png"))));
        ScriptedDialogs dialogs;
        dialogs.fileAnswer = QDir(dir).filePath(QStringLiteral("printout.pdf"));
        // The printout and the screendump go into the same folder through the scripted file
        // chooser.
        QCOMPARE(PrintDirect(job, &form), PrintResult::Printed);
        dialogs.fileAnswer = QDir(dir).filePath(QStringLiteral("screendump.pdf"));
        QCOMPARE(Screendump(&form), PrintResult::Printed);
    }
};

QTEST_MAIN(TestPrintUnit)
#include "tst_printunit.moc"
