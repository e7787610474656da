#pragma once

#include <QString>

// What a transfer needs from the screen. The progress dialog (TCommForm)
// implements it; tests replace it with a recording fake, so every rule of a
// transfer runs without a window.
class TransferUi
{
public:
    virtual ~TransferUi() = default;

    // Disables every enabled top-level window except the progress dialog and
    // remembers them and the window that was active.
    virtual void lockOtherWindows() = 0;
    // Re-enables exactly the windows lockOtherWindows() disabled and activates
    // the remembered window again, if it still exists.
    virtual void unlockOtherWindows() = 0;
    // Last resort after a failure while locking or unlocking: the main window
    // must never stay disabled.
    virtual void enableMainWindow() = 0;

    // Shows the dialog with the bar at 0 of `maximum` steps; the Cancel
    // button only when `cancelVisible`.
    virtual void showProgress(int maximum, bool cancelVisible) = 0;
    virtual bool progressVisible() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual void step() = 0;
    virtual void hideProgress() = 0;

    // Lets pending window messages through (repaint, the Cancel button).
    virtual void processEvents() = 0;
};
