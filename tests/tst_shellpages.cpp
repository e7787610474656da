// The real settings windows inside the main window: the areas warning, the
// merged menus and bound tool bar of the active page, and transfer-all
// across the windows in its order.
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "link/widgets/OptionUnit.h"
#include "common/widgets/PrintUnit.h"
#include "link/widgets/CommForm.h"
#include "pages/alarms/AlarmStopUnit.h"
#include "pages/alarms/AlarmUnit.h"
#include "pages/houses/BelichtungUnit.h"
#include "pages/houses/HandUnit.h"
#include "pages/houses/HausUnit1.h"
#include "pages/houses/SonderUnit.h"
#include "pages/overview/FlaechenUnit.h"
#include "pages/overview/InfoUnit.h"
#include "pages/overview/TemperaturUnit.h"
#include "pages/plant/KesselUnit.h"
#include "pages/plant/PufferUnit.h"
#include "pages/plant/RingUnit.h"
#include "pages/DayCurveView.h"
#include "pages/Records.h"
#include "pages/Views.h"
#include "pages/water/DuengerUnit.h"
#include "pages/water/GiessUnit.h"
#include "pages/water/GiessUnit2.h"
#include "pages/water/SpruehUnit.h"
#include "pages/water/SpruehUnit2.h"
#include "pages/water/WaterRecords.h"
#include "pages/weather/SturmUnit.h"
#include "pages/weather/TemperaturUnit2.h"
#include "pages/weather/WetterUnit.h"
#include "pages/weather/ZeitUnit.h"
#include "shell/BackupCommands.h"
#include "shell/GC7MainUnit.h"
#include "support/Addresses.h"
#include "support/PageTestSupport.h"
#include "support/DemoController.h"
#include "support/LinkTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

QStringList menuTitles(const QMenuBar *bar)
{
    QStringList titles;
    for (QAction *a : bar->actions()) {
        if (a->isVisible())
            titles << a->text();
    }
    return titles;
}

// What a screen reader must be told a name for.
bool needsName(QAccessible::Role role)
{
    // Only the roles listed here must carry a non-blank name; any other role, such as StaticText
    // or a scroll bar, returns false and checkAccessibleTree() asks no name of it.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::ProgressBar:
    case QAccessible::Grouping:
    case QAccessible::Graphic:
    case QAccessible::Chart:
    case QAccessible::Dialog:
    case QAccessible::Window:
        return true;
    default:
        return false;
    }
}

// The shown parts of `iface` as a screen reader walks them: every control
// named, no two controls of one group by the same name, every label with
// the text it shows in its name, no decoration (a text without a letter or
// digit), every graph described; a plain window is a window.
void checkAccessibleTree(QAccessibleInterface *iface, const QString &path)
{
    // QVERIFY2 returns from this call on failure, so a null or invalid interface stops the walk of
    // this branch and reports the path reached so far.
    QVERIFY2(iface && iface->isValid(), qPrintable(path));
    // A top-level widget must report a role other than Client, the role Qt's default accessibility
    // gives a plain QWidget; child widgets are not held to this.
    if (auto *w = qobject_cast<QWidget *>(iface->object()); w && w->isWindow())
        QVERIFY2(iface->role() != QAccessible::Client, qPrintable(path + QStringLiteral(" is no window")));
    // The map is local to one node, so duplicate names are caught only among siblings of the same
    // parent, not across the whole tree.
    QHash<QString, QString> controls; // name -> where
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        // An invisible child is skipped together with its whole subtree, so hidden pages or tabs
        // are never checked.
        if (!child || !child->isValid() || child->state().invisible)
            continue;
        const QAccessible::Role role = child->role();
        // Scroll bars, and the list a combo box carries for its popup, are skipped with their
        // subtrees because the application cannot name them.
        if (role == QAccessible::ScrollBar || (iface->role() == QAccessible::ComboBox && role == QAccessible::List))
            continue; // parts Qt builds into its controls
        QObject *object = child->object();
        const QString name = child->text(QAccessible::Name);
        // Builds the failure location from the parent path, the class name, the object name and
        // the accessible name; for example a QLineEdit "Edit1" named "Wert" under "Main" gives
        // Main/QLineEdit Edit1 "Wert". A child without a QObject shows "?".
        const QString where = path + u'/' + (object ? QString::fromLatin1(object->metaObject()->className()) + u' '
                                                              + object->objectName()
                                                        : QStringLiteral("?"))
                              + QStringLiteral(" \"") + name + u'"';
        if (needsName(role)) {
            // Whitespace alone counts as no name, because the name is trimmed before the empty
            // check.
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(where + QStringLiteral(": no name")));
            const auto seen = controls.constFind(name);
            // The check runs before the insert, so the second sibling with a name fails and the
            // message points at the first one stored for that name.
            QVERIFY2(seen == controls.cend(), qPrintable(where + QStringLiteral(": name also at ") + controls.value(name)));
            controls.insert(name, where);
        }
        // Rich-text labels are skipped because their text() holds markup that would never match
        // the spoken name.
        if (auto *label = qobject_cast<QLabel *>(object); label && label->textFormat() != Qt::RichText) {
            // Mnemonic ampersands are dropped and runs of whitespace folded; for example "&Haus
            // 1" becomes "Haus 1". A label whose text is then empty is not checked at all.
            const QString text = QString(label->text()).remove(u'&').simplified();
            if (!text.isEmpty()) {
                // A label with no letter or digit, such as a row of dashes, fails as decoration:
                // it is visible but gives a screen reader nothing to read.
                QVERIFY2(std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); }),
                         qPrintable(where + QStringLiteral(": decoration in the tree")));
                // The shown text may appear either in the name or in the value, so a label that
                // exposes its text as a value passes too.
                QVERIFY2(name.simplified().contains(text) || child->text(QAccessible::Value).contains(text),
                         qPrintable(where + QStringLiteral(": shows ") + text));
            }
        }
        if (auto *graph = qobject_cast<DayCurveView *>(object)) {
            const QString description = child->text(QAccessible::Description);
            // Every DayCurveView needs both a name and a description, whether or not its curves
            // are loaded.
            QVERIFY2(!name.isEmpty() && !description.isEmpty(), qPrintable(where + QStringLiteral(": not described")));
            // The statistic words are required only once curves exist and are loaded; with a null
            // curves() pointer only the non-empty check above applies.
            if (graph->curves() && graph->curves()->loaded())
                QVERIFY2(description.contains(QStringLiteral("Minimum")) && description.contains(QStringLiteral("Maximum"))
                                 && description.contains(QStringLiteral("Mittel")),
                         qPrintable(where + QStringLiteral(": ") + description));
        }
        // Recurses with the child's location as the new path, so a failure message shows the whole
        // chain from the window down.
        checkAccessibleTree(child, where);
        // A failed QVERIFY2 in the nested call returns only from that call; this check stops the
        // loop so one fault does not produce a flood of follow-up messages.
        if (QTest::currentTestFailed())
            return;
    }
}

