/*
 * Lays out a text report in two stages. LayoutPage turns a PrintJob's title, header line, report
 * lines and footer into a PrintedPage of positioned texts and rule lines, and PaintPage draws that
 * page on a painter. The printer and the on-screen preview share this path and differ only in
 * their PageMetrics: their scale, and margins kept inside the preview sheet. Report lines carry a
 * small markup that SplitMarkup splits into styled parts; placeLine sets those parts at column
 * stops given in millimetres. PrintDocument pages through a job by following each page's nextLine,
 * and RenderPreviewPage renders a single page to an image.
 */
#include "common/PrintLayout.h"

#include "common/EditUnit.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

int rounded(double value)
{
    return int(RoundHalfEven(value));
}

// Title, line and margin sizes are fixed in millimetres and scaled to pixels. Example: a sheet
// 2480 pixels wide gives s ≈ 11.81, so titleHeight is 85, lineHeight 43 and margin 35.
PageMetrics metricsFor(PageTarget target, QSize page, double pixelsPerMm)
{
    PageMetrics m;
    m.target = target;
    m.page = page;
    m.s = pixelsPerMm;
    m.titleHeight = rounded(7.2 * pixelsPerMm);
    m.lineHeight = rounded(3.6 * pixelsPerMm);
    m.margin = rounded(3 * pixelsPerMm);
    return m;
}

// With a device the width is measured at that device's resolution; without one the default metrics
// are used.
int textWidth(const QFont &font, const QString &text, const QPaintDevice *device)
{
    // QFontMetrics wants a non-const device only for historic reasons.
    const QFontMetrics fm = device ? QFontMetrics(font, const_cast<QPaintDevice *>(device)) : QFontMetrics(font);
    return fm.horizontalAdvance(text);
}

LinePart::Style styleOf(QChar letter)
{
    // Only "B" and "I" have a style; any other letter gives a normal part.
    if (letter == QLatin1Char('B'))
        return LinePart::Bold;
    if (letter == QLatin1Char('I'))
        return LinePart::Italic;
    return LinePart::Normal;
}

// The longest start of `text` that fits into `room` pixels.
QString cutToFit(const QFont &font, const QString &text, int room, const QPaintDevice *device)
{
    QString cut = text;
    while (!cut.isEmpty() && textWidth(font, cut, device) > room)
        cut.chop(1);
    return cut;
}

// `text` as it fits into `room` pixels: whole, or its longest start
// followed by an ellipsis (trailing blanks dropped before it).
QString elideToFit(const QFont &font, const QString &text, int room, const QPaintDevice *device)
{
    if (textWidth(font, text, device) <= room)
        return text;
    const QString ellipsis(QChar(0x2026));
    QString cut = text;
    // Trimming before each measurement keeps a blank from standing before the ellipsis. If not
    // even one character with the ellipsis fits, empty is returned and placeLine drops the part.
    while (!cut.isEmpty()) {
        cut.chop(1);
        const QString trimmed = cut.trimmed();
        if (!trimmed.isEmpty() && textWidth(font, trimmed + ellipsis, device) <= room)
            return trimmed + ellipsis;
    }
    return QString();
}

