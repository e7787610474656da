/*
 * Computes rectangles for child windows inside an area: a grid, a cascade, or one window pulled
 * back inside; the two layout functions return an empty list for no windows or an empty area.
 */
#include "shell/WindowArrangement.h"

#include <algorithm>
#include <cmath>

QList<QRect> TilePlaces(int count, const QRect &area)
{
    QList<QRect> places;
    if (count <= 0 || area.isEmpty())
        return places;
    // Columns are the rounded-up square root and rows just enough to hold every window: 5 windows
    // give 3 columns and 2 rows.
    const int columns = int(std::ceil(std::sqrt(double(count))));
    const int rows = (count + columns - 1) / columns;
    // Edges by integer division: the places meet without gaps or overlap.
    auto edge = [](int start, int length, int index, int parts) { return start + index * length / parts; };
    for (int n = 0; n < count; ++n) {
        const int row = n / columns;
        // Only the last row can be short, and its windows share the full width, so with 5 windows
        // 100 wide the last two get 50 each.
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        const int column = n % columns;
        const int left = edge(area.left(), area.width(), column, inRow);
        const int right = edge(area.left(), area.width(), column + 1, inRow);
        const int top = edge(area.top(), area.height(), row, rows);
        const int bottom = edge(area.top(), area.height(), row + 1, rows);
        places.append(QRect(left, top, right - left, bottom - top));
    }
    return places;
}

QList<QRect> CascadePlaces(int count, const QRect &area, int step)
{
    QList<QRect> places;
    if (count <= 0 || area.isEmpty())
        return places;
    step = std::max(step, 1);
    const int span = (count - 1) * step;
    const QSize size(std::max(area.width() - span, area.width() / 2),
                     std::max(area.height() - span, area.height() / 2));
    // How many steps fit before a window would cross the right or lower edge.
    const int positions = 1 + std::min(area.width() - size.width(), area.height() - size.height()) / step;
    for (int n = 0; n < count; ++n) {
        const int offset = (n % positions) * step;
        places.append(QRect(area.topLeft() + QPoint(offset, offset), size));
    }
    return places;
}

QRect FitInto(const QRect &place, const QSize &size, const QRect &area)
{
    // Shrinking first keeps the clamp's upper bound at or above its lower one.
    const QSize fitted = size.boundedTo(area.size());
    const int left = std::clamp(place.left(), area.left(), area.left() + area.width() - fitted.width());
    const int top = std::clamp(place.top(), area.top(), area.top() + area.height() - fitted.height());
    return QRect(QPoint(left, top), fitted);
}
