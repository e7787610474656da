/*
 * Draws tab rows in the highlighted section style. SectionTabBar keeps Qt's own painting until
 * setHighlighted(true); after that it paints each tab itself through PaintSectionTab.
 * SectionTabWidget installs one such bar as its tab row, so the flag is switched through
 * sectionTabBar().
 */
#include "common/widgets/SectionTabBar.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

void PaintSectionTab(QPainter &painter, const QRect &rect, const QString &text, bool selected,
                     const QPalette &palette)
{
    // The Active colour group is used, so the tabs keep the same colours while the window is
    // inactive.
    const QColor fill = palette.color(QPalette::Active, selected ? QPalette::Highlight : QPalette::Button);
    const QColor ink = palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::WindowText);
    painter.save();
    painter.fillRect(rect, fill);
    painter.setPen(ink);
    const QFontMetrics fm = painter.fontMetrics();
    // Centred across, and down by the height of "Gg" (the full character cell).
    const int x = rect.left() + (rect.width() - fm.horizontalAdvance(text)) / 2;
    // Example: a rect 20 high with a font height of 14 puts the cell's top at rect.top()+3, and
    // the baseline one ascent below it.
    const int y = rect.top() + (rect.height() - fm.height()) / 2;
    painter.drawText(QPoint(x, y + fm.ascent()), text);
    painter.restore();
}

SectionTabBar::SectionTabBar(QWidget *parent)
    : QTabBar(parent)
{
}

void SectionTabBar::setHighlighted(bool highlighted)
{
    // An unchanged flag causes no repaint.
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void SectionTabBar::paintEvent(QPaintEvent *event)
{
    if (!m_highlighted) {
        QTabBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
        const QRect rect = tabRect(i);
        // Tabs outside the area being repainted are skipped.
        if (!rect.intersects(event->rect()))
            continue;
        // The one-pixel inset at left, top and right leaves a gap between neighbouring tabs.
        // Ampersands are removed because drawText would show mnemonic markers literally.
        PaintSectionTab(painter, rect.adjusted(1, 1, -1, 0), tabText(i).remove(QLatin1Char('&')),
                        i == currentIndex(), palette());
    }
}

SectionTabWidget::SectionTabWidget(QWidget *parent)
    : QTabWidget(parent)
    , m_tabBar(new SectionTabBar(this))
{
    setTabBar(m_tabBar);
}
