// The time programs window on the demo controller: its three groups, what a
// load reads (42 program bytes in the controller-wide block, the heating
// program of every house) and a transfer writes, the quarter-hour times with
// 24:00 for a night, the houses listed under the program they follow, and
// the printout.
#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "controller/VarUnit.h"
#include "link/TransferLog.h"
#include "pages/Records.h"
#include "pages/weather/ZeitUnit.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/LoggedLines.h"
#include "support/PageTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QTabBar>
#include <QTest>

namespace {

using Access = RecordingBackend::Access;

// Added to a house block's start by heatingProgram to reach the byte that says which time program
// that house heats by.
constexpr int HeatingProgramOffset = 30; // entry 63 in a house block

// The address of byte i (0..13) of program k (0..2).
int programByte(int k, int i)
{
    // Table entries 116 to 118 hold the start addresses of programs 0 to 2; each program is 14
    // consecutive bytes, a day and a night time for each of seven days, with even i for the day
    // and odd i for the night. Field 15, for example, is program 1 byte 0, at
    // VarAddressTable[117].
    return VarAddressTable[size_t(116 + k)] + i;
}

int heatingProgram(int block)
{
    // Block 0 is the controller-wide block, so every house's heating byte lies at or above
    // HouseBlockSize(); block 1 gives HouseBlockSize() + 30.
    return block * HouseBlockSize() + HeatingProgramOffset;
}

// Copies the rows' texts in order, so a whole list can be compared with one QStringList; an empty
// list gives an empty one.
QStringList items(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

} // namespace

// Each test starts from fresh records and a freshly started demo controller. Anything a test puts
// into ControllerImage or ControllerConfig before open() is what the window's first load reads.
class TestZeitForm : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    std::unique_ptr<TZeitForm> m_form;

    // The window loads while it opens, so the first load's accesses and progress are recorded only
    // if a ScopedRecorder already exists.
    void open() { m_form = ShowWindow<TZeitForm>({1200, 700}); }
    // Field n is byte (n-1) % 14 of program (n-1) / 14, so Edit1 to Edit14 belong to program 0 and
    // Edit29 starts program 2.
    QLineEdit *edit(int n) { return m_form->edit(QStringLiteral("Edit%1").arg(n)); }

private slots:
    // Transfers report their text, maximum and steps into m_ui, which the tests read after each
    // load or transfer.
    void initTestCase() { PrepareQuickLink(&m_ui); }
    void init()
    {
        ResetRecords();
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
        QVERIFY(m_form->isLoaded(0));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Zeitprogramme"));
        QVERIFY(!m_form->tabControl()->isVisibleTo(m_form.get()));
        QCOMPARE(m_ui.text, QStringLiteral("Daten Zeitprogramme laden..."));
        // Forty-two program reads and one closing 'A' access make 43, plus one heating read for
        // each of the four demo houses.
        QCOMPARE(m_ui.maximum, 4 + 43);
        QCOMPARE(m_ui.steps, 4 + 43);
        QList<Access> expected;
        for (int k = 0; k < 3; ++k) {
            for (int i = 0; i < 14; ++i)
                expected << Access{'B', programByte(k, i), 0};
        }
        for (int h = 1; h <= 4; ++h)
            expected << Access{'B', heatingProgram(h), 1};
        // The reads come in program order, each program byte by byte, and then houses 1 to 4.
        QCOMPARE(recorder->accesses().mid(0, 46), expected);
        QCOMPARE(recorder->accesses().size(), 47);
        QCOMPARE(recorder->accesses().last().kind, 'A');
        for (int n = 1; n <= 42; ++n)
            QCOMPARE(edit(n)->text(), QStringLiteral("00:00"));
        for (int k = 0; k < 3; ++k) {
            QVERIFY(m_form->group(k)->isVisibleTo(m_form.get()));
            QCOMPARE(m_form->usedIn(k)->count(), 0); // the demo houses heat "Normal"
        }
        QCOMPARE(m_form->group(1)->title(), QStringLiteral("Zeitprogramm 2"));
        QCOMPARE(m_form->group(0)->height(), m_form->group(0)->sizeHint().height()); // the rows stay together
        // Only the day field carries the weekday as its label; the night field gets none and is
        // told apart only by its accessible name.
        QCOMPARE(m_form->findChild<QLabel *>(QStringLiteral("Header1"))->text(), QStringLiteral("Tag         Nacht"));
        QCOMPARE(m_form->form().label(QStringLiteral("Edit3"))->text(), QStringLiteral("Dienstag"));
        QVERIFY(!m_form->form().label(QStringLiteral("Edit4")));
        QCOMPARE(edit(3)->accessibleName(), QStringLiteral("Dienstag Tag"));
        QCOMPARE(edit(4)->accessibleName(), QStringLiteral("Dienstag Nacht"));
        // Edit29 is byte 0 of program 2, so the weekdays start again at Montag in each group.
        QCOMPARE(edit(29)->accessibleName(), QStringLiteral("Montag Tag"));
    }

