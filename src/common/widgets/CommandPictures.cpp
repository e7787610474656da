// The pictures of the commands: the tool bar's (24 x 24) and the dialogs'
// buttons (16 x 16).
#include "common/widgets/PicturePainting.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace painting {
namespace {

// A small controller box at the bottom of the load and transfer pictures.
void controller(QPainter &p)
{
    // The box spans y 15.5 to 21.5 at the bottom of the 24-unit square, which leaves the top 13
    // units for the arrows that load and transfer draw above it.
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(3.5, 15.5, 17, 6));
    p.setBrush(Leaf);
    p.drawRect(QRectF(6.5, 17.5, 3, 2));
}

// Load points down from y 1 into the box in the leaf colour; transfer draws the same line upwards
// in the warm colour.
void load(QPainter &p)
{
    controller(p);
    arrow(p, {12, 1}, {12, 13}, Leaf);
}

void transfer(QPainter &p)
{
    controller(p);
    arrow(p, {12, 13}, {12, 1}, Warm);
}

// Two upward arrows, at x 7 and x 17, where transfer has one at x 12.
void transferAll(QPainter &p)
{
    controller(p);
    arrow(p, {7, 13}, {7, 2}, Warm);
    arrow(p, {17, 13}, {17, 2}, Warm);
}

// The axes come first (vertical at x 3, horizontal at y 21). The curve follows in a thicker pen
// with round caps and joins, so its corners stay smooth.
void curve(QPainter &p)
{
    p.setPen(QPen(Ink, 1.2));
    p.drawLine(3, 2, 3, 21);
    p.drawLine(3, 21, 22, 21);
    p.setPen(QPen(Warm, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({{4, 17}, {8, 15}, {11, 8}, {15, 5}, {18, 11}, {22, 14}}));
}

// Drawn back to front: the paper sheet, then the printer body, then the output sheet with two text
// lines. Each fill covers the part behind it.
void print(QPainter &p)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 8));
    p.setBrush(QColor(160, 160, 160));
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 14.5, 11, 7));
    p.drawLine(8, 17, 16, 17);
    p.drawLine(8, 19, 14, 19);
}

// previous and next mirror each other: triangles 16 units high, pointing left or right, filled and
// without outline.
void previous(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Steel);
    p.drawPolygon(QPolygonF({{16, 4}, {16, 20}, {6, 12}}));
}

void next(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Steel);
    p.drawPolygon(QPolygonF({{8, 4}, {8, 20}, {18, 12}}));
}

// From here on the pictures use a 16-unit square, the size that addCommandPictures gives the
// dialog buttons.
void ok(QPainter &p)
{
    p.setPen(QPen(Go, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
}

void no(QPainter &p)
{
    p.setPen(QPen(Stop, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 8), 6, 6);
    // The slash crosses the circle of radius 6 around 8, 8 from lower left to upper right.
    p.drawLine(QPointF(3.8, 12.2), QPointF(12.2, 3.8));
}

void cancel(QPainter &p)
{
    p.setPen(QPen(Stop, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void help(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Info);
    // The disc of radius 7.5 fills the 16-unit square, and the question mark is centred in that
    // same square.
    p.drawEllipse(QPointF(8, 8), 7.5, 7.5);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
}

// A door frame with the door swung open: close the window.
void door(QPainter &p)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    p.setBrush(Wood);
    // The door leaf hangs on the frame's left edge, and its free side at x 9.5 stays inside the
    // frame. The knob is drawn last, without a pen.
    p.drawPolygon(QPolygonF({{3.5, 1.5}, {9.5, 3.5}, {9.5, 15.5}, {3.5, 14.5}}));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(8, 9), 0.9, 0.9);
}

void reset(QPainter &p)
{
    p.setPen(QPen(Info, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    // The arc starts at 100 degrees, near the top, and sweeps 290 degrees, which leaves a
    // 70-degree gap. The filled triangle sits near the arc's start.
    arc.arcMoveTo(QRectF(2.5, 2.5, 11, 11), 100);
    arc.arcTo(QRectF(2.5, 2.5, 11, 11), 100, 290);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(Info);
    p.drawPolygon(QPolygonF({{1.5, 2.5}, {7.5, 2.0}, {4.0, 7.5}}));
}

} // namespace

// A picture given without a size takes the tool bar's 24 x 24; the dialog buttons pass 16. The
// table is a std::map, so insert keeps a picture already stored under the same name.
void addCommandPictures(PictureTable &table)
{
    // The tool bar's command buttons, by their component names.
    table.insert({
        {"Laden2", load},
        {"Uebertragen2", transfer},
        {"AllesUebertragen2", transferAll},
        {"Grafik2", curve},
        {"Drucken2", print},
        {"Vorherige2", previous},
        {"Naechste2", next},
    });
    // The dialogs' buttons.
    table.insert({
        {"Ok", {16, ok}},
        {"Nein", {16, no}},
        {"Abbrechen", {16, cancel}},
        {"Hilfe", {16, help}},
        {"Tuer", {16, door}},
        {"Zuruecksetzen", {16, reset}},
    });
}

} // namespace painting
