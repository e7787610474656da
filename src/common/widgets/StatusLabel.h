#pragma once

#include <QLabel>

// A status line of a window. Some status lines do something when clicked
// (reset the temperature sum, change a unit): they show a hand cursor and a
// hint, take the keyboard focus, and answer Enter and Space like a click, so
// they work without a mouse too.
class StatusLabel : public QLabel
{
    Q_OBJECT

public:
    explicit StatusLabel(QWidget *parent = nullptr);

    // Makes the line clickable with `hint` as its tool tip.
    void setClickable(const QString &hint);
    bool isClickable() const { return m_clickable; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_clickable = false;
};
