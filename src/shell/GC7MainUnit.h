#pragma once

#include <QMainWindow>

class QMdiArea;

// The frame that holds one child window per controller function.
class TGC7MainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TGC7MainForm(QWidget *parent = nullptr);
    ~TGC7MainForm() override;

    // Runs once, after the window is first painted: switches to the demo
    // controller, loads its memory picture and configuration.
    void Startup();

    QMdiArea *mdiArea() const { return m_mdiArea; }

private:
    QMdiArea *m_mdiArea;
};
