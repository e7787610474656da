#pragma once

#include <QColor>
#include <QPointF>
#include <QSize>
#include <QString>

#include <functional>
#include <map>

class QPainter;

// What the program's pictures share: their colours, the strokes several of
// them draw, and the table that names each picture. Used by the picture files
// of this folder only (ToolIcons.h is the program's way to them).
namespace painting {

// A tool-bar picture's own size; the others say theirs.
constexpr int ToolSize = 24;

inline const QColor Ink(40, 40, 40);
inline const QColor Steel(70, 110, 170);
inline const QColor Glass(170, 210, 240);
inline const QColor Leaf(60, 150, 60);
inline const QColor Warm(215, 60, 40);
inline const QColor Sun(240, 190, 30);
inline const QColor Water(40, 120, 220);
inline const QColor Go(30, 150, 40);
inline const QColor Stop(205, 40, 30);
inline const QColor Info(40, 90, 200);
inline const QColor Wood(160, 110, 60);
inline const QColor Glow(255, 220, 60);

// A thick line with a filled head at `to`.
void arrow(QPainter &p, QPointF from, QPointF to, const QColor &color);

// The alarm bell with its clapper, on a 24-unit square.
void bell(QPainter &p);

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
    QSize size{ToolSize, ToolSize};
    std::function<void(QPainter &)> paint;
};

// The pictures by name, each theme adding its own.
using PictureTable = std::map<QString, Picture>;

// The tool bar's commands and the dialogs' buttons (CommandPictures.cpp).
void addCommandPictures(PictureTable &table);
// What the windows show: the house window's picture buttons, the information
// window's groups, a temperature tile's states, the lighting view's lamps, the
// buffer storage's tank and quick buttons, the water windows' buttons
// (WindowPictures.cpp).
void addWindowPictures(PictureTable &table);

} // namespace painting
