#pragma once

#include "common/widgets/ToolIcons.h"
#include "pages/Views.h"

#include <span>

class ChildForm;
class QWidget;

// Whether a view's window takes part in transfer-all ("Alle geänderten Daten
// übertragen"): in turn, in the order of the views in the menu, or never.
// Unset is a forgotten place (the table's test fails on it).
enum class TransferAllPlace { Unset, InTurn, Never };

// One view, all the main window knows of it: its name, its item in the menu
// "Ansicht" and its tool button, their caption and hint, its picture (also
// the icon of its window), its place in transfer-all, whether the controller's
// configuration offers it (asked only for a valid configuration), a warning
// given before its window is first created, and its window: a child window
// created once and kept in the frame until closed, or a modal dialog run
// every time.
struct ViewEntry
{
    View view;
    const char *menuItem;   // component name of the menu item
    const char *toolButton; // component name of the tool button
    const char16_t *caption;
    const char16_t *hint;
    PicturePainter picture;
    TransferAllPlace transferAllPlace;
    bool (*offeredByConfiguration)();
    const char16_t *openingWarning; // or nullptr
    ChildForm *(*createChild)();    // the child window, or
    void (*runDialog)(QWidget *parent); // the modal dialog
};

// Every view, one entry each, in menu and tool-bar order.
std::span<const ViewEntry> AllViews();
const ViewEntry &ViewEntryOf(View view);

// Registers every window the program has with the view registry: each view's
// window from its entry, and the information window.
void RegisterAllViews();
