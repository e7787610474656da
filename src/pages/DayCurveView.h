#pragma once

#include "pages/DayCurve.h"

#include <QImage>
#include <QWidget>

// The picture of a day curve and its mouse, for every window with one.
//
// The view draws the configured curves of a DayCurveSet into an image of its
// own size, as the window's status pass asks (redraw()): the window colour,
// the dotted grey grid with its labels when the option GraphGrid is on, the
// black line at the graph time, and each curve in its colour, broken between
// the newest and the oldest value. The window keeps the set and says when to
// draw; it shows or hides the view and writes its own texts from the signals.
//
// The mouse (only while the set is loaded): moving reads out the slot under
// the pointer. With a selectable style a press starts a band, a drag
// stretches it, a release gives the statistics of the slots under it. The
// band is drawn in not-xor mode on the picture, so drawing it a second time
// restores the picture exactly.
class DayCurveView : public QWidget
{
    Q_OBJECT

public:
    explicit DayCurveView(QWidget *parent = nullptr);

    // Not owned; the set outlives the view (it lives in the page copies).
    void setCurves(const DayCurveSet *curves);
    const DayCurveSet *curves() const { return m_curves; }
    // Takes effect with the next redraw().
    void setCurveStyle(const DayCurveStyle &style);
    const DayCurveStyle &curveStyle() const { return m_style; }

    // Draws the picture anew and forgets the band and the pointed slot (the
    // status pass); the accessible description follows the curves.
    void redraw();
    const QImage &picture() const { return m_picture; }

    // The band's ends in pixels (-1 = none) and whether a drag is on.
    int bandStart() const { return m_bandStart; }
    int bandEnd() const { return m_bandEnd; }
    bool selecting() const { return m_selecting; }

    // Draws the band's outline from column `from` to column `to` over the
    // full height in not-xor mode: a second call with the same ends erases it.
    void toggleBand(int from, int to);

    QSize sizeHint() const override { return {505, 113}; }

    // A released selection: the slots first..last (last - first >= 2) and
    // the statistics of each drawn curve over them, in the style's line order.
    struct Selection
    {
        int first = 0;
        int last = 0;
        QList<int> series;
        QList<CurveStats> stats;
    };

signals:
    // The slot under the pointer, 0..287.
    void pointed(int slot);
    // A press started a new band: the window empties its range texts.
    void selectionStarted();
    // A release over at least three slots.
    void selectionFinished(const DayCurveView::Selection &selection);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool curvesLoaded() const { return m_curves && m_curves->loaded(); }
    void render();
    void describe();

    const DayCurveSet *m_curves = nullptr;
    DayCurveStyle m_style;
    QImage m_picture;
    int m_bandStart = -1;
    int m_bandEnd = -1;
    bool m_selecting = false;
    int m_pointed = -1;
};

Q_DECLARE_METATYPE(DayCurveView::Selection)
