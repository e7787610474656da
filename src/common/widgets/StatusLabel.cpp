/*
 * Shows a status value in a plain-text label whose screen-reader name joins a fixed caption with
 * the current text. setStatus keeps the text and that name in step. setBoxed gives the label a
 * sunken, right-aligned frame. setCommand makes a left click, Return, Enter or Space run a
 * callback.
 */
#include "common/widgets/StatusLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

StatusLabel::StatusLabel(const char *component, const QString &caption, QWidget *parent)
    : QLabel(parent), m_caption(caption)
{
    setObjectName(QLatin1String(component));
    setAccessibleName(caption);
    setTextFormat(Qt::PlainText);
}

void StatusLabel::setStatus(const QString &text)
{
    setText(text);
    // A screen reader thus hears the caption together with the value, not the bare value.
    setAccessibleName(ValueName(m_caption, text));
}

QString StatusLabel::ValueName(const QString &caption, const QString &text)
{
    // simplified() collapses whitespace: with caption "Druck", the text "  12 \n kW" becomes
    // "Druck: 12 kW".
    const QString value = text.simplified();
    if (value.isEmpty())
        return caption;
    // A text that already begins with the caption is not prefixed a second time.
    if (value.startsWith(caption))
        return value;
    return caption + QStringLiteral(": ") + value;
}

void StatusLabel::setBoxed()
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The extra 4 pixels leave room for the panel frame around one line of text.
    setMinimumHeight(fontMetrics().height() + 4);
}

void StatusLabel::setCommand(const QString &hint, std::function<void()> command)
{
    m_command = std::move(command);
    setToolTip(hint);
    setCursor(Qt::PointingHandCursor);
    // StrongFocus lets Tab and clicks reach the label, so its keys can trigger the command.
    setFocusPolicy(Qt::StrongFocus);
}

void StatusLabel::click()
{
    if (m_command)
        m_command();
}

void StatusLabel::mousePressEvent(QMouseEvent *event)
{
    // Without a command, clicks and keys go to QLabel's default handling.
    if (m_command && event->button() == Qt::LeftButton) {
        click();
        return;
    }
    QLabel::mousePressEvent(event);
}

void StatusLabel::keyPressEvent(QKeyEvent *event)
{
    if (m_command
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        click();
        return;
    }
    QLabel::keyPressEvent(event);
}
