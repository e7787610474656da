#include "shell/GC7MainUnit.h"

#include "common/EditUnit.h"
#include "common/HelpMessage.h"
#include "common/MessageService.h"
#include "common/OptionStore.h"
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "common/widgets/OptionUnit.h"
#include "common/widgets/StatusLabel.h"
#include "controller/ControllerImage.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "pages/ChildForm.h"
#include "shell/AllViews.h"
#include "shell/WindowArrangement.h"
#include "common/widgets/ToolIcons.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

TGC7MainForm *GC7MainForm = nullptr;

namespace {

ChildForm *childOf(QMdiSubWindow *window)
{
    return window ? qobject_cast<ChildForm *>(window->widget()) : nullptr;
}

} // namespace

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

QAction *TGC7MainForm::makeCommand(const QString &objectName, const QString &hint, const QIcon &icon)
{
    auto *action = new QAction(icon, hint, this);
    action->setObjectName(objectName);
    action->setToolTip(hint);
    action->setEnabled(false);
    return action;
}

void TGC7MainForm::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    m_klimacomputerMenu = bar->addMenu(QStringLiteral("&Klimacomputer"));
    m_klimacomputerMenu->setObjectName(QStringLiteral("Klimacomputer1"));

    QMenu *viewMenu = bar->addMenu(QStringLiteral("&Ansicht"));
    viewMenu->setObjectName(QStringLiteral("Ansicht1"));
    m_viewMenuAction = viewMenu->menuAction();
    m_viewGroup = new QActionGroup(this);
    m_viewGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const ViewEntry &entry : AllViews()) {
        auto *action = new QAction(ToolIcon(entry.picture), QString::fromUtf16(entry.caption), this);
        action->setObjectName(QLatin1String(entry.toolButton));
        action->setToolTip(QString::fromUtf16(entry.hint));
        action->setEnabled(false);
        const View view = entry.view;
        if (!entry.runDialog) {
            action->setCheckable(true);
            m_viewGroup->addAction(action);
        }
        // A view button shows the active child; choosing it never unpresses it.
        connect(action, &QAction::triggered, this, [this, view] { OpenView(view); });
        m_viewActions[size_t(view)] = action;

        // The menu item shares the handler and the enabled state.
        QAction *item = viewMenu->addAction(QString::fromUtf16(entry.caption));
        item->setObjectName(QLatin1String(entry.menuItem));
        connect(action, &QAction::changed, item, [item, action] { item->setEnabled(action->isEnabled()); });
        item->setEnabled(false);
        connect(item, &QAction::triggered, this, [this, view] { OpenView(view); });
    }

    m_windowMenu = bar->addMenu(QStringLiteral("&Fenster"));
    m_windowMenu->setObjectName(QStringLiteral("Fenster1"));
    connect(m_windowMenu, &QMenu::aboutToShow, this, &TGC7MainForm::fillWindowMenu);
    fillWindowMenu();

    QAction *options = bar->addAction(QStringLiteral("&Optionen"));
    options->setObjectName(QStringLiteral("Optionen1"));
    connect(options, &QAction::triggered, this, &TGC7MainForm::ShowOptions);

    QMenu *help = bar->addMenu(QStringLiteral("Hilfe"));
    help->setObjectName(QStringLiteral("HilfeMenu"));
    QAction *helpItem = help->addAction(QStringLiteral("Hilfe"));
    helpItem->setObjectName(QStringLiteral("Hilfe1"));
    helpItem->setShortcut(Qt::Key_F1);
    connect(helpItem, &QAction::triggered, this, &TGC7MainForm::ShowHelp);
    help->addSeparator();
    QAction *info = help->addAction(QStringLiteral("Info"));
    info->setObjectName(QStringLiteral("Info1"));
    connect(info, &QAction::triggered, this, &TGC7MainForm::ShowInfo);

    QAction *quit = bar->addAction(QStringLiteral("Ende"));
    quit->setObjectName(QStringLiteral("Ende1"));
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

void TGC7MainForm::fillWindowMenu()
{
    m_windowMenu->clear();
    auto add = [this](const QString &text, const char *name, void (TGC7MainForm::*slot)()) {
        QAction *a = m_windowMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
    };
    add(QStringLiteral("&Nebeneinander"), "Nebeneinander1", &TGC7MainForm::TileWindows);
    add(QStringLiteral("&Übereinander"), "Uebereinander1", &TGC7MainForm::CascadeWindows);
    add(QStringLiteral("&Maximiert"), "Maximiert1", &TGC7MainForm::MaximizeWindow);
    m_windowMenu->addSeparator();
    add(QStringLiteral("&Schließen"), "Schliessen1", &TGC7MainForm::CloseWindow);
    add(QStringLiteral("&Alle schließen"), "AlleSchliessen1", &TGC7MainForm::CloseAllWindows);

    // The list of open child windows.
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList();
    if (!windows.isEmpty())
        m_windowMenu->addSeparator();
    int number = 1;
    for (QMdiSubWindow *window : windows) {
        QAction *a = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle()));
        a->setObjectName(QStringLiteral("Fenster%1").arg(number - 1));
        // Only the active window carries a mark.
        const bool active = window == m_mdiArea->currentSubWindow();
        a->setCheckable(active);
        a->setChecked(active);
        connect(a, &QAction::triggered, this, [this, window] { m_mdiArea->setActiveSubWindow(window); });
    }
}

