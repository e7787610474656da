// The settings printout laid out headless: markup, sizes, page breaks, and
// what reaches an image or a PDF file.
#include "common/PrintLayout.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// PrintJob's column-stop tables, lines and markup parts are queued as test data. Registering
// QList<LinePart> and PageTarget lets QFETCH carry them through the data-driven slots below.
Q_DECLARE_METATYPE(QList<LinePart>)
Q_DECLARE_METATYPE(PageTarget)

namespace {

// An A4 sheet at 96 dpi, and a printable area of a printer.
const QSize Sheet(794, 1123);
// A page size in device pixels for the printer. The expected figures below use it at 2400 / 204
// pixels per mm: stop 20 mm lands at qRound(235.3) = 235, and stop 65 mm lands at 765.
const QSize Printable(2400, 3400);

// Picks the metrics a test row asks for. Printer rows use the printable area, where margins are
// not added to x. Preview rows use the A4 sheet, where text is moved in by the margin.
PageMetrics metricsFor(PageTarget target)
{
    return target == PageTarget::Printer ? PageMetrics::forPrinter(Printable) : PageMetrics::forPreview(Sheet);
}

// A complete report: title, footer, a bold two-column header and `lines` numbered lines. Each line
// has a normal caption at 20 mm and a bold value at 65 mm. Line i yields the texts "Zeile i" and
// "i m²", which later tests search for by name.
PrintJob fullJob(int lines)
{
    PrintJob job;
    job.Title = QStringLiteral("Einstellungen Haus 1");
    job.FooterText = QStringLiteral("Klimacomputer");
    job.HeaderLine = QStringLiteral("|BEinstellung|BWert");
    job.ColumnStops[0] = 20;
    job.ColumnStops[1] = 65;
    for (int i = 1; i <= lines; ++i)
        job.Lines.append(QStringLiteral("|NZeile %1|B%1 m²").arg(i));
    return job;
}

// Returns a pointer into page.texts, or nullptr when no placed text matches exactly. The pointer
// stays valid only while the page lives.
const PlacedText *findText(const PrintedPage &page, const QString &text)
{
    for (const PlacedText &t : page.texts) {
        if (t.text == text)
            return &t;
    }
    return nullptr;
}

// Counts page objects in the raw PDF. The trailing [^s] excludes the "/Type /Pages" tree nodes, so
// each match is one printed sheet.
int pdfPageCount(const QByteArray &pdf)
{
    // static so the pattern is compiled once for all calls.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(page));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // An unreadable file yields an empty array, so pdfPageCount then reports 0 rather than failing
    // here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The height of a font's character cell, ascenders to descenders.
qreal cellOf(const QFont &font)
{
    // QFontMetricsF keeps fractions, so comparing the cell with the integer line height is not
    // skewed by rounding.
    const QFontMetricsF fm(font);
    return fm.ascent() + fm.descent();
}

} // namespace

class TestPrintLayout : public QObject
{
    Q_OBJECT

private slots:
    // PrintFont may resolve to Liberation Sans where Arial is not installed, as on headless Linux.
    // The family name is printed when neither matches.
    void fontIsArialOrItsStandIn()
    {
        const QFontInfo info(PrintFont(20, LinePart::Bold));
        QVERIFY2(info.family() == QLatin1String("Arial") || info.family() == QLatin1String("Liberation Sans"),
                 qPrintable(info.family()));
        QVERIFY(info.bold());
    }

    void sheetSize_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QSize>("size");
        // A4 is 210 × 297 mm. At 96 dpi that is 793.7 × 1122.5 pixels, rounded to 794 × 1123. At
        // 120 dpi it is 992.1 × 1403.1, rounded to 992 × 1403.
        QTest::newRow("portrait 96 dpi") << false << 96.0 << QSize(794, 1123);
        QTest::newRow("landscape 96 dpi") << true << 96.0 << QSize(1123, 794);
        // Landscape swaps the sides rather than computing them anew, as the 96 dpi rows show.
        QTest::newRow("portrait 120 dpi") << false << 120.0 << QSize(992, 1403);
    }
    void sheetSize()
    {
        QFETCH(bool, landscape);
        QFETCH(double, dpi);
        QFETCH(QSize, size);
        QCOMPARE(PreviewSheetSize(landscape ? QPageLayout::Landscape : QPageLayout::Portrait, dpi, dpi), size);
    }

