/*
 * Keeps the message service in use: SetMessageService stores a pointer, and Messages returns it
 * or, when none is set, a built-in headless service that logs each text and picks an answer.
 */
#include "common/MessageService.h"

#include <QDebug>

namespace {

class HeadlessMessages : public MessageService
{
public:
    MessageAnswer show(MessageKind, const QString &text, MessageButtons buttons) override
    {
        qWarning().noquote() << "Message without a message service:" << text;
        switch (buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
        case MessageButtons::YesCancel:
            return MessageAnswer::Yes;
        default:
            return MessageAnswer::Ok;
        }
    }
};

HeadlessMessages g_headless;
// Not owned: an installed service must stay alive until it is replaced or reset.
MessageService *g_service = nullptr;

} // namespace

void SetMessageService(MessageService *service)
{
    g_service = service;
}

MessageService &Messages()
{
    return g_service ? *g_service : g_headless;
}
