// The main window: its life, its start, the views' windows, transfer-all,
// the options, the exit question and what the active child window binds.
#include "shell/GC7MainUnit.h"

#include "common/HelpMessage.h"
#include "common/MessageService.h"
#include "common/OptionStore.h"
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "link/widgets/OptionUnit.h"
#include "common/widgets/StatusLabel.h"
#include "controller/ControllerImage.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "pages/ChildForm.h"
#include "shell/AllViews.h"
#include "shell/WindowArrangement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <algorithm>

TGC7MainForm *GC7MainForm = nullptr;

ChildForm *TGC7MainForm::childOf(QMdiSubWindow *window)
{
    return window ? qobject_cast<ChildForm *>(window->widget()) : nullptr;
}

TGC7MainForm::TGC7MainForm(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
{
    GC7MainForm = this;
    SetMainFrame(this);
    setObjectName(QStringLiteral("GC7MainForm"));
    setWindowTitle(QStringLiteral("Klimacomputer"));
    setAccessibleName(QStringLiteral("Klimacomputer"));
    m_mdiArea->setObjectName(QStringLiteral("ClientArea"));
    m_mdiArea->setAccessibleName(QStringLiteral("Fensterbereich"));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &TGC7MainForm::subWindowActivated);

    createMenus();
    createToolBar();
    createStatusBar();
    createInformationPanel();
    SetStatusText(5, QStringLiteral("Initialisierung..."));

    // The information panel goes at the first key or mouse press anywhere.
    qApp->installEventFilter(this);

    // Panels 0 and 1 follow the serial port as the link reports it.
    SetLinkStatusObserver([this] { showConnectionState(); });
}

void TGC7MainForm::showConnectionState()
{
    const LinkStatus link = CurrentLinkStatus();
    // Panel 0 grows with a long device path (to a limit, then elides it;
    // the tool tip names it in full).
    QLabel *port = m_panels[0];
    constexpr int MaximumWidth = 480;
    const int frame = 2 * port->frameWidth() + 8;
    const int needed = port->fontMetrics().horizontalAdvance(link.portName) + frame;
    port->setFixedWidth(std::clamp(needed, 64, MaximumWidth));
    SetStatusText(0, needed <= MaximumWidth
                             ? link.portName
                             : port->fontMetrics().elidedText(link.portName, Qt::ElideMiddle, MaximumWidth - frame));
    port->setToolTip(link.portName);
    SetStatusText(1, link.answered ? QStringLiteral("Verbunden") : QString());
}

TGC7MainForm::~TGC7MainForm()
{
    // The client area and its windows outlive this body (QWidget deletes its
    // children later); their going must not reach this half-destroyed window.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    SetLinkStatusObserver(nullptr);
    qApp->removeEventFilter(this);
    if (GC7MainForm == this)
        GC7MainForm = nullptr;
    if (Frame() == this)
        SetMainFrame(nullptr);
}

void TGC7MainForm::Startup()
{
    // 1. Demo operation, or the controller on the serial line.
    SetDemoOperation(DemoOperation);
    // 2. The information panel, centred, third line empty for now.
    m_demoLine->clear();
    centreInformationPanel();
    // 3. The demo controller's memory.
    AllocateControllerImage();
    LoadDemoDataSet();
    // 4. Address table and configuration.
    RegisterAllViews();
    ConfigureController();
    if (ConfigFaulty) {
        if (ShowMessage(MessageKind::Question, QStringLiteral("Konfiguration fehlerhaft, neu laden ?"),
                        MessageButtons::YesCancel)
            != MessageAnswer::Yes) {
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            return;
        }
    }
    // 5. The panel says what runs.
    if (m_infoPanel) {
        m_demoLine->setText(DemoMode ? QStringLiteral("Demo-Programm")
                                     : QStringLiteral("Klimacomputer %1 an %2").arg(ControllerAddress).arg(PortName));
        m_infoPanel->show();
        m_infoPanel->raise();
        m_infoPanel->repaint();
    }
    // 6. The views.
    ApplyEnablingRules();
    // 7. On the serial line: select the controller and tell the user what is wrong.
    if (!DemoMode)
        ReportConnection(ControllerAddress, ConnectController(ControllerAddress));
}

void TGC7MainForm::ApplyEnablingRules()
{
    for (const ViewEntry &entry : AllViews()) {
        // A view whose window this program does not have stays disabled.
        m_viewActions[size_t(entry.view)]->setEnabled(ConfigValid && entry.offeredByConfiguration()
                                                      && ViewRegistered(entry.view));
    }
    showConnectionState(); // no port is open in simulated mode
    SetStatusText(5, QString());
}

