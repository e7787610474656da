/*
 * Records each message box the program shows and answers it from a queue the test fills with
 * expect(). The constructor installs this object as the message service and the destructor removes
 * it again. show() appends the box to the record, runs the whileShown hook, then consumes the next
 * queued step.
 */
#include "support/ScriptedMessages.h"

#include <QTest>

ScriptedMessages::ScriptedMessages()
{
    SetMessageService(this);
}

ScriptedMessages::~ScriptedMessages()
{
    SetMessageService(nullptr);
}

void ScriptedMessages::expect(MessageAnswer answer, const QString &expectedText)
{
    m_script.append({answer, expectedText});
}

MessageAnswer ScriptedMessages::show(MessageKind kind, const QString &text, MessageButtons buttons)
{
    m_shown.append({kind, text, buttons});
    // Runs before any answer is chosen, so it also runs for boxes nobody expected.
    if (whileShown)
        whileShown(m_shown.last());
    if (m_script.isEmpty()) {
        m_unexpected = true;
        QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + text), __FILE__, __LINE__);
        // The fallback is Ok only when the box offers just Ok; any other buttons get Cancel.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
    const Step step = m_script.takeFirst();
    // A step with empty text matches any box. A mismatch still consumes the step and returns its
    // answer.
    if (!step.text.isEmpty() && step.text != text) {
        m_unexpected = true;
        QTest::qFail(qPrintable(QStringLiteral("message box \"%1\" where \"%2\" was expected")
                                    .arg(text, step.text)),
                     __FILE__, __LINE__);
    }
    return step.answer;
}

QStringList ScriptedMessages::texts() const
{
    QStringList result;
    for (const Shown &s : m_shown)
        result.append(s.text);
    return result;
}
