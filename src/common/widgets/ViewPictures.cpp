/*
 * Paints the main window's view pictures on a 24-unit square, using the shared colours and the
 * bell of the painting namespace; ToolIcon() turns each function into an icon. Each picture is
 * built in painting order from fills, outlines, paths and polylines, with later strokes lying over
 * earlier fills, so reordering the steps changes what stays visible.
 */
#include "common/widgets/ViewPictures.h"

#include "common/widgets/PicturePainting.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

using namespace painting;

namespace viewpictures {

// A thermometer drawn as tube, mercury, then bulb; the bulb keeps the warm brush set for the
// mercury and covers the tube's lower end.
void Temperaturen(QPainter &p)
{
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(9.5, 1.5, 5, 15), 2.5, 2.5);
    p.setBrush(Warm);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(11, 7, 2, 10));
    p.setPen(QPen(Ink, 1.2));
    p.drawEllipse(QRectF(7.5, 14.5, 9, 8));
}

// A chart: two axes, a warm curve and a cool one over days.
void Verlauf(QPainter &p)
{
    p.setPen(QPen(Ink, 1.2));
    p.drawLine(QPointF(3.5, 2.5), QPointF(3.5, 20.5));
    p.drawLine(QPointF(3.5, 20.5), QPointF(22, 20.5));
    p.setPen(QPen(QColor(170, 170, 170), 0.8));
    for (double x : {9.5, 15.5})
        p.drawLine(QPointF(x, 4), QPointF(x, 19.5));
    QPolygonF warm;
    QPolygonF cool;
    // Nineteen points run from x 4.5 to 22.5, and the sine repeats every 12 steps. The warm curve
    // swings between y 6 and 14, and the cool one, a radian behind, between 13.5 and 18.5.
    for (int i = 0; i <= 18; ++i) {
        const double x = 4.5 + i;
        warm << QPointF(x, 10 - 4 * std::sin(i * M_PI / 6));
        cool << QPointF(x, 16 - 2.5 * std::sin(i * M_PI / 6 - 1));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Warm, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(warm);
    p.setPen(QPen(QColor(40, 100, 200), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(cool);
}

void Wetterstation(QPainter &p)
{
    p.setPen(QPen(Sun, 1.5));
    // Eight rays, 45 degrees apart, run from radius 5 to 8, leaving a one-unit gap around the
    // sun's radius-4 disc.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(QPointF(9 + std::cos(a) * 5, 9 + std::sin(a) * 5),
                   QPointF(9 + std::cos(a) * 8, 9 + std::sin(a) * 8));
    }
    p.setBrush(Sun);
    p.drawEllipse(QPointF(9, 9), 4, 4);
    p.setPen(QPen(QColor(120, 120, 130), 1));
    p.setBrush(QColor(235, 235, 240));
    QPainterPath cloud;
    cloud.addEllipse(QRectF(8, 13, 8, 8));
    cloud.addEllipse(QRectF(13, 10, 9, 10));
    cloud.addRect(QRectF(10, 17, 10, 4));
    // simplified() merges the two ellipses and the rectangle into one outline, so their
    // overlapping edges are not stroked inside the cloud.
    p.drawPath(cloud.simplified());
}

void Haeuser(QPainter &p)
{
    const QRectF r(2.5, 4.5, 19, 16);
    // The eaves sit at 40 percent of the height (y 10.9) and the ridge at the centre, x 12, on the
    // top edge.
    QPolygonF shape({r.bottomLeft(), QPointF(r.left(), r.top() + r.height() * 0.4),
                     QPointF(r.center().x(), r.top()), QPointF(r.right(), r.top() + r.height() * 0.4),
                     r.bottomRight()});
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Glass);
    p.drawPolygon(shape);
    p.setPen(QPen(Steel, 1));
    p.drawLine(QPointF(r.center().x(), r.top() + 1), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.4), QPointF(r.right(), r.top() + r.height() * 0.4));
}

