// The three dialogs of the houses on the demo controller: the special
// temperatures, the manual ventilation and the lighting consumption, with the
// run-time rule they share.
#include "common/DurationBytes.h"
#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/TransferLog.h"
#include "pages/Records.h"
#include "pages/houses/BelichtungUnit.h"
#include "common/widgets/ToolIcons.h"
#include "pages/houses/HandUnit.h"
#include "pages/houses/HouseData.h"
#include "pages/houses/SonderUnit.h"
#include "support/Addresses.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/LoggedLines.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using Access = RecordingBackend::Access;
// Registered so that Access, a single HouseLighting and a vector of them can serve as QTest data
// columns and be fetched with QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(RecordingBackend::Access)
Q_DECLARE_METATYPE(HouseLighting)
Q_DECLARE_METATYPE(std::vector<HouseLighting>)

namespace {

// Block layout as the hand tests use it: HandFlags itself, +1 the mask of selected parts, +2 the
// hours byte or the end in quarter hours, +3 the minutes byte, which is read and written only in
// the duration format.
constexpr int HandFlags = 149;    // the manual-operation block
// Address of the global word that WriteHouse writes the connected load to, checked at the end of
// connectedLoadEdit.
constexpr int LoadAddress = 214;  // connected load, global word

// Minute of the day, for example minutes(20) = 1200 and minutes(2, 30) = 150. The lighting and
// power functions measure time in these units.
int minutes(int hours, int mins = 0)
{
    return hours * 60 + mins;
}

// Lighting of house n as the house window's first load leaves it in the
// record (slot of the lighting link's target).
void setLighting(int slot, int mode, int start1, int end1, int power, int start2 = 0, int end2 = 0)
{
    // Writes straight into the house record that AllHouseLighting reads. Fields 270 to 274 hold
    // the mode and the two periods, and 283 holds the power, in the same order as the fields of
    // lit().
    UnitRecord &r = HouseRecord(slot);
    r.at(270) = mode;
    r.at(271) = start1;
    r.at(272) = end1;
    r.at(273) = start2;
    r.at(274) = end2;
    r.at(283) = power;
}

// Builds a lit house without going through the records, so the PowerTableOf cases do not depend on
// links. The default mode 4 is the one the record-based example uses as well.
HouseLighting lit(int start1, int end1, int power, int mode = 4, int start2 = 0, int end2 = 0)
{
    HouseLighting h;
    h.present = true;
    h.mode = mode;
    h.start1 = start1;
    h.end1 = end1;
    h.start2 = start2;
    h.end2 = end2;
    h.power = power;
    return h;
}

// Two houses of 100 kW each, lit 02:00–22:00 and 20:00–04:00.
void setTwoHouseExample()
{
    // House 2's period wraps past midnight, so both houses are lit from 20:00 to 22:00 and from
    // 02:00 to 04:00, which gives 200 kW. The rest of the day gives 100 kW. Energy is 100 kW × 20
    // h + 100 kW × 8 h = 2800 kWh.
    setLighting(1, 4, minutes(2), minutes(22), 100);
    setLighting(2, 4, minutes(20), minutes(4), 100);
}

// Turns the raw QRgb into a QColor so it can be compared with the QColor values the tests expect.
QColor pixel(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace

// Each test runs on a freshly started demo controller with reset records. It also gets a fresh
// fake transfer UI, so progress maxima and texts seen by one test do not carry into the next.
class TestHouseDialogs : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;

private slots:
    void initTestCase()
    {
        // The link keeps the address of m_ui, so init() must reset m_ui by assigning to it in
        // place and never replace the object.
        PrepareQuickLink(&m_ui);
    }
    void init()
    {
        StartDemoController();
        // Records are reset after the controller starts, so values written by one test's
        // setLighting or HouseRecord calls never leak into the next test.
        ResetRecords();
        m_ui = FakeTransferUi();
    }
    void cleanup() { StopDemoController(); }

    // ---- The run-time rule ---------------------------------------------------

    void durationBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hours"); // -1: no time
        QTest::addColumn<int>("minutes");
        // Encoding: the hours byte counts started hours, and a minutes byte of 60 means a whole
        // number of hours. So 1 h 30 min becomes {2, 30}, and 2 h becomes {2, 60}.
        QTest::newRow("1,5") << "1,5" << 2 << 30;
        QTest::newRow("2") << "2" << 2 << 60;
        QTest::newRow("1:30") << "1:30" << 2 << 30;
        QTest::newRow("1:40 keeps its minute") << "1:40" << 2 << 40;
        QTest::newRow("1/30") << "1/30" << 2 << 30;
        QTest::newRow("1.5 with a decimal comma is 1:05") << "1.5" << 2 << 5;
        // The hours byte is capped at 240, and a value above the cap keeps the whole-hours form
        // {240, 60}.
        QTest::newRow("300 limited to 240") << "300" << 240 << 60;
        QTest::newRow("0") << "0" << 0 << 60;
        QTest::newRow("negative counts as 0") << "-3" << 0 << 60;
        // 1.999 h is 119.94 minutes, which rounds to 120, that is two whole hours, stored as {2,
        // 60}.
        QTest::newRow("1,999 is two hours") << "1,999" << 2 << 60;
        QTest::newRow("letters") << "lang" << -1 << 0;
        QTest::newRow("empty") << "" << -1 << 0;
    }
    void durationBytes()
    {
        QFETCH(QString, text);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        // An empty optional marks rejected text; it is dereferenced only for rows that expect a
        // time.
        const std::optional<DurationBytes> bytes = DurationBytesFromText(text);
        if (hours < 0)
            QVERIFY(!bytes);
        else
            QCOMPARE(*bytes, (DurationBytes{hours, minutes}));
    }

