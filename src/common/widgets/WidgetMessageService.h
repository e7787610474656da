#pragma once

#include "common/MessageService.h"

// Real message boxes: the caption of the application, the icon and beep of
// the box's kind, German buttons.
class WidgetMessageService : public MessageService
{
public:
    MessageAnswer show(MessageKind kind, const QString &text, MessageButtons buttons) override;
};
