// Which window is active and which field has the keyboard, on a real X server
// with a window manager (the offscreen platform activates windows at once and
// hides these faults; run-with-window-manager.sh starts Xvfb and openbox):
// every window comes up in front, maximised and active with its view button
// pressed, whatever was in front and after its automatic load; it stays so
// after its commands and after a dialog closed; Tab walks its fields row by
// row and never leaves it; the program never gives a combo box the keyboard
// and the wheel turns only a combo box the user chose; an aborted
// transfer-all puts the keyboard on the field in error.
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "link/CommUnit.h"
#include "link/widgets/CommForm.h"
#include "pages/ControllerPage.h"
#include "pages/SettingsPage.h"
#include "pages/backup/BackupFile.h"
#include "pages/overview/TemperaturUnit.h"
#include "shell/ChangeRecording.h"
#include "shell/GC7MainUnit.h"
#include "support/PageTestSupport.h"
#include "support/DemoController.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestShard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr View ChildViews[] = {
    View::Temperaturen, View::Wetterstation,  View::Haeuser,        View::Sturmablueftung,
    View::Zeitprogramme, View::Spruehnebel,   View::Bewaesserung,   View::Ringleitungen,
    View::Heizkessel,   View::Pufferspeicher, View::Flaechen,
};

const char *viewName(View view)
{
    static const char *const names[] = {"Temperaturen",   "Wetterstation", "Häuser",       "Sturmablüftung",
                                        "Zeitprogramme",  "Sprühnebel",    "Bewässerung",  "Ringleitungen",
                                        "Heizkessel",     "Pufferspeicher", "Flächen",     "Alarm"};
    return names[int(view)];
}

QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString text = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const ChildForm *>(p))
            return text + QStringLiteral(" in ") + p->objectName();
    }
    return text;
}

// Counts what moves the activation or the keyboard, so a test can wait until
// the window manager and the program have stopped moving them.
class ActivationWatch : public QObject
{
public:
    int events = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ActivationChange:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Show:
        case QEvent::Hide:
            ++events;
            break;
        default:
            break;
        }
        return false;
    }
};

// The scroll area of `child` that holds `field`, if any.
QScrollArea *scrollAreaOf(const QWidget *field, const QWidget *child)
{
    for (QWidget *p = field->parentWidget(); p && p != child; p = p->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(p))
            return area;
    }
    return nullptr;
}

} // namespace

// A helper's failed check ends the test function too.
#define CHECKED(call)                                                                                                  \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

class TestActivation : public QObject
{
    Q_OBJECT

    ActivationWatch m_watch;
    std::unique_ptr<TCommForm> m_progress;
    std::unique_ptr<TGC7MainForm> m_form;
    std::unique_ptr<ScriptedMessages> m_boxes;

    QMdiSubWindow *activeChild() const { return m_form->mdiArea()->currentSubWindow(); }
    QMdiSubWindow *subWindowOf(View view) const
    {
        ChildForm *child = m_form->childWindow(view);
        return child ? qobject_cast<QMdiSubWindow *>(child->parentWidget()) : nullptr;
    }

    // Waits until nothing has moved the activation or the keyboard for a
    // while: the window manager answers asynchronously.
    void settle()
    {
        int quiet = 0;
        for (int round = 0; round < 400 && quiet < 5; ++round) {
            const int before = m_watch.events;
            QTest::qWait(20);
            quiet = (m_watch.events == before && !TransferActive()) ? quiet + 1 : 0;
        }
    }

    // A view command as the tool button gives it, then the automatic loads.
    void open(View view, bool byMenu = false)
    {
        if (view == View::Flaechen && !m_form->childWindow(view))
            m_boxes->expect(MessageAnswer::Ok); // the warning about the run times
        if (byMenu) {
            // "Wetterstation2" is the tool button, "Wetterstation1" its menu item.
            QString name = m_form->viewAction(view)->objectName();
            name.back() = u'1';
            QAction *item = m_form->menuBar()->findChild<QAction *>(name);
            QVERIFY(item);
            item->trigger();
        } else {
            m_form->viewAction(view)->trigger();
        }
        QTRY_VERIFY(m_form->childWindow(view));
        waitForLoads(m_form->childWindow(view));
    }

