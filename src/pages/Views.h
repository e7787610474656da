#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;
class ChildForm;

// The main window's views by name: a window names its own. Everything else
// about a view - its menu item and tool button, picture, place in
// transfer-all, whether the configuration offers it, its window - is its one
// entry in src/shell/AllViews.cpp. Listed in the entries' (menu and tool-bar)
// order, the alarm dialog last.
enum class View {
    Temperaturen,
    Wetterstation,
    Haeuser,
    Sturmablueftung,
    Zeitprogramme,
    Spruehnebel,
    Bewaesserung,
    Ringleitungen,
    Heizkessel,
    Pufferspeicher,
    Flaechen,
    Verlauf,
    Alarm,
};
constexpr int ViewCount = int(View::Alarm) + 1;

// How a view's window comes into being. A child window is created once and
// lives in the frame until closed; a modal dialog (the alarm list) is created,
// shown and destroyed every time.
using ChildFactory = std::function<ChildForm *()>;
using DialogRunner = std::function<void(QWidget *parent)>;

// Each window unit plugs its view in here; the main window only asks.
void RegisterChildView(View view, ChildFactory factory);
void RegisterDialogView(View view, DialogRunner runner);
ChildFactory ChildViewFactory(View view);
DialogRunner DialogViewRunner(View view);
bool ViewRegistered(View view);

// The modal information window of the help menu.
void RegisterInfoDialog(DialogRunner runner);
DialogRunner InfoDialogRunner();

