#pragma once

#include "link/TransferUi.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QPushButton;

// "Datenübertragung": the progress dialog of a transfer. Created once at
// program start and hidden; BeginTransfer shows it, EndTransfer hides it.
// Always on top, centred on the screen; its close box and Escape do nothing.
// "Abbrechen" sets LinkError to 11.
class TCommForm : public QDialog, public TransferUi
{
    Q_OBJECT

public:
    explicit TCommForm(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *Label1;
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn1;

    // The 128 x 24 picture at the top: the PC, the line, the controller.
    static QPixmap TransferPicture();

    void lockOtherWindows() override;
    void unlockOtherWindows() override;
    void enableMainWindow() override;
    void showProgress(int maximum, bool cancelVisible) override;
    bool progressVisible() const override;
    void setText(const QString &text) override;
    void step() override;
    void hideProgress() override;
    void processEvents() override;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BitBtn1Click();
    void centreOnScreen();

    QPointer<QWidget> m_activeWindow;
    QPointer<QWidget> m_focusWidget;
    // The active child of every multi-document area, with the field inside
    // it that had the keyboard: disabling the frame takes the keyboard away,
    // and a frame activated again without one hands it to the first field in
    // its focus chain, activating that field's child.
    struct ActiveChild
    {
        QPointer<QMdiArea> area;
        QPointer<QMdiSubWindow> child;
        QPointer<QWidget> field;
    };
    QList<ActiveChild> m_activeChildren;
    // Every window disabled for the transfer, with the field that had its
    // keyboard (a window behind a modal dialog keeps one too).
    QList<QPair<QPointer<QWidget>, QPointer<QWidget>>> m_disabled;
};
