#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QPrinter;
class QWidget;

// The toolkit's modal choosers (colour, file, printer set-up) behind one
// interface, like the message boxes: the program uses the real dialogs,
// tests install answers in advance, so no modal loop ever runs in a test.
class ModalDialogs
{
public:
    virtual ~ModalDialogs() = default;

    // The colour chosen, starting from `initial`; nullopt on Cancel.
    virtual std::optional<QColor> chooseColor(const QColor &initial, QWidget *parent) = 0;

    // A file to open or to save; empty on Cancel.
    virtual QString chooseOpenFile(QWidget *parent, const QString &caption, const QString &start,
                                   const QString &filter) = 0;
    virtual QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &start,
                                   const QString &filter) = 0;

    // The printer set-up (printer, paper, orientation); true when confirmed.
    virtual bool setUpPrinter(QPrinter &printer, QWidget *parent) = 0;
};

// The real dialogs of the toolkit.
class WidgetModalDialogs : public ModalDialogs
{
public:
    std::optional<QColor> chooseColor(const QColor &initial, QWidget *parent) override;
    QString chooseOpenFile(QWidget *parent, const QString &caption, const QString &start,
                           const QString &filter) override;
    QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &start,
                           const QString &filter) override;
    bool setUpPrinter(QPrinter &printer, QWidget *parent) override;
};

// Installs the choosers (not owned); nullptr restores the real dialogs.
void SetModalDialogs(ModalDialogs *dialogs);
ModalDialogs &Dialogs();