    void remainingTime()
    {
        // The inverse of the encoding: a minutes byte of 60 leaves the hours unchanged with 0
        // minutes, and any other value takes one hour off. So {2, 40} reads as 1:40.
        QCOMPARE(RemainingTimeOf({2, 30}), (RemainingTime{1, 30}));
        QCOMPARE(RemainingTimeOf({2, 60}), (RemainingTime{2, 0}));
        QCOMPARE(RemainingTimeOf({2, 40}), (RemainingTime{1, 40}));
    }

    // ---- Special temperatures ------------------------------------------------

    void sonderState_data()
    {
        // SonderStateOf turns the two running bytes into the status text and into which of the
        // activate and stop buttons are enabled.
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("activate");
        QTest::addColumn<bool>("stop");
        QTest::newRow("not running") << 0 << 0 << "Sondertemperaturen zur Zeit nicht aktiv" << true << false;
        // An hours byte of 255 means the special temperatures were started by the switch, whatever
        // the minutes byte holds, and both buttons are then disabled.
        QTest::newRow("switch") << 255 << 10 << "Sondertemperaturen über Schalter aktiviert" << false << false;
        QTest::newRow("1:30 left") << 2 << 30 << "Sondertemperaturen laufen noch 1 Stunden, 30 Minuten" << true
                                   << true;
        QTest::newRow("2 hours left") << 2 << 60 << "Sondertemperaturen laufen noch 2 Stunden, 0 Minuten" << true
                                      << true;
    }
    void sonderState()
    {
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QFETCH(bool, activate);
        QFETCH(bool, stop);
        const SonderState state = SonderStateOf({hours, minutes});
        QCOMPARE(state.text, text);
        QCOMPARE(state.activate, activate);
        QCOMPARE(state.stop, stop);
    }

    void specialValuesAreLookedForWhereTheyAreWritten()
    {
        // Freshly reset records hold no special value for house 2.
        QVERIFY(!HasSpecialValues(2));
        // House 2's heating is linked with house 1: its special value is
        // house 1's, whatever house 2's own slot holds.
        ControllerConfig.setHouseByte(HeatingLinkRow, 2, 1);
        // Only house 2's own slot is filled, and the link makes that slot irrelevant, so the
        // result stays false.
        HouseRecord(2).at(67) = 18;
        QVERIFY(!HasSpecialValues(2));
        HouseRecord(1).at(67) = 18;
        QVERIFY(HasSpecialValues(2));
        // An absent function's value does not count.
        ResetRecords();
        // A link value of 0 marks the function as absent for house 2, so the value at 224 must be
        // ignored.
        ControllerConfig.setHouseByte(EnergyScreenLinkRow, 2, 0);
        HouseRecord(2).at(224) = 5000;
        QVERIFY(!HasSpecialValues(2));
        HouseRecord(2).at(164) = 20; // "Lüftung Min. %"
        QVERIFY(HasSpecialValues(2));
        // House 5 has nothing set after the reset above, so it has no special values.
        QVERIFY(!HasSpecialValues(5));
    }

    void activateWritesEachValueIntoItsLinkTarget()
    {
        ControllerConfig.setHouseByte(HeatingLinkRow, 2, 1);        // heating of house 1
        ControllerConfig.setHouseByte(SideVentilationLinkRow, 2, 0); // no side vents
        HouseRecord(1).at(67) = 18.5;
        HouseRecord(2).at(67) = 30;      // not house 2's: never written
        HouseRecord(2).at(149) = 25;
        HouseRecord(2).at(164) = 30;
        HouseRecord(2).at(185) = 22;     // absent function: skipped
        HouseRecord(2).at(224) = 12345;  // lux: 1234 (halves to even)
        // The recorder captures every controller access made during the activation, in order, so
        // the expected list below pins down both the values and their sequence.
        ScopedRecorder recorder;
        QVERIFY(ActivateSpecialTemperatures(2, {2, 40}));
        // The heating value goes to house 1's block as tenths (18.5 → 185). Fields 69 and 101 are
        // written as 0. 25 → 250, 30 is written as a byte, and the lux field 12345 / 10 = 1234.5
        // halves to the even 1234. The duration bytes {2, 40} for 1:40 come last.
        const QList<Access> expected = {
            {'i', BlockOffset(1, 37), 185}, {'i', BlockOffset(2, 69), 0}, {'i', BlockOffset(2, 101), 0},
            {'i', BlockOffset(2, 119), 250}, {'b', BlockOffset(2, 131), 30}, {'i', BlockOffset(2, 169), 1234},
            {'b', BlockOffset(2, 24), 2}, {'b', BlockOffset(2, 25), 40},
        };
        QCOMPARE(recorder->accesses(), expected);
        QCOMPARE(m_ui.maximum, 9);
        QCOMPARE(m_ui.text, QStringLiteral("Sondertemperaturen aktivieren..."));
    }