// Every control of `window` keeps its component name and tells a screen
// reader what it is (parts Qt builds inside its own controls aside), and the
// window reads as checkAccessibleTree() asks.
void checkControlNames(QWidget *window)
{
    // findChildren() searches recursively, so controls nested inside group boxes, tabs and scroll
    // areas are all included.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Only interactive widget kinds count as controls; labels and frames are covered by the
        // accessible-tree walk at the end instead.
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QPlainTextEdit *>(w)
                || qobject_cast<QTabBar *>(w);
        if (!control)
            continue;
        QWidget *parent = w->parentWidget();
        // Skips widgets Qt creates itself: names with the qt_ prefix, children of combo boxes, tab
        // bars, spin boxes and button boxes, and grandchildren of combo boxes such as the popup's
        // view.
        if (w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QComboBox *>(parent) || qobject_cast<QTabBar *>(parent)
            || qobject_cast<QAbstractSpinBox *>(parent) || qobject_cast<QDialogButtonBox *>(parent)
            || (parent && qobject_cast<QComboBox *>(parent->parentWidget())))
            continue;
        const QString where = window->objectName() + u'/' + w->metaObject()->className() + u' ' + w->objectName();
        // The object name is needed because the tests reach fields by it, for example
        // edit("Edit77").
        QVERIFY2(!w->objectName().isEmpty(), qPrintable(where));
        // The widget's accessibleName property must be set explicitly here; a name Qt derives from
        // a buddy label or a button text does not satisfy this line.
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(where));
    }
    // After the widget pass, the same window is walked as a screen reader sees it, which also
    // checks labels, graphs and duplicate names.
    checkAccessibleTree(QAccessible::queryAccessibleInterface(window), window->objectName());
}

} // namespace

// Drives the real main form: each test function gets a fresh form from init(), opens views through
// it, and checks the bound menus, tool bar actions, status texts and the order of the controller
// writes.
class TestShellPages : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    // Recreated by init() and destroyed by cleanup(), so no window or edit carries over from one
    // test function to the next.
    std::unique_ptr<TGC7MainForm> m_form;

    // childWindow() is cast without a check, so each accessor is only valid for its own view; a
    // null result stays null, which the tests test with QVERIFY.
    THausForm1 *houses() { return static_cast<THausForm1 *>(m_form->childWindow(View::Haeuser)); }
    TFlaechenForm *areas() { return static_cast<TFlaechenForm *>(m_form->childWindow(View::Flaechen)); }
    TWetterForm *weather() { return static_cast<TWetterForm *>(m_form->childWindow(View::Wetterstation)); }

    // Opens a view and lets its automatic load run.
    void open(View view)
    {
        // One processEvents() pass runs the events queued by opening; tests that need a second
        // pass, such as the weather graphs, call it again.
        m_form->OpenView(view);
        QCoreApplication::processEvents();
    }

