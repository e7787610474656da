#pragma once

#include <QLabel>

#include <functional>

// A status text of a window, named by its component name and, for the
// screen reader, by its caption ("Temperatur"), with the text it shows as its
// description. Texts with a command (a unit to change, a sum to clear) show a
// hand cursor and their hint, and run the command on a click or, once
// focused, on Enter or Space, so they work without a mouse too.
class StatusLabel : public QLabel
{
    Q_OBJECT

public:
    StatusLabel(const char *component, const QString &caption, QWidget *parent = nullptr);

    // The shown text; also what the screen reader reads.
    void setStatus(const QString &text);
    QString status() const { return text(); }

    // Shows the text in a sunken box, at its right end.
    void setBoxed();

    void setCommand(const QString &hint, std::function<void()> command);
    void click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> m_command;
};