void Sturmablueftung(QPainter &p)
{
    p.setPen(QPen(Steel, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath w;
    w.moveTo(2, 7);
    w.lineTo(15, 7);
    // arcTo first draws a line to the arc's start, the bottom of its box at x 16, then turns 180
    // degrees counter-clockwise so the stroke curls upward. The third stroke sweeps -180 degrees
    // from the top, so it curls downward.
    w.arcTo(QRectF(13, 2, 6, 5), 270, 180);
    p.drawPath(w);
    QPainterPath w2;
    w2.moveTo(2, 12);
    w2.lineTo(19, 12);
    w2.arcTo(QRectF(17, 7, 6, 5), 270, 180);
    p.drawPath(w2);
    QPainterPath w3;
    w3.moveTo(2, 17);
    w3.lineTo(13, 17);
    w3.arcTo(QRectF(11, 17, 6, 5), 90, -180);
    p.drawPath(w3);
}

void Zeitprogramme(QPainter &p)
{
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    p.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 12), QPointF(12, 6));
    p.drawLine(QPointF(12, 12), QPointF(16, 14));
}

void Spruehnebel(QPainter &p)
{
    p.setPen(QPen(Ink, 1.5));
    p.drawLine(2, 4, 22, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(Water);
    for (const QPointF &c : {QPointF(6, 9), QPointF(12, 8), QPointF(18, 9), QPointF(4, 15), QPointF(10, 14),
                             QPointF(15, 15), QPointF(20, 14), QPointF(7, 20), QPointF(13, 20), QPointF(18, 20)})
        p.drawEllipse(c, 1.4, 1.4);
}

void Bewaesserung(QPainter &p)
{
    QPainterPath drop;
    drop.moveTo(12, 2);
    drop.cubicTo(14, 8, 19, 11, 19, 15);
    // The arc's box has its centre at (12, 15) and radius 7. The arc starts at (19, 15), where the
    // first curve ended, and sweeps clockwise under the bottom to (5, 15), where the closing curve
    // begins.
    drop.arcTo(QRectF(5, 8, 14, 14), 0, -180);
    drop.cubicTo(5, 11, 10, 8, 12, 2);
    p.setPen(QPen(Water.darker(130), 1));
    p.setBrush(Water);
    p.drawPath(drop);
    p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
    // drawArc takes sixteenths of a degree: this is a 70-degree highlight starting at the left of
    // its box.
    p.drawArc(QRectF(8, 12, 8, 7), 180 * 16, 70 * 16);
}

void Ringleitungen(QPainter &p)
{
    p.setPen(QPen(Warm, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.setPen(QPen(Water, 3));
    // The arc uses the same box as the ring, so the cool arc covers the warm ring from 200 to 340
    // degrees, its lower part.
    p.drawArc(QRectF(4, 4, 16, 16), 200 * 16, 140 * 16);
    p.setBrush(Ink);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({{20, 8}, {23, 14}, {17, 13}}));
}

void Heizkessel(QPainter &p)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(180, 180, 185));
    p.drawRect(QRectF(4.5, 11.5, 15, 10));
    QPainterPath flame;
    flame.moveTo(12, 1);
    flame.cubicTo(18, 6, 17, 11, 12, 11);
    flame.cubicTo(7, 11, 6, 6, 12, 1);
    p.setBrush(QColor(245, 140, 30));
    p.setPen(QPen(Warm, 1));
    p.drawPath(flame);
    p.setBrush(Warm);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(10, 15, 4, 4));
}

void Pufferspeicher(QPainter &p)
{
    p.setPen(QPen(Ink, 1.2));
    const QColor layers[] = {Warm, QColor(235, 120, 80), QColor(150, 140, 200), Water};
    // Four layers, each 4.5 units high, fill y 3.5 to 21.5 from hot at the top to cold at the
    // bottom.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(layers[i]);
        p.drawRect(QRectF(6.5, 3.5 + i * 4.5, 11, 4.5));
    }
    p.setBrush(Qt::NoBrush);
    // The frame is drawn last and unfilled, so its rounded outline lies over the layers' ends.
    p.drawRoundedRect(QRectF(6.5, 1.5, 11, 21), 3, 3);
}

void Flaechen(QPainter &p)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(200, 230, 190));
    p.drawRect(QRectF(3.5, 3.5, 17, 13));
    p.setPen(QPen(Leaf, 1, Qt::DotLine));
    for (int x = 8; x < 20; x += 4)
        p.drawLine(x, 4, x, 16);
    p.setPen(QPen(Ink, 1));
    p.drawLine(3, 20, 21, 20);
    // Seven ticks, every 3 units from x 3 to 21, form a ruler under the field.
    for (int x = 3; x <= 21; x += 3)
        p.drawLine(x, 18, x, 22);
}

void Alarm(QPainter &p)
{
    bell(p);
}

} // namespace viewpictures
