/*
 * Draws the strokes that several pictures share: an arrow with a filled head, and the alarm bell.
 */
#include "common/widgets/PicturePainting.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace painting {

void arrow(QPainter &p, QPointF from, QPointF to, const QColor &color)
{
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // Each back corner of the head lies 6 units behind the tip, 0.6 radians to either side of the
    // shaft's direction, so the head follows the line whatever its angle.
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const QPointF a = to - QPointF(std::cos(angle - 0.6) * 6, std::sin(angle - 0.6) * 6);
    const QPointF b = to - QPointF(std::cos(angle + 0.6) * 6, std::sin(angle + 0.6) * 6);
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({to, a, b}));
}

void bell(QPainter &p)
{
    QPainterPath bell;
    bell.moveTo(4, 18);
    bell.cubicTo(7, 15, 6, 4, 12, 3);
    bell.cubicTo(18, 4, 17, 15, 20, 18);
    bell.closeSubpath();
    p.setPen(QPen(Ink, 1));
    p.setBrush(Sun);
    p.drawPath(bell);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(12, 20), 2, 2);
}

} // namespace painting
