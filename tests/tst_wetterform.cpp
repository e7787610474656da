// The weather station window on the demo controller and on a station with
// every sensor: what it loads and in which order, its status texts and the
// units they cycle through, the graphs with their statistics, the refresh's
// catch-up and reload, the alarm limits with their check and transfer, the
// temperature sum, the close query and the printout.
#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "common/widgets/EditBindings.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "pages/DayCurveView.h"
#include "pages/PageClock.h"
#include "pages/Records.h"
#include "common/widgets/StatusLabel.h"
#include "pages/StatusTexts.h"
#include "pages/weather/WeatherData.h"
#include "pages/weather/WetterUnit.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/PageTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using Access = RecordingBackend::Access;

namespace {

// A time of day on the demo controller's fixed day, to compare with the graph time and the demo
// clock.
QDateTime demoTime(int hour, int minute, int second)
{
    return QDateTime(QDate(2008, 6, 20), QTime(hour, minute, second));
}

// Puts a sensor on a channel in the controller configuration. The tests use channel 0 for a sensor
// that is not fitted.
void fitSensor(SensorChannel sensor, int channel)
{
    ControllerConfig.SensorChannels[size_t(sensor)] = quint8(channel);
}

} // namespace

class TestWetterForm : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    // Made again by every open() and thrown away by DiscardWindow in cleanup, so each test starts
    // with a fresh window.
    std::unique_ptr<TWetterForm> m_form;
    // The page clock returns this value, so a test moves the window's "now" by changing it.
    QDateTime m_now;

    // As wide as the page: its pictures show every field without scrolling.
    void open() { m_form = ShowWindow<TWetterForm>({1280, 700}); }
    QString text(const char *component) { return m_form->statusText(QLatin1String(component))->status(); }
    QLineEdit *edit(const char *name) { return m_form->edit(QLatin1String(name)); }
    void click(const char *component) { m_form->statusText(QLatin1String(component))->click(); }
    // The refresh, when its interval is over.
    void refresh()
    {
        // One second past the refresh interval, so the timer sees it as over; with RefreshMinutes
        // = 2 this is 121 s.
        m_now = m_now.addSecs(RefreshMinutes * 60 + 1);
        m_form->Timer1Timer();
    }

