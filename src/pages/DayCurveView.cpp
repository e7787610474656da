/*
 * Paints a day's curves once into an off-screen image the size of the widget, and each paint event
 * only copies that image. render() builds the picture and clears any band. redraw() adds a reset
 * of the pointed slot and a new accessible description. Paint and resize events re-render only
 * when the image size no longer matches the widget. Mouse events keep the band in m_bandStart,
 * m_bandEnd and m_selecting and draw it straight onto the picture with toggleBand, so every change
 * is an erase with the old ends followed by a draw with the new ones.
 */
#include "pages/DayCurveView.h"

#include "common/Options.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

const QColor GridGrey(128, 128, 128);
const QColor BandGreen(0, 128, 0);

// A solid or dotted pen one pixel wide, without smoothing, as the controller
// programs' pictures have always been drawn.
QPen ThinPen(const QColor &colour, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, 1, style);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

DayCurveView::DayCurveView(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true); // the read-out follows the pointer without a button
    // Opaque painting holds because paintEvent covers the whole widget with a picture rebuilt to
    // the widget's own size, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DayCurveView::setCurves(const DayCurveSet *curves)
{
    m_curves = curves;
}

void DayCurveView::setCurveStyle(const DayCurveStyle &style)
{
    m_style = style;
}

void DayCurveView::redraw()
{
    render();
    // render() has already dropped the band; the pointed slot is cleared before describe() so the
    // new description names no slot from before the redraw.
    m_pointed = -1;
    describe();
    update();
}

void DayCurveView::describe()
{
    // Without a curve set the description is emptied.
    setAccessibleDescription(m_curves ? DayCurveTexts::GraphDescription(*m_curves, m_style, m_pointed) : QString());
}

void DayCurveView::render()
{
    // A new picture holds no band, so the band state is dropped with it, and a drag in progress
    // ends here too.
    m_bandStart = -1;
    m_bandEnd = -1;
    m_selecting = false;

    // expandedTo keeps the image at least 1x1, so a zero-sized widget still gets a non-null
    // picture for toggleBand to paint on.
    m_picture = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // Filled before the curve check, so a view without curves still shows the window colour.
    m_picture.fill(SystemWindowColor());
    if (!m_curves)
        return;

    const int lastColumn = m_picture.width() - 1;
    const int lastRow = m_picture.height() - 1;
    const ValueAxis axis = m_style.axis(*m_curves);

    QPainter p(&m_picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font());

    if (GraphGrid) {
        p.setPen(ThinPen(GridGrey, Qt::DotLine));
        // Twenty-five lines, hours 0 to 24, so both edges of the day are marked.
        for (int hour = 0; hour <= 24; ++hour) {
            const int x = HourX(hour, lastColumn);
            p.drawLine(x, 0, x, lastRow);
        }
        // The label ends two pixels above its line.
        const int textHeight = QFontMetrics(font()).height();
        for (const GridLine &line : m_style.gridLines) {
            const int y = axis.y(line.value, lastRow);
            p.setPen(ThinPen(GridGrey, Qt::DotLine));
            p.drawLine(0, y, lastColumn, y);
            p.setPen(GridGrey);
            p.drawText(QRect(2, y - textHeight - 2, m_picture.width(), textHeight),
                       Qt::AlignLeft | Qt::AlignTop, line.label);
        }
    }

    const QDateTime &graphTime = m_curves->graphTime();
    if (graphTime.isValid()) {
        p.setPen(ThinPen(Qt::black));
        const int x = TimeX(SecondOfDay(graphTime), lastColumn);
        p.drawLine(x, 0, x, lastRow);
    }

    // Every curve runs from slot 0 to 287 and skips the two segments around
    // the current slot, where today's newest value meets yesterday's oldest.
    const int breakSlot = m_curves->breakSlot();
    for (const CurveLine &line : m_style.lines) {
        p.setPen(ThinPen(line.colour));
        // previous starts at slot 0, so the loop joins each slot to the one before it.
        QPoint previous(SlotX(0, lastColumn), axis.y(m_curves->value(line.series, 0), lastRow));
        for (int slot = 1; slot < DaySlots; ++slot) {
            const QPoint point(SlotX(slot, lastColumn), axis.y(m_curves->value(line.series, slot), lastRow));
            // With breakSlot 100 the segments 99 to 100 and 100 to 101 are skipped; previous still
            // moves on, so slot 102 is joined to 101 again.
            if (slot != breakSlot && slot != breakSlot + 1)
                p.drawLine(previous, point);
            previous = point;
        }
    }
}

