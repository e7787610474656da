// The irrigation window on the demo controller and on larger ones: what a
// load reads and a transfer writes, the header with the state machine's
// words, the conversions and ranges of the settings, the program rule, the
// fertiliser boxes, the coupling with the misting valve of the same number,
// sections and "Alle Ventile", the refresh, the printout, and the fertiliser
// dialog.
#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "common/widgets/EditBindings.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "pages/PageClock.h"
#include "pages/Records.h"
#include "pages/water/DuengerUnit.h"
#include "pages/water/GiessData.h"
#include "pages/water/GiessUnit.h"
#include "pages/water/SpruehData.h"
#include "pages/water/SpruehUnit.h"
#include "pages/water/WaterRecords.h"
#include "support/Addresses.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/PageTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace {

// Section names are split at this non-breaking space. The part before it names the section tab and
// the part after it names the unit tab: "Nord V1" and "Nord V2" give one tab Nord with units V1
// and V2.
const QChar Nbsp(0x00A0);

// Offsets of a valve's record in the block of its number (demo table).
enum Offset {
    // Starts is the first of eight start bytes, 920 to 927: daily first, then Monday to Sunday, as
    // the printout lists them. Start and period bytes count quarter hours, so 26 is 06:30 and 96
    // is 24:00.
    Program = 919, Starts = 920, PeriodFrom = 928, PeriodTo = 929, LightSum = 930, MaxInterval = 931,
    Fill = 932, Watering = 933, Pause = 934, Repetitions = 935, Fertiliser = 936,
    RunState = 937, Phase = 938, Remaining = 939, Reached = 940, Days = 941,
};
// This is the misting duration in the block of the same number. An irrigation transfer can set it
// to 0 when that misting valve is coupled.
constexpr int MistDurationOffset = 894;

// Sets a section's name and writes the same six configuration bytes for it. Sections built this
// way differ only in their names.
void setSection(int v, const QString &name)
{
    ControllerConfig.SectionNames[size_t(v)] = name;
    const quint8 rows[] = {68, 1, 1, 1, 0, 0};
    for (int row = 0; row < 6; ++row)
        ControllerConfig.setSectionByte(row, v, rows[row]);
}

QStringList tabTexts(const QTabBar *bar)
{
    QStringList texts;
    for (int i = 0; i < bar->count(); ++i)
        texts << bar->tabText(i);
    return texts;
}

} // namespace

// Tests that need time to pass move m_now forward; the refresh tests add 121 s to a 2-minute
// refresh, for instance. A test never waits for the clock.
class TestGiessForm : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    std::unique_ptr<TGiessForm> m_form;
    QDateTime m_now;

    void open() { m_form = ShowWindow<TGiessForm>({980, 700}); }
    QLineEdit *edit(const char *name) { return m_form->edit(QLatin1String(name)); }
    QCheckBox *box(const char *name) { return m_form->check(QLatin1String(name)); }
    QComboBox *programs() { return m_form->combo(QStringLiteral("ComboBox1")); }

