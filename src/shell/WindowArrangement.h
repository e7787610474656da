#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where the window commands put the child windows: every place lies inside
// the visible part of the frame's client area, whatever the number of
// windows. A window that cannot be made as small as its place asks stands
// as close to it as the area allows (FitInto).

// "Nebeneinander": a grid of about as many columns as rows that fills the
// area; the windows of a shorter last row share its whole width. Places in
// reading order, one per window.
QList<QRect> TilePlaces(int count, const QRect &area);

// "Übereinander": windows of one size, each one `step` lower and further
// right than the one before, the last (the one in front) lowest, so every
// title bar stays visible. The size is what the area leaves after the steps,
// at least half the area; where the steps do not fit that, they start again
// at the top.
QList<QRect> CascadePlaces(int count, const QRect &area, int step);

// A window of `size` at `place` moved (and, where it is larger than the area,
// cut down) so it lies inside `area`.
QRect FitInto(const QRect &place, const QSize &size, const QRect &area);