void TGC7MainForm::createToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Werkzeugleiste"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));

    auto command = [this, bar](QAction *&slot, const char *name, const char16_t *hint,
                               std::function<void()> PageCommands::*member) {
        slot = makeCommand(QLatin1String(name), QString::fromUtf16(hint), ToolIcon(QLatin1String(name)));
        connect(slot, &QAction::triggered, this, [this, member] {
            if (const std::function<void()> &run = m_commands.*member)
                run();
        });
        bar->addAction(slot);
    };
    command(m_laden2, "Laden2", u"Daten vom Klimacomputer laden", &PageCommands::load);
    command(m_uebertragen2, "Uebertragen2", u"Daten zum Klimacomputer übertragen", &PageCommands::transfer);
    m_allesUebertragen2 = makeCommand(QStringLiteral("AllesUebertragen2"),
                                      QStringLiteral("Alle geänderten Daten übertragen"),
                                      ToolIcon(QStringLiteral("AllesUebertragen2")));
    connect(m_allesUebertragen2, &QAction::triggered, this, &TGC7MainForm::TransferAll);
    bar->addAction(m_allesUebertragen2);
    command(m_grafik2, "Grafik2", u"Temperaturkurve laden", &PageCommands::curve);
    bar->addSeparator();
    command(m_drucken2, "Drucken2", u"Einstellungen drucken", &PageCommands::print);
    bar->addSeparator();
    for (const ViewEntry &entry : AllViews())
        bar->addAction(m_viewActions[size_t(entry.view)]);
    bar->addSeparator();
    command(m_vorherige2, "Vorherige2", u"Vorherige Abteilung", &PageCommands::previous);
    command(m_naechste2, "Naechste2", u"Nächste Abteilung", &PageCommands::next);

    // Flat 28 x 28 buttons, each with its component name and hint.
    for (QAction *action : bar->actions()) {
        if (QWidget *button = bar->widgetForAction(action); button && !action->isSeparator()) {
            button->setObjectName(action->objectName());
            button->setAccessibleName(action->toolTip());
            button->setFixedSize(28, 28);
        }
    }
}

void TGC7MainForm::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    const int widths[6] = {64, 64, 64, 64, 160, 160};
    const char16_t *names[6] = {u"Schnittstelle", u"Verbindung", u"Datenstand", u"Ladezeit",
                                u"Hinweis", u"Tätigkeit"};
    for (int i = 0; i < 6; ++i) {
        auto *panel = new StatusLabel("", QString::fromUtf16(names[i]), bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setFixedWidth(widths[i]);
        bar->addWidget(panel);
        m_panels[size_t(i)] = panel;
    }
    // "Verbunden" fits its panel whatever the font.
    QLabel *connected = m_panels[1];
    connected->setFixedWidth(std::max(widths[1], connected->fontMetrics().horizontalAdvance(QStringLiteral("Verbunden"))
                                                         + 2 * connected->frameWidth() + 8));
}

void TGC7MainForm::createInformationPanel()
{
    // On the main window over the window area rather than inside it, so
    // that a screen reader finds it among the main window's parts.
    m_infoPanel = new QFrame(this);
    m_infoPanel->setObjectName(QStringLiteral("InfoPanel"));
    m_infoPanel->setAccessibleName(QStringLiteral("GC7comm"));
    m_infoPanel->setFrameShape(QFrame::Panel);
    m_infoPanel->setFrameShadow(QFrame::Sunken);
    m_infoPanel->setFixedSize(449, 217);
    m_infoPanel->setAutoFillBackground(true);
    m_infoPanel->hide();

    auto *layout = new QVBoxLayout(m_infoPanel);
    layout->setSpacing(6);
    auto line = [this, layout](const char *name, const QString &text, int pointSize, bool bold,
                               const QColor &color) {
        auto *label = new QLabel(text, m_infoPanel);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignCenter); // read out by its text
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(pointSize);
        f.setBold(bold);
        label->setFont(f);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, color);
        label->setPalette(pal);
        layout->addWidget(label);
        return label;
    };
    line("ProgramLabel", QStringLiteral("GC7comm"), 28, true, Qt::red);
    line("TitleLabel", QStringLiteral("Klimacomputer Bedienungsprogramm"), 12, true, Qt::black);
    m_demoLine = line("DemoLabel", QString(), 12, false, Qt::black);
    line("VersionLabel", QStringLiteral("Version " GC7_VERSION), 10, true, QColor(0, 0, 128));
    line("MakerLabel", QStringLiteral("Bedienung und Überwachung der Gewächshaus-Klimaregelung"), 10, true,
         QColor(0, 0, 128));
}

