// The main window: enabling rules, information panel, view commands, window
// commands, transfer-all and the exit question, with fake child windows.
#include "common/Options.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "pages/ChildForm.h"
#include "shell/GC7MainUnit.h"
#include "support/ScriptedMessages.h"

#include <QAction>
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
        setObjectName(QStringLiteral("Fake%1").arg(int(view)));
        setWindowTitle(objectName());
        addMergedMenu(QStringLiteral("&Klimacomputer"), QStringLiteral("FakeKlimacomputer"));
    }

    bool CloseQuery() override
    {
        m_log->append(objectName() + (AutoTransfer ? "+auto" : ""));
        if (!mayClose)
            Frame()->BringToFront(this); // like a page showing its input error
        return mayClose;
    }
    PageCommands Commands() override
    {
        PageCommands c;
        c.load = [this] { ++loads; };
        c.transferAll = true;
        return c;
    }
    void ShowPageState() override { Frame()->SetStatusText(2, QStringLiteral("Geladen")); }

    bool mayClose = true;
    int loads = 0;

private:
    QStringList *m_log;
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TGC7MainForm> m_form;
    QStringList m_log;

    FakePage *open(View view)
    {
        m_form->OpenView(view);
        return static_cast<FakePage *>(m_form->childWindow(view));
    }