    void metrics_data()
    {
        QTest::addColumn<bool>("printer");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<int>("T");
        QTest::addColumn<int>("L");
        QTest::addColumn<int>("M");
        // T, L and M are the title height, line height and margin in device pixels. They scale
        // with the page, so the landscape preview, 1123 wide, gets larger values than the 794-wide
        // portrait one.
        QTest::newRow("printer, 204 mm wide") << true << Printable << 85 << 42 << 35;
        QTest::newRow("preview A4 portrait") << false << Sheet << 27 << 14 << 11;
        QTest::newRow("preview A4 landscape") << false << QSize(1123, 794) << 39 << 19 << 16;
    }
    void metrics()
    {
        QFETCH(bool, printer);
        QFETCH(QSize, page);
        QFETCH(int, T);
        QFETCH(int, L);
        QFETCH(int, M);
        const PageMetrics m = printer ? PageMetrics::forPrinter(page) : PageMetrics::forPreview(page);
        QCOMPARE(m.titleHeight, T);
        QCOMPARE(m.lineHeight, L);
        QCOMPARE(m.margin, M);
    }

    void markup_data()
    {
        using P = LinePart;
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<LinePart>>("parts");
        QTest::newRow("label and bold value")
            << "|NGrundfläche|B1000 m²" << QList<P>{{"Grundfläche", P::Normal}, {"1000 m²", P::Bold}};
        QTest::newRow("bold word") << "|BWort" << QList<P>{{"Wort", P::Bold}};
        QTest::newRow("italic, other letters normal")
            << "|IKursiv|Xx|bklein" << QList<P>{{"Kursiv", P::Italic}, {"x", P::Normal}, {"klein", P::Normal}};
        QTest::newRow("no markup") << "Hinweis" << QList<P>{{"Hinweis", P::Normal}};
        // Text before the first bar becomes its own normal part.
        QTest::newRow("text before the first part")
            << "vor|Bdanach" << QList<P>{{"vor", P::Normal}, {"danach", P::Bold}};
        // "||" gives an empty part, so "dritte" still lands in the third column.
        QTest::newRow("empty parts keep their column")
            << "|N||Bdritte" << QList<P>{{"", P::Normal}, {"", P::Normal}, {"dritte", P::Bold}};
        // A trailing bar gives one more empty part. An empty line gives no parts at all.
        QTest::newRow("bar at the end") << "|Nx|" << QList<P>{{"x", P::Normal}, {"", P::Normal}};
        QTest::newRow("empty line") << "" << QList<P>{};
    }
    void markup()
    {
        QFETCH(QString, line);
        QFETCH(QList<LinePart>, parts);
        QCOMPARE(SplitMarkup(line), parts);
    }

    void boldWordAtColumnOne_data()
    {
        QTest::addColumn<PageTarget>("target");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("printer") << PageTarget::Printer << QPoint(235, 35);
        // On the preview, x is the 20 mm stop scaled to the sheet (76) plus the margin (11).
        // Without a title or header the first line's top is at the margin: 35 on the printer, 11
        // on the preview.
        QTest::newRow("preview, moved in by the margin") << PageTarget::Preview << QPoint(76 + 11, 11);
    }
    void boldWordAtColumnOne()
    {
        QFETCH(PageTarget, target);
        QFETCH(QPoint, position);
        PrintJob job;
        job.ColumnStops = {20, 65, 110, 155};
        job.Lines = {QStringLiteral("|BWort")};
        const PageMetrics m = metricsFor(target);
        const PrintedPage page = LayoutPage(job, 0, 1, m);
        QCOMPARE(page.texts.size(), 1);
        QVERIFY(page.rules.isEmpty());
        const PlacedText &t = page.texts.first();
        QCOMPARE(t.text, QStringLiteral("Wort"));
        QCOMPARE(t.topLeft, position);
        QVERIFY(t.font.bold());
        QVERIFY(!t.font.italic());
        // The font is sized to fill the line: its cell is between 90 % and 100 % of lineHeight, so
        // 37.8 to 42 pixels on the printer.
        QVERIFY(cellOf(t.font) <= m.lineHeight);
        QVERIFY(cellOf(t.font) >= m.lineHeight * 0.9);
        QCOMPARE(t.color, QColor(Qt::black));
        // nextLine is the index of the first line not placed; 1 means the single line fit.
        QCOMPARE(page.nextLine, 1);
    }

