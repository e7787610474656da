// The misting window and its manual start on the demo controller and on a
// larger one: what a load reads and a transfer writes, the mode list by the
// valve's house, the enabling rules, the house switches, a failed load that
// takes over nothing, "Jetzt sprühen", the manual start's writes, "Alle
// Ventile" within a section, the printout.
#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "common/widgets/EditBindings.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "pages/Records.h"
#include "pages/water/SpruehData.h"
#include "pages/water/SpruehUnit.h"
#include "pages/water/SpruehUnit2.h"
#include "pages/water/WaterRecords.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/PageTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

// The non-breaking space splits a valve name into a section part and the valve's own part. In
// allValvesOfASection, "Nord" holds valves 1 and 2 and "Süd" holds valve 3, and "Alle Ventile"
// copies only within the section.
const QChar Nbsp(0x00A0);

// Controller address of a misting variable of valve v (valves 1..31 live in
// the block of their number).
int at(int valve, int offset)
{
    // Each valve's block starts at its number times HouseBlockSize(), so the offsets below repeat
    // for every valve. The Switch offset is used with a house number instead of a valve number.
    return valve * HouseBlockSize() + offset;
}
// Offsets within a block. Start spans two bytes, 895 and 896, because the manual start writes a
// 16-bit word there. That is why the next offset, Switch, is 897.
constexpr int Mode = 891, Day = 892, Night = 893, Duration = 894, Start = 895, Switch = 897;

// Collects the combo's item texts in display order, so a whole mode list can be compared at once.
QStringList items(const QComboBox *c)
{
    QStringList texts;
    for (int i = 0; i < c->count(); ++i)
        texts << c->itemText(i);
    return texts;
}

// Names valve v and sets two of its configuration bytes. Row 3 carries the house: valves 5 and 6
// set to house 2 show "Haus 2" and add house 2 to the house list.
void setValve(int v, const QString &name, int house)
{
    ControllerConfig.ValveNames[size_t(v)] = name;
    ControllerConfig.setValveByte(0, v, 78);
    ControllerConfig.setValveByte(3, v, quint8(house));
}

} // namespace

// Each test starts from reset records and a running demo controller. Each test also prepares
// ControllerConfig and ControllerImage before open(), so the form's first load already sees the
// prepared values.
class TestSpruehForm : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    // Replaced by every open() and discarded in cleanup, so no window outlives its test.
    std::unique_ptr<TSpruehForm> m_form;

    void open() { m_form = ShowWindow<TSpruehForm>({760, 520}); }
    QLineEdit *edit(const char *name) { return m_form->edit(QLatin1String(name)); }
    QComboBox *modes() { return m_form->combo(QStringLiteral("ComboBox1")); }
    QListWidgetItem *houseItem(int row) { return m_form->CheckListBox1->item(row); }