private slots:
    void initTestCase()
    {
        // m_ui records each progress maximum and text, and each call, that a transfer makes.
        PrepareQuickLink(&m_ui);
        m_now = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
        // Captures this rather than a copy, so later changes to m_now reach the window.
        SetPageClock([this] { return m_now; });
    }
    void init()
    {
        // Records and the demo controller are set up again each time, so values a test writes into
        // ControllerImage do not leak into the next test.
        ResetRecords();
        StartDemoController();
        AutoLoadCurve = false; // the tests of the graphs load them themselves
        // The unit clicks change these globals; putting them back to 0 makes every test start in
        // the first unit.
        WindUnit = 0;
        HumidityUnit = 0;
        HeatUnit = 0;
    }
    void cleanup()
    {
        DiscardWindow(m_form);
        StopDemoController();
    }

    // ---- Loading ------------------------------------------------------------

    void demoLoadCountsAndOrder()
    {
        ScopedRecorder recorder;
        open();
        QVERIFY(m_form->isLoaded(0));
        // 58 both on the first load and on a second one, although the second reads fewer values,
        // so the maximum is not the count of accesses.
        QCOMPARE(m_ui.maximum, 4 * 4 + 42);
        QCOMPARE(m_ui.text, QStringLiteral("Daten Wetterstation laden..."));

        // Each Access is a kind letter, an address and a value: upper case for reads, lower case
        // for writes, as the writes lists below show.
        QList<Access> expected = {
            {'I', 0, 320},      {'B', 831, 0},      {'I', 9, 320},      {'B', 832, 0},
            {'I', 11, 320},     {'B', 833, 0},      {'B', 880, 0},      {'I', 2, 47},
            {'L', 4, 0},        {'I', 64083, 0},    {'I', 64087, 0},    {'B', 64089, 0},
        };
        for (int h = 1; h <= 4; ++h) {
            // For house 2 the reads are at 2131, 2133, 2137 and 2139. The first two words, 1000
            // and 1200 in the demo, are the ones a second load leaves out.
            expected << Access{'I', h * 1024 + 83, 1000} << Access{'I', h * 1024 + 85, 1200}
                     << Access{'I', h * 1024 + 89, 0} << Access{'I', h * 1024 + 91, 0};
        }
        expected << Access{'I', 33362, 2793} << Access{'B', 63868, 0} << Access{'L', 34457, 0x00043514}
                 << Access{'L', 34461, 0x00160832} << Access{'I', 34469, 0} << Access{'B', 34473, 0}
                 << Access{'B', 34484, 0} << Access{'I', 34485, 0} << Access{'L', 34487, 0}
                 << Access{'B', 34491, 0} << Access{'I', 34492, 0} << Access{'L', 34494, 0}
                 << Access{'B', 136, 0} << Access{'B', 137, 0} << Access{'B', 138, 0} << Access{'B', 139, 0}
                 << Access{'B', 34505, 0} << Access{'I', 146, 320} << Access{'B', 63901, 0}
                 << Access{'B', 148, 0} << Access{'I', 13, quint16(-300)} << Access{'I', 15, 500}
                 << Access{'B', 17, 120} << Access{'I', 18, quint16(-300)} << Access{'I', 20, quint16(-300)};
        QList<Access> reads = recorder->accesses();
        // The load ends with a block read of the clock; it is taken off so the rest can be
        // compared with the fixed list.
        QCOMPARE(reads.takeLast().kind, 'A'); // the clock ends the load
        QCOMPARE(reads, expected);

        // The areas are known now: a second load reads them no more.
        recorder->clear();
        m_form->Laden1Click();
        // The reads at +83 and +85 of each of the four houses drop out (8 reads), while the clock
        // read stays: 53 - 8 + 1 = 46.
        QCOMPARE(recorder->accesses().size(), expected.size() - 2 * 4 + 1);
        QCOMPARE(m_ui.maximum, 58);
        QVERIFY(recorder->writes().isEmpty());
    }

    void demoTexts_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("text");
        QTest::newRow("Temperatur") << "StaticText1" << "Temperatur 32,0 °C  ";
        QTest::newRow("no top sensor") << "StaticText2" << "";
        QTest::newRow("no floor sensor") << "StaticText3" << "";
        QTest::newRow("no humidity sensor") << "StaticText4" << "";
        QTest::newRow("no expected values") << "StaticText6" << "";
        QTest::newRow("Temperatursumme") << "StaticText8" << "Keine Temperatursumme  ";
        QTest::newRow("Heizenergie") << "StaticText9" << "Heizenergie 0 W/m²  ";
        QTest::newRow("Licht") << "StaticText18" << "Licht 27930 Lux  ";
        QTest::newRow("Sonnenaufgang") << "StaticText19" << "Sonnenaufgang um 04:53  ";
        QTest::newRow("Sonnenuntergang") << "StaticText20" << "Sonnenuntergang um 22:08  ";
        QTest::newRow("Tageslänge") << "StaticText21" << "Tageslänge 17:15 h  ";
        QTest::newRow("Windstärke") << "StaticText29" << "Wind 0,0 m/s    ";
        QTest::newRow("Windrichtung") << "StaticText30" << "Nord  ";
        QTest::newRow("Maximum heute") << "StaticText31" << "Maximum heute N 0,0 m/s  um 00:00  ";
        QTest::newRow("Maximum gestern") << "StaticText32" << "Maximum gestern N 0,0 m/s  um 00:00  ";
        QTest::newRow("no storm") << "StaticText33" << "";
        QTest::newRow("no rain") << "StaticText34" << "";
        QTest::newRow("no roof sensor") << "StaticText35" << "";
    }
    void demoTexts()
    {
        QFETCH(QString, component);
        QFETCH(QString, text);
        open();
        QCOMPARE(m_form->statusText(component)->status(), text);
        // The accessible name is built from the caption and the status text, so a screen reader
        // hears both together.
        QCOMPARE(m_form->statusText(component)->accessibleName(),
                 StatusLabel::ValueName(m_form->statusText(component)->caption(), text));
    }

    void windowFrame()
    {
        // With AutoLoad off the window opens without reading the controller, which leaves its
        // texts and fields empty.
        AutoLoad = false;
        open();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Wetterstation"));
        // Before a load every status text and field is empty.
        QCOMPARE(text("StaticText1"), QString());
        QCOMPARE(edit("Edit1")->text(), QString());
        QVERIFY(!m_form->temperatureGraph()->isVisible());
        QCOMPARE(m_form->statusText(QStringLiteral("StaticText29"))->toolTip(), QStringLiteral("Einheit ändern"));
        QCOMPARE(m_form->statusText(QStringLiteral("StaticText8"))->toolTip(), QStringLiteral("Löschen"));
        QCOMPARE(m_form->statusText(QStringLiteral("StaticText1"))->accessibleName(), QStringLiteral("Temperatur"));
        // "&Klimacomputer" with the graph load; no "&Bearbeiten".
        QStringList items;
        for (QAction *a : m_form->MergedMenus().first()->actions())
            items << a->text();
        QCOMPARE(items, (QStringList{"&Laden", "&Übertragen", "&Alles übertragen", "&Grafik laden"}));
        QCOMPARE(m_form->MergedMenus().size(), 2);
        const PageCommands commands = m_form->Commands();
        QVERIFY(commands.curve && commands.transfer && commands.transferAll && commands.print);
        // The window has no previous or next page, unlike the house pages.
        QVERIFY(!commands.previous && !commands.next);
    }

    // A failed load leaves every status text empty and is reported.
    void failedLoadIsReported()
    {
        ScriptedMessages boxes;
        AutoLoad = false;
        open();
        FailingBackend failing(CurrentControllerBackend());
        // The backend lets the first accesses through before it fails, so the load breaks off part
        // way.
        failing.okAccesses = 10;
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        m_form->Laden1Click();
        SetControllerBackend(nullptr);
        QVERIFY(!m_form->isLoaded(0));
        QCOMPARE(text("StaticText1"), QString());
        QCOMPARE(boxes.pending(), 0);
    }

    // ---- Units of the texts ---------------------------------------------------

    void windUnitCycle()
    {
        // The demo word is 0, so the wind speed is set here in tenths.
        ControllerImage->setWord(34469, 50); // 5,0 m/s
        open();
        const QStringList texts = {"Wind 5,0 m/s    ", "Wind 5,0 m/s = WS 3  ", "Wind 5,0 m/s = 18 km/h  ",
                                   "Wind 5,0 m/s = 10 Knoten  ", "Wind 5,0 m/s    "};
        // The clicks step through four units and come back: m/s, Beaufort 3, 5 × 3.6 = 18 km/h,
        // and 5 × 1.944 ≈ 10 knots. After five clicks WindUnit is 1, so the Space key below brings
        // it to 2, the km/h text.
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(text("StaticText29"), texts[i]);
            click("StaticText29");
        }
        // The keyboard reaches it too.
        QTest::keyClick(m_form->statusText(QStringLiteral("StaticText29")), Qt::Key_Space);
        QCOMPARE(text("StaticText29"), texts[2]);
    }

    void unitsChangeOnlyWhenLoaded()
    {
        AutoLoad = false;
        open();
        // Without a load the clicks are ignored, so the global units stay at 0.
        click("StaticText29");
        click("StaticText9");
        QCOMPARE(WindUnit, 0);
        QCOMPARE(HeatUnit, 0);
    }

    void heatEnergyUnits()
    {
        for (int h = 1; h <= 4; ++h) {
            ControllerImage->setWord(h * 1024 + 89, 50);   // 50 W per m² of surface
            // Over 24 h this is 4 × 1200 m² × 1000 Wh = 4 800 000 Wh, shown as 4.800 KWh.
            ControllerImage->setWord(h * 1024 + 91, 1000); // 1000 Wh per m² in 24 h
        }
        open();
        // 4 x 1200 m² x 50 W over 4 x 1000 m²; the 24 hours with thousands grouped.
        const QStringList texts = {"Heizenergie 60 W/m²  ", "Heizenergie 240 KW / 4000 m²  ",
                                   "Heizenergie 4.800 KWh in 24h  ", "Heizenergie 60 W/m²  "};
        for (const QString &expected : texts) {
            QCOMPARE(text("StaticText9"), expected);
            click("StaticText9");
        }
    }

    void heatEnergyWithoutAreaIsEmptyInEveryUnit()
    {
        for (int h = 1; h <= 4; ++h)
            ControllerImage->setWord(h * 1024 + 83, 0);
        open();
        for (int unit = 0; unit < 3; ++unit) {
            QCOMPARE(text("StaticText9"), QString());
            click("StaticText9");
        }
        // Three clicks bring a unit cycle of three back to 0.
        QCOMPARE(HeatUnit, 0); // it still went round
    }

    void stormLevelAndDirections_data()
    {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("storm");
        QTest::addColumn<QString>("directionText");
        QTest::addColumn<QString>("maximum");
        QTest::newRow("levels 2 and 4") << QList<int>{2, 4} << 5 << "Sturm Stufe 4  " << "Ost-Süd-Ost  "
                                        << "Maximum heute OSO 12,3 m/s  um 14:05  ";
        QTest::newRow("level 1") << QList<int>{1} << 15 << "Sturm Stufe 1  " << "Nord-Nord-West  "
                                 << "Maximum heute NNW 12,3 m/s  um 14:05  ";
        QTest::newRow("no name beyond 15") << QList<int>{} << 16 << "" << "  "
                                           << "Maximum heute  12,3 m/s  um 14:05  ";
    }
    void stormLevelAndDirections()
    {
        QFETCH(QList<int>, levels);
        QFETCH(int, direction);
        QFETCH(QString, storm);
        QFETCH(QString, directionText);
        QFETCH(QString, maximum);
        // Storm levels are flags at bytes 136 to 139 (135 + level). With levels 2 and 4 set, the
        // text names the highest, 4.
        for (int level : levels)
            ControllerImage->setByte(135 + level, 1);
        // The current direction (34473) and the direction of today's maximum (34484) get the same
        // value. 5 gives Ost-Süd-Ost (OSO), 15 gives Nord-Nord-West (NNW), and 16 has no name, so
        // only the padding is left.
        ControllerImage->setByte(34473, quint8(direction));
        ControllerImage->setByte(34484, quint8(direction));
        // 123 tenths is shown as 12,3 m/s.
        ControllerImage->setWord(34485, 123);
        // The hour is in bits 16 to 23 and the minute in bits 8 to 15: 0x0E = 14 and 0x05 = 5.
        ControllerImage->setLong(34487, 0x000E0500); // 14:05:00
        open();
        QCOMPARE(text("StaticText33"), storm);
        QCOMPARE(text("StaticText30"), directionText);
        QCOMPARE(text("StaticText31"), maximum);
    }

    void maximaWithoutDirectionSensor()
    {
        // Without a direction sensor the direction text is empty, while the speed and time of
        // yesterday's maximum are still shown.
        fitSensor(WindDirectionSensor, 0);
        ControllerImage->setWord(34492, 87);
        ControllerImage->setLong(34494, 0x00170000 | 59 << 8); // 23:59
        open();
        QCOMPARE(text("StaticText32"), QStringLiteral("Maximum gestern 8,7 m/s  um 23:59  "));
        QCOMPARE(text("StaticText30"), QString());
    }

    void sunTimesThatAreNoTimes()
    {
        // Hour 0x19 = 25 and minute 0x3C = 60 give sunrise 00:00 and no day length, while the
        // sunset stays valid.
        ControllerImage->setLong(34457, 0x00193C00); // 25:60 is no time
        open();
        QCOMPARE(text("StaticText19"), QStringLiteral("Sonnenaufgang um 00:00  "));
        QCOMPARE(text("StaticText20"), QStringLiteral("Sonnenuntergang um 22:08  "));
        QCOMPARE(text("StaticText21"), QString());
    }

    // ---- A larger station: every sensor fitted -----------------------------------

    void everySensor_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("deviation");
        // The controller before version 54 reports the deviation, later the
        // expected temperature itself.
        QTest::newRow("version 53") << 53 << "Erwartet 30,5 °C  " << "Abweichung 1,5 °C  ";
        // The demo temperature is 32,0 °C. Version 53 reads the deviation 1,5, so expected = 32,0
        // - 1,5 = 30,5. Version 60 reads 28,0 itself, so deviation = 32,0 - 28,0 = 4,0.
        QTest::newRow("version 60") << 60 << "Erwartet 28,0 °C  " << "Abweichung 4,0 °C  ";
    }
    void everySensor()
    {
        QFETCH(int, version);
        QFETCH(QString, expected);
        QFETCH(QString, deviation);
        fitSensor(TopTempSensor, 10);
        fitSensor(FloorTempSensor, 11);
        fitSensor(HumiditySensor, 12);
        // The roof sensor is set in the house matrix, not in the sensor channels.
        ControllerConfig.HouseMatrix[ControllerConfiguration::RoofSensorByte] = 13;
        ControllerConfig.ControllerVersion = version;
        ControllerImage->setWord(9, 251);        // top 25.1 °C
        ControllerImage->setByte(833, 1);        // floor sensor defective
        ControllerImage->setByte(880, 50);       // 50 %
        ControllerImage->setWord(64083, 15);     // deviation 1.5 °C
        ControllerImage->setWord(64087, 280);    // expected 28.0 °C
        ControllerImage->setByte(64089, 1);      // expected values available
        ControllerImage->setByte(148, 1);        // frost ventilation
        // The date from which the temperature sum counts.
        ControllerImage->setLong(4, DateTimeToPackedDate(QDate(2008, 3, 1)));
        open();
        QCOMPARE(text("StaticText2"), QStringLiteral("Oben 25,1 °C  "));
        QCOMPARE(text("StaticText3"), QStringLiteral("Temperaturfühler defekt  "));
        QCOMPARE(text("StaticText4"), QStringLiteral("Luftfeuchte 50 %  "));
        QCOMPARE(text("StaticText6"), expected);
        QCOMPARE(text("StaticText7"), deviation);
        QCOMPARE(text("StaticText8"), QStringLiteral("Temperatursumme 47 °C    ab 01.03.08"));
        QCOMPARE(text("StaticText35"), QStringLiteral("Dachtemperatur 32,0 °C  "));
        QCOMPARE(text("StaticText36"), QStringLiteral("Frostablüftung"));
        // The top sensor is fitted, so its lower limit field is usable.
        QVERIFY(edit("Edit4")->isEnabled());
        QCOMPARE(edit("Edit5")->text(), QStringLiteral("-30,0"));

        // The humidity quantity goes round its first three units.
        const QStringList quantities = {"Taupunkt 20,3 °C  ", "Sätt.Def. 16,9 g/m³  ", "Absolut 16,9 g/m³  ",
                                        "Taupunkt 20,3 °C  "};
        for (const QString &quantity : quantities) {
            QCOMPARE(text("StaticText5"), quantity);
            click("StaticText5");
        }
        // 4 lies outside the three units that clicks reach, so the next click starts again from 0.
        HumidityUnit = 4; // set by the options: the next click starts again
        click("StaticText5");
        QCOMPARE(HumidityUnit, 0);
        SavePicture(m_form.get(), QStringLiteral("wetterstation-alle-fuehler.png"));
    }

    void groupsWithoutTheirSensorTakeNoRoom()
    {
        fitSensor(LightSensor, 0);
        open();
        QVERIFY(m_form->group(TWetterForm::TemperaturenBox)->isVisible());
        // With no light sensor its group is hidden and takes no room.
        QVERIFY(!m_form->group(TWetterForm::LichtBox)->isVisible());
        QGroupBox *temperatures = m_form->group(TWetterForm::TemperaturenBox);
        QGroupBox *wind = m_form->group(TWetterForm::WindBox);
        QGroupBox *alarm = m_form->group(TWetterForm::AlarmBox);
        // Wind moves up under the temperatures, the alarm under the wind.
        const int gap = wind->y() - temperatures->geometry().bottom();
        QVERIFY(gap > 0 && gap < 12);
        QCOMPARE(alarm->y() - wind->geometry().bottom(), gap);
        QVERIFY(temperatures->height() >= TWetterForm::BoxHeights[0]);
        // The printout leaves out the hidden group's heading.
        QVERIFY(!m_form->PrintLines().contains(QStringLiteral("|BLicht")));

        DiscardWindow(m_form);
        // Without the outside sensor, the temperature group is hidden and the alarm fields that
        // depend on it are disabled.
        fitSensor(OutsideTempSensor, 0);
        open();
        QVERIFY(!m_form->group(TWetterForm::TemperaturenBox)->isVisible());
        QVERIFY(!edit("Edit1")->isEnabled());
        QVERIFY(!edit("Edit3")->isEnabled());
    }

    // ---- Graphs -------------------------------------------------------------------

    void graphStatisticsOfTheDemoCurves()
    {
        open();
        ScopedRecorder recorder;
        m_form->GrafikLaden1Click();
        // 24 block reads of 24 bytes for each curve cover 576 bytes, that is 288 five-minute
        // words. The temperature blocks start at 255 and the light blocks at 33881 (index 24),
        // plus one more access: 49 in all.
        QCOMPARE(m_ui.maximum, 49);
        QCOMPARE(m_ui.text, QStringLiteral("Grafik Wetterstation laden..."));
        QCOMPARE(recorder->accesses().size(), 49);
        QCOMPARE(recorder->accesses().first(), (Access{'A', 255, 24}));
        QCOMPARE(recorder->accesses()[24], (Access{'A', 33881, 24}));
        QCOMPARE(text("StaticText10"), QStringLiteral("Minimum 13,5 °C  "));
        QCOMPARE(text("StaticText11"), QStringLiteral("Maximum 39,7 °C  "));
        QCOMPARE(text("StaticText12"), QStringLiteral("Tagesmittel 22,2 °C  "));
        QCOMPARE(text("StaticText22"), QStringLiteral("24h-Maximum 77650 Lux  "));
        QCOMPARE(text("StaticText23"), QStringLiteral("24h-Lichtsumme 308 KLx  "));
        QVERIFY(m_form->temperatureGraph()->isVisible());
        QVERIFY(m_form->lightGraph()->isVisible());
        QCOMPARE(m_form->temperatureGraph()->size(), QSize(505, 137));
        QCOMPARE(m_form->lightGraph()->size(), QSize(505, 113));
        // The vertical axis of each graph reaches exactly the curve's maximum.
        QCOMPARE(m_form->temperatureGraph()->curveStyle().axis(WeatherCurves()).high, 39.7);
        QCOMPARE(m_form->lightGraph()->curveStyle().axis(WeatherCurves()).high, 77650.0);
        SavePicture(m_form.get(), QStringLiteral("wetterstation.png"));
    }

    void graphReadOuts()
    {
        open();
        m_form->GrafikLaden1Click();
        // The read-outs under the light graph keep their places and widths
        // whatever they show.
        const char *lightReadOuts[] = {"StaticText24", "StaticText25", "StaticText26", "StaticText27", "StaticText28"};
        // Collects the current places of the five light read-outs, to be compared after they show
        // other texts.
        auto readOutPlaces = [&] {
            QList<QRect> places;
            for (const char *name : lightReadOuts)
                places.append(m_form->findChild<QWidget *>(QLatin1String(name))->geometry());
            return places;
        };
        const QList<QRect> places = readOutPlaces();
        for (const QRect &place : places)
            QCOMPARE(place.width(), places.first().width());
        DayCurveView *graph = m_form->temperatureGraph();
        // 10:50 lies at x = 130 x 505 / 288.
        QTest::mouseMove(graph, QPoint(228, 50));
        QCOMPARE(text("StaticText13"), QStringLiteral("39,7 °C  um  10:50  "));
        // Dragging across a stretch fills the read-outs for the stretch: minimum, fluctuation, and
        // the light sum.
        QTest::mousePress(graph, Qt::LeftButton, {}, QPoint(100, 50));
        QTest::mouseMove(graph, QPoint(300, 50));
        QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(300, 50));
        QVERIFY(text("StaticText14").startsWith(u"Minimum "));
        QVERIFY(text("StaticText17").startsWith(u"Schwankung "));
        QTest::mouseMove(m_form->lightGraph(), QPoint(226, 50));
        QCOMPARE(text("StaticText24"), QStringLiteral("77650 Lux  um  10:45  "));
        QTest::mousePress(m_form->lightGraph(), Qt::LeftButton, {}, QPoint(10, 50));
        QTest::mouseMove(m_form->lightGraph(), QPoint(480, 50));
        QTest::mouseRelease(m_form->lightGraph(), Qt::LeftButton, {}, QPoint(480, 50));
        QVERIFY(text("StaticText28").startsWith(u"Summe "));
        // Lets any delayed layout take place before the places are compared.
        QCoreApplication::processEvents();
        QCOMPARE(readOutPlaces(), places);
        // A new status pass empties the read-outs.
        m_form->Laden1Click();
        QCOMPARE(text("StaticText13"), QString());
        QCOMPARE(text("StaticText14"), QString());
    }

    // Two transfers one after the other, also where the link lets messages
    // through during a transfer (the demo controller's version does).
    void openingWithBothOptionsLoadsStatusThenGraphs()
    {
        AutoLoadCurve = true;
        m_ui.calls.clear();
        // Runs pending events during each transfer, the way a link that lets messages through
        // would, so the second load could start while the first is still running.
        m_ui.onEvents = [](int) { QCoreApplication::processEvents(); };
        ScopedRecorder recorder;
        open();
        QCoreApplication::processEvents();
        m_ui.onEvents = {};
        // Two transfers, status then graphs, each show the progress once.
        QCOMPARE(m_ui.calls.count(QStringLiteral("show")), 2);
        QVERIFY(m_form->isLoaded(0));
        QVERIFY(WeatherCurves().loaded());
        const QList<Access> &reads = recorder->accesses();
        QCOMPARE(reads.first(), (Access{'I', 0, 320}));
        QCOMPARE(reads.last().kind, 'A');
        // The graph load's 49 accesses come last, after the status.
        QCOMPARE(reads[reads.size() - 49], (Access{'A', 255, 24}));
    }

    // The refresh reads exactly the slots between the graph time and the
    // controller's clock, one sample of each curve per slot.
    void catchUpReadsTheSlotsBetweenGraphTimeAndClock()
    {
        RefreshMinutes = 2;
        open();
        m_form->GrafikLaden1Click();
        QCOMPARE(WeatherCurves().graphTime(), demoTime(13, 48, 25));
        // Words are tenths for temperature and tens of Lux for light: 401 is 40,1 °C and 3000 is
        // 30000 Lux.
        ControllerImage->setWord(255 + 2 * 166, 401);
        ControllerImage->setWord(33881 + 2 * 167, 3000);
        SetDemoClock(demoTime(13, 58, 30));

        ScopedRecorder recorder;
        refresh();
        QList<Access> reads = recorder->accesses();
        // The status without areas and limits: 12 + 2 per house + 20, the clock.
        const int status = 12 + 2 * 4 + 20;
        QCOMPARE(reads[status], (Access{'A', ControllerClockAddress(), 8}));
        const QList<Access> catchUp = reads.mid(status + 1);
        QList<Access> expected;
        // 13:48:25 lies in slot 165 (13:45 to 13:50) and 13:58:30 in slot 167 (13:55 to 14:00), so
        // slots 165 to 167 are read. Each slot gives one temperature word and one light word, and
        // the clock is read after them.
        for (int slot : {165, 166, 167}) {
            expected << Access{'I', 255 + 2 * slot, ControllerImage->word(255 + 2 * slot)}
                     << Access{'I', 33881 + 2 * slot, ControllerImage->word(33881 + 2 * slot)};
        }
        expected << Access{'A', ControllerClockAddress(), 8};
        QCOMPARE(catchUp, expected);
        QCOMPARE(WeatherCurves().value(DayCurveLayouts::WeatherTemperature, 166), 40.1);
        QCOMPARE(WeatherCurves().value(DayCurveLayouts::WeatherLight, 167), 30000.0);
        QCOMPARE(WeatherCurves().graphTime(), demoTime(13, 58, 30));
        QCOMPARE(text("StaticText11"), QStringLiteral("Maximum 40,1 °C  "));
        // The page's load time follows the controller clock read last.
        QCOMPARE(m_form->loadTime(0), demoTime(13, 58, 30));
    }

    void refreshFarBehindReloadsTheGraphs()
    {
        RefreshMinutes = 2;
        open();
        m_form->GrafikLaden1Click();
        // Three hours behind the graph time, the window loads the whole graphs again rather than
        // catching up slot by slot.
        SetDemoClock(demoTime(16, 48, 25));
        m_ui.text.clear();
        ScopedRecorder recorder;
        refresh();
        QCOMPARE(m_ui.text, QStringLiteral("Grafik Wetterstation laden..."));
        // 40 status reads, the clock, and the 49 of the graph load.
        QCOMPARE(recorder->accesses().size(), 12 + 2 * 4 + 20 + 1 + 49);
        QCOMPARE(WeatherCurves().graphTime(), demoTime(16, 48, 25));
        QVERIFY(WeatherCurves().loaded());
    }

    // A reload started by the refresh is the graph command: when its link
    // fails the window comes to the front and the failure is reported, the
    // graphs are hidden and the status read before it is shown.
    void reloadByTheRefreshReportsALinkFailure()
    {
        ScriptedMessages boxes;
        PanelFrame frame;
        SetMainFrame(&frame);
        RefreshMinutes = 2;
        open();
        m_form->GrafikLaden1Click();
        SetDemoClock(demoTime(16, 48, 25));
        // 250 tenths, so the text checked at the end proves that the status read just before the
        // failure is shown.
        ControllerImage->setWord(0, 250);
        FailingBackend failing(CurrentControllerBackend());
        failing.okAccesses = 12 + 2 * 4 + 20 + 1; // the status and its clock
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        refresh();
        SetControllerBackend(nullptr);
        SetMainFrame(nullptr);
        QCOMPARE(boxes.pending(), 0);
        QCOMPARE(boxes.shown().size(), 1);
        // The failure brings the main frame to the front once before the box.
        QCOMPARE(frame.raised, 1);
        QVERIFY(!WeatherCurves().loaded());
        QVERIFY(!m_form->temperatureGraph()->isVisible());
        QCOMPARE(text("StaticText10"), QString());
        QCOMPARE(text("StaticText1"), QStringLiteral("Temperatur 25,0 °C  "));
    }

    void graphLoadFailureIsReported()
    {
        ScriptedMessages boxes;
        open();
        FailingBackend failing(CurrentControllerBackend());
        // The failure comes in the graph load only; the status loaded before it stays.
        failing.okAccesses = 3;
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        m_form->GrafikLaden1Click();
        SetControllerBackend(nullptr);
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!WeatherCurves().loaded());
        QVERIFY(m_form->isLoaded(0)); // the status stays
    }

    // ---- Alarm limits ----------------------------------------------------------------

    void limitsInTenths_data()
    {
        QTest::addColumn<float>("under");
        QTest::addColumn<float>("over");
        QTest::addColumn<bool>("plausible");
        // The upper limit must be at least 5,0 above the lower one, counted in tenths: 49 and 99
        // are 50 apart and pass, 50 and 99 are 49 apart and fail.
        QTest::newRow("9,9 and 4,9") << 4.9f << 9.9f << true;
        QTest::newRow("9,9 and 5,0") << 5.0f << 9.9f << false;
        QTest::newRow("exactly 5 apart") << 45.0f << 50.0f << true;
        QTest::newRow("below zero") << -30.1f << -25.1f << true;
        QTest::newRow("demo") << -30.0f << 50.0f << true;
        QTest::newRow("10 and 12") << 10.0f << 12.0f << false;
    }
    void limitsInTenths()
    {
        QFETCH(float, under);
        QFETCH(float, over);
        QFETCH(bool, plausible);
        QCOMPARE(LimitsPlausible(under, over), plausible);
    }

    void transferWritesTheFiveLimits()
    {
        open();
        // -25,5 is written as -255 tenths to word 13. The other four limits go out unchanged.
        edit("Edit1")->setText(QStringLiteral("-25,5"));
        QCOMPARE(m_form->isChanged(0), true);
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(m_ui.maximum, 8);
        QCOMPARE(m_ui.text, QStringLiteral("Daten Wetterstation übertragen..."));
        const QList<Access> expected = {{'i', 13, quint16(-255)},
                                        {'i', 15, 500},
                                        {'b', 17, 120},
                                        {'i', 18, quint16(-300)},
                                        {'i', 20, quint16(-300)}};
        QCOMPARE(recorder->writes(), expected);
        QVERIFY(!m_form->isChanged(0));
    }

    void implausibleLimitsAreMarked()
    {
        ScriptedMessages boxes;
        MarkErrors = true;
        open();
        // 10,0 and 12,0 are only 2,0 apart, so the check refuses them.
        edit("Edit1")->setText(QStringLiteral("10,0"));
        edit("Edit2")->setText(QStringLiteral("12,0"));
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Eingaben nicht plausibel"));
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Aborted);
        QVERIFY(recorder->writes().isEmpty());
        QCOMPARE(FieldColor(edit("Edit1")), ErrorColor);
        QCOMPARE(FieldColor(edit("Edit2")), ErrorColor);
        // Without a top sensor "Untertemperatur Oben" is never marked …
        QVERIFY(!edit("Edit4")->isEnabled());
        QVERIFY(FieldColor(edit("Edit4")) != ErrorColor);

        // … and with the check off the pair goes out as it is, the top limit too.
        MarkErrors = false;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(recorder->writes().size(), 5);
        // With the check off, 10,0 goes out as 100 tenths, and the top limit still goes out with
        // its stored -30,0.
        QCOMPARE(recorder->writes()[0], (Access{'i', 13, 100}));
        QCOMPARE(recorder->writes()[3], (Access{'i', 18, quint16(-300)}));
        QCOMPARE(boxes.pending(), 0);
    }

    void dependentLowerLimits()
    {
        MarkDependent = true;
        fitSensor(TopTempSensor, 10);
        open();
        // Changing the lower limit colours the top lower limit, which depends on it, but neither
        // the disabled floor field nor the upper limit.
        edit("Edit1")->setText(QStringLiteral("-20,0"));
        QCOMPARE(FieldColor(edit("Edit4")), DependentColor);
        QVERIFY(FieldColor(edit("Edit5")) != DependentColor); // disabled: no floor sensor
        QVERIFY(FieldColor(edit("Edit2")) != DependentColor);
    }

    void noneButtonAndRanges()
    {
        open();
        // "Keine" is sent as byte 0.
        m_form->button(QStringLiteral("Button3"))->click();
        QCOMPARE(edit("Edit3")->text(), QStringLiteral("Keine"));
        // Too large a value is cut to 1000,0 (10000 tenths) on transfer, and the field shows the
        // cut value.
        edit("Edit2")->setText(QStringLiteral("1234,5"));
        ScopedRecorder recorder;
        m_form->Uebertragen1Click();
        QCOMPARE(recorder->writes()[1], (Access{'i', 15, 10000}));
        QCOMPARE(recorder->writes()[2], (Access{'b', 17, 0}));
        QCOMPARE(edit("Edit2")->text(), QStringLiteral("1000,0"));
    }

    void closeQueryAsksForTheStation()
    {
        ScriptedMessages boxes;
        AutoTransfer = false;
        open();
        edit("Edit3")->setText(QStringLiteral("60"));
        boxes.expect(MessageAnswer::Cancel,
                     QStringLiteral("Einstellungen Wetterstation geändert.\nzum Klimacomputer übertragen ?"));
        // Cancel keeps the window open and sends nothing. Yes then transfers, with 60 minutes in
        // byte 17.
        QVERIFY(!m_form->CloseQuery());
        boxes.expect(MessageAnswer::Yes);
        ScopedRecorder recorder;
        QVERIFY(m_form->CloseQuery());
        QCOMPARE(recorder->writes()[2], (Access{'b', 17, 60}));
    }

    // ---- Temperature sum ---------------------------------------------------------------

    void temperatureSumReset()
    {
        ScriptedMessages boxes;
        open();
        // No leaves the sum as it was. Yes resets word 2 to 0 and puts today's date from the page
        // clock into long 4.
        boxes.expect(MessageAnswer::No, QStringLiteral("Temperatursumme löschen ?"));
        click("StaticText8");
        QCOMPARE(text("StaticText8"), QStringLiteral("Keine Temperatursumme  "));

        boxes.expect(MessageAnswer::Yes, QStringLiteral("Temperatursumme löschen ?"));
        ScopedRecorder recorder;
        click("StaticText8");
        QCOMPARE(m_ui.maximum, 2);
        QCOMPARE(m_ui.text, QStringLiteral("Temperatursumme löschen..."));
        const QList<Access> expected = {{'i', 2, 0}, {'l', 4, DateTimeToPackedDate(m_now.date())}};
        QCOMPARE(recorder->writes(), expected);
        QCOMPARE(text("StaticText8"), QStringLiteral("Temperatursumme 0 °C    ab 02.03.26"));
        QCOMPARE(boxes.pending(), 0);
    }

    void temperatureSumResetFailureKeepsTheSum()
    {
        ScriptedMessages boxes;
        open();
        FailingBackend failing(CurrentControllerBackend());
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Yes);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        click("StaticText8");
        SetControllerBackend(nullptr);
        // The failed write leaves the sum of 47 in the status and the text unchanged.
        QCOMPARE(WeatherStatus().at(44), 47.0);
        QCOMPARE(text("StaticText8"), QStringLiteral("Keine Temperatursumme  "));
        QCOMPARE(boxes.pending(), 0);
    }

    // ---- Shared texts --------------------------------------------------------------------

    void dayLength_data()
    {
        QTest::addColumn<double>("sunrise");
        QTest::addColumn<double>("sunset");
        QTest::addColumn<QString>("length");
        // 4:53:20 to 22:08:50 is 17:15:30, shown as 17:15. A negative time gives no text. From
        // 22:00 to 01:00 the length goes across midnight: 3 h.
        QTest::newRow("demo") << 4 * 3600 + 53 * 60 + 20.0 << 22 * 3600 + 8 * 60 + 50.0 << "17:15";
        QTest::newRow("no sunrise") << -1.0 << 22 * 3600.0 << "";
        QTest::newRow("no sunset") << 3600.0 << -1.0 << "";
        QTest::newRow("across midnight") << 22 * 3600.0 << 3600.0 << "03:00";
    }
    void dayLength()
    {
        QFETCH(double, sunrise);
        QFETCH(double, sunset);
        QFETCH(QString, length);
        QCOMPARE(DayLengthText(sunrise, sunset), length);
    }

    // ---- Printout -----------------------------------------------------------------------

    void printout()
    {
        open();
        m_form->GrafikLaden1Click();
        const QStringList lines = m_form->PrintLines();
        // Groups start with "-" and a heading after "|B", and texts follow after "|N". A text that
        // is empty, such as a missing sensor, keeps its row as a bare "|N". Alarm rows put the
        // value after "|B".
        const QStringList expected = {
            "-", "|BTemperaturen", "|NTemperatur 32,0 °C  ", "|N", "|N", "|NMinimum 13,5 °C  ",
            "|NMaximum 39,7 °C  ", "|NTagesmittel 22,2 °C  ", "|NKeine Temperatursumme  ",
            "|NHeizenergie 0 W/m²  ", "-", "|BLicht", "|NLicht 27930 Lux  ", "|N24h-Maximum 77650 Lux  ",
            "|N24h-Lichtsumme 308 KLx  ", "|NSonnenaufgang um 04:53  ", "|NSonnenuntergang um 22:08  ",
            "|NTageslänge 17:15 h  ", "-", "|BWind", "|NWind 0,0 m/s    ", "|NNord  ",
            "|NMaximum heute N 0,0 m/s  um 00:00  ", "|NMaximum gestern N 0,0 m/s  um 00:00  ", "|N", "|N",
            "-", "|BAlarm", "|NUntertemperatur|B-30,0 °C", "|NÜbertemperatur|B50,0 °C",
            "|NUntertemperatur Oben|B", "|NUntertemperatur Boden|B", "|NFrost- Vorwarnung|B120 Minuten",
        };
        QCOMPARE(lines, expected);

        PrintJob job;
        m_form->FillPrintJob(job, 0);
        QCOMPARE(job.Title, QStringLiteral("Wetterstation"));
        // Two column stops, at 20 and 65.
        QCOMPARE(job.ColumnStops[0], 20);
        QCOMPARE(job.ColumnStops[1], 65);
        // The PDF is only written when a picture folder is set, and it must come out as 1.
        if (const QString dir = PictureFolder(); !dir.isEmpty()) {
            QPdfWriter pdf(dir + QStringLiteral("/wetterstation.pdf"));
            QCOMPARE(PrintDocument(job, pdf), 1);
        }
    }
};

QTEST_MAIN(TestWetterForm)
#include "tst_wetterform.moc"
