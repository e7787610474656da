// The irrigation operations on the demo controller: "Jetzt gießen" with its
// refresh, the manual start dialog with its end estimate and run states,
// "Unterbrechen" and "Weitermachen" (exactly the kept bytes come back, also
// after a link failure on the way), the reset of one valve, the status list.
#include "common/EditUnit.h"
#include "common/Options.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "pages/PageClock.h"
#include "pages/Records.h"
#include "pages/water/GiessData.h"
#include "pages/water/GiessOps.h"
#include "pages/water/GiessUnit.h"
#include "pages/water/GiessUnit2.h"
#include "pages/water/WaterRecords.h"
#include "support/Addresses.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/PageTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Each offset is combined with a valve number by BlockOffset to address one byte of that valve's
// block in the controller image. Fill through Fertiliser run consecutively, in the same order as
// the manual start writes a changed valve's settings.
enum Offset {
    Program = 919, Fill = 932, Watering = 933, Pause = 934, Repetitions = 935, Fertiliser = 936,
    RunState = 937, Phase = 938, Remaining = 939, Reached = 940, Days = 941,
};
// Looks up the irrigation command byte. The tests expect run-state writes to end with a 1 written
// here: in start, reset and resume alike.
int command()
{
    return VarAddressTable[IrrigationCommand];
}

// A valve that can be started by hand.
void setRunnable(int v, int group, int watering, int pause, int repetitions)
{
    // Program 1 with a nonzero watering time makes the valve selectable in the manual start
    // dialog. Valve 4 of manualStartRefreshesTheValves has program 1 but no watering time, and it
    // stays disabled.
    ControllerImage->setByte(BlockOffset(v, Program), 1);
    ControllerImage->setByte(BlockOffset(v, Watering), quint8(watering));
    ControllerImage->setByte(BlockOffset(v, Pause), quint8(pause));
    ControllerImage->setByte(BlockOffset(v, Repetitions), quint8(repetitions));
    // The group lives in the configuration, not in the image. Valves sharing a nonzero group are
    // estimated one after the other.
    ControllerConfig.setSectionByte(ValveGroupRow, v, quint8(group));
}

// Program, run state and phase of the four valves in the image.
QList<int> runBytes()
{
    // Holds twelve values, three per valve in valve order, so the interrupt tests can compare the
    // whole state before and after in one comparison.
    QList<int> bytes;
    for (int v = 1; v <= 4; ++v) {
        for (int offset : {Program, RunState, Phase})
            bytes << ControllerImage->byte(BlockOffset(v, offset));
    }
    return bytes;
}

} // namespace

class TestGiessOps : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    // Each test opens at most one form through open(), and cleanup discards it before the demo
    // controller stops.
    std::unique_ptr<TGiessForm> m_form;
    // The pages read the time through the lambda set in initTestCase, so moving m_now moves the
    // page clock: statusList adds three minutes this way.
    QDateTime m_now;

    void open() { m_form = ShowWindow<TGiessForm>({980, 700}); }
    // A running plant: valve 1 waters, 2 is ready on the light sum, 3 pauses,
    // 4 was skipped.
    void setRunningPlant()
    {
        // Rows are valves 1 to 4, columns are program, run state and phase. The programs 2, 4, 1,
        // 3 are the loaded programs that failedManualStartRefreshChangesNothing expects after its
        // first refresh.
        const int bytes[4][3] = {{2, 0x02, 'G'}, {4, 0, 0}, {1, 0x41, 'P'}, {3, 0x20, 0}};
        for (int v = 1; v <= 4; ++v) {
            ControllerImage->setByte(BlockOffset(v, Program), quint8(bytes[v - 1][0]));
            ControllerImage->setByte(BlockOffset(v, RunState), quint8(bytes[v - 1][1]));
            ControllerImage->setByte(BlockOffset(v, Phase), quint8(bytes[v - 1][2]));
        }
    }