    void sonderDialog()
    {
        ScriptedMessages boxes;
        // A value in field 149 gives house 1 a special value, and the image bytes {3, 60} read as
        // exactly 3 hours left.
        HouseRecord(1).at(149) = 24;
        ControllerImage->setByte(BlockOffset(1, 24), 3);
        ControllerImage->setByte(BlockOffset(1, 25), 60);
        TSonderForm form(1);
        QVERIFY(form.FormShow());
        QCOMPARE(form.windowTitle(), QStringLiteral("Sondertemperaturen Haus 1"));
        QCOMPARE(form.Label1->text(), QStringLiteral("Sondertemperaturen laufen noch 3 Stunden, 0 Minuten"));
        QVERIFY(form.BitBtn1->isEnabled() && form.BitBtn2->isEnabled());

        ScopedRecorder recorder;
        form.Edit1->setText("eine Stunde");
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Falsche Eingabe"));
        // Text that cannot be parsed shows an error box, writes nothing and leaves the dialog
        // open, still rejected.
        form.BitBtn1Click();
        QCOMPARE(boxes.shown().last().kind, MessageKind::Error);
        QVERIFY(recorder->accesses().isEmpty());
        QCOMPARE(form.result(), int(QDialog::Rejected));

        form.Edit1->setText("1:40");
        form.BitBtn1Click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // Only the last two writes are compared: the duration bytes for 1:40. Before them, the
        // earlier writes carried the record's values to the controller.
        QCOMPARE(recorder->writes().mid(recorder->writes().size() - 2),
                 (QList<Access>{{'b', BlockOffset(1, 24), 2}, {'b', BlockOffset(1, 25), 40}}));
        // Record field 149 holding 24 lands in the block word at 119 as tenths, 240.
        QCOMPARE(ControllerImage->word(BlockOffset(1, 119)), quint16(240));
        QVERIFY(!boxes.unexpectedBoxShown());
    }

    void sonderStop()
    {
        ControllerImage->setByte(BlockOffset(3, 24), 255);
        TSonderForm form(3);
        QVERIFY(form.FormShow());
        QCOMPARE(form.Label1->text(), QStringLiteral("Sondertemperaturen über Schalter aktiviert"));
        QVERIFY(!form.BitBtn1->isEnabled() && !form.BitBtn2->isEnabled());
        ScopedRecorder recorder;
        // BitBtn2Click is called directly, even though the button is disabled, to show that
        // stopping clears both running bytes and ends with the Stopped result.
        form.BitBtn2Click();
        QCOMPARE(recorder->accesses(), (QList<Access>{{'b', BlockOffset(3, 24), 0}, {'b', BlockOffset(3, 25), 0}}));
        QCOMPARE(form.result(), int(TSonderForm::Stopped));
    }

    void sonderOpening()
    {
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Keine Sonderwerte eingetragen !"));
        // Without any special value the dialog is refused at once, with an error box.
        QCOMPARE(OpenSonderForm(1), SonderOpening::NoSpecialValues);
        QCOMPARE(boxes.shown().last().kind, MessageKind::Error);

        // With a special value the state is read first; a failed read shows
        // no dialog.
        HouseRecord(1).at(102) = 20;
        FailingBackend failing(CurrentControllerBackend());
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        // The failed state read shows the transfer-aborted box and no dialog. pending() being 0
        // confirms that exactly the expected box came.
        QCOMPARE(OpenSonderForm(1), SonderOpening::LinkFailed);
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
    }

    // ---- Manual ventilation --------------------------------------------------

    void handFormat()
    {
        // The controller version decides the time format: version 54 works with an end time,
        // version 55 with a duration.
        QCOMPARE(HandFormatOf(54), HandFormat::EndTime);
        QCOMPARE(HandFormatOf(55), HandFormat::Duration);
        QCOMPARE(HandTimeCaption(HandFormat::Duration), QStringLiteral("Dauer der Handablüftung"));
        QCOMPARE(HandTimeUnit(HandFormat::Duration), QStringLiteral("Stunden"));
        QCOMPARE(HandTimeCaption(HandFormat::EndTime), QStringLiteral("Handablüftung zurücksetzen um"));
        QCOMPARE(HandTimeUnit(HandFormat::EndTime), QStringLiteral("Uhr"));
    }

