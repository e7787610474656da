#include "common/widgets/ToolIcons.h"

#include "common/widgets/PicturePainting.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>

#include <algorithm>
#include <map>

using namespace painting;

namespace {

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

// Every picture by its name, each theme adding its own.
const PictureTable &pictures()
{
    static const PictureTable table = [] {
        PictureTable all;
        addCommandPictures(all);
        addWindowPictures(all);
        all.emplace(QStringLiteral("Programm"), Picture(48, program));
        return all;
    }();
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
            cached = m_drawn.emplace(pixels, render(pictures().at(QStringLiteral("Programm")), QSize(pixels, pixels))).first;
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

QPixmap ToolPicture(const QString &name)
{
    const auto it = pictures().find(name);
    return it == pictures().end() ? QPixmap() : render(it->second, it->second.size);
}

QIcon ToolIcon(const QString &name)
{
    const QPixmap pixmap = ToolPicture(name);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QIcon ToolIcon(PicturePainter paint)
{
    return paint ? QIcon(render(Picture(paint), QSize(ToolSize, ToolSize))) : QIcon();
}

QIcon ProgramIcon()
{
    return QIcon(new ProgramIconEngine);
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
