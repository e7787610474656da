#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QList>
#include <QPageLayout>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// The settings printout: every page fills a PrintJob with a title, a footer,
// a column header and marked-up report lines; the job is laid out page by
// page onto the printer or into the preview's page images.
//
// Markup of a line: parts, each introduced by "|" and a style letter ("B"
// bold, "I" italic, any other letter normal); the text of a part runs to the
// next "|". The n-th part is placed at column stop n. A line made of "-"
// alone is a horizontal rule. Text before the first "|" is a normal part of
// its own (so a line without markup prints at column 1).

struct PrintJob
{
    QString Title;                     // first line of every page, centred; empty = none
    QString FooterText;                // bottom left, with "Seite n" bottom right; empty = no footer
    QString HeaderLine;                // marked up, under the title on every page; empty = none
    QStringList Lines;                 // the report lines, marked up
    std::array<int, 12> ColumnStops{}; // columns 1 … 12 in mm from the left of the printable area
    int Alignment = 0;                 // 0 left edge at the stop, 1 right edge, 2 centred
    int CurrentLine = 0;               // next line the preview lays out
    int PageNumber = 1;                // page number of the preview

    enum { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };
};

// One part of a marked-up line.
struct LinePart
{
    enum Style { Normal, Bold, Italic };
    QString text;
    Style style = Normal;
    bool operator==(const LinePart &) const = default;
};
QList<LinePart> SplitMarkup(const QString &line);

// The line that the report draws as a horizontal rule.
bool IsRuleLine(const QString &line);

// Printer pages are laid out on the printable area; preview pages on an A4
// sheet image, with everything moved inwards by the margin.
enum class PageTarget { Printer, Preview };

// The sizes of one page in device pixels.
struct PageMetrics
{
    PageTarget target = PageTarget::Printer;
    QSize page;          // printable area (printer) or sheet image (preview)
    double s = 0;        // pixels per millimetre
    int titleHeight = 0; // T = 7.2 mm
    int lineHeight = 0;  // L = 3.6 mm
    int margin = 0;      // M = 3 mm

    // s = width / 204 for the printable area of a printer.
    static PageMetrics forPrinter(QSize printableArea);
    // s = width / 210 for an A4 sheet image.
    static PageMetrics forPreview(QSize sheet);
};

// An A4 sheet at the given resolution, in the printer's orientation.
QSize PreviewSheetSize(QPageLayout::Orientation orientation, double dpiX, double dpiY);

// The fonts of the printout (Arial). The height, in device pixels, is the
// whole character cell from ascenders to descenders, as the lines are spaced:
// one line's descenders end above the next line and above a rule under it.
QFont PrintFont(int height, LinePart::Style style);

// One text placed on a page: its top-left corner (the top of the character
// cell, like the printer's text output), font and colour.
struct PlacedText
{
    QPoint topLeft;
    QString text;
    QFont font;
    QColor color;
};

// One page laid out, ready to paint.
struct PrintedPage
{
    int pageNumber = 1;
    int firstLine = 0;   // first report line on this page
    int nextLine = 0;    // first report line of the next page (= Lines.size() at the end)
    QList<PlacedText> texts;
    QList<QLine> rules;
};

// Lays out the page that starts at report line `firstLine`. Report lines
// run while y is above the page height less two line heights (and less the
// margin, on the preview and wherever a footer is printed). Text widths are
// measured for `device` (nullptr: the screen). A page always takes at least
// one report line, so a page too small for any line still gets on.
PrintedPage LayoutPage(const PrintJob &job, int firstLine, int pageNumber, const PageMetrics &metrics,
                       const QPaintDevice *device = nullptr);

// Draws a laid-out page.
void PaintPage(QPainter &painter, const PrintedPage &page);

// A preview page image: a white sheet with a black frame and the page laid
// out on it. `nextLine` receives the first line of the following page.
QImage RenderPreviewPage(const PrintJob &job, int firstLine, int pageNumber, QSize sheet,
                         double dpiX, double dpiY, int *nextLine = nullptr);

// Prints the whole job onto `device` from line 0 and page 1, one page after
// the other, without touching the preview's CurrentLine and PageNumber.
// Returns the number of pages, or 0 when the device could not be opened or
// refused a new page.
int PrintDocument(const PrintJob &job, QPagedPaintDevice &device);

// Draws `image` as large as it fits into `area`, keeping its proportions,
// at the area's top-left corner.
void PaintImageToFit(QPainter &painter, const QImage &image, const QRect &area);

// The screendump: prints `image` scaled to fit one landscape page of
// `device`, then puts the device's orientation back as it was. False when
// the device could not be opened.
bool PrintScreendump(const QImage &image, QPagedPaintDevice &device);

// The text a report line shows for an edit field: empty when the field is
// disabled; the text alone when it is empty or starts with a character
// above "9" (a word such as "keine"); else the text, a blank and the unit.
QString FieldTextOf(bool enabled, const QString &text, const QString &unit);

// The text a report line shows for a check box: "X" when enabled and ticked.
QString CheckTextOf(bool enabled, bool checked);

// Dates in titles and footers, in one format everywhere: the system's short
// date (and its short time of day).
QString PrintDate(const QDate &date);
// A text as one cell of a marked-up line: on one line, and the markup's
// column mark '|' is no text of a cell ('/' stands for it).
QString PrintCell(const QString &text);
QString PrintDateTime(const QDateTime &dateTime);