    void handState_data()
    {
        QTest::addColumn<bool>("duration");
        QTest::addColumn<int>("switched");
        QTest::addColumn<int>("parts");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("mins");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<int>("checked");
        const QString bySwitch = "Handablüftung ist bereits über den Schalter ausgelöst !";
        QTest::newRow("switch") << true << 0x01 << 0x0F << 2 << 30 << bySwitch << false << 0;
        QTest::newRow("switch and screen") << true << 0x21 << 0x0F << 2 << 30 << bySwitch << false << 0;
        QTest::newRow("screen by hand switch") << true << 0x20 << 0x20 << 0 << 0
                                               << "Energieschirm ist bereits über den Handschalter geschlossen !"
                                               << false << 0;
        // With no part selected there is no status text, and the buttons stay usable for starting.
        QTest::newRow("nothing selected") << true << 0 << 0 << 0 << 0 << "" << true << 0;
        QTest::newRow("1:30 left") << true << 0 << 0x11 << 2 << 30
                                   << "Handablüftung ist noch für 1 Stunden, 30 Minuten aktiviert" << true << 0x11;
        // Bit 0x40 lies outside the present mask 0x3F passed below, so only bit 0x01 is ticked.
        // The minutes byte 60 gives 3 whole hours.
        QTest::newRow("absent part not ticked") << true << 0 << 0x41 << 3 << 60
                                                << "Handablüftung ist noch für 3 Stunden, 0 Minuten aktiviert" << true
                                                << 0x01;
        // The end byte counts quarter hours: 28 × 15 = 420 min = 7:00. The minutes are printed
        // without padding, as "7:0".
        QTest::newRow("until 7:00") << false << 0 << 0x02 << 28 << 0 << "Handablüftung ist noch bis 7:0 Uhr aktiviert"
                                    << true << 0x02;
        // 71 × 15 = 1065 minutes, that is 17:45.
        QTest::newRow("until 17:45") << false << 0 << 0x02 << 71 << 0
                                     << "Handablüftung ist noch bis 17:45 Uhr aktiviert" << true << 0x02;
    }
    void handState()
    {
        QFETCH(bool, duration);
        QFETCH(int, switched);
        QFETCH(int, parts);
        QFETCH(int, end);
        QFETCH(int, mins);
        QFETCH(QString, text);
        QFETCH(bool, buttons);
        QFETCH(int, checked);
        const HandFormat format = duration ? HandFormat::Duration : HandFormat::EndTime;
        // The mask 0x3F marks six parts as present, and any checked bit outside it is dropped.
        const HandState state = HandStateOf({switched, parts, end, mins}, format, 0x3F);
        QCOMPARE(state.text, text);
        QCOMPARE(state.buttons, buttons);
        QCOMPARE(state.checked, checked);
    }

    void handTime_data()
    {
        QTest::addColumn<bool>("duration");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("end"); // -1 invalid, -2 zero duration
        QTest::addColumn<int>("mins");
        // The duration uses the same byte encoding as the special temperatures. An end time is
        // stored as quarter hours, and the remainder is dropped: 7:05 gives 28 (7:00), and 23:50
        // gives 95 (23:45).
        QTest::newRow("1:30") << true << "1:30" << 2 << 30;
        QTest::newRow("1,999 is two hours") << true << "1,999" << 2 << 60;
        QTest::newRow("0") << true << "0" << -2 << 0;
        // 0.005 h is 0.3 minutes, which counts as zero and is refused as a zero duration, not as
        // invalid text.
        QTest::newRow("half a minute") << true << "0,005" << -2 << 0;
        QTest::newRow("letters") << true << "bald" << -1 << 0;
        QTest::newRow("end 7:05") << false << "7:05" << 28 << 0;
        QTest::newRow("end 23:50 limited") << false << "23:50" << 95 << 0;
        QTest::newRow("end 0:00") << false << "0" << 0 << 0;
        QTest::newRow("end letters") << false << "abends" << -1 << 0;
    }
    void handTime()
    {
        QFETCH(bool, duration);
        QFETCH(QString, text);
        QFETCH(int, end);
        QFETCH(int, mins);
        const auto result = HandTimeFromText(text, duration ? HandFormat::Duration : HandFormat::EndTime);
        // The result is a variant: a HandInputError for refused text, otherwise a HandTime.
        if (end == -1)
            QCOMPARE(std::get<HandInputError>(result), HandInputError::Invalid);
        else if (end == -2)
            QCOMPARE(std::get<HandInputError>(result), HandInputError::ZeroDuration);
        else
            QCOMPARE(std::get<HandTime>(result), (HandTime{end, mins}));
    }