// Places the parts of a marked-up line at the column stops. Every part stays
// on its stop: a caption longer than its column ends with an ellipsis a
// blank before the next part, as a reader of the page expects a table to
// look. Text that would cross the right edge of the page (the sheet's frame
// on the preview) is cut there.
void placeLine(PrintedPage &page, const PrintJob &job, const QString &line, int y, const PageMetrics &m,
               const QPaintDevice *device)
{
    const QList<LinePart> parts = SplitMarkup(line);
    const bool preview = m.target == PageTarget::Preview;
    const int shift = preview ? m.margin : 0;
    // Positions are computed from 0 and shifted only when stored, so on the preview `right` is the
    // width minus both margins and text ends one margin short of the sheet's edge.
    const int right = m.page.width() - (preview ? m.margin : 0) - shift;

    struct Placed
    {
        QFont font;
        QString text;
        int x = 0;
    };
    QList<Placed> placed;
    // Parts beyond the last column stop are dropped. An empty part is skipped but still uses up
    // its stop, so "|B|BWert" puts "Wert" at the second stop.
    for (int n = 0; n < parts.size() && n < int(job.ColumnStops.size()); ++n) {
        const LinePart &part = parts[n];
        if (part.text.isEmpty())
            continue;
        const QFont font = PrintFont(m.lineHeight, part.style);
        const int width = textWidth(font, part.text, device);
        int x = rounded(job.ColumnStops[n] * m.s);
        // With s = 10, a stop at 40 mm gives x = 400; a right-aligned part 120 pixels wide then
        // starts at 280 so that it ends on the stop.
        if (job.Alignment == PrintJob::AlignRight)
            x -= width;
        else if (job.Alignment == PrintJob::AlignCentre)
            x -= width / 2;
        placed.append({font, part.text, x});
    }
    for (int i = 0; i < placed.size(); ++i) {
        const Placed &p = placed[i];
        int room = right - p.x;
        QString text;
        if (i + 1 < placed.size()) {
            // A part followed by another may run up to one blank's width before the next part and
            // is elided there; the last part is only cut at the right edge, without an ellipsis.
            room = std::min(room, placed[i + 1].x - textWidth(p.font, QStringLiteral(" "), device) - p.x);
            text = elideToFit(p.font, p.text, room, device);
        } else {
            text = cutToFit(p.font, p.text, room, device);
        }
        if (text.isEmpty())
            continue;
        page.texts.append({QPoint(p.x + shift, y), text, p.font, QColor(Qt::black)});
    }
}

} // namespace

// Text before the first "|" is a normal part, and each "|" followed by a letter starts a part
// styled by that letter. Example: "Name|BWert|" yields "Name" (normal), "Wert" (bold) and a
// trailing empty part. A line starting with "|" has no leading part, and an empty line has no
// parts.
QList<LinePart> SplitMarkup(const QString &line)
{
    QList<LinePart> parts;
    int bar = line.indexOf(QLatin1Char('|'));
    if (bar != 0 && !line.isEmpty())
        parts.append({bar < 0 ? line : line.left(bar), LinePart::Normal});
    while (bar >= 0) {
        const int letter = bar + 1;
        if (letter >= line.size() || line[letter] == QLatin1Char('|')) {
            // "|" without a style letter: an empty part.
            parts.append({QString(), LinePart::Normal});
            // In "||" the second bar is where the next part starts.
            bar = letter < line.size() ? letter : -1;
            continue;
        }
        const int next = line.indexOf(QLatin1Char('|'), letter + 1);
        const int end = next < 0 ? line.size() : next;
        parts.append({line.mid(letter + 1, end - letter - 1), styleOf(line[letter])});
        bar = next;
    }
    return parts;
}

bool IsRuleLine(const QString &line)
{
    return line == QLatin1String("-");
}

PageMetrics PageMetrics::forPrinter(QSize printableArea)
{
    // The printer's scale takes the printable width as 204 mm, the preview's as the 210 mm of the
    // sheet.
    return metricsFor(PageTarget::Printer, printableArea, printableArea.width() / 204.0);
}

PageMetrics PageMetrics::forPreview(QSize sheet)
{
    return metricsFor(PageTarget::Preview, sheet, sheet.width() / 210.0);
}

QSize PreviewSheetSize(QPageLayout::Orientation orientation, double dpiX, double dpiY)
{
    const bool landscape = orientation == QPageLayout::Landscape;
    const double widthMm = landscape ? 297 : 210;
    const double heightMm = landscape ? 210 : 297;
    // Example: portrait at 96 dpi gives 210 / 25.4 · 96 ≈ 793.7, so 794 pixels, by 297 / 25.4 · 96
    // ≈ 1122.5, so 1123 pixels.
    return QSize(rounded(widthMm / 25.4 * dpiX), rounded(heightMm / 25.4 * dpiY));
}

