#pragma once

#include "common/MessageService.h"

#include <QList>
#include <QString>

#include <functional>

// Answers message boxes from a script prepared by the test, and records every
// box shown. A box nobody expected fails the test and is answered with Cancel
// (or OK where there is no Cancel). Installs itself for its lifetime.
class ScriptedMessages : public MessageService
{
public:
    struct Shown
    {
        MessageKind kind;
        QString text;
        MessageButtons buttons;
    };

    ScriptedMessages();
    ~ScriptedMessages() override;

    // The next box shown gets this answer; `expectedText`, when not empty,
    // must match the box's text.
    void expect(MessageAnswer answer, const QString &expectedText = QString());

    MessageAnswer show(MessageKind kind, const QString &text, MessageButtons buttons) override;

    const QList<Shown> &shown() const { return m_shown; }
    // Runs while each box is shown, before it is answered.
    std::function<void(const Shown &)> whileShown;
    QStringList texts() const;
    int pending() const { return int(m_script.size()); }
    bool unexpectedBoxShown() const { return m_unexpected; }

private:
    struct Step
    {
        MessageAnswer answer;
        QString text;
    };
    QList<Step> m_script;
    QList<Shown> m_shown;
    bool m_unexpected = false;
};
