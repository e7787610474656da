#pragma once

#include <QString>

class QWidget;

// What every window and dialog of the program starts with: its component
// name, its caption (also what a screen reader calls it) and the program's
// font, bold when the options say so.
void SetUpWindow(QWidget *window, const char *name, const QString &caption);

// The program's font on a widget: its own, bold when the options say so.
void ApplyProgramFont(QWidget *widget);