void DayCurveView::toggleBand(int from, int to)
{
    if (m_picture.isNull())
        return;
    // The ends may come in either order, since a drag to the left gives from greater than to.
    const int left = std::min(from, to);
    const int right = std::max(from, to);
    const int height = m_picture.height();

    // Each pixel of the outline exactly once, so that not-xor twice is nothing.
    QPainter p(&m_picture);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // With ends 10 and 13 this paints columns 10 and 13, then the top and bottom rows over columns
    // 11 and 12; with ends 10 and 11 nothing lies between the columns, and with equal ends only
    // one column is painted.
    p.fillRect(QRect(left, 0, 1, height), BandGreen);
    if (right != left)
        p.fillRect(QRect(right, 0, 1, height), BandGreen);
    if (right - left >= 2) {
        p.fillRect(QRect(left + 1, 0, right - left - 1, 1), BandGreen);
        // On a picture one row high the bottom row is the top row, and painting it twice would
        // cancel it.
        if (height >= 2)
            p.fillRect(QRect(left + 1, height - 1, right - left - 1, 1), BandGreen);
    }
    p.end();
    update();
}

void DayCurveView::paintEvent(QPaintEvent *)
{
    // A picture of another size is rebuilt before copying, which also drops any band.
    if (m_picture.size() != size())
        render();
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

void DayCurveView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Re-rendering on resize drops the band and ends a drag along with the old picture.
    if (m_picture.size() != size())
        render();
}

void DayCurveView::mousePressEvent(QMouseEvent *event)
{
    if (!curvesLoaded() || !m_style.selectable)
        return;
    const int x = event->position().toPoint().x();
    toggleBand(m_bandStart, m_bandEnd); // erase the previous band (none lies left of the picture)
    // A press always starts a one-column band at the pointer, so a click without a drag leaves a
    // single green column.
    m_bandStart = x;
    m_bandEnd = x;
    toggleBand(m_bandStart, m_bandEnd);
    m_selecting = true;
    emit selectionStarted();
}

void DayCurveView::mouseMoveEvent(QMouseEvent *event)
{
    if (!curvesLoaded())
        return;
    const int x = event->position().toPoint().x();
    // The slot is emitted on every move, but the description is rebuilt only when the slot
    // changes.
    const int slot = SlotAtX(x, width());
    if (slot != m_pointed) {
        m_pointed = slot;
        describe();
    }
    emit pointed(slot);
    if (m_selecting) {
        // During a drag only the moving end changes: the old outline is erased with the old ends
        // before the new one is drawn.
        toggleBand(m_bandStart, m_bandEnd);
        m_bandEnd = x;
        toggleBand(m_bandStart, m_bandEnd);
    }
}

void DayCurveView::mouseReleaseEvent(QMouseEvent *)
{
    // A release that follows no band-starting press does nothing.
    if (!curvesLoaded() || !m_selecting)
        return;
    m_selecting = false;
    // The band stays drawn until the next press or redraw.
    const int first = SlotAtX(std::min(m_bandStart, m_bandEnd), width());
    const int last = SlotAtX(std::max(m_bandStart, m_bandEnd), width());
    // A band over fewer than three slots, for instance first 40 and last 41, emits nothing, and
    // the band stays drawn.
    if (last - first < 2)
        return;
    Selection selection;
    selection.first = first;
    selection.last = last;
    // One series and one stats entry per style line, so the two lists line up by index.
    for (const CurveLine &line : m_style.lines) {
        selection.series.append(line.series);
        selection.stats.append(
                m_curves->stats(line.series, first, last, m_style.rangeMinimumStart, m_style.rangeMaximumStart));
    }
    emit selectionFinished(selection);
}
