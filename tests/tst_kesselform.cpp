// The boiler window on the demo controller and on larger plants: what it
// loads, shows and writes, the program list and its rules, the outside
// limit's "Heiztemp.", the stage powers of old controllers, the plant's
// switch byte shared with the ring-line window, the day graph with its
// measuring cursor, its catch-up and reload, and the printout.
#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "common/widgets/EditBindings.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "pages/DayCurveView.h"
#include "pages/PageClock.h"
#include "pages/Records.h"
#include "pages/plant/KesselData.h"
#include "pages/plant/KesselUnit.h"
#include "pages/plant/RingUnit.h"
#include "support/Addresses.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/PageTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDateTime DemoClock(QDate(2008, 6, 20), QTime(13, 48, 25));

// Builds a mouse event at height 10 and the given x, which may lie left of or past the widget to
// imitate a captured mouse. Only the press and the release report the left button as their
// trigger; the buttons argument is the state held during the event.
void sendMouse(QWidget &widget, QEvent::Type type, int x, Qt::MouseButtons buttons = Qt::LeftButton)
{
    const QPointF position(x, 10);
    // Qt expects a move event to carry NoButton as its triggering button, so the left button is
    // named only for press and release.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // The global position is derived from the same local point, so a handler that reads either one
    // sees the same spot.
    QMouseEvent event(type, position, widget.mapToGlobal(position), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// The reads of a recording, as kind and address, without the clock's block.
QList<QPair<char, int>> reads(const RecordingBackend &recorder)
{
    QList<QPair<char, int>> result;
    for (const RecordingBackend::Access &a : recorder.accesses()) {
        if (a.kind == 'B' || a.kind == 'I' || a.kind == 'L')
            result.append({a.kind, a.address});
    }
    return result;
}

} // namespace

// Each test opens a fresh form on a freshly started demo controller. m_ui receives the progress
// maximum and text of every load and transfer, and the page clock is a lambda over m_now, so tests
// move time by changing m_now.
class TestKesselForm : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    // Owned here and released by DiscardWindow in cleanup(); open() replaces any earlier form.
    std::unique_ptr<TKesselForm> m_form;
    // Page time read through the lambda set in init(); the refresh tests add RefreshMinutes plus
    // one second so Timer1Timer acts instead of waiting.
    QDateTime m_now;

    void open(QSize size = {1000, 900}) { m_form = ShowWindow<TKesselForm>(size); }
    QLineEdit *edit(const char *name) { return m_form->edit(QLatin1String(name)); }
    QString text(const char *name) { return edit(name)->text(); }
    // Static texts are addressed by number; an empty text means the line does not apply to the
    // configuration, e.g. 15 without a heating-system sensor.
    QString status(int number) { return m_form->staticText(number)->text(); }
    // Yields null if the named field is not a QCheckBox, so a wrong name fails at the first use.
    QCheckBox *check(const char *name) { return qobject_cast<QCheckBox *>(m_form->field(QLatin1String(name))); }
    QComboBox *programs() { return m_form->combo(QStringLiteral("ComboBox1")); }
    // Item texts in list order, so an index into the result is a program position in the combo
    // box.
    QStringList programItems()
    {
        QStringList items;
        for (int i = 0; i < programs()->count(); ++i)
            items << programs()->itemText(i);
        return items;
    }

private slots:
    void initTestCase()
    {
        // Registering the type lets DayCurveView::Selection travel through queued connections and
        // QVariant, once for the whole run.
        qRegisterMetaType<DayCurveView::Selection>();
        // m_ui is handed over here, which is why the tests can read the progress maximum and text
        // the form reports.
        PrepareQuickLink(&m_ui);
    }
    void init()
    {
        // The records are reset before the controller starts, so values written or loaded by an
        // earlier test are not seen by the next one.
        ResetRecords();
        StartDemoController();
        m_now = QDateTime(QDate(2024, 1, 1), QTime(12, 0));
        SetPageClock([this] { return m_now; });
    }
    // The window goes first, so nothing it does on closing runs against a stopped controller or a
    // removed page clock.
    void cleanup()
    {
        DiscardWindow(m_form);
        SetPageClock({});
        StopDemoController();
    }

    void demoBoiler1LoadsAndShows()
    {
        // With the curve load off, the load reads values only: 33 is the progress maximum here,
        // against 49 in graphLoadAndCursor where the curves are read too.
        AutoLoadCurve = false;
        ScopedRecorder recorder;
        open();
        QCOMPARE(m_ui.maximum, 33);
        QCOMPARE(m_ui.text, QStringLiteral("Daten Heizkessel 1 laden..."));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Heizkessel 1"));
        QCOMPARE(m_form->tabControl()->count(), 2);
        QCOMPARE(m_form->tabControl()->tabText(1), QStringLiteral("Heizkessel 2"));

        // Numbers use a decimal comma and each status line ends with two spaces; an exact
        // comparison catches any change of either.
        QCOMPARE(status(1), QStringLiteral("Solltemp. 0,0 °C  "));
        QCOMPARE(status(2), QStringLiteral("Vorlauf 92,9 °C  "));
        QCOMPARE(status(3), QStringLiteral("Rücklauf 81,7 °C  "));
        QCOMPARE(status(4), QStringLiteral("Kessel aus  "));
        QCOMPARE(status(16), QStringLiteral("Schieber 0 %  "));
        QCOMPARE(status(15), QString()); // no heating-system sensor
        QCOMPARE(text("Edit19"), QStringLiteral("Kohlekessel"));

        // An on/off boiler offers two programs; its program 1 is "Kessel ein".
        QCOMPARE(programItems(), (QStringList{"Kessel aus", "Kessel ein"}));
        QCOMPARE(programs()->currentText(), QStringLiteral("Kessel ein"));
        QCOMPARE(text("Edit1"), QStringLiteral("Heiztemp."));
        QCOMPARE(text("Edit2"), QStringLiteral("0"));
        QCOMPARE(text("Edit3"), QStringLiteral("50"));
        QCOMPARE(text("Edit4"), QStringLiteral("100"));
        QCOMPARE(text("Edit5"), QStringLiteral("40,0"));
        QCOMPARE(text("Edit20"), QStringLiteral("30"));
        QCOMPARE(text("Edit21"), QString()); // optimisation: type "O" only
        QVERIFY(!edit("Edit21")->isEnabled());
        QVERIFY(check("CheckBox1")->isChecked());  // bit 2
        QVERIFY(!check("CheckBox2")->isChecked()); // bit 3
        QVERIFY(check("CheckBox4")->isChecked());  // bit 5

        // The controller's order: status, settings, the plant's values, the
        // heating system, the clock.
        const QList<QPair<char, int>> expected = {
            {'I', GlobalEntry(426)}, {'I', GlobalEntry(396)}, {'B', GlobalEntry(466)}, {'I', GlobalEntry(397)},
            {'B', GlobalEntry(467)}, {'B', GlobalEntry(427)}, {'I', GlobalEntry(435)}, {'B', GlobalEntry(398)},
            {'B', GlobalEntry(399)}, {'I', GlobalEntry(400)}, {'I', GlobalEntry(401)}, {'I', GlobalEntry(402)},
            {'B', GlobalEntry(403)}, {'B', GlobalEntry(404)}, {'B', GlobalEntry(405)}, {'B', GlobalEntry(406)},
            {'B', GlobalEntry(407)}, {'B', GlobalEntry(408)}, {'I', GlobalEntry(436)}, {'B', GlobalEntry(433)},
            {'B', GlobalEntry(409)}, {'B', GlobalEntry(410)}, {'B', GlobalEntry(411)}, {'B', GlobalEntry(412)},
            {'B', GlobalEntry(413)}, {'B', GlobalEntry(415)}, {'B', GlobalEntry(416)}, {'B', GlobalEntry(414)},
            {'B', GlobalEntry(418)}, {'B', GlobalEntry(431)}, {'I', GlobalEntry(432)}, {'I', GlobalEntry(434)}};
        // The order is compared as well as the set: the list holds 32 reads, and it is not
        // ascending by address (436 comes after 408, 414 after 416).
        QCOMPARE(reads(recorder.recorder()), expected);
        QVERIFY(m_form->sharedValuesLoaded());

        // A second load leaves the plant's values (read until the next transfer).
        recorder->clear();
        // The second load makes two reads fewer, and the plant switch byte 418 is not among them,
        // because sharedValuesLoaded() stays set until a transfer clears it.
        m_form->Laden1Click();
        QCOMPARE(reads(recorder.recorder()).size(), expected.size() - 2);
        QVERIFY(!reads(recorder.recorder()).contains(qMakePair('B', GlobalEntry(418))));
    }

    // The type travels as an int holding the character code that goes into BoilerMatrix.
    void programListByBoilerType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("demo O") << int('O') << 10 << "Optimierung mit Absenkung";
        // An empty shown text means the stored program is missing from the list, so the combo box
        // has no current item.
        QTest::newRow("N offers eight") << int('N') << 8 << ""; // program 9 is not offered
        QTest::newRow("F offers two") << int('F') << 2 << "";
    }
    void programListByBoilerType()
    {
        QFETCH(int, type);
        QFETCH(int, count);
        QFETCH(QString, shown);
        // Index 1 belongs to the second boiler, the one that selectUnit(1) shows; index 0 is
        // boiler 1 in programRules.
        ControllerConfig.BoilerMatrix[1] = quint8(type);
        open();
        m_form->selectUnit(1);
        QCOMPARE(programs()->count(), count);
        QCOMPARE(programs()->currentText(), shown);
        // QStringList::value(2) gives an empty string past the end, so two-item lists expect
        // nothing at position 2.
        QCOMPARE(programItems().value(2), count > 2 ? QStringLiteral("Kesel bei Heizung ein") : QString());
        // Only the rows where the stored program is missing from the list go on to the transfer
        // check.
        if (!shown.isEmpty())
            return;
        // A code the list lacks cannot be read back.
        ScriptedMessages boxes;
        // The transfer stops at this box before writing anything; pending() of 0 proves the box
        // was really shown.
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Auswahl fehlt !"));
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Aborted);
        QCOMPARE(boxes.pending(), 0);
    }

    // The rows show the byte as the temperature plus 30, with 0 standing for the word: 5 gives 35,
    // 30 gives 60, -2 gives 28. -30 also gives 0 and so reads back as the word, 40 is clamped to
    // 30, and -2,5 rounds half to even, to -2.
    void outsideLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("shown");
        QTest::newRow("5 °C") << "5" << 35 << "5,0";
        QTest::newRow("40 clamped to 30") << "40" << 60 << "30,0";
        QTest::newRow("the word") << "Heiztemp." << 0 << "Heiztemp.";
        QTest::newRow("-30 is the word") << "-30" << 0 << "Heiztemp.";
        QTest::newRow("-2,5 rounds to even") << "-2,5" << 28 << "-2,0";
    }
    void outsideLimit()
    {
        QFETCH(QString, typed);
        QFETCH(int, written);
        QFETCH(QString, shown);
        // With MarkErrors off the clamped row is expected to transfer as Done with 30 °C instead
        // of being stopped.
        MarkErrors = false;
        open();
        // Index 1 is "Kessel ein" on the on/off boiler 1, as demoBoiler1LoadsAndShows shows.
        programs()->setCurrentIndex(1);
        edit("Edit1")->setText(typed);
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(ControllerImage->byte(GlobalEntry(399)), quint8(written));
        // After the transfer the field shows the value as written: a clamped or rounded entry is
        // replaced, and a 0 byte brings back the word.
        QCOMPARE(text("Edit1"), shown);
    }

    void heatingButtonFillsTheWord()
    {
        open();
        // "Heiztemp." only with an automatic program.
        QVERIFY(!m_form->button(QStringLiteral("Button1"))->isEnabled());
        m_form->selectUnit(1);
        programs()->setCurrentIndex(4); // "Kessel Automatik"
        QVERIFY(edit("Edit1")->isEnabled());
        QVERIFY(m_form->button(QStringLiteral("Button1"))->isEnabled());
        edit("Edit1")->setText(QStringLiteral("12"));
        m_form->button(QStringLiteral("Button1"))->click();
        QCOMPARE(text("Edit1"), QStringLiteral("Heiztemp."));
        // Filling in the word counts as an edit of tab 1, so a later transfer would send it.
        QVERIFY(m_form->isChanged(1));
    }

    // Version 60 writes a word ('i') clamped at 25000. Version 45 writes a byte ('b') in tens of
    // kW: 1234 becomes 123 by dropping the remainder, and 3000 is clamped to 2500 and written as
    // 250.
    void stagePowers_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<char>("kind");
        QTest::addColumn<int>("written");
        QTest::newRow("version 60: words") << 60 << "1234" << 'i' << 1234;
        QTest::newRow("version 60: up to 25000") << 60 << "30000" << 'i' << 25000;
        QTest::newRow("version 45: tens of kW") << 45 << "1234" << 'b' << 123;
        QTest::newRow("version 45: up to 2500") << 45 << "3000" << 'b' << 250;
    }
    void stagePowers()
    {
        QFETCH(int, version);
        QFETCH(QString, typed);
        QFETCH(char, kind);
        QFETCH(int, written);
        ControllerConfig.ControllerVersion = version;
        ControllerImage->setByte(GlobalEntry(400), 5); // 50 kW on an old controller
        MarkErrors = false;
        open();
        // Only the old byte form is checked on display: byte 5 times 10 gives the "50" shown.
        if (version < 50)
            QCOMPARE(text("Edit2"), QStringLiteral("50"));
        edit("Edit2")->setText(typed);
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        const QList<RecordingBackend::Access> writes = recorder->writes();
        // The writes start with entries 398 and 399, so index 2 is the first stage power.
        QVERIFY(writes.size() >= 3);
        QCOMPARE(writes[2].kind, kind);
        // ArrayElement takes the entry, the boiler number and the element size: one byte on old
        // controllers, two otherwise.
        QCOMPARE(writes[2].address, ArrayElement(400, 1, version < 50 ? 1 : 2));
        QCOMPARE(int(writes[2].value), written);
    }

    void transferWritesInOrderAndOnlyItsOwnBits()
    {
        // PlantFlags 0b00100111 in the controller: ring bits 0, 1 and the
        // boiler bits 2 and 5. "Energieschirme anhalten" ticked on the page.
        open();
        QCOMPARE(ControllerImage->byte(GlobalEntry(418)), quint8(0b00100111));
        // CheckBox2 is bit 3 (see demoBoiler1LoadsAndShows), so the expected byte is 0b00100111
        // with bit 3 added, 0b00101111.
        check("CheckBox2")->setChecked(true);
        QVERIFY(m_form->isChanged(0));
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // 22 equals the number of writes listed below; ownNameStaysInTheProgram expects the same
        // count.
        QCOMPARE(m_ui.maximum, 22);
        QCOMPARE(m_ui.text, QStringLiteral("Daten Heizkessel 1 übertragen..."));
        QCOMPARE(ControllerImage->byte(GlobalEntry(418)), quint8(0b00101111));

        QList<int> addresses;
        for (const RecordingBackend::Access &a : recorder->writes())
            addresses << a.address;
        // The writes follow the form's own order, not the addresses: 436 and 433 come before 409,
        // 414 after 416, and PlantFlags comes last. The stage powers use two-byte elements on the
        // demo controller.
        const QList<int> expected = {GlobalEntry(398), GlobalEntry(399), ArrayElement(400, 1, 2),
                                     ArrayElement(401, 1, 2), ArrayElement(402, 1, 2), GlobalEntry(403),
                                     GlobalEntry(404), GlobalEntry(405), GlobalEntry(406), GlobalEntry(407),
                                     GlobalEntry(408), GlobalEntry(436), GlobalEntry(433), GlobalEntry(409),
                                     GlobalEntry(410), GlobalEntry(411), GlobalEntry(412), GlobalEntry(413),
                                     GlobalEntry(415), GlobalEntry(416), GlobalEntry(414), GlobalEntry(418)};
        QCOMPARE(addresses, expected);
        // The byte is read from the controller just before it is written.
        const QList<RecordingBackend::Access> all = recorder->accesses();
        // The read must come right before the write, so that bits changed by another window
        // between load and transfer are kept.
        const auto write = std::find_if(all.begin(), all.end(),
                                        [](const auto &a) { return a.kind == 'b' && a.address == GlobalEntry(418); });
        QCOMPARE((write - 1)->kind, 'B');
        QCOMPARE((write - 1)->address, GlobalEntry(418));
        // The tab is clean after the transfer, and the cleared flag makes the next load read the
        // plant values again.
        QVERIFY(!m_form->isChanged(0));
        QVERIFY(!m_form->sharedValuesLoaded());
    }

    // Both windows write PlantFlags back by read-modify-write of their own
    // bits; unsent changes of the other window's bits survive either
    // window's load and transfer.
    void plantFlagsSharedWithTheRingLines()
    {
        open();
        // Visiting both tabs loads both boilers before the shared byte is edited.
        m_form->selectUnit(1); // both boilers loaded
        m_form->selectUnit(0);

        // A boiler switch changed and read back (not sent); a new ring-line
        // window reads PlantFlags: its load takes only the ring's bits.
        check("CheckBox3")->setChecked(true); // bit 4
        m_form->selectUnit(1);
        auto ring = ShowWindow<TRingForm>({900, 700});
        // The ring window loads on opening and takes only bits 0 and 1 from the byte, so the
        // boiler's unsent bit 4 is not touched.
        QVERIFY(ring->isLoaded(0) && ring->sharedValuesLoaded());
        m_form->Laden1Click(); // boiler 2 again: shows the plant copy
        // The reload of boiler 2 keeps the unsent bit 4 from the plant copy instead of the
        // controller's 0.
        QVERIFY(check("CheckBox3")->isChecked());
        m_form->selectUnit(0);

        // Unsent on both pages: the ring's bit 0 off, the boiler's bit 3 on.
        auto *daily = qobject_cast<QCheckBox *>(ring->field(QStringLiteral("CheckBox1")));
        QVERIFY(daily->isChecked());
        daily->setChecked(false);
        check("CheckBox2")->setChecked(true);
        // Bit 6 set in the controller meanwhile: a boiler bit, written as shown.
        ControllerImage->setByte(GlobalEntry(418), quint8(ControllerImage->byte(GlobalEntry(418)) | 0x40));

        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // The boiler transfer reads 0b01100111, keeps the ring bits 0 and 1 as read, and writes
        // its bits 2 to 6 as shown (2, 3, 4, 5 on, 6 off), giving 0b00111111.
        QCOMPARE(ControllerImage->byte(GlobalEntry(418)), quint8(0b00111111));
        QCOMPARE(ring->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // The ring transfer then reads 0b00111111 and writes only its own bits: bit 0 off, bit 1
        // kept on, giving 0b00111110.
        QCOMPARE(ControllerImage->byte(GlobalEntry(418)), quint8(0b00111110));
        QVERIFY(!ring->sharedValuesLoaded());
        QVERIFY(!m_form->sharedValuesLoaded());
        DiscardWindow(ring);
    }

    // After a transfer the next load reads the plant values again, but not
    // while another boiler's tab holds an unsent change of them.
    void unsentPlantSwitchSurvivesTheNextBoilersLoad()
    {
        open();
        // After this transfer the plant values would be read again by the next load.
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QVERIFY(!m_form->sharedValuesLoaded());
        check("CheckBox3")->setChecked(true); // bit 4, not sent
        // Loading boiler 2 must not read the plant values now, or the unsent bit 4 on the page
        // would be lost.
        m_form->selectUnit(1);                // boiler 2 loads
        QVERIFY(m_form->isLoaded(1));
        QVERIFY(check("CheckBox3")->isChecked());
        QVERIFY(m_form->isChanged(0));
        // Sent from tab 1, the transfer still carries tab 0's plant switch, because the byte is
        // shared by all boilers.
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QVERIFY(ControllerImage->byte(GlobalEntry(418)) & 0x10);
    }

    void programRules()
    {
        // BoilerMatrix index 0 is boiler 1, so the page shows the eight programs of type 'N'.
        ControllerConfig.BoilerMatrix[0] = 'N'; // boiler 1 with automatic programs
        open();
        auto enabled = [this](const char *name) { return m_form->field(QLatin1String(name))->isEnabled(); };
        // "Kessel aus": the stages and the protective functions rest.
        programs()->setCurrentIndex(0);
        // QVERIFY2 prints the field name, so a failure names the field that stayed enabled.
        for (const char *name : {"Edit3", "Edit5", "Edit9", "Edit11", "Edit13", "Edit17", "Edit18", "CheckBox1"})
            QVERIFY2(!enabled(name), name);
        QVERIFY(!enabled("Edit1"));
        QVERIFY(!enabled("Edit2"));

        programs()->setCurrentIndex(6); // "Folgekessel"
        QVERIFY(enabled("Edit2"));
        QVERIFY(!enabled("Edit15"));
        QVERIFY(enabled("Edit5"));
        QVERIFY(enabled("Edit13"));
        // Which fields a program enables also depends on the boiler's configuration rows, not only
        // on the program.
        QVERIFY(!enabled("Edit3")); // no second stage configured
        QVERIFY(!enabled("Edit6")); // no limits configured

        // "Kessel Automatik" allows the follow-on threshold only while
        // another boiler's program is a follow-on one.
        programs()->setCurrentIndex(4);
        QVERIFY(enabled("Edit1"));
        QVERIFY(!enabled("Edit2"));
        QVERIFY(!enabled("Edit15"));
        // Program 7 stored for BoilerRecord(2) counts as a follow-on program here.
        BoilerRecord(2).at(BoilerProgram) = 7;
        // Moving to 5 and back to 4 makes the rules run again; setting the index already shown
        // would emit no change signal.
        programs()->setCurrentIndex(5);
        programs()->setCurrentIndex(4);
        QVERIFY(enabled("Edit15"));
        // With version 49 set, index 5 leaves Edit15 and Edit18 disabled as well.
        ControllerConfig.ControllerVersion = 49;
        programs()->setCurrentIndex(5);
        QVERIFY(!enabled("Edit15"));
        QVERIFY(!enabled("Edit18"));
    }

    void optimisationFieldsOfTypeO()
    {
        open();
        // Boiler 2 of the demo controller is type 'O', the only type with the optimisation fields.
        m_form->selectUnit(1);
        QCOMPARE(text("Edit21"), QStringLiteral("Auto"));
        QVERIFY(edit("Edit21")->isEnabled());
        QVERIFY(check("CheckBox5")->isEnabled());
        // The optimisation fields are enabled only with certain programs; index 4 disables both
        // again.
        programs()->setCurrentIndex(4);
        QVERIFY(!edit("Edit21")->isEnabled());
        QVERIFY(!check("CheckBox5")->isEnabled());
        // "Auto" beside the base temperature only with limits.
        QVERIFY(m_form->button(QStringLiteral("Button5"))->isHidden());
    }

    void dependentStagePowers()
    {
        // With MarkDependent on, fields whose value follows from another field are painted in
        // DependentColor.
        MarkDependent = true;
        ControllerConfig.BoilerMatrix[0] = 'N';
        // Rows are five bytes wide and the column is the boiler, so row 4, column 0 configures
        // boiler 1.
        ControllerConfig.BoilerMatrix[4 * 5] = 1; // stage 2
        open();
        programs()->setCurrentIndex(6);
        edit("Edit2")->setText(QStringLiteral("60"));
        QCOMPARE(FieldColor(edit("Edit3")), DependentColor);
        // Edit4 stays disabled because no third stage is configured, and a disabled field is not
        // painted.
        QVERIFY(FieldColor(edit("Edit4")) != DependentColor); // disabled: no third stage
        edit("Edit13")->setText(QStringLiteral("45"));
        QCOMPARE(FieldColor(edit("Edit14")), DependentColor);
    }

    // The stage byte alone does not fix the text. With a shut-off valve the line says "am Netz" or
    // "bereit", without one it names only the stage, and a one-stage boiler says "Kessel" instead
    // of a stage number.
    void statusLinesByConfiguration_data()
    {
        QTest::addColumn<int>("stages");
        QTest::addColumn<int>("valve");
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("line");
        QTest::newRow("stages, on the net") << 1 << 1 << 6 << "Stufe 2 am Netz  ";
        QTest::newRow("stages, ready") << 1 << 1 << 2 << "Stufe 2 bereit  ";
        QTest::newRow("stages, no valve") << 1 << 0 << 3 << "Stufe 3  ";
        QTest::newRow("one stage, no valve") << 0 << 0 << 1 << "Kessel ein  ";
        QTest::newRow("one stage, on the net") << 0 << 1 << 5 << "Kessel am Netz  ";
        QTest::newRow("one stage, ready") << 0 << 1 << 1 << "Kessel bereit  ";
        QTest::newRow("off") << 1 << 1 << 4 << "Kessel aus  ";
    }
    void statusLinesByConfiguration()
    {
        QFETCH(int, stages);
        QFETCH(int, valve);
        QFETCH(int, stage);
        QFETCH(QString, line);
        // Row times five with no offset is column 0, so only boiler 1 is configured.
        ControllerConfig.BoilerMatrix[BoilerStage2Row * 5] = quint8(stages);
        ControllerConfig.BoilerMatrix[BoilerShutoffValveRow * 5] = quint8(valve);
        ControllerImage->setByte(GlobalEntry(427), quint8(stage));
        open();
        QCOMPARE(status(4), line);
        // The valve line exists only when a valve is configured.
        QCOMPARE(status(16), valve ? QStringLiteral("Schieber 0 %  ") : QString());
    }

    void heatingSystemAndFaults()
    {
        ControllerConfig.BoilerMatrix[HeatingSystemSensorByte] = 1;
        ControllerImage->setByte(GlobalEntry(466), 1);
        // The valve position in the demo is derived from entry 436; a run time of 0 gives -1 %
        // instead of a division error.
        ControllerImage->setWord(GlobalEntry(436), 0); // a valve run time of 0 shows -1 %
        open();
        // Byte 466 set to 1 replaces the supply reading with the sensor fault text.
        QCOMPARE(status(2), QStringLiteral("Vorl.Fühler defekt  "));
        QCOMPARE(status(15), QStringLiteral(" Heizungssystem Soll 50,0°C,  Ist 45,0°C"));
        QCOMPARE(status(16), QStringLiteral("Schieber -1 %  "));
        ControllerImage->setByte(GlobalEntry(431), 1);
        // The fault byte 431 is taken in only by a new load, hence Laden1Click.
        m_form->Laden1Click();
        QCOMPARE(status(15), QStringLiteral(" Temperaturfühler Heizungssystem defekt"));
    }

    // Four boilers: the third one's values lie two bytes or four bytes past
    // the first one's.
    void fourBoilers()
    {
        // Entries are indexed by boiler number, so the third boiler's values are placed with index
        // 3.
        ControllerConfig.BoilerCount = 4;
        ControllerConfig.BoilerMatrix[2] = 'N';
        // 655 in tenths of a degree shows as "65,5".
        ControllerImage->setWord(ArrayElement(396, 3, 2), 655);
        ControllerImage->setByte(ArrayElement(398, 3), 6);
        ControllerImage->setWord(ArrayElement(401, 3, 2), 400);
        open();
        QCOMPARE(m_form->tabControl()->count(), 4);
        ScopedRecorder recorder;
        m_form->selectUnit(2);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Heizkessel 3"));
        QCOMPARE(status(2), QStringLiteral("Vorlauf 65,5 °C  "));
        QCOMPARE(programs()->currentText(), QStringLiteral("Folgekessel"));
        QCOMPARE(text("Edit3"), QStringLiteral("400"));
        // Its curves: 288 bytes per boiler.
        bool curveRead = false;
        for (const RecordingBackend::Access &a : recorder->accesses())
            curveRead = curveRead || (a.kind == 'A' && a.address == VarAddress(428) + 2 * 288);
        QVERIFY(curveRead);
        edit("Edit3")->setText(QStringLiteral("450"));
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(ControllerImage->word(ArrayElement(401, 3, 2)), quint16(450));
        // Boiler 1's element keeps its 50, which proves the write went to boiler 3's element only.
        QCOMPARE(ControllerImage->word(ArrayElement(401, 1, 2)), quint16(50));
    }

    void graphLoadAndCursor()
    {
        open({1000, 900});
        DayCurveView *graph = m_form->graph();
        QVERIFY(BoilerCurves(1).loaded());
        QVERIFY(graph->isVisible());
        // 49 replaces the 33 of a values-only load because the curve blocks count toward the
        // progress.
        QCOMPARE(m_ui.maximum, 49);
        QCOMPARE(m_ui.text, QStringLiteral("Grafik Heizkessel 1 laden..."));
        // A day has 288 five-minute slots (288 * 5 = 1440 minutes); slot 165 is 13:45, the slot of
        // the demo clock's 13:48:25.
        QCOMPARE(BoilerCurves(1).value(DayCurveLayouts::BoilerSupply, 165), 93.0);

        // Moving reads out the slot under the pointer, also while the mouse
        // is captured left or right of the picture.
        sendMouse(*graph, QEvent::MouseMove, 0, Qt::NoButton);
        QCOMPARE(status(5), DayCurveTexts::TemperatureAt(BoilerCurves(1).value(0, 0), 0));
        QVERIFY(status(5).endsWith(QStringLiteral(" °C  um  00:00  ")));
        // Status 5 reads out the supply curve and status 10 the return curve, both at the same
        // slot.
        QVERIFY(status(10).endsWith(QStringLiteral(" °C  um  00:00  ")));
        sendMouse(*graph, QEvent::MouseMove, 2000, Qt::NoButton);
        QVERIFY(status(5).endsWith(QStringLiteral("um  23:55  ")));

        // A short drag: no statistics.
        sendMouse(*graph, QEvent::MouseButtonPress, 100);
        sendMouse(*graph, QEvent::MouseMove, 102);
        sendMouse(*graph, QEvent::MouseButtonRelease, 102, Qt::NoButton);
        QCOMPARE(status(6), QString());
        QCOMPARE(status(5), DayCurveTexts::TemperatureAt(BoilerCurves(1).value(0, SlotAtX(102, 505)), SlotAtX(102, 505)));

        // Across the whole picture, and beyond it on both sides.
        sendMouse(*graph, QEvent::MouseButtonPress, -50);
        for (int number = 5; number <= 14; ++number)
            QCOMPARE(status(number), QString());
        sendMouse(*graph, QEvent::MouseMove, 700);
        sendMouse(*graph, QEvent::MouseButtonRelease, 700, Qt::NoButton);
        // The drag from -50 to 700 covers every slot, so the statistics span all 288 values, slots
        // 0 to 287.
        const CurveStats supply = BoilerCurves(1).stats(0, 0, 287, 1000, -1000);
        QCOMPARE(supply.count, 288);
        QCOMPARE(status(6), QStringLiteral("Minimum %1 °C  ").arg(FormatReal(supply.minimum, 1)));
        QCOMPARE(status(7), QStringLiteral("Maximum 93,0 °C  "));
        QCOMPARE(status(8), QStringLiteral("Mittel %1 °C  ").arg(FormatReal(supply.mean(), 1)));
        QCOMPARE(status(9), QStringLiteral("Schwankung %1 °C  ").arg(FormatReal(supply.spread(), 1)));
        QVERIFY(status(11).startsWith(QStringLiteral("Minimum ")));
        QCOMPARE(status(12), QStringLiteral("Maximum 82,0 °C  "));

        SavePicture(m_form.get(), QStringLiteral("kessel.png"));
    }

    void boilerWithoutSensorsHasNoGraph()
    {
        ControllerConfig.BoilerMatrix[BoilerSupplySensorRow * 5] = 0;
        ControllerConfig.BoilerMatrix[BoilerReturnSensorRow * 5] = 0;
        ScopedRecorder recorder;
        open();
        bool blockRead = false;
        for (const RecordingBackend::Access &a : recorder->accesses())
            blockRead = blockRead || (a.kind == 'A' && a.address != ControllerClockAddress());
        QVERIFY(!blockRead);
        QVERIFY(m_form->graph()->isHidden());
        QCOMPARE(status(2), QString());
        // Without sensors no protective function exists.
        QVERIFY(!edit("Edit13")->isEnabled());
        QVERIFY(!check("CheckBox1")->isEnabled());
    }

    // The refresh keeps the curves current slot by slot while they are less
    // than two hours behind, and loads them in full after a longer gap.
    void refreshCatchesUpOrReloads_data()
    {
        // With the demo clock at 13:48:25 the last slot read is 165. 30 minutes later it is
        // 14:18:25, slot 171, so slots 166 to 171 are read: 6. 119 minutes later it is 15:47:25,
        // slot 189, so slots 166 to 189 are read: 24.
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("slotsRead");
        QTest::addColumn<bool>("reload");
        QTest::newRow("30 minutes") << 30 << 6 << false;
        QTest::newRow("1:59") << 119 << 24 << false;
        QTest::newRow("2 hours") << 120 << 0 << true;
    }
    void refreshCatchesUpOrReloads()
    {
        QFETCH(int, minutes);
        QFETCH(int, slotsRead);
        QFETCH(bool, reload);
        open();
        QVERIFY(BoilerCurves(1).loaded());
        const int nextSlot = 166;
        // The new value is written into the controller's supply curve at slot 166, which the
        // refresh must fetch.
        ControllerImage->setByte(VarAddress(428) + nextSlot, 77);
        SetDemoClock(DemoClock.addSecs(minutes * 60));
        // Advancing past RefreshMinutes is what lets Timer1Timer refresh at all.
        m_now = m_now.addSecs(RefreshMinutes * 60 + 1);
        ScopedRecorder recorder;
        // Drops the progress calls recorded while opening.
        m_ui.calls.clear();
        m_form->Timer1Timer();
        int curveBytes = 0;
        int blocks = 0;
        for (const RecordingBackend::Access &a : recorder->accesses()) {
            // Each slot read is two single bytes, one per curve, in the range from VarAddress(428)
            // to the end of four boilers' blocks at VarAddress(429), hence 2 * slotsRead.
            if (a.kind == 'B' && a.address >= VarAddress(428) && a.address < VarAddress(429) + 4 * 288)
                ++curveBytes;
            if (a.kind == 'A' && a.address != ControllerClockAddress())
                ++blocks;
        }
        QCOMPARE(curveBytes, 2 * slotsRead);
        QCOMPARE(blocks, reload ? 48 : 0);
        if (reload)
            QCOMPARE(m_ui.maximum, 49);
        // Slot 166 reads 77 in every row, whether it was fetched on its own or by the full reload.
        QCOMPARE(BoilerCurves(1).value(DayCurveLayouts::BoilerSupply, nextSlot), 77.0);
        // The graph time follows the demo clock, so the next refresh starts from the new slot.
        QCOMPARE(BoilerCurves(1).graphTime(), DemoClock.addSecs(minutes * 60));
    }

    void failedRefreshCommitsNoSlot()
    {
        open();
        const double before = BoilerCurves(1).value(DayCurveLayouts::BoilerSupply, 166);
        ControllerImage->setByte(VarAddress(428) + 166, 11);
        SetDemoClock(DemoClock.addSecs(30 * 60));
        m_now = m_now.addSecs(RefreshMinutes * 60 + 1);
        // Access 15 and every one after it fail, so the refresh breaks off after fetching part of
        // the slots.
        FailingBackend failing(CurrentControllerBackend());
        failing.okAccesses = 14; // the status, the clock and a few slots
        SetControllerBackend(&failing);
        m_form->Timer1Timer();
        // The failing backend is detached before it goes out of scope.
        SetControllerBackend(nullptr);
        // Resets LinkError after the failing timer run, before the checks read the page.
        LinkError = 0;
        // A partial catch-up changes no slot, nor the graph time, nor the status text: the values
        // shown stay those of the last good load.
        QCOMPARE(BoilerCurves(1).value(DayCurveLayouts::BoilerSupply, 166), before);
        QCOMPARE(BoilerCurves(1).graphTime(), DemoClock);
        QCOMPARE(status(2), QStringLiteral("Vorlauf 92,9 °C  "));
    }

    void tabChangeLoadsValuesAndCurves()
    {
        open();
        // Only the visible tab is loaded on opening.
        QVERIFY(!m_form->isLoaded(1));
        m_form->selectUnit(1);
        QVERIFY(m_form->isLoaded(1));
        QVERIFY(BoilerCurves(2).loaded());
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Heizkessel 2"));
        QCOMPARE(status(2), QStringLiteral("Vorlauf 78,4 °C  "));
        QCOMPARE(status(4), QStringLiteral("Kessel am Netz  "));
        QCOMPARE(status(16), QStringLiteral("Schieber 20 %  "));
        QCOMPARE(text("Edit19"), QStringLiteral("Gaskessel"));
        // Without the automatic load a tab that was not loaded shows nothing.
        AutoLoad = false;
        AutoLoadCurve = false;
        ControllerConfig.BoilerCount = 3;
        DiscardWindow(m_form);
        open();
        m_form->Laden1Click();
        m_form->selectUnit(2);
        QCOMPARE(status(1), QString());
        QCOMPARE(status(4), QString());
        QVERIFY(m_form->graph()->isHidden());
    }

    void ownNameStaysInTheProgram()
    {
        open();
        // Leading and trailing spaces are trimmed before the name is stored.
        edit("Edit19")->setText(QStringLiteral("  Holzkessel "));
        QVERIFY(m_form->isChanged(0));
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // Index 1 is boiler 1, so the names are counted from 1.
        QCOMPARE(ControllerConfig.BoilerOwnNames[1], QStringLiteral("Holzkessel"));
        // 22 writes, the same as the transfer without a name change, so the name is stored in the
        // program and is not written to the controller.
        QCOMPARE(recorder->writes().size(), 22);
    }

    void menusAndCommands()
    {
        open();
        const QList<QMenu *> menus = m_form->MergedMenus();
        // The first menu holds the load and transfer commands, the second the stepping between
        // boilers.
        QCOMPARE(menus.size(), 3);
        QStringList items;
        for (QAction *a : menus[0]->actions())
            items << a->text();
        QCOMPARE(items, (QStringList{"&Laden", "&Übertragen", "&Alles übertragen", "&Grafik laden"}));
        // F5 is bound to the graph load, the last action.
        QCOMPARE(menus[0]->actions().last()->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(menus[1]->actions().first()->text(), QStringLiteral("&Vorheriger Kessel"));
        QCOMPARE(menus[1]->actions().last()->text(), QStringLiteral("&Nächster Kessel"));
        const PageCommands commands = m_form->Commands();
        QVERIFY(commands.curve);
        QVERIFY(commands.print);
        QVERIFY(commands.next);
    }

    void printout()
    {
        open();
        // Ticks print as "X": CheckBox1 (bit 2) and CheckBox4 (bit 5) are on in the demo,
        // CheckBox2 (bit 3) is off. "Ab Außentemperatur" has no value because the field shows the
        // word.
        const QStringList expected = {
            "-",
            "|BEinstellungen",
            "|NProgramm|BKessel ein",
            "|NAb Außentemperatur|B|NSockeltemperatur|B40,0 °C",
            "|NStufe 1 ab|B|NMinimum|B",
            "|NStufe 2 ab|B|NMaximum|B",
            "|NStufe 3 ab|B|NReserve|B",
            "|NAufheizzeit|B15 Minuten",
            "|NMindestlaufzeit|B2 Stunden",
            "|NAbsperrschieber Laufzeit|B30 Sekunden",
            "|NPufferspeicher vorrangig|B",
            "-",
            "|BSchutzfunktionen",
            "|NBeimischpumpe ein ab|B55,0 °C|NRücklaufschutz ab|B50,0 °C",
            "|NBeimischpumpe Leerlauf|B20 %|NVorlaufschutz ab|B60,0 °C",
            "|NRücklauf Alarm bei|B40,0 °C|NFolgekessel zuschalten ab|B",
            "|NVorlauf Alarm bei|B98,0 °C|NAbwärme abführen ab|B95,0 °C",
            "|NHeiztemperaturen absenken|BX",
            "|NEnergieschirme anhalten|B",
            "|NRingl. Mischer schließen|B",
            "|NPufferspeicher entladen|BX",
        };
        QCOMPARE(m_form->PrintLines(), expected);

        // Through the PDF path: title, date footer, four columns.
        PrintJob job;
        m_form->FillPrintJob(job, 0);
        QCOMPARE(job.Title, QStringLiteral("Einstellungen Heizkessel 1"));
        QCOMPARE(job.ColumnStops[3], 155);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kessel.pdf"));
        {
            QPdfWriter pdf(path);
            QCOMPARE(PrintDocument(job, pdf), 1);
        }
        QVERIFY(QFileInfo(path).size() > 1000);
        // The PDF is kept only when a picture folder is set.
        if (const QString shots = PictureFolder(); !shots.isEmpty())
            QFile::copy(path, shots + "/kessel.pdf");
    }

    void notLoadedPrintsNothingAndTransfersNothing()
    {
        // With no load the settings are empty, so the printout keeps its labels but shows no
        // values.
        AutoLoad = false;
        AutoLoadCurve = false;
        open();
        QVERIFY(m_form->PrintLines().contains(QStringLiteral("|NProgramm|B")));
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok);
        ScopedRecorder recorder;
        // The transfer reports NotLoaded after one message box and writes nothing.
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::NotLoaded);
        QVERIFY(recorder->writes().isEmpty());
    }
};

// QTEST_MAIN supplies main() with an application object; the moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(TestKesselForm)
#include "tst_kesselform.moc"
