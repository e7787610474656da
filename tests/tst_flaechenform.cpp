// The areas and run-times window on the demo controller: what it loads and
// writes and in which order, the ranges, absent and linked functions, the
// coupled vent sides, the plausibility check and the printout.
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "common/widgets/EditBindings.h"
#include "controller/VarUnit.h"
#include "pages/overview/FlaechenUnit.h"
#include "pages/Records.h"
#include "support/Addresses.h"
#include "support/DemoController.h"
#include "support/LinkTestSupport.h"
#include "support/PageTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

namespace {

} // namespace

class TestFlaechenForm : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    std::unique_ptr<TFlaechenForm> m_form;

    void open() { m_form = ShowWindow<TFlaechenForm>({600, 600}); }
    QLineEdit *edit(const char *name) { return m_form->edit(QLatin1String(name)); }
    QString text(const char *name) { return edit(name)->text(); }
    QString caption(const char *name) { return m_form->label(QLatin1String(name))->text(); }

private slots:
    void initTestCase()
    {
        PrepareQuickLink(&m_ui);
    }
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

    // Checks a plain load against the demo controller: demo values and captions in the fields, the
    // reading order and the absence of any write.
    void demoLoad()
    {
        ScopedRecorder recorder;
        open();
        QCOMPARE(m_ui.maximum, 14);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Flächen + Laufzeiten Haus 1"));
        QCOMPARE(text("Edit1"), QStringLiteral("1000"));
        QCOMPARE(text("Edit2"), QStringLiteral("1200"));
        QCOMPARE(text("Edit3"), QStringLiteral("7,5"));
        QCOMPARE(text("Edit4"), QStringLiteral("96"));
        QCOMPARE(text("Edit7"), QStringLiteral("120"));
        QCOMPARE(text("Edit12"), QStringLiteral("180"));
        QCOMPARE(caption("Edit7"), QStringLiteral("Lüftung West sek"));
        QCOMPARE(caption("Edit8"), QStringLiteral("Lüftung Ost sek"));
        QCOMPARE(edit("Edit8")->accessibleName(), QStringLiteral("Lüftung Ost sek"));

        // Areas first, then the run times in the order of their functions,
        // then the clock.
        QList<int> expected;
        // The expected reading order is the three areas (119 to 121), then the run-time entries in
        // the order of their functions.
        for (int e : {119, 120, 121, 80, 108, 139, 176, 177, 190, 233, 251, 293})
            expected << BlockEntry(1, e);
        QList<int> addresses;
        for (const RecordingBackend::Access &a : recorder->accesses()) {
            if (a.kind != 'A')
                addresses << a.address;
        }
        QCOMPARE(addresses, expected);
        QCOMPARE(recorder->accesses().last().kind, 'A');
        QVERIFY(recorder->writes().isEmpty());

        // The run times are the house record's, shared with the house window.
        QCOMPARE(HouseRecord(1).at(80), 96.0);
        // The shared house record holds converted values: 7.5, not the word 75.
        QCOMPARE(HouseRecord(1).at(121), 7.5);
    }

    // Changes two fields and checks that a transfer writes all twelve entries, not only the two
    // changed ones. The writes are all of kind 'i' and come in the same order as the load reads
    // them.
    void transferWritesInLoadOrder()
    {
        open();
        edit("Edit3")->setText(QStringLiteral("7,46"));
        edit("Edit12")->setText(QStringLiteral("200"));
        QVERIFY(m_form->isChanged(0));
        // The recorder starts only after the edits, so it sees the transfer alone.
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(m_ui.maximum, 13);
        QList<int> expected;
        for (int e : {119, 120, 121, 80, 108, 139, 176, 177, 190, 233, 251, 293})
            expected << BlockEntry(1, e);
        QList<int> addresses;
        for (const RecordingBackend::Access &a : recorder->writes()) {
            QCOMPARE(a.kind, 'i');
            addresses << a.address;
        }
        QCOMPARE(addresses, expected);
        // The typed value 7,46 lands as 75, so the K value is kept in tenths and 7,46 comes out as
        // 7,5.
        QCOMPARE(ControllerImage->word(BlockEntry(1, 121)), quint16(75));
        QCOMPARE(ControllerImage->word(BlockEntry(1, 293)), quint16(200));
        // A transfer that returns Done clears the changed mark of page 0.
        QVERIFY(!m_form->isChanged(0));
    }

    void rangesClampOnReadBack_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Each row types a value outside the range. The shown column is what the field holds after
        // the transfer reads the value back: 0 rises to 1, 12000 falls to 9999, 40000 falls to
        // 32000, and 30 falls to 25,0 with one decimal.
        QTest::newRow("run time 0") << "Edit4" << "0" << "1";
        QTest::newRow("run time 12000") << "Edit9" << "12000" << "9999";
        QTest::newRow("area 40000") << "Edit2" << "40000" << "32000";
        QTest::newRow("K value 30") << "Edit3" << "30" << "25,0";
    }
    void rangesClampOnReadBack()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // With MarkErrors off, nothing may stop the transfer: it has to return Done, and the
        // clamped value must come back into the field.
        MarkErrors = false;
        open();
        QLineEdit *e = m_form->edit(field);
        e->setText(typed);
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(e->text(), shown);
    }

    void absentFunctionsAreDisabled_data()
    {
        QTest::addColumn<int>("link");
        QTest::newRow("no top heating") << 0;
        QTest::newRow("link past the houses") << 7;
    }
    // The top-heating link row is set either to 0 or to 7, which lies past the houses. Either way
    // Edit5 must be empty, disabled and drawn in the button face colour, while the other run times
    // stay usable.
    void absentFunctionsAreDisabled()
    {
        QFETCH(int, link);
        ControllerConfig.setHouseByte(TopHeatingLinkRow, 1, quint8(link));
        ScopedRecorder recorder;
        open();
        QVERIFY(!edit("Edit5")->isEnabled());
        QVERIFY(text("Edit5").isEmpty());
        QCOMPARE(FieldColor(edit("Edit5")), ButtonFaceColor());
        QVERIFY(edit("Edit4")->isEnabled());
        // The progress maximum stays 14 even with one function absent.
        QCOMPARE(m_ui.maximum, 14);
        m_form->Uebertragen1Click();
        for (const RecordingBackend::Access &a : recorder->accesses()) {
            QVERIFY(a.address != BlockEntry(1, 108));
            // Every read or write except 'A' accesses stays inside the first five house blocks, so
            // a link of 7 reaches nothing beyond them.
            QVERIFY(a.address < 5 * HouseBlockSize() || a.kind == 'A');
        }
        // The printout still lists the absent function's label, with nothing after the value
        // marker.
        QVERIFY(m_form->PrintLines().contains(QStringLiteral("|NMotormischer Oberheizung|B")));
    }

    // House 1's ventilation is linked to house 2, and house 2 has orientation 2. Both vent fields
    // then show and write house 2's entries and take their captions from house 2's orientation.
    // House 1's own entry 177 keeps its 120.
    void linkedVentilationUsesTheOtherHouse()
    {
        ControllerConfig.setHouseByte(VentilationLinkRow, 1, 2);
        ControllerConfig.setHouseByte(VentOrientationRow, 2, 2);
        ControllerImage->setWord(BlockEntry(2, 176), 150);
        open();
        QCOMPARE(text("Edit7"), QStringLiteral("150"));
        QCOMPARE(caption("Edit7"), QStringLiteral("Lüftung Nord sek")); // house 2's orientation
        QCOMPARE(caption("Edit8"), QStringLiteral("Lüftung Süd sek"));
        edit("Edit8")->setText(QStringLiteral("160"));
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(ControllerImage->word(BlockEntry(2, 177)), quint16(160));
        QCOMPARE(ControllerImage->word(BlockEntry(1, 177)), quint16(120));
        // The printout names the sides by the page's own house.
        QVERIFY(m_form->PrintLines().contains(QStringLiteral("|NLüftung West|B150 sek")));
    }

    void coupledVentSides_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("other");
        QTest::newRow("type G") << int('G') << "150";
        QTest::newRow("own ventilation") << 1 << "120";
    }
    // Typing into one vent side copies the value to the other only when the link row holds 'G'.
    // With link 1, its own ventilation, each side keeps its own value: Edit8 stays 120 and Edit7
    // stays 150.
    void coupledVentSides()
    {
        QFETCH(int, link);
        QFETCH(QString, other);
        ControllerConfig.setHouseByte(VentilationLinkRow, 1, quint8(link));
        open();
        // The field gets focus and all its text is selected, so the simulated keystrokes replace
        // the text instead of adding to it.
        edit("Edit7")->setFocus();
        edit("Edit7")->selectAll();
        QTest::keyClicks(edit("Edit7"), QStringLiteral("150"));
        QCOMPARE(text("Edit7"), QStringLiteral("150"));
        QCOMPARE(text("Edit8"), other);
        edit("Edit8")->selectAll();
        QTest::keyClicks(edit("Edit8"), QStringLiteral("90"));
        QCOMPARE(text("Edit7"), link == 'G' ? QStringLiteral("90") : QStringLiteral("150"));
    }

    void surfaceBelowFloorArea_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("OK stays") << int(MessageAnswer::Ok) << false;
        QTest::newRow("Ignore transfers") << int(MessageAnswer::Ignore) << true;
    }
    // A surface of 900 below the floor area of 1000 fails the plausibility check. Both area fields
    // turn ErrorColor. Answering OK keeps 1200 in the controller and leaves the page changed;
    // Ignore writes 900 and clears the mark.
    void surfaceBelowFloorArea()
    {
        QFETCH(int, answer);
        QFETCH(bool, written);
        MarkErrors = true;
        ScriptedMessages boxes;
        open();
        edit("Edit2")->setText(QStringLiteral("900"));
        boxes.expect(MessageAnswer(answer), QStringLiteral("Eingaben nicht plausibel"));
        ScopedRecorder recorder;
        m_form->Uebertragen1Click();
        // The scripted box was consumed, and no other box appeared.
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        QCOMPARE(FieldColor(edit("Edit1")), ErrorColor);
        QCOMPARE(FieldColor(edit("Edit2")), ErrorColor);
        QCOMPARE(ControllerImage->word(BlockEntry(1, 120)), quint16(written ? 900 : 1200));
        QCOMPARE(m_form->isChanged(0), !written);
    }

    // With MarkDependent on, editing the floor area colours the surface field as dependent but not
    // the K value.
    void areasColourEachOther()
    {
        MarkDependent = true;
        open();
        edit("Edit1")->setText(QStringLiteral("1100"));
        QCOMPARE(FieldColor(edit("Edit2")), DependentColor);
        QVERIFY(FieldColor(edit("Edit3")) != DependentColor);
    }

    void printout()
    {
        open();
        const QStringList lines = m_form->PrintLines();
        // A "-" line opens each of the two sections. Both vent lines use house 1's own orientation
        // (West/Ost). The single run time of 96 is printed for all three mixer functions.
        const QStringList expected = {
            "-", "|BFlächen", "|NGrundfläche|B1000 m²", "|NOberfläche|B1200 m²", "|NK-Wert|B7,5 W/m²",
            "-", "|BLaufzeiten", "|NMotormischer Heizung|B96 sek", "|NMotormischer Oberheizung|B96 sek",
            "|NMotormischer Bodenheizung|B96 sek", "|NLüftung West|B120 sek", "|NLüftung Ost|B120 sek",
            "|NSeitenlüftung|B120 sek", "|NEnergieschirm|B180 sek", "|NZusatzschirm|B180 sek",
            "|NVerdunklung|B180 sek"};
        QCOMPARE(lines, expected);
        PrintJob job;
        m_form->FillPrintJob(job, 0);
        // The print title spells out "und" where the window title uses "+".
        QCOMPARE(job.Title, QStringLiteral("Flächen und Laufzeiten Haus 1"));
        QVERIFY(job.HeaderLine.isEmpty());
        QCOMPARE(job.ColumnStops[0], 20);
        QCOMPARE(job.ColumnStops[1], 65);
        // Stores a screenshot of the loaded window.
        SavePicture(m_form.get(), QStringLiteral("flaechen.png"));
    }
};

QTEST_MAIN(TestFlaechenForm)
#include "tst_flaechenform.moc"