    void alignmentAtTheStop_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::newRow("left edge") << int(PrintJob::AlignLeft);
        QTest::newRow("right edge") << int(PrintJob::AlignRight);
        QTest::newRow("centred") << int(PrintJob::AlignCentre);
    }
    // Indexing `expected` by the alignment value relies on AlignLeft, AlignRight and AlignCentre
    // being 0, 1 and 2.
    void alignmentAtTheStop()
    {
        QFETCH(int, alignment);
        PrintJob job;
        job.ColumnStops = {20, 65};
        job.Alignment = alignment;
        // The empty normal part at 20 mm places no text, so the only text is the italic value at
        // 65 mm.
        job.Lines = {QStringLiteral("|N|I1234,5 kWh")};
        const PrintedPage page = LayoutPage(job, 0, 1, PageMetrics::forPrinter(Printable));
        QCOMPARE(page.texts.size(), 1);
        const PlacedText &t = page.texts.first();
        QVERIFY(t.font.italic());
        const int width = QFontMetrics(t.font).horizontalAdvance(t.text);
        // A wide text keeps the three expected x positions clearly apart.
        QVERIFY(width > 100);
        const int stop = 765; // 65 mm at 2400 / 204 pixels per mm
        const int expected[] = {stop, stop - width, stop - width / 2};
        QCOMPARE(t.topLeft.x(), expected[alignment]);
    }

    // Every value stays on its column stop: a caption longer than its
    // column ends with an ellipsis a blank before the value; a text too long
    // for the page is cut at the page's edge (the sheet's frame on the
    // preview).
    void valuesStayOnTheirStops_data()
    {
        QTest::addColumn<PageTarget>("target");
        QTest::addColumn<QString>("caption");
        QTest::newRow("time programs, printer") << PageTarget::Printer << QStringLiteral("Donnerstag Nachttemperatur ab");
        QTest::newRow("time programs, preview") << PageTarget::Preview << QStringLiteral("Donnerstag Nachttemperatur ab");
        QTest::newRow("ring lines, printer") << PageTarget::Printer << QStringLiteral("Pumpen 1x täglich einschalten");
        QTest::newRow("ring lines, preview") << PageTarget::Preview << QStringLiteral("Pumpen 1x täglich einschalten");
    }
    void valuesStayOnTheirStops()
    {
        QFETCH(PageTarget, target);
        QFETCH(QString, caption);
        PrintJob job;
        job.ColumnStops = {20, 65, 110, 155};
        // The three lines are a caption that may just fit, a caption too long for the 45 mm
        // between stops 20 and 65, and three empty parts followed by 200 W's at 155 mm, which run
        // off the page.
        job.Lines = {QStringLiteral("|N") + caption + QStringLiteral("|B18:30"),
                     QStringLiteral("|N") + caption + QStringLiteral(" und noch viel mehr Text|BX"),
                     QStringLiteral("|N|N|N|B") + QString(200, u'W')};
        const PageMetrics m = metricsFor(target);
        const PrintedPage page = LayoutPage(job, 0, 1, m);
        // Five texts: caption and value for each of the first two lines, plus the long W text. The
        // empty parts place nothing.
        QCOMPARE(page.texts.size(), 5);
        const int shift = target == PageTarget::Preview ? m.margin : 0;
        // The value's stop in device pixels, plus the margin on the preview. For the printer that
        // is qRound(65 × 11.76) = 765.
        const int stop = qRound(65 * m.s) + shift;
        for (int line = 0; line < 2; ++line) {
            const PlacedText &shown = page.texts[2 * line];
            const PlacedText &value = page.texts[2 * line + 1];
            QCOMPARE(value.topLeft.x(), stop);
            QCOMPARE(value.text, line == 0 ? QStringLiteral("18:30") : QStringLiteral("X"));
            const QFontMetrics fm(shown.font);
            // The shown caption plus one blank must end at or before the stop, so a gap always
            // separates it from the value.
            QVERIFY2(shown.topLeft.x() + fm.horizontalAdvance(shown.text + u' ') <= stop, qPrintable(shown.text));
            // Whole, or a start of the caption with an ellipsis.
            if (shown.text != caption) {
                QVERIFY2(shown.text.endsWith(QChar(0x2026)), qPrintable(shown.text));
                // A cut caption keeps more than four characters of its start before the ellipsis.
                QVERIFY(shown.text.size() > 5);
                QVERIFY(caption.startsWith(shown.text.chopped(1)));
            }
        }
        // The longer caption cannot be whole at 45 mm.
        QVERIFY(page.texts[2].text.endsWith(QChar(0x2026)));
        const PlacedText &longText = page.texts[4];
        QVERIFY(longText.text.size() < 200);
        // The printer cuts at the page width. The preview cuts one margin in from the sheet's
        // right side.
        const int edge = m.page.width() - (target == PageTarget::Preview ? m.margin : 0);
        QVERIFY(longText.topLeft.x() + QFontMetrics(longText.font).horizontalAdvance(longText.text) <= edge);
    }

    void printDatesUseTheShortDate()
    {
        // With a German default locale, the print date is the short form dd.MM.yy and the time
        // drops its seconds.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(PrintDate(QDate(2008, 6, 20)), QStringLiteral("20.06.08"));
        QCOMPARE(PrintDateTime(QDateTime(QDate(2008, 6, 20), QTime(13, 48, 25))), QStringLiteral("20.06.08 13:48"));
        // The default locale is process-wide; resetting it to C keeps later slots independent of
        // this one.
        QLocale::setDefault(QLocale::c());
    }

    // Lines are spaced by the line height: a line's descenders end above
    // the next line and above a rule drawn under it.
    void descendersStayAboveTheNextLineAndTheRule()
    {
        PrintJob job;
        job.ColumnStops = {20, 65};
        // "gjpqy" all have descenders. "-" makes a rule between the two text lines.
        job.Lines = {QStringLiteral("|NSonntag|Bgjpqy"), QStringLiteral("-"), QStringLiteral("|NMontag")};
        const PageMetrics m = PageMetrics::forPrinter(Printable);
        const PrintedPage page = LayoutPage(job, 0, 1, m);
        QCOMPARE(page.rules.size(), 1);
        for (int i = 0; i < 2; ++i) {
            const PlacedText &t = page.texts.at(i);
            // Texts 0 and 1 are the first line's caption and value; both cells must end at or
            // above the rule.
            QVERIFY(t.topLeft.y() + cellOf(t.font) <= page.rules.first().y1());
        }
        // Text 2 is "Montag", which starts below the rule.
        QVERIFY(page.rules.first().y1() < page.texts.at(2).topLeft.y());
    }

    void titleOnlyPrintsOnePage()
    {
        PrintJob job;
        job.Title = QStringLiteral("Wetterstation");
        const PrintedPage page = LayoutPage(job, 0, 1, PageMetrics::forPrinter(Printable));
        QCOMPARE(page.texts.size(), 1);
        const PlacedText &title = page.texts.first();
        QCOMPARE(title.color, QColor(Qt::blue));
        QVERIFY(title.font.bold());
        QVERIFY(cellOf(title.font) <= 85); // T = 7.2 mm at 600 dpi
        QVERIFY(cellOf(title.font) >= 80);
        // The title's top sits at the printer margin, 35. It is centred across the full printable
        // width, rounded down by the integer division.
        QCOMPARE(title.topLeft.y(), 35);
        const int width = QFontMetrics(title.font).horizontalAdvance(title.text);
        QCOMPARE(title.topLeft.x(), (Printable.width() - width) / 2);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("title.pdf"));
        {
            QPdfWriter pdf(path);
            QCOMPARE(PrintDocument(job, pdf), 1);
        }
        QCOMPARE(pdfPageCount(readAll(path)), 1);
    }

    void footerPositions_data()
    {
        QTest::addColumn<PageTarget>("target");
        QTest::addColumn<QPoint>("footer");
        QTest::addColumn<QPoint>("pageNumber");
        // On the printer, the footer's top is 3400 − 42 − 35 = 3323: one line height and one
        // margin above the bottom. On the preview it is 1123 − 14 − 11 = 1098. The footer text
        // starts at the 20 mm stop; the preview moves it in by the margin and moves the page
        // number left by it.
        QTest::newRow("printer") << PageTarget::Printer << QPoint(235, 3323) << QPoint(1812, 3323);
        QTest::newRow("preview, moved inwards") << PageTarget::Preview << QPoint(76 + 11, 1098)
                                                << QPoint(605 - 11, 1098);
    }
    void footerPositions()
    {
        QFETCH(PageTarget, target);
        QFETCH(QPoint, footer);
        QFETCH(QPoint, pageNumber);
        // The page number passed in, 7, is what the footer shows as "Seite 7". It does not depend
        // on the start line.
        const PrintedPage page = LayoutPage(fullJob(3), 0, 7, metricsFor(target));
        const PlacedText *f = findText(page, QStringLiteral("Klimacomputer"));
        const PlacedText *n = findText(page, QStringLiteral("Seite 7"));
        QVERIFY(f && n);
        QCOMPARE(f->topLeft, footer);
        QCOMPARE(n->topLeft, pageNumber);
        QVERIFY(f->font.bold() && n->font.bold());
    }

    void noFooterWithoutFooterText()
    {
        PrintJob job = fullJob(3);
        job.FooterText.clear();
        const PrintedPage page = LayoutPage(job, 0, 1, PageMetrics::forPrinter(Printable));
        // Without footer text, the page number is not printed either.
        QCOMPARE(findText(page, QStringLiteral("Seite 1")), nullptr);
    }

    // Title, margin and header take the top; the lines run while y is above
    // the bottom limit: 74 lines on the printer page (the footer keeps its
    // margin), 73 on the preview sheet.
    void overflowByOneLine_data()
    {
        QTest::addColumn<PageTarget>("target");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("firstLineY");
        // The first line's top is margin + title + margin + header line: 35 + 85 + 35 + 42 = 197
        // on the printer. On the preview it is 11 + 27 + 11 + 14 = 63.
        QTest::newRow("printer") << PageTarget::Printer << 74 << 35 + 85 + 35 + 42;
        QTest::newRow("preview") << PageTarget::Preview << 73 << 11 + 27 + 11 + 14;
    }
    void overflowByOneLine()
    {
        QFETCH(PageTarget, target);
        QFETCH(int, capacity);
        QFETCH(int, firstLineY);
        const PageMetrics m = metricsFor(target);

        // A full page fits on one page.
        QCOMPARE(LayoutPage(fullJob(capacity), 0, 1, m).nextLine, capacity);

        const PrintJob job = fullJob(capacity + 1);
        const PrintedPage first = LayoutPage(job, 0, 1, m);
        QCOMPARE(first.nextLine, capacity);
        const PlacedText *lastOnFirst = findText(first, QStringLiteral("Zeile %1").arg(capacity));
        QVERIFY(lastOnFirst);
        // Lines are one lineHeight apart. On the printer the 74th starts at 197 + 73 × 42 = 3263
        // and ends at 3305, below which the footer begins at 3323.
        QCOMPARE(lastOnFirst->topLeft.y(), firstLineY + (capacity - 1) * m.lineHeight);

        const PrintedPage second = LayoutPage(job, first.nextLine, 2, m);
        QCOMPARE(second.nextLine, capacity + 1);
        QStringList texts;
        for (const PlacedText &t : second.texts)
            texts.append(t.text);
        const QString last = QString::number(capacity + 1);
        // Each page repeats the title, the footer with its page number and the header, in this
        // order, before its lines.
        QCOMPARE(texts, (QStringList{"Einstellungen Haus 1", "Klimacomputer", "Seite 2", "Einstellung", "Wert",
                                     "Zeile " + last, last + " m²"}));
        // The carried-over line starts at the same y as the first line of page one.
        QCOMPARE(findText(second, "Zeile " + last)->topLeft.y(), firstLineY);
    }

    void lastLineEndsAboveTheFooter_data()
    {
        QTest::addColumn<PageTarget>("target");
        QTest::addColumn<bool>("withFooter");
        QTest::addColumn<int>("capacity");
        QTest::newRow("printer with footer") << PageTarget::Printer << true << 74;
        // Without a footer the printer page takes one more line: 197 + 75 × 42 = 3347 is still
        // above 3400 − 35. The preview keeps 73 either way.
        QTest::newRow("printer without footer") << PageTarget::Printer << false << 75;
        QTest::newRow("preview with footer") << PageTarget::Preview << true << 73;
        QTest::newRow("preview without footer") << PageTarget::Preview << false << 73;
    }
    void lastLineEndsAboveTheFooter()
    {
        QFETCH(PageTarget, target);
        QFETCH(bool, withFooter);
        QFETCH(int, capacity);
        PrintJob job = fullJob(200);
        if (!withFooter)
            job.FooterText.clear();
        const PageMetrics m = metricsFor(target);
        const PrintedPage page = LayoutPage(job, 0, 1, m);
        QCOMPARE(page.nextLine, capacity);
        const int lastBottom = findText(page, QStringLiteral("Zeile %1").arg(capacity))->topLeft.y() + m.lineHeight;
        const int footerTop = m.page.height() - m.lineHeight - m.margin;
        // The footer-top check is skipped for the printer without a footer, whose 75th line ends
        // at 3347, below where a footer would start.
        if (withFooter || target == PageTarget::Preview)
            QVERIFY(lastBottom <= footerTop);
    }

    void longJobPrintsEveryPage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.pdf"));
        PrintJob job = fullJob(200);
        job.CurrentLine = 17;
        job.PageNumber = 5;
        int pages = 0;
        {
            QPdfWriter pdf(path);
            pdf.setResolution(300);
            pages = PrintDocument(job, pdf);
        }
        // 200 lines cannot fit on two printer pages at 300 dpi. The returned count must match the
        // pages actually written.
        QVERIFY(pages >= 3);
        QCOMPARE(pdfPageCount(readAll(path)), pages);
        // Printing leaves the preview where it was.
        QCOMPARE(job.CurrentLine, 17);
        QCOMPARE(job.PageNumber, 5);
    }

    void refusedPageIsNoPrintout()
    {
        // A device that cannot start a second page: the report is cut short.
        struct OnePageOnly : QPdfWriter
        {
            using QPdfWriter::QPdfWriter;
            // Refusing newPage means only the first sheet can be printed.
            bool newPage() override { return false; }
        };
        QTemporaryDir dir;
        OnePageOnly pdf(dir.filePath(QStringLiteral("cut.pdf")));
        pdf.setResolution(300);
        // A job that needs a second page reports 0 pages when it cannot start one. A job that fits
        // one page never calls newPage, so it reports 1.
        QCOMPARE(PrintDocument(fullJob(200), pdf), 0);
        OnePageOnly single(dir.filePath(QStringLiteral("single.pdf")));
        single.setResolution(300);
        QCOMPARE(PrintDocument(fullJob(3), single), 1);
    }

    void ruleLines_data()
    {
        QTest::addColumn<PageTarget>("target");
        QTest::addColumn<QLine>("rule");
        QTest::addColumn<int>("textY");
        // A rule does not take a full line height: on the printer it is drawn at 36 and the next
        // text starts at 38, just below the 35 margin. The printer rule spans the full width. The
        // preview rule spans from one margin to the other, 11 to 794 − 11.
        QTest::newRow("printer, across the page") << PageTarget::Printer << QLine(0, 36, 2400, 36) << 38;
        QTest::newRow("preview, inside the margins") << PageTarget::Preview << QLine(11, 12, 783, 12) << 14;
    }
    void ruleLines()
    {
        QFETCH(PageTarget, target);
        QFETCH(QLine, rule);
        QFETCH(int, textY);
        PrintJob job;
        job.ColumnStops[0] = 20;
        job.Lines = {QStringLiteral("-"), QStringLiteral("|Nunter dem Strich")};
        const PrintedPage page = LayoutPage(job, 0, 1, metricsFor(target));
        QCOMPARE(page.rules, QList<QLine>{rule});
        QCOMPARE(page.texts.size(), 1);
        QCOMPARE(page.texts.first().topLeft.y(), textY);
    }

    void tinyPageStillGetsOn()
    {
        const PrintJob job = fullJob(5);
        // A page only 20 pixels high, smaller than its own line height.
        const PageMetrics m = PageMetrics::forPrinter(QSize(204, 20));
        int line = 0;
        int pages = 0;
        // The page limit stops the loop if layout ever made no progress.
        while (line < job.Lines.size() && pages < 10) {
            const int next = LayoutPage(job, line, pages + 1, m).nextLine;
            // Even when nothing fits, each page takes exactly one line, so a job always finishes.
            QCOMPARE(next, line + 1);
            line = next;
            ++pages;
        }
        QCOMPARE(pages, 5);
    }

    void previewImage()
    {
        PrintJob job;
        job.ColumnStops = {20, 65};
        job.Lines = {QStringLiteral("|BWORT|NWORT")};
        int next = -1;
        // The preview is drawn as an image of the sheet. `next` receives the following page's
        // start line.
        const QImage image = RenderPreviewPage(job, 0, 1, Sheet, 96, 96, &next);
        QCOMPARE(image.size(), Sheet);
        QCOMPARE(next, 1);
        // Black frame, white sheet.
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::black));
        // Pixels (0,0) and (793,1122) are the outermost corners of the 794 × 1123 image.
        QCOMPARE(QColor(image.pixel(793, 1122)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(400, 600)), QColor(Qt::white));
        // Both words are drawn, the bold one with more ink; nothing else is.
        auto ink = [&image](int x0, int x1) {
            int dark = 0;
            for (int y = 1; y < image.height() - 1; ++y)
                for (int x = x0; x < x1; ++x)
                    dark += qGray(image.pixel(x, y)) < 128;
            return dark;
        };
        // The bold word starts at 76 + 11 and the normal one at 246 + 11, the 65 mm stop scaled to
        // the sheet plus the margin. Each band is 150 pixels wide.
        const int boldInk = ink(87, 87 + 150);
        const int normalInk = ink(246 + 11, 246 + 11 + 150);
        QVERIFY(normalInk > 20);
        QVERIFY(boldInk > normalInk);
        // No ink between the left frame and the first word, nor from the end of the second band to
        // the right frame.
        QCOMPARE(ink(1, 87) + ink(246 + 11 + 150, 793), 0);
    }

    void screendumpOnALandscapePage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dump.pdf"));
        QImage window(400, 300, QImage::Format_RGB32);
        window.fill(Qt::darkCyan);
        {
            QPdfWriter pdf(path);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageOrientation(QPageLayout::Portrait);
            QVERIFY(PrintScreendump(window, pdf));
            // PrintScreendump turns the page to landscape for the dump and puts the writer back to
            // portrait afterwards.
            QCOMPARE(pdf.pageLayout().orientation(), QPageLayout::Portrait);
        }
        const QString pdf = QString::fromLatin1(readAll(path));
        static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0 0 ([\\d.]+) ([\\d.]+)"));
        const QRegularExpressionMatch match = box.match(pdf);
        QVERIFY(match.hasMatch());
        // The written MediaBox is wider than high, so the dump's page was landscape.
        QVERIFY(match.captured(1).toDouble() > match.captured(2).toDouble());
    }

    void fieldText_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("expected");
        // A number, a signed number or a time gets a blank and the unit. A word stays as it is. A
        // disabled or empty field gives an empty text.
        QTest::newRow("number with unit") << true << "180" << "sek" << "180 sek";
        QTest::newRow("word without unit") << true << "keine" << "sek" << "keine";
        QTest::newRow("disabled") << false << "180" << "sek" << "";
        QTest::newRow("empty") << true << "" << "°C" << "";
        QTest::newRow("negative number") << true << "-2,5" << "°C" << "-2,5 °C";
        QTest::newRow("time") << true << "06:30" << "Uhr" << "06:30 Uhr";
        QTest::newRow("umlaut word") << true << "Überlauf" << "%" << "Überlauf";
        QTest::newRow("no unit") << true << "12" << "" << "12";
    }
    void fieldText()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, text);
        QFETCH(QString, unit);
        QFETCH(QString, expected);
        QCOMPARE(FieldTextOf(enabled, text, unit), expected);
    }

    void checkText()
    {
        // "X" only when both arguments are true.
        QCOMPARE(CheckTextOf(true, true), QStringLiteral("X"));
        QCOMPARE(CheckTextOf(true, false), QString());
        QCOMPARE(CheckTextOf(false, true), QString());
    }
};

QTEST_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
