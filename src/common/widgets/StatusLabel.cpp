#include "common/widgets/StatusLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

StatusLabel::StatusLabel(QWidget *parent)
    : QLabel(parent)
{
}

void StatusLabel::setClickable(const QString &hint)
{
    m_clickable = true;
    setCursor(Qt::PointingHandCursor);
    setToolTip(hint);
    setAccessibleDescription(hint);
    setFocusPolicy(Qt::StrongFocus);
}

void StatusLabel::mousePressEvent(QMouseEvent *event)
{
    if (m_clickable && event->button() == Qt::LeftButton) {
        emit clicked();
        return;
    }
    QLabel::mousePressEvent(event);
}

void StatusLabel::keyPressEvent(QKeyEvent *event)
{
    if (m_clickable && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                        || event->key() == Qt::Key_Space)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}
