// The temperature overview on the demo controller.
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "controller/ControllerImage.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "pages/overview/TemperaturUnit.h"
#include "pages/PageClock.h"
#include "pages/Records.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/PageTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QAccessible>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>

// m_ui takes the progress text of loads. m_form is recreated by open() in each test and reset in
// cleanup() before the demo controller stops.
class TestTemperaturForm : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    std::unique_ptr<TTemperaturForm> m_form;

    void open() { m_form = ShowWindow<TTemperaturForm>({700, 400}); }
    QString detailTitle() const { return m_form->detailWindow()->Label1->text(); }
    QStringList detailLines() const { return m_form->detailWindow()->Memo1->toPlainText().split(u'\n'); }
    // Pixel (15, 62) of a tile lies on the thermometer. The tests below read white there on a tile
    // that has no thermometer drawn.
    static QColor bulbColor(const QImage &tile) { return tile.pixelColor(15, 62); }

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
        m_form.reset();
        StopDemoController();
    }

    void demoTilesAreAllRed()
    {
        open();
        QVERIFY(m_form->isLoaded());
        // The five tiles are the outside one at index 0 and houses 1 to 4. Each demo temperature
        // is above its set points, so every bulb is red.
        QCOMPARE(m_form->tileCount(), 5);
        const double expected[] = {32.0, 32.6, 32.7, 32.7, 33.7};
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(HouseRecord(c).at(43), expected[c]);
            QCOMPARE(bulbColor(m_form->TilePicture(c)), QColor(Qt::red));
        }
        QCOMPARE(HouseRecord(1).at(74), 5.0);
        QCOMPARE(HouseRecord(1).at(106), 3.0);
        QCOMPARE(m_form->tile(2)->toolTip(), QStringLiteral("Informationen Haus 2 anzeigen"));
        SavePicture(m_form.get(), QStringLiteral("temperaturen.png"));
    }

    void loadReadsWhatTheConfigurationHas()
    {
        ScopedRecorder recorder;
        open();
        // Outside: temperature and fault; per house 2 + 2 + 2 + 2 + 2 + 2 (run
        // times while their copies are 0), then the clock.
        QCOMPARE(recorder->accesses().size(), 2 + 4 * 12 + 1);
        QVERIFY(recorder->accesses().size() <= 4 * 12 + 3);
        QCOMPARE(recorder->accesses().first(), (RecordingBackend::Access{'I', 0, 320}));
        recorder->clear();
        m_form->Laden1Click();
        // With the run times known, each house needs only 10 reads, so a reload makes 2 + 40 + 1 =
        // 43 accesses.
        QCOMPARE(recorder->accesses().size(), 2 + 4 * 10 + 1); // run times are known now
    }

    void thermometerFill_data()
    {
        QTest::addColumn<double>("temperature");
        QTest::addColumn<int>("fill");
        QTest::newRow("frost") << -5.0 << 0;
        QTest::newRow("zero") << 0.0 << 0;
        // Fill is 1.5 pixels per degree, rounded half to even and clamped to the range 0 to 45. At
        // 15 °C, 22.5 rounds to 22; 30 °C gives the full 45, and anything hotter stays at 45.
        QTest::newRow("half way rounds to even") << 15.0 << 22;
        QTest::newRow("full at 30") << 30.0 << 45;
        QTest::newRow("limited at 45 °C") << 45.0 << 45;
    }
    void thermometerFill()
    {
        QFETCH(double, temperature);
        QFETCH(int, fill);
        QCOMPARE(TTemperaturForm::ThermometerFill(temperature), fill);
    }

    void thermometerColour_data()
    {
        QTest::addColumn<double>("temperature");
        QTest::addColumn<double>("heating");
        QTest::addColumn<double>("top");
        QTest::addColumn<QColor>("color");
        // Red means at or above both set points, and green means below the top set point. With
        // both set points at 0, the outside case turns blue just below 0. At -2 °C under a heating
        // set point of 5, the colour is blue, not green.
        QTest::newRow("above both set points") << 20.0 << 18.0 << 16.0 << QColor(Qt::red);
        QTest::newRow("at the set points") << 18.0 << 18.0 << 18.0 << QColor(Qt::red);
        QTest::newRow("below the top set point") << 17.0 << 16.0 << 18.0 << QColor(Qt::green);
        QTest::newRow("outside from 0 °C up") << 0.0 << 0.0 << 0.0 << QColor(Qt::red);
        QTest::newRow("outside below 0 °C") << -0.1 << 0.0 << 0.0 << QColor(Qt::blue);
        QTest::newRow("frost under a set point") << -2.0 << 5.0 << 0.0 << QColor(Qt::blue);
    }
    void thermometerColour()
    {
        QFETCH(double, temperature);
        QFETCH(double, heating);
        QFETCH(double, top);
        QFETCH(QColor, color);
        QCOMPARE(TTemperaturForm::ThermometerColor(temperature, heating, top), color);
    }

    void layoutArithmetic_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QPoint>("fourth");
        QTest::addColumn<QSize>("range");
        // In these rows tiles step 212 pixels across and 97 down from a 10-pixel margin. The
        // fourth tile, index 3, starts row 2 with three columns and sits at x = 10 + 3 × 212 = 646
        // with five. The range is 10 + 212 per column by 10 + 97 per row of five tiles: for 700
        // pixels, 646 by 204.
        QTest::newRow("700 pixels: three per row") << 700 << 3 << QPoint(10, 107) << QSize(646, 204);
        QTest::newRow("narrow: never fewer than two") << 100 << 2 << QPoint(222, 107) << QSize(434, 301);
        QTest::newRow("wide: one row") << 1100 << 5 << QPoint(646, 10) << QSize(1070, 107);
    }
    void layoutArithmetic()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(QPoint, fourth);
        QFETCH(QSize, range);
        QCOMPARE(TTemperaturForm::TileColumns(width), columns);
        QCOMPARE(TTemperaturForm::TilePosition(3, width), fourth);
        QCOMPARE(TTemperaturForm::ScrollRange(width, 4), range);
    }

    void sensorFaultAndMissingSensor()
    {
        ControllerImage->setByte(2048 + 831, 1);       // house 2's sensor is defective
        open();
        const QImage faulty = m_form->TilePicture(2);
        QCOMPARE(faulty.pixelColor(15, 62), QColor(Qt::white)); // no thermometer
        // The sensor setting is changed after open, and the next TilePicture call already leaves
        // out the thermometer. Tiles are drawn from the configuration at the time of the call.
        ControllerConfig.setHouseByte(RoomSensorRow, 3, 0);      // house 3 has no sensor
        const QImage bare = m_form->TilePicture(3);
        QCOMPARE(bare.pixelColor(15, 62), QColor(Qt::white));
        QCOMPARE(bulbColor(m_form->TilePicture(4)), QColor(Qt::red));
    }

    // The heating picture of a tile follows the heating alone: a house with
    // only a top heating shows none, even with its mixer open.
    void heatingIconFollowsTheHeating()
    {
        // House 2 gets no heating link, but its top heating mixer is open. The 16 × 16 corner
        // where the heating picture would go must stay all white.
        ControllerConfig.setHouseByte(HeatingLinkRow, 2, 0);
        ControllerImage->setWord(2048 + 79, 30); // top heating mixer open
        open();
        const QImage tile = m_form->TilePicture(2);
        for (int y = 5; y < 21; ++y) {
            for (int x = 170; x < 186; ++x)
                QCOMPARE(tile.pixelColor(x, y), QColor(Qt::white));
        }
    }

    void printout()
    {
        ControllerImage->setByte(2048 + 831, 1);
        open();
        // House 3 is left out of the printout completely, while the defective sensor of house 2
        // prints as text. The title carries the given time as dd.MM.yy hh:mm.
        ControllerConfig.setHouseByte(RoomSensorRow, 3, 0);
        const PrintJob job = m_form->PrintJobOf(QDateTime(QDate(2026, 12, 12), QTime(9, 5, 7)));
        QCOMPARE(job.Title, QStringLiteral("Temperaturen am 12.12.26 09:05"));
        const QStringList lines = {"|NAußen|B32,0 °C", "|NHaus 1|B32,6 °C", "|NHaus 2|BFühler defekt",
                                   "|NHaus 4|B33,7 °C"};
        QCOMPARE(job.Lines, lines);
        QCOMPARE(job.ColumnStops[1], 65);
    }

    void failedLoadReportsAndStaysEmpty()
    {
        ScriptedMessages boxes;
        AutoLoad = false;
        open();
        QVERIFY(!m_form->isLoaded());
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        // The hook cancels the transfer at its first progress step. The load then ends with the
        // abort message and leaves the form unloaded.
        SetStepProgressHook([] { CancelTransfer(); });
        m_form->Laden1Click();
        InstallLink();
        QVERIFY(!m_form->isLoaded());
        QCOMPARE(boxes.pending(), 0);
    }

    // ---- The detail information window -------------------------------------

    void tileClickOpensTheDetails()
    {
        open();
        QTest::mouseClick(m_form->tile(1), Qt::LeftButton);
        QVERIFY(m_form->detailWindow());
        QCOMPARE(detailTitle(), QStringLiteral("Haus 1"));
        QCOMPARE(detailLines().first(), QStringLiteral("Temperatur 32,6 °C"));
        QCOMPARE(m_ui.text, QStringLiteral("Informationen Haus 1 laden..."));
        // The next click reuses the window for its subject.
        TTemperaturForm2 *details = m_form->detailWindow();
        QTest::mouseClick(m_form->tile(0), Qt::LeftButton);
        // A second tile click loads its own subject into the window that is already open, not a
        // new one.
        QCOMPARE(m_form->detailWindow(), details);
        QCOMPARE(detailTitle(), QStringLiteral("Wetterstation"));
        QCOMPARE(detailLines().first(), QStringLiteral("Temperatur 32,0 °C"));
        SavePicture(details, QStringLiteral("information-aussen.png"));

        // Closing frees it, and the overview forgets it.
        details->close();
        // QTRY_VERIFY waits because the overview's pointer is only cleared once the close has been
        // processed.
        QTRY_VERIFY(!m_form->detailWindow());
    }

    void tilesWorkWithoutAMouse_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void tilesWorkWithoutAMouse()
    {
        QFETCH(int, key);
        open();
        QWidget *tile = m_form->tile(2);
        // Strong focus lets a tile be reached by keyboard. Enter and Space then open the details
        // just as a click does.
        QCOMPARE(tile->focusPolicy(), Qt::StrongFocus);
        tile->setFocus();
        QTest::keyClick(tile, Qt::Key(key));
        QVERIFY(m_form->detailWindow());
        QCOMPARE(detailTitle(), QStringLiteral("Haus 2"));
    }

    void tilesSpeakToAScreenReader()
    {
        ControllerImage->setByte(3072 + 831, 1); // house 3's sensor is defective
        AutoLoad = false;
        open();
        QAccessibleInterface *tile = QAccessible::queryAccessibleInterface(m_form->tile(1));
        QVERIFY(tile);
        QCOMPARE(tile->role(), QAccessible::Button);
        QCOMPARE(tile->text(QAccessible::Name), QStringLiteral("Haus 1"));
        // The accessible value is empty until a load. After it, the value is the temperature, or
        // "Fühler defekt" for a faulty sensor.
        QCOMPARE(tile->text(QAccessible::Value), QString()); // nothing loaded yet
        m_form->Laden1Click();
        QCOMPARE(tile->text(QAccessible::Value), QStringLiteral("32,6 °C"));
        QCOMPARE(QAccessible::queryAccessibleInterface(m_form->tile(0))->text(QAccessible::Name),
                 QStringLiteral("Außen"));
        QCOMPARE(QAccessible::queryAccessibleInterface(m_form->tile(3))->text(QAccessible::Value),
                 QStringLiteral("Fühler defekt"));
        QAccessibleActionInterface *action = tile->actionInterface();
        QVERIFY(action);
        QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
        action->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(m_form->detailWindow());
        QCOMPARE(detailTitle(), QStringLiteral("Haus 1"));
    }

    void refreshKeepsTheDetailsCurrent()
    {
        QDateTime now(QDate(2026, 3, 2), QTime(9, 0));
        // The page clock reads the local `now`. Moving it one second past RefreshMinutes makes
        // Timer1Timer refresh both the overview and the open detail window.
        SetPageClock([&now] { return now; });
        open();
        QTest::mouseClick(m_form->tile(0), Qt::LeftButton);
        ControllerImage->setWord(0, 275);
        m_ui.text.clear();
        now = now.addSecs(RefreshMinutes * 60 + 1);
        ScopedRecorder recorder;
        m_form->Timer1Timer();
        // The default clock is restored before the checks, so a failed check cannot leave the fake
        // clock behind.
        SetPageClock({});
        QCOMPARE(ControllerWideRecord().at(43), 27.5);
        QCOMPARE(detailTitle(), QStringLiteral("Wetterstation"));
        QCOMPARE(detailLines().first(), QStringLiteral("Temperatur 27,5 °C"));
        // The progress text was cleared before the refresh and stays empty, which shows that the
        // timer refresh does not report progress.
        QCOMPARE(m_ui.text, QString()); // no progress text: the refresh is silent
    }

    void detailLinkFailureIsReportedByTheOverview()
    {
        ScriptedMessages boxes;
        open();
        FailingBackend failing(CurrentControllerBackend());
        // The failing backend is installed only for the detail load. The abort is reported once,
        // as a box, and the detail window still opens titled "Haus 4" with an empty memo.
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        QTest::mouseClick(m_form->tile(4), Qt::LeftButton);
        SetControllerBackend(nullptr);
        QCOMPARE(boxes.pending(), 0);
        QCOMPARE(detailTitle(), QStringLiteral("Haus 4"));
        QCOMPARE(m_form->detailWindow()->Memo1->toPlainText(), QString());
    }
};

QTEST_MAIN(TestTemperaturForm)
#include "tst_temperaturform.moc"
