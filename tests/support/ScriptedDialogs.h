#pragma once

#include "common/widgets/ModalDialogs.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Answers the modal choosers (colour, file, printer set-up) with what the
// test prepared, and counts the calls; no real dialog ever opens. Installs
// itself for its lifetime. Header only: used by tests that link the widget
// library.
class ScriptedDialogs : public ModalDialogs
{
public:
    ScriptedDialogs() { SetModalDialogs(this); }
    ~ScriptedDialogs() override { SetModalDialogs(nullptr); }

    std::optional<QColor> colorAnswer;      // nullopt = Cancel
    QString fileAnswer;                     // empty = Cancel
    QStringList fileAnswers;                // taken in turn before fileAnswer
    bool setUpAnswer = false;               // confirm the printer set-up?
    std::function<void(QPrinter &)> setUp;  // what the user changes in it

    int colorCalls = 0;
    int fileCalls = 0;
    int setUpCalls = 0;
    QColor lastInitialColor;
    QString lastFileStart;

    std::optional<QColor> chooseColor(const QColor &initial, QWidget *) override
    {
        ++colorCalls;
        lastInitialColor = initial;
        return colorAnswer;
    }
    QString chooseOpenFile(QWidget *, const QString &, const QString &start, const QString &) override
    {
        return nextFile(start);
    }
    QString chooseSaveFile(QWidget *, const QString &, const QString &start, const QString &) override
    {
        return nextFile(start);
    }
    bool setUpPrinter(QPrinter &printer, QWidget *) override
    {
        ++setUpCalls;
        if (setUpAnswer && setUp)
            setUp(printer);
        return setUpAnswer;
    }

private:
    QString nextFile(const QString &start)
    {
        ++fileCalls;
        lastFileStart = start;
        return fileAnswers.isEmpty() ? fileAnswer : fileAnswers.takeFirst();
    }
};
