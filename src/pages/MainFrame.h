#pragma once

#include "pages/Views.h"

#include <QString>

#include <functional>

class ChildForm;

// The commands of the main tool bar that follow the active child window.
// An empty function leaves its button disabled.
struct PageCommands
{
    std::function<void()> load;       // Laden2
    std::function<void()> transfer;   // Uebertragen2
    bool transferAll = false;         // AllesUebertragen2
    std::function<void()> curve;      // Grafik2
    std::function<void()> print;      // Drucken2
    std::function<void()> previous;   // Vorherige2
    std::function<void()> next;       // Naechste2
};

// What a child window may ask of the main window. The main window implements
// it; tests install a fake.
class MainFrame
{
public:
    virtual ~MainFrame() = default;

    // Status panels 0..5 of the main window.
    virtual void SetStatusText(int panel, const QString &text) = 0;
    virtual void RepaintStatusBar() = 0;
    // The active child binds the command buttons and presses its view button.
    virtual void BindCommands(View view, const PageCommands &commands) = 0;
    virtual void ReleaseViewButton(View view) = 0;
    // Disables the command buttons and clears panels 2..5 (no child active).
    virtual void ActivationHandler() = 0;
    // Transfers every changed page (the "Alle geänderten Daten übertragen" command).
    virtual void TransferAll() = 0;
    // Restores a minimised program and brings the child to the front.
    virtual void BringToFront(ChildForm *child) = 0;
};

void SetMainFrame(MainFrame *frame);
MainFrame *Frame(); // never null: a silent stand-in until the main window exists
