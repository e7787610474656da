#pragma once

#include "pages/MainFrame.h"
#include "pages/Views.h"

#include <QList>
#include <QWidget>

class QMenu;

// Base of every child window of the main frame: it knows its view, carries
// the menus that merge into the main menu bar while it is active, binds the
// main tool bar when activated, and runs its close query before it closes.
//
// A window shows its contents in a scrolling area (ScrollBox1), so it can be
// made as small as the frame's window commands ask and still reaches every
// field: whichever way a field gets the keyboard focus (Tab, a mnemonic, a
// click, an error that puts the cursor there), the window scrolls it into
// view.
class ChildForm : public QWidget
{
    Q_OBJECT

public:
    explicit ChildForm(View view, QWidget *parent = nullptr);
    ~ChildForm() override;

    View view() const { return m_view; }

    // May the window close? A settings page transfers or asks about changed
    // units here; false keeps it open (Cancel, an input error, an aborted
    // transfer). Transfer-all and the program's exit call it without closing.
    virtual bool CloseQuery() { return true; }

    // The tool-bar commands this window offers while it is active.
    virtual PageCommands Commands() { return {}; }

    // Writes the main window's status panels for the shown data.
    virtual void ShowPageState() {}

    // The program talks to another controller from now on (demo or serial
    // line, another port or controller number). What the window loaded came
    // from the one before and must not be written to this one.
    virtual void ControllerChanged() {}

    // The window became the active child: press its view button, bind the
    // tool bar, show the page state.
    virtual void Activated();

    // Puts the keyboard where it belongs in this window: on the field that had
    // it, if that field is shown and enabled (a combo box only when the user
    // chose it), otherwise on the window itself, from where Tab goes to its
    // first field. The frame calls it whenever the window becomes the active
    // child, so the window never holds a hidden field's keyboard: the frame
    // would hand that to the first field of some other window when it is
    // activated again, and that window would come to the front.
    void TakeKeyboard();

    // "&Klimacomputer" first, then "&Bearbeiten" and "&Drucken" where present.
    const QList<QMenu *> &MergedMenus() const { return m_menus; }

    // Bold or normal type by the option BoldFont.
    void ApplyBoldFont();

    // The program's exit has run every close query already.
    void SkipCloseQuery() { m_skipCloseQuery = true; }

    // Is this the frame's current child? Status panels and refreshes belong
    // to it alone. A window standing alone (outside a frame) counts as active.
    bool isActiveChild() const;

protected:
    QMenu *addMergedMenu(const QString &title, const QString &objectName);
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Scrolls every scrolling area between the window and `field` so the
    // field is in sight.
    void keepInView(QWidget *field);

    View m_view;
    QList<QMenu *> m_menus;
    QMetaObject::Connection m_focusWatch;
    bool m_skipCloseQuery = false;
};
