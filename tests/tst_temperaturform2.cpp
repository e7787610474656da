// The detail information window on its own: what it reads for the weather
// station and for a house (only what is fitted or linked), its lines, the
// interactive look with its progress and the silent refresh, link failures,
// and that settings the house window may be editing stay untouched.
#include "common/EditUnit.h"
#include "common/Options.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "pages/Records.h"
#include "pages/weather/TemperaturUnit2.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using Access = RecordingBackend::Access;

namespace {

// Adds the entry's offset to the start of the house's block, so at(1, 43) is the address of entry
// 43 in house 1's block, and the same entry in house 2 is one HouseBlockSize further on.
int at(int block, int entry)
{
    return block * HouseBlockSize() + VarAddress(entry);
}

} // namespace

class TestTemperaturForm2 : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    // QPointer resets itself to null when the window is destroyed, so cleanup's delete does
    // nothing after the Close button has freed the form, and closeButtonFreesTheWindow can wait on
    // isNull().
    QPointer<TTemperaturForm2> m_form;

    void open()
    {
        // A fresh window for each test; the tests give it a fixed size before anything is shown.
        m_form = new TTemperaturForm2;
        m_form->resize(380, 440);
    }
    // An empty memo gives an empty list rather than a list holding one empty string, which
    // linkFailureLeavesTheLinesEmpty relies on.
    QStringList memo() const
    {
        const QString text = m_form->Memo1->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(u'\n');
    }
    // Reads and formats a house's details without the window, inside a transfer that has zero
    // steps and no text, so only the reads and the resulting lines are tested.
    QStringList houseLines(int house)
    {
        BeginTransfer(ControllerAddress, 0, QString());
        ReadHouseInfo(house);
        EndTransfer();
        return HouseInfoLines(house);
    }
    // Keeps only the addresses, in access order, so the comparisons check both which entries are
    // read and in what order.
    QList<int> addresses(const QList<Access> &accesses)
    {
        QList<int> result;
        for (const Access &a : accesses)
            result << a.address;
        return result;
    }

