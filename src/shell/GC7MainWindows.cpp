// The window commands of the main window: tiling, cascading, maximising and
// closing its child windows, always inside the visible client area.
#include "shell/GC7MainUnit.h"

#include "shell/WindowArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

QRect TGC7MainForm::visibleArea() const
{
    // The client area without its scroll bars: once arranged, no window
    // reaches past it and they go.
    return QRect(QPoint(0, 0), m_mdiArea->contentsRect().size());
}

QList<QMdiSubWindow *> TGC7MainForm::windowsToArrange(QMdiArea::WindowOrder order) const
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : m_mdiArea->subWindowList(order)) {
        if (!window->isHidden() && !window->isMinimized())
            windows.append(window);
    }
    return windows;
}

void TGC7MainForm::arrangeWindows(const QList<QMdiSubWindow *> &windows, const QList<QRect> &places)
{
    // The area shows from its corner again, so the places are where they
    // are seen.
    m_mdiArea->horizontalScrollBar()->setValue(0);
    m_mdiArea->verticalScrollBar()->setValue(0);
    for (QMdiSubWindow *window : windows) {
        if (window->isMaximized())
            window->showNormal();
    }
    const QRect area = visibleArea();
    for (qsizetype n = 0; n < windows.size() && n < places.size(); ++n) {
        QMdiSubWindow *window = windows[n];
        window->setGeometry(places[n]);
        // A window that cannot be as small as its place still stays inside.
        window->setGeometry(FitInto(places[n], window->size(), area));
    }
}

void TGC7MainForm::TileWindows()
{
    const QList<QMdiSubWindow *> windows = windowsToArrange(QMdiArea::CreationOrder);
    arrangeWindows(windows, TilePlaces(int(windows.size()), visibleArea()));
}

void TGC7MainForm::CascadeWindows()
{
    // The window in front comes last, lowest and furthest right: every title
    // bar behind it stays in sight.
    const QList<QMdiSubWindow *> windows = windowsToArrange(QMdiArea::StackingOrder);
    if (windows.isEmpty())
        return;
    const QMargins frame = windows.first()->contentsMargins();
    arrangeWindows(windows, CascadePlaces(int(windows.size()), visibleArea(), frame.top() + frame.left()));
}

void TGC7MainForm::MaximizeWindow()
{
    if (QMdiSubWindow *window = m_mdiArea->currentSubWindow())
        window->showMaximized();
}

void TGC7MainForm::CloseWindow()
{
    if (QMdiSubWindow *window = m_mdiArea->currentSubWindow())
        window->close();
}

void TGC7MainForm::CloseAllWindows()
{
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (!(*it)->close())
            return; // a refusal ends the command; the rest stay open
    }
}

QMdiSubWindow *TGC7MainForm::subWindowOf(ChildForm *child) const
{
    for (QMdiSubWindow *window : m_mdiArea->subWindowList()) {
        if (window->widget() == child)
            return window;
    }
    return nullptr;
}
