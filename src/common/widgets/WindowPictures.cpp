// The pictures the windows show: the house window's picture buttons, the
// information window's groups, a temperature tile's states, the lighting
// view's lamps, the buffer storage's tank and quick buttons, and the water
// windows' buttons.
#include "common/widgets/PicturePainting.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace painting {
namespace {

// The house window's picture buttons (24 x 24).

// A lamp with a lightning bolt: the power the lighting draws.
void powerConsumption(QPainter &p)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(255, 240, 150));
    p.drawEllipse(QRectF(4.5, 2.5, 12, 12));
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(QRectF(7.5, 14.5, 6, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(Warm);
    p.drawPolygon(QPolygonF({{19, 8}, {14, 16}, {17, 16}, {15, 23}, {21, 13}, {18, 13}, {20, 8}}));
}

// A thermometer with a clock: special values for a while.
void specialTemperatures(QPainter &p)
{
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
}

// The bell, struck through.
void bellOff(QPainter &p)
{
    bell(p);
    p.setPen(QPen(Warm, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 3), QPointF(21, 21));
}

// The information window's groups (24 x 24).

void pc(QPainter &p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 200, 205));
    p.drawRect(QRectF(2.5, 2.5, 19, 13));
    p.setBrush(QColor(40, 90, 160));
    p.drawRect(QRectF(4.5, 4.5, 15, 9));
    p.setBrush(QColor(200, 200, 205));
    p.drawRect(QRectF(7.5, 17.5, 9, 2));
    p.drawRect(QRectF(3.5, 19.5, 17, 3));
}

void climateController(QPainter &p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(220, 220, 210));
    p.drawRect(QRectF(2.5, 3.5, 19, 17));
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(5.5, 6.5, 13, 5));
    p.setBrush(QColor(60, 160, 60));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(7 + i * 5, 16), 1.5, 1.5);
}

// A greenhouse with two plants.
void maker(QPainter &p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(170, 210, 240));
    p.drawPolygon(QPolygonF({{2, 21}, {2, 10}, {12, 3}, {22, 10}, {22, 21}}));
    p.setPen(QPen(QColor(60, 150, 60), 2));
    p.drawLine(QPointF(8, 21), QPointF(8, 15));
    p.drawLine(QPointF(16, 21), QPointF(16, 13));
}

// A temperature tile's states (16 x 16).

void heatingOn(QPainter &p)
{
    QPainterPath flame;
    flame.moveTo(8, 1);
    flame.cubicTo(14, 6, 13, 14, 8, 15);
    flame.cubicTo(3, 14, 2, 6, 8, 1);
    p.setPen(QPen(QColor(200, 40, 20), 1));
    p.setBrush(QColor(245, 140, 30));
    p.drawPath(flame);
}

void ventilationOpen(QPainter &p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(170, 210, 240));
    p.drawPolygon(QPolygonF({{1, 15}, {1, 7}, {8, 2}, {15, 7}, {15, 15}}));
    p.setPen(QPen(QColor(30, 90, 180), 2));
    p.drawLine(QPointF(8, 2), QPointF(14, 0.5)); // the open vent
}

void screenClosed(QPainter &p)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    for (int y = 3; y < 15; y += 3)
        p.drawLine(1, y, 15, y);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(0, 1, 15, 14);
}

// A lamp of the lighting view, lit or dark (16 x 16).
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

// The buffer storage's tank between its pipes (280 x 424): the energy
// source's flow and return on the left, the heating system's on the right,
// hot at the top. The sensor symbols and texts of the buffer window sit on it:
// connections at x 68 and 216 on the pipes at y 48 and 412, layers at x 101
// from y 110 to 350 inside the tank.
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

// The buffer storage's quick buttons (16 x 16).

void summerMode(QPainter &p)
{
    p.setPen(QPen(QColor(220, 150, 0), 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        p.drawLine(QPointF(8 + std::cos(a) * 5.2, 8 + std::sin(a) * 5.2),
                   QPointF(8 + std::cos(a) * 7.4, 8 + std::sin(a) * 7.4));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Sun);
    p.drawEllipse(QPointF(8, 8), 3.8, 3.8);
}

void winterMode(QPainter &p)
{
    p.setPen(QPen(Water, 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double a = i * std::numbers::pi / 3 + std::numbers::pi / 2;
        const QPointF d(std::cos(a) * 7, std::sin(a) * 7);
        p.drawLine(QPointF(8, 8) - d, QPointF(8, 8) + d);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Water);
    p.drawEllipse(QPointF(8, 8), 1.6, 1.6);
}

void discharge(QPainter &p)
{
    p.setPen(QPen(Steel, 1));
    p.setBrush(QColor(248, 196, 184));
    p.drawRoundedRect(QRectF(1.5, 1.5, 7, 13), 2, 2);
    arrow(p, {6, 8}, {15, 8}, Warm);
}

void switchOff(QPainter &p)
{
    p.setPen(QPen(Stop, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(2.5, 3, 11, 11), 125 * 16, 290 * 16);
    p.drawLine(QPointF(8, 1.5), QPointF(8, 8));
}

// The water windows: marking every valve of a manual start, starting
// misting and irrigation (16 x 16), the fertiliser settings (24 x 24).

void markAll(QPainter &p)
{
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
}

// A nozzle with its fine spray.
void mist(QPainter &p)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(QRectF(6.5, 0.5, 3, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(Water);
    const QPointF drops[] = {{8, 7}, {5, 9}, {11, 9}, {3, 12}, {8, 11}, {13, 12}, {6, 14}, {10, 14}};
    for (const QPointF &d : drops)
        p.drawEllipse(d, 1.1, 1.1);
}

// A drop of water.
void irrigate(QPainter &p)
{
    QPainterPath drop;
    drop.moveTo(8, 1);
    drop.cubicTo(11, 6, 13, 8, 13, 10.5);
    drop.cubicTo(13, 13.5, 10.8, 15, 8, 15);
    drop.cubicTo(5.2, 15, 3, 13.5, 3, 10.5);
    drop.cubicTo(3, 8, 5, 6, 8, 1);
    p.setPen(QPen(QColor(20, 80, 170), 1));
    p.setBrush(Water);
    p.drawPath(drop);
}

// A sack of fertiliser with a sprouting leaf.
void fertiliser(QPainter &p)
{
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
}

} // namespace

void addWindowPictures(PictureTable &table)
{
    table.insert({
        // The house window.
        {"Stromverbrauch", powerConsumption},
        {"Sondertemperaturen", specialTemperatures},
        {"KlingelAus", bellOff},
        // The information window.
        {"Pc", pc},
        {"Klimacomputer", climateController},
        {"Hersteller", maker},
        // A temperature tile.
        {"HeizungAn", {16, heatingOn}},
        {"LueftungOffen", {16, ventilationOpen}},
        {"SchirmZu", {16, screenClosed}},
        // The lighting view.
        {"LampeAn", {16, [](QPainter &p) { lamp(p, true); }}},
        {"LampeAus", {16, [](QPainter &p) { lamp(p, false); }}},
        // The buffer storage.
        {"Pufferspeicher", {QSize(280, 424), bufferTank}},
        {"Sommerbetrieb", {16, summerMode}},
        {"Winterbetrieb", {16, winterMode}},
        {"Entladen", {16, discharge}},
        {"Ausschalten", {16, switchOff}},
        // The water windows.
        {"AllesMarkieren", {16, markAll}},
        {"Spruehen", {16, mist}},
        {"Giessen", {16, irrigate}},
        {"Duenger", fertiliser},
    });
}

} // namespace painting