private slots:
    void initTestCase() { PrepareQuickLink(&m_ui); }
    // Each test starts from fresh records and a fresh demo controller, so image and configuration
    // edits made by one test do not reach the next; the expected wind lines are given in m/s with
    // WindUnit at 0.
    void init()
    {
        ResetRecords();
        StartDemoController();
        WindUnit = 0;
    }
    void cleanup()
    {
        // The form is deleted before the demo controller stops.
        delete m_form;
        StopDemoController();
    }

    void demoStation()
    {
        open();
        ScopedRecorder recorder;
        // Subject 0 is the weather station; true asks for the interactive look with its progress
        // display.
        QVERIFY(m_form->ShowInformation(0, true));
        QCOMPARE(InformationSubject(), 0);
        QCOMPARE(m_ui.maximum, 25);
        QCOMPARE(m_ui.text, QStringLiteral("Informationen Wetterstation laden..."));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Information"));
        QCOMPARE(m_form->Label1->text(), QStringLiteral("Wetterstation"));
        const QStringList lines = {
            "Temperatur 32,0 °C",
            "Licht 27930 Lux",
            "Sonnenaufgang um 04:53",
            "Sonnenuntergang um 22:08",
            "Tageslänge 17:15 h",
            "Wind 0,0 m/s  ",
            "Windrichtung Nord",
            "Maximum heute Nord 0,0 m/s  um 00:00  ",
            "Maximum gestern Nord 0,0 m/s  um 00:00  ",
        };
        // The memo holds exactly these nine lines in this order for the demo station.
        QCOMPARE(memo(), lines);
        // Only what is fitted: no top, floor or humidity sensor.
        const QList<int> expected = {0,     831,   33362, 63868, 34457, 34461, 34469, 34473, 34484, 34485, 34487,
                                     34491, 34492, 34494, 136,   137,   138,   139,   34505};
        // Exact list and order of the addresses read; reads of sensors that are not fitted must
        // not appear.
        QCOMPARE(addresses(recorder->accesses()), expected);
        QVERIFY(m_form->isVisible());
        SavePicture(m_form.get(), QStringLiteral("information-wetterstation.png"));
    }

    void stationWithEverySensor()
    {
        // Giving the three optional sensors channels makes the station read and show their values.
        ControllerConfig.SensorChannels[TopTempSensor] = 10;
        ControllerConfig.SensorChannels[FloorTempSensor] = 11;
        ControllerConfig.SensorChannels[HumiditySensor] = 12;
        ControllerImage->setByte(880, 50);
        ControllerImage->setByte(832, 1);       // top sensor defective
        ControllerImage->setWord(11, 185);      // floor 18.5 °C
        ControllerImage->setByte(137, 1);       // storm levels 2 and 3
        ControllerImage->setByte(138, 1);
        ControllerImage->setByte(34505, 1);     // rain
        ControllerImage->setByte(34484, 16);    // no such direction
        open();
        QVERIFY(m_form->ShowInformation(0, true));
        const QStringList lines = memo();
        // The defective top sensor gives a defect line in place of a temperature, followed by
        // floor temperature, humidity and the values derived from them.
        QCOMPARE(lines.mid(0, 6), (QStringList{"Temperatur 32,0 °C", "Temperaturfühler Oben defekt",
                                               "Temperatur Boden 18,5 °C", "Luftfeuchte 50 %",
                                               "Taupunkt 20,3 °C", "Sättigungddefizit 16,9 g/m³"}));
        // With direction 16 there is no direction name, which leaves two spaces after "heute".
        QVERIFY(lines.contains(QStringLiteral("Maximum heute  0,0 m/s  um 00:00  ")));
        // The storm level and rain lines close the list.
        QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"Sturm Stufe 3", "Regen"}));
    }

    void demoHouse()
    {
        open();
        ScopedRecorder recorder;
        QVERIFY(m_form->ShowInformation(1, true));
        // House 1 uses a progress maximum of 44, while the station uses 25.
        QCOMPARE(m_ui.maximum, 44);
        QCOMPARE(m_ui.text, QStringLiteral("Informationen Haus 1 laden..."));
        QCOMPARE(m_form->Label1->text(), QStringLiteral("Haus 1"));
        const QStringList lines = {
            "Temperatur 32,6 °C",
            "Temperatur Oben 32,6 °C",
            "Temperatur Boden 32,7 °C",
            "Luftfeuchte 50 %  ",
            "Taupunkt 20,8 °C  ",
            "Solltemperatur Heizung 5,0 °C  T=N",
            "Vorlauf Heizung 61,1 °C",
            "Rücklauf Heizung 53,3 °C",
            "Mischer Heizung 0 %  ",
            "Solltemperatur Oberheizung 3,0 °C  T=N",
            "Vorlauf Oberheizung 61,1 °C",
            "Rücklauf Oberheizung 53,3 °C",
            "Mischer Oberheizung 0 %  ",
            "Solltemperatur Bodenheizung 0,0 °C",
            "Vorlauf Bodenheizung 61,1 °C",
            "Rücklauf Bodenheizung 53,3 °C",
            "Mischer Bodenheizung 0 %  ",
            "Solltemperatur Lüftung 10,0 °C",
            "Lüftung West  0 %",
            "Lüftung Ost  0 %",
            "Solltemperatur Seitenlüftung 20,0 °C",
            "Seitenlüftung 100 %",
            "Energieschirm 0 %",
            "Zusatzschirm 0 %",
            "Belichtung aus",
            "Verdunklung 0 %",
        };
        QCOMPARE(memo(), lines);

        // Group after group, from the house's own block; the run times while
        // their copies are 0.
        QList<int> expected;
        // Entries of house 1 in the order they are read, each turned into an address in house 1's
        // block.
        for (int e : {43, 447, 46, 448, 47, 449, 256, 74, 75, 61, 62, 456, 457, 81, 80, 106, 75, 97, 98, 458, 459,
                      109, 108, 132, 130, 131, 460, 461, 140, 139, 174, 178, 179, 176, 177, 184, 191, 190, 234, 233,
                      252, 251, 281, 294, 293})
            expected << at(1, e);
        QCOMPARE(addresses(recorder->accesses()), expected);
        // The reads may go at most one past the progress maximum.
        QVERIFY(expected.size() <= 44 + 1);
        SavePicture(m_form.get(), QStringLiteral("information-haus1.png"));

        // Known run times are not read again.
        recorder->clear();
        QVERIFY(m_form->ShowInformation(1, false));
        // A non-interactive look at the same house makes nine fewer reads than the first one.
        QCOMPARE(recorder->accesses().size(), expected.size() - 9);
    }

    // Each row sets one house entry and names a line that must appear among the house's lines.
    void houseEdgeCases_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("line");
        // A heating run time of 0 shows the mixer as -1 %.
        QTest::newRow("heating run time 0") << 80 << 0 << "Mischer Heizung -1 %  ";
        // The two screen rows are measured against entry 233, which the test sets to 120: a value
        // of 120 shows 0 % and a value of 0 shows 100 %.
        QTest::newRow("screen fully open") << 234 << 120 << "Energieschirm 0 %";
        QTest::newRow("screen closed") << 234 << 0 << "Energieschirm 100 %";
        // Entry 281 chooses the lighting text: 204 gives off, 205 assimilation, 206 photoperiodic,
        // and 7 on.
        QTest::newRow("lamps: demo state") << 281 << 204 << "Belichtung aus";
        QTest::newRow("lamps: assimilation") << 281 << 205 << "Belichtung Assimilation";
        QTest::newRow("lamps: photoperiodic") << 281 << 206 << "Belichtung Fotoperiodisch";
        QTest::newRow("lamps: on") << 281 << 7 << "Belichtung ein";
        QTest::newRow("flow sensor defective") << 456 << 1 << "Vorlauffühler Heizung defekt";
        QTest::newRow("top return sensor defective") << 459 << 1 << "Rücklauffühler Oberheizung defekt";
    }
    void houseEdgeCases()
    {
        QFETCH(int, entry);
        QFETCH(int, value);
        QFETCH(QString, line);
        // Entry 233 is set to 120 in every row, as the reference for the screen rows.
        ControllerImage->setWord(at(1, 233), 120);
        // Entry 281 and the entries from 447 upward are written as bytes, all other entries as
        // words.
        if (entry == 281 || entry >= 447)
            ControllerImage->setByte(at(1, entry), quint8(value));
        else
            ControllerImage->setWord(at(1, entry), quint16(value));
        QVERIFY(houseLines(1).contains(line));
    }

    // A house whose ventilation is linked to another house shows that
    // house's set point, positions and orientation.
    void linkedVentilation()
    {
        // House 2's ventilation is linked to house 1.
        ControllerConfig.setHouseByte(VentilationLinkRow, 2, 1);
        ControllerConfig.setHouseByte(VentOrientationRow, 1, 6); // sides east and west
        // 255 in house 1 shows as 25,5 °C for house 2, so the set point is stored in tenths of a
        // degree.
        ControllerImage->setWord(at(1, 174), 255);
        ControllerImage->setWord(at(1, 178), 60);
        ControllerImage->setWord(at(2, 174), 111);
        ScopedRecorder recorder;
        const QStringList lines = houseLines(2);
        QVERIFY(lines.contains(QStringLiteral("Solltemperatur Lüftung 25,5 °C")));
        QVERIFY(lines.contains(QStringLiteral("Lüftung Ost  50 %")));
        QVERIFY(lines.contains(QStringLiteral("Lüftung West  0 %")));
        // The set point comes from the linked house's block, and house 2's own copy is not read at
        // all.
        QVERIFY(addresses(recorder->accesses()).contains(at(1, 174)));
        QVERIFY(!addresses(recorder->accesses()).contains(at(2, 174)));
    }

    // What is absent is neither read nor shown.
    void absentFunctionsAndSensors()
    {
        // House 3 is given no heating link, no top sensor and no humidity control.
        ControllerConfig.setHouseByte(HeatingLinkRow, 3, 0);
        ControllerConfig.setHouseByte(TopSensorRow, 3, 0);
        ControllerConfig.setHouseByte(HumidityControlRow, 3, 0);
        ScopedRecorder recorder;
        const QStringList lines = houseLines(3);
        // The capital "Heizung " with a trailing space matches only the plain heating lines, since
        // the top and floor heating lines spell it in lower case.
        QVERIFY(!lines.join(u'|').contains(u"Heizung "));
        QVERIFY(!lines.contains(QStringLiteral("Temperatur Oben 32,6 °C")));
        QVERIFY(!lines.join(u'|').contains(u"Luftfeuchte"));
        QVERIFY(lines.contains(QStringLiteral("Mischer Oberheizung 0 %  ")));
        // Entry 74, read among the heating entries in demoHouse, is not read for a house without
        // heating.
        QVERIFY(!addresses(recorder->accesses()).contains(at(3, 74)));
    }

    // The floor heating's and side ventilation's temperatures are settings of
    // the house window: a look at the details must not overwrite an edit of
    // them that waits in the house record.
    void houseWindowEditsStay()
    {
        // Unsaved edits waiting in house 1's record, as the house window would leave them.
        HouseRecord(1).at(132) = 21.5;
        HouseRecord(1).at(184) = 19.0;
        // 180 in the image shows as 18,0 °C, yet the record keeps 21.5.
        ControllerImage->setWord(at(1, 132), 180);
        const QStringList lines = houseLines(1);
        QVERIFY(lines.contains(QStringLiteral("Solltemperatur Bodenheizung 18,0 °C")));
        QCOMPARE(HouseRecord(1).at(132), 21.5);
        QCOMPARE(HouseRecord(1).at(184), 19.0);
        // Status values go into the shared record.
        QCOMPARE(HouseRecord(1).at(43), 32.6);
    }

    void refreshIsSilentAndKeepsTheSubject()
    {
        open();
        // House 2 becomes the remembered subject.
        QVERIFY(m_form->ShowInformation(2, true));
        // 301 tenths, so the refresh must show 30,1 °C.
        ControllerImage->setWord(at(2, 43), 301);
        // Marks that let any use of the progress display during the refresh be seen.
        m_ui.maximum = -1;
        m_ui.text.clear();
        QVERIFY(m_form->ShowInformation(0, false)); // the subject given is not the one remembered
        QCOMPARE(m_form->Label1->text(), QStringLiteral("Haus 2"));
        QCOMPARE(memo().first(), QStringLiteral("Temperatur 30,1 °C"));
        QVERIFY(m_ui.maximum <= 0);
        QCOMPARE(m_ui.text, QString());
    }

    void linkFailureLeavesTheLinesEmpty()
    {
        open();
        QVERIFY(m_form->ShowInformation(1, true));
        // Passes the first four accesses through to the current backend and fails the ones after
        // them.
        FailingBackend failing(CurrentControllerBackend());
        failing.okAccesses = 4;
        SetControllerBackend(&failing);
        // The failing look returns false; the label already names the new subject, but the memo is
        // left empty.
        QVERIFY(!m_form->ShowInformation(0, true));
        // Restores the default backend for the tests that follow.
        SetControllerBackend(nullptr);
        QCOMPARE(m_form->Label1->text(), QStringLiteral("Wetterstation"));
        QVERIFY(memo().isEmpty());
    }

    void unknownSubjectShowsNothingNew()
    {
        open();
        QVERIFY(m_form->ShowInformation(1, true));
        const QStringList before = memo();
        ScopedRecorder recorder;
        // An unknown subject still returns true, but reads nothing and leaves the previous lines
        // in place.
        QVERIFY(m_form->ShowInformation(7, true));
        QVERIFY(recorder->accesses().isEmpty());
        QCOMPARE(memo(), before);
    }

    void closeButtonFreesTheWindow()
    {
        open();
        QVERIFY(m_form->ShowInformation(0, true));
        m_form->BitBtn1->click();
        // Spins the event loop until the window has been destroyed and the QPointer is null.
        QTRY_VERIFY(m_form.isNull());
    }
};

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(TestTemperaturForm2)
#include "tst_temperaturform2.moc"