    void waitForLoads(ChildForm *child)
    {
        if (auto *page = qobject_cast<ControllerPage *>(child); page && AutoLoad)
            QTRY_VERIFY(page->isLoaded(page->currentUnit()) && !TransferActive());
        settle();
    }

    // The active child is `view`'s, in front of the others, maximised, its
    // view button the only one pressed, the main window active, and the
    // keyboard (where anything has it) inside that child and not on a combo
    // box.
    void verifyInFront(View view, const char *what)
    {
        const QString where = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(viewName(view)));
        QMdiSubWindow *window = subWindowOf(view);
        QVERIFY2(window, qPrintable(where));
        QVERIFY2(activeChild() == window,
                 qPrintable(where + QStringLiteral(" – active is ")
                            + (activeChild() ? activeChild()->objectName() : QStringLiteral("none"))));
        QVERIFY2(QApplication::activeWindow() == m_form.get(),
                 qPrintable(where + QStringLiteral(" – active window ") + describe(QApplication::activeWindow())));
        QVERIFY2(window->isMaximized(), qPrintable(where));
        QVERIFY2(m_form->mdiArea()->subWindowList(QMdiArea::StackingOrder).last() == window, qPrintable(where));
        for (View other : ChildViews) {
            QVERIFY2(m_form->viewAction(other)->isChecked() == (other == view),
                     qPrintable(where + QStringLiteral(" – button ") + QString::fromUtf8(viewName(other))));
        }
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus && (focus == window || window->isAncestorOf(focus)),
                 qPrintable(where + QStringLiteral(" – keyboard on ") + describe(focus)));
        QVERIFY2(!qobject_cast<QComboBox *>(focus), qPrintable(where + QStringLiteral(" – keyboard on ") + describe(focus)));
    }

    // Runs `act` on the modal dialog once it is up and active (after its
    // own loads); one that never becomes active is closed after a while and
    // counted.
    void onModalDialog(std::function<void(QWidget *)> act)
    {
        auto *poll = new QTimer(m_form.get());
        poll->setInterval(20);
        auto rounds = std::make_shared<int>(0);
        connect(poll, &QTimer::timeout, poll, [this, poll, act, rounds] {
            QWidget *dialog = QApplication::activeModalWidget();
            const bool ready = dialog && !TransferActive() && QApplication::activeWindow() == dialog;
            if (!ready && ++*rounds < 250)
                return;
            poll->stop();
            poll->deleteLater();
            if (!ready) {
                ++m_dialogsNeverActive;
                if (dialog)
                    dialog->close();
                return;
            }
            act(dialog);
        });
        poll->start();
    }
    int m_dialogsNeverActive = 0;
    TestShard m_shard;

    // A real window takes the activation while a message box would be up
    // (the scripted boxes show nothing).
    static void takeActivationAway()
    {
        QDialog box;
        box.setWindowTitle(QStringLiteral("Meldung"));
        box.resize(200, 80);
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.close();
    }

