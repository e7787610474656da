/*
 * Draws the small dialog button pictures and the lamp pictures in code, each on a transparent
 * 16-pixel pixmap with antialiasing. ButtonIcon gets a blank canvas, lets paintPicture draw the
 * requested picture and wraps the pixmap in a QIcon. MakeBitBtn puts that icon on a new push
 * button and sets its object name, tooltip and accessible name. LampPicture paints a lit or dark
 * bulb on the same kind of canvas and returns the pixmap itself.
 */
#include "pages/houses/DialogPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QPushButton>

#include <cmath>
#include <numbers>

namespace {

// Edge length in pixels of every picture here; MakeBitBtn also uses it as the button's icon size,
// so the icon is shown at the size it was drawn.
constexpr int Size = 16;

const QColor Ink(40, 40, 40);
const QColor Go(30, 150, 40);
const QColor Stop(205, 40, 30);
const QColor Info(40, 90, 200);
const QColor Wood(160, 110, 60);
const QColor Glow(255, 220, 60);

QPixmap canvas()
{
    QPixmap picture(Size, Size);
    // A new QPixmap holds undefined contents, so it is cleared to transparent and only the drawn
    // shapes show.
    picture.fill(Qt::transparent);
    return picture;
}

// Each case sets the pen and brush it needs before drawing. Coordinates ending in .5 put 1-pixel
// strokes on pixel centres.
void paintPicture(QPainter &p, ButtonPicture picture)
{
    switch (picture) {
    case ButtonPicture::Ok:
        p.setPen(QPen(Go, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
        break;
    case ButtonPicture::No:
        p.setPen(QPen(Stop, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 8), 6, 6);
        // The bar ends 4.2 * sqrt 2, about 5.9 pixels, from the centre along the diagonal, just
        // inside the ring of radius 6.
        p.drawLine(QPointF(3.8, 12.2), QPointF(12.2, 3.8));
        break;
    case ButtonPicture::Cancel:
        p.setPen(QPen(Stop, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case ButtonPicture::Help: {
        p.setPen(Qt::NoPen);
        p.setBrush(Info);
        p.drawEllipse(QPointF(8, 8), 7.5, 7.5);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(12);
        p.setFont(f);
        p.setPen(Qt::white);
        // The text rectangle is the whole canvas, so the centred mark sits in the middle of the
        // 7.5-radius disc drawn above.
        p.drawText(QRectF(0, 0, Size, Size), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case ButtonPicture::Close:
        // A door frame with the door swung open.
        p.setPen(QPen(Ink, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        p.setBrush(Wood);
        // The leaf is hinged on the frame's left edge at x 3.5 and swings out to x 9.5.
        p.drawPolygon(QPolygonF({{3.5, 1.5}, {9.5, 3.5}, {9.5, 15.5}, {3.5, 14.5}}));
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawEllipse(QPointF(8, 9), 0.9, 0.9);
        break;
    case ButtonPicture::Reset: {
        p.setPen(QPen(Info, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        // arcMoveTo puts the current point on the ellipse at 100 degrees, so arcTo draws no line
        // from the origin. The 290-degree counter-clockwise sweep leaves a 70-degree gap, and the
        // arrowhead polygon is drawn there.
        arc.arcMoveTo(QRectF(2.5, 2.5, 11, 11), 100);
        arc.arcTo(QRectF(2.5, 2.5, 11, 11), 100, 290);
        p.drawPath(arc);
        p.setPen(Qt::NoPen);
        p.setBrush(Info);
        p.drawPolygon(QPolygonF({{1.5, 2.5}, {7.5, 2.0}, {4.0, 7.5}}));
        break;
    }
    }
}

} // namespace

QIcon ButtonIcon(ButtonPicture picture)
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paintPicture(p, picture);
    // The painter is ended before the pixmap is handed to the icon.
    p.end();
    return QIcon(pixmap);
}

QPushButton *MakeBitBtn(QWidget *parent, const char *name, const QString &caption, ButtonPicture picture,
                        const QString &hint)
{
    auto *button = new QPushButton(ButtonIcon(picture), caption, parent);
    button->setObjectName(QLatin1String(name));
    // Every '&' is removed from a copy of the caption, so '&Hilfe' gives the accessible name
    // 'Hilfe'. The shown caption keeps its mnemonic.
    button->setAccessibleName(QString(caption).remove(u'&'));
    button->setToolTip(hint);
    button->setIconSize(QSize(Size, Size));
    return button;
}

QPixmap LampPicture(bool lit)
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (lit) {
        // Rays around the bulb.
        p.setPen(QPen(QColor(230, 160, 0), 1.2, Qt::SolidLine, Qt::RoundCap));
        // Five rays at angles pi, 5pi/4, 3pi/2, 7pi/4 and 2pi. With y growing downwards these
        // point left, upper left, up, upper right and right. Each runs from radius 6.2 to 7.8
        // around the bulb centre (8, 6.5).
        for (int i = 0; i < 5; ++i) {
            const double a = std::numbers::pi + i * std::numbers::pi / 4;
            p.drawLine(QPointF(8 + std::cos(a) * 6.2, 6.5 + std::sin(a) * 6.2),
                       QPointF(8 + std::cos(a) * 7.8, 6.5 + std::sin(a) * 7.8));
        }
    }
    // The bulb over its socket.
    p.setPen(QPen(lit ? QColor(170, 120, 0) : QColor(110, 110, 110), 1));
    p.setBrush(lit ? Glow : QColor(215, 215, 215));
    QPainterPath bulb;
    bulb.addEllipse(QRectF(3.5, 2, 9, 9));
    bulb.addRect(QRectF(5.5, 8, 5, 3.5));
    // simplified merges the ellipse and the neck rectangle into one outline. Without it the path's
    // default odd-even fill would leave their overlap unfilled and stroke its inner edges.
    p.drawPath(bulb.simplified());
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(140, 140, 140));
    p.drawRect(QRectF(5.5, 11.5, 5, 3));
    // A line across the middle of the socket, from x 6 to 10.
    p.drawLine(QPointF(6, 13), QPointF(10, 13));
    p.end();
    return pixmap;
}