    void timesAsTheControllerKeepsThem_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("reloaded");
        // The controller keeps a time as a count of quarter hours, rounded down. For 6:10 that is
        // 6 × 4 + 0 = 24, so the field keeps showing 06:10 after the transfer but reloads as
        // 06:00. A night field may hold 24:00 (96). A day field caps 24:00 at 23:59, which is 95,
        // reloaded as 23:45. An entry of 30 hours at night is capped to 96. For 22:59, 22 × 4 + 3
        // = 91, reloaded as 22:45.
        QTest::newRow("6:10 by day") << 1 << "6:10" << "06:10" << 24 << "06:00";
        QTest::newRow("6,25 hours") << 15 << "6,25" << "06:15" << 25 << "06:15";
        QTest::newRow("24:00 at night") << 2 << "24:00" << "24:00" << 96 << "24:00";
        QTest::newRow("24:00 by day") << 3 << "24:00" << "23:59" << 95 << "23:45";
        QTest::newRow("30 hours at night") << 42 << "30" << "24:00" << 96 << "24:00";
        QTest::newRow("22:59 at night") << 28 << "22:59" << "22:59" << 91 << "22:45";
    }
    void timesAsTheControllerKeepsThem()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, written);
        QFETCH(QString, reloaded);
        open();
        edit(field)->setText(typed);
        QVERIFY(m_form->isChanged(0));
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(edit(field)->text(), shown);
        QCOMPARE(m_ui.maximum, 43);
        QCOMPARE(m_ui.text, QStringLiteral("Daten Zeitprogramme übertragen..."));
        // For field 42 this gives program 2, byte 13.
        const int k = (field - 1) / 14;
        const int i = (field - 1) % 14;
        QCOMPARE(int(ControllerImage->byte(programByte(k, i))), written);
        // A transfer writes all 42 program bytes, not only the changed one, in the same order as
        // the load reads them.
        QCOMPARE(recorder->writes().size(), 42);
        QCOMPARE(recorder->writes().at(k * 14 + i), (Access{'b', programByte(k, i), quint32(written)}));
        m_form->Laden1Click();
        QCOMPARE(edit(field)->text(), reloaded);
    }

    void wrongTimeFormat()
    {
        ScriptedMessages boxes;
        open();
        edit(5)->setText(QStringLiteral("Mittag"));
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Falsches Zeitformat !"));
        ScopedRecorder recorder;
        // A field that cannot be read as a time stops the transfer before any byte is written and
        // leaves the window marked as changed.
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Aborted);
        QVERIFY(recorder->writes().isEmpty());
        QVERIFY(m_form->isChanged(0));
    }

    // The houses that follow a program are listed under it; the byte that
    // means a program depends on the controller's program variant.
    void housesUsingAProgram_data()
    {
        QTest::addColumn<QString>("programName");
        QTest::addColumn<int>("value");  // heating program of house 1's block
        QTest::addColumn<int>("listed"); // the program listing it, -1 none
        // Whether house 1's byte value names a program depends on the variant. Orchids map 11 to
        // program 0 and 13 to program 2, azaleas map 7 to program 0, and neither azaleas with 11
        // nor GARTEN names any program.
        QTest::newRow("orchids, 11") << "ORCHIDEEN" << 11 << 0;
        QTest::newRow("orchids, 13") << "ORCHIDEEN" << 13 << 2;
        QTest::newRow("standard, 12") << "STANDARD" << 12 << 1;
        QTest::newRow("special, 12") << "SONDER" << 12 << 1;
        QTest::newRow("azaleas, 7") << "AZALEEN" << 7 << 0;
        QTest::newRow("azaleas, 11") << "AZALEEN" << 11 << -1;
        QTest::newRow("garden centre") << "GARTEN" << 11 << -1;
    }
    void housesUsingAProgram()
    {
        QFETCH(QString, programName);
        QFETCH(int, value);
        QFETCH(int, listed);
        ControllerConfig.ProgramName = programName;
        ControllerImage->setByte(heatingProgram(1), quint8(value));
        ControllerImage->setByte(heatingProgram(3), 12);
        // House 2 reads house 1's block, so block 1 is read twice, while house 4 is not read at
        // all; this is why the maximum drops to 3 + 43.
        ControllerConfig.setHouseByte(HeatingLinkRow, 2, 1); // house 2 heats with house 1's block
        ControllerConfig.setHouseByte(HeatingLinkRow, 4, 0); // house 4 has no heating
        ControllerImage->setByte(heatingProgram(4), quint8(value));
        ScopedRecorder recorder;
        open();
        QCOMPARE(m_ui.maximum, 3 + 43);
        for (int k = 0; k < 3; ++k) {
            QStringList expected;
            if (k == listed)
                expected << "Haus 1" << "Haus 2";
            // House 3's value 12 is listed under whichever program the variant gives the value 12.
            if (TimeProgramHeatingValue(k, ControllerVariant()) == 12) // house 3's program
                expected << "Haus 3";
            QCOMPARE(items(m_form->usedIn(k)), expected);
        }
        // Read where the links say, never written.
        QList<int> heating;
        for (const Access &a : recorder->accesses()) {
            if (a.kind == 'B' && a.address >= HouseBlockSize())
                heating << a.address;
        }
        QCOMPARE(heating, (QList<int>{heatingProgram(1), heatingProgram(1), heatingProgram(3)}));
        m_form->Uebertragen1Click();
        // The transfer writes only program bytes; every write, including those of the load above,
        // stays below address 128.
        for (const Access &a : recorder->writes())
            QVERIFY(a.address < 128);
    }

    // Controllers up to version 50 have two programs on the screen; the
    // third is still loaded and written as it was.
    void thirdProgramFromVersion51_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("third");
        QTest::newRow("version 50") << 50 << false;
        QTest::newRow("version 51") << 51 << true;
    }
    void thirdProgramFromVersion51()
    {
        QFETCH(int, version);
        QFETCH(bool, third);
        ControllerConfig.ControllerVersion = version;
        ControllerImage->setByte(programByte(2, 5), 40);
        ScopedRecorder recorder;
        open();
        QCOMPARE(m_form->group(2)->isVisibleTo(m_form.get()), third);
        QCOMPARE(recorder->accesses().size(), 47);
        // The transfer writes back the 40 read at load time, even from a hidden group, rather than
        // the value the controller holds now.
        ControllerImage->setByte(programByte(2, 5), 0); // the controller changes meanwhile
        edit(1)->setText(QStringLiteral("07:00"));
        recorder->clear();
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(recorder->writes().size(), 42);
        QCOMPARE(ControllerImage->byte(programByte(2, 5)), quint8(40));
        // Each program prints nine lines: a separator, a title and seven days, giving 27 lines for
        // three programs and 18 for two.
        QCOMPARE(m_form->PrintLines().size(), third ? 27 : 18);
    }

    void failedLoadKeepsThePrograms()
    {
        ScriptedMessages boxes;
        ControllerImage->setByte(programByte(0, 0), 24);
        open();
        FailingBackend failing(CurrentControllerBackend());
        // The first three accesses succeed, and then the load fails partway through the first
        // program.
        failing.okAccesses = 3;
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        m_form->Laden1Click();
        QVERIFY(!m_form->isLoaded(0));
        QVERIFY(edit(1)->text().isEmpty());
        // The record still holds the first load's byte 24, converted to 24 × 15 = 360 minutes.
        QCOMPARE(ControllerWideRecord().at(116, 0), 360.0);
        QCOMPARE(m_form->usedIn(0)->count(), 0);
    }

    void closeQuery_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("written");
        // Edit14 is program 0 byte 13. Answering Yes transfers 7:00 as 7 × 4 = 28 and closes; No
        // closes without writing; Cancel keeps the window open.
        QTest::newRow("Yes") << int(MessageAnswer::Yes) << true << 28;
        QTest::newRow("No") << int(MessageAnswer::No) << true << 0;
        QTest::newRow("Cancel") << int(MessageAnswer::Cancel) << false << 0;
    }
    void closeQuery()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(int, written);
        AutoTransfer = false;
        ScriptedMessages boxes;
        open();
        edit(14)->setText(QStringLiteral("7:00"));
        boxes.expect(MessageAnswer(answer),
                     QStringLiteral("Einstellungen Zeitprogramme geändert.\nzum Klimacomputer übertragen ?"));
        QCOMPARE(m_form->CloseQuery(), closes);
        QCOMPARE(boxes.pending(), 0);
        QCOMPARE(int(ControllerImage->byte(programByte(0, 13))), written);
    }

    void printout()
    {
        // Byte 24 prints as 06:00 and byte 96 as 24:00, in Montag's line of program 1.
        ControllerImage->setByte(programByte(0, 0), 24);
        ControllerImage->setByte(programByte(0, 1), 96);
        open();
        const QStringList lines = m_form->PrintLines();
        QCOMPARE(lines.size(), 27);
        QCOMPARE(lines.mid(0, 4),
                 (QStringList{"-", "|BZeitprogramm 1",
                              "|NMontag Tagtemperatur ab|B06:00 Uhr|NMontag Nachttemperatur ab|B24:00 Uhr",
                              "|NDienstag Tagtemperatur ab|B00:00 Uhr|NDienstag Nachttemperatur ab|B00:00 Uhr"}));
        QCOMPARE(lines.at(8),
                 QStringLiteral("|NSonntag Tagtemperatur ab|B00:00 Uhr|NSonntag Nachttemperatur ab|B00:00 Uhr"));
        QCOMPARE(lines.at(18), QStringLiteral("-"));
        QCOMPARE(lines.at(19), QStringLiteral("|BZeitprogramm 3"));
        QCOMPARE(lines.at(20),
                 QStringLiteral("|NMontag Tagtemperatur ab|B00:00 Uhr|NMontag Nachttemperatur ab|B00:00 Uhr"));
        PrintJob job;
        m_form->FillPrintJob(job, 0);
        QCOMPARE(job.Title, QStringLiteral("Zeitprogramme"));
        QVERIFY(job.HeaderLine.isEmpty());
        QCOMPARE(job.ColumnStops[2], 110);
        QCOMPARE(job.ColumnStops[3], 155);
        // The picture and the PDF are made only when PictureFolder() names a folder.
        if (const QString dir = PictureFolder(); !dir.isEmpty()) {
            m_form->grab().save(dir + "/zeitprogramme.png");
            QPdfWriter pdf(dir + "/zeitprogramme.pdf");
            QCOMPARE(PrintDocument(job, pdf), 1);
        }
    }

    // More houses than the window handles: only the first four are read.
    void moreHousesThanTheWindowHandles()
    {
        // Houses 5 and 6 are neither read nor counted, so the maximum stays 4 + 43, and house 4's
        // value 12 lists it under program 1.
        ControllerConfig.HouseCount = 6;
        ControllerImage->setByte(heatingProgram(4), 12);
        open();
        QCOMPARE(m_ui.maximum, 4 + 43);
        QCOMPARE(items(m_form->usedIn(1)), QStringList{"Haus 4"});
    }
    void commandsAreLogged()
    {
        LoggedLines log;
        QVERIFY(log.started());
        open();
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // One log line for creating the window, one for the load it does while opening and one for
        // the transfer, in that order.
        QCOMPARE(log.lines(), (QStringList{"Formular \"Zeitprogramme\" erzeugen",
                                     "Daten Zeitprogramme laden", "Daten Zeitprogramme übertragen"}));
    }
};

QTEST_MAIN(TestZeitForm)
#include "tst_zeitform.moc"
