#pragma once

#include <QString>

// Every message box and question of the program goes through this one
// interface. The program shows real boxes (with the beep of their kind);
// tests install a scripted service that answers in advance and fails on an
// unexpected box, so no modal loop can hang a test.

enum class MessageKind { Error, Warning, Information, Question };
enum class MessageButtons { Ok, OkIgnore, YesNo, YesNoCancel, YesCancel };
enum class MessageAnswer { Ok, Ignore, Yes, No, Cancel };

class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer show(MessageKind kind, const QString &text, MessageButtons buttons) = 0;
};

// Installs the service (not owned); nullptr restores the built-in one, which
// answers every box with its first button and logs it (headless runs).
void SetMessageService(MessageService *service);
MessageService &Messages();

inline MessageAnswer ShowMessage(MessageKind kind, const QString &text,
                                 MessageButtons buttons = MessageButtons::Ok)
{
    return Messages().show(kind, text, buttons);
}
