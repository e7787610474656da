// The main window: enabling rules, information panel, view commands, window
// commands, transfer-all and the exit question, with fake child windows.
#include "common/Options.h"
#include "link/widgets/OptionUnit.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/ControllerEmulator.h"
#include "pages/ChildForm.h"
#include "shell/GC7MainUnit.h"
#include "support/PageTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// A child window whose close query answers as the test says and logs its calls.
class FakePage : public ChildForm
{
public:
    FakePage(View view, QStringList *log) : ChildForm(view), m_log(log)
    {
        // The name is built from the view's number, so View 2 gives "Fake2". The log entries the
        // tests expect, such as "Fake2+auto" or "Fake10+auto", depend on this numbering.
        setObjectName(QStringLiteral("Fake%1").arg(int(view)));
        setWindowTitle(objectName());
        // The page brings its own menu under the frame's "&Klimacomputer" title.
        // toolBarFollowsTheActiveChild checks that the menu named "FakeKlimacomputer" takes the
        // first menu bar place while this page is active.
        addMergedMenu(QStringLiteral("&Klimacomputer"), QStringLiteral("FakeKlimacomputer"));
    }

    bool CloseQuery() override
    {
        // Each query appends one entry: the page name, plus "+auto" when AutoTransfer is set at
        // that moment. From the log a test can tell which pages were asked, in which order, and
        // whether a transfer-all was running.
        m_log->append(objectName() + (AutoTransfer ? "+auto" : ""));
        // A refusing page brings itself to the front through the frame. This lets a test check
        // that the window that stopped a command stays current.
        if (!mayClose)
            Frame()->BringToFront(this); // like a page showing its input error
        return mayClose;
    }
    PageCommands Commands() override
    {
        // The page offers a load handler and takes part in transfer-all; every other command keeps
        // the default of PageCommands. toolBarFollowsTheActiveChild expects the single transfer
        // command to stay disabled for such a page.
        PageCommands c;
        // Each load adds one, so a trigger of "Laden2" can be checked to reach exactly this page.
        c.load = [this] { ++loads; };
        c.transferAll = true;
        return c;
    }
    // Whenever the frame asks for the page state, status panel 2 shows "Geladen". The tests read
    // that panel to see which page the frame is bound to.
    void ShowPageState() override { Frame()->SetStatusText(2, QStringLiteral("Geladen")); }
    // The " forgets" suffix tells a change of controller apart from a close query in the shared
    // log.
    void ControllerChanged() override { m_log->append(objectName() + " forgets"); }
    void Activated() override
    {
        // Activation is logged only when a test asks for it, so most tests see nothing but close
        // queries in the log.
        if (logActivation)
            m_log->append(objectName() + " activated");
        // The base handler still runs, so the frame's own reaction to an activation is kept.
        ChildForm::Activated();
    }

    // These are public flags the tests set directly: mayClose is what CloseQuery answers,
    // logActivation turns on the activation log, and loads counts load commands.
    bool mayClose = true;
    bool logActivation = false;
    int loads = 0;

private:
    // The page does not own this list; it points at the test's m_log, which outlives every page
    // because cleanup destroys the frame first.
    QStringList *m_log;
};

} // namespace