QFont PrintFont(int height, LinePart::Style style)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(style == LinePart::Bold);
    font.setItalic(style == LinePart::Italic);
    // The cell of a font is larger than its pixel (em) size; its share of
    // the em, measured once per style at a large size.
    static std::array<double, 3> cellPerPixel{};
    double &ratio = cellPerPixel[size_t(style)];
    if (ratio == 0) {
        QFont reference(font);
        reference.setPixelSize(1000);
        const QFontMetricsF fm(reference);
        ratio = std::max(1.0, (fm.ascent() + fm.descent()) / 1000);
    }
    // The pixel size is the wanted height divided by the style's cached ratio, so ascent plus
    // descent come to about `height`: 43 with a ratio of 1.15 gives 37, never less than 1.
    font.setPixelSize(qMax(1, int(height / ratio)));
    return font;
}

// Each page repeats the title and the header line. The footer is placed at the bottom
// independently of y, and report lines fill the space between.
PrintedPage LayoutPage(const PrintJob &job, int firstLine, int pageNumber, const PageMetrics &m,
                       const QPaintDevice *device)
{
    PrintedPage page;
    page.pageNumber = pageNumber;
    page.firstLine = qBound(0, firstLine, int(job.Lines.size()));
    const bool preview = m.target == PageTarget::Preview;
    const int width = m.page.width();
    const int height = m.page.height();
    const int T = m.titleHeight;
    const int L = m.lineHeight;
    const int M = m.margin;

    int y = M;

    if (!job.Title.isEmpty()) {
        const QFont font = PrintFont(T, LinePart::Bold);
        const int x = (width - textWidth(font, job.Title, device)) / 2;
        page.texts.append({QPoint(x, y), job.Title, font, QColor(Qt::blue)});
        y += T + M;
    }

    if (!job.FooterText.isEmpty()) {
        const QFont font = PrintFont(L, LinePart::Bold);
        const int footerY = height - L - M;
        const int inwards = preview ? M : 0;
        // The footer text starts 20 mm from the left and "Seite n" 50 mm before the right edge; on
        // the preview both move inwards by the margin.
        page.texts.append({QPoint(rounded(20 * m.s) + inwards, footerY), job.FooterText, font, QColor(Qt::black)});
        page.texts.append({QPoint(width - rounded(50 * m.s) - inwards, footerY),
                           QStringLiteral("Seite ") + QString::number(pageNumber), font, QColor(Qt::black)});
    }

    if (!job.HeaderLine.isEmpty()) {
        placeLine(page, job, job.HeaderLine, y, m, device);
        y += L;
    }

    // The last line must end above the footer. The preview keeps a margin
    // above it anyway; on the printer a footer needs the same margin, or the
    // last line runs into it.
    const bool footer = !job.FooterText.isEmpty();
    // Example: a preview sheet 3508 high with L = 43 and M = 35 gives 3508 − 86 − 35 = 3387; y is
    // checked before each line, so the last line starts above that limit.
    const int limit = height - 2 * L - (preview || footer ? M : 0);
    int line = page.firstLine;
    // The first line is placed even past the limit, so each page advances by at least one line and
    // PrintDocument's loop comes to an end.
    while (line < job.Lines.size() && (y < limit || line == page.firstLine)) {
        const QString &text = job.Lines[line];
        if (IsRuleLine(text)) {
            // A rule takes 3 pixels and is drawn one pixel below y; on the preview it stays inside
            // the margins, on the printer it spans the full width.
            page.rules.append(preview ? QLine(M, y + 1, width - M, y + 1) : QLine(0, y + 1, width, y + 1));
            y += 3;
        } else {
            placeLine(page, job, text, y, m, device);
            y += L;
        }
        ++line;
    }
    page.nextLine = line;
    return page;
}