void TGC7MainForm::centreInformationPanel()
{
    if (!m_infoPanel)
        return;
    const QWidget *client = m_mdiArea->viewport();
    const QPoint origin = client->mapTo(this, QPoint(0, 0));
    m_infoPanel->move(origin.x() + (client->width() - m_infoPanel->width()) / 2,
                      origin.y() + (client->height() - m_infoPanel->height()) / 2);
}

void TGC7MainForm::removeInformationPanel()
{
    if (m_infoPanel) {
        // The press that removes the panel may be on its way to the panel
        // itself: delete it only after that event has been delivered.
        QFrame *panel = m_infoPanel;
        m_infoPanel = nullptr;
        panel->hide();
        panel->deleteLater();
        qApp->removeEventFilter(this);
    }
}

bool TGC7MainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        removeInformationPanel();
    else if (event->type() == QEvent::MouseButtonPress) {
        const auto button = static_cast<QMouseEvent *>(event)->button();
        if (button == Qt::LeftButton || button == Qt::RightButton)
            removeInformationPanel();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TGC7MainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    centreInformationPanel();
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

QRect TGC7MainForm::visibleArea() const
{
    // The client area without its scroll bars: once arranged, no window
    // reaches past it and they go.
    return QRect(QPoint(0, 0), m_mdiArea->contentsRect().size());
}

QList<QMdiSubWindow *> TGC7MainForm::windowsToArrange(QMdiArea::WindowOrder order) const
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : m_mdiArea->subWindowList(order)) {
        if (!window->isHidden() && !window->isMinimized())
            windows.append(window);
    }
    return windows;
}

void TGC7MainForm::arrangeWindows(const QList<QMdiSubWindow *> &windows, const QList<QRect> &places)
{
    // The area shows from its corner again, so the places are where they
    // are seen.
    m_mdiArea->horizontalScrollBar()->setValue(0);
    m_mdiArea->verticalScrollBar()->setValue(0);
    for (QMdiSubWindow *window : windows) {
        if (window->isMaximized())
            window->showNormal();
    }
    const QRect area = visibleArea();
    for (qsizetype n = 0; n < windows.size() && n < places.size(); ++n) {
        QMdiSubWindow *window = windows[n];
        window->setGeometry(places[n]);
        // A window that cannot be as small as its place still stays inside.
        window->setGeometry(FitInto(places[n], window->size(), area));
    }
}

void TGC7MainForm::TileWindows()
{
    const QList<QMdiSubWindow *> windows = windowsToArrange(QMdiArea::CreationOrder);
    arrangeWindows(windows, TilePlaces(int(windows.size()), visibleArea()));
}

void TGC7MainForm::CascadeWindows()
{
    // The window in front comes last, lowest and furthest right: every title
    // bar behind it stays in sight.
    const QList<QMdiSubWindow *> windows = windowsToArrange(QMdiArea::StackingOrder);
    if (windows.isEmpty())
        return;
    const QMargins frame = windows.first()->contentsMargins();
    arrangeWindows(windows, CascadePlaces(int(windows.size()), visibleArea(), frame.top() + frame.left()));
}

void TGC7MainForm::MaximizeWindow()
{
    if (QMdiSubWindow *window = m_mdiArea->currentSubWindow())
        window->showMaximized();
}

void TGC7MainForm::CloseWindow()
{
    if (QMdiSubWindow *window = m_mdiArea->currentSubWindow())
        window->close();
}

void TGC7MainForm::CloseAllWindows()
{
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (!(*it)->close())
            return; // a refusal ends the command; the rest stay open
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

void TGC7MainForm::closeEvent(QCloseEvent *event)
{
    // Every child may transfer or refuse first; a refusal keeps everything open.
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *window : windows) {
        if (ChildForm *child = childOf(window); child && !child->CloseQuery()) {
            event->ignore();
            return;
        }
    }
    if (ShowMessage(MessageKind::Question, QStringLiteral("Programm beenden ?"), MessageButtons::YesNo)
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

QMdiSubWindow *TGC7MainForm::subWindowOf(ChildForm *child) const
{
    for (QMdiSubWindow *window : m_mdiArea->subWindowList()) {
        if (window->widget() == child)
            return window;
    }
    return nullptr;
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
