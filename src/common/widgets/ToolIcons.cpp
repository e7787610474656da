#include "common/widgets/ToolIcons.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace {

constexpr int Size = 24;

const QColor Ink(40, 40, 40);
const QColor Steel(70, 110, 170);
const QColor Glass(170, 210, 240);
const QColor Leaf(60, 150, 60);
const QColor Warm(215, 60, 40);
const QColor Sun(240, 190, 30);
const QColor Water(40, 120, 220);

void arrow(QPainter &p, QPointF from, QPointF to, const QColor &color)
{
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const QPointF a = to - QPointF(std::cos(angle - 0.6) * 6, std::sin(angle - 0.6) * 6);
    const QPointF b = to - QPointF(std::cos(angle + 0.6) * 6, std::sin(angle + 0.6) * 6);
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({to, a, b}));
}

// A small controller box at the bottom of the load and transfer pictures.
void controller(QPainter &p)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(3.5, 15.5, 17, 6));
    p.setBrush(Leaf);
    p.drawRect(QRectF(6.5, 17.5, 3, 2));
}

void house(QPainter &p, QRectF r)
{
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

const QColor Go(30, 150, 40);
const QColor Stop(205, 40, 30);
const QColor Info(40, 90, 200);
const QColor Wood(160, 110, 60);
const QColor Glow(255, 220, 60);

void lamp(QPainter &p, bool lit)
{
    if (lit) {
        // Rays around the bulb.
        p.setPen(QPen(QColor(230, 160, 0), 1.2, Qt::SolidLine, Qt::RoundCap));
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
    p.drawPath(bulb.simplified());
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(140, 140, 140));
    p.drawRect(QRectF(5.5, 11.5, 5, 3));
    p.drawLine(QPointF(6, 13), QPointF(10, 13));
}

// The buffer storage's tank between its pipes: the energy source's flow
// and return on the left, the heating system's on the right, hot at the top.
// The sensor symbols and texts of the buffer window sit on it: connections
// at x 68 and 216 on the pipes at y 48 and 412, layers at x 101 from y 110
// to 350 inside the tank.
void bufferTank(QPainter &p)
{
    const QColor hot(205, 70, 55);
    const QColor cold(60, 95, 200);
    auto pipe = [&p](const QColor &colour, const QPolygonF &path) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour.darker(140), 8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPolyline(path);
        p.setPen(QPen(colour, 5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPolyline(path);
    };
    pipe(hot, QPolygonF({{0, 48}, {112, 48}, {112, 74}}));
    pipe(hot, QPolygonF({{168, 74}, {168, 48}, {280, 48}}));
    pipe(cold, QPolygonF({{112, 390}, {112, 412}, {0, 412}}));
    pipe(cold, QPolygonF({{168, 390}, {168, 412}, {280, 412}}));

    QLinearGradient water(0, 70, 0, 394);
    water.setColorAt(0, QColor(248, 196, 184));
    water.setColorAt(1, QColor(190, 208, 248));
    p.setBrush(water);
    p.setPen(QPen(Steel, 2.5));
    p.drawRoundedRect(QRectF(88, 70, 104, 324), 22, 22);
    // The insulation's seams.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    for (int y = 130; y < 380; y += 60)
        p.drawLine(QPointF(90, y), QPointF(190, y));
}

// The program's own picture, on a 48-unit square: a greenhouse with its
// plants and a thermometer in front of it. Drawn with strokes wide enough to
// stay readable at 16 pixels.
void leaf(QPainter &p, QPointF base, double angle)
{
    p.save();
    p.translate(base);
    p.rotate(angle);
    p.drawEllipse(QRectF(0, -2.2, 8, 4.4));
    p.restore();
}

void program(QPainter &p)
{
    // The ground.
    p.setPen(Qt::NoPen);
    p.setBrush(Wood);
    p.drawRoundedRect(QRectF(1, 42, 44, 5), 2, 2);
    // The glass house in its steel frame, with its glazing bars.
    p.setPen(QPen(Steel, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Glass);
    p.drawPolygon(QPolygonF({{4, 43}, {4, 21}, {19, 6}, {34, 21}, {34, 43}}));
    p.setPen(QPen(Steel, 1.5));
    p.drawLine(QPointF(4, 21), QPointF(34, 21));
    p.drawLine(QPointF(19, 6), QPointF(19, 43));
    p.drawLine(QPointF(11.5, 13.5), QPointF(11.5, 43));
    p.drawLine(QPointF(26.5, 13.5), QPointF(26.5, 43));
    // Two plants.
    for (const double x : {11.5, 25.0}) {
        p.setPen(QPen(Leaf.darker(140), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, 42), QPointF(x, 30));
        p.setPen(Qt::NoPen);
        p.setBrush(Leaf);
        leaf(p, {x, 37}, -35);
        leaf(p, {x, 34}, 215);
        leaf(p, {x, 31}, -90);
    }
    // The thermometer: tube, mercury and bulb.
    p.setPen(QPen(Ink, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(36, 4, 8, 32), 4, 4);
    p.setBrush(Warm);
    p.drawEllipse(QPointF(40, 39), 6.5, 6.5);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(38.5, 14, 3, 22));
    p.setPen(QPen(Ink, 1.5));
    for (const double y : {10.0, 16.0, 22.0, 28.0})
        p.drawLine(QPointF(36, y), QPointF(38.5, y));
}

// A picture: its size in pixels when drawn at its own size, and how it is
// drawn.
struct Picture
{
    template<typename Paint>
    Picture(Paint paint) : paint(std::move(paint)) {} // NOLINT: 24 x 24 unless said otherwise
    template<typename Paint>
    Picture(int size, Paint paint) : size(size, size), paint(std::move(paint)) {}
    template<typename Paint>
    Picture(QSize size, Paint paint) : size(size), paint(std::move(paint)) {}
    QSize size{Size, Size};
    std::function<void(QPainter &)> paint;
};

const std::map<QString, Picture> &painters()
{
    static const std::map<QString, Picture> table = {
        {"Laden2", [](QPainter &p) {
             controller(p);
             arrow(p, {12, 1}, {12, 13}, Leaf);
         }},
        {"Uebertragen2", [](QPainter &p) {
             controller(p);
             arrow(p, {12, 13}, {12, 1}, Warm);
         }},
        {"AllesUebertragen2", [](QPainter &p) {
             controller(p);
             arrow(p, {7, 13}, {7, 2}, Warm);
             arrow(p, {17, 13}, {17, 2}, Warm);
         }},
        {"Grafik2", [](QPainter &p) {
             p.setPen(QPen(Ink, 1.2));
             p.drawLine(3, 2, 3, 21);
             p.drawLine(3, 21, 22, 21);
             p.setPen(QPen(Warm, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawPolyline(QPolygonF({{4, 17}, {8, 15}, {11, 8}, {15, 5}, {18, 11}, {22, 14}}));
         }},
        {"Drucken2", [](QPainter &p) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(6.5, 2.5, 11, 8));
             p.setBrush(QColor(160, 160, 160));
             p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(6.5, 14.5, 11, 7));
             p.drawLine(8, 17, 16, 17);
             p.drawLine(8, 19, 14, 19);
         }},
        {"Temperaturen2", [](QPainter &p) {
             p.setPen(QPen(Ink, 1.2));
             p.setBrush(Qt::white);
             p.drawRoundedRect(QRectF(9.5, 1.5, 5, 15), 2.5, 2.5);
             p.setBrush(Warm);
             p.setPen(Qt::NoPen);
             p.drawRect(QRectF(11, 7, 2, 10));
             p.setPen(QPen(Ink, 1.2));
             p.drawEllipse(QRectF(7.5, 14.5, 9, 8));
         }},
        {"Wetterstation2", [](QPainter &p) {
             p.setPen(QPen(Sun, 1.5));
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
             p.drawPath(cloud.simplified());
         }},
        {"Haeuser2", [](QPainter &p) { house(p, QRectF(2.5, 4.5, 19, 16)); }},
        {"Sturmablueftung2", [](QPainter &p) {
             p.setPen(QPen(Steel, 2, Qt::SolidLine, Qt::RoundCap));
             p.setBrush(Qt::NoBrush);
             QPainterPath w;
             w.moveTo(2, 7);
             w.lineTo(15, 7);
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
         }},
        {"Zeitprogramme2", [](QPainter &p) {
             p.setPen(QPen(Ink, 1.5));
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
             p.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(12, 12), QPointF(12, 6));
             p.drawLine(QPointF(12, 12), QPointF(16, 14));
         }},
        {"Spruehnebel2", [](QPainter &p) {
             p.setPen(QPen(Ink, 1.5));
             p.drawLine(2, 4, 22, 4);
             p.setPen(Qt::NoPen);
             p.setBrush(Water);
             for (const QPointF &c : {QPointF(6, 9), QPointF(12, 8), QPointF(18, 9), QPointF(4, 15),
                                      QPointF(10, 14), QPointF(15, 15), QPointF(20, 14), QPointF(7, 20),
                                      QPointF(13, 20), QPointF(18, 20)})
                 p.drawEllipse(c, 1.4, 1.4);
         }},
        {"Bewaesserung2", [](QPainter &p) {
             QPainterPath drop;
             drop.moveTo(12, 2);
             drop.cubicTo(14, 8, 19, 11, 19, 15);
             drop.arcTo(QRectF(5, 8, 14, 14), 0, -180);
             drop.cubicTo(5, 11, 10, 8, 12, 2);
             p.setPen(QPen(Water.darker(130), 1));
             p.setBrush(Water);
             p.drawPath(drop);
             p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
             p.drawArc(QRectF(8, 12, 8, 7), 180 * 16, 70 * 16);
         }},
        {"Ringleitungen2", [](QPainter &p) {
             p.setPen(QPen(Warm, 3));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(12, 12), 8, 8);
             p.setPen(QPen(Water, 3));
             p.drawArc(QRectF(4, 4, 16, 16), 200 * 16, 140 * 16);
             p.setBrush(Ink);
             p.setPen(Qt::NoPen);
             p.drawPolygon(QPolygonF({{20, 8}, {23, 14}, {17, 13}}));
         }},
        {"Heizkessel2", [](QPainter &p) {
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
         }},
        {"Pufferspeicher2", [](QPainter &p) {
             p.setPen(QPen(Ink, 1.2));
             const QColor layers[] = {Warm, QColor(235, 120, 80), QColor(150, 140, 200), Water};
             for (int i = 0; i < 4; ++i) {
                 p.setBrush(layers[i]);
                 p.drawRect(QRectF(6.5, 3.5 + i * 4.5, 11, 4.5));
             }
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(6.5, 1.5, 11, 21), 3, 3);
         }},
        {"Flaechen2", [](QPainter &p) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(QColor(200, 230, 190));
             p.drawRect(QRectF(3.5, 3.5, 17, 13));
             p.setPen(QPen(Leaf, 1, Qt::DotLine));
             for (int x = 8; x < 20; x += 4)
                 p.drawLine(x, 4, x, 16);
             p.setPen(QPen(Ink, 1));
             p.drawLine(3, 20, 21, 20);
             for (int x = 3; x <= 21; x += 3)
                 p.drawLine(x, 18, x, 22);
         }},
        {"Alarm2", [](QPainter &p) {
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
         }},
        // The picture buttons of the house window.
        {"Stromverbrauch", [](QPainter &p) {
             // A lamp with a lightning bolt: the power the lighting draws.
             p.setPen(QPen(Ink, 1));
             p.setBrush(QColor(255, 240, 150));
             p.drawEllipse(QRectF(4.5, 2.5, 12, 12));
             p.setBrush(QColor(160, 160, 160));
             p.drawRect(QRectF(7.5, 14.5, 6, 5));
             p.setPen(Qt::NoPen);
             p.setBrush(Warm);
             p.drawPolygon(QPolygonF({{19, 8}, {14, 16}, {17, 16}, {15, 23}, {21, 13}, {18, 13}, {20, 8}}));
         }},
        {"Sondertemperaturen", [](QPainter &p) {
             // A thermometer with a clock: special values for a while.
             p.setPen(QPen(Ink, 1.2));
             p.setBrush(Qt::white);
             p.drawRoundedRect(QRectF(4.5, 1.5, 5, 15), 2.5, 2.5);
             p.setPen(Qt::NoPen);
             p.setBrush(Warm);
             p.drawRect(QRectF(6, 6, 2, 11));
             p.setPen(QPen(Ink, 1.2));
             p.drawEllipse(QRectF(2.5, 14.5, 9, 8));
             p.setBrush(Qt::white);
             p.drawEllipse(QRectF(11.5, 9.5, 11, 11));
             p.drawLine(QPointF(17, 15), QPointF(17, 11.5));
             p.drawLine(QPointF(17, 15), QPointF(19.5, 16.5));
         }},
        {"KlingelAus", [](QPainter &p) {
             // The bell, struck through.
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
             p.setPen(QPen(Warm, 2.5, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(3, 3), QPointF(21, 21));
         }},
        // The pictures of the information window's groups.
        {"Pc", [](QPainter &p) {
             p.setPen(QPen(Qt::black, 1));
             p.setBrush(QColor(200, 200, 205));
             p.drawRect(QRectF(2.5, 2.5, 19, 13));
             p.setBrush(QColor(40, 90, 160));
             p.drawRect(QRectF(4.5, 4.5, 15, 9));
             p.setBrush(QColor(200, 200, 205));
             p.drawRect(QRectF(7.5, 17.5, 9, 2));
             p.drawRect(QRectF(3.5, 19.5, 17, 3));
         }},
        {"Klimacomputer", [](QPainter &p) {
             p.setPen(QPen(Qt::black, 1));
             p.setBrush(QColor(220, 220, 210));
             p.drawRect(QRectF(2.5, 3.5, 19, 17));
             p.setBrush(QColor(30, 30, 30));
             p.drawRect(QRectF(5.5, 6.5, 13, 5));
             p.setBrush(QColor(60, 160, 60));
             for (int i = 0; i < 3; ++i)
                 p.drawEllipse(QPointF(7 + i * 5, 16), 1.5, 1.5);
         }},
        {"Hersteller", [](QPainter &p) {
             // A greenhouse with two plants.
             p.setPen(QPen(Qt::black, 1));
             p.setBrush(QColor(170, 210, 240));
             p.drawPolygon(QPolygonF({{2, 21}, {2, 10}, {12, 3}, {22, 10}, {22, 21}}));
             p.setPen(QPen(QColor(60, 150, 60), 2));
             p.drawLine(QPointF(8, 21), QPointF(8, 15));
             p.drawLine(QPointF(16, 21), QPointF(16, 13));
         }},
        // The 16 x 16 state pictures of a temperature tile.
        {"HeizungAn", {16, [](QPainter &p) {
             QPainterPath flame;
             flame.moveTo(8, 1);
             flame.cubicTo(14, 6, 13, 14, 8, 15);
             flame.cubicTo(3, 14, 2, 6, 8, 1);
             p.setPen(QPen(QColor(200, 40, 20), 1));
             p.setBrush(QColor(245, 140, 30));
             p.drawPath(flame);
         }}},
        {"LueftungOffen", {16, [](QPainter &p) {
             p.setPen(QPen(Qt::black, 1));
             p.setBrush(QColor(170, 210, 240));
             p.drawPolygon(QPolygonF({{1, 15}, {1, 7}, {8, 2}, {15, 7}, {15, 15}}));
             p.setPen(QPen(QColor(30, 90, 180), 2));
             p.drawLine(QPointF(8, 2), QPointF(14, 0.5)); // the open vent
         }}},
        {"SchirmZu", {16, [](QPainter &p) {
             p.setPen(QPen(QColor(90, 90, 90), 1));
             for (int y = 3; y < 15; y += 3)
                 p.drawLine(1, y, 15, y);
             p.setPen(QPen(Qt::black, 1));
             p.drawRect(0, 1, 15, 14);
         }}},
        // The 16 x 16 pictures of the dialogs' buttons.
        {"Ok", {16, [](QPainter &p) {
             p.setPen(QPen(Go, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
         }}},
        {"Nein", {16, [](QPainter &p) {
             p.setPen(QPen(Stop, 2));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(8, 8), 6, 6);
             p.drawLine(QPointF(3.8, 12.2), QPointF(12.2, 3.8));
         }}},
        {"Abbrechen", {16, [](QPainter &p) {
             p.setPen(QPen(Stop, 2.4, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
             p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
         }}},
        {"Hilfe", {16, [](QPainter &p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Info);
             p.drawEllipse(QPointF(8, 8), 7.5, 7.5);
             QFont f = p.font();
             f.setBold(true);
             f.setPixelSize(12);
             p.setFont(f);
             p.setPen(Qt::white);
             p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
         }}},
        {"Tuer", {16, [](QPainter &p) {
             // A door frame with the door swung open: close the window.
             p.setPen(QPen(Ink, 1));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(3.5, 1.5, 9, 13));
             p.setBrush(Wood);
             p.drawPolygon(QPolygonF({{3.5, 1.5}, {9.5, 3.5}, {9.5, 15.5}, {3.5, 14.5}}));
             p.setPen(Qt::NoPen);
             p.setBrush(Ink);
             p.drawEllipse(QPointF(8, 9), 0.9, 0.9);
         }}},
        {"Zuruecksetzen", {16, [](QPainter &p) {
             p.setPen(QPen(Info, 2, Qt::SolidLine, Qt::RoundCap));
             p.setBrush(Qt::NoBrush);
             QPainterPath arc;
             arc.arcMoveTo(QRectF(2.5, 2.5, 11, 11), 100);
             arc.arcTo(QRectF(2.5, 2.5, 11, 11), 100, 290);
             p.drawPath(arc);
             p.setPen(Qt::NoPen);
             p.setBrush(Info);
             p.drawPolygon(QPolygonF({{1.5, 2.5}, {7.5, 2.0}, {4.0, 7.5}}));
         }}},
        // The water windows: marking every valve of a manual start, starting
        // misting and irrigation, the fertiliser settings.
        {"AllesMarkieren", {16, [](QPainter &p) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(Qt::white);
             for (int i = 0; i < 3; ++i)
                 p.drawRect(QRectF(1.5, 1.5 + i * 5, 4, 4));
             p.setPen(QPen(Go, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             for (int i = 0; i < 3; ++i)
                 p.drawPolyline(QPolygonF({{2.2, 3.6 + i * 5}, {3.4, 4.9 + i * 5}, {5.6, 1.8 + i * 5}}));
             p.setPen(QPen(Ink, 1.2));
             for (int i = 0; i < 3; ++i)
                 p.drawLine(QPointF(7.5, 3.5 + i * 5), QPointF(14.5, 3.5 + i * 5));
         }}},
        {"Spruehen", {16, [](QPainter &p) {
             // A nozzle with its fine spray.
             p.setPen(QPen(Ink, 1));
             p.setBrush(QColor(160, 160, 160));
             p.drawRect(QRectF(6.5, 0.5, 3, 4));
             p.setPen(Qt::NoPen);
             p.setBrush(Water);
             const QPointF drops[] = {{8, 7}, {5, 9}, {11, 9}, {3, 12}, {8, 11}, {13, 12}, {6, 14}, {10, 14}};
             for (const QPointF &d : drops)
                 p.drawEllipse(d, 1.1, 1.1);
         }}},
        {"Giessen", {16, [](QPainter &p) {
             // A drop of water.
             QPainterPath drop;
             drop.moveTo(8, 1);
             drop.cubicTo(11, 6, 13, 8, 13, 10.5);
             drop.cubicTo(13, 13.5, 10.8, 15, 8, 15);
             drop.cubicTo(5.2, 15, 3, 13.5, 3, 10.5);
             drop.cubicTo(3, 8, 5, 6, 8, 1);
             p.setPen(QPen(QColor(20, 80, 170), 1));
             p.setBrush(Water);
             p.drawPath(drop);
         }}},
        {"Duenger", [](QPainter &p) {
             // A sack of fertiliser with a sprouting leaf.
             p.setPen(QPen(Ink, 1));
             p.setBrush(QColor(230, 210, 160));
             QPainterPath sack;
             sack.moveTo(5, 9);
             sack.lineTo(19, 9);
             sack.cubicTo(21, 14, 21, 19, 19, 22);
             sack.lineTo(5, 22);
             sack.cubicTo(3, 19, 3, 14, 5, 9);
             p.drawPath(sack);
             p.drawLine(QPointF(6, 9), QPointF(9, 6));
             p.drawLine(QPointF(18, 9), QPointF(15, 6));
             p.setPen(QPen(Leaf, 2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(12, 19), QPointF(12, 13));
             p.setPen(Qt::NoPen);
             p.setBrush(Leaf);
             p.drawEllipse(QRectF(12, 11, 5, 3));
             p.drawEllipse(QRectF(7, 12.5, 5, 3));
         }},
        // A lamp of the lighting view, lit and dark.
        {"LampeAn", {16, [](QPainter &p) { lamp(p, true); }}},
        {"LampeAus", {16, [](QPainter &p) { lamp(p, false); }}},
        // The buffer storage: its tank, and its quick buttons.
        {"Pufferspeicher", {QSize(280, 424), bufferTank}},
        {"Sommerbetrieb", {16, [](QPainter &p) {
             p.setPen(QPen(QColor(220, 150, 0), 1.4, Qt::SolidLine, Qt::RoundCap));
             for (int i = 0; i < 8; ++i) {
                 const double a = i * std::numbers::pi / 4;
                 p.drawLine(QPointF(8 + std::cos(a) * 5.2, 8 + std::sin(a) * 5.2),
                            QPointF(8 + std::cos(a) * 7.4, 8 + std::sin(a) * 7.4));
             }
             p.setPen(Qt::NoPen);
             p.setBrush(Sun);
             p.drawEllipse(QPointF(8, 8), 3.8, 3.8);
         }}},
        {"Winterbetrieb", {16, [](QPainter &p) {
             p.setPen(QPen(Water, 1.4, Qt::SolidLine, Qt::RoundCap));
             for (int i = 0; i < 3; ++i) {
                 const double a = i * std::numbers::pi / 3 + std::numbers::pi / 2;
                 const QPointF d(std::cos(a) * 7, std::sin(a) * 7);
                 p.drawLine(QPointF(8, 8) - d, QPointF(8, 8) + d);
             }
             p.setPen(Qt::NoPen);
             p.setBrush(Water);
             p.drawEllipse(QPointF(8, 8), 1.6, 1.6);
         }}},
        {"Entladen", {16, [](QPainter &p) {
             p.setPen(QPen(Steel, 1));
             p.setBrush(QColor(248, 196, 184));
             p.drawRoundedRect(QRectF(1.5, 1.5, 7, 13), 2, 2);
             arrow(p, {6, 8}, {15, 8}, Warm);
         }}},
        {"Ausschalten", {16, [](QPainter &p) {
             p.setPen(QPen(Stop, 1.8, Qt::SolidLine, Qt::RoundCap));
             p.setBrush(Qt::NoBrush);
             p.drawArc(QRectF(2.5, 3, 11, 11), 125 * 16, 290 * 16);
             p.drawLine(QPointF(8, 1.5), QPointF(8, 8));
         }}},
        {"Vorherige2", [](QPainter &p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Steel);
             p.drawPolygon(QPolygonF({{16, 4}, {16, 20}, {6, 12}}));
         }},
        {"Programm", {48, program}},
        {"Naechste2", [](QPainter &p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Steel);
             p.drawPolygon(QPolygonF({{8, 4}, {8, 20}, {18, 12}}));
         }},
    };
    return table;
}

