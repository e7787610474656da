// The main window's bars: the menu bar with the views' items, the tool bar
// with the page commands and the views' buttons, the status bar, and the
// information panel shown over the window area at the start.
#include "shell/GC7MainUnit.h"

#include "common/widgets/StatusLabel.h"
#include "common/widgets/ToolIcons.h"
#include "shell/AllViews.h"
#include "shell/AenderungUnit.h"
#include "shell/AlarmProtokollUnit.h"
#include "shell/BackupCommands.h"

#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

// Every page command starts disabled: BindCommands enables each one only when the active page
// supplies its handler, and ActivationHandler disables them all again.
QAction *TGC7MainForm::makeCommand(const QString &objectName, const QString &hint, const QIcon &icon)
{
    auto *action = new QAction(icon, hint, this);
    action->setObjectName(objectName);
    action->setToolTip(hint);
    action->setEnabled(false);
    return action;
}

// The constructor calls this before createToolBar, which reuses the view actions stored in
// m_viewActions here; the bar's order is Klimacomputer, Ansicht, Fenster, Optionen, Hilfe, Ende.
void TGC7MainForm::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    m_klimacomputerMenu = bar->addMenu(QStringLiteral("&Klimacomputer"));
    m_klimacomputerMenu->setObjectName(QStringLiteral("Klimacomputer1"));
    // The backup of the settings and its comparison (mergeMenus adds them to
    // a child's "Klimacomputer" as well).
    m_sichern1 = m_klimacomputerMenu->addAction(QStringLiteral("Einstellungen &sichern…"));
    m_sichern1->setObjectName(QStringLiteral("EinstellungenSichern1"));
    connect(m_sichern1, &QAction::triggered, this, [this] { SaveSettingsCommand(this); });
    m_vergleichen1 = m_klimacomputerMenu->addAction(QStringLiteral("Einstellungen &vergleichen…"));
    m_vergleichen1->setObjectName(QStringLiteral("EinstellungenVergleichen1"));
    connect(m_vergleichen1, &QAction::triggered, this, [this] { CompareSettingsCommand(this); });
    m_vergleichen2 = m_klimacomputerMenu->addAction(QStringLiteral("&Zwei Sicherungen vergleichen…"));
    m_vergleichen2->setObjectName(QStringLiteral("SicherungenVergleichen1"));
    connect(m_vergleichen2, &QAction::triggered, this, [this] { CompareTwoBackupsCommand(this); });
    m_protokoll1 = m_klimacomputerMenu->addAction(QStringLiteral("Änderungs&protokoll"));
    m_protokoll1->setObjectName(QStringLiteral("Aenderungsprotokoll1"));
    connect(m_protokoll1, &QAction::triggered, this, [this] { ShowChangeLogCommand(this); });
    m_alarmProtokoll1 = m_klimacomputerMenu->addAction(QStringLiteral("A&larmprotokoll"));
    m_alarmProtokoll1->setObjectName(QStringLiteral("Alarmprotokoll1"));
    connect(m_alarmProtokoll1, &QAction::triggered, this, [this] { ShowAlarmLogCommand(this); });

    QMenu *viewMenu = bar->addMenu(QStringLiteral("&Ansicht"));
    viewMenu->setObjectName(QStringLiteral("Ansicht1"));
    // Anchor for mergeMenus, which inserts a child's menus (or the frame's own Klimacomputer menu)
    // before this action, so they always stay left of "Ansicht".
    m_viewMenuAction = viewMenu->menuAction();
    m_viewGroup = new QActionGroup(this);
    // At most one view button is checked, yet all may be unchecked, as pressActiveViewButton and
    // subWindowActivated need when no child window is active.
    m_viewGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const ViewEntry &entry : AllViews()) {
        auto *action = new QAction(ToolIcon(entry.picture), QString::fromUtf16(entry.caption), this);
        action->setObjectName(QLatin1String(entry.toolButton));
        action->setToolTip(QString::fromUtf16(entry.hint));
        action->setEnabled(false);
        const View view = entry.view;
        // A view that runs a dialog has no window that could be active, so its button is not
        // checkable and stays outside the group.
        if (!entry.runDialog) {
            action->setCheckable(true);
            m_viewGroup->addAction(action);
        }
        // A view button shows the active child; choosing it never unpresses it.
        connect(action, &QAction::triggered, this, [this, view] { OpenView(view); });
        // Indexed by the View value; createToolBar, ApplyEnablingRules, BindCommands and
        // pressActiveViewButton all reach a view's button through this slot.
        m_viewActions[size_t(view)] = action;

        // The menu item shares the handler and the enabled state.
        QAction *item = viewMenu->addAction(QString::fromUtf16(entry.caption));
        item->setObjectName(QLatin1String(entry.menuItem));
        // QAction::changed fires on any property change, enabled included, so ApplyEnablingRules
        // only has to set the button and the menu item follows it.
        connect(action, &QAction::changed, item, [item, action] { item->setEnabled(action->isEnabled()); });
        item->setEnabled(false);
        connect(item, &QAction::triggered, this, [this, view] { OpenView(view); });
    }

    m_windowMenu = bar->addMenu(QStringLiteral("&Fenster"));
    m_windowMenu->setObjectName(QStringLiteral("Fenster1"));
    // Rebuilt each time the menu opens, so the list of child windows and its mark match the
    // windows open at that moment; the direct call gives the menu its content before the first
    // opening.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &TGC7MainForm::fillWindowMenu);
    fillWindowMenu();

    // Optionen and Ende are plain actions on the bar itself: they trigger at once, with no
    // drop-down.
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
    // Closing goes through closeEvent, which may keep the window in the tray or be refused by a
    // child.
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