// Every test runs on a new main window built in init, with fake pages registered as child views
// and the alarm view registered as a logging dialog. cleanup closes the children and puts back
// demo operation, the port and the port opener.
class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TGC7MainForm> m_form;
    // The shared log that every fake page and the alarm dialog write to. init clears it before
    // each test.
    QStringList m_log;

    FakePage *open(View view)
    {
        m_form->OpenView(view);
        // The cast holds only for views whose factory creates a FakePage. A second open of the
        // same view returns the same window, as viewCommandsCreateOneWindowPerKind checks.
        return static_cast<FakePage *>(m_form->childWindow(view));
    }

    // The controller on the serial line "emu", as the link opens it.
    std::unique_ptr<ControllerEmulator> m_emulator;
    void serveEmulator()
    {
        // Each call replaces the emulator, so values written into its image before a restart are
        // what the link reads at startup.
        m_emulator = std::make_unique<ControllerEmulator>(1);
        // Only the name "emu" is served, and only while an emulator exists. Any other name sets
        // PortNotReady and gets no port, which the "no port" row of serialStartup relies on.
        SetPortOpener([this](const QString &name, int, int &error) -> std::unique_ptr<BytePort> {
            if (name != QLatin1String("emu") || !m_emulator) {
                error = PortNotReady;
                return nullptr;
            }
            // Every opening gets a new port over the same emulator.
            return std::make_unique<EmulatorPort>(*m_emulator);
        });
    }

    // A new main window started with the options as they are now.
    void restart()
    {
        // Each child is told to skip its close query first. That way tearing the frame down asks
        // no page that might refuse, and adds nothing to the log.
        for (QMdiSubWindow *w : m_form->mdiArea()->subWindowList())
            static_cast<ChildForm *>(w->widget())->SkipCloseQuery();
        m_form.reset();
        // The image is dropped so that Startup of the new window builds it again from the current
        // options.
        ReleaseControllerImage();
        m_form = std::make_unique<TGC7MainForm>();
        m_form->resize(1000, 700);
        m_form->show();
        // Startup comes after show, as in init; the serial tests check the connection state it
        // leaves behind.
        m_form->Startup();
    }

    // Runs `fill` on the options dialog once it is open, then presses
    // "Übernehmen" (and "Abbrechen" if the dialog is still open after it).
    void onOptionsDialog(std::function<void(TOptionForm &)> fill)
    {
        // ShowOptions only returns once the modal dialog is closed, so the filling has to come
        // from a timer started beforehand. The timer is parented to the form, so it goes with the
        // window even if no dialog ever appears.
        auto *poll = new QTimer(m_form.get());
        poll->setInterval(10);
        connect(poll, &QTimer::timeout, poll, [poll, fill] {
            auto *form = qobject_cast<TOptionForm *>(QApplication::activeModalWidget());
            if (!form)
                return;
            // The timer is stopped and deleted at the first dialog it finds, so `fill` runs once
            // per call. A later dialog needs a new onOptionsDialog.
            poll->stop();
            poll->deleteLater();
            fill(*form);
            form->findChild<QPushButton *>("BitBtn1")->click();
            // A refused "Übernehmen" leaves the dialog open, as in
            // refusedCloseQueryKeepsTheController. "Abbrechen" then closes it so that ShowOptions
            // can return.
            if (form->isVisible())
                form->findChild<QPushButton *>("BitBtn3")->click();
        });
        poll->start();
    }

