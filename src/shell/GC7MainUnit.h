#pragma once

#include <functional>

#include "pages/ChildForm.h"
#include "pages/MainFrame.h"
#include "pages/Views.h"

#include <QFrame>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

#include <array>

class StatusLabel;

class ChildForm;
class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMdiSubWindow;
class QMenu;

// The frame that holds one child window per controller function: the view
// commands, the tool bar whose command buttons act on the active child, the
// status bar, the window commands and transfer-all. What it knows of each view
// comes from the view's entry (AllViews.h). Its parts: GC7MainUnit.cpp (life,
// start, views, transfer-all, binding), GC7MainBars.cpp (menus, tool bar,
// status bar, information panel), GC7MainWindows.cpp (window commands).
class TGC7MainForm : public QMainWindow, public MainFrame
{
    Q_OBJECT

public:
    explicit TGC7MainForm(QWidget *parent = nullptr);
    ~TGC7MainForm() override;

    // Runs once, after the window is first painted: chooses demo or serial
    // operation by the option DemoOperation, loads the demo controller's
    // memory picture and configuration, shows the information panel, enables
    // the views, and on the serial line selects the controller.
    void Startup();

    // Enables each view's menu item and tool button by the configuration.
    void ApplyEnablingRules();

    // The view commands: bring the view's window to the front or create it.
    void OpenView(View view);

    // Where the alarm watch can go on in the system tray: closing the window
    // then asks whether it should (the window hides) or the program ends.
    void SetTrayKeeping(std::function<bool()> keepInTray) { m_keepInTray = std::move(keepInTray); }
    // The window back from the tray (or to the front) and active.
    void ShowFromTray();
    ChildForm *childWindow(View view) const { return m_children[size_t(view)]; }

    // Window commands. "&Nebeneinander" tiles, "&Übereinander" cascades;
    // both keep every window inside the visible client area (a page larger
    // than its window scrolls in it).
    void TileWindows();
    void CascadeWindows();
    void MaximizeWindow();
    void CloseWindow();
    void CloseAllWindows();
    void ShowHelp();
    void ShowInfo();
    void ShowOptions();

    // MainFrame
    void SetStatusText(int panel, const QString &text) override;
    void RepaintStatusBar() override;
    void BindCommands(View view, const PageCommands &commands) override;
    void ReleaseViewButton(View view) override;
    void ActivationHandler() override;
    void TransferAll() override;
    void BringToFront(ChildForm *child) override;

    QString statusText(int panel) const;
    QAction *viewAction(View view) const { return m_viewActions[size_t(view)]; }
    QAction *commandAction(const QString &objectName) const;
    QFrame *informationPanel() const { return m_infoPanel; }
    QMdiArea *mdiArea() const { return m_mdiArea; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static ChildForm *childOf(QMdiSubWindow *window);
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void createInformationPanel();
    void centreInformationPanel();
    void removeInformationPanel();
    void subWindowActivated(QMdiSubWindow *window);
    void pressActiveViewButton();
    void mergeMenus(ChildForm *child);
    void fillWindowMenu();
    void showConnectionState();
    // Every open window's close query, without closing: false when one refused.
    bool settleOpenWindows();
    // The options name another controller: the windows forget what they
    // loaded, the link switches, the serial line is connected.
    void changeController();
    QMdiSubWindow *subWindowOf(ChildForm *child) const;
    // The part of the client area that shows child windows.
    QRect visibleArea() const;
    // The windows tiling and cascading arrange: shown and not minimised.
    QList<QMdiSubWindow *> windowsToArrange(QMdiArea::WindowOrder order) const;
    // Restores maximised windows and puts each at its place, inside the area.
    void arrangeWindows(const QList<QMdiSubWindow *> &windows, const QList<QRect> &places);
    QAction *makeCommand(const QString &objectName, const QString &hint, const QIcon &icon);

    QMdiArea *m_mdiArea;
    QMenu *m_klimacomputerMenu = nullptr; // the frame's own: the backup commands
    // "Einstellungen sichern…" and "Einstellungen vergleichen…", also at the
    // end of every child's "Klimacomputer" while it stands in the bar.
    QAction *m_sichern1 = nullptr;
    QAction *m_vergleichen1 = nullptr;
    QAction *m_vergleichen2 = nullptr;
    QAction *m_protokoll1 = nullptr;
    std::function<bool()> m_keepInTray;
    QAction *m_alarmProtokoll1 = nullptr;
    QMenu *m_windowMenu = nullptr;
    QAction *m_viewMenuAction = nullptr;   // merged child menus go before it
    QList<QAction *> m_mergedMenuActions;
    std::array<QAction *, ViewCount> m_viewActions{};
    std::array<QPointer<ChildForm>, ViewCount> m_children{};
    QActionGroup *m_viewGroup = nullptr;
    PageCommands m_commands;
    QAction *m_laden2 = nullptr;
    QAction *m_uebertragen2 = nullptr;
    QAction *m_allesUebertragen2 = nullptr;
    QAction *m_grafik2 = nullptr;
    QAction *m_drucken2 = nullptr;
    QAction *m_vorherige2 = nullptr;
    QAction *m_naechste2 = nullptr;
    std::array<StatusLabel *, 6> m_panels{};
    QPointer<QFrame> m_infoPanel;
    QLabel *m_demoLine = nullptr;
    bool m_transferAllRunning = false;
};

// The one main window of the program.
extern TGC7MainForm *GC7MainForm;