void TGC7MainForm::fillWindowMenu()
{
    // The previous actions were created by addAction and belong to the menu, so clear deletes them
    // together with their connections.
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
        // The counter is incremented inside the arg call, so number - 1 is this window's number:
        // for the third window titled "Heizung" the text is "&3 Heizung" and the object name
        // "Fenster3".
        QAction *a = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle()));
        a->setObjectName(QStringLiteral("Fenster%1").arg(number - 1));
        // Only the active window carries a mark.
        const bool active = window == m_mdiArea->currentSubWindow();
        // Only the active window's entry is checkable, so the others show no check box at all.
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

    // The trigger reads m_commands.*member at the moment of the click, not when the button is
    // created, so BindCommands replacing m_commands redirects every button; an empty function does
    // nothing.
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
    // Built by hand instead of with `command`: it runs the window's own TransferAll over all pages
    // rather than a page handler, and BindCommands enables it from the flag commands.transferAll.
    m_allesUebertragen2 = makeCommand(QStringLiteral("AllesUebertragen2"),
                                      QStringLiteral("Alle geänderten Daten übertragen"),
                                      ToolIcon(QStringLiteral("AllesUebertragen2")));
    connect(m_allesUebertragen2, &QAction::triggered, this, &TGC7MainForm::TransferAll);
    bar->addAction(m_allesUebertragen2);
    command(m_grafik2, "Grafik2", u"Temperaturkurve laden", &PageCommands::curve);
    bar->addSeparator();
    command(m_drucken2, "Drucken2", u"Einstellungen drucken", &PageCommands::print);
    bar->addSeparator();
    // The same QAction objects as in the Ansicht menu, so the toolbar buttons share the group's
    // checked state and enabled state.
    for (const ViewEntry &entry : AllViews())
        bar->addAction(m_viewActions[size_t(entry.view)]);
    bar->addSeparator();
    command(m_vorherige2, "Vorherige2", u"Vorherige Abteilung", &PageCommands::previous);
    command(m_naechste2, "Naechste2", u"Nächste Abteilung", &PageCommands::next);

    // Flat 28 x 28 buttons, each with its component name and hint.
    for (QAction *action : bar->actions()) {
        // Separators are skipped; only real buttons get the size and the names.
        if (QWidget *button = bar->widgetForAction(action); button && !action->isSeparator()) {
            button->setObjectName(action->objectName());
            // The tool tip becomes the accessible name, so a screen reader announces the hint of
            // an icon-only button.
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
    // Index i is the panel number SetStatusText takes: 0 port, 1 connection, 2 to 5 the page
    // panels that ActivationHandler clears.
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
        // showConnectionState later widens panel 0 to fit the port name, up to 480 pixels.
        m_panels[size_t(i)] = panel;
    }
    // "Verbunden" fits its panel whatever the font.
    QLabel *connected = m_panels[1];
    // Example: if "Verbunden" measures 70 pixels and the frame is 1 pixel wide, 70 + 2 + 8 = 80
    // exceeds 64, so the panel becomes 80 wide; at 50 pixels it stays 64.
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
    // The fixed size lets centreInformationPanel compute the position from width and height alone.
    m_infoPanel->setFixedSize(449, 217);
    m_infoPanel->setAutoFillBackground(true);
    // Hidden until Startup has checked the configuration and filled the demo line.
    m_infoPanel->hide();

    auto *layout = new QVBoxLayout(m_infoPanel);
    layout->setSpacing(6);
    // Each line is a centred label in Arial with the given size, weight and colour, stacked top to
    // bottom; the label is returned so that a line can be changed later.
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
    // Startup clears this line and then writes "Demo-Programm" or the controller address and port
    // into it.
    m_demoLine = line("DemoLabel", QString(), 12, false, Qt::black);
    // The GC7_VERSION macro is joined to the literal at compile time.
    line("VersionLabel", QStringLiteral("Version " GC7_VERSION), 10, true, QColor(0, 0, 128));
    line("MakerLabel", QStringLiteral("Bedienung und Überwachung der Gewächshaus-Klimaregelung"), 10, true,
         QColor(0, 0, 128));
}

// Places the panel in the middle of the MDI viewport, in main-window coordinates. Example: a
// viewport at (0, 60) sized 1000 x 600 gives x = (1000 - 449) / 2 = 275 and y = 60 + (600 - 217) /
// 2 = 251.
void TGC7MainForm::centreInformationPanel()
{
    // Once the panel has been removed, resizes no longer move anything.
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
        // Cleared before the deferred delete, so further presses and resizes, which all test
        // m_infoPanel, do nothing.
        m_infoPanel = nullptr;
        panel->hide();
        panel->deleteLater();
        // The application-wide filter exists only for the panel; once it goes, events no longer
        // pass through this window.
        qApp->removeEventFilter(this);
    }
}

// Installed on the whole application, so a key press or a left or right click anywhere removes the
// panel; other mouse buttons do not.
bool TGC7MainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        removeInformationPanel();
    else if (event->type() == QEvent::MouseButtonPress) {
        const auto button = static_cast<QMouseEvent *>(event)->button();
        if (button == Qt::LeftButton || button == Qt::RightButton)
            removeInformationPanel();
    }
    // The event is never consumed, so the press that removes the panel still reaches its target.
    return QMainWindow::eventFilter(watched, event);
}

void TGC7MainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Runs after the base handler, so the panel follows the window's new size.
    centreInformationPanel();
}