private slots:
    // The fake transfer UI is installed once for the whole case; tests that swap in the real
    // progress dialog hand m_ui back with SetTransferUi().
    void initTestCase() { PrepareQuickLink(&m_ui); }
    void init()
    {
        // Options are reset before the form exists, so every test starts from the same
        // configuration and the same enabled views.
        ResetOptions();
        m_form = std::make_unique<TGC7MainForm>();
        m_form->resize(1100, 800);
        m_form->show();
        // Startup() runs after show(), once the form is on screen.
        m_form->Startup();
    }
    void cleanup()
    {
        // The child windows are closed while the form and its MDI area still exist; only then is
        // the form destroyed and the demo controller stopped.
        CloseChildWindows(m_form->mdiArea());
        m_form.reset();
        StopDemoController();
    }

    void areasWindowWarnsOnceAndBindsTheFrame()
    {
        // The expected box is answered Ok; pending() dropping to 0 proves the warning really
        // appeared, with exactly this text.
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok,
                     QStringLiteral("ACHTUNG ! Eine falsche Eingabe der Laufzeiten kann die Regelfunktion "
                                    "beeinträchtigen."));
        open(View::Flaechen);
        QVERIFY(areas());
        QCOMPARE(boxes.pending(), 0);
        // Unit 0 is loaded automatically on opening, with no load command given.
        QVERIFY(areas()->isLoaded(0));
        QCOMPARE(m_form->statusText(2), QStringLiteral("Geladen"));
        // Only the leading three titles are compared: the page's merged menus come first in the
        // bar.
        QCOMPARE(menuTitles(m_form->menuBar()).mid(0, 3),
                 (QStringList{"&Klimacomputer", "&Bearbeiten", "&Drucken"}));
        QVERIFY(m_form->commandAction(QStringLiteral("Laden2"))->isEnabled());
        QVERIFY(m_form->commandAction(QStringLiteral("Naechste2"))->isEnabled());
        // The areas page has no graph, so its graph command stays disabled while the page is
        // bound.
        QVERIFY(!m_form->commandAction(QStringLiteral("Grafik2"))->isEnabled());
        QVERIFY(m_form->viewAction(View::Flaechen)->isChecked());

        // Opening it again brings it to the front without a second warning.
        open(View::Temperaturen);
        // Reopening after another view was active must not run the page's opening steps again;
        // shown() still holding one box proves the warning came once.
        open(View::Flaechen);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(m_form->mdiArea()->currentSubWindow()->widget(), areas());
    }

    // The storm ventilation steps through the houses, the time programs
    // have none: the tool bar follows.
    void stormAndTimeProgramWindowsBindTheFrame()
    {
        // These view actions are enabled by the configuration before any window is open.
        QVERIFY(m_form->viewAction(View::Sturmablueftung)->isEnabled());
        QVERIFY(m_form->viewAction(View::Zeitprogramme)->isEnabled());
        open(View::Sturmablueftung);
        auto *storm = static_cast<TSturmForm *>(m_form->childWindow(View::Sturmablueftung));
        QVERIFY(storm && storm->isLoaded(0));
        QCOMPARE(m_form->statusText(2), QStringLiteral("Geladen"));
        QVERIFY(m_form->viewAction(View::Sturmablueftung)->isChecked());
        QCOMPARE(menuTitles(m_form->menuBar()).mid(0, 3),
                 (QStringList{"&Klimacomputer", "&Bearbeiten", "&Drucken"}));
        // The storm page steps through houses, so Vorherige2 and Naechste2 are enabled together
        // with the load, transfer and print commands.
        for (const char *name : {"Laden2", "Uebertragen2", "AllesUebertragen2", "Drucken2", "Vorherige2", "Naechste2"})
            QVERIFY2(m_form->commandAction(QLatin1String(name))->isEnabled(), name);
        QVERIFY(!m_form->commandAction(QStringLiteral("Grafik2"))->isEnabled());

        open(View::Zeitprogramme);
        auto *programs = static_cast<TZeitForm *>(m_form->childWindow(View::Zeitprogramme));
        QVERIFY(programs && programs->isLoaded(0));
        QVERIFY(m_form->viewAction(View::Zeitprogramme)->isChecked());
        // Opening a second view unchecks the first: the view actions behave as one exclusive
        // group.
        QVERIFY(!m_form->viewAction(View::Sturmablueftung)->isChecked());
        for (const char *name : {"Laden2", "Uebertragen2", "AllesUebertragen2", "Drucken2"})
            QVERIFY2(m_form->commandAction(QLatin1String(name))->isEnabled(), name);
        // Binding the time programs turns off the stepping commands the storm page had enabled, so
        // the tool bar follows the active page rather than keeping earlier state.
        for (const char *name : {"Grafik2", "Vorherige2", "Naechste2"})
            QVERIFY2(!m_form->commandAction(QLatin1String(name))->isEnabled(), name);
        SavePicture(m_form.get(), QStringLiteral("frame-zeitprogramme.png"));
    }

    // Transfer-all takes the houses, the storm ventilation and the time
    // programs in that order, whichever window was opened first.
    void transferAllTakesStormAndTimePrograms()
    {
        // Cleared before the run and checked again at the end, so TransferAll() must not switch
        // automatic transfer on.
        AutoTransfer = false;
        ScriptedMessages boxes;
        // The windows open in the reverse of the transfer order, so passing the test shows the
        // order comes from transfer-all itself, not from opening.
        open(View::Zeitprogramme);
        open(View::Sturmablueftung);
        open(View::Haeuser);
        houses()->edit(QStringLiteral("Edit77"))->setText(QStringLiteral("3,0"));
        auto *storm = static_cast<TSturmForm *>(m_form->childWindow(View::Sturmablueftung));
        auto *programs = static_cast<TZeitForm *>(m_form->childWindow(View::Zeitprogramme));
        storm->edit(QStringLiteral("Edit1"))->setText(QStringLiteral("13,0"));
        programs->edit(QStringLiteral("Edit1"))->setText(QStringLiteral("6:00"));
        // Ignore lets the houses write go ahead despite the lighting warning; Ok in the other
        // tests is used for plain messages.
        boxes.expect(MessageAnswer::Ignore, QStringLiteral("Belichtung und Verdunklung gleichzeitig aktiv!\nHaus 1"));
        // Only the writes made while the recorder is in scope are collected.
        ScopedRecorder recorder;
        m_form->TransferAll();
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        // The house's alarm limit first, then the storm mode and speeds,
        // then the first time program.
        const QList<RecordingBackend::Access> writes = recorder->writes();
        // -1 marks "not seen". The house index keeps the last match, the others the first; if the
        // storm block is never written, firstStorm stays -1 and the check houseWrite < firstStorm
        // fails.
        qsizetype houseWrite = -1, firstStorm = -1, firstProgram = -1;
        for (qsizetype i = 0; i < writes.size(); ++i) {
            if (writes[i].address == BlockEntry(1, 48))
                houseWrite = i;
            if (writes[i].address == BlockEntry(0, 194) && firstStorm < 0)
                firstStorm = i;
            if (writes[i].address == BlockEntry(0, 116) && firstProgram < 0)
                firstProgram = i;
        }
        QVERIFY(houseWrite >= 0);
        QVERIFY(houseWrite < firstStorm);
        QVERIFY(firstStorm < firstProgram);
        // The storm field's "13,0" comes back as 130, ten times the value shown; the time
        // program's "6:00" is compared as the byte the controller stores.
        QCOMPARE(ControllerImage->word(BlockEntry(0, 195)), quint16(130));
        QCOMPARE(ControllerImage->byte(VarAddressTable[116]), quint8(24));
        // A successful transfer clears the changed flag on each page it wrote.
        QVERIFY(!storm->isChanged(0));
        QVERIFY(!programs->isChanged(0));
        QVERIFY(!AutoTransfer);
    }

    // Alt+K opens the active page's own "&Klimacomputer" menu on every press.
    void altKOpensThePagesMenuEveryTime()
    {
        open(View::Haeuser);
        // The form must be the active window before the shortcut is sent, or Alt+K would not reach
        // its menu bar.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        // The first merged menu of the houses page is the one the shortcut must open, not a menu
        // of the frame.
        QMenu *pageMenu = houses()->MergedMenus().first();
        // Three presses catch a shortcut that works once and then stops after its menu has been
        // closed.
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(m_form.get(), Qt::Key_K, Qt::AltModifier);
            QTRY_COMPARE(QApplication::activePopupWidget(), pageMenu);
            pageMenu->close();
            // Waits until the popup is really gone, so the next press starts from a closed menu.
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
    }

    void transferAllWritesHousesAndAreas()
    {
        AutoTransfer = false;
        ScriptedMessages boxes;
        // Expected without text: any box answered Ok satisfies the areas warning.
        boxes.expect(MessageAnswer::Ok); // the areas warning
        open(View::Haeuser);
        open(View::Flaechen);
        houses()->edit(QStringLiteral("Edit77"))->setText(QStringLiteral("3,0"));
        areas()->edit(QStringLiteral("Edit4"))->setText(QStringLiteral("100"));
        // Both pages must report a change before the transfer, or their cleared flags afterwards
        // would prove nothing.
        QVERIFY(houses()->isChanged(0));
        QVERIFY(areas()->isChanged(0));

        // The demo houses light and darken at once: answer Ignore to write.
        boxes.expect(MessageAnswer::Ignore, QStringLiteral("Belichtung und Verdunklung gleichzeitig aktiv!\nHaus 1"));
        m_form->TransferAll();
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        // The houses field's "3,0" is stored as 30, ten times the shown value; the areas field's
        // "100" is stored unchanged as 100.
        QCOMPARE(ControllerImage->word(BlockEntry(1, 48)), quint16(30));
        QCOMPARE(ControllerImage->word(BlockEntry(1, 80)), quint16(100));
        QVERIFY(!houses()->isChanged(0));
        QVERIFY(!areas()->isChanged(0));
        QVERIFY(!AutoTransfer);
        // Transfer-all leaves the last opened page, the areas, at the front.
        QCOMPARE(m_form->mdiArea()->currentSubWindow()->widget(), areas());
    }

    // The weather station: enabled with the configuration, the tool bar with
    // its graph command, status and graphs loaded on opening.
    void weatherWindowInTheFrame()
    {
        QVERIFY(m_form->viewAction(View::Wetterstation)->isEnabled());
        open(View::Wetterstation);
        QCoreApplication::processEvents(); // the graphs follow the status
        QVERIFY(weather());
        QVERIFY(weather()->isLoaded(0));
        QVERIFY(WeatherCurves().loaded());
        // Either the page itself or the MDI subwindow holding it may carry the maximized state.
        QVERIFY(weather()->isMaximized() || weather()->parentWidget()->isMaximized());
        QCOMPARE(m_form->statusText(2), QStringLiteral("Geladen"));
        // The status bar's fourth field shows the time the demo's weather status reports.
        QCOMPARE(m_form->statusText(3), QStringLiteral("13:48"));
        QVERIFY(m_form->viewAction(View::Wetterstation)->isChecked());
        for (const char *enabled : {"Laden2", "Uebertragen2", "AllesUebertragen2", "Grafik2", "Drucken2"})
            QVERIFY2(m_form->commandAction(QLatin1String(enabled))->isEnabled(), enabled);
        for (const char *disabled : {"Vorherige2", "Naechste2"})
            QVERIFY2(!m_form->commandAction(QLatin1String(disabled))->isEnabled(), disabled);
        // The weather page has no edit menu, so only two leading titles are compared.
        QCOMPARE(menuTitles(m_form->menuBar()).mid(0, 2), (QStringList{"&Klimacomputer", "&Drucken"}));
    }

    // Transfer-all starts with the weather station, before the houses.
    void transferAllBeginsWithTheWeatherStation()
    {
        AutoTransfer = false;
        ScriptedMessages boxes;
        open(View::Haeuser);
        open(View::Wetterstation);
        houses()->edit(QStringLiteral("Edit77"))->setText(QStringLiteral("3,0"));
        // A negative value with a decimal comma; "-20,0" is scaled to -200, which the 16-bit write
        // holds as 65336.
        weather()->edit(QStringLiteral("Edit1"))->setText(QStringLiteral("-20,0"));
        boxes.expect(MessageAnswer::Ignore, QStringLiteral("Belichtung und Verdunklung gleichzeitig aktiv!\nHaus 1"));
        ScopedRecorder recorder;
        m_form->TransferAll();
        QCOMPARE(boxes.pending(), 0);
        const QList<RecordingBackend::Access> writes = recorder->writes();
        // More than five writes must exist before the indexes 4 and 5 below are read.
        QVERIFY(writes.size() > 5);
        // The very first write of the whole run is the edited weather value, so the weather
        // station comes before any house.
        QCOMPARE(writes.first(), (RecordingBackend::Access{'i', 13, quint16(-200)}));
        QCOMPARE(writes[4].address, 20);
        // From the sixth write on the address is at 1024 or above, so the house writes come after
        // the weather writes.
        QVERIFY(writes[5].address >= 1024);
        QVERIFY(!weather()->isChanged(0));
        QVERIFY(!houses()->isChanged(0));
    }

    // While the detail window of the overview is active, the tool bar stays
    // the overview's.
    void detailWindowKeepsTheOverviewsToolBar()
    {
        open(View::Temperaturen);
        auto *overview = static_cast<TTemperaturForm *>(m_form->childWindow(View::Temperaturen));
        // Clicking the first tile opens the overview's detail window.
        overview->tileClicked(0);
        QVERIFY(overview->detailWindow());
        // The overview itself has no load command; the handler, run with the overview bound,
        // disables Laden2.
        m_form->ActivationHandler();
        QVERIFY(!m_form->commandAction(QStringLiteral("Laden2"))->isEnabled());
        QEvent activate(QEvent::WindowActivate);
        // Activating the detail window enables loading but not transfer, and the view action stays
        // on the overview, so the tool bar remains the overview's.
        QCoreApplication::sendEvent(overview->detailWindow(), &activate);
        QVERIFY(m_form->commandAction(QStringLiteral("Laden2"))->isEnabled());
        QVERIFY(!m_form->commandAction(QStringLiteral("Uebertragen2"))->isEnabled());
        QVERIFY(m_form->viewAction(View::Temperaturen)->isChecked());
    }

    // The heat plant's windows open from their views and join transfer-all
    // in their place: ring lines, boilers, buffer storage.
    void plantWindowsJoinTransferAllInOrder()
    {
        AutoTransfer = false;
        // All three plant views are enabled by the demo configuration before any opens.
        for (View view : {View::Ringleitungen, View::Heizkessel, View::Pufferspeicher})
            QVERIFY(m_form->viewAction(view)->isEnabled());
        // Opened in the reverse of the transfer order; the ring lines, opened last, are the active
        // page.
        open(View::Pufferspeicher);
        open(View::Heizkessel);
        open(View::Ringleitungen);
        auto *ring = static_cast<TRingForm *>(m_form->childWindow(View::Ringleitungen));
        auto *boiler = static_cast<TKesselForm *>(m_form->childWindow(View::Heizkessel));
        auto *buffer = static_cast<TPufferForm *>(m_form->childWindow(View::Pufferspeicher));
        QVERIFY(ring->isLoaded(0) && boiler->isLoaded(0) && buffer->isLoaded(0));
        QVERIFY(m_form->commandAction(QStringLiteral("Grafik2"))->isEnabled() == false); // the ring lines have none
        QVERIFY(m_form->commandAction(QStringLiteral("Drucken2"))->isEnabled());

        buffer->edit(QStringLiteral("Edit4"))->setText(QStringLiteral("40"));
        boiler->edit(QStringLiteral("Edit9"))->setText(QStringLiteral("16"));
        ring->edit(QStringLiteral("Edit1"))->setText(QStringLiteral("6"));
        ScopedRecorder recorder;
        m_form->TransferAll();
        QList<int> order;
        for (const RecordingBackend::Access &a : recorder->writes()) {
            const int address = a.address;
            // Each watched address names one window's edited field; every other write maps to -1
            // and is left out, so order lists only the three windows' first fields.
            const int window = address == HouseBlockSize() + VarAddress(380) ? 0
                    : address == VarAddress(407)                            ? 1
                    : address == VarAddress(506)                            ? 2
                                                                            : -1;
            if (window >= 0)
                order << window;
        }
        // Ring lines, boilers and buffer storage, each exactly once, in this order.
        QCOMPARE(order, (QList<int>{0, 1, 2}));
        // The buffer field's "40" is stored unscaled as 40.
        QCOMPARE(ControllerImage->word(VarAddress(506)), quint16(40));
        QVERIFY(!ring->isChanged(0) && !boiler->isChanged(0) && !buffer->isChanged(0));
        QVERIFY(!AutoTransfer);
        QCOMPARE(m_form->mdiArea()->currentSubWindow()->widget(), ring);

        // The buffer page offers no printout; its graph button works.
        open(View::Pufferspeicher);
        // With the buffer page bound again, printing is off and the graph on, the opposite of the
        // ring lines.
        QVERIFY(!m_form->commandAction(QStringLiteral("Drucken2"))->isEnabled());
        QVERIFY(m_form->commandAction(QStringLiteral("Grafik2"))->isEnabled());
        QVERIFY(!m_form->commandAction(QStringLiteral("Naechste2"))->isEnabled());
        // Pictures are saved only when a picture folder is set; an empty folder skips the tiling
        // and the save.
        if (const QString dir = PictureFolder(); !dir.isEmpty()) {
            m_form->TileWindows();
            m_form->grab().save(dir + "/plant-tiled.png");
        }
    }

    // A window that opens while another one's field has the keyboard stays
    // in front after its automatic loads.
    void newPlantWindowStaysInFront_data()
    {
        // Views are stored as int and cast back with View(first) in the test.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("buffer after boilers") << int(View::Heizkessel) << int(View::Pufferspeicher);
        QTest::newRow("ring lines after boilers") << int(View::Heizkessel) << int(View::Ringleitungen);
        QTest::newRow("boilers after buffer") << int(View::Pufferspeicher) << int(View::Heizkessel);
    }
    void newPlantWindowStaysInFront()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        // The real progress dialog is used, since it can take the activation away from the new
        // window.
        TCommForm progress;
        SetTransferUi(&progress);
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        open(View(first));
        // Reactivates the form after the first window's load, so the second opening starts from an
        // active main window.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        // Only the boiler page gets a focused field; for the buffer-first row the second window
        // opens without one.
        if (View(first) == View::Heizkessel) {
            static_cast<TKesselForm *>(m_form->childWindow(View::Heizkessel))->edit(QStringLiteral("Edit19"))->setFocus();
            // Waits until the field's focus has really arrived before the next window opens.
            QTRY_VERIFY(m_form->childWindow(View::Heizkessel)->isAncestorOf(QApplication::focusWidget()));
        }
        open(View(second));
        QCoreApplication::processEvents();
        // The window opened second must be current after its automatic load has run.
        QCOMPARE(m_form->mdiArea()->currentSubWindow()->widget(), m_form->childWindow(View(second)));
        SetTransferUi(&m_ui);
    }

    // Misting and irrigation: enabled by the demo's configuration, bound to
    // the tool bar, and transferred by transfer-all in their order (misting
    // first), each with its own writes.
    void waterWindowsJoinTransferAll()
    {
        // The water records are reset first, so values from earlier tests do not leak in.
        ResetWaterRecords();
        AutoTransfer = false;
        QVERIFY(m_form->viewAction(View::Spruehnebel)->isEnabled());
        QVERIFY(m_form->viewAction(View::Bewaesserung)->isEnabled());
        open(View::Bewaesserung);
        auto *irrigation = static_cast<TGiessForm *>(m_form->childWindow(View::Bewaesserung));
        QVERIFY(irrigation->isLoaded(0));
        QVERIFY(m_form->viewAction(View::Bewaesserung)->isChecked());
        QCOMPARE(menuTitles(m_form->menuBar()).mid(0, 3), (QStringList{"&Klimacomputer", "&Bearbeiten", "&Drucken"}));
        // The irrigation page must hold its fertiliser window pointer after loading.
        QVERIFY(irrigation->Duenger1);
        QVERIFY(m_form->commandAction(QStringLiteral("Uebertragen2"))->isEnabled());
        QVERIFY(!m_form->commandAction(QStringLiteral("Grafik2"))->isEnabled());
        open(View::Spruehnebel);
        // The misting window is opened last, so it is current after transfer-all.
        auto *misting = static_cast<TSpruehForm *>(m_form->childWindow(View::Spruehnebel));
        QVERIFY(m_form->viewAction(View::Spruehnebel)->isChecked());
        QCOMPARE(m_form->statusText(2), QStringLiteral("Geladen"));

        irrigation->edit(QStringLiteral("Edit14"))->setText(QStringLiteral("20"));
        misting->edit(QStringLiteral("Edit3"))->setText(QStringLiteral("30"));
        ScopedRecorder recorder;
        m_form->TransferAll();
        QList<int> written;
        for (const RecordingBackend::Access &a : recorder->writes())
            written << a.address;
        // The two watched addresses name the fields edited above: the misting duration and the
        // watering time.
        const int mistingDuration = BlockEntry(1, 335), wateringTime = BlockEntry(1, 352);
        QVERIFY(written.contains(mistingDuration) && written.contains(wateringTime));
        // indexOf() gives the first write to each address, so misting must be written before
        // irrigation.
        QVERIFY(written.indexOf(mistingDuration) < written.indexOf(wateringTime));
        // The irrigation field's "20" is stored unscaled as the byte 20.
        QCOMPARE(ControllerImage->byte(wateringTime), quint8(20));
        QVERIFY(!misting->isChanged(0) && !irrigation->isChanged(0));
        QCOMPARE(m_form->mdiArea()->currentSubWindow()->widget(), misting);
        SavePicture(m_form.get(), QStringLiteral("hauptfenster-wasser.png"));
    }

    void transferAllStopsAtAnInputError()
    {
        AutoTransfer = false;
        ScriptedMessages boxes;
        // Opening the areas page shows its warning, answered Ok.
        boxes.expect(MessageAnswer::Ok); // the areas warning
        open(View::Haeuser);
        open(View::Flaechen);
        // "warm" is not a number, so the houses page reports an input error during the transfer.
        houses()->edit(QStringLiteral("Edit1"))->setText(QStringLiteral("warm"));
        areas()->edit(QStringLiteral("Edit4"))->setText(QStringLiteral("100"));
        // The second box expected is the input error, answered Ok.
        boxes.expect(MessageAnswer::Ok); // the input error
        ScopedRecorder recorder;
        m_form->TransferAll();
        QCOMPARE(boxes.pending(), 0);
        // No write is recorded at all, so the areas page after the houses is not transferred
        // either.
        QVERIFY(recorder->writes().isEmpty());
        // The areas page keeps its change flag because it was never written.
        QVERIFY(areas()->isChanged(0));
        QVERIFY(!AutoTransfer);
    }

    // Windows opened in one turn of the event loop: the automatic loads of
    // the later ones wait while the first one's transfer lets messages
    // through, then run one after the other, values and curves, without an
    // error.
    // Every control of every window keeps its component name and tells a
    // screen reader what it is.
    void everyControlIsNamed()
    {
        ScriptedMessages boxes;
        // The areas warning appears once, when the loop below opens the areas page.
        boxes.expect(MessageAnswer::Ok,
                     QStringLiteral("ACHTUNG ! Eine falsche Eingabe der Laufzeiten kann die Regelfunktion "
                                    "beeinträchtigen."));
        // The main window is checked once before any page is open and again at the end.
        checkControlNames(m_form.get());
        for (int v = 0; v < ViewCount; ++v) {
            // A null factory marks a view that opens a dialog, not a child window; the dialogs are
            // covered by everyDialogControlIsNamed.
            if (!ChildViewFactory(View(v)))
                continue; // a dialog
            open(View(v));
            QWidget *window = m_form->childWindow(View(v));
            QVERIFY(window);
            checkControlNames(window);
        }
        // The main window again, its status bar now telling what the last
        // window loaded.
        QVERIFY(!m_form->statusText(3).isEmpty());
        checkControlNames(m_form.get());
    }

    // The same for the dialogs the windows and menus open.
    void everyDialogControlIsNamed_data()
    {
        QTest::addColumn<int>("dialog");
        // Each row's index selects the factory at the same position in make[], so the two lists
        // must stay the same length and in the same order.
        const char *names[] = {"Alarm",          "Alarm aus",     "Belichtung", "Handablüftung",
                               "Sondertemperaturen", "Information", "Dünger",   "Jetzt gießen",
                               "Jetzt sprühen",  "Detailinformation", "Druckvorschau", "Optionen",
                               "Einstellungen vergleichen"};
        for (int i = 0; i < int(std::size(names)); ++i)
            QTest::newRow(names[i]) << i;
    }
    void everyDialogControlIsNamed()
    {
        QFETCH(int, dialog);
        // The print job is captured by reference; it is declared before the window, so the window
        // is destroyed first and never outlives the job.
        PrintJob job;
        job.Title = QStringLiteral("Test");
        // Gives the print preview one line to show.
        job.Lines = {QStringLiteral("|NZeile")};
        const std::function<QWidget *()> make[] = {
                [] { return new TAlarmForm; },      [] { return new TAlarmStopForm; },
                [] { return new TBelichtungForm(1); }, [] { return new THandForm; },
                [] { return new TSonderForm(1); },  [] { return new TInfoForm; },
                [] { return new TDuengerForm; },    [] { return new TGiessForm2; },
                [] { return new TSpruehForm2; },    [] { return new TTemperaturForm2; },
                [&job] { return new TPrintForm(job); },
                [] { return new TOptionForm; },
                [] {
                    SettingsComparison comparison;
                    // One difference row gives the comparison dialog a filled table to check.
                    comparison.differences.push_back({"Häuser", "Haus 1", "Heiztemperatur Tag °C", "18,0", "19,0"});
                    return new TVergleichForm(comparison, QStringLiteral("Sicherung"), QStringLiteral("Jetzt"));
                },
        };
        const std::unique_ptr<QWidget> window(make[dialog]());
        // Shown first, because checkAccessibleTree() skips invisible children and would pass an
        // unshown dialog without looking.
        window->show();
        checkControlNames(window.get());
    }

    void windowsOpenedTogetherLoadOneAfterTheOther()
    {
        TCommForm progress;
        SetTransferUi(&progress);
        ScriptedMessages boxes;
        // OpenView() is called three times with no event processing in between, so all three
        // windows open in the same turn of the event loop.
        m_form->OpenView(View::Wetterstation);
        m_form->OpenView(View::Heizkessel);
        m_form->OpenView(View::Haeuser);
        // Which of the waiting windows gets the line next is not fixed (each
        // tries again when the transfer before has closed); all of them load.
        auto *boilers = static_cast<TKesselForm *>(m_form->childWindow(View::Heizkessel));
        // Waits for both loads and both curve sets and for the line to be free, whichever window
        // gets the line next.
        QTRY_VERIFY(houses() && houses()->isLoaded(0) && HouseCurve(1).loaded() && boilers->isLoaded(0)
                    && BoilerCurves(1).loaded() && !TransferActive());
        QVERIFY(weather()->isLoaded(0));
        QVERIFY(WeatherCurves().loaded());
        // Loading in the shared line raises no message box at all.
        QVERIFY(boxes.shown().isEmpty());
        SetTransferUi(&m_ui);
    }

    // With the real progress dialog, which disables every window for the
    // transfer: afterwards the page that was active is active again, with
    // the keyboard where it was, so the tool bar stays bound to it.
    void activePageStaysAfterItsTransfers()
    {
        TCommForm progress;
        SetTransferUi(&progress);
        open(View::Temperaturen);
        open(View::Haeuser);
        // The subwindow is kept so each check below compares against the very same window, not one
        // built again.
        QMdiSubWindow *window = m_form->mdiArea()->currentSubWindow();
        QCOMPARE(window->widget(), houses());
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QLineEdit *field = houses()->edit(QStringLiteral("Edit77"));
        field->setFocus();
        QTRY_VERIFY(houses()->isAncestorOf(QApplication::focusWidget()));

        // A load through the real progress dialog must leave the same subwindow current and give
        // the field its focus back.
        houses()->Laden1Click();
        QCOMPARE(m_form->mdiArea()->currentSubWindow(), window);
        QTRY_VERIFY(houses()->isAncestorOf(QApplication::focusWidget()));

        field->setText(QStringLiteral("3,0"));
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ignore, QStringLiteral("Belichtung und Verdunklung gleichzeitig aktiv!\nHaus 1"));
        // The transfer must report Done; Ignore on the lighting warning lets it go through.
        QCOMPARE(houses()->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(m_form->mdiArea()->currentSubWindow(), window);
        QTRY_VERIFY(houses()->isAncestorOf(QApplication::focusWidget()));

        // Unit 1 is the second house; changing the unit loads it, the third transfer checked here.
        houses()->selectUnit(1); // loads the second house
        QCOMPARE(m_form->mdiArea()->currentSubWindow(), window);
        // QTRY is used because focus comes back only after the progress dialog has closed.
        QTRY_VERIFY(houses()->isAncestorOf(QApplication::focusWidget()));
        SetTransferUi(&m_ui);
    }

    // A dialog that loads while it is being shown stays in front of the
    // main window; when it closes, the page that was active has the keyboard
    // again.
    void alarmDialogStaysInFront()
    {
        TCommForm progress;
        SetTransferUi(&progress);
        open(View::Temperaturen);
        open(View::Haeuser);
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        houses()->edit(QStringLiteral("Edit77"))->setFocus();
        QTRY_VERIFY(houses()->isAncestorOf(QApplication::focusWidget()));
        // Once the dialog has loaded and a window is active, see which one,
        // then close the dialog.
        QWidget *dialog = nullptr;
        // Set by the watcher: the modal dialog and the window active while it was shown.
        QWidget *active = nullptr;
        // Counts watcher ticks spent with no active window; at 10 ms each, 300 ticks allow about
        // three seconds.
        int ticks = 0;
        QTimer watch;
        watch.setInterval(10);
        // The timer keeps firing while the alarm dialog is open, so the dialog is inspected and
        // closed from inside its own event loop.
        connect(&watch, &QTimer::timeout, this, [&] {
            dialog = QApplication::activeModalWidget();
            // Waits until a modal widget exists, no transfer runs and the widget is visible, that
            // is until its load has finished.
            if (!dialog || TransferActive() || !dialog->isVisible())
                return;
            active = QApplication::activeWindow();
            // With no active window yet, it tries again; after 300 ticks it closes anyway with
            // active left null, and the comparison below fails.
            if (!active && ++ticks < 300)
                return;
            watch.stop();
            // The modal widget is cast to QDialog to close it with reject().
            static_cast<QDialog *>(dialog)->reject();
        });
        watch.start();
        m_form->OpenView(View::Alarm);
        // OpenView() has returned, and the dialog the watcher saw must have existed.
        QVERIFY(dialog);
        // The dialog, not the main window, must have been active once it had loaded.
        QCOMPARE(active, dialog);
        // The main window is active again (a window manager hands it back).
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QTRY_VERIFY(houses()->isAncestorOf(QApplication::focusWidget()));
        // Closing the dialog leaves the houses page current in the MDI area.
        QCOMPARE(m_form->mdiArea()->currentSubWindow()->widget(), houses());
        SetTransferUi(&m_ui);
    }
};

QTEST_MAIN(TestShellPages)
#include "tst_shellpages.moc"