void TGC7MainForm::OpenView(View view)
{
    const ViewEntry &entry = ViewEntryOf(view);
    if (entry.runDialog) {
        m_viewActions[size_t(view)]->setChecked(false);
        if (DialogRunner run = DialogViewRunner(view))
            run(this);
        return;
    }
    if (ChildForm *existing = m_children[size_t(view)]) {
        BringToFront(existing);
        // Choosing the pressed button of the active window again released it.
        pressActiveViewButton();
        return;
    }
    const ChildFactory create = ChildViewFactory(view);
    if (!create) {
        pressActiveViewButton();
        return;
    }
    if (entry.openingWarning)
        ShowMessage(MessageKind::Information, QString::fromUtf16(entry.openingWarning));
    ChildForm *child = create();
    m_children[size_t(view)] = child;
    QMdiSubWindow *window = m_mdiArea->addSubWindow(child);
    window->setObjectName(child->objectName() + QStringLiteral("Window"));
    window->setWindowIcon(m_viewActions[size_t(view)]->icon());
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The place the window comes back to from maximised: two thirds of the
    // area (or what it needs, where that is more), inside the area.
    const QRect area = visibleArea();
    const QSize size = window->minimumSizeHint().expandedTo(area.size() * 2 / 3);
    window->setGeometry(FitInto(QRect(window->pos(), size), size, area));
    child->showMaximized();
    pressActiveViewButton();
}

void TGC7MainForm::pressActiveViewButton()
{
    // At most one view button is down: the active window's.
    const ChildForm *active = childOf(m_mdiArea->currentSubWindow());
    for (const ViewEntry &entry : AllViews()) {
        if (!entry.runDialog)
            m_viewActions[size_t(entry.view)]->setChecked(active && active->view() == entry.view);
    }
}

void TGC7MainForm::ShowHelp()
{
    ShowHelpMessage();
}

void TGC7MainForm::ShowInfo()
{
    if (DialogRunner run = InfoDialogRunner())
        run(this);
}

void TGC7MainForm::ShowOptions()
{
    // The open windows' changes belong to the controller they were loaded
    // from: before the options name another one, every window transfers them
    // there (or asks), as when it closes.
    const OptionValues before = OptionValues::fromGlobals();
    auto settle = [this, &before](const OptionValues &after) {
        return SameController(before, after) || settleOpenWindows();
    };
    if (!ShowOptionsDialog(this, settle))
        return;
    StoreOptions(OptionValues::fromGlobals());
    if (!SameController(before, OptionValues::fromGlobals()))
        changeController();
    for (QMdiSubWindow *window : m_mdiArea->subWindowList()) {
        if (ChildForm *child = childOf(window))
            child->ApplyBoldFont();
    }
}

bool TGC7MainForm::settleOpenWindows()
{
    for (QMdiSubWindow *window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (ChildForm *child = childOf(window); child && !child->CloseQuery())
            return false;
    }
    return true;
}

void TGC7MainForm::changeController()
{
    // Windows stay open; what they loaded came from the controller before.
    for (QMdiSubWindow *window : m_mdiArea->subWindowList()) {
        if (ChildForm *child = childOf(window))
            child->ControllerChanged();
    }
    SetDemoOperation(DemoOperation);
    showConnectionState();
    if (!DemoMode)
        ReportConnection(ControllerAddress, ConnectController(ControllerAddress));
}

void TGC7MainForm::TransferAll()
{
    if (m_transferAllRunning)
        return;
    m_transferAllRunning = true;
    const bool savedAutoTransfer = AutoTransfer;
    AutoTransfer = true;
    QMdiSubWindow *active = m_mdiArea->currentSubWindow();

    bool aborted = false;
    for (const ViewEntry &entry : AllViews()) {
        if (entry.transferAllPlace != TransferAllPlace::InTurn)
            continue;
        if (ChildForm *page = m_children[size_t(entry.view)]; page && !page->CloseQuery()) {
            aborted = true; // an input error or an aborted transfer ends the command here
            break;
        }
    }

    // After an abort the page with the error stays in front, its field marked.
    if (!aborted && active && m_mdiArea->subWindowList().contains(active)) {
        if (ChildForm *child = childOf(active))
            BringToFront(child);
    }
    AutoTransfer = savedAutoTransfer;
    m_transferAllRunning = false;
}

void TGC7MainForm::ShowFromTray()
{
    if (!isVisible())
        showMaximized();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TGC7MainForm::closeEvent(QCloseEvent *event)
{
    // With the alarm watch able to go on in the tray: the window only hides,
    // or the program ends, as the user says.
    const bool toTray = m_keepInTray && m_keepInTray();
    if (toTray) {
        const MessageAnswer answer = ShowMessage(
                MessageKind::Question,
                QStringLiteral("Soll die Alarmüberwachung im Infobereich weiterlaufen?\n\n"
                               "„Ja“ schließt nur das Fenster, „Nein“ beendet das Programm."),
                MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Yes) {
            event->ignore();
            hide();
            return;
        }
        if (answer != MessageAnswer::No) {
            event->ignore();
            return;
        }
    }
    // Every child may transfer or refuse first; a refusal keeps everything open.
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *window : windows) {
        if (ChildForm *child = childOf(window); child && !child->CloseQuery()) {
            event->ignore();
            return;
        }
    }
    if (!toTray
        && ShowMessage(MessageKind::Question, QStringLiteral("Programm beenden ?"), MessageButtons::YesNo)
                   != MessageAnswer::Yes) {
        event->ignore();
        return;
    }
    for (QMdiSubWindow *window : windows) {
        if (ChildForm *child = childOf(window))
            child->SkipCloseQuery();
    }
    m_mdiArea->closeAllSubWindows();
    event->accept();
    // The demo picture lives for the whole run, also in serial operation
    // (switching back finds it as it was left).
    ReleaseControllerImage();
}