private slots:
    // Transfers report their progress to m_ui. The tests read m_ui.maximum and m_ui.text from it
    // to check how many steps a transfer announced and what it said.
    void initTestCase() { PrepareQuickLink(&m_ui); }
    void init()
    {
        // Records are reset before the controller starts, so values loaded or copied by one test
        // never reach the next.
        ResetRecords();
        ResetWaterRecords();
        StartDemoController();
    }
    void cleanup()
    {
        // The window goes first, while the demo controller is still running.
        DiscardWindow(m_form);
        StopDemoController();
    }

    void demoLoad()
    {
        // The recorder exists before open(), so the accesses of the first load are captured too.
        ScopedRecorder recorder;
        open();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Sprühnebel Ventil 1"));
        QCOMPARE(m_form->tabControl()->count(), 4);
        QVERIFY(m_form->unitTabControl()->isHidden());
        QVERIFY(m_form->Button5->isHidden());
        QVERIFY(m_form->Bevel1->isHidden());
        // The caption is padded with spaces, while the accessible name carries the same text
        // without the extra spaces.
        QCOMPARE(m_form->StaticText1->text(), QStringLiteral("  Standort:  Haus 1"));
        QCOMPARE(m_form->StaticText1->accessibleName(), QStringLiteral("Standort: Haus 1"));
        QCOMPARE(modes()->currentText(), QStringLiteral("Sprühnebel aus"));
        for (const char *name : {"Edit1", "Edit2", "Edit3"}) {
            QCOMPARE(edit(name)->text(), QStringLiteral("aus"));
            QVERIFY(!edit(name)->isEnabled()); // mode "Sprühnebel aus"
        }
        // The valves stand in house 1, which has misting switched on.
        QCOMPARE(m_form->listedHouses(), QList<int>({1}));
        QCOMPARE(houseItem(0)->text(), QStringLiteral("Haus 1"));
        QCOMPARE(houseItem(0)->checkState(), Qt::Checked);
        QVERIFY(m_form->Label4->isVisibleTo(m_form.get()));

        QCOMPARE(m_ui.maximum, 6); // one house and five
        // Four byte reads cover valve 1's mode, day, night and duration. Next comes one switch
        // read for the single listed house, then a closing 'A' access.
        const QList<RecordingBackend::Access> expected = {
            {'B', at(1, Mode), 0}, {'B', at(1, Day), 0}, {'B', at(1, Night), 0}, {'B', at(1, Duration), 0},
            {'B', at(1, Switch), 1}, {'A', 0x8104, 8}};
        QCOMPARE(recorder->accesses(), expected);

        // The next valve does not read the switches again.
        recorder->clear();
        // The form now reads only the four valve bytes plus the closing access: five accesses
        // instead of six, because the house switches are already loaded.
        m_form->Naechste1Click();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Sprühnebel Ventil 2"));
        QCOMPARE(recorder->accesses().size(), 5);
        QCOMPARE(recorder->accesses().first().address, at(2, Mode));
        SavePicture(m_form.get(), QStringLiteral("spruehnebel.png"));
    }

    void modesFollowTheHousesHumidityControl_data()
    {
        // "humidity" goes into house 1's HumidityControlRow byte. A nonzero byte (3) yields five
        // modes and zero yields three.
        QTest::addColumn<int>("humidity");
        QTest::addColumn<int>("count");
        QTest::newRow("with humidity control") << 3 << 5;
        QTest::newRow("without") << 0 << 3;
    }
    void modesFollowTheHousesHumidityControl()
    {
        QFETCH(int, humidity);
        QFETCH(int, count);
        ControllerConfig.setHouseByte(HumidityControlRow, 1, quint8(humidity));
        open();
        QCOMPARE(modes()->count(), count);
        // The first three modes are the same in both cases. Only with humidity control does the
        // list end with the temperature-and-humidity mode.
        QCOMPARE(items(modes()).mid(0, 3),
                 QStringList({"Sprühnebel aus", "Sprühnebel ein", "Bei hoher Temperatur sprühen"}));
        if (count == 5)
            QCOMPARE(items(modes()).last(), QStringLiteral("Bei Temperatur und Luftfeuchte sprühen"));
    }

    void fieldsNeedTheHouseAndAMode()
    {
        // Mode byte 2 selects the third combo entry, so the combo index follows the stored mode.
        ControllerImage->setByte(at(1, Mode), 2);
        ControllerImage->setByte(at(1, Day), 30);
        open();
        QCOMPARE(modes()->currentText(), QStringLiteral("Bei hoher Temperatur sprühen"));
        QCOMPARE(edit("Edit1")->text(), QStringLiteral("30"));
        QVERIFY(edit("Edit1")->isEnabled());
        QVERIFY(m_form->button(QStringLiteral("Button1"))->isEnabled());
        // A freshly loaded valve does not count as changed.
        QVERIFY(!m_form->isChanged(0));

        // The house switched off: the fields go, and the valve counts as changed.
        houseItem(0)->setCheckState(Qt::Unchecked);
        QVERIFY(!edit("Edit3")->isEnabled());
        QVERIFY(!m_form->button(QStringLiteral("Button3"))->isEnabled());
        QVERIFY(m_form->isChanged(0));
        houseItem(0)->setCheckState(Qt::Checked);
        QVERIFY(edit("Edit3")->isEnabled());
        // Index 0 is "Sprühnebel aus". That mode alone disables the fields, even though the house
        // is switched on.
        modes()->setCurrentIndex(0);
        QVERIFY(!edit("Edit2")->isEnabled());
    }

    void transferWritesTheValveAndTheSwitches()
    {
        ControllerImage->setByte(at(1, Mode), 1);
        open();
        // The edits are made before the recorder exists, so only the transfer's accesses are
        // recorded. "12,5" goes out as 12, "aus" as 0, and "300" as 240. The unchecked house sends
        // its switch as 0.
        edit("Edit1")->setText(QStringLiteral("12,5"));
        edit("Edit2")->setText(QStringLiteral("aus"));
        edit("Edit3")->setText(QStringLiteral("300"));
        houseItem(0)->setCheckState(Qt::Unchecked);
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(m_ui.maximum, 6);
        const QList<RecordingBackend::Access> writes = {{'b', at(1, Mode), 1},     {'b', at(1, Day), 12},
                                                        {'b', at(1, Night), 0},    {'b', at(1, Duration), 240},
                                                        {'b', at(1, Switch), 0}};
        QCOMPARE(recorder->writes(), writes);
        // After the transfer the fields show the values actually written, not the typed ones.
        QCOMPARE(edit("Edit3")->text(), QStringLiteral("240"));
        QCOMPARE(edit("Edit1")->text(), QStringLiteral("12"));
        QVERIFY(!m_form->isChanged(0));
    }

    void failedLoadTakesOverNothing()
    {
        ScriptedMessages boxes;
        open();
        QCOMPARE(houseItem(0)->checkState(), Qt::Checked);
        // The switches read with the first load stay read: a failed load
        // changes nothing, so the next transfer still sends them.
        ControllerImage->setByte(at(1, Mode), 2);
        // The failing backend wraps the current one and lets only okAccesses accesses through.
        // With 0 the very first access fails, and the house switches from the first load stay
        // marked as loaded.
        FailingBackend failing(CurrentControllerBackend());
        failing.okAccesses = 0;
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        m_form->Laden1Click();
        QVERIFY(m_form->houseSwitchesLoaded());

        // Mode read, then the line breaks: neither the mode nor anything
        // else is taken over.
        failing.okAccesses = 1;
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        m_form->Laden1Click();
        QVERIFY(!m_form->isLoaded(0));
        QCOMPARE(MistingRecord(1)[MistingVariable(MistMode)], 0.0);
        QCOMPARE(houseItem(0)->checkState(), Qt::Checked);
        QCOMPARE(HouseRecord(1)[MistHouseSwitch], 1.0);
        QVERIFY(modes()->currentIndex() < 0);

        // Handing over null makes the load reach the demo controller again. The mode 2 read back
        // and the switches marked as loaded show this.
        SetControllerBackend(nullptr);
        m_form->Laden1Click();
        QCOMPARE(MistingRecord(1)[MistingVariable(MistMode)], 2.0);
        QVERIFY(m_form->houseSwitchesLoaded());
    }

    void sprayNowWritesChangedAndReadsTheOthers()
    {
        ControllerImage->setByte(at(1, Duration), 11);
        ControllerImage->setByte(at(3, Duration), 13);
        ControllerImage->setByte(at(4, Duration), 14);
        ControllerImage->setByte(at(2, Mode), 1);
        open();
        // Moves to valve 2, which is where the duration edit of 30 lands.
        m_form->Naechste1Click();
        edit("Edit3")->setText(QStringLiteral("30"));
        QVERIFY(m_form->isChanged(1));
        ScopedRecorder recorder;
        // One access per valve, four in all. Valve 2 has a changed page, so its edited duration is
        // written ('b'). The other valves' durations are read ('B') and stored in their records.
        QVERIFY(m_form->RefreshDurations());
        QCOMPARE(m_ui.maximum, 4);
        QCOMPARE(m_ui.text, QStringLiteral("Sprühzeiten laden..."));
        const QList<RecordingBackend::Access> expected = {{'B', at(1, Duration), 11},
                                                          {'b', at(2, Duration), 30},
                                                          {'B', at(3, Duration), 13},
                                                          {'B', at(4, Duration), 14}};
        QCOMPARE(recorder->accesses(), expected);
        QCOMPARE(MistingRecord(3)[MistingVariable(MistDuration)], 13.0);
        // Only the duration went out, so valve 2's other fields are still pending.
        QVERIFY(m_form->isChanged(1)); // only the duration went out

        // The manual start offers the valves with a duration.
        TSpruehForm2 dialog(m_form.get());
        dialog.FormShow();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Sprühnebel Handstart"));
        QCOMPARE(dialog.CheckListBox1->count(), 4);
        for (int i = 0; i < 4; ++i)
            QVERIFY(dialog.CheckListBox1->item(i)->flags() & Qt::ItemIsEnabled);
        SavePicture(&dialog, QStringLiteral("spruehnebel-handstart.png"));
    }

    void demoManualStartOffersNothing()
    {
        // On the plain demo controller every duration is 0. No valve can be started, and both
        // buttons stay disabled.
        open();
        TSpruehForm2 dialog(m_form.get());
        dialog.FormShow();
        QCOMPARE(dialog.CheckListBox1->count(), 4);
        QCOMPARE(dialog.CheckListBox1->item(3)->text(), QStringLiteral("Ventil 4"));
        for (int i = 0; i < 4; ++i)
            QVERIFY(!(dialog.CheckListBox1->item(i)->flags() & Qt::ItemIsEnabled));
        QVERIFY(!dialog.BitBtn1->isEnabled());
        QVERIFY(!dialog.BitBtn2->isEnabled());
    }

    void manualStartWritesTheStartWord()
    {
        // The durations are set in the records directly, without a form. Only valves 1 and 3 have
        // one.
        MistingRecord(1)[MistingVariable(MistDuration)] = 20;
        MistingRecord(3)[MistingVariable(MistDuration)] = 5;
        TSpruehForm2 dialog;
        dialog.FormShow();
        QVERIFY(dialog.BitBtn2->isEnabled());
        dialog.setValveChecked(2, true); // no duration: cannot be checked
        QCOMPARE(dialog.checkedValves(), QList<int>());

        // Nothing checked: the dialog closes without a word to the controller.
        {
            ScopedRecorder recorder;
            // With no valve checked, the dialog is accepted without a single access.
            dialog.BitBtn2Click();
            QVERIFY(recorder->accesses().isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }

        dialog.FormShow();
        // Valve numbers are used here, so 1 is the first valve. Its record duration of 20 goes out
        // as the word 20 × 1000 = 20000 (0x4E20).
        dialog.setValveChecked(1, true);
        ScopedRecorder recorder;
        dialog.BitBtn2Click();
        QCOMPARE(recorder->writes(), (QList<RecordingBackend::Access>{{'i', at(1, Start), 20000}}));
        // The word is stored low byte first: 0x20 at Start and 0x4E at Start + 1.
        QCOMPARE(ControllerImage->byte(at(1, Start)), quint8(0x20));
        QCOMPARE(ControllerImage->byte(at(1, Start) + 1), quint8(0x4E));
        QCOMPARE(m_ui.maximum, 1);
        QCOMPARE(m_ui.text, QStringLiteral("Sprühnebel einschalten..."));

        dialog.FormShow();
        // BitBtn1 checks every valve that has a duration, here valves 1 and 3.
        dialog.BitBtn1Click();
        QCOMPARE(dialog.checkedValves(), QList<int>({1, 3}));
    }

    void allValvesOfASection()
    {
        ScriptedMessages boxes;
        ControllerConfig.ValveCount = 3;
        setValve(1, QStringLiteral("Nord") + Nbsp + QStringLiteral("V1"), 1);
        setValve(2, QStringLiteral("Nord") + Nbsp + QStringLiteral("V2"), 1);
        setValve(3, QStringLiteral("Süd") + Nbsp + QStringLiteral("V1"), 1);
        ControllerImage->setByte(at(1, Mode), 1);
        open();
        // With sections, the outer tabs hold the two sections and the inner tabs hold the two
        // valves of "Nord". Button5 appears only in this layout.
        QCOMPARE(m_form->tabControl()->count(), 2);
        QCOMPARE(m_form->unitTabControl()->count(), 2);
        QVERIFY(!m_form->Button5->isHidden());
        QVERIFY(m_form->Button5->isEnabled());
        edit("Edit1")->setText(QStringLiteral("15"));
        edit("Edit3")->setText(QStringLiteral("25"));
        boxes.expect(MessageAnswer::Yes,
                     QStringLiteral("Sollen die Einstellungen auf alle Ventile dieser Abteilung übertragen werden ?"));
        // After the Yes answer, valve 1's day, duration and mode are copied to valve 2, which is
        // marked as changed. Valve 3 lies in "Süd" and keeps its duration of 0.
        QVERIFY(m_form->Button5Click());
        QVERIFY(m_form->isChanged(0) && m_form->isChanged(1) && !m_form->isChanged(2));
        QCOMPARE(MistingRecord(2)[MistingVariable(MistIntervalDay)], 15.0);
        QCOMPARE(MistingRecord(2)[MistingVariable(MistDuration)], 25.0);
        QCOMPARE(MistingRecord(2)[MistingVariable(MistMode)], 1.0);
        QCOMPARE(MistingRecord(3)[MistingVariable(MistDuration)], 0.0);
        SavePicture(m_form.get(), QStringLiteral("spruehnebel-abteilungen.png"));

        // The transfer of the copy writes valve 2's bank.
        m_form->unitTabControl()->setCurrentIndex(1);
        QCOMPARE(m_form->currentUnit(), 1);
        QCOMPARE(edit("Edit3")->text(), QStringLiteral("25"));
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(ControllerImage->byte(at(2, Duration)), quint8(25));
    }

    void moreValvesThanTheDemo()
    {
        // Valves 5 and 6 stand in house 2, so two houses are listed. Only house 2's switch is set
        // in the controller image.
        ControllerConfig.ValveCount = 6;
        setValve(5, QStringLiteral("Ventil 5"), 2);
        setValve(6, QStringLiteral("Ventil 6"), 2);
        ControllerImage->setByte(at(6, Night), 45);
        ControllerImage->setByte(at(6, Mode), 1);
        ControllerImage->setByte(at(2, Switch), 1);
        open();
        QCOMPARE(m_form->tabControl()->count(), 6);
        QCOMPARE(m_form->listedHouses(), QList<int>({1, 2}));
        ScopedRecorder recorder;
        // Units are counted from 0, so unit 5 is valve 6 and its night byte of 45 appears.
        m_form->selectUnit(5);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Sprühnebel Ventil 6"));
        QCOMPARE(m_form->StaticText1->text(), QStringLiteral("  Standort:  Haus 2"));
        QCOMPARE(edit("Edit2")->text(), QStringLiteral("45"));
        QVERIFY(edit("Edit2")->isEnabled()); // house 2 switched on, a mode set
        QCOMPARE(m_ui.maximum, 7);
        QCOMPARE(recorder->accesses().first().address, at(6, Mode));
        edit("Edit2")->setText(QStringLiteral("50"));
        recorder->clear();
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // The transfer writes valve 6's four bytes, then a switch for each listed house in house
        // order.
        const QList<RecordingBackend::Access> writes = {{'b', at(6, Mode), 1},     {'b', at(6, Day), 0},
                                                        {'b', at(6, Night), 50},   {'b', at(6, Duration), 0},
                                                        {'b', at(1, Switch), 1},   {'b', at(2, Switch), 1}};
        QCOMPARE(recorder->writes(), writes);
        // Every valve has its own page state.
        QVERIFY(m_form->isLoaded(5) && !m_form->isLoaded(4));
    }

    void noValvesAtAll()
    {
        ControllerConfig.ValveCount = 0;
        open();
        // With no valves there are no tabs. A load and the close query still complete.
        QCOMPARE(m_form->tabControl()->count(), 0);
        m_form->Laden1Click();
        QVERIFY(m_form->CloseQuery());
    }

    void printout()
    {
        ControllerImage->setByte(at(1, Mode), 1);
        ControllerImage->setByte(at(1, Day), 20);
        ControllerImage->setByte(at(1, Duration), 8);
        open();
        // Mode 1 prints as "Sprühnebel ein", and the night value 0 prints as "aus". Day and
        // duration print with their units, minutes and seconds.
        const QStringList expected = {"-", "|BSprühnebel ein", "|NAbstand Tag|B20 Minuten", "|NAbstand Nacht|Baus",
                                      "|NSprühdauer|B8 Sekunden"};
        QCOMPARE(m_form->PrintLines(), expected);
        PrintJob job;
        m_form->FillPrintJob(job, 0);
        QCOMPARE(job.Title, QStringLiteral("Sprühnebel Ventil 1"));
        QCOMPARE(job.ColumnStops[3], 155);
        // The PDF is written only when a picture folder is set. Without one, the test checks the
        // print job alone.
        if (const QString dir = PictureFolder(); !dir.isEmpty()) {
            QPdfWriter pdf(dir + "/spruehnebel.pdf");
            QCOMPARE(PrintDocument(job, pdf), 1);
        }
    }
};

QTEST_MAIN(TestSpruehForm)
#include "tst_spruehform.moc"