private slots:
    void initTestCase()
    {
        PrepareQuickLink(&m_ui);
        m_now = QDateTime(QDate(2008, 6, 20), QTime(13, 50));
        // The lambda reads m_now on every call, so a later change to m_now is seen at once. m_now
        // is set only here, so advances made by one test remain in later ones.
        SetPageClock([this] { return m_now; });
    }
    void init()
    {
        ResetRecords();
        // The water records are reset along with the general ones, so each test starts from the
        // demo table.
        ResetWaterRecords();
        StartDemoController();
    }
    void cleanup()
    {
        DiscardWindow(m_form);
        StopDemoController();
    }

    void demoLoad()
    {
        ScopedRecorder recorder;
        open();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Bewässerung Abteilung 1"));
        QCOMPARE(tabTexts(m_form->tabControl()),
                 QStringList({"Abteilung 1", "Abteilung 2", "Abteilung 3", "Abteilung 4"}));
        // No section name contains the non-breaking space, so the unit tabs and Button20 stay
        // hidden.
        QVERIFY(m_form->unitTabControl()->isHidden());
        QVERIFY(m_form->Button20->isHidden());
        QCOMPARE(programs()->currentText(), QStringLiteral("Bewässerung aus"));
        // A start byte of 0 is shown as dots. A light sum of 0 reads "keine" and a watering time
        // of 0 reads "aus".
        QCOMPARE(edit("Edit1")->text(), QStringLiteral("·····"));
        QCOMPARE(edit("Edit9")->text(), QStringLiteral("00:00"));
        QCOMPARE(edit("Edit10")->text(), QStringLiteral("00:00"));
        QCOMPARE(edit("Edit11")->text(), QStringLiteral("keine"));
        QCOMPARE(edit("Edit14")->text(), QStringLiteral("aus"));
        for (const char *name : {"Edit1", "Edit9", "Edit11", "Edit13", "Edit16"})
            QVERIFY(!edit(name)->isEnabled()); // "Bewässerung aus"
        QCOMPARE(m_form->StaticText1->text(), QStringLiteral("  Standort:  Haus 1"));
        QCOMPARE(m_form->StaticText2->text(), QStringLiteral("  Gruppe:  1"));
        QCOMPARE(m_form->StaticText3->text(), QStringLiteral("  Ausgeschaltet"));
        QCOMPARE(m_form->StaticText4->text(), QStringLiteral("  Zuletzt bewässert heute"));
        QCOMPARE(m_form->Button18->text(), QStringLiteral("Unterbrechen"));
        QVERIFY(!m_form->BitBtn1->isEnabled());
        // One fertiliser channel: only A.
        QVERIFY(m_form->group(QStringLiteral("GroupBox3"))->isVisibleTo(m_form.get()));
        QVERIFY(box("CheckBox1")->isEnabled());
        QVERIFY(!box("CheckBox2")->isEnabled() && !box("CheckBox4")->isEnabled());
        QCOMPARE(box("CheckBox1")->text(), QStringLiteral("A"));

        QCOMPARE(m_ui.maximum, 24);
        // A load reads the program and the five status bytes first, then the settings from Starts
        // to Fertiliser in address order. An 'A' access comes last.
        QList<int> expected = {BlockOffset(1, Program), BlockOffset(1, RunState), BlockOffset(1, Phase),
                               BlockOffset(1, Remaining), BlockOffset(1, Reached),
                               BlockOffset(1, Days)};
        for (int a = Starts; a <= Fertiliser; ++a)
            expected << BlockOffset(1, a);
        QList<int> read;
        for (const RecordingBackend::Access &a : recorder->accesses()) {
            if (a.kind != 'A')
                read << a.address;
        }
        QCOMPARE(read, expected);
        QCOMPARE(recorder->accesses().last().kind, 'A');
        SavePicture(m_form.get(), QStringLiteral("bewaesserung.png"));
    }

    void statusWords_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("runState");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<int>("reached");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QColor>("colour");
        const QColor purple(128, 0, 128), green(0, 128, 0), red(255, 0, 0);
        // Program 0 reads "Ausgeschaltet" whatever the state bytes say, as the "switched off" row,
        // with the watering row's bytes, shows. Phases 'G' and 'L' both mean watering, with
        // Minute/Minuten chosen by the count. Bit 0x40 alone reads "Manuell gestoppt", and an
        // unknown phase leaves only the indent.
        QTest::newRow("watering") << 1 << 0x41 << int('G') << 12 << 0 << 0 << "  Gießt noch 12 Minuten" << purple;
        QTest::newRow("second letter") << 1 << 0x02 << int('L') << 1 << 0 << 0 << "  Gießt noch 1 Minute" << purple;
        QTest::newRow("waiting") << 2 << 0x01 << 0 << 0 << 0 << 0 << "  Wartet" << green;
        QTest::newRow("ready, light sum") << 4 << 0 << 0 << 0 << 37 << 0 << "  Bereit (37 kLx*h)" << QColor(Qt::blue);
        QTest::newRow("ready") << 3 << 0 << 0 << 0 << 0 << 2 << "  Bereit" << QColor(Qt::black);
        QTest::newRow("switched off") << 0 << 0x41 << int('G') << 12 << 0 << 0 << "  Ausgeschaltet"
                                      << QColor(128, 128, 128);
        QTest::newRow("skipped") << 1 << 0x20 << 0 << 0 << 0 << 0 << "  Übersprungen" << red;
        QTest::newRow("stopped") << 1 << 0x40 << 0 << 0 << 0 << 0 << "  Manuell gestoppt" << red;
        QTest::newRow("filling") << 1 << 0x03 << int('F') << 4 << 0 << 0 << "  Füllt noch 4 Minuten" << purple;
        QTest::newRow("pause") << 1 << 0x03 << int('P') << 0 << 0 << 0 << "  Pause" << purple;
        QTest::newRow("water shortage") << 1 << 0x03 << int('W') << 0 << 0 << 0 << "  Wassermangel" << purple;
        QTest::newRow("unknown phase") << 1 << 0x03 << int('X') << 0 << 0 << 0 << "  " << purple;
    }
    void statusWords()
    {
        QFETCH(int, program);
        QFETCH(int, runState);
        QFETCH(int, phase);
        QFETCH(int, remaining);
        QFETCH(int, reached);
        QFETCH(int, days);
        QFETCH(QString, line);
        QFETCH(QColor, colour);
        const int bytes[][2] = {{Program, program}, {RunState, runState}, {Phase, phase},
                                {Remaining, remaining}, {Reached, reached}, {Days, days}};
        for (const auto &[offset, value] : bytes)
            ControllerImage->setByte(BlockOffset(1, offset), quint8(value));
        open();
        QCOMPARE(m_form->StaticText3->text(), line);
        // The colour is worked out from the status read into valve 1's record, not from the label.
        QCOMPARE(IrrigationStatusColor(IrrigationStatusOf(1)), colour);
        QCOMPARE(m_form->BitBtn1->isEnabled(), runState != 0);
        if (days > 1)
            QCOMPARE(m_form->StaticText4->text(), QStringLiteral("  Zuletzt bewässert vor %1 Tagen").arg(days));
    }

    void settingsAreConvertedAndClamped_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("shown");
        // Light sums are kept in tens: 2600 clamps to 250 (2500), 15 rounds to 2 (20), and 5
        // becomes 0 ("keine"). Times become quarter hours: 23:44 is 94.9 and rounds to 95 (23:45).
        // "From" is capped at 95 even for 23:59, while "to" may reach 96 (24:00).
        QTest::newRow("light sum 2600") << "Edit11" << "2600" << int(LightSum) << 250 << "2500";
        QTest::newRow("light sum 5") << "Edit11" << "5" << int(LightSum) << 0 << "keine";
        QTest::newRow("light sum 15") << "Edit11" << "15" << int(LightSum) << 2 << "20";
        QTest::newRow("period from 23:44") << "Edit9" << "23:44" << int(PeriodFrom) << 95 << "23:45";
        QTest::newRow("period from 23:59") << "Edit9" << "23:59" << int(PeriodFrom) << 95 << "23:45";
        QTest::newRow("period to 24:00") << "Edit10" << "24:00" << int(PeriodTo) << 96 << "24:00";
        QTest::newRow("repetitions 12") << "Edit16" << "12" << int(Repetitions) << 9 << "9";
        // Edit n holds start byte Starts + n − 1, so Edit3 is +2 and Edit8 is +7. 6:07 is 24.5
        // quarter hours and lands on 24 (06:00); 00:00 gives 0, shown as dots.
        QTest::newRow("start 00:00") << "Edit3" << "00:00" << int(Starts + 2) << 0 << "·····";
        QTest::newRow("start 6:07") << "Edit8" << "6:07" << int(Starts + 7) << 24 << "06:00";
        QTest::newRow("watering aus") << "Edit14" << "aus" << int(Watering) << 0 << "aus";
        QTest::newRow("fill 240") << "Edit13" << "241" << int(Fill) << 240 << "240";
    }
    void settingsAreConvertedAndClamped()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, offset);
        QFETCH(int, written);
        QFETCH(QString, shown);
        // Program 4 enables every settings field. The preset 7 makes a written 0, as for "aus",
        // tell apart from an untouched byte.
        ControllerImage->setByte(BlockOffset(1, Program), 4);
        ControllerImage->setByte(BlockOffset(1, offset), 7);
        open();
        m_form->edit(field)->setText(typed);
        QVERIFY(m_form->isChanged(0));
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(ControllerImage->byte(BlockOffset(1, offset)), quint8(written));
        QCOMPARE(m_form->edit(field)->text(), shown);
        QCOMPARE(m_ui.maximum, 19);
        // Settings only: the status bytes are never written.
        for (const RecordingBackend::Access &a : recorder->writes())
            QVERIFY(a.address < BlockOffset(1, RunState) || a.address > BlockOffset(1, Days));
        QVERIFY(!m_form->isChanged(0));
    }

    // Program 4 enables the period, light sum, fill and repetitions but not the start times. Index
    // 2 enables start times, fill and watering and disables the period, light sum and Edit12.
    // Index 0 disables the fields again but leaves the program list itself enabled.
    void programRule()
    {
        ControllerImage->setByte(BlockOffset(1, Program), 4);
        open();
        for (const char *name : {"Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit16"})
            QVERIFY(edit(name)->isEnabled());
        QVERIFY(!edit("Edit1")->isEnabled());
        QVERIFY(m_form->button(QStringLiteral("Button11"))->isEnabled());

        programs()->setCurrentIndex(2); // "Bewässerung Uhr 1x"
        QVERIFY(m_form->isChanged(0));
        for (const char *name : {"Edit1", "Edit5", "Edit8", "Edit13", "Edit14"})
            QVERIFY(edit(name)->isEnabled());
        for (const char *name : {"Edit9", "Edit10", "Edit11", "Edit12"})
            QVERIFY(!edit(name)->isEnabled());
        QVERIFY(m_form->button(QStringLiteral("Button8"))->isEnabled());
        QVERIFY(!m_form->button(QStringLiteral("Button12"))->isEnabled());

        programs()->setCurrentIndex(0);
        for (const char *name : {"Edit1", "Edit9", "Edit11", "Edit13", "Edit16"})
            QVERIFY(!edit(name)->isEnabled());
        QVERIFY(programs()->isEnabled());
        QCOMPARE(FieldColor(edit("Edit13")), ButtonFaceColor());
        QVERIFY(!edit("Edit13")->text().isEmpty()); // disabled fields keep their text
    }

    void fertiliserBoxes_data()
    {
        QTest::addColumn<bool>("mixing");
        QTest::addColumn<int>("written");
        QTest::newRow("not mixed") << false << 2;
        QTest::newRow("mixed") << true << 3;
    }
    // The fertiliser byte has bit 1 for A and bit 2 for B. Without mixing, clicking B clears A, so
    // 2 is written; with mixing both stay checked and 3 is written.
    void fertiliserBoxes()
    {
        QFETCH(bool, mixing);
        QFETCH(int, written);
        FertiliserMixing = mixing;
        ControllerConfig.setSectionByte(FertiliserChannelsRow, 1, 4);
        open();
        QVERIFY(box("CheckBox4")->isEnabled());
        box("CheckBox1")->click();
        // A click counts as an edit like any other: closing would ask.
        QVERIFY(m_form->isChanged(0));
        box("CheckBox2")->click();
        QCOMPARE(box("CheckBox1")->isChecked(), mixing);
        QVERIFY(box("CheckBox2")->isChecked());
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(ControllerImage->byte(BlockOffset(1, Fertiliser)), quint8(written));
    }

    // With AutoTransfer off, a single checkbox click is enough for the close query to ask.
    // Answering Yes transfers byte 1 (A alone).
    void fertiliserClickIsNotLostOnClosing()
    {
        ScriptedMessages boxes;
        AutoTransfer = false;
        open();
        box("CheckBox1")->click();
        boxes.expect(MessageAnswer::Yes,
                     QStringLiteral("Einstellungen Abteilung 1 geändert.\nzum Klimacomputer übertragen ?"));
        QVERIFY(m_form->CloseQuery());
        QCOMPARE(ControllerImage->byte(BlockOffset(1, Fertiliser)), quint8(1));
    }

    void mistingCoupling_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("mistingValves");
        QTest::addColumn<int>("coupling");
        QTest::addColumn<bool>("switchedOff");
        // Only the first row switches the misting duration off: program on, misting valve 2
        // present (4 valves) and coupling byte 0. With program 0, a single misting valve, or
        // coupling 5, the 30 stays and is not written.
        QTest::newRow("demo: both 0") << 1 << 4 << 0 << true;
        QTest::newRow("program off") << 0 << 4 << 0 << false;
        QTest::newRow("no such misting valve") << 1 << 1 << 0 << false;
        QTest::newRow("not coupled") << 1 << 4 << 5 << false;
    }
    void mistingCoupling()
    {
        QFETCH(int, program);
        QFETCH(int, mistingValves);
        QFETCH(int, coupling);
        QFETCH(bool, switchedOff);
        ControllerConfig.ValveCount = mistingValves;
        ControllerConfig.setSectionByte(MistingCouplingRow, 2, quint8(coupling));
        ControllerImage->setByte(BlockOffset(2, MistDurationOffset), 30);
        ControllerImage->setByte(BlockOffset(2, Program), quint8(program));
        open();
        // Moves to valve 2, whose block these settings use.
        m_form->Naechste1Click();
        edit("Edit14")->setText(QStringLiteral("10"));
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(ControllerImage->byte(BlockOffset(2, MistDurationOffset)), quint8(switchedOff ? 0 : 30));
        bool written = false;
        for (const RecordingBackend::Access &a : recorder->writes())
            written = written || a.address == BlockOffset(2, MistDurationOffset);
        QCOMPARE(written, switchedOff);
        if (switchedOff)
            QCOMPARE(MistingRecord(2)[MistingVariable(MistDuration)], 0.0);
    }

    // An open misting window takes over the switched-off duration ("aus"). The field being typed
    // in, Edit1 with 15, keeps its text.
    void couplingShowsInTheMistingWindow()
    {
        ControllerImage->setByte(BlockOffset(1, MistDurationOffset), 30);
        ControllerImage->setByte(BlockOffset(1, 891), 1); // misting mode "ein"
        auto misting = ShowWindow<TSpruehForm>({700, 500});
        QCOMPARE(misting->edit(QStringLiteral("Edit3"))->text(), QStringLiteral("30"));
        misting->edit(QStringLiteral("Edit1"))->setText(QStringLiteral("15")); // being typed
        ControllerImage->setByte(BlockOffset(1, Program), 1);
        open();
        edit("Edit14")->setText(QStringLiteral("10"));
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(misting->edit(QStringLiteral("Edit3"))->text(), QStringLiteral("aus"));
        QCOMPARE(misting->edit(QStringLiteral("Edit1"))->text(), QStringLiteral("15"));
        DiscardWindow(misting);
    }

    // A line that fails after the coupled misting valve was switched off
    // puts the misting copy back, and the misting window keeps showing it.
    void failedCouplingLeavesTheMistingWindow()
    {
        ScriptedMessages boxes;
        ControllerImage->setByte(BlockOffset(1, MistDurationOffset), 30);
        ControllerImage->setByte(BlockOffset(1, 891), 1); // misting mode "ein"
        auto misting = ShowWindow<TSpruehForm>({700, 500});
        ControllerImage->setByte(BlockOffset(1, Program), 1);
        open();
        edit("Edit14")->setText(QStringLiteral("10"));
        FailingBackend failing(CurrentControllerBackend());
        // The backend fails the first access made after the misting byte in the image has become
        // 0. That is the first access after the coupled switch-off.
        failing.failNow = [] {
            return ControllerImage->byte(BlockOffset(1, MistDurationOffset)) == 0 ? TransferCancelled : 0;
        };
        SetControllerBackend(&failing);
        // The failure shows one box, answered with OK.
        boxes.expect(MessageAnswer::Ok);
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Aborted);
        SetControllerBackend(nullptr);
        LinkError = 0;
        // Exactly one failure occurs. The misting record and the misting window are both back at
        // 30.
        QCOMPARE(failing.failures, 1);
        QCOMPARE(MistingRecord(1).at(MistingVariable(MistDuration).entry), 30.0);
        QCOMPARE(misting->edit(QStringLiteral("Edit3"))->text(), QStringLiteral("30"));
        DiscardWindow(misting);
    }

    // Valves 1 and 2 share section Nord and valve 3 is alone in Süd. Button20 asks, after a Yes,
    // whether to copy valve 1's settings into the page copy of every valve in its section. It
    // marks valves 1 and 2 (indexes 0 and 1) changed and leaves valve 3 alone.
    void sectionsAndAllValves()
    {
        ScriptedMessages boxes;
        ControllerConfig.SectionCount = 3;
        setSection(1, QStringLiteral("Nord") + Nbsp + QStringLiteral("V1"));
        setSection(2, QStringLiteral("Nord") + Nbsp + QStringLiteral("V2"));
        setSection(3, QStringLiteral("Süd") + Nbsp + QStringLiteral("V1"));
        ControllerImage->setByte(BlockOffset(1, Program), 2);
        open();
        QCOMPARE(tabTexts(m_form->tabControl()), QStringList({"Nord", "Süd"}));
        QCOMPARE(tabTexts(m_form->unitTabControl()), QStringList({"V1", "V2"}));
        QVERIFY(!m_form->Button20->isHidden());
        QVERIFY(m_form->Button20->isEnabled());
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Bewässerung Nord") + Nbsp + QStringLiteral("V1"));

        edit("Edit2")->setText(QStringLiteral("06:30"));
        edit("Edit14")->setText(QStringLiteral("20"));
        box("CheckBox1")->click();
        boxes.expect(MessageAnswer::Yes,
                     QStringLiteral("Sollen die Einstellungen auf alle Ventile dieser Abteilung übertragen werden ?"));
        QVERIFY(m_form->Button20Click());
        QVERIFY(m_form->isChanged(0) && m_form->isChanged(1) && !m_form->isChanged(2));
        QCOMPARE(IrrigationRecord(2).at(IrrStartTimes, 1), 390.0);
        QCOMPARE(IrrigationRecord(2).at(IrrWateringTime), 20.0);
        QCOMPARE(IrrigationRecord(2).at(IrrProgram), 2.0);
        QCOMPARE(IrrigationRecord(2).at(IrrFertiliser), 1.0);
        QCOMPARE(IrrigationRecord(3).at(IrrWateringTime), 0.0);
        SavePicture(m_form.get(), QStringLiteral("bewaesserung-abteilungen.png"));

        m_form->tabControl()->setCurrentIndex(1);
        QCOMPARE(tabTexts(m_form->unitTabControl()), QStringList({"V1"}));
        // currentUnit is zero-based: index 2 is valve 3, the only unit of Süd.
        QCOMPARE(m_form->currentUnit(), 2);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Bewässerung Süd") + Nbsp + QStringLiteral("V1"));

        // The copy is transferred by the close query, valve by valve.
        AutoTransfer = true;
        // With AutoTransfer on, the close query writes the changed valves without asking. The
        // current unit stays the same.
        QVERIFY(m_form->CloseQuery());
        QCOMPARE(ControllerImage->byte(BlockOffset(2, Watering)), quint8(20));
        QCOMPARE(ControllerImage->byte(BlockOffset(2, Starts + 1)), quint8(26));
        QCOMPARE(m_form->currentUnit(), 2);
    }

    // With AutoLoad off nothing has been loaded, so Button20 refuses without asking. Valve 2's
    // record keeps its 33.
    void allValvesNeedsValues()
    {
        ScriptedMessages boxes; // no question
        AutoLoad = false;
        ControllerConfig.SectionCount = 2;
        setSection(1, QStringLiteral("Nord") + Nbsp + QStringLiteral("V1"));
        setSection(2, QStringLiteral("Nord") + Nbsp + QStringLiteral("V2"));
        IrrigationRecord(2).at(IrrWateringTime) = 33;
        open();
        QVERIFY(!m_form->Button20Click());
        QVERIFY(!m_form->isChanged(1));
        QCOMPARE(IrrigationRecord(2).at(IrrWateringTime), 33.0);
        QVERIFY(boxes.shown().isEmpty());
    }

    // There are six sections; valve 6 has location 3 and group 0 ("Keine Gruppe"). selectUnit
    // takes a zero-based index, so 5 shows valve 6. Its load begins with the program byte.
    void moreValvesThanTheDemo()
    {
        ControllerConfig.SectionCount = 6;
        for (int v = 5; v <= 6; ++v)
            setSection(v, QStringLiteral("Abteilung %1").arg(v));
        ControllerConfig.setSectionByte(ValveLocationRow, 6, 3);
        ControllerConfig.setSectionByte(ValveGroupRow, 6, 0);
        ControllerImage->setByte(BlockOffset(6, Program), 3);
        ControllerImage->setByte(BlockOffset(6, Watering), 25);
        ControllerImage->setByte(BlockOffset(6, Days), 1);
        open();
        QCOMPARE(m_form->tabControl()->count(), 6);
        ScopedRecorder recorder;
        m_form->selectUnit(5);
        QCOMPARE(recorder->accesses().first().address, BlockOffset(6, Program));
        QCOMPARE(edit("Edit14")->text(), QStringLiteral("25"));
        QCOMPARE(m_form->StaticText1->text(), QStringLiteral("  Standort:  Haus 3"));
        QCOMPARE(m_form->StaticText2->text(), QStringLiteral("  Keine Gruppe"));
        QCOMPARE(m_form->StaticText3->text(), QStringLiteral("  Bereit"));
        QCOMPARE(m_form->StaticText4->text(), QStringLiteral("  Zuletzt bewässert vor 1 Tag"));
        edit("Edit15")->setText(QStringLiteral("7"));
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(ControllerImage->byte(BlockOffset(6, Pause)), quint8(7));
        // Misting valve 6 does not exist: nothing lands in its bank.
        QCOMPARE(ControllerImage->byte(BlockOffset(6, MistDurationOffset)), quint8(0));
        for (const RecordingBackend::Access &a : recorder->writes())
            QVERIFY(a.address != BlockOffset(6, MistDurationOffset));
        // Only the units that have been shown are loaded: valve 6 is, valve 5 never was.
        QVERIFY(!m_form->isChanged(5) && m_form->isLoaded(5) && !m_form->isLoaded(4));
    }

    void refreshReadsTheShownValvesState()
    {
        RefreshMinutes = 2;
        open();
        ControllerImage->setByte(BlockOffset(1, Program), 1);
        ControllerImage->setByte(BlockOffset(1, RunState), 1);
        m_now = m_now.addSecs(121);
        ScopedRecorder recorder;
        // 121 s after opening, past the 2-minute refresh, the timer reads only the shown valve's
        // program and five status bytes, in that order, plus one 'A' access.
        m_form->Timer1Timer();
        const QList<RecordingBackend::Access> expected = {
            {'B', BlockOffset(1, Program), 1}, {'B', BlockOffset(1, RunState), 1}, {'B', BlockOffset(1, Phase), 0},
            {'B', BlockOffset(1, Remaining), 0}, {'B', BlockOffset(1, Reached), 0}, {'B', BlockOffset(1, Days), 0},
            {'A', 0x8104, 8}};
        QCOMPARE(recorder->accesses(), expected);
        QCOMPARE(m_form->StaticText3->text(), QStringLiteral("  Wartet"));
        // The settings being edited stay: the program list still shows "aus".
        QCOMPARE(programs()->currentText(), QStringLiteral("Bewässerung aus"));
        QVERIFY(m_form->BitBtn1->isEnabled());
        recorder->clear();
        // The refresh has only just run, so a second tick reads nothing.
        m_form->Timer1Timer(); // not due yet
        QVERIFY(recorder->accesses().isEmpty());
    }

    // Without a load the page copy knows no state: the header says nothing
    // of it until the valve is loaded or the refresh has read it.
    void headerTellsAStateOnlyOnceRead()
    {
        // The location and group come from the configuration and show at once. The two state lines
        // stay empty, and BitBtn1 stays disabled, until the refresh or a load has read the state.
        AutoLoad = false;
        RefreshMinutes = 2;
        ControllerImage->setByte(BlockOffset(1, Program), 1);
        ControllerImage->setByte(BlockOffset(1, RunState), 1);
        ControllerImage->setByte(BlockOffset(2, Program), 1);
        ControllerImage->setByte(BlockOffset(2, Days), 3);
        open();
        QCOMPARE(m_form->StaticText1->text(), QStringLiteral("  Standort:  Haus 1"));
        QCOMPARE(m_form->StaticText2->text(), QStringLiteral("  Gruppe:  1"));
        QVERIFY(m_form->StaticText3->text().isEmpty());
        QVERIFY(m_form->StaticText4->text().isEmpty());
        QVERIFY(!m_form->BitBtn1->isEnabled());
        m_now = m_now.addSecs(121);
        m_form->Timer1Timer();
        QCOMPARE(m_form->StaticText3->text(), QStringLiteral("  Wartet"));
        QVERIFY(m_form->BitBtn1->isEnabled());

        // Valve 2 has not been read yet, so its state line is empty until Laden1Click loads it.
        m_form->selectUnit(1);
        QVERIFY(m_form->StaticText3->text().isEmpty());
        m_form->Laden1Click();
        QCOMPARE(m_form->StaticText4->text(), QStringLiteral("  Zuletzt bewässert vor 3 Tagen"));
    }

    // With zero sections there are no tabs, and both a load and the close query still succeed.
    void noValvesAtAll()
    {
        ControllerConfig.SectionCount = 0;
        open();
        QCOMPARE(m_form->tabControl()->count(), 0);
        m_form->Laden1Click();
        QVERIFY(m_form->CloseQuery());
    }

    void printout()
    {
        ControllerConfig.setSectionByte(FertiliserChannelsRow, 1, 2);
        // Program 3 ("Uhr immer") leaves the period, light sum and maximum interval without values
        // in the printout. Fill and pause of 0 print "keine". Fertiliser byte 3 gives two lines,
        // the renamed A ("Kalk") and B.
        ControllerImage->setByte(BlockOffset(1, Program), 3);
        ControllerImage->setByte(BlockOffset(1, Starts), 26);      // daily 06:30
        ControllerImage->setByte(BlockOffset(1, Starts + 6), 72);  // Saturday 18:00
        ControllerImage->setByte(BlockOffset(1, Watering), 15);
        ControllerImage->setByte(BlockOffset(1, Repetitions), 2);
        ControllerImage->setByte(BlockOffset(1, Fertiliser), 3);
        FertiliserNames[0] = QStringLiteral("Kalk");
        open();
        const QStringList expected = {
            "-", "|BEinstellungen", "|NProgramm|BBewässerung Uhr immer", "|NZeitraum|B bis ",
            "|NLichtsumme|B", "|NMaximalabstand|B", "|NFülldauer|Bkeine", "|NGießdauer|B15 Minuten",
            "|NPause|Bkeine", "|NWiederholungen|B2", "|NDünger|BKalk", "|NDünger|BB",
            "-", "|BStartzeiten", "|NTäglich|B06:30 Uhr", "|NMontag|B·····", "|NDienstag|B·····",
            "|NMittwoch|B·····", "|NDonnerstag|B·····", "|NFreitag|B·····", "|NSamstag|B18:00 Uhr",
            "|NSonntag|B·····"};
        QCOMPARE(m_form->PrintLines(), expected);
        QCOMPARE(box("CheckBox1")->text(), QStringLiteral("Kalk"));
        PrintJob job;
        m_form->FillPrintJob(job, 0);
        QCOMPARE(job.Title, QStringLiteral("Bewässerung Abteilung 1"));
        QCOMPARE(job.ColumnStops[1], 65);
        // A third column stop of 0 leaves the print with two columns.
        QCOMPARE(job.ColumnStops[2], 0);
        // The PDF is written only when a picture folder is set, and PrintDocument must return 1.
        if (const QString dir = PictureFolder(); !dir.isEmpty()) {
            QPdfWriter pdf(dir + "/bewaesserung.pdf");
            QCOMPARE(PrintDocument(job, pdf), 1);
        }
    }

    // ---- Fertiliser -----------------------------------------------------

    void fertiliserDialogOnTheDemo()
    {
        // The fertiliser settings are loaded before the dialog is built. FormShow fills the fields
        // from them.
        QVERIFY(LoadFertiliserSettings());
        TDuengerForm form;
        form.FormShow();
        QCOMPARE(form.windowTitle(), QStringLiteral("Dünger eingeben"));
        QCOMPARE(form.Edit1->text(), QStringLiteral("A"));
        QVERIFY(form.CheckBox1->isChecked());
        QVERIFY(form.Edit5->text().isEmpty());
        QVERIFY(!form.Edit5->isEnabled());
        QVERIFY(!form.Button5->isEnabled());
        QCOMPARE(form.Edit6->text(), QStringLiteral("06:00"));
        QCOMPARE(form.Edit7->text(), QStringLiteral("18:00"));
        QVERIFY(form.CheckBox2->isEnabled() && form.CheckBox2->isChecked());
        QVERIFY(!form.CheckBox3->isEnabled() && !form.CheckBox5->isEnabled());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        SavePicture(&form, QStringLiteral("duenger.png"));
        // The names in two columns of one width; "bis" and its field in the
        // column of B and D.
        auto place = [&form](const QWidget *w) { return QRect(w->mapTo(&form, QPoint(0, 0)), w->size()); };
        QCOMPARE(place(form.Edit1).width(), place(form.Edit2).width());
        QCOMPARE(place(form.Edit1).left(), place(form.Edit3).left());
        QCOMPARE(place(form.Edit2).left(), place(form.Edit4).left());
        QCOMPARE(place(form.Edit3).width(), place(form.Edit4).width());
        QCOMPARE(place(form.Edit7).left(), place(form.Edit2).left());
        QCOMPARE(place(form.Edit6).left(), place(form.Edit1).left());
        const QList<QLabel *> labels = form.findChildren<QLabel *>();
        // Each field is assumed to have a label whose buddy it is. The lambda dereferences the
        // search result without checking it.
        auto labelOf = [&labels](const QWidget *field) {
            return *std::find_if(labels.cbegin(), labels.cend(), [field](const QLabel *l) { return l->buddy() == field; });
        };
        QCOMPARE(place(labelOf(form.Edit7)).left(), place(labelOf(form.Edit2)).left());
    }

    void withdrawalTimes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("fromByte");
        QTest::addColumn<int>("toByte");
        // Button7 sets the period 0 to 96 and Button6 sets 0 to 0. Typed times are truncated to
        // quarter hours: 06:10 is 24.7, which gives 24, and 20:00 gives 80. Past the range, 23:59
        // is capped at 95 and 25:00 at 96.
        QTest::newRow("immer") << "Button7" << "" << "" << 0 << 96;
        QTest::newRow("nie") << "Button6" << "" << "" << 0 << 0;
        QTest::newRow("06:10 truncated") << "" << "06:10" << "20:00" << 24 << 80;
        QTest::newRow("clamped") << "" << "23:59" << "25:00" << 95 << 96;
    }
    void withdrawalTimes()
    {
        QFETCH(QString, button);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, fromByte);
        QFETCH(int, toByte);
        QVERIFY(LoadFertiliserSettings());
        TDuengerForm form;
        form.FormShow();
        if (!button.isEmpty()) {
            form.findChild<QPushButton *>(button)->click();
        } else {
            form.Edit6->setText(from);
            form.Edit7->setText(to);
        }
        QVERIFY(form.BitBtn1Click());
        ScopedRecorder recorder;
        QVERIFY(TransferFertiliserSettings());
        const int period = VarAddressTable[ManualWithdrawalPeriod];
        // The transfer writes four bytes in this order: flush time, period start, period end at
        // the next address, and the withdrawal fertiliser. The progress maximum is 4.
        const QList<RecordingBackend::Access> writes = {{'b', VarAddressTable[FertiliserFlushTime], 0},
                                                        {'b', period, quint32(fromByte)},
                                                        {'b', period + 1, quint32(toByte)},
                                                        {'b', VarAddressTable[ManualWithdrawalFertiliser], 1}};
        QCOMPARE(recorder->writes(), writes);
        QCOMPARE(m_ui.maximum, 4);
    }

    void fertiliserNamesMixingAndErrors()
    {
        ScriptedMessages boxes;
        ControllerConfig.setSectionByte(FertiliserChannelsRow, 2, 2);
        QVERIFY(LoadFertiliserSettings());
        TDuengerForm form;
        form.FormShow();
        QVERIFY(form.CheckBox3->isEnabled());
        form.CheckBox1->setChecked(false); // not mixed
        form.CheckBox3->click();
        QVERIFY(!form.CheckBox2->isChecked());
        QVERIFY(form.CheckBox3->isChecked());
        form.Edit1->setText(QStringLiteral("Kalk"));
        form.Edit6->setText(QStringLiteral("abc"));
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Falsches Zeitformat !"));
        // An unreadable time shows an error box, and the dialog takes over nothing, not even the
        // new name.
        QVERIFY(!form.BitBtn1Click());
        QCOMPARE(boxes.shown().last().kind, MessageKind::Error);
        QCOMPARE(FertiliserNames[0], QStringLiteral("A")); // nothing taken over yet
        form.Edit6->setText(QStringLiteral("7"));
        QVERIFY(form.BitBtn1Click());
        QCOMPARE(FertiliserNames[0], QStringLiteral("Kalk"));
        QVERIFY(!FertiliserMixing);
        QCOMPARE(FertiliserRecord().at(ManualWithdrawalFertiliser), 2.0);
        // The lone "7" is read as 07:00, stored in the record as 420 minutes.
        QCOMPARE(FertiliserRecord().at(ManualWithdrawalPeriod), 420.0);
    }

    void fertiliserFromTheIrrigationWindow()
    {
        open();
        ScopedRecorder recorder;
        // Triggering the menu entry opens the dialog modally and blocks. This timer checks every
        // 10 ms for the modal dialog, fills it in, confirms it, and then stops and deletes itself.
        auto *poll = new QTimer(this);
        poll->setInterval(10);
        connect(poll, &QTimer::timeout, poll, [poll] {
            auto *form = qobject_cast<TDuengerForm *>(QApplication::activeModalWidget());
            if (!form)
                return;
            poll->stop();
            poll->deleteLater();
            form->Edit1->setText(QStringLiteral("Kalk"));
            form->BitBtn1->click();
        });
        poll->start();
        m_form->Duenger1->trigger();
        QCOMPARE(box("CheckBox1")->text(), QStringLiteral("Kalk"));
        // Confirming transfers the fertiliser settings: eight accesses, four of them writes. The
        // irrigation checkbox then takes the new name.
        QCOMPARE(recorder->accesses().size(), 8);
        QCOMPARE(recorder->writes().size(), 4);
        QCOMPARE(m_ui.text, QStringLiteral("Daten Dünger übertragen..."));
    }
};

QTEST_MAIN(TestGiessForm)
#include "tst_giessform.moc"