private slots:
    void init()
    {
        ResetOptions();
        m_log.clear();
        m_form = std::make_unique<TGC7MainForm>();
        m_form->resize(1000, 700);
        m_form->show();
        m_form->Startup();
        for (int v = 0; v < ViewCount - 1; ++v)
            RegisterChildView(View(v), [this, v] { return new FakePage(View(v), &m_log); });
        RegisterDialogView(View::Alarm, [this](QWidget *) { m_log.append("alarm dialog"); });
        m_form->ApplyEnablingRules();
    }
    void cleanup()
    {
        for (QMdiSubWindow *w : m_form->mdiArea()->subWindowList())
            static_cast<ChildForm *>(w->widget())->SkipCloseQuery();
        m_form->mdiArea()->closeAllSubWindows();
        m_form.reset();
        ReleaseControllerImage();
    }

    void startupLoadsTheDemoController()
    {
        QVERIFY(DemoMode);
        QVERIFY(ControllerImage);
        QVERIFY(ConfigValid);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Klimacomputer"));
        QCOMPARE(m_form->statusText(5), QString());
        QCOMPARE(m_form->findChild<QLabel *>("DemoLabel")->text(), QStringLiteral("Demo-Programm"));
    }

    void enablingRules_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QList<int>>("disabled");
        const QList<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        QTest::newRow("demo configuration") << 0 << QList<int>();
        QTest::newRow("configuration invalid") << 1 << all;
        QTest::newRow("no wind-speed sensor") << 2 << QList<int>{int(View::Sturmablueftung)};
        QTest::newRow("garden centre program") << 3 << QList<int>{int(View::Zeitprogramme)};
        QTest::newRow("no misting, no boiler") << 4
                                              << QList<int>{int(View::Spruehnebel), int(View::Heizkessel)};
    }
    void enablingRules()
    {
        QFETCH(int, change);
        QFETCH(QList<int>, disabled);
        switch (change) {
        case 1: ConfigValid = false; break;
        case 2: ControllerConfig.SensorChannels[WindSpeedSensor] = 0; break;
        case 3: ControllerConfig.ProgramName = QStringLiteral("GARTEN"); break;
        case 4: MistingPresent = BoilerPresent = false; break;
        }
        m_form->ApplyEnablingRules();
        for (int v = 0; v < ViewCount; ++v) {
            QAction *button = m_form->viewAction(View(v));
            QCOMPARE(button->isEnabled(), !disabled.contains(v));
            // The menu item always agrees with its button.
            const auto items = m_form->menuBar()->findChildren<QAction *>();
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
        QTest::newRow("left button on the panel") << 4 << true;
    }
    void informationPanelGoesAtTheFirstPress()
    {
        QFETCH(int, press);
        QFETCH(bool, removed);
        QFrame *panel = m_form->informationPanel();
        QVERIFY(panel && panel->isVisible());
        const QSize client = m_form->mdiArea()->viewport()->size();
        QCOMPARE(panel->pos(), QPoint((client.width() - 449) / 2, (client.height() - 217) / 2));
        QWidget *target = m_form->mdiArea()->viewport();
        switch (press) {
        case 0: QTest::keyClick(target, Qt::Key_A); break;
        case 1: QTest::mouseClick(target, Qt::LeftButton); break;
        case 2: QTest::mouseClick(target, Qt::RightButton); break;
        case 3: QTest::mouseClick(target, Qt::MiddleButton); break;
        case 4: QTest::mouseClick(panel->findChild<QLabel *>("TitleLabel"), Qt::LeftButton); break;
        }
        QCOMPARE(m_form->informationPanel() == nullptr, removed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_form->findChild<QFrame *>(QStringLiteral("InfoPanel")) == nullptr, removed);
    }

    void closingAWindowBehindKeepsTheActiveOneBound()
    {
        FakePage *first = open(View::Haeuser);
        FakePage *second = open(View::Wetterstation);
        m_form->BringToFront(first);
        QCOMPARE(m_form->mdiArea()->currentSubWindow()->widget(), first);
        second->parentWidget()->close();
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
        boxes.expect(MessageAnswer::Ok,
                     QStringLiteral("ACHTUNG ! Eine falsche Eingabe der Laufzeiten kann die "
                                    "Regelfunktion beeinträchtigen."));
        FakePage *areas = open(View::Flaechen);
        FakePage *houses = open(View::Haeuser);
        QCOMPARE(open(View::Flaechen), areas); // no second warning, no second window
        QCOMPARE(m_form->mdiArea()->subWindowList().size(), 2);
        QCOMPARE(m_form->mdiArea()->currentSubWindow()->widget(), areas);
        QVERIFY(m_form->viewAction(View::Flaechen)->isChecked());
        QVERIFY(!m_form->viewAction(View::Haeuser)->isChecked());
        QCOMPARE(boxes.pending(), 0);
        Q_UNUSED(houses);

        m_form->OpenView(View::Alarm);
        m_form->OpenView(View::Alarm);
        QCOMPARE(m_log.count("alarm dialog"), 2);
    }

    void toolBarFollowsTheActiveChild()
    {
        QAction *load = m_form->commandAction("Laden2");
        QAction *transfer = m_form->commandAction("Uebertragen2");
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
        QVERIFY(!m_form->menuBar()->actions().contains(own->menuAction()));
        QCOMPARE(m_form->menuBar()->actions().first()->menu()->objectName(), QStringLiteral("FakeKlimacomputer"));

        m_form->CloseWindow();
        QTRY_COMPARE(m_form->mdiArea()->subWindowList().size(), 0);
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
        emit windows->aboutToShow();
        QAction *first = windows->findChild<QAction *>("Fenster1");
        QAction *second = windows->findChild<QAction *>("Fenster2");
        QVERIFY(first && second);
        QVERIFY(!first->isCheckable());
        QVERIFY(second->isCheckable() && second->isChecked());
    }

    void windowCommandsWithoutChildrenDoNothing()
    {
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
        m_form->CloseAllWindows();
        // Last to first: irrigation closes, the houses refuse, the weather stays.
        QCOMPARE(m_log, QStringList({"Fake6+auto", "Fake2+auto"}));
        QTRY_COMPARE(m_form->mdiArea()->subWindowList().size(), 2);
        QVERIFY(m_form->childWindow(View::Wetterstation));
    }

    void transferAllAsksPagesInOrderAndRestoresAutoTransfer()
    {
        AutoTransfer = false;
        open(View::Flaechen); // warning box is answered by the headless service
        open(View::Temperaturen);
        open(View::Haeuser);
        FakePage *weather = open(View::Wetterstation);
        QMdiSubWindow *active = m_form->mdiArea()->currentSubWindow();
        m_form->TransferAll();
        QCOMPARE(m_log, QStringList({"Fake1+auto", "Fake2+auto", "Fake10+auto"}));
        QVERIFY(!AutoTransfer);
        QCOMPARE(m_form->mdiArea()->currentSubWindow(), active);

        // An abort in the houses ends the command there; AutoTransfer comes back.
        m_log.clear();
        static_cast<FakePage *>(m_form->childWindow(View::Haeuser))->mayClose = false;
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
        open(View::Temperaturen);
        m_form->TransferAll();
        QVERIFY(m_log.isEmpty());
    }

    void exitAsksChildrenFirst()
    {
        ScriptedMessages boxes;
        FakePage *houses = open(View::Haeuser);
        houses->mayClose = false;
        QVERIFY(!m_form->close()); // the refusal keeps everything open, no question
        QCOMPARE(m_log, QStringList({"Fake2+auto"}));
        QVERIFY(boxes.shown().isEmpty());

        houses->mayClose = true;
        boxes.expect(MessageAnswer::No, QStringLiteral("Programm beenden ?"));
        QVERIFY(!m_form->close());
        QVERIFY(m_form->isVisible());
        QVERIFY(m_form->childWindow(View::Haeuser));
        QCOMPARE(boxes.shown().last().kind, MessageKind::Question);

        boxes.expect(MessageAnswer::Yes, QStringLiteral("Programm beenden ?"));
        QVERIFY(m_form->close());
        QVERIFY(!ControllerImage);
    }

    void helpBox()
    {
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, QStringLiteral("In dieser Demoversion ist keine Online-Hilfe "
                                                       "verfügbar.\nErläuterungen finden Sie in der "
                                                       "Bedienungsanleitung"));
        m_form->ShowHelp();
        QCOMPARE(boxes.shown().first().kind, MessageKind::Information);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