void TGC7MainForm::subWindowActivated(QMdiSubWindow *window)
{
    if (!window) {
        // A dialog taking the focus leaves the current child in place.
        if (m_mdiArea->currentSubWindow())
            return;
        mergeMenus(nullptr);
        for (QAction *view : m_viewActions)
            view->setChecked(false);
        ActivationHandler();
        return;
    }
    ChildForm *child = childOf(window);
    mergeMenus(child);
    if (child) {
        child->Activated();
        child->TakeKeyboard();
    }
}

void TGC7MainForm::mergeMenus(ChildForm *child)
{
    QMenuBar *bar = menuBar();
    for (QAction *merged : std::as_const(m_mergedMenuActions))
        bar->removeAction(merged);
    m_mergedMenuActions.clear();

    const QList<QMenu *> menus = child ? child->MergedMenus() : QList<QMenu *>();
    // The child's "&Klimacomputer" takes the frame's place; its other menus
    // follow it. The frame's own leaves the bar meanwhile: two menus with the
    // same letter would share Alt+K, every second press going to each.
    QAction *own = m_klimacomputerMenu->menuAction();
    if (menus.isEmpty()) {
        if (!bar->actions().contains(own))
            bar->insertAction(m_viewMenuAction, own);
    } else {
        bar->removeAction(own);
    }
    // The backup commands stay at hand: last in the child's "Klimacomputer".
    if (!menus.isEmpty() && !menus.first()->actions().contains(m_sichern1)) {
        menus.first()->addSeparator();
        menus.first()->addActions({m_sichern1, m_vergleichen1, m_vergleichen2, m_protokoll1, m_alarmProtokoll1});
    }
    for (QMenu *menu : menus) {
        bar->insertAction(m_viewMenuAction, menu->menuAction());
        m_mergedMenuActions.append(menu->menuAction());
    }
}

void TGC7MainForm::SetStatusText(int panel, const QString &text)
{
    if (panel >= 0 && panel < int(m_panels.size()))
        m_panels[size_t(panel)]->setStatus(text);
}

QString TGC7MainForm::statusText(int panel) const
{
    return panel >= 0 && panel < int(m_panels.size()) ? m_panels[size_t(panel)]->text() : QString();
}

void TGC7MainForm::RepaintStatusBar()
{
    statusBar()->repaint();
}

void TGC7MainForm::BindCommands(View view, const PageCommands &commands)
{
    if (!ViewEntryOf(view).runDialog)
        m_viewActions[size_t(view)]->setChecked(true);
    m_commands = commands;
    m_laden2->setEnabled(bool(commands.load));
    m_uebertragen2->setEnabled(bool(commands.transfer));
    m_allesUebertragen2->setEnabled(commands.transferAll);
    m_grafik2->setEnabled(bool(commands.curve));
    m_drucken2->setEnabled(bool(commands.print));
    m_vorherige2->setEnabled(bool(commands.previous));
    m_naechste2->setEnabled(bool(commands.next));
}

void TGC7MainForm::ReleaseViewButton(View view)
{
    m_viewActions[size_t(view)]->setChecked(false);
}

void TGC7MainForm::ActivationHandler()
{
    m_commands = {};
    for (QAction *a : {m_laden2, m_uebertragen2, m_allesUebertragen2, m_grafik2, m_drucken2,
                       m_vorherige2, m_naechste2})
        a->setEnabled(false);
    for (int panel = 2; panel <= 5; ++panel)
        SetStatusText(panel, QString());
}

void TGC7MainForm::BringToFront(ChildForm *child)
{
    if (isMinimized())
        showNormal();
    QMdiSubWindow *window = subWindowOf(child);
    if (!window)
        return;
    // The field an input error marked, or else the one the window gave the
    // keyboard, keeps it: activating a maximised window moves the keyboard
    // inside it to the next field.
    QPointer<QWidget> field = InputErrorField();
    if (!field || !child->isAncestorOf(field))
        field = child->focusWidget();
    m_mdiArea->setActiveSubWindow(window);
    window->raise();
    if (field && field != child && child->isAncestorOf(field) && field->isVisible() && field->isEnabled()
        && !field->hasFocus())
        field->setFocus(Qt::OtherFocusReason);
}

QAction *TGC7MainForm::commandAction(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}