private slots:
    void init()
    {
        // The options are reset first, so every test starts in demo operation on the default
        // configuration.
        ResetOptions();
        m_log.clear();
        m_form = std::make_unique<TGC7MainForm>();
        m_form->resize(1000, 700);
        m_form->show();
        m_form->Startup();
        // Every view number below ViewCount - 1 gets a FakePage factory. v is captured by value,
        // so each factory builds its own view.
        for (int v = 0; v < ViewCount - 1; ++v)
            RegisterChildView(View(v), [this, v] { return new FakePage(View(v), &m_log); });
        // The alarm view is registered as a dialog. It logs "alarm dialog" on every opening and
        // creates no child window.
        RegisterDialogView(View::Alarm, [this](QWidget *) { m_log.append("alarm dialog"); });
        // The rules are applied once more after the registrations, as enablingRules does after
        // changing the configuration.
        m_form->ApplyEnablingRules();
    }
    void cleanup()
    {
        if (m_form) {
            // The children are closed while the frame still exists, before it is destroyed.
            CloseChildWindows(m_form->mdiArea());
            m_form.reset();
        }
        ReleaseControllerImage();
        // Going back to demo operation undoes what the serial tests switched to. The emptied port
        // opener stops later tests from reaching this test's emulator.
        SetDemoOperation(true);
        ClosePort();
        SetPortOpener({});
    }

    void startupLoadsTheDemoController()
    {
        // The default options start in demo mode with a loaded image and a valid configuration.
        // Status panel 5 stays empty, and the demo label carries the text instead.
        QVERIFY(DemoMode);
        QVERIFY(ControllerImage);
        QVERIFY(ConfigValid);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Klimacomputer"));
        QCOMPARE(m_form->statusText(5), QString());
        QCOMPARE(m_form->findChild<QLabel *>("DemoLabel")->text(), QStringLiteral("Demo-Programm"));
    }

    void enablingRules_data()
    {
        // "change" is a number that the switch in enablingRules decodes, and "disabled" lists the
        // views whose buttons must end up disabled. With an invalid configuration, `all` holds
        // every number from 0 to ViewCount - 1.
        QTest::addColumn<int>("change");
        QTest::addColumn<QList<int>>("disabled");
        QList<int> all;
        for (int v = 0; v < ViewCount; ++v)
            all.append(v);
        QTest::newRow("demo configuration") << 0 << QList<int>();
        QTest::newRow("configuration invalid") << 1 << all;
        QTest::newRow("no wind-speed sensor") << 2 << QList<int>{int(View::Sturmablueftung)};
        QTest::newRow("garden centre program") << 3 << QList<int>{int(View::Zeitprogramme)};
        QTest::newRow("no misting, no boiler") << 4
                                              << QList<int>{int(View::Spruehnebel), int(View::Heizkessel)};
        QTest::newRow("no buffer storage") << 5 << QList<int>{int(View::Pufferspeicher)};
    }
    void enablingRules()
    {
        QFETCH(int, change);
        QFETCH(QList<int>, disabled);
        // Case 0 changes nothing, so only the default rules apply.
        switch (change) {
        case 1: ConfigValid = false; break;
        // A sensor channel of zero counts as no wind-speed sensor, and only Sturmablueftung is
        // expected to become disabled.
        case 2: ControllerConfig.SensorChannels[WindSpeedSensor] = 0; break;
        case 3: ControllerConfig.ProgramName = QStringLiteral("GARTEN"); break;
        case 4: MistingPresent = BoilerPresent = false; break;
        case 5: BufferPresent = false; break;
        }
        m_form->ApplyEnablingRules();
        for (int v = 0; v < ViewCount; ++v) {
            QAction *button = m_form->viewAction(View(v));
            QCOMPARE(button->isEnabled(), !disabled.contains(v));
            // The menu item always agrees with its button.
            const auto items = m_form->menuBar()->findChildren<QAction *>();
            // A menu item is matched to its button by equal text, skipping the button itself.
            for (QAction *item : items) {
                if (item->text() == button->text() && item != button)
                    QCOMPARE(item->isEnabled(), button->isEnabled());
            }
        }
    }

    void informationPanelGoesAtTheFirstPress_data()
    {
        QTest::addColumn<int>("press"); // 0 key, 1 left, 2 right, 3 middle
        QTest::addColumn<bool>("removed");
        QTest::newRow("key") << 0 << true;
        QTest::newRow("left button") << 1 << true;
        QTest::newRow("right button") << 2 << true;
        QTest::newRow("middle button") << 3 << false;
        // Code 4 clicks the panel's own title label. Only the middle button leaves the panel in
        // place.
        QTest::newRow("left button on the panel") << 4 << true;
    }
    void informationPanelGoesAtTheFirstPress()
    {
        QFETCH(int, press);
        QFETCH(bool, removed);
        QFrame *panel = m_form->informationPanel();
        QVERIFY(panel && panel->isVisible());
        // Centred over the window area.
        const QWidget *area = m_form->mdiArea()->viewport();
        const QSize client = area->size();
        // The panel's top-left corner, mapped into viewport coordinates, sits at half of the free
        // space. For a 449 by 217 panel in a 900 by 600 viewport that is (225, 191), with integer
        // division.
        QCOMPARE(area->mapFrom(panel->parentWidget(), panel->pos()),
                 QPoint((client.width() - 449) / 2, (client.height() - 217) / 2));
        QWidget *target = m_form->mdiArea()->viewport();
        switch (press) {
        case 0: QTest::keyClick(target, Qt::Key_A); break;
        case 1: QTest::mouseClick(target, Qt::LeftButton); break;
        case 2: QTest::mouseClick(target, Qt::RightButton); break;
        case 3: QTest::mouseClick(target, Qt::MiddleButton); break;
        case 4: QTest::mouseClick(panel->findChild<QLabel *>("TitleLabel"), Qt::LeftButton); break;
        }
        // informationPanel() returns null at once after the press, but the widget goes through
        // deferred deletion. The posted DeferredDelete events are therefore sent before the lookup
        // by object name.
        QCOMPARE(m_form->informationPanel() == nullptr, removed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_form->findChild<QFrame *>(QStringLiteral("InfoPanel")) == nullptr, removed);
    }

    // Closing a window other than the active one must leave the commands bound to the active page.
    // Load stays enabled, panel 2 keeps the page state, and a load reaches `first`.
    void closingAWindowBehindKeepsTheActiveOneBound()
    {
        FakePage *first = open(View::Haeuser);
        FakePage *second = open(View::Wetterstation);
        m_form->BringToFront(first);
        QCOMPARE(m_form->mdiArea()->currentSubWindow()->widget(), first);
        second->parentWidget()->close();
        // Processing events lets the close complete before the frame's state is checked.
        QCoreApplication::processEvents();
        QVERIFY(!m_form->childWindow(View::Wetterstation));
        QVERIFY(m_form->commandAction(QStringLiteral("Laden2"))->isEnabled());
        QCOMPARE(m_form->statusText(2), QStringLiteral("Geladen"));
        m_form->commandAction(QStringLiteral("Laden2"))->trigger();
        QCOMPARE(first->loads, 1);
    }

    void viewCommandsCreateOneWindowPerKind()
    {
        ScriptedMessages boxes;
        // Flaechen warns once on its first opening; the script answers that warning. A second
        // opening must not show it again.
        boxes.expect(MessageAnswer::Ok,
                     QStringLiteral("ACHTUNG ! Eine falsche Eingabe der Laufzeiten kann die "
                                    "Regelfunktion beeinträchtigen."));
        FakePage *areas = open(View::Flaechen);
        FakePage *houses = open(View::Haeuser);
        QCOMPARE(open(View::Flaechen), areas); // no second warning, no second window
        QCOMPARE(m_form->mdiArea()->subWindowList().size(), 2);
        // Reopening also activates the window: its view action is checked and that of Haeuser is
        // not.
        QCOMPARE(m_form->mdiArea()->currentSubWindow()->widget(), areas);
        QVERIFY(m_form->viewAction(View::Flaechen)->isChecked());
        QVERIFY(!m_form->viewAction(View::Haeuser)->isChecked());
        QCOMPARE(boxes.pending(), 0);
        Q_UNUSED(houses);

        m_form->OpenView(View::Alarm);
        m_form->OpenView(View::Alarm);
        // The dialog view runs on every request, so two openings log two entries.
        QCOMPARE(m_log.count("alarm dialog"), 2);
    }

    void toolBarFollowsTheActiveChild()
    {
        QAction *load = m_form->commandAction("Laden2");
        QAction *transfer = m_form->commandAction("Uebertragen2");
        // With no child, load is disabled. The fake page then enables load and transfer-all, but
        // not the single transfer, for which it gives no handler.
        QVERIFY(!load->isEnabled());
        FakePage *houses = open(View::Haeuser);
        QVERIFY(load->isEnabled());
        QVERIFY(!transfer->isEnabled());
        QVERIFY(m_form->commandAction("AllesUebertragen2")->isEnabled());
        QCOMPARE(m_form->statusText(2), QStringLiteral("Geladen"));
        load->trigger();
        QCOMPARE(houses->loads, 1);
        // The child's menus stand in the menu bar while it is active, in the
        // frame's own "&Klimacomputer" place.
        QMenu *own = m_form->findChild<QMenu *>("Klimacomputer1");
        // While the child is active, the frame's own menu leaves the bar.
        QVERIFY(!m_form->menuBar()->actions().contains(own->menuAction()));
        QCOMPARE(m_form->menuBar()->actions().first()->menu()->objectName(), QStringLiteral("FakeKlimacomputer"));
        // The backup commands end it, as they stand in the frame's own.
        const QList<QAction *> items = m_form->menuBar()->actions().first()->menu()->actions();
        // The merged menu gets a separator and the same five backup actions the frame's own menu
        // holds. The last comparison checks them one for one, after skipping the separator.
        QCOMPARE(items.size(), 6);
        QVERIFY(items[0]->isSeparator());
        QCOMPARE(items[1]->objectName(), QStringLiteral("EinstellungenSichern1"));
        QCOMPARE(items[2]->objectName(), QStringLiteral("EinstellungenVergleichen1"));
        QCOMPARE(items[3]->objectName(), QStringLiteral("SicherungenVergleichen1"));
        QCOMPARE(items[4]->objectName(), QStringLiteral("Aenderungsprotokoll1"));
        QCOMPARE(items[5]->objectName(), QStringLiteral("Alarmprotokoll1"));
        QCOMPARE(own->actions(), items.mid(1));

        m_form->CloseWindow();
        // QTRY_COMPARE waits, because the close completes through the event loop.
        QTRY_COMPARE(m_form->mdiArea()->subWindowList().size(), 0);
        // Once the last child is gone, every page command is disabled, panels 2 to 5 are cleared,
        // the view action is unchecked, and the frame's own menu is first again.
        for (const char *name : {"Laden2", "Uebertragen2", "AllesUebertragen2", "Grafik2", "Drucken2",
                                 "Vorherige2", "Naechste2"})
            QVERIFY2(!m_form->commandAction(name)->isEnabled(), name);
        for (int panel = 2; panel <= 5; ++panel)
            QCOMPARE(m_form->statusText(panel), QString());
        QVERIFY(!m_form->viewAction(View::Haeuser)->isChecked());
        QCOMPARE(m_form->menuBar()->actions().first(), own->menuAction());
    }

    void windowListMarksOnlyTheActiveWindow()
    {
        open(View::Temperaturen);
        open(View::Haeuser);
        QMenu *windows = m_form->findChild<QMenu *>("Fenster1");
        // The window list is built when the menu is about to show. Its entries are Fenster1 and
        // Fenster2 in opening order, and only the active, last opened one is checkable and
        // checked.
        emit windows->aboutToShow();
        QAction *first = windows->findChild<QAction *>("Fenster1");
        QAction *second = windows->findChild<QAction *>("Fenster2");
        QVERIFY(first && second);
        QVERIFY(!first->isCheckable());
        QVERIFY(second->isCheckable() && second->isChecked());
    }

    void windowCommandsWithoutChildrenDoNothing()
    {
        // With no child, these commands return without touching any page, so the log stays empty.
        m_form->MaximizeWindow();
        m_form->CloseWindow();
        m_form->CloseAllWindows();
        QVERIFY(m_log.isEmpty());
    }

    void closeAllStopsAtTheFirstRefusal()
    {
        open(View::Wetterstation);
        FakePage *refusing = open(View::Haeuser);
        open(View::Bewaesserung);
        refusing->mayClose = false;
        // Pages are asked from the last opened to the first, with AutoTransfer set by default,
        // hence "+auto". The first refusal ends the command.
        m_form->CloseAllWindows();
        // Last to first: irrigation closes, the houses refuse, the weather stays.
        QCOMPARE(m_log, QStringList({"Fake6+auto", "Fake2+auto"}));
        // The refusing window and the weather station, which was never asked, remain.
        QTRY_COMPARE(m_form->mdiArea()->subWindowList().size(), 2);
        QVERIFY(m_form->childWindow(View::Wetterstation));
    }

    void transferAllAsksPagesInOrderAndRestoresAutoTransfer()
    {
        // AutoTransfer starts cleared so the test can see that it is set only during the queries
        // and restored after them.
        AutoTransfer = false;
        open(View::Flaechen); // warning box is answered by the headless service
        open(View::Temperaturen);
        open(View::Haeuser);
        FakePage *weather = open(View::Wetterstation);
        QMdiSubWindow *active = m_form->mdiArea()->currentSubWindow();
        // Each page that takes part is asked in opening order, except the Temperaturen overview
        // (Fake0). When all agree, the previously active window is current again.
        m_form->TransferAll();
        QCOMPARE(m_log, QStringList({"Fake1+auto", "Fake2+auto", "Fake10+auto"}));
        QVERIFY(!AutoTransfer);
        QCOMPARE(m_form->mdiArea()->currentSubWindow(), active);

        // An abort in the houses ends the command there; AutoTransfer comes back.
        m_log.clear();
        static_cast<FakePage *>(m_form->childWindow(View::Haeuser))->mayClose = false;
        // This time the houses refuse; the weather station after them is never asked.
        m_form->TransferAll();
        QCOMPARE(m_log, QStringList({"Fake1+auto", "Fake2+auto"}));
        QVERIFY(!AutoTransfer);
        // The page that stopped it stays in front with its error.
        QCOMPARE(m_form->mdiArea()->currentSubWindow()->widget(), m_form->childWindow(View::Haeuser));
        Q_UNUSED(weather);
    }

    void transferAllWithOnlyTheOverviewDoesNothing()
    {
        ScriptedMessages boxes; // any box would fail the test
        // With only the overview open, TransferAll asks no page and shows no box.
        open(View::Temperaturen);
        m_form->TransferAll();
        QVERIFY(m_log.isEmpty());
    }

    void exitAsksChildrenFirst()
    {
        ScriptedMessages boxes;
        FakePage *houses = open(View::Haeuser);
        houses->mayClose = false;
        // close() returns false because the close is refused. The refusal comes before the exit
        // question, so no box appears.
        QVERIFY(!m_form->close()); // the refusal keeps everything open, no question
        QCOMPARE(m_log, QStringList({"Fake2+auto"}));
        QVERIFY(boxes.shown().isEmpty());

        houses->mayClose = true;
        boxes.expect(MessageAnswer::No, QStringLiteral("Programm beenden ?"));
        // Answering No keeps the frame visible and its child open.
        QVERIFY(!m_form->close());
        QVERIFY(m_form->isVisible());
        QVERIFY(m_form->childWindow(View::Haeuser));
        QCOMPARE(boxes.shown().last().kind, MessageKind::Question);

        boxes.expect(MessageAnswer::Yes, QStringLiteral("Programm beenden ?"));
        QVERIFY(m_form->close());
        // Answering Yes closes the frame and releases the controller image.
        QVERIFY(!ControllerImage);
    }

    // The main window destroyed with several windows open (the end of the
    // program, a test's restart): their going runs nothing of the frame any
    // more, which is half destroyed by then (the sanitizer build reports a
    // call into it as undefined behaviour).
    void destroyedWithWindowsOpen()
    {
        // QPointer turns null when its page is deleted, which is what the end of the test checks.
        QList<QPointer<FakePage>> pages;
        for (View view : {View::Temperaturen, View::Haeuser, View::Ringleitungen, View::Heizkessel}) {
            FakePage *page = open(view);
            page->logActivation = true;
            pages.append(page);
        }
        // Activating the first window logs "Fake0 activated", proving the activation log works
        // before the reset.
        m_form->mdiArea()->setActiveSubWindow(m_form->mdiArea()->subWindowList().first());
        QCOMPARE(m_log.last(), QStringLiteral("Fake0 activated"));
        m_log.clear();
        m_form.reset();
        QVERIFY(m_log.isEmpty()); // no window came to the front on the way out
        for (const QPointer<FakePage> &page : pages)
            QVERIFY(page.isNull());
    }

    void demoOperationLeavesTheConnectionPanelsEmpty()
    {
        // In demo operation, the port panel and the connection panel stay empty.
        QCOMPARE(m_form->statusText(0), QString());
        QCOMPARE(m_form->statusText(1), QString());
    }

    void serialStartup_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("box");        // empty: none
        QTest::addColumn<bool>("connected");
        // "box" is the exact message expected at startup; the "no port" row uses a name the opener
        // does not serve, so the link stays unconnected.
        QTest::newRow("this program's controller") << "emu" << "ORCHIDEEN" << "" << true;
        QTest::newRow("another program: warned")
            << "emu" << "ROSEN"
            << "Klimacomputer 1 meldet das Programm „ROSEN“.\n"
               "Dieses Bedienprogramm ist nur für das Programm „ORCHIDEEN“ eingerichtet.\n"
               "Einstellungen werden deshalb nicht zum Klimacomputer übertragen; Laden ist weiterhin möglich."
            << true;
        QTest::newRow("no port") << "/dev/gc7-nothing" << "ORCHIDEEN"
                                 << "Schnittstelle nicht bereit\n\nGerät „/dev/gc7-nothing“ ist nicht vorhanden" << false;
    }
    void serialStartup()
    {
        QFETCH(QString, port);
        QFETCH(QString, program);
        QFETCH(QString, box);
        QFETCH(bool, connected);
        serveEmulator();
        // The program name is written into the emulator's image at the entry the demo address
        // table gives for it, converted to controller text.
        m_emulator->image().setString(DemoVarAddressTable[ProgramNameEntry], ToControllerText(program));
        ScriptedMessages boxes;
        if (!box.isEmpty())
            boxes.expect(MessageAnswer::Ok, box);
        // Demo operation is turned off and the port chosen before the restart, so Startup connects
        // over the link.
        DemoOperation = false;
        PortName = port;
        restart();
        // Every expected box was shown and no other.
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        QVERIFY(!DemoMode);
        QVERIFY(ControllerImage); // kept for a switch back to demo operation
        // The label names the controller and the port, whether or not the connection came up.
        QCOMPARE(m_form->findChild<QLabel *>("DemoLabel")->text(), QStringLiteral("Klimacomputer 1 an ") + port);
        QCOMPARE(m_form->statusText(0), connected ? port : QString());
        QCOMPARE(m_form->statusText(1), connected ? QStringLiteral("Verbunden") : QString());
        QVERIFY(m_form->isEnabled());
    }

    void connectionPanelsFitTheirWords()
    {
        serveEmulator();
        const QString longName = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
        // This opener serves any name, so all three ports reach the same emulator.
        SetPortOpener([this](const QString &, int, int &) -> std::unique_ptr<BytePort> {
            return std::make_unique<EmulatorPort>(*m_emulator);
        });
        for (const QString &name : {QStringLiteral("emu"), QStringLiteral("/dev/ttyUSB0"), longName}) {
            PortName = name;
            // The switch away from demo operation and the connection to controller 1 must both
            // succeed for each name.
            QVERIFY(SetDemoOperation(false));
            QCOMPARE(ConnectController(1).linkError, 0);
            auto *portPanel = m_form->findChild<QLabel *>("StatusPanel0");
            auto *connectedPanel = m_form->findChild<QLabel *>("StatusPanel1");
            const QFontMetrics metrics = portPanel->fontMetrics();
            // Each panel is at least as wide as its text; the long name is only checked through
            // its tooltip, not by its panel text.
            QVERIFY(portPanel->contentsRect().width() >= metrics.horizontalAdvance(m_form->statusText(0)));
            QVERIFY(connectedPanel->contentsRect().width() >= metrics.horizontalAdvance(QStringLiteral("Verbunden")));
            QCOMPARE(portPanel->toolTip(), name);
            if (name != longName)
                QCOMPARE(m_form->statusText(0), name);
            QCOMPARE(m_form->statusText(1), QStringLiteral("Verbunden"));
        }
        // Back in demo operation, both connection panels are emptied.
        QVERIFY(SetDemoOperation(true));
        QCOMPARE(m_form->statusText(0), QString());
        QCOMPARE(m_form->statusText(1), QString());
    }

    void optionsSwitchToTheSerialLineAndBack()
    {
        serveEmulator();
        ScriptedMessages boxes;
        FakePage *houses = open(View::Haeuser);
        ControllerImage->setWord(0, 999); // the demo picture as this run leaves it

        onOptionsDialog([](TOptionForm &form) {
            // Unchecking CheckBox14 and entering "emu" switches from demo operation to the serial
            // line.
            form.findChild<QCheckBox *>("CheckBox14")->setChecked(false);
            form.findChild<QComboBox *>("ComboBox1")->setEditText("emu");
        });
        m_form->ShowOptions();
        QVERIFY(!DemoMode);
        QVERIFY(!DemoOperation);
        // The window was asked first (its changes go to the demo controller),
        // stays open and forgets what it loaded.
        QCOMPARE(m_log, QStringList({"Fake2+auto", "Fake2 forgets"}));
        // The same window object stays open after the switch.
        QCOMPARE(m_form->childWindow(View::Haeuser), houses);
        QCOMPARE(m_form->statusText(0), QStringLiteral("emu"));
        QCOMPARE(m_form->statusText(1), QStringLiteral("Verbunden"));

        // Only the rate changes: the same controller, nothing to ask.
        m_log.clear();
        // Changing only the rate keeps the same controller, so no page is asked or told to forget.
        onOptionsDialog([](TOptionForm &form) {
            auto *rates = form.findChild<QComboBox *>("ComboBox2");
            rates->setCurrentIndex(rates->findText("9600"));
        });
        m_form->ShowOptions();
        QCOMPARE(BaudRate, 9600);
        QVERIFY(m_log.isEmpty());

        // Back to demo operation: the picture as it was left.
        onOptionsDialog([](TOptionForm &form) { form.findChild<QCheckBox *>("CheckBox14")->setChecked(true); });
        // Checking the box again asks and resets the page once more. Word 0 reads 999 again, so
        // the demo image was kept during serial operation.
        m_form->ShowOptions();
        QVERIFY(DemoMode);
        QCOMPARE(m_log, QStringList({"Fake2+auto", "Fake2 forgets"}));
        QCOMPARE(ControllerImage->word(0), quint16(999));
        QCOMPARE(m_form->statusText(0), QString());
        QCOMPARE(m_form->statusText(1), QString());
        QVERIFY(boxes.shown().isEmpty());
    }

    void refusedCloseQueryKeepsTheController()
    {
        serveEmulator();
        ScriptedMessages boxes;
        // The refusing page keeps "Übernehmen" from applying the switch.
        open(View::Haeuser)->mayClose = false;
        onOptionsDialog([](TOptionForm &form) { form.findChild<QCheckBox *>("CheckBox14")->setChecked(false); });
        m_form->ShowOptions();
        // "Übernehmen" kept the dialog open, "Abbrechen" closed it: nothing changed.
        QCOMPARE(m_log, QStringList({"Fake2+auto"}));
        QVERIFY(DemoMode);
        QVERIFY(DemoOperation);
    }

    void helpBox()
    {
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, QStringLiteral("In dieser Demoversion ist keine Online-Hilfe "
                                                       "verfügbar.\nErläuterungen finden Sie in der "
                                                       "Bedienungsanleitung"));
        // The help command shows one information box with exactly this text.
        m_form->ShowHelp();
        QCOMPARE(boxes.shown().first().kind, MessageKind::Information);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test. The moc include
// supplies the meta-object for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