    void handStartAndReset_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Access>>("reads");
        QTest::addColumn<QList<Access>>("start");
        QTest::addColumn<QList<Access>>("reset");
        // Showing the form reads three bytes of the block; version 55 adds the minutes byte as a
        // fourth read.
        const QList<Access> reads = {{'B', HandFlags, 0}, {'B', HandFlags + 1, 0}, {'B', HandFlags + 2, 0}};
        // Ticking boxes 0 and 4 gives the parts mask 0x01 | 0x10 = 0x11. Resetting writes zeros to
        // the same bytes the start wrote.
        QTest::newRow("end time (54)") << 54 << "7:05" << reads
                                       << QList<Access>{{'b', HandFlags + 1, 0x11}, {'b', HandFlags + 2, 28}}
                                       << QList<Access>{{'b', HandFlags + 1, 0}, {'b', HandFlags + 2, 0}};
        QTest::newRow("duration (55)")
                << 55 << "1:30" << (reads + QList<Access>{{'B', HandFlags + 3, 0}})
                << QList<Access>{{'b', HandFlags + 1, 0x11}, {'b', HandFlags + 2, 2}, {'b', HandFlags + 3, 30}}
                << QList<Access>{{'b', HandFlags + 1, 0}, {'b', HandFlags + 2, 0}, {'b', HandFlags + 3, 0}};
    }
    void handStartAndReset()
    {
        QFETCH(int, version);
        QFETCH(QString, text);
        QFETCH(QList<Access>, reads);
        QFETCH(QList<Access>, start);
        QFETCH(QList<Access>, reset);
        // The version is set before the form is made, because FormShow picks the caption and the
        // bytes to read from it.
        ControllerConfig.ControllerVersion = version;
        ScopedRecorder recorder;
        THandForm form;
        QVERIFY(form.FormShow());
        QCOMPARE(recorder->accesses(), reads);
        QCOMPARE(form.Label2->text(), HandTimeCaption(HandFormatOf(version)));
        QCOMPARE(m_ui.maximum, -1); // no progress shown

        // Cleared so that only the start's writes are compared, not the reads of FormShow.
        recorder->clear();
        form.checkBoxes[0]->setChecked(true); // "Nord"
        form.checkBoxes[4]->setChecked(true); // "Seitenlüftung"
        form.Edit1->setText(text);
        form.BitBtn1Click();
        QCOMPARE(recorder->accesses(), start);
        QCOMPARE(form.result(), int(QDialog::Accepted));

        recorder->clear();
        // A second form reads back what the first wrote to the demo controller, so its boxes come
        // up ticked and its status text is filled.
        THandForm again;
        QVERIFY(again.FormShow());
        QCOMPARE(again.checkBoxes[0]->isChecked(), true);
        QCOMPARE(again.checkBoxes[4]->isChecked(), true);
        QVERIFY(!again.Label1->text().isEmpty());
        // Cleared again after the second form's reads, so only the reset's writes remain to be
        // compared.
        recorder->clear();
        again.BitBtn2Click();
        QCOMPARE(recorder->accesses(), reset);
        QCOMPARE(again.result(), int(QDialog::Accepted));
    }

    void handMessages()
    {
        ScriptedMessages boxes;
        THandForm form;
        QVERIFY(form.FormShow());
        ScopedRecorder recorder;
        form.Edit1->setText("1");
        // The missing selection is reported as a warning before the text is looked at, even though
        // "1" would parse.
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Es sind keine Lüftungen ausgewählt !"));
        form.BitBtn1Click();
        QCOMPARE(boxes.shown().last().kind, MessageKind::Warning);

        form.checkBoxes[5]->setChecked(true);
        form.Edit1->setText("lang");
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Ungültige Eingabe"));
        form.BitBtn1Click();
        QCOMPARE(boxes.shown().last().kind, MessageKind::Error);
        // Unparsable text shows an error box and marks the field in the error colour.
        QCOMPARE(FieldColor(form.Edit1), ErrorColor);

        form.Edit1->setText("0");
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Die Dauer der Handablüftung darf nicht 0 sein !"));
        form.BitBtn1Click();
        QCOMPARE(boxes.shown().last().kind, MessageKind::Warning);

        // None of the three refusals wrote anything, and the dialog stays rejected.
        QVERIFY(recorder->writes().isEmpty());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
    }

    void handPartsFollowThePresentFunctions()
    {
        // Side ventilation is absent, so its bit 0x10 in the mask 0x31 below is ignored and its
        // box is disabled. Bits 0x01 and 0x20 still tick boxes 0 and 5.
        FunctionPresent[Seitenlueftung] = false;
        ControllerImage->setByte(HandFlags + 1, 0x31);
        ControllerImage->setByte(HandFlags + 2, 2);
        ControllerImage->setByte(HandFlags + 3, 30);
        THandForm form;
        QVERIFY(form.FormShow());
        QVERIFY(!form.checkBoxes[4]->isEnabled());
        QVERIFY(!form.checkBoxes[4]->isChecked());
        QVERIFY(form.checkBoxes[5]->isChecked());
        QVERIFY(form.checkBoxes[0]->isChecked());
        // The boxes are named CheckBox1 to CheckBoxN and take their captions from the HandParts
        // table, in its order.
        for (int i = 0; i < HandPartCount; ++i) {
            QCOMPARE(form.checkBoxes[size_t(i)]->objectName(), QStringLiteral("CheckBox%1").arg(i + 1));
            QCOMPARE(form.checkBoxes[size_t(i)]->text(), QString::fromUtf16(HandParts()[size_t(i)].caption));
        }
    }

    void handLinkErrors()
    {
        ScriptedMessages boxes;
        FailingBackend failing(CurrentControllerBackend());
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        THandForm form;
        // With the failing backend the state read fails, and FormShow returns false after the
        // aborted box.
        QVERIFY(!form.FormShow());

        // A failed start keeps the dialog open.
        failing.okAccesses = 4;
        QVERIFY(form.FormShow());
        form.checkBoxes[0]->setChecked(true);
        form.Edit1->setText("2");
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        form.BitBtn1Click();
        // After the failure the dialog is still rejected, so it stays open.
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
    }

    void commandsAreLogged()
    {
        ScriptedMessages boxes;
        LoggedLines log;
        QVERIFY(log.started());
        THandForm hand;
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Es sind keine Lüftungen ausgewählt !"));
        // The hand trigger is logged even though it ends at the warning, before any transfer. The
        // special-temperature form is used here without FormShow.
        hand.BitBtn1Click();
        TSonderForm sonder(1);
        sonder.Edit1->setText("2");
        sonder.BitBtn1Click();
        QCOMPARE(log.lines(), (QStringList{"Formular \"Handablüftung\" erzeugen", "Handablüftung auslösen",
                                     "Sondertemperaturen aktivieren"}));
    }

    // ---- Lighting consumption -----------------------------------------------

    void inPeriod_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("t");
        QTest::addColumn<bool>("on");
        // Periods are half-open, [start, end). When end < start the period wraps past midnight,
        // and start == end covers no minute at all.
        QTest::newRow("inside") << 120 << 1320 << 120 << true;
        QTest::newRow("end excluded") << 120 << 1320 << 1320 << false;
        QTest::newRow("over midnight, evening") << 1200 << 240 << 1439 << true;
        QTest::newRow("over midnight, morning") << 1200 << 240 << 0 << true;
        QTest::newRow("over midnight, day") << 1200 << 240 << 600 << false;
        QTest::newRow("start = end never") << 300 << 300 << 300 << false;
    }
    void inPeriod()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, t);
        QFETCH(bool, on);
        QCOMPARE(InPeriod(t, start, end), on);
    }

    void powerTableOfTheExample()
    {
        setTwoHouseExample();
        // The table holds the summed power for each minute of the day. Only the two overlaps reach
        // 200 kW.
        const PowerTable power = PowerTableOf(AllHouseLighting());
        for (int t = 0; t < MinutesPerDay; ++t) {
            const bool both = (t >= minutes(20) && t < minutes(22)) || (t >= minutes(2) && t < minutes(4));
            QCOMPARE(power[size_t(t)], both ? 200 : 100);
        }
    }

    void powerTableCases_data()
    {
        QTest::addColumn<HouseLighting>("house");
        QTest::addColumn<int>("litMinutes");
        // Start 0 and end 1440 cover the whole day, while 0 to 0 covers no minute.
        QTest::newRow("Dauer: 00:00-24:00") << lit(0, 1440, 10) << 1440;
        QTest::newRow("aus: 00:00-00:00") << lit(0, 0, 10) << 0;
        // Mode 0 adds nothing, whatever the periods are.
        QTest::newRow("mode 0 adds nothing") << lit(0, 1440, 10, 0) << 0;
        // Mode 1 with two periods: 120 + 60 = 180 minutes.
        QTest::newRow("two periods") << lit(minutes(6), minutes(8), 10, 1, minutes(18), minutes(19)) << 180;
        HouseLighting none = lit(0, 1440, 10);
        none.present = false;
        QTest::newRow("no lighting") << none << 0;
    }
    void powerTableCases()
    {
        QFETCH(HouseLighting, house);
        QFETCH(int, litMinutes);
        const PowerTable power = PowerTableOf(std::vector<HouseLighting>{house});
        // Counting both 10 and 0 also proves that no other value appears anywhere in the table.
        QCOMPARE(int(std::count(power.begin(), power.end(), 10)), litMinutes);
        QCOMPARE(int(std::count(power.begin(), power.end(), 0)), MinutesPerDay - litMinutes);
    }

    void energyPerDay_data()
    {
        QTest::addColumn<std::vector<HouseLighting>>("houses");
        QTest::addColumn<QString>("text");
        // 150 kW for the 16 hours from 06:00 to 22:00 gives 2400 kWh.
        QTest::newRow("150 kW for 16 h") << std::vector<HouseLighting>{lit(minutes(6), minutes(22), 150)}
                                         << "Verbrauch 2400 kWh / Tag";
        // 04:00 to 18:00 and the wrapping 20:00 to 10:00 are 14 hours each: 2 × 100 kW × 14 h =
        // 2800 kWh.
        QTest::newRow("2 x 100 kW for 14 h")
                << std::vector<HouseLighting>{lit(minutes(4), minutes(18), 100), lit(minutes(20), minutes(10), 100)}
                << "Verbrauch 2800 kWh / Tag";
        QTest::newRow("nothing lit") << std::vector<HouseLighting>{} << "Verbrauch 0 kWh / Tag";
    }
    void energyPerDay()
    {
        QFETCH(std::vector<HouseLighting>, houses);
        QFETCH(QString, text);
        QCOMPARE(EnergyPerDayText(PowerTableOf(houses)), text);
    }

    void linkedLightingCountsWithItsTarget()
    {
        setLighting(1, 4, minutes(6), minutes(22), 150);
        // House 2's own fields are meant to be ignored once it is linked to house 1.
        setLighting(2, 4, 0, 1440, 999); // not house 2's own any more: linked
        ControllerConfig.setHouseByte(LightingLinkRow, 2, 1);
        ControllerConfig.setHouseByte(LightingLinkRow, 3, 0); // no lighting
        const std::vector<HouseLighting> houses = AllHouseLighting();
        // houses[1] is house 2, which carries house 1's lighting. House 3 has none, because its
        // link is 0. At 12:00, 150 + 150 = 300 kW.
        QCOMPARE(int(houses.size()), 4);
        QCOMPARE(houses[1].power, 150);
        QCOMPARE(houses[1].start1, minutes(6));
        QVERIFY(!houses[2].present);
        QCOMPARE(PowerTableOf(houses)[size_t(minutes(12))], 300);
    }

    void powerColours_data()
    {
        QTest::addColumn<int>("power");
        QTest::addColumn<QColor>("colour");
        // Colours depend on the connected load of 150: above it red, at it yellow, at 80 % (120)
        // or below green, and just over 80 % yellow again.
        QTest::newRow("above the load") << 151 << QColor(255, 128, 128);
        QTest::newRow("at the load") << 150 << QColor(255, 255, 128);
        QTest::newRow("80 %") << 120 << QColor(128, 255, 128);
        QTest::newRow("just above 80 %") << 121 << QColor(255, 255, 128);
    }
    void powerColours()
    {
        QFETCH(int, power);
        QFETCH(QColor, colour);
        QCOMPARE(PowerColor(power, 150), colour);
    }

    void powerChartOfTheExample()
    {
        setTwoHouseExample();
        const PowerTable power = PowerTableOf(AllHouseLighting());
        QImage image(576, 164, QImage::Format_RGB32);
        const QColor white(Qt::white);
        DrawPowerChart(image, power, 150, white);
        const QColor red(255, 128, 128), green(128, 255, 128);
        // Maps a minute to a column with round-half-even, for example 21:00 = 1260 → 1260 × 575 /
        // 1440 = 503.125 → 503.
        auto xOf = [](int t) { return int(RoundHalfEven(t * 575.0 / 1440)); };
        // 200 kW stand above the picture's top (120 % of 150 kW is 180 kW).
        for (int t : {minutes(2, 30), minutes(3, 59), minutes(20, 30), minutes(21, 30)}) {
            QCOMPARE(pixel(image, xOf(t), 163), red);
            QCOMPARE(pixel(image, xOf(t), 0), red);
        }
        // 100 kW: round(100 / 150 x 163 / 1.2) = 91 pixels of green.
        for (int t : {minutes(1), minutes(12), minutes(23)}) {
            QCOMPARE(pixel(image, xOf(t), 163), green);
            QCOMPARE(pixel(image, xOf(t), 163 - 90), green);
            QCOMPARE(pixel(image, xOf(t), 163 - 91), white);
        }
        // No load: nothing drawn.
        DrawPowerChart(image, power, 0, white);
        QImage blank(image.size(), image.format());
        blank.fill(white);
        QCOMPARE(image, blank);
        DrawPowerChart(image, power, -20, white);
        QCOMPARE(image, blank);
    }

    void mouseReadOut_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("minute");
        QTest::newRow("left of the picture") << -30 << 0;
        QTest::newRow("left edge") << 0 << 0;
        // The inverse scale: x × 1440 / 576, so 288 → 720 and 504 → 1260. Results are clamped to 0
        // to 1439, so points left of the picture give 0 and the right edge and beyond give 1439.
        QTest::newRow("middle") << 288 << 720;
        QTest::newRow("21:00") << 504 << 1260;
        QTest::newRow("right edge") << 576 << 1439;
        QTest::newRow("right of the picture") << 900 << 1439;
    }
    void mouseReadOut()
    {
        QFETCH(int, x);
        QFETCH(int, minute);
        QCOMPARE(MinuteAt(x, 576), minute);
    }

    void lightingDialog()
    {
        setTwoHouseExample();
        SetConnectedLoad(150);
        TBelichtungForm form(1);
        form.FormShow();
        QCOMPARE(form.StaticText4->text(), QStringLiteral("Verbrauch 2800 kWh / Tag"));
        QCOMPARE(form.Edit1->text(), QStringLiteral("150"));
        QVERIFY(form.StaticText1->text().isEmpty());
        // Column 504 is 21:00, where 200 kW exceeds the 150 kW load, so the bottom row is red.
        QCOMPARE(pixel(form.Image1->image(), 504, 163), QColor(255, 128, 128));

        form.Image1MouseMove(504);
        QCOMPARE(form.StaticText1->text(), QStringLiteral("um 21:00 Uhr  "));
        // 200 / 150 = 133 %. At midnight only house 2 is lit: 100 / 150 = 67 %.
        QCOMPARE(form.StaticText2->text(), QStringLiteral("200 kW  "));
        QCOMPARE(form.StaticText3->text(), QStringLiteral("133 %  "));
        form.Image1MouseMove(-5); // house 1's lamp, lit at 21:00, goes dark
        QCOMPARE(form.StaticText1->text(), QStringLiteral("um 00:00 Uhr  "));
        QCOMPARE(form.StaticText2->text(), QStringLiteral("100 kW  "));
        QCOMPARE(form.StaticText3->text(), QStringLiteral("67 %  "));

        // The lamps: house 1 dark at midnight, house 2 lit; houses 3 and 4
        // (mode 0) get none.
        const QImage &map = form.Image2->image();
        // Each lamp is drawn 2 pixels into its house's place on the map, so the 16 × 16 area there
        // is compared with a lamp picture drawn on the Base colour.
        const QPoint lamp1 = HouseMapPlace(1, map.size()) + QPoint(2, 2);
        const QPoint lamp2 = HouseMapPlace(2, map.size()) + QPoint(2, 2);
        const QPoint lamp3 = HouseMapPlace(3, map.size()) + QPoint(2, 2);
        auto lampOn = [&](bool lit) {
            QImage lamp(16, 16, map.format());
            lamp.fill(form.palette().color(QPalette::Base));
            QPainter(&lamp).drawPixmap(0, 0, ToolPicture(lit ? QStringLiteral("LampeAn") : QStringLiteral("LampeAus")));
            return lamp;
        };
        QImage empty(16, 16, map.format());
        empty.fill(form.palette().color(QPalette::Base));
        QCOMPARE(map.copy(QRect(lamp1, QSize(16, 16))), lampOn(false));
        QCOMPARE(map.copy(QRect(lamp2, QSize(16, 16))), lampOn(true));
        QCOMPARE(map.copy(QRect(lamp3, QSize(16, 16))), empty);

        // Without a load the share stays unwritten.
        SetConnectedLoad(0);
        // The form is shown again, so it takes up the new load of 0.
        form.FormShow();
        form.Image1MouseMove(504);
        QCOMPARE(form.StaticText2->text(), QStringLiteral("200 kW  "));
        QVERIFY(form.StaticText3->text().isEmpty());
    }

    void connectedLoadText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("load"); // -1 refused
        // ConnectedLoadFromText rounds half to even (12.5 → 12, 13.5 → 14) and clamps to 0 to
        // 9999. Letters and empty text give no value.
        QTest::newRow("150") << "150" << 150;
        QTest::newRow("12,5 halves to even") << "12,5" << 12;
        QTest::newRow("13,5") << "13,5" << 14;
        QTest::newRow("above 9999") << "40000" << 9999;
        QTest::newRow("negative") << "-5" << 0;
        QTest::newRow("letters") << "viel" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void connectedLoadText()
    {
        QFETCH(QString, text);
        QFETCH(int, load);
        const std::optional<int> value = ConnectedLoadFromText(text);
        QCOMPARE(value.value_or(-1), load);
    }

    void connectedLoadEdit()
    {
        ScriptedMessages boxes;
        SetConnectedLoad(150);
        TBelichtungForm form(3);
        QSignalSpy changed(&form, &TBelichtungForm::connectedLoadChanged);
        form.FormShow();
        QCOMPARE(changed.count(), 0);

        form.Edit1->setText("abc");
        // An invalid edit only colours the field: the load and the signal stay untouched until the
        // text parses.
        QCOMPARE(FieldColor(form.Edit1), ErrorColor);
        QCOMPARE(ConnectedLoad(), 150);
        QCOMPARE(changed.count(), 0);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Falsche Eingabe !"));
        QTest::keyClick(form.Edit1, Qt::Key_Return);
        QCOMPARE(boxes.shown().last().kind, MessageKind::Error);
        QCOMPARE(form.Edit1->text(), QStringLiteral("abc"));
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Falsche Eingabe !"));
        form.BitBtn1Click();
        QCOMPARE(form.result(), int(QDialog::Rejected));

        // A valid edit applies at once, clamped to 9999, and signals the house number, here 3.
        form.Edit1->setText("12000");
        QCOMPARE(FieldColor(form.Edit1), NormalColor);
        QCOMPARE(ConnectedLoad(), 9999);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), 3);
        // Return rewrites the field with the clamped value and keeps the dialog open. Since the
        // load does not change, no second signal follows.
        QTest::keyClick(form.Edit1, Qt::Key_Return); // drawn again, not closed
        QCOMPARE(form.Edit1->text(), QStringLiteral("9999"));
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(changed.count(), 1);

        form.Edit1->setText("200");
        QCOMPARE(changed.count(), 2);
        form.BitBtn1Click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());

        // The house transfer writes it as the global word.
        ScopedRecorder recorder;
        BeginTransfer(ControllerAddress, 0, QString());
        // The house transfer carries the load edited in the dialog to the controller.
        WriteHouse(3);
        EndTransfer();
        QVERIFY(recorder->writes().contains(Access{'i', LoadAddress, 200}));
    }

    // ---- Pictures ------------------------------------------------------------

    void dialogsAsTheGrowerSeesThem()
    {
        const QString folder = PictureFolder();
        // Pictures are written only when a folder is configured; otherwise the test is skipped.
        if (folder.isEmpty())
            QSKIP("set GC7_SCREENSHOTS to a folder to keep pictures of the dialogs");
        QDir().mkpath(folder);

        // The bytes {2, 30} make the dialog show 1:30 left.
        ControllerImage->setByte(BlockOffset(1, 24), 2);
        ControllerImage->setByte(BlockOffset(1, 25), 30);
        TSonderForm sonder(1);
        QVERIFY(sonder.FormShow());
        sonder.Edit1->setText("1,5");
        sonder.show();
        QVERIFY(sonder.grab().save(folder + "/sondertemperaturen.png"));

        // Parts 0x21 with a duration of 3 h 15 min; version 54 then yields the end-time layout.
        ControllerImage->setByte(HandFlags + 1, 0x21);
        ControllerImage->setByte(HandFlags + 2, 3);
        ControllerImage->setByte(HandFlags + 3, 15);
        THandForm hand;
        QVERIFY(hand.FormShow());
        hand.Edit1->setText("2");
        hand.show();
        QVERIFY(hand.grab().save(folder + "/handablueftung.png"));
        ControllerConfig.ControllerVersion = 54;
        THandForm handOld;
        QVERIFY(handOld.FormShow());
        handOld.show();
        QVERIFY(handOld.grab().save(folder + "/handablueftung-uhrzeit.png"));

        setTwoHouseExample();
        // Adds a third lit house and leaves house 4 without lighting, against a load of 180.
        setLighting(3, 4, minutes(6), minutes(18), 60);
        ControllerConfig.setHouseByte(LightingLinkRow, 4, 0);
        SetConnectedLoad(180);
        TBelichtungForm light(1);
        light.FormShow();
        light.show();
        light.Image1MouseMove(504);
        QVERIFY(light.grab().save(folder + "/belichtung.png"));
    }
};

// Unlike the history test, this one builds widgets, so it needs the application object that
// QTEST_MAIN creates.
QTEST_MAIN(TestHouseDialogs)
#include "tst_housedialogs.moc"
