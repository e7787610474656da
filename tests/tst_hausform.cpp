// The house window on the demo controller: loading with its counts and
// order, links between houses, encodings, dependency rules, the transfer
// with its checks, the close query and the printout.
#include "common/PrintLayout.h"
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "pages/ChildForm.h"
#include "pages/houses/HausUnit1.h"
#include "pages/Records.h"
#include "support/Addresses.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/PageTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>

namespace {

} // namespace

// Tests of the house settings window on the demo controller. init restarts the controller and
// writes one set of values into houses 1 to 4, so each test starts from the same base. Each test
// opens its own window. cleanup discards that window before it stops the controller.
class TestHausForm : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    // The window under test. open replaces it and cleanup discards it, so a test that opens twice
    // discards the first window itself, as pairsMarkedOnlyWithMarkErrors does.
    std::unique_ptr<THausForm1> m_form;

    // Opens the window 900 by 700. wheelScrollsThePageNotTheSetting opens it only 400 high
    // instead, so that the page needs a scroll bar.
    void open() { m_form = ShowWindow<THausForm1>({900, 700}); }
    // The lookups find widgets by object name. A name that does not exist gives whatever the form
    // returns for it, and the QVERIFY2 calls pass the name along so a failure says which field it
    // was.
    QLineEdit *edit(const char *name) { return m_form->edit(QLatin1String(name)); }
    QComboBox *combo(const char *name) { return m_form->combo(QLatin1String(name)); }
    // Works for any kind of field (edit, combo box, check box), which is why the dependency tests
    // use it for mixed lists.
    bool enabled(const char *name) { return m_form->field(QLatin1String(name))->isEnabled(); }

    // A few settings of every house as the controller holds them.
    void setSettings()
    {
        // The same values go into each of the four house blocks. Temperatures are words in tenths
        // of a degree, so 180 is shown as "18,0". Lighting times are bytes in quarter hours: 8 ×
        // 15 min = 02:00 and 88 × 15 min = 22:00.
        for (int h = 1; h <= 4; ++h) {
            MemoryImage &m = *ControllerImage;
            m.setByte(BlockOffset(h, 30), 1);      // heating program "Heizung Normal"
            m.setWord(BlockOffset(h, 31), 180);    // day 18.0 °C
            m.setWord(BlockOffset(h, 33), 0);      // night "=Tag"
            m.setWord(BlockOffset(h, 35), 150);    // lower limit 15.0 °C
            m.setWord(BlockOffset(h, 63), 160);    // top heating day
            m.setWord(BlockOffset(h, 67), 100);    // top heating lower limit
            m.setWord(BlockOffset(h, 115), 250);   // ventilation day
            m.setWord(BlockOffset(h, 152), 260);   // side ventilation
            m.setByte(BlockOffset(h, 126), 100);   // ventilation maximum
            m.setByte(BlockOffset(h, 173), 3);     // screen mode "Normal"
            m.setByte(BlockOffset(h, 211), 4);     // lighting "Assimilation"
            m.setByte(BlockOffset(h, 212), 8);     // 02:00
            m.setByte(BlockOffset(h, 213), 88);    // 22:00
            m.setByte(BlockOffset(h, 230), 0);     // darkening off
            m.setByte(BlockOffset(h, 231), 0);
            m.setWord(BlockOffset(h, 13), 20);     // alarm: under 2.0 °C
            m.setWord(BlockOffset(h, 15), 400);    // over 40.0 °C
            m.setWord(BlockOffset(h, 18), 20);
            m.setWord(BlockOffset(h, 20), 20);
        }
    }