private slots:
    void initTestCase()
    {
        qApp->installEventFilter(&m_watch);
        // A window manager has to frame the windows, or this test shows nothing.
        QWidget probe;
        probe.resize(200, 100);
        probe.show();
        QTRY_VERIFY_WITH_TIMEOUT(!probe.windowHandle()->frameMargins().isNull(), 10000);
        probe.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&probe));
    }

    void init()
    {
        if (!m_shard.takes())
            QSKIP("another process of this test runs this case");
        ResetOptions();
        m_boxes = std::make_unique<ScriptedMessages>();
        m_progress = std::make_unique<TCommForm>();
        PrepareQuickLink(m_progress.get());
        m_form = std::make_unique<TGC7MainForm>();
        m_form->showMaximized();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        m_form->Startup();
        settle();
    }

    void cleanup()
    {
        if (!m_form)
            return; // a case of another process
        CloseChildWindows(m_form->mdiArea());
        m_form.reset();
        SetTransferUi(nullptr);
        m_progress.reset();
        StopDemoController();
        QVERIFY2(m_boxes->pending() == 0, "a message box that was expected did not come");
        m_boxes.reset();
    }

    // Every view opened after every other window (or none): in front and
    // active once its automatic load has ended; choosing it again leaves its
    // button pressed.
    void opensInFrontAfterAnyWindow_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("autoLoad");
        for (View second : ChildViews) {
            QTest::addRow("%s alone", viewName(second)) << -1 << int(second) << true;
            QTest::addRow("%s alone, no automatic load", viewName(second)) << -1 << int(second) << false;
            for (View first : ChildViews) {
                if (first != second)
                    QTest::addRow("%s after %s", viewName(second), viewName(first)) << int(first) << int(second) << true;
            }
            const View before = second == View::Temperaturen ? View::Haeuser : View::Temperaturen;
            QTest::addRow("%s after %s, no automatic load", viewName(second), viewName(before))
                    << int(before) << int(second) << false;
        }
    }
    void opensInFrontAfterAnyWindow()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(bool, autoLoad);
        AutoLoad = autoLoad;
        AutoLoadCurve = autoLoad;
        if (first >= 0)
            CHECKED(open(View(first)));
        CHECKED(open(View(second)));
        CHECKED(verifyInFront(View(second), "opened"));
        // The pressed button of the active window chosen again.
        m_form->viewAction(View(second))->trigger();
        settle();
        CHECKED(verifyInFront(View(second), "chosen again"));
    }

    // Opening from the menu, a third window after two, and a window brought
    // back from behind by its button or the window list.
    void comesToFrontEveryWay()
    {
        CHECKED(open(View::Temperaturen));
        CHECKED(open(View::Wetterstation, true));
        CHECKED(verifyInFront(View::Wetterstation, "from the menu"));
        CHECKED(open(View::Zeitprogramme));
        CHECKED(verifyInFront(View::Zeitprogramme, "third"));
        CHECKED(open(View::Temperaturen));
        CHECKED(verifyInFront(View::Temperaturen, "back by its button"));
        CHECKED(open(View::Wetterstation));
        CHECKED(verifyInFront(View::Wetterstation, "back by its button"));
        // The window list of "Fenster".
        QMenu *windows = m_form->menuBar()->findChild<QMenu *>(QStringLiteral("Fenster1"));
        emit windows->aboutToShow();
        for (QAction *item : windows->actions()) {
            if (item->text().contains(QStringLiteral("Zeitprogramm"))) {
                item->trigger();
                break;
            }
        }
        settle();
        CHECKED(verifyInFront(View::Zeitprogramme, "from the window list"));
    }

    // A window's commands and the dialogs closed over it leave it active.
    void staysActiveAfterItsCommands_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("command");
        for (View view : ChildViews) {
            for (const char *command : {"Laden2", "Uebertragen2", "AllesUebertragen2", "Info", "Alarm"}) {
                if (view == View::Temperaturen && (qstrcmp(command, "Uebertragen2") == 0
                                                   || qstrcmp(command, "AllesUebertragen2") == 0))
                    continue; // the overview transfers nothing
                QTest::addRow("%s, %s", viewName(view), command) << int(view) << QString::fromLatin1(command);
            }
        }
    }
    void staysActiveAfterItsCommands()
    {
        QFETCH(int, view);
        QFETCH(QString, command);
        MarkErrors = false; // the demo houses light and darken at once: a warning, not the point here
        CHECKED(open(view == int(View::Temperaturen) ? View::Haeuser : View::Temperaturen));
        CHECKED(open(View(view)));
        CHECKED(verifyInFront(View(view), "opened"));
        if (command == QLatin1String("Info") || command == QLatin1String("Alarm")) {
            onModalDialog([](QWidget *dialog) { dialog->close(); });
            if (command == QLatin1String("Info"))
                m_form->ShowInfo();
            else
                m_form->OpenView(View::Alarm);
        } else {
            QAction *action = m_form->commandAction(command);
            QVERIFY(action->isEnabled());
            action->trigger();
        }
        settle();
        QCOMPARE(m_dialogsNeverActive, 0);
        CHECKED(verifyInFront(View(view), qPrintable(command)));
    }

    // A window a tile of the temperature overview opens, and a dialog of the
    // house window, come up active after their loads; closing them gives the
    // activation back to the page.
    void dialogsComeUpActive()
    {
        CHECKED(open(View::Haeuser));
        CHECKED(open(View::Temperaturen));
        auto *overview = static_cast<TTemperaturForm *>(m_form->childWindow(View::Temperaturen));
        QTest::mouseClick(overview->tile(1), Qt::LeftButton);
        settle();
        QWidget *detail = QApplication::activeWindow();
        QVERIFY2(detail && detail->objectName() == QLatin1String("TemperaturForm2"), qPrintable(describe(detail)));
        detail->close();
        settle();
        CHECKED(verifyInFront(View::Temperaturen, "details closed"));

        CHECKED(open(View::Haeuser));
        auto *houses = static_cast<SettingsPage *>(m_form->childWindow(View::Haeuser));
        QString seen;
        onModalDialog([&seen](QWidget *dialog) {
            seen = dialog->objectName();
            dialog->close();
        });
        houses->form().button(QStringLiteral("BitBtn3"))->click();
        QCOMPARE(m_dialogsNeverActive, 0);
        QVERIFY(!seen.isEmpty());
        settle();
        CHECKED(verifyInFront(View::Haeuser, "dialog closed"));
    }

    // "Einstellungen vergleichen…" from a window's menu: after its read of
    // the controller the comparison comes up active; closing it gives the
    // activation back to the window.
    void comparisonComesUpActive()
    {
        CHECKED(open(View::Haeuser));
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        dialogs.fileAnswer = dir.filePath(QStringLiteral("sicherung.json"));
        const std::optional<SettingsBackup> backup = BackupSettings(SettingsTables());
        QVERIFY(backup);
        QCOMPARE(SaveSettingsBackup(*backup, dialogs.fileAnswer), QString());
        settle();
        auto *compare = m_form->findChild<QAction *>(QStringLiteral("EinstellungenVergleichen1"));
        QVERIFY(compare);
        compare->trigger();
        settle();
        QWidget *comparison = QApplication::activeWindow();
        QVERIFY2(comparison && comparison->objectName() == QLatin1String("VergleichForm"),
                 qPrintable(describe(comparison)));
        comparison->close();
        settle();
        CHECKED(verifyInFront(View::Haeuser, "comparison closed"));
    }

    // "Änderungsprotokoll" and "Alarmprotokoll" from a window's menu come up
    // active, and again in front when chosen while open; closing one gives
    // the activation back to the window.
    void logWindowsComeUpActive_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("Änderungsprotokoll") << "Aenderungsprotokoll1" << "AenderungForm";
        QTest::newRow("Alarmprotokoll") << "Alarmprotokoll1" << "AlarmProtokollForm";
    }
    void logWindowsComeUpActive()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        CHECKED(open(View::Haeuser));
        QTemporaryDir dir;
        HistoryLocation location;
        location.path = dir.filePath(QStringLiteral("history.sqlite"));
        ChangeRecording log(location);
        auto *action = m_form->findChild<QAction *>(command);
        QVERIFY(action);
        action->trigger();
        settle();
        QWidget *shown = QApplication::activeWindow();
        QVERIFY2(shown && shown->objectName() == window, qPrintable(describe(shown)));
        m_form->activateWindow();
        settle();
        action->trigger();
        settle();
        QCOMPARE(QApplication::activeWindow(), shown);
        shown->close();
        settle();
        CHECKED(verifyInFront(View::Haeuser, "log window closed"));
    }

    // Tab walks the fields of the window row by row, each one scrolled into
    // view, and never leaves the window.
    void tabWalksTheFieldsRowByRow_data()
    {
        QTest::addColumn<int>("view");
        for (View view : ChildViews)
            QTest::addRow("%s", viewName(view)) << int(view);
    }
    void tabWalksTheFieldsRowByRow()
    {
        QFETCH(int, view);
        CHECKED(open(view == int(View::Temperaturen) ? View::Haeuser : View::Temperaturen));
        CHECKED(open(View(view)));
        CHECKED(verifyInFront(View(view), "opened"));
        QMdiSubWindow *window = subWindowOf(View(view));
        ChildForm *child = m_form->childWindow(View(view));

        // The fields the keyboard can reach.
        QList<QWidget *> reachable;
        for (QWidget *w : child->findChildren<QWidget *>()) {
            // Of a row of radio buttons Tab reaches the chosen one.
            if (auto *radio = qobject_cast<QRadioButton *>(w); radio && radio->autoExclusive() && !radio->isChecked())
                continue;
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(child) && w->isEnabled() && !w->focusProxy())
                reachable << w;
        }
        QVERIFY(!reachable.isEmpty());

        QList<QWidget *> visited;
        QWidget *previousField = nullptr;
        for (int press = 0; press < reachable.size() + 2; ++press) {
            QTest::keyClick(m_form->windowHandle(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            QWidget *focus = QApplication::focusWidget();
            const QString where = QStringLiteral("Tab %1: %2").arg(press + 1).arg(describe(focus));
            QVERIFY2(activeChild() == window, qPrintable(where));
            QVERIFY2(focus && child->isAncestorOf(focus), qPrintable(where));
            QVERIFY2(reachable.contains(focus), qPrintable(where));
            if (QScrollArea *area = scrollAreaOf(focus, child)) {
                const QRect shown(focus->mapTo(area->viewport(), QPoint(0, 0)), focus->size());
                QVERIFY2(area->viewport()->rect().contains(shown),
                         qPrintable(where + QStringLiteral(" is out of view (scrolled to %1)").arg(area->verticalScrollBar()->value())));
            }
            // The fields of one group follow row by row, left to right.
            const bool field = qobject_cast<QLineEdit *>(focus) || qobject_cast<QComboBox *>(focus)
                    || qobject_cast<QCheckBox *>(focus);
            if (field && !visited.contains(focus)) {
                auto *group = qobject_cast<QGroupBox *>(focus->parentWidget());
                if (previousField && group && previousField->parentWidget() == group) {
                    const QPoint a = previousField->geometry().center();
                    const QPoint b = focus->geometry().center();
                    const bool sameRow = std::abs(a.y() - b.y()) <= 4;
                    QVERIFY2(sameRow ? b.x() > a.x() : b.y() > a.y(),
                             qPrintable(where + QStringLiteral(" after ") + describe(previousField)));
                }
                previousField = focus;
            }
            if (!visited.contains(focus))
                visited << focus;
        }
        // Around once: every field was reached.
        for (QWidget *w : reachable)
            QVERIFY2(visited.contains(w), qPrintable(QStringLiteral("never reached: ") + describe(w)));
    }

    // Bringing the misting or irrigation window to the front never hands its
    // program combo box the keyboard; a wheel turn over it changes nothing
    // until the user chose it.
    void noComboBoxTakesTheKeyboardUnasked_data()
    {
        QTest::addColumn<int>("view");
        QTest::addRow("Sprühnebel") << int(View::Spruehnebel);
        QTest::addRow("Bewässerung") << int(View::Bewaesserung);
    }
    void noComboBoxTakesTheKeyboardUnasked()
    {
        QFETCH(int, view);
        CHECKED(open(View::Temperaturen));
        CHECKED(open(View::Haeuser));
        CHECKED(open(View(view)));
        auto *page = static_cast<SettingsPage *>(m_form->childWindow(View(view)));
        QComboBox *program = page->form().combo(QStringLiteral("ComboBox1"));
        const int shown = program->currentIndex();
        for (int round = 0; round < 6; ++round) {
            CHECKED(open(round % 2 ? View::Haeuser : View::Temperaturen));
            CHECKED(open(View(view), round % 3 == 2));
            CHECKED(verifyInFront(View(view), "back in front"));
        }
        // One notch toward an item there is.
        const int notch = shown + 1 < program->count() ? -120 : 120;
        auto turn = [program, notch] {
            const QPoint centre = program->rect().center();
            QWheelEvent wheel(centre, program->mapToGlobal(centre), QPoint(), QPoint(0, notch), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(program, &wheel);
            QCoreApplication::processEvents();
        };
        turn();
        QCOMPARE(program->currentIndex(), shown);
        QVERIFY(!page->isChanged(page->currentUnit()));

        // The program's own focus (as after a transfer) is no choice of the user.
        program->setFocus();
        QVERIFY(program->hasFocus());
        turn();
        QCOMPARE(program->currentIndex(), shown);

        // A click chooses it: the wheel turns it.
        QTest::mouseClick(program, Qt::LeftButton);
        QTRY_VERIFY(program->view()->isVisible());
        QTest::keyClick(program->view(), Qt::Key_Escape);
        QTRY_VERIFY(!program->view()->isVisible());
        QTRY_VERIFY(program->hasFocus());
        turn();
        QVERIFY(program->currentIndex() != shown);
        QVERIFY(page->isChanged(page->currentUnit()));
    }

    // A transfer that stops at an input error puts the keyboard on the field
    // in error, in front and in view, whether it was the page's own (F3) or
    // all pages' (transfer-all from another window).
    void theFieldInErrorGetsTheKeyboard_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addRow("transfer") << QStringLiteral("Uebertragen2");
        QTest::addRow("transfer-all") << QStringLiteral("AllesUebertragen2");
    }
    void theFieldInErrorGetsTheKeyboard()
    {
        QFETCH(QString, command);
        AutoTransfer = false;
        CHECKED(open(View::Haeuser));
        auto *houses = static_cast<SettingsPage *>(m_form->childWindow(View::Haeuser));
        QLineEdit *wrong = houses->form().edit(QStringLiteral("Edit6"));
        QTest::mouseClick(wrong, Qt::LeftButton);
        QTRY_VERIFY(wrong->hasFocus());
        wrong->selectAll();
        QTest::keyClicks(wrong, QStringLiteral("viel"));
        if (command == QLatin1String("AllesUebertragen2")) {
            CHECKED(open(View::Sturmablueftung));
            auto *storm = static_cast<SettingsPage *>(m_form->childWindow(View::Sturmablueftung));
            QLineEdit *field = storm->form().edit(QStringLiteral("Edit7"));
            QTest::mouseClick(field, Qt::LeftButton);
            QTRY_VERIFY(field->hasFocus());
        } else {
            // Another field of the page has the keyboard.
            QLineEdit *field = houses->form().edit(QStringLiteral("Edit1"));
            QTest::mouseClick(field, Qt::LeftButton);
            QTRY_VERIFY(field->hasFocus());
        }
        m_boxes->expect(MessageAnswer::Ok);
        m_boxes->whileShown = [](const ScriptedMessages::Shown &) { takeActivationAway(); };
        m_form->commandAction(command)->trigger();
        m_boxes->whileShown = nullptr;
        settle();
        QCOMPARE(m_boxes->shown().size(), 1);
        CHECKED(verifyInFront(View::Haeuser, "after the error"));
        QCOMPARE(describe(QApplication::focusWidget()), describe(wrong));
        QScrollArea *area = scrollAreaOf(wrong, houses);
        QVERIFY(area);
        QVERIFY(area->viewport()->rect().contains(QRect(wrong->mapTo(area->viewport(), QPoint(0, 0)), wrong->size())));
    }
};

QTEST_MAIN(TestActivation)
#include "tst_activation.moc"
