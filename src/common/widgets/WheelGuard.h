#pragma once

class QWidget;

// Combo boxes, spin boxes and sliders take a wheel turn only once the user
// has given them the keyboard (a click, Tab, a label's shortcut). Over one
// without it - or with a keyboard the program or the toolkit put there, as
// when a window comes to the front or a field beside it is disabled - the
// wheel scrolls the page around it instead, so scrolling a long page never
// changes a setting by accident. Guards every such control below `root`
// (existing ones; call it again after adding controls).
void GuardWheelTurns(QWidget *root);

// Whether `control` is the control the user last gave the keyboard to (a
// click, Tab, a label's shortcut). It stays the user's choice while the
// program takes the keyboard away and gives it back (a transfer, a dialog,
// another window in front in between).
bool UserChoseKeyboard(const QWidget *control);
