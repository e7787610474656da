#pragma once

#include "common/MessageService.h"

// Real message boxes: the caption of the application, the icon and beep of
// the box's kind, German buttons.
class WidgetMessageService : public MessageService
{
public:
    MessageAnswer show(MessageKind kind, const QString &text, MessageButtons buttons) override;
};

class QMessageBox;

// The width a box needs for its caption in the title bar: the caption in the
// title font (bold, as window managers draw it), the icon and the buttons of
// the title bar, and the frame.
int TitleBarWidth(const QString &caption);

// Keeps `box` at least as wide as its caption needs, so a short text such as
// "Falsche Eingabe !" does not cut the caption short.
void FitBoxToTitle(QMessageBox &box);
