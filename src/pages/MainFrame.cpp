/*
 * Holds the main window the child windows talk to. Until SetMainFrame installs one, or after it is
 * given null, Frame returns a frame whose every call does nothing.
 */
#include "pages/MainFrame.h"

namespace {

class NoFrame : public MainFrame
{
public:
    void SetStatusText(int, const QString &) override {}
    void RepaintStatusBar() override {}
    void BindCommands(View, const PageCommands &) override {}
    void ReleaseViewButton(View) override {}
    void ActivationHandler() override {}
    void TransferAll() override {}
    void BringToFront(ChildForm *) override {}
};

NoFrame g_noFrame;
MainFrame *g_frame = nullptr;

} // namespace

void SetMainFrame(MainFrame *frame)
{
    g_frame = frame;
}

MainFrame *Frame()
{
    return g_frame ? g_frame : &g_noFrame;
}
