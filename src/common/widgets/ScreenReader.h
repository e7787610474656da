#pragma once

class QWidget;

// What a screen reader is shown beyond the names the controls carry.
//
// Pure decoration (the buffer tank's arrows and closed sign) is left out of
// the accessibility tree: its parent, a widget class of the program's own
// made from a plain QWidget, lists only its other children. A window
// made from a plain widget (not a dialog or main window) tells the screen
// reader it is a window rather than an unnamed pane.
void HideFromScreenReader(QWidget *decoration);

// Makes the rules above take effect; done when the application starts, and
// again (to no effect) by SetUpWindow().
void InstallScreenReaderRules();