// Stored points are top-left corners while drawText takes the baseline, so each text moves down by
// its ascent measured on the painter's device. The width-0 pen draws rules one device pixel thick.
void PaintPage(QPainter &painter, const PrintedPage &page)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    for (const QLine &rule : page.rules)
        painter.drawLine(rule);
    for (const PlacedText &text : page.texts) {
        painter.setFont(text.font);
        painter.setPen(text.color);
        const QFontMetrics fm(text.font, painter.device());
        painter.drawText(QPoint(text.topLeft.x(), text.topLeft.y() + fm.ascent()), text.text);
    }
    painter.restore();
}

QImage RenderPreviewPage(const PrintJob &job, int firstLine, int pageNumber, QSize sheet, double dpiX,
                         double dpiY, int *nextLine)
{
    QImage image(sheet, QImage::Format_RGB32);
    // Setting the image's resolution to the given dpi makes the font metrics measured against it
    // match the sheet's scale.
    image.setDotsPerMeterX(rounded(dpiX / 0.0254));
    image.setDotsPerMeterY(rounded(dpiY / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(0, 0, sheet.width() - 1, sheet.height() - 1);
    const PrintedPage page = LayoutPage(job, firstLine, pageNumber, PageMetrics::forPreview(sheet), &image);
    PaintPage(painter, page);
    if (nextLine)
        *nextLine = page.nextLine;
    return image;
}

// Returns the number of pages printed, or 0 when painting cannot start or a further page cannot be
// added. A job without lines still prints one page with its title and footer.
int PrintDocument(const PrintJob &job, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const PageMetrics metrics = PageMetrics::forPrinter(QSize(device.width(), device.height()));
    int line = 0;
    int pageNumber = 1;
    for (;;) {
        const PrintedPage page = LayoutPage(job, line, pageNumber, metrics, &device);
        PaintPage(painter, page);
        line = page.nextLine;
        if (line >= job.Lines.size())
            break;
        if (!device.newPage()) {
            // The rest of the report would be lost: that is no printout.
            painter.end();
            return 0;
        }
        ++pageNumber;
    }
    painter.end();
    return pageNumber;
}

void PaintImageToFit(QPainter &painter, const QImage &image, const QRect &area)
{
    // Nothing is drawn for a null image or an empty area; the image keeps its aspect ratio and
    // sits at the area's top-left corner, not centred.
    if (image.isNull() || area.isEmpty())
        return;
    const QSize size = image.size().scaled(area.size(), Qt::KeepAspectRatio);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(area.topLeft(), size), image);
    painter.restore();
}

bool PrintScreendump(const QImage &image, QPagedPaintDevice &device)
{
    // The device is landscape only for this print; its earlier orientation is put back even when
    // painting could not start.
    const QPageLayout::Orientation previous = device.pageLayout().orientation();
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    const bool started = painter.begin(&device);
    if (started) {
        PaintImageToFit(painter, image, QRect(0, 0, device.width(), device.height()));
        painter.end();
    }
    device.setPageOrientation(previous);
    return started;
}

QString FieldTextOf(bool enabled, const QString &text, const QString &unit)
{
    if (!enabled)
        return QString();
    // The unit is added only when the text starts with a character at or below '9', which covers
    // digits and also signs and blanks: "-5" with "°C" gives "-5 °C", while "aus" stays as it is.
    if (text.isEmpty() || text.at(0) > QLatin1Char('9') || unit.isEmpty())
        return text;
    return text + QLatin1Char(' ') + unit;
}

QString CheckTextOf(bool enabled, bool checked)
{
    return enabled && checked ? QStringLiteral("X") : QString();
}

QString PrintDate(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString PrintDateTime(const QDateTime &dateTime)
{
    return PrintDate(dateTime.date()) + u' ' + QLocale().toString(dateTime.time(), QLocale::ShortFormat);
}

// Runs of whitespace become single blanks and "|" becomes "/", so a cell's text cannot start a new
// part in SplitMarkup.
QString PrintCell(const QString &text)
{
    QString cell = text.simplified();
    cell.replace(u'|', u'/');
    return cell;
}
