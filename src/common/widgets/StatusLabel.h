#pragma once

#include <QLabel>

#include <functional>

// A status text of a window, named by its component name and, for the
// screen reader, by its caption with the text it shows ("Verbindung:
// Verbunden"), kept current with every new text. Texts with a command (a unit to change, a sum to clear) show a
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
    const QString &caption() const { return m_caption; }

    // What a screen reader hears for a value shown under a caption: the
    // caption alone while nothing is shown, the text alone when it starts
    // with the caption ("Zuletzt bewässert heute"), else "caption: text".
    static QString ValueName(const QString &caption, const QString &text);

    // Shows the text in a sunken box, at its right end.
    void setBoxed();

    void setCommand(const QString &hint, std::function<void()> command);
    void click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_caption;
    std::function<void()> m_command;
};