private slots:
    void initTestCase()
    {
        // The fake transfer UI keeps the maximum and the text of the last transfer, which the
        // tests compare to the number of accesses and the caption.
        PrepareQuickLink(&m_ui);
        // A fixed 13:50 makes the end texts predictable: 60 minutes give 14:50.
        m_now = QDateTime(QDate(2008, 6, 20), QTime(13, 50));
        SetPageClock([this] { return m_now; });
    }
    void init()
    {
        // Records and water records are reset and the demo controller restarted, so no test sees
        // another's bytes or kept values.
        ResetRecords();
        ResetWaterRecords();
        StartDemoController();
    }
    void cleanup()
    {
        DiscardWindow(m_form);
        StopDemoController();
    }

    void estimate()
    {
        // Two valves of group 1, one after the other, beside a valve of its own.
        const PlannedRun runs[] = {{1, 1, 10, 5, 1}, {1, 1, 10, 5, 1}, {0, 1, 40, 0, 0}, {2, 0, 90, 0, 0}};
        // A run counts (watering + pause) x (repetitions + 1) minutes. Runs of one nonzero group
        // add up, and the result is the longest group or single valve. Group 1 gives 15 x 2 + 15 x
        // 2 = 60, valve 3 gives 40, and the entry with 0 in its second field adds nothing.
        QCOMPARE(EstimatedMinutes(runs), 60);
        // The text keeps its two leading spaces; zero minutes give an empty string, not an end
        // time.
        QCOMPARE(EstimateText(60, m_now), QStringLiteral("  Voraussichtliches Ende 14:50"));
        QCOMPARE(EstimateText(0, m_now), QString());
        // A group number beyond the valves still counts as a group.
        const PlannedRun far[] = {{200, 1, 10, 0, 0}, {200, 1, 10, 0, 0}};
        // The two runs add up, giving 10 + 10 = 20 rather than 10.
        QCOMPARE(EstimatedMinutes(far), 20);
    }

    // Without any runnable valve, PrepareManualStart still succeeds. The dialog lists all four
    // valves disabled, both buttons stay off and no estimate is shown.
    void demoManualStartOffersNothing()
    {
        open();
        QVERIFY(m_form->PrepareManualStart());
        TGiessForm2 dialog(m_form.get());
        dialog.FormShow();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Bewässerung Handstart"));
        QCOMPARE(dialog.CheckListBox1->count(), 4);
        QCOMPARE(dialog.CheckListBox1->item(0)->text(), QStringLiteral("Abteilung 1"));
        for (int i = 0; i < 4; ++i)
            QVERIFY(!(dialog.CheckListBox1->item(i)->flags() & Qt::ItemIsEnabled));
        QVERIFY(!dialog.BitBtn1->isEnabled());
        QVERIFY(!dialog.BitBtn2->isEnabled());
        QVERIFY(dialog.StaticText1->text().isEmpty());
    }

    void manualStartRefreshesTheValves()
    {
        setRunnable(1, 1, 10, 5, 1);
        setRunnable(2, 1, 10, 5, 1);
        setRunnable(3, 0, 40, 0, 0);
        ControllerImage->setByte(BlockOffset(4, Program), 1); // no watering time: cannot be checked
        open();
        // The write list below shows this edit landing in valve 1's pause byte as 6, so valve 1's
        // page counts as changed.
        m_form->edit(QStringLiteral("Edit15"))->setText(QStringLiteral("6")); // valve 1 changed
        ScopedRecorder recorder;
        QVERIFY(m_form->PrepareManualStart());
        QCOMPARE(m_ui.maximum, 40);
        QCOMPARE(m_ui.text, QStringLiteral("Bewässerungszeiten laden..."));
        // Valve 1 is written (program, fill, watering, pause, repetitions,
        // fertilisers), the others read; then each one's run state.
        const QList<RecordingBackend::Access> writes = {{'b', BlockOffset(1, Program), 1},
                                                        {'b', BlockOffset(1, Fill), 0},
                                                        {'b', BlockOffset(1, Watering), 10},
                                                        {'b', BlockOffset(1, Pause), 6},
                                                        {'b', BlockOffset(1, Repetitions), 1},
                                                        {'b', BlockOffset(1, Fertiliser), 0}};
        QCOMPARE(recorder->writes(), writes);
        // The access right after the six writes, marked 'B' rather than the writes' 'b', is valve
        // 1's run state.
        QCOMPARE(recorder->accesses().at(6), (RecordingBackend::Access{'B', BlockOffset(1, RunState), 0}));
        // Valve 3 was not changed on the page, so its record takes the controller's watering time.
        QCOMPARE(IrrigationRecord(3).at(IrrWateringTime), 40.0);
        // The page stays marked changed and without a refresh time, so the timer reads it again.
        QVERIFY(m_form->isChanged(0));
        QVERIFY(!m_form->lastRefresh(0).isValid()); // the refresh reads at its next tick

        TGiessForm2 dialog(m_form.get());
        dialog.FormShow();
        QVERIFY(dialog.BitBtn2->isEnabled());
        QVERIFY(!(dialog.CheckListBox1->item(3)->flags() & Qt::ItemIsEnabled));
        QCOMPARE(dialog.CheckListBox1->item(0)->foreground().color(), QColor(Qt::blue)); // ready, watered today
        // Checks every enabled entry: valves 1, 2 and 3, but not the unrunnable valve 4.
        dialog.BitBtn1Click();
        QCOMPARE(dialog.checkedValves(), QList<int>({1, 2, 3}));
        // Group 1 one after the other: (10 + 6) x 2 + (10 + 5) x 2 = 62 minutes.
        QCOMPARE(dialog.StaticText1->text(), QStringLiteral("  Voraussichtliches Ende 14:52"));
        dialog.setValveChecked(1, false);
        dialog.setValveChecked(2, false);
        QCOMPARE(dialog.StaticText1->text(), QStringLiteral("  Voraussichtliches Ende 14:30")); // valve 3 alone
        dialog.setValveChecked(3, false);
        // With nothing checked the estimate text is cleared.
        QVERIFY(dialog.StaticText1->text().isEmpty());
        SavePicture(&dialog, QStringLiteral("bewaesserung-handstart.png"));
    }

    void startWritesTheRunStates()
    {
        setRunnable(1, 1, 10, 0, 12); // a controller value past the range
        setRunnable(2, 1, 10, 0, 2);
        open();
        QVERIFY(m_form->PrepareManualStart());
        TGiessForm2 dialog(m_form.get());
        dialog.FormShow();
        dialog.setValveChecked(1, true);
        dialog.setValveChecked(2, true);
        ScopedRecorder recorder;
        dialog.BitBtn2Click();
        // The run state written is repetitions + 1 (valve 2: 2 gives 3). Valve 1's 12 gives 10, so
        // the written value is held to 10.
        const QList<RecordingBackend::Access> writes = {
            {'b', BlockOffset(1, RunState), 10}, {'b', BlockOffset(2, RunState), 3}, {'b', command(), 1}};
        QCOMPARE(recorder->writes(), writes);
        // The announced maximum equals the three writes.
        QCOMPARE(m_ui.maximum, 3);
        QCOMPARE(m_ui.text, QStringLiteral("Bewässerung einschalten..."));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        // Nothing checked: no word to the controller, the dialog closes all the same.
        dialog.FormShow();
        // Clearing the recorder isolates the second click, which must touch the controller not at
        // all.
        recorder->clear();
        dialog.BitBtn2Click();
        QVERIFY(recorder->accesses().isEmpty());
    }

    void interruptAndResumeRestoreTheKeptBytes()
    {
        // Scripted boxes are answered in order, and the expected text is checked where one is
        // given.
        ScriptedMessages boxes;
        setRunningPlant();
        open();
        const QList<int> before = runBytes();
        boxes.expect(MessageAnswer::Yes, QStringLiteral("Alle Bewässerungsvorgänge unterbrechen ?"));
        boxes.expect(MessageAnswer::No, QStringLiteral("Laufende Abteilungen zu Ende gießen ?"));
        // Yes to the interruption and No to finishing zero all twelve run bytes, set the command
        // byte and mark the plant interrupted.
        m_form->Button18Click();
        QVERIFY(IrrigationInterrupted);
        QCOMPARE(runBytes(), QList<int>(12, 0));
        QCOMPARE(ControllerImage->byte(command()), quint8(1));
        QCOMPARE(m_form->Button18->text(), QStringLiteral("Weitermachen"));
        QCOMPARE(m_form->combo(QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("Bewässerung aus"));
        QCOMPARE(m_form->StaticText3->text(), QStringLiteral("  Ausgeschaltet"));
        // Thirteen is the twelve zeroed bytes plus the command.
        QCOMPARE(m_ui.maximum, 13);

        ControllerImage->setByte(command(), 0);
        boxes.expect(MessageAnswer::Yes, QStringLiteral("Alle Bewässerungsvorgänge wieder aufnehmen ?"));
        ScopedRecorder recorder;
        m_form->Button18Click();
        QVERIFY(!IrrigationInterrupted);
        QCOMPARE(runBytes(), before);
        // The resume writes the twelve kept bytes back and then the command, thirteen writes in
        // all.
        QCOMPARE(recorder->writes().size(), 13);
        QCOMPARE(recorder->writes().last(), (RecordingBackend::Access{'b', command(), 1}));
        QCOMPARE(m_form->Button18->text(), QStringLiteral("Unterbrechen"));
        QCOMPARE(m_form->combo(QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("Bewässerung Uhr 1x"));
        // Every scripted box was asked, so no question was skipped or added.
        QCOMPARE(boxes.pending(), 0);
    }

    void interruptLetsTheWateringValvesFinish()
    {
        ScriptedMessages boxes;
        setRunningPlant();
        open();
        boxes.expect(MessageAnswer::Yes);
        boxes.expect(MessageAnswer::Yes, QStringLiteral("Laufende Abteilungen zu Ende gießen ?"));
        m_form->Button18Click();
        // Valve 1 waters: one run left, its program stays; the pausing valve 3 stops.
        QCOMPARE(runBytes(), QList<int>({2, 1, 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        // The kept loaded program follows what stayed running: 2 for valve 1, 0 for the stopped
        // valve 3.
        QCOMPARE(IrrigationKept(1).loadedProgram, 2);
        QCOMPARE(IrrigationKept(3).loadedProgram, 0);
    }

    void answerNoChangesNothing()
    {
        ScriptedMessages boxes;
        setRunningPlant();
        open();
        const QList<int> before = runBytes();
        boxes.expect(MessageAnswer::No, QStringLiteral("Alle Bewässerungsvorgänge unterbrechen ?"));
        ScopedRecorder recorder;
        m_form->Button18Click();
        // Answering No ends before any read, so not even the kept bytes are fetched.
        QVERIFY(recorder->accesses().isEmpty());
        QVERIFY(!IrrigationInterrupted);
        QCOMPARE(runBytes(), before);
    }

    void interruptFailingOnTheWayCanBeResumed()
    {
        ScriptedMessages boxes;
        setRunningPlant();
        open();
        const QList<int> before = runBytes();
        // The failing backend passes accesses through to the current one until okAccesses are used
        // up, then fails.
        FailingBackend failing(CurrentControllerBackend());
        failing.okAccesses = 12 + 4; // the kept bytes, then a few writes
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Yes);
        // No to finishing, so every valve is to be zeroed and the failure hits among those writes.
        boxes.expect(MessageAnswer::No);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        m_form->Button18Click();
        QVERIFY(IrrigationInterrupted); // writing had begun: the way back stays open
        QCOMPARE(m_form->Button18->text(), QStringLiteral("Weitermachen"));
        // Some writes reached the image before the failure.
        QVERIFY(runBytes() != before);

        // With nullptr the regular backend answers again, as the successful resume below shows.
        SetControllerBackend(nullptr);
        boxes.expect(MessageAnswer::Yes);
        m_form->Button18Click();
        // The resume restores exactly the bytes kept before the failed interruption.
        QCOMPARE(runBytes(), before);
        QVERIFY(!IrrigationInterrupted);
    }

    void failedRestoreReadInterruptsNothing()
    {
        ScriptedMessages boxes;
        setRunningPlant();
        open();
        const QList<int> before = runBytes();
        FailingBackend failing(CurrentControllerBackend());
        // Five accesses end inside the reading of the kept bytes, before any write.
        failing.okAccesses = 5;
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Yes);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        m_form->Button18Click();
        QVERIFY(!IrrigationInterrupted);
        QCOMPARE(runBytes(), before);
        // A read that breaks off keeps nothing, so there is no half state to restore.
        QCOMPARE(IrrigationKept(1).savedProgram, quint8(0)); // nothing kept from a broken read
    }

    // The manual start's refresh failing on the way changes neither the
    // page copies nor the programs the status words follow.
    void failedManualStartRefreshChangesNothing()
    {
        ScriptedMessages boxes;
        setRunningPlant();
        open();
        // No page counts as changed, so the refresh only reads.
        const auto unchanged = [](int) { return false; };
        // The first refresh succeeds and loads the programs of setRunningPlant as the kept
        // programs.
        QVERIFY(RefreshForManualStart(unchanged, unchanged));
        QList<int> programs;
        for (int v = 1; v <= 4; ++v)
            programs << IrrigationKept(v).loadedProgram;
        QCOMPARE(programs, QList<int>({2, 4, 1, 3}));
        const RecordsSnapshot before = SaveRecords();
        FailingBackend failing(CurrentControllerBackend());
        failing.okAccesses = 8; // within the second valve's settings
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        // The refresh reports failure after the error box.
        QVERIFY(!RefreshForManualStart(unchanged, unchanged));
        SetControllerBackend(nullptr);
        // The records snapshot taken before the failed refresh is still intact.
        QVERIFY(before.unchanged());
        for (int v = 1; v <= 4; ++v)
            QCOMPARE(IrrigationKept(v).loadedProgram, programs[v - 1]);
    }

    void resetOneValve()
    {
        ScriptedMessages boxes;
        setRunningPlant();
        open();
        // The reset button is available while valve 1 holds run bytes.
        QVERIFY(m_form->BitBtn1->isEnabled());
        QCOMPARE(m_form->BitBtn1->toolTip(), QStringLiteral("Zurücksetzen"));
        boxes.expect(MessageAnswer::Yes, QStringLiteral("Bewässerungsvorgang für Abteilung 1 zurücksetzen ?"));
        ScopedRecorder recorder;
        m_form->BitBtn1Click();
        const QList<RecordingBackend::Access> writes = {
            {'b', BlockOffset(1, RunState), 0}, {'b', BlockOffset(1, Phase), 0}, {'b', command(), 1}};
        // Only valve 1's run state and phase are cleared, then the command is written.
        QCOMPARE(recorder->writes(), writes);
        QCOMPARE(m_ui.maximum, 3);
        QCOMPARE(m_ui.text, QStringLiteral("Bewässerung zurücksetzen"));
        // After the reset nothing is left to reset, and the status reads ready.
        QVERIFY(!m_form->BitBtn1->isEnabled());
        QCOMPARE(m_form->StaticText3->text(), QStringLiteral("  Bereit"));
    }

    void statusList()
    {
        setRunningPlant();
        // These give "Gießt noch 7 Minuten" for valve 1 and "(37 kLx*h)" for valve 2.
        ControllerImage->setByte(BlockOffset(1, Remaining), 7);
        ControllerImage->setByte(BlockOffset(2, Reached), 37);
        // Index 4 names valve 4. The list cuts or pads names to 18 characters, so this name shows
        // as "Gewächshaus Süd Ro" directly followed by the status.
        ControllerConfig.SectionNames[4] = QStringLiteral("Gewächshaus Süd Rosen");
        // With AutoLoad off the list stays hidden on opening until Button19 loads it.
        AutoLoad = false;
        open();
        QVERIFY(m_form->StatusBox->isHidden());
        ScopedRecorder recorder;
        m_form->Button19Click();
        QCOMPARE(m_ui.maximum, 21);
        QCOMPARE(m_ui.text, QStringLiteral("Informationen Bewässerung laden..."));
        // Loading the status only reads.
        QVERIFY(recorder->writes().isEmpty());
        QVERIFY(m_form->statusListVisible());
        QVERIFY(StatusListShown);
        QCOMPARE(m_form->Button19->text(), QStringLiteral("Status ausblenden"));
        QCOMPARE(m_form->StatusBox->count(), 4);
        const QStringList lines = {"Abteilung 1       Gießt noch 7 Minuten", "Abteilung 2       Bereit (37 kLx*h)",
                                   "Abteilung 3       Pause", "Gewächshaus Süd RoÜbersprungen"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(m_form->StatusBox->item(i)->text(), lines[i]);
        // Purple marks a watering valve and red a skipped one.
        QCOMPARE(m_form->StatusBox->item(0)->foreground().color(), QColor(128, 0, 128));
        QCOMPARE(m_form->StatusBox->item(3)->foreground().color(), QColor(255, 0, 0));
        // A list to read, not one that looks disabled.
        QVERIFY(m_form->StatusBox->isEnabled());
        QCOMPARE(m_form->StatusBox->palette().color(QPalette::Base), m_form->palette().color(QPalette::Base));
        // The status load counts as a refresh of the pages at the current time.
        QCOMPARE(m_form->lastRefresh(3), m_now);
        SavePicture(m_form.get(), QStringLiteral("bewaesserung-status.png"));

        // While the list shows, the refresh reads every valve.
        ControllerImage->setByte(BlockOffset(3, RunState), 0);
        // Three minutes later, a tick re-reads every valve because the list is shown. Valve 3 now
        // reads ready, and another page gets the new refresh time.
        m_now = m_now.addSecs(3 * 60);
        m_form->Timer1Timer();
        QCOMPARE(m_form->StatusBox->item(2)->text(), QStringLiteral("Abteilung 3       Bereit"));
        QCOMPARE(m_form->lastRefresh(1), m_now);

        // A new window shows the list again.
        DiscardWindow(m_form);
        open();
        // StatusListShown carries over to the new window. The list appears only after events run,
        // hence the waiting check.
        QTRY_VERIFY(m_form->statusListVisible());
        // Hiding the list also clears the shared flag, so later windows open without it.
        m_form->Button19Click();
        QVERIFY(!m_form->statusListVisible());
        QVERIFY(!StatusListShown);
        QCOMPARE(m_form->Button19->text(), QStringLiteral("Status anzeigen"));
    }
};

// Runs every private slot of TestGiessOps as a Qt test with its own application object.
QTEST_MAIN(TestGiessOps)
#include "tst_giessops.moc"
