#pragma once

#include <QTabBar>
#include <QTabWidget>

class QPainter;
class QPalette;

// Draws one tab in the "Register hervorheben" style: the selected tab filled
// in the highlight (active caption) colour with its text colour, the others
// in the button colour with the window-text colour, the text centred.
void PaintSectionTab(QPainter &painter, const QRect &rect, const QString &text, bool selected,
                     const QPalette &palette);

// A tab row that the program draws itself while `highlighted` is set (the
// option SectionMarking = 1), and like any other tab row otherwise.
class SectionTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit SectionTabBar(QWidget *parent = nullptr);

    bool highlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_highlighted = false;
};

// A page control whose tab row is a SectionTabBar.
class SectionTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit SectionTabWidget(QWidget *parent = nullptr);
    SectionTabBar *sectionTabBar() const { return m_tabBar; }

private:
    SectionTabBar *m_tabBar;
};
