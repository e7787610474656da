/*
 * Shows a fixed information box with an Ok button in place of online help, through the message
 * service.
 */
#include "common/HelpMessage.h"

#include "common/MessageService.h"

QString HelpMessageText()
{
    return QStringLiteral("In dieser Demoversion ist keine Online-Hilfe verfügbar.\n"
                          "Erläuterungen finden Sie in der Bedienungsanleitung");
}

void ShowHelpMessage()
{
    ShowMessage(MessageKind::Information, HelpMessageText(), MessageButtons::Ok);
}