private slots:
    void initTestCase()
    {
        // Registers m_ui once as the display of loads and transfers. After that, m_ui.maximum
        // holds the step count the window announced last.
        PrepareQuickLink(&m_ui);
    }
    void init()
    {
        // The order matters. The records are emptied first, then the controller starts, and only
        // then are the house values written, so they overwrite whatever the controller starts
        // with.
        ResetRecords();
        StartDemoController();
        setSettings();
        AutoLoadCurve = false; // the settings tests count the load alone; the curve has tests of its own
    }
    void cleanup()
    {
        // The window goes first, while the controller it was opened on is still running.
        DiscardWindow(m_form);
        StopDemoController();
    }

    // Loading house 1 announces 189 steps, performs at most that many reads, starts with a fixed
    // sequence of access kinds and addresses, reads the clock last and writes nothing.
    void demoLoadCountsAndOrder()
    {
        ScopedRecorder recorder;
        open();
        QCOMPARE(m_ui.maximum, 189);
        QVERIFY(m_form->isLoaded(0));
        QVERIFY(m_form->allLightingLoaded());
        const QList<RecordingBackend::Access> &reads = recorder->accesses();
        // Fewer reads than announced are accepted; more are not.
        QVERIFY(reads.size() <= 189);
        const QList<char> firstKinds = {'I', 'B', 'I', 'B', 'I', 'B', 'I', 'L'};
        // Only the first eight reads are checked, each at 1024 plus the offset listed here.
        const QList<int> firstOffsets = {0, 831, 9, 832, 11, 833, 2, 4};
        for (int i = 0; i < firstKinds.size(); ++i) {
            QCOMPARE(reads[i].kind, firstKinds[i]);
            QCOMPARE(reads[i].address, 1024 + firstOffsets[i]);
        }
        QCOMPARE(reads.last().kind, 'A'); // the clock ends the load
        QVERIFY(recorder->writes().isEmpty());

        // Selecting the second tab loads house 2, which announces 164 steps. The title then names
        // that house with its ground area.
        m_form->selectUnit(1);
        QCOMPARE(m_ui.maximum, 164);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Haus 2 = 1000 m²")); // the house and its ground area
    }

    // After the load, the fields show the record in the controller's encodings. The day word 180
    // appears as "18,0" with a decimal comma, night 0 as "=Tag", and the lighting bytes 8 and 88
    // as "02:00" and "22:00". A freshly loaded house counts as unchanged.
    void fieldsShowTheRecord()
    {
        open();
        QCOMPARE(edit("Edit1")->text(), QStringLiteral("18,0"));
        QCOMPARE(edit("Edit2")->text(), QStringLiteral("=Tag"));
        QCOMPARE(edit("Edit29")->text(), QStringLiteral("100"));
        QCOMPARE(edit("Edit48")->text(), QStringLiteral("02:00"));
        QCOMPARE(edit("Edit49")->text(), QStringLiteral("22:00"));
        QCOMPARE(combo("ComboBox1")->currentText(), QStringLiteral("Heizung Normal"));
        QCOMPARE(combo("ComboBox1")->count(), 16); // version 60 offers every program
        QCOMPARE(combo("ComboBox3")->currentText(), QStringLiteral("Belichtung Assimilation"));
        QCOMPARE(m_form->group(EnergieschirmGroup)->title(), QStringLiteral("Energieschirm 1 oben"));
        QCOMPARE(m_form->group(ZusatzschirmGroup)->title(), QStringLiteral("Energieschirm 2 unten"));
        QVERIFY(!m_form->isChanged(0));
        // Saves the window as a picture next to the test results.
        SavePicture(m_form.get(), QStringLiteral("haeuser.png"));
    }

    // House 1's heating is linked to house 2, so house 1's page shows and transfers house 2's
    // heating day while house 1's own word stays as it was.
    void linkedHeatingUsesTheOtherHouse()
    {
        // The link byte for house 1 names house 2. House 2's day word 205 then appears on house
        // 1's page as "20,5" and sits in house 2's record at index 64 as 20.5.
        ControllerConfig.setHouseByte(HeatingLinkRow, 1, 2);
        ControllerImage->setWord(BlockOffset(2, 31), 205);
        open();
        QCOMPARE(m_form->group(HeizungGroup)->title(), QStringLiteral("Heizung  (verknüpft mit Haus 2)"));
        QCOMPARE(edit("Edit1")->text(), QStringLiteral("20,5"));
        QCOMPARE(HouseRecord(2).at(64), 20.5);
        // The transfer writes 21,5 as 215 into house 2's block only. House 1 keeps 180, and the
        // transfer announces 115 steps.
        edit("Edit1")->setText(QStringLiteral("21,5"));
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(ControllerImage->word(BlockOffset(2, 31)), quint16(215));
        QCOMPARE(ControllerImage->word(BlockOffset(1, 31)), quint16(180));
        QCOMPARE(m_ui.maximum, 115);
    }

    // House 1 heats with house 2's heating: loading house 2 must not
    // overwrite what was typed for house 1 and not transferred yet.
    void unsavedLinkedEditSurvivesTheOtherHousesLoad()
    {
        // The link makes house 1's day field and house 2's heating the same value, so loading
        // house 2 could replace the typed text.
        ControllerConfig.setHouseByte(HeatingLinkRow, 1, 2);
        open();
        edit("Edit1")->setText(QStringLiteral("16,5"));
        QVERIFY(m_form->isChanged(0));
        // The tab change loads house 2. The typed 16,5 must still be on house 1's page and keep
        // house 1 marked as changed.
        m_form->selectUnit(1); // loads house 2
        QVERIFY(m_form->isLoaded(1));
        QCOMPARE(edit("Edit1")->text(), QStringLiteral("16,5"));
        m_form->selectUnit(0);
        QVERIFY(m_form->isChanged(0));
        QCOMPARE(edit("Edit1")->text(), QStringLiteral("16,5"));
        // No message box is scripted here. The close returns true and leaves house 2's block
        // holding 165, the typed 16,5 in tenths.
        QVERIFY(m_form->CloseQuery());
        QCOMPARE(ControllerImage->word(BlockOffset(2, 31)), quint16(165));
    }

    // After a transfer the fields show what the controller now holds, in
    // the coarser units it stores them in.
    void transferShowsTheStoredValues_data()
    {
        // Each row types a value the controller cannot hold exactly and gives the text shown
        // afterwards. A byte-real field keeps 12,5 as 12,0. Quarter hours cut 12:05 to 12:00. Lux
        // stored in tens turns 12 into 10. Tens of percent turn 7 into 10. Tenths round 2,25 half
        // to even, to 2,2.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("byte-real") << "Edit7" << "12,5" << "12,0";
        QTest::newRow("quarter hours") << "Edit49" << "12:05" << "12:00";
        QTest::newRow("lux / 10") << "Edit67" << "12" << "10";
        QTest::newRow("tens of percent") << "Edit63" << "7" << "10";
        QTest::newRow("tenths, half to even") << "Edit21" << "2,25" << "2,2";
    }
    void transferShowsTheStoredValues()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // ScriptedMessages answers the boxes in the order they were expected.
        ScriptedMessages boxes;
        open();
        edit(qPrintable(field))->setText(typed);
        boxes.expect(MessageAnswer::Ignore); // plausibility of the demo house
        boxes.expect(MessageAnswer::Ignore);
        // After the transfer, the field, the printout's bold value ("|B" followed by the text) and
        // a fresh load all show the stored value, not the typed one.
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(edit(qPrintable(field))->text(), shown);
        QVERIFY(m_form->PrintLines().join(u'\n').contains(QStringLiteral("|B") + shown));
        m_form->Laden1Click();
        QCOMPARE(edit(qPrintable(field))->text(), shown);
    }

    // "Ignorieren" on a wrong input goes on with the value that was kept,
    // and the field shows that value instead of the refused text.
    void ignoredInputErrorShowsTheKeptValue()
    {
        ScriptedMessages boxes;
        open();
        // "kalt" is not a number. The first Ignore answers the "Falsche Eingabe !" box, and the
        // second answers the plausibility box that follows.
        edit("Edit77")->setText(QStringLiteral("kalt"));
        boxes.expect(MessageAnswer::Ignore, QStringLiteral("Falsche Eingabe !"));
        boxes.expect(MessageAnswer::Ignore);
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // The field shows "2,0", the value the record kept, and does not keep the error color.
        QCOMPARE(edit("Edit77")->text(), QStringLiteral("2,0"));
        QVERIFY(FieldColor(edit("Edit77")) != ErrorColor);
    }

    // A wheel turn over a combo box the user has not clicked scrolls the
    // page; it never changes the setting.
    void wheelScrollsThePageNotTheSetting()
    {
        // Only 400 pixels high, so the scroll area gets a range. The next check makes sure of that
        // before the wheel test means anything.
        m_form = ShowWindow<THausForm1>({900, 400});
        QComboBox *program = combo("ComboBox1");
        QScrollBar *bar = m_form->findChild<QScrollArea *>(QStringLiteral("ScrollBox1"))->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        const int before = program->currentIndex();
        // One notch downwards (angle delta −120) is sent straight to the combo box. There is no
        // click before it and the box has no focus.
        QWheelEvent turn(QPointF(5, 5), program->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(program, &turn);
        // The selected program is unchanged, the page has scrolled and the house still counts as
        // unchanged. StrongFocus takes focus on tab and click but not on the wheel.
        QCOMPARE(program->currentIndex(), before);
        QVERIFY(bar->value() > 0);
        QVERIFY(!m_form->isChanged(0));
        QCOMPARE(program->focusPolicy(), Qt::StrongFocus);
    }

    // Each lighting period, and every von/bis pair, stands on one row.
    void timePairsShareARow()
    {
        open();
        // Compares the top edges of the fields' geometries. Equal tops put two fields on one row.
        auto y = [this](const char *name) { return m_form->field(QLatin1String(name))->geometry().top(); };
        QCOMPARE(y("Edit48"), y("Edit49"));
        QCOMPARE(y("Edit50"), y("Edit51"));
        // The second lighting period lies below the first, so each period has its own row.
        QVERIFY(y("Edit50") > y("Edit48"));
        QCOMPARE(y("Edit57"), y("Edit58"));
        QCOMPARE(y("Edit61"), y("Edit62"));
        QCOMPARE(y("Edit82"), y("Edit83"));
        SavePicture(m_form->group(BelichtungGroup), QStringLiteral("belichtung.png"));
    }

    // The picture buttons show pictures, with their hints.
    void pictureButtons()
    {
        open();
        // Each picture button must have an icon and no text. Its tooltip must not be empty and
        // must equal its accessible name, so the hint also serves as the button's accessible text.
        for (const char *name : {"BitBtn1", "BitBtn2", "BitBtn3"}) {
            QAbstractButton *b = m_form->button(QLatin1String(name));
            QVERIFY2(b && !b->icon().isNull(), name);
            QVERIFY2(b->text().isEmpty(), name);
            QVERIFY2(!b->toolTip().isEmpty() && b->accessibleName() == b->toolTip(), name);
        }
    }

    // A field marked by a failed check loses the mark when it is corrected;
    // the wrong input of a tab change is reported with its own tab selected.
    void errorMarksAndTabs()
    {
        // MarkErrors turns on the coloring of fields that fail a check.
        MarkErrors = true;
        ScriptedMessages boxes;
        open();
        edit("Edit1")->setText(QStringLiteral("10,0")); // below the lower limit 15,0
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Eingaben nicht plausibel"));
        // Answering OK to "Eingaben nicht plausibel" aborts the transfer and leaves Edit1 in
        // ErrorColor. Typing the valid 16,0 removes the color right away, without another
        // transfer.
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Aborted);
        QCOMPARE(FieldColor(edit("Edit1")), ErrorColor);
        edit("Edit1")->setText(QStringLiteral("16,0"));
        QVERIFY(FieldColor(edit("Edit1")) != ErrorColor);

        edit("Edit1")->setText(QStringLiteral("warm"));
        int selectedWhileShown = -1;
        // whileShown records which tab is selected while the box is open.
        boxes.whileShown = [&](const ScriptedMessages::Shown &) { selectedWhileShown = m_form->tabControl()->currentIndex(); };
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Falsche Eingabe !"));
        // Switching to house 3 (tab index 2) checks house 1's "warm" first. The box appears with
        // tab 0 still selected, and after OK the window stays on house 1.
        m_form->selectUnit(2);
        QCOMPARE(selectedWhileShown, 0);
        QCOMPARE(m_form->currentUnit(), 0);
        QCOMPARE(m_form->tabControl()->currentIndex(), 0);
    }

    // A house without heating has no program: everything that depends on
    // the program is disabled, the top heating's settings included.
    void houseWithoutHeatingDisablesTheProgramFields()
    {
        // Link byte 0 means house 1 has no heating. The program box and every field in the list,
        // the top heating's Edit10 and Edit12 among them, are disabled.
        ControllerConfig.setHouseByte(HeatingLinkRow, 1, 0);
        open();
        QVERIFY(!enabled("ComboBox1"));
        for (const char *name : {"Edit10", "Edit11", "Edit12", "Edit13", "CheckBox2", "Edit26"})
            QVERIFY2(!enabled(name), name);
    }

    void linkBeyondTheHousesIsAbsent()
    {
        // The link names house 5, beyond the four houses. The heating fields stay disabled and
        // empty, and the load reads nothing at addresses from five house blocks up to below
        // 0x8000.
        ControllerConfig.setHouseByte(HeatingLinkRow, 1, 5);
        ScopedRecorder recorder;
        open();
        QVERIFY(!enabled("Edit1"));
        QVERIFY(edit("Edit1")->text().isEmpty());
        for (const RecordingBackend::Access &a : recorder->accesses())
            QVERIFY(a.address < 5 * HouseBlockSize() || a.address >= 0x8000);
    }

    // Times are stored as quarter hours, cut down. 23:50 becomes 95 (95 × 15 min = 23:45), 24:00
    // becomes 96, and 10:07 becomes 40 (10:00). Edit38's 12345 is stored as the word 1234 and
    // comes back as 12340.
    void encodingsRoundTrip()
    {
        open();
        edit("Edit48")->setText(QStringLiteral("23:50"));
        edit("Edit49")->setText(QStringLiteral("24:00"));
        edit("Edit50")->setText(QStringLiteral("10:07"));
        edit("Edit51")->setText(QStringLiteral("11:00"));
        edit("Edit38")->setText(QStringLiteral("12345"));
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(ControllerImage->byte(BlockOffset(1, 212)), quint8(95));
        QCOMPARE(ControllerImage->byte(BlockOffset(1, 213)), quint8(96));
        QCOMPARE(ControllerImage->byte(BlockOffset(1, 214)), quint8(40));
        // The word is a tenth of the typed number with the last digit dropped, so 12345 becomes
        // 1234, not 1235.
        QCOMPARE(ControllerImage->word(BlockOffset(1, 164)), quint16(1234));
        m_form->Laden1Click();
        QCOMPARE(edit("Edit48")->text(), QStringLiteral("23:45"));
        QCOMPARE(edit("Edit50")->text(), QStringLiteral("10:00"));
        QCOMPARE(edit("Edit38")->text(), QStringLiteral("12340"));
    }

    void absentVariableReadsAsZero()
    {
        // A controller without the ventilation maximum: after a reload the
        // field shows its zero word again, whatever was typed before.
        VarAddressTable[157] = 0xFFFF;
        // Entry 157 of the address table is set to 0xFFFF before the window opens, so the load and
        // transfer see it from the start.
        open();
        edit("Edit29")->setText(QStringLiteral("50"));
        // The transfer keeps the typed 50 in house 1's record at index 157. The reload sets the
        // record back to 0, and the field shows that 0 as "Auto".
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(HouseRecord(1).at(157), 50.0);
        m_form->Laden1Click();
        QCOMPARE(HouseRecord(1).at(157), 0.0);
        QCOMPARE(edit("Edit29")->text(), QStringLiteral("Auto"));
    }

    void tensKeepLargeValues()
    {
        // Byte 26 in a field stored in tens loads as 260, both in the field and in the record at
        // index 304, more than a byte holds as a plain number.
        ControllerImage->setByte(BlockOffset(1, 870), 26);
        open();
        QCOMPARE(edit("Edit63")->text(), QStringLiteral("260"));
        QCOMPARE(HouseRecord(1).at(304), 260.0);
        edit("Edit63")->setText(QStringLiteral("45"));
        m_form->Uebertragen1Click();
        QCOMPARE(ControllerImage->byte(BlockOffset(1, 870)), quint8(4)); // 4.5 rounds to even
    }

    // Each program, shading mode, lighting mode and temperature text enables or disables its
    // dependent fields as soon as it changes, without a transfer.
    void dependencyRules()
    {
        open();
        combo("ComboBox1")->setCurrentIndex(0); // "Heizung aus"
        for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit7", "Edit8", "Edit9", "CheckBox1", "Edit84",
                                 "Edit4", "Edit5", "Edit6", "Edit26", "Edit92", "Edit93", "Edit10", "Edit12"})
            QVERIFY2(!enabled(name), name);
        // A program change counts as an edit. The disabled Edit1 takes the button-face color
        // instead of its normal one.
        QVERIFY(m_form->isChanged(0));
        QCOMPARE(FieldColor(edit("Edit1")), ButtonFaceColor());

        // With "dAT Normal" the temperatures come back and Edit5 is enabled, but Edit6 stays
        // disabled.
        combo("ComboBox1")->setCurrentIndex(14); // "dAT Normal"
        QVERIFY(enabled("Edit5"));
        QVERIFY(!enabled("Edit6"));
        QVERIFY(enabled("Edit1"));

        // Shading mode index 2 disables Edit42 to Edit45, and index 3 enables them again.
        combo("ComboBox2")->setCurrentIndex(2); // "Dauerschatten"
        for (const char *name : {"Edit42", "Edit43", "Edit44", "Edit45"})
            QVERIFY2(!enabled(name), name);
        combo("ComboBox2")->setCurrentIndex(3);
        QVERIFY(enabled("Edit42"));

        // Lamp test disables every lighting time together with Edit52 to Edit56, but Edit91 stays
        // enabled.
        combo("ComboBox3")->setCurrentIndex(6); // "Lampentest"
        for (const char *name : {"Edit48", "Edit49", "Edit50", "Edit51", "Edit52", "Edit53", "Edit54", "Edit55", "Edit56"})
            QVERIFY2(!enabled(name), name);
        QVERIFY(enabled("Edit91"));

        // The text "Aus" in Edit16 disables Edit17 and Edit20, and a number enables them. Typing
        // alone triggers this.
        edit("Edit16")->setText(QStringLiteral("Aus"));
        QVERIFY(!enabled("Edit17") && !enabled("Edit20"));
        edit("Edit16")->setText(QStringLiteral("12"));
        QVERIFY(enabled("Edit17") && enabled("Edit20"));
    }

    void houseWithoutTopHeating()
    {
        // With the top heating link set to 0, Edit10 stays disabled through two program changes.
        // The printout leaves out the bold "Oberheizung" heading.
        ControllerConfig.setHouseByte(TopHeatingLinkRow, 1, 0);
        open();
        QVERIFY(!enabled("Edit10"));
        combo("ComboBox1")->setCurrentIndex(1);
        combo("ComboBox1")->setCurrentIndex(2);
        QVERIFY(!enabled("Edit10"));
        QVERIFY(!m_form->PrintLines().contains(QStringLiteral("|BOberheizung")));
    }

    void overlappingLightingAndDarkening_data()
    {
        // Answering OK to the overlap warning keeps the transfer from writing anything. Ignore
        // lets it write.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("OK stays") << int(MessageAnswer::Ok) << false;
        QTest::newRow("Ignore transfers") << int(MessageAnswer::Ignore) << true;
    }
    void overlappingLightingAndDarkening()
    {
        QFETCH(int, answer);
        QFETCH(bool, written);
        // Darkening bytes 68 and 28 are quarter hours (68 × 15 min = 1020 min). They overlap the
        // lighting 02:00 to 22:00 that setSettings gives house 1.
        ControllerImage->setByte(BlockOffset(1, 230), 68); // darkening 17:00 - 07:00
        ControllerImage->setByte(BlockOffset(1, 231), 28);
        ScriptedMessages boxes;
        open();
        // The edit gives the transfer a change to write, so the recorder can tell the two answers
        // apart.
        edit("Edit1")->setText(QStringLiteral("18,5"));
        boxes.expect(MessageAnswer(answer), QStringLiteral("Belichtung und Verdunklung gleichzeitig aktiv!\nHaus 1"));
        ScopedRecorder recorder;
        m_form->Uebertragen1Click();
        QCOMPARE(!recorder->writes().isEmpty(), written);
        // The box is shown as a warning, and every scripted answer was used.
        QCOMPARE(boxes.shown().first().kind, MessageKind::Warning);
        QCOMPARE(boxes.pending(), 0);
    }

    // Uses the same two rows as overlappingLightingAndDarkening.
    void demoTransferWarnsOfOverlap_data() { overlappingLightingAndDarkening_data(); }
    void demoTransferWarnsOfOverlap()
    {
        // The demo houses light 02:00 - 22:00 and darken 17:00 - 07:00.
        QFETCH(int, answer);
        QFETCH(bool, written);
        // Replaces init's values with the demo data set, which overlaps without any edit.
        LoadDemoDataSet();
        ScriptedMessages boxes;
        open();
        boxes.expect(MessageAnswer(answer), QStringLiteral("Belichtung und Verdunklung gleichzeitig aktiv!\nHaus 1"));
        ScopedRecorder recorder;
        m_form->Uebertragen1Click();
        QCOMPARE(recorder->writes().size() > 0, written);
        // When the transfer goes ahead, it announces 115 steps, the same count as the
        // linked-heating transfer.
        if (written)
            QCOMPARE(m_ui.maximum, 115);
        QCOMPARE(boxes.pending(), 0);
    }

    void continuousLightingDoesNotOverlapNoDarkening()
    {
        ScriptedMessages boxes; // no box expected
        open();
        m_form->button(QStringLiteral("Button50"))->click(); // "Dauer": 00:00 - 24:00
        m_form->button(QStringLiteral("Button57"))->click(); // darkening "nein"
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // The continuous lighting's end, 24:00, is stored as 96 quarter hours. No overlap box
        // appears, because the darkening is off.
        QCOMPARE(ControllerImage->byte(BlockOffset(1, 213)), quint8(96));
    }

    // Dehumidification that would heat and ventilate at once: the program's
    // correction, taken with "Ja". Eriken compares with the heating day,
    // Azaleen with the ventilation day of the house its ventilation lives in;
    // a correction below zero does not fit the byte and becomes 0.
    void dehumidificationCorrection_data()
    {
        // A heatingDay, ventDay1 or ventDay2 of 0 leaves init's values in place. markedField empty
        // means no field color is checked.
        QTest::addColumn<int>("ventHouse");
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("heatingDay"); // tenths of °C; 0 keeps the demo's
        QTest::addColumn<int>("ventDay1");
        QTest::addColumn<int>("ventDay2");
        QTest::addColumn<bool>("pairsMarked"); // "Eingaben nicht plausibel" follows
        QTest::addColumn<int>("corrected");
        QTest::addColumn<QString>("markedField");
        // Eriken is program 5. With day 200 and lower limit 160, the correction is 4.0 / 0.18 =
        // 22.2, stored as 22. In the next row, Azaleen gives 1.0 / 0.36 = 2.78, stored as 2, so
        // the fraction is dropped rather than rounded.
        QTest::newRow("Eriken: (20.0 - 16.0) / 0.18") << 1 << 5 << 200 << 250 << 0 << false << 22 << QString();
        // The heating day (18.0) above the ventilation day of house 2 is marked too.
        QTest::newRow("Azaleen: (17.0 - 16.0) / 0.36, house 2's vents") << 2 << 6 << 0 << 300 << 170 << true << 2
                                                                       << QStringLiteral("Edit21");
        // Heating day 14.0 is below the lower limit 16.0. The negative correction is stored as 0,
        // and the pair check also raises its box.
        QTest::newRow("below zero") << 1 << 5 << 140 << 0 << 0 << true << 0 << QString();
    }
    void dehumidificationCorrection()
    {
        QFETCH(int, ventHouse);
        QFETCH(int, program);
        QFETCH(int, heatingDay);
        QFETCH(int, ventDay1);
        QFETCH(int, ventDay2);
        QFETCH(bool, pairsMarked);
        QFETCH(int, corrected);
        QFETCH(QString, markedField);
        // The ventilation link chooses the house whose ventilation day the program compares with.
        // In the Azaleen row that is house 2.
        ControllerConfig.setHouseByte(VentilationLinkRow, 1, quint8(ventHouse));
        ControllerImage->setByte(BlockOffset(1, 30), quint8(program));
        if (heatingDay)
            ControllerImage->setWord(BlockOffset(1, 31), quint16(heatingDay));
        ControllerImage->setWord(BlockOffset(1, 35), 160); // lower limit 16.0 °C
        ControllerImage->setByte(BlockOffset(1, 39), 30);  // dehumidification 30
        if (ventDay1)
            ControllerImage->setWord(BlockOffset(1, 115), quint16(ventDay1));
        if (ventDay2) {
            ControllerImage->setWord(BlockOffset(2, 115), quint16(ventDay2));
            ControllerImage->setWord(BlockOffset(2, 117), 0); // night "=Tag"
        }
        ScriptedMessages boxes;
        open();
        // Answering "Ja" takes the program's correction into Edit4 before the transfer writes.
        boxes.expect(MessageAnswer::Yes, QStringLiteral("Heizen und Lüften gleichzeitig möglich\nEntfeuchtung korrigieren ?"));
        if (pairsMarked)
            boxes.expect(MessageAnswer::Ignore, QStringLiteral("Eingaben nicht plausibel"));
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // The corrected number shows in Edit4 and lands in byte 39, and the house counts as
        // unchanged after the transfer.
        QCOMPARE(edit("Edit4")->text(), QString::number(corrected));
        QCOMPARE(ControllerImage->byte(BlockOffset(1, 39)), quint8(corrected));
        QVERIFY(!m_form->isChanged(0));
        if (!markedField.isEmpty())
            QCOMPARE(FieldColor(m_form->edit(markedField)), ErrorColor);
        // A box that was not scripted would make this fail.
        QVERIFY(!boxes.unexpectedBoxShown());
    }

    void erikenWithoutVentilationFallsBack()
    {
        // Eriken with no ventilation (link 0) cannot run. The transfer is refused with a box,
        // nothing is written, and the program box is set back to "Heizung Normal".
        ControllerConfig.setHouseByte(VentilationLinkRow, 1, 0);
        ControllerImage->setByte(BlockOffset(1, 30), 5);
        ScriptedMessages boxes;
        open();
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Eriken-Programm nicht möglich"));
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Aborted);
        QVERIFY(recorder->writes().isEmpty());
        QCOMPARE(combo("ComboBox1")->currentText(), QStringLiteral("Heizung Normal"));
    }

    void pairsMarkedOnlyWithMarkErrors()
    {
        ControllerImage->setWord(BlockOffset(1, 31), 50);   // day 5.0 below the lower limit 10.0
        ControllerImage->setWord(BlockOffset(1, 35), 100);
        {
            // MarkErrors off: the implausible pair passes without any message. This
            // ScriptedMessages expects none.
            ScriptedMessages boxes; // MarkErrors off: no message at all
            MarkErrors = false;
            open();
            QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
            // The window is discarded inside the block, so the second open starts fresh and this
            // ScriptedMessages ends before the next one begins.
            DiscardWindow(m_form);
        }
        MarkErrors = true;
        ScriptedMessages boxes;
        open();
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Eingaben nicht plausibel"));
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Aborted);
        // Both fields of the failing pair, day and lower limit, get the error color.
        QCOMPARE(FieldColor(edit("Edit1")), ErrorColor);
        QCOMPARE(FieldColor(edit("Edit3")), ErrorColor);
    }

    void closeQueryAsksPerHouseInOrder()
    {
        // With AutoTransfer off, closing asks about each changed house before anything is written.
        AutoTransfer = false;
        ScriptedMessages boxes;
        open();
        edit("Edit1")->setText(QStringLiteral("19"));
        m_form->selectUnit(1);
        edit("Edit1")->setText(QStringLiteral("20"));
        boxes.expect(MessageAnswer::Cancel, QStringLiteral("Einstellungen Haus 1 geändert.\nzum Klimacomputer übertragen ?"));
        // Cancel at the first question stops the close. Only one box appears, nothing is written,
        // and house 2 stays changed.
        QVERIFY(!m_form->CloseQuery());
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(m_form->isChanged(1));
        QCOMPARE(ControllerImage->word(BlockOffset(2, 31)), quint16(180));

        // Asked again: No for house 1, Yes for house 2, in house order.
        boxes.expect(MessageAnswer::No, QStringLiteral("Einstellungen Haus 1 geändert.\nzum Klimacomputer übertragen ?"));
        // No leaves house 1's 180. Yes writes house 2's 20 as 200.
        boxes.expect(MessageAnswer::Yes, QStringLiteral("Einstellungen Haus 2 geändert.\nzum Klimacomputer übertragen ?"));
        QVERIFY(m_form->CloseQuery());
        QCOMPARE(ControllerImage->word(BlockOffset(1, 31)), quint16(180));
        QCOMPARE(ControllerImage->word(BlockOffset(2, 31)), quint16(200));
        QCOMPARE(m_form->currentUnit(), 0); // back on the house shown before (the cancelled one)
    }

    void unsavedLightingSurvivesAFailedLoad()
    {
        ScriptedMessages boxes;
        open();
        // An edit on house 2's first lighting start that is not transferred.
        m_form->selectUnit(1);
        edit("Edit48")->setText(QStringLiteral("05:00"));
        m_form->selectUnit(0);
        // A failed load of house 1 forgets that every lighting was read.
        FailingBackend failing(CurrentControllerBackend());
        // FailingBackend wraps the current backend and answers every request with NoAnswer.
        // Reloading house 1 then fails with "Klimacomputer antwortet nicht" and clears the flag
        // that all lighting was read.
        failing.code = NoAnswer;
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Klimacomputer antwortet nicht"));
        m_form->Laden1Click();
        QVERIFY(!m_form->allLightingLoaded());
        // With the failing backend removed, the next load succeeds and reads every house's
        // lighting again. House 2's record at index 271 still holds the typed 05:00 as 300
        // minutes, while house 3 holds its 02:00 from setSettings as 120.
        SetControllerBackend(nullptr);
        m_form->Laden1Click();
        QVERIFY(m_form->allLightingLoaded());
        QCOMPARE(HouseRecord(2).at(271), 300.0); // house 2's edit stays
        QCOMPARE(HouseRecord(3).at(271), 120.0);
    }

    void printout()
    {
        ControllerImage->setWord(BlockOffset(1, 178), 7);  // Verz.Zu
        ControllerImage->setWord(BlockOffset(1, 180), 9);  // Verz.Auf
        ControllerConfig.setHouseByte(HeatingLinkRow, 1, 2);
        open();
        // Each line joins label and value pairs: "|N" stands before a label and "|B" before a
        // value or a heading. The link shows in the heritage heading, and night "=Tag" and the
        // delay words 9 and 7 appear as "=Tag", "9 Minuten" and "7 Minuten".
        const QStringList lines = m_form->PrintLines();
        QVERIFY(lines.contains(QStringLiteral("|BHeizung  (verknüpft mit Haus 2)")));
        QVERIFY(lines.contains(QStringLiteral("|NHeiztemperatur Nacht|B=Tag|NVorlauf Minimum|B2,0 °C")));
        QVERIFY(lines.contains(QStringLiteral("|NReaktionszeit|B30 Minuten|NVerzögerung auf|B9 Minuten")));
        QVERIFY(lines.contains(QStringLiteral("|NWärmedämmung|B20 %|NVerzögerung zu|B7 Minuten")));
        // The printout has no "Temperaturen" heading and begins with a "-" line.
        QVERIFY(!lines.contains(QStringLiteral("|BTemperaturen")));
        QCOMPARE(lines.first(), QStringLiteral("-"));
        PrintJob job;
        // House index 0 gives the title "Einstellungen Haus 1", and the fourth column stop is at
        // 155.
        m_form->FillPrintJob(job, 0);
        QCOMPARE(job.Title, QStringLiteral("Einstellungen Haus 1"));
        QCOMPARE(job.ColumnStops[3], 155);
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init and cleanup around
// every test.
QTEST_MAIN(TestHausForm)
#include "tst_hausform.moc"
