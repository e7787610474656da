#pragma once

// Opening and dropping a child window in a test, the way the frame would,
// and a main window that keeps what the windows put in its status bar.

#include "pages/ChildForm.h"
#include "pages/MainFrame.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSize>
#include <QString>

#include <memory>

// Creates the window, shows it at `size` and lets its automatic load run.
template<typename Form>
std::unique_ptr<Form> ShowWindow(QSize size)
{
    auto form = std::make_unique<Form>();
    form->resize(size);
    form->show();
    QCoreApplication::processEvents();
    return form;
}

// Drops the window without its close query: the test has asked what it wanted.
template<typename Form>
void DiscardWindow(std::unique_ptr<Form> &form)
{
    if (form) {
        form->SkipCloseQuery();
        form.reset();
    }
}

// Closes every child window of a main window's area without their close
// queries.
inline void CloseChildWindows(QMdiArea *area)
{
    for (QMdiSubWindow *w : area->subWindowList())
        static_cast<ChildForm *>(w->widget())->SkipCloseQuery();
    area->closeAllSubWindows();
}

// The main window as far as a child sees it: keeps the status panels'
// texts and does nothing else. Install it with SetMainFrame.
class PanelFrame : public MainFrame
{
public:
    QString panels[6];
    int raised = 0; // BringToFront calls
    void SetStatusText(int panel, const QString &text) override { panels[panel] = text; }
    void RepaintStatusBar() override {}
    void BindCommands(View, const PageCommands &) override {}
    void ReleaseViewButton(View) override {}
    void ActivationHandler() override {}
    void TransferAll() override {}
    void BringToFront(ChildForm *) override { ++raised; }
};
