// Alarm messages, the bell switch-off and the information window on the demo
// controller.
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "pages/alarms/AlarmStopUnit.h"
#include "pages/alarms/AlarmUnit.h"
#include "pages/overview/InfoUnit.h"
#include "support/DemoController.h"
#include "support/Pictures.h"
#include "support/ScriptedMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTest>

namespace {
// Addresses in the controller image: the command byte, the newest and acknowledged ring positions,
// and the two bell bytes at Bell and Bell + 1; the 16 records follow at 0xF570, 64 bytes each.
constexpr int Command = 0xF56D;
constexpr int Newest = 0xF56E;
constexpr int Acknowledged = 0xF56F;
constexpr int Bell = 0xF972;

// The list form of a demo record: "Haus n" padded to 16 characters, then the text and the time
// stamp.
QString houseLine(int house, const QString &stamp)
{
    return QStringLiteral("Haus %1").arg(house).leftJustified(16) + QStringLiteral(" Übertemperatur am ") + stamp;
}
} // namespace

class TestAlarms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PrepareQuickLink();
    }
    void init()
    {
        StartDemoController();
    }
    void cleanup() { StopDemoController(); }

    void demoHasNoNewMessages()
    {
        // A leftover command byte is set first, so the check below shows that Open clears it to 0.
        ControllerImage->setByte(Command, 'T');
        AlarmMessages messages;
        QCOMPARE(messages.Open(), QStringList{"Keine Meldungen"});
        QCOMPARE(ControllerImage->byte(Command), quint8(0));
    }

    // Only the low four bits of each position count, and the number of new messages is (newest -
    // acknowledged) mod 16: 18 and 2 both end in 2, giving 0; 5 - 14 = -9 gives 7; 1 - 2 = -1
    // gives 15.
    void ringPositions_data()
    {
        QTest::addColumn<int>("newest");
        QTest::addColumn<int>("acknowledged");
        QTest::addColumn<int>("count");
        QTest::newRow("equal in the low four bits") << 18 << 2 << 0;
        QTest::newRow("two new") << 4 << 2 << 2;
        QTest::newRow("wrapping past slot 15") << 5 << 14 << 7;
        QTest::newRow("all but one") << 1 << 2 << 15;
    }
    void ringPositions()
    {
        QFETCH(int, newest);
        QFETCH(int, acknowledged);
        QFETCH(int, count);
        ControllerImage->setByte(Newest, quint8(newest));
        ControllerImage->setByte(Acknowledged, quint8(acknowledged));
        // Open reads from the acknowledged slot onward; with acknowledged 14 the first line comes
        // from the record at 0xF570 + 64 * 14.
        const QStringList lines = AlarmMessages().Open();
        if (count == 0) {
            QCOMPARE(lines, QStringList{"Keine Meldungen"});
        } else {
            QCOMPARE(lines.size(), count);
            // The first new message is the record at the acknowledged slot.
            const int slot = acknowledged & 15;
            QCOMPARE(lines.first(), AlarmMessages::ListText(ReadString(0xF570 + 64 * slot)));
            QVERIFY(!lines.first().contains(QChar(13)));
        }
    }

    void bellSwitchedOffIsListedFirst()
    {
        // A non-zero first bell byte means the bell is off; that line comes before the messages,
        // or before "Keine Meldungen" when there are none.
        ControllerImage->setByte(Bell, 3);
        QCOMPARE(AlarmMessages().Open(), QStringList({"Klingel ausgeschaltet", "Keine Meldungen"}));
    }

    void acknowledgeListsWhatArrivedMeanwhile()
    {
        // Open sees two new messages (4 - 2); a third arriving before Acknowledge must not be
        // acknowledged unseen.
        ControllerImage->setByte(Newest, 4);
        ControllerImage->setByte(Acknowledged, 2);
        AlarmMessages messages;
        QCOMPARE(messages.Open().size(), 2);
        ControllerImage->setByte(Newest, 5); // a message arrives
        const QStringList arrived = messages.Acknowledge();
        QCOMPARE(ControllerImage->byte(Command), quint8('C'));
        // Acknowledged moves to the newest position seen at Open (4), not to the current 5, and
        // the message at slot 4 comes back as arrived meanwhile.
        QCOMPARE(ControllerImage->byte(Acknowledged), quint8(4));
        QCOMPARE(arrived.size(), 1);
        ControllerImage->setByte(Acknowledged, 5);
        QVERIFY(messages.Acknowledge().isEmpty());
    }

    void dialogClosesWhenAcknowledgedListIsEmpty()
    {
        // With the demo positions equal in their low bits, newest 3 leaves exactly one new
        // message, and since none arrives before the click, the dialog accepts.
        ControllerImage->setByte(Newest, 3);
        TAlarmForm form;
        form.show();
        QCOMPARE(form.ListBox1->count(), 1);
        form.BitBtn1Click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(ControllerImage->byte(Acknowledged), quint8(3));
    }

    // "Test": the command byte, and the demo controller raises a test alarm
    // as a controller does, which the dialog then lists as new.
    void testAlarm()
    {
        AlarmMessages().Test();
        QCOMPARE(ControllerImage->byte(Command), quint8('T'));
        // The demo moves newest from 50 to 51 and writes a test record into the ring.
        QCOMPARE(ControllerImage->byte(Newest), quint8(51));
        // The list text keeps the 16-character source and puts one space where the record has its
        // carriage return.
        QCOMPARE(AlarmMessages().Open(), QStringList{QStringLiteral("Test             Testalarm")});
    }

    void listShowsSixteenNewestFirst()
    {
        // List shows all sixteen slots, acknowledged or not, starting from the newest.
        const QStringList lines = AlarmMessages().List();
        QCOMPARE(lines.size(), 16);
        QCOMPARE(lines.first(), houseLine(4, "20.6.2008 um 11:41"));
        QCOMPARE(lines.last(), houseLine(1, "20.6.2008 um 10:45"));
    }

    void dialogsAsTheGrowerSeesThem()
    {
        const QString dir = PictureFolder();
        if (dir.isEmpty())
            QSKIP("set GC7_SCREENSHOTS to a folder to keep pictures of the dialogs");
        TAlarmForm alarm;
        alarm.show();
        alarm.BitBtn3Click();
        QCOMPARE(alarm.ListBox1->count(), 16);
        alarm.grab().save(dir + "/alarm-liste.png");
        // Bell bytes 2 and 30 make the dialog show 1 hour 30 minutes remaining, matching the
        // bellRemainingText rows.
        ControllerImage->setByte(Bell, 2);
        ControllerImage->setByte(Bell + 1, 30);
        TAlarmStopForm bell;
        QVERIFY(bell.FormShow());
        bell.Edit1->setText("1,5");
        bell.show();
        bell.grab().save(dir + "/klingel.png");
    }

    void emptyListSaysSo()
    {
        // A zero first byte empties a record; with all sixteen zeroed, List says so instead of
        // showing blank lines.
        for (int slot = 0; slot < 16; ++slot)
            ControllerImage->setByte(0xF570 + 64 * slot, 0);
        QCOMPARE(AlarmMessages().List(), QStringList{"Keine Meldungen"});
    }

    void failedListReports()
    {
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        // The hook cancels at the first transfer step; the list must then report the break in a
        // box and must not claim the ring is empty.
        SetStepProgressHook([] { CancelTransfer(); });
        const QStringList lines = AlarmMessages().List();
        InstallLink();
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!lines.contains("Keine Meldungen"));
    }

    // A pair is (hours begun, minutes in the last hour, 1 to 60): 1,5 hours is 90 minutes, giving
    // {2, 30}; "1:40" is 100 minutes, giving {2, 40}; 1,999 hours rounds to 120 minutes, giving
    // {2, 60}; the cap is 240 hours.
    void bellInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hours");   // -1 invalid, -2 no duration
        QTest::addColumn<int>("minutes");
        QTest::newRow("1,5") << "1,5" << 2 << 30;
        QTest::newRow("2") << "2" << 2 << 60;
        QTest::newRow("0:15") << "0:15" << 1 << 15;
        QTest::newRow("1/30") << "1/30" << 2 << 30;
        // Whole minutes first: no minute lost to floating error.
        QTest::newRow("1:40") << "1:40" << 2 << 40;
        QTest::newRow("1,999 is two hours") << "1,999" << 2 << 60;
        QTest::newRow("300 is limited to 240") << "300" << 240 << 60;
        QTest::newRow("0") << "0" << -2 << 0;
        QTest::newRow("negative counts as 0") << "-3" << -2 << 0;
        QTest::newRow("letters") << "lang" << -1 << 0;
        QTest::newRow("empty") << "" << -1 << 0;
        QTest::newRow("lone separator") << "," << -1 << 0;
    }
    void bellInput()
    {
        QFETCH(QString, text);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        const auto result = BellPairFromText(text);
        if (hours == -1)
            QCOMPARE(std::get<BellInputError>(result), BellInputError::Invalid);
        else if (hours == -2)
            QCOMPARE(std::get<BellInputError>(result), BellInputError::NoDuration);
        else
            QCOMPARE(std::get<BellPair>(result), (BellPair{hours, minutes}));
    }

    // The text shows whole hours and the remaining minutes: {2, 30} is 1 hour 30 and {3, 60} is 3
    // hours 0; {0, 0} means the bell is on and gives no text.
    void bellRemainingText_data()
    {
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("1,5 hours") << 2 << 30 << "Alarm ist noch für 1 Stunden, 30 Minuten ausgeschaltet";
        QTest::newRow("2 hours") << 2 << 60 << "Alarm ist noch für 2 Stunden, 0 Minuten ausgeschaltet";
        QTest::newRow("minute part 60") << 3 << 60 << "Alarm ist noch für 3 Stunden, 0 Minuten ausgeschaltet";
        QTest::newRow("bell on") << 0 << 0 << "";
    }
    void bellRemainingText()
    {
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(BellRemainingText({hours, minutes}), text);
    }

    // Bell bytes 3 and 60 mean three full hours remaining. Invalid text gets an error box and a
    // coloured field; "0" gets a warning and leaves the bytes unchanged; "1,5" writes {2, 30} and
    // accepts.
    void bellDialog()
    {
        ScriptedMessages boxes;
        ControllerImage->setByte(Bell, 3);
        ControllerImage->setByte(Bell + 1, 60);
        TAlarmStopForm form;
        QVERIFY(form.FormShow());
        SavePicture(&form, QStringLiteral("klingel.png"));
        QCOMPARE(form.Label1->text(), QStringLiteral("Alarm ist noch für 3 Stunden, 0 Minuten ausgeschaltet"));

        form.Edit1->setText("abc");
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Ungültige Eingabe"));
        form.BitBtn1Click();
        QCOMPARE(FieldColor(form.Edit1), ErrorColor);
        QCOMPARE(boxes.shown().last().kind, MessageKind::Error);

        form.Edit1->setText("0");
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Keine Dauer angegeben !"));
        form.BitBtn1Click();
        QCOMPARE(boxes.shown().last().kind, MessageKind::Warning);
        QCOMPARE(ControllerImage->byte(Bell), quint8(3));

        form.Edit1->setText("1,5");
        form.BitBtn1Click();
        QCOMPARE(ControllerImage->byte(Bell), quint8(2));
        QCOMPARE(ControllerImage->byte(Bell + 1), quint8(30));
        QCOMPARE(form.result(), int(QDialog::Accepted));

        TAlarmStopForm again;
        // A fresh dialog switches the bell on by writing zero to both bytes.
        again.BitBtn2Click(); // "Einschalten"
        QCOMPARE(ControllerImage->byte(Bell), quint8(0));
        QCOMPARE(ControllerImage->byte(Bell + 1), quint8(0));
    }

    void informationLines()
    {
        TInfoForm form;
        form.FormShow();
        QCOMPARE(ControllerConfig.SystemLoad, 33);
        const QStringList expected = {"Computer-Name: GC7", "Identitäts-Nr.: 1", "Mikrocontroller: SAB 80C535 N",
                                      "Taktfrequenz: 3 MHz", "Systemauslastung: 33 %", "Programmname: ORCHIDEEN",
                                      "Dateiname: Demo.a51", "Versionsdatum: 30.10.2008 12:14", "Speicher: 64 KB"};
        const QList<QLabel *> labels = {form.Label7, form.Label8, form.Label9, form.Label10, form.Label11,
                                        form.Label12, form.Label13, form.Label14, form.Label15};
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(labels[i]->text(), expected[i]);
        QCOMPARE(form.Label1->text(), QStringLiteral("Programm: GC7comm"));
        QCOMPARE(form.Label2->text(), QStringLiteral("Version: 2.0"));
        QVERIFY(form.Label4->text().startsWith(QStringLiteral("Verfügbarer Speicher: ")));
        SavePicture(&form, QStringLiteral("informationen.png"));
    }

    void loadHasNoLimit_data()
    {
        QTest::addColumn<int>("loadByte");
        QTest::addColumn<int>("percent");
        QTest::newRow("15") << 15 << 100;
        QTest::newRow("16") << 16 << 106;
        QTest::newRow("0") << 0 << 0;
    }
    // The percentage is the byte times 100 divided by 15 and truncated: 16 gives 1600 / 15 = 106,
    // with no cap at 100.
    void loadHasNoLimit()
    {
        QFETCH(int, loadByte);
        QFETCH(int, percent);
        ControllerImage->setByte(0x810D, quint8(loadByte));
        TInfoForm form;
        form.FormShow();
        QCOMPARE(form.Label11->text(), QStringLiteral("Systemauslastung: %1 %").arg(percent));
    }

    void memInfo()
    {
        // Sizes in kB are multiplied by 1024, and the load is the share not available: 4000000 of
        // 16000000 kB available is 25 %, so 75; MemFree does not enter into it.
        const PcMemory m = ParseMemInfo("MemTotal:       16000000 kB\nMemFree: 1 kB\nMemAvailable:    4000000 kB\n");
        QCOMPARE(m.totalBytes, qint64(16000000) * 1024);
        QCOMPARE(m.loadPercent, 75);
        QCOMPARE(InfoLinesOf(m).available, QStringLiteral("Verfügbarer Speicher: 16384000 KB"));
        // Text without a MemTotal line gives zero total bytes.
        QCOMPARE(ParseMemInfo("garbage").totalBytes, qint64(0));
    }
};

// QTEST_MAIN supplies the widget application the forms need.
QTEST_MAIN(TestAlarms)
#include "tst_alarms.moc"