// The picture drawn on `pixels`, scaled from its own size.
QPixmap render(const Picture &picture, QSize pixels)
{
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(double(pixels.width()) / picture.size.width(), double(pixels.height()) / picture.size.height());
    picture.paint(p);
    return pixmap;
}

} // namespace

QPixmap ToolPicture(const QString &name)
{
    const auto it = painters().find(name);
    return it == painters().end() ? QPixmap() : render(it->second, it->second.size);
}

namespace {

// The program's icon draws each size when it is first asked for, so the
// start pays only for the sizes the desktop really shows.
class ProgramIconEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), QIcon::Normal, QIcon::Off));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int pixels = std::min(size.width(), size.height());
        auto cached = m_drawn.find(pixels);
        if (cached == m_drawn.end())
            cached = m_drawn.emplace(pixels, render(painters().at(QStringLiteral("Programm")), QSize(pixels, pixels))).first;
        return cached->second;
    }
    // The sizes a desktop commonly asks for: those of the hicolor icon theme.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int pixels : {16, 22, 24, 32, 48, 64, 128, 256})
            sizes << QSize(pixels, pixels);
        return sizes;
    }
    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }

private:
    std::map<int, QPixmap> m_drawn;
};

} // namespace

QIcon ProgramIcon()
{
    return QIcon(new ProgramIconEngine);
}

QIcon ToolIcon(const QString &name)
{
    const QPixmap pixmap = ToolPicture(name);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QPushButton *PictureButton(QWidget *parent, const char *name, const QString &caption, const char *picture,
                           const QString &hint)
{
    const QPixmap pixmap = ToolPicture(QLatin1String(picture));
    auto *button = new QPushButton(QIcon(pixmap), caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(QString(caption).remove(u'&'));
    button->setToolTip(hint);
    button->setIconSize(pixmap.size());
    return button;
}
