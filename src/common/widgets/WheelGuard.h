#pragma once

class QWidget;

// Combo boxes, spin boxes and sliders take a wheel turn only once the user
// has given them the keyboard. Over an unfocused one the wheel scrolls the
// page around it instead, so scrolling a long page never changes a setting
// by accident. Guards every such control below `root` (existing ones; call
// it again after adding controls).
void GuardWheelTurns(QWidget *root);
