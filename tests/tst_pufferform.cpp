// The buffer window on the demo controller: the tank's texts and symbols,
// the energy read-out, sensors missing at a connection, the settings by
// buffer type with the quick buttons, the graphs with their read-outs and
// statistics, the refresh's catch-up and reload.
#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "pages/DayCurveView.h"
#include "pages/PageClock.h"
#include "pages/Records.h"
#include "pages/plant/PufferData.h"
#include "pages/plant/PufferUnit.h"
#include "support/Addresses.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/PageTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

// Refresh tests move the demo controller's clock forward from this instant with SetDemoClock.
// After a failed refresh, the curves' graph time must still equal it.
const QDateTime DemoClock(QDate(2008, 6, 20), QTime(13, 48, 25));

// Sends a synthetic mouse move at height 10 with no button pressed, as a pointer hovering over a
// graph would. sendEvent delivers it at once, so the read-out labels can be compared on the next
// line without running the event loop.
void moveOver(QWidget &widget, int x)
{
    const QPointF position(x, 10);
    QMouseEvent event(QEvent::MouseMove, position, widget.mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Sets a buffer sensor byte of the configuration: connections 0..3, layers 4..11.
void setSensor(int sensor, int value)
{
    // Sensors 0 to 3 index the connection bytes directly. Higher sensors count from the layer
    // bytes: sensor 4 is the first layer byte and sensor 11 is the eighth. The tests write 0 to
    // make a sensor absent and a nonzero value to make it present.
    const int byte = sensor < 4 ? BufferConnectionSensorsByte + sensor : BufferLayerSensorsByte + sensor - 4;
    // The value is truncated to a byte before it is written into the configuration matrix.
    ControllerConfig.BoilerMatrix[size_t(byte)] = quint8(value);
}

} // namespace

// Each test opens a fresh TPufferForm on the demo controller. The page clock is driven from m_now,
// so a refresh happens only when a test moves it on.
class TestPufferForm : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    // Owned by the test and released through DiscardWindow in cleanup, so no window outlives its
    // test.
    std::unique_ptr<TPufferForm> m_form;
    // The time the page clock reports. Tests add RefreshMinutes plus one second to it so that
    // Timer1Timer does a real refresh instead of returning early.
    QDateTime m_now;

    // Opening runs the first load. A ScopedRecorder must therefore exist before open() to see that
    // load's accesses.
    void open() { m_form = ShowWindow<TPufferForm>({1100, 900}); }
    QString label(const QString &name) { return m_form->label(name)->text(); }
    QLineEdit *edit(const char *name) { return m_form->edit(QLatin1String(name)); }
    QString text(const char *name) { return edit(name)->text(); }

private slots:
    // The quick link reports into m_ui, which is how the tests read the progress maximum and the
    // progress text of each load or transfer.
    void initTestCase() { PrepareQuickLink(&m_ui); }
    void init()
    {
        // Records are cleared before the demo controller starts, so each test begins from the demo
        // values and not from copies left by the previous test.
        ResetRecords();
        StartDemoController();
        m_now = QDateTime(QDate(2024, 1, 1), QTime(12, 0));
        SetPageClock([this] { return m_now; });
    }
    void cleanup()
    {
        // The window goes first, while the demo controller still runs. Then the page clock is
        // handed back and the controller stops: the reverse of init.
        DiscardWindow(m_form);
        SetPageClock({});
        StopDemoController();
    }

    void demoTankAndEnergy()
    {
        // With the graph not loaded on open, the recorder sees only the data load. Its 72 accesses
        // then match the progress maximum.
        AutoLoadCurve = false;
        ScopedRecorder recorder;
        open();
        // 4 * 9 + 36 = 72, the same count the recorder is checked against below.
        QCOMPARE(m_ui.maximum, 4 * 9 + 36);
        QCOMPARE(m_ui.text, QStringLiteral("Daten Pufferspeicher laden..."));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Pufferspeicher"));
        // With a single buffer the form shows no tabs.
        QVERIFY(m_form->tabControl()->isHidden());
        QCOMPARE(label("StaticText4"), QStringLiteral("  Speicher geschlossen"));
        QCOMPARE(label("Label29"), QStringLiteral("=="));
        for (const char *arrow : {"Label10", "Label11", "Label12", "Label13"})
            QCOMPARE(label(QLatin1String(arrow)), QStringLiteral("|"));
        QCOMPARE(label("StaticText18"), QStringLiteral("  Solltemperatur = 0,0 °C"));
        QCOMPARE(label("StaticText19"), QStringLiteral("  Mittlere Temperatur = 71,7 °C"));
        QCOMPARE(label("StaticText6"), QStringLiteral("  Genutzte Energie 0 kWh"));
        // Reference 0 °C, all eight layers (the last three 52.4 each).
        QCOMPARE(label("StaticText5"), QStringLiteral("  Verfügbare Energie 5995 kWh"));
        QCOMPARE(label("Label1"), QStringLiteral("92,9 °C"));
        QCOMPARE(label("Label5"), QStringLiteral("92,9 °C"));
        QCOMPARE(label("Label9"), QStringLiteral("52,4 °C"));
        // A screen reader hears what each read-out measures.
        QCOMPARE(m_form->label(QStringLiteral("Label1"))->accessibleName(), QStringLiteral("Energiequelle Vorlauf: 92,9 °C"));
        QCOMPARE(m_form->label(QStringLiteral("Label5"))->accessibleName(), QStringLiteral("Schicht 1: 92,9 °C"));
        QVERIFY(m_form->label(QStringLiteral("Label24"))->isHidden()); // layer 6 absent
        QVERIFY(m_form->connectionGraph()->isHidden());

        // Settings of a charging tank.
        QCOMPARE(text("Edit1"), QStringLiteral("60,0"));
        QCOMPARE(text("Edit2"), QStringLiteral("Auto"));
        QCOMPARE(text("Edit3"), QStringLiteral("85,0"));
        QCOMPARE(text("Edit4"), QStringLiteral("50"));
        // These fields stay hidden for this buffer type. The dissipating type in dissipatingTank
        // shows them and hides Edit2 instead.
        QVERIFY(edit("Edit5")->isHidden());
        QVERIFY(edit("Edit7")->isHidden());
        QVERIFY(!m_form->quickButton(1)->isHidden());

        // Buffer values, house circuits, the outside temperature, the clock.
        QList<int> addresses;
        // The addresses are kept in the order they were accessed, so the indices below pin the
        // load sequence.
        for (const RecordingBackend::Access &a : recorder->accesses())
            addresses << a.address;
        QCOMPARE(addresses.size(), 4 * 9 + 36);
        // Indices 0 to 11 come from entry 500, starting at offset 0 and ending at offset 22.
        // Indices 12 onward start at entry 471.
        QCOMPARE(addresses[0], GlobalEntry(500));
        QCOMPARE(addresses[11], GlobalEntry(500, 22));
        QCOMPARE(addresses[12], GlobalEntry(471));
        // Indices 24 to 35 are the buffer's own settings and state, followed by the first two
        // reads of house 1's block.
        QCOMPARE(addresses.mid(24, 12),
                 (QList<int>{GlobalEntry(508), GlobalEntry(507), GlobalEntry(509), GlobalEntry(502),
                             GlobalEntry(503), GlobalEntry(504), GlobalEntry(505), GlobalEntry(505, 1),
                             GlobalEntry(506), GlobalEntry(510), BlockEntry(1, 74), BlockEntry(1, 106)}));
        // Each house contributes nine reads starting at block entry 74. House 2 therefore starts
        // at 34 + 9 = 43, and the four houses end at index 69.
        QCOMPARE(addresses[24 + 10 + 9], BlockEntry(2, 74));
        // After the houses (34 + 36 = 70) come the outside temperature and then the controller
        // clock at index 71.
        QCOMPARE(addresses[70], GlobalEntry(43));
        QCOMPARE(addresses[71], ControllerClockAddress());

        // The design temperatures only while their copy is 0.
        recorder->clear();
        m_form->Laden1Click();
        // The reload reads three fewer entries per house: 4 * 6 + 36 = 60, against 72 on the first
        // load.
        QCOMPARE(recorder->accesses().size(), 4 * 6 + 36);
    }

    void volumeZeroLeavesTheEnergyEmpty()
    {
        // With entry 506 at zero, both energy lines stay empty while the mean temperature is still
        // computed and shown.
        ControllerImage->setWord(GlobalEntry(506), 0);
        open();
        QCOMPARE(label("StaticText5"), QString());
        QCOMPARE(label("StaticText6"), QString());
        QCOMPARE(label("StaticText19"), QStringLiteral("  Mittlere Temperatur = 71,7 °C"));
    }

    void usedEnergy()
    {
        // Entry 509 is read in tenths. The demo's 0 gave "Genutzte Energie 0 kWh" in
        // demoTankAndEnergy; 172 gives 1000 kWh.
        ControllerImage->setWord(GlobalEntry(509), 172); // 17,2 degrees
        open();
        QCOMPARE(label("StaticText6"), QStringLiteral("  Genutzte Energie 1000 kWh"));
    }

    void stateLine_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("closed");
        QTest::addColumn<QString>("sourceArrow");
        // Only the closed row shows "==" on Label29, and only state 0x31 turns the source arrow
        // into ">>>>>".
        QTest::newRow("closed") << 0x0F << "  Speicher geschlossen" << "==" << "|";
        QTest::newRow("overcharging first") << 0x1F << "  Speicher wird überladen" << "" << "|";
        QTest::newRow("connected") << 0x17 << "  Speicher zugeschaltet" << "" << "|";
        QTest::newRow("discharging") << 0x13 << "  Speicher wird entladen" << "" << "|";
        QTest::newRow("charging, source delivering") << 0x31 << "  Speicher wird geladen" << "" << ">>>>>";
        QTest::newRow("in operation") << 0x10 << "  Speicher in Betrieb" << "" << "|";
    }
    void stateLine()
    {
        QFETCH(int, state);
        QFETCH(QString, line);
        QFETCH(QString, closed);
        QFETCH(QString, sourceArrow);
        // The state byte is set before open() so that the first load reads it.
        ControllerImage->setByte(GlobalEntry(508), quint8(state));
        // The house circuit makes Label12 and Label13 show arrows in every row, whatever the
        // buffer state.
        ControllerImage->setByte(BlockEntry(3, 107), 1); // house 3's upper heating runs
        open();
        QCOMPARE(label("StaticText4"), line);
        QCOMPARE(label("Label29"), closed);
        QCOMPARE(label("Label10"), sourceArrow);
        QCOMPARE(label("Label12"), QStringLiteral(">>>>>"));
        QCOMPARE(label("Label13"), QStringLiteral("<<<<<"));
    }

    void faultyLayerShowsDefekt_data()
    {
        QTest::addColumn<int>("sensor");
        QTest::addColumn<QString>("labelName");
        QTest::newRow("T2") << 1 << "Label2";
        QTest::newRow("layer 1") << 4 << "Label5";
        // Layer sensors from 9 onward use label number sensor + 15, so sensor 11 is Label26.
        QTest::newRow("layer 8") << 11 << "Label26";
    }
    void faultyLayerShowsDefekt()
    {
        QFETCH(int, sensor);
        QFETCH(QString, labelName);
        // The sensor is made present first. Its fault byte at entry 471 plus the sensor index then
        // turns its read-out into "Defekt".
        setSensor(sensor, 9);
        ControllerImage->setByte(GlobalEntry(471, sensor), 1);
        open();
        QCOMPARE(label(labelName), QStringLiteral("Defekt"));
        // Its value still counts.
        QCOMPARE(label("StaticText5"), QStringLiteral("  Verfügbare Energie 5995 kWh"));
    }

    // A connection without its own sensor shows its pipe's other side.
    void missingConnectionSensors()
    {
        setSensor(0, 0); // T1 absent: from T3
        setSensor(1, 0); // T2 and T4 absent: both from T4
        setSensor(3, 0);
        ControllerImage->setWord(GlobalEntry(500, 4), 700);  // T3 70,0
        ControllerImage->setWord(GlobalEntry(500, 6), 400);  // T4 40,0
        ControllerImage->setByte(GlobalEntry(471, 3), 1);    // T4 faulty
        // Fills all 288 slots of curve 2 with 33. Curve 0 has no sensor of its own and must take
        // these values, as checked at 228.
        for (int slot = 0; slot < 288; ++slot)
            ControllerImage->setByte(GlobalEntry(501, 2 * 288 + slot), 33);
        open();
        const UnitRecord &buffer = BufferRecord(0);
        // Offset 0 of entry 500 now holds T3's 70,0. Offsets 2 and 6 both hold T4's 40,0.
        QCOMPARE(buffer.at(500, 0), 70.0);
        QCOMPARE(buffer.at(500, 2), 40.0);
        QCOMPARE(buffer.at(500, 6), 40.0);
        // T4's fault flag at entry 471 offset 3 is copied to offset 1, the second connection's
        // fault slot.
        QCOMPARE(buffer.at(471, 1), 1.0);
        QCOMPARE(BufferCurves().value(0, 100), 33.0);
        // Curve 1 mirrors curve 3 slot for slot, as curve 0 mirrors curve 2.
        QCOMPARE(BufferCurves().value(1, 100), BufferCurves().value(3, 100));
        // The read-out and arrow of the absent first connection are hidden, while Label3 for T3
        // stays visible.
        QVERIFY(m_form->label(QStringLiteral("Label1"))->isHidden());
        QVERIFY(m_form->label(QStringLiteral("Label10"))->isHidden());
        QVERIFY(!m_form->label(QStringLiteral("Label3"))->isHidden());
        QCOMPARE(label("Label3"), QStringLiteral("70,0 °C"));
        // The connections graph draws only T3.
        QCOMPARE(m_form->connectionGraph()->curveStyle().lines.size(), 1);
    }

    // "Sommerbetrieb" puts its texts into the fields; the transfer writes
    // 50, 0 and mode 1.
    void summerThenTransfer()
    {
        open();
        QVERIFY(!m_form->isChanged(0));
        // Button 1 changes Edit1 to 50,0 and leaves Edit2 at "Auto". That alone is enough to mark
        // page 0 as changed.
        m_form->quickButton(1)->click();
        QCOMPARE(text("Edit1"), QStringLiteral("50,0"));
        QCOMPARE(text("Edit2"), QStringLiteral("Auto"));
        QVERIFY(m_form->isChanged(0));
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // The transfer reports 8 progress steps and writes the seven entries listed below.
        QCOMPARE(m_ui.maximum, 8);
        QCOMPARE(m_ui.text, QStringLiteral("Daten Pufferspeicher übertragen..."));
        QList<QPair<int, int>> writes;
        for (const RecordingBackend::Access &a : recorder->writes())
            writes.append({a.address, int(a.value)});
        // "Auto" in Edit2 goes out as 0 at entry 503. Entry 510 receives the quick button's
        // number, here 1.
        const QList<QPair<int, int>> expected = {{GlobalEntry(502), 50},   {GlobalEntry(503), 0},
                                                 {GlobalEntry(504), 85},   {GlobalEntry(505), 0},
                                                 {GlobalEntry(505, 1), 0}, {GlobalEntry(506), 50},
                                                 {GlobalEntry(510), 1}};
        QCOMPARE(writes, expected);
        // A successful transfer clears the changed state, so closing afterwards does not ask.
        QVERIFY(!m_form->isChanged(0));
    }

    // A quick button that changes only the mode still changes the page.
    void modeAloneMarksChanged()
    {
        // Entry 502 already holds 50, so button 1 leaves Edit1's text as it was. Only the mode at
        // entry 510 changes.
        ControllerImage->setByte(GlobalEntry(502), 50);
        open();
        m_form->quickButton(1)->click();
        QCOMPARE(text("Edit1"), QStringLiteral("50,0"));
        QVERIFY(m_form->isChanged(0));
        // The record's copy of entry 510 takes the button's mode as soon as the button is clicked,
        // before any transfer.
        QCOMPARE(BufferRecord(0).at(510), 1.0);
        QVERIFY(m_form->Uebertragen1Click() == SettingsPage::TransferResult::Done);
        // Pressed again: nothing changes.
        m_form->quickButton(1)->click();
        QVERIFY(!m_form->isChanged(0));
    }

    void quickButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("chargeFrom");
        QTest::addColumn<QString>("setpoint");
        QTest::newRow("Winterbetrieb") << 2 << "50,0" << "100,0";
        QTest::newRow("Entladen") << 3 << "50,0" << "2,0";
        QTest::newRow("Ausschalten") << 4 << "aus" << "2,0";
    }
    void quickButtons()
    {
        QFETCH(int, button);
        QFETCH(QString, chargeFrom);
        QFETCH(QString, setpoint);
        open();
        m_form->quickButton(button)->click();
        QCOMPARE(text("Edit1"), chargeFrom);
        QCOMPARE(text("Edit2"), setpoint);
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // For every row the mode byte written at entry 510 equals the button's number.
        QCOMPARE(ControllerImage->byte(GlobalEntry(510)), quint8(button));
        // The tooltip comes from the quick-settings table at index button - 1, so button 2 uses
        // entry 1.
        QCOMPARE(m_form->quickButton(button)->toolTip(),
                 QString::fromUtf16(BufferQuickSettings()[size_t(button - 1)].hint));
    }

    // A dissipating tank: its own captions, times in quarter hours.
    void dissipatingTank()
    {
        // The type byte 'D' selects the dissipating layout. 'P' in typeWithoutSettings has no
        // settings group at all.
        ControllerConfig.BoilerMatrix[BufferTypeByte] = 'D';
        MarkErrors = false;
        open();
        QVERIFY(edit("Edit2")->isHidden());
        QVERIFY(!edit("Edit7")->isHidden());
        QVERIFY(!edit("Edit5")->isHidden());
        QVERIFY(m_form->quickButton(1)->isHidden());
        QCOMPARE(text("Edit7"), QStringLiteral("Auto"));
        QCOMPARE(text("Edit8"), QStringLiteral("85,0"));
        // Its caption on one line.
        const QList<QLabel *> labels = m_form->findChildren<QLabel *>();
        // The caption is found through its buddy link to Edit8, not by its object name.
        const auto caption = std::find_if(labels.cbegin(), labels.cend(),
                                          [this](const QLabel *l) { return l->buddy() == edit("Edit8"); });
        QVERIFY(caption != labels.cend());
        QCOMPARE((*caption)->text(), QStringLiteral("Heiztemperatur beim Abheizen °C"));
        QVERIFY(!(*caption)->wordWrap());
        // The caption is at least as wide as its text, so the single line is not clipped.
        QVERIFY((*caption)->width() >= (*caption)->fontMetrics().horizontalAdvance((*caption)->text()));
        SavePicture(m_form.get(), QStringLiteral("puffer-abheizen.png"));
        // 07:50 is 470 minutes. In quarter hours that is 31 (31.3 rounded down), written at entry
        // 505 and shown back as 07:45.
        edit("Edit5")->setText(QStringLiteral("07:50"));
        // The 9 goes out as 36 quarter hours at entry 505 offset 1.
        edit("Edit6")->setText(QStringLiteral("9"));
        // The heating temperature of this type is written at entry 503, where the charging type
        // writes Edit2.
        edit("Edit7")->setText(QStringLiteral("70"));
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(ControllerImage->byte(GlobalEntry(505)), quint8(31));
        QCOMPARE(ControllerImage->byte(GlobalEntry(505, 1)), quint8(36));
        QCOMPARE(ControllerImage->byte(GlobalEntry(503)), quint8(70));
        QCOMPARE(text("Edit5"), QStringLiteral("07:45"));
    }

    void typeWithoutSettings()
    {
        ControllerConfig.BoilerMatrix[BufferTypeByte] = 'P';
        open();
        QVERIFY(m_form->form().group(QStringLiteral("GroupBox3"))->isHidden());
        QCOMPARE(label("StaticText18"), QString());
        // The hidden field is not bound, so its "1" never reaches the controller. Entry 502 keeps
        // the demo's 60.
        edit("Edit1")->setText(QStringLiteral("1")); // hidden, never bound
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(ControllerImage->byte(GlobalEntry(502)), quint8(60));
        // The transfer still writes seven entries even though the settings group is hidden.
        QCOMPARE(recorder->writes().size(), 7);
    }

    void layerSymbols_data()
    {
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<QList<int>>("ys");
        QTest::newRow("demo: five layers") << QList<int>{1, 1, 1, 1, 1, 0, 0, 0} << QList<int>{110, 170, 230, 290, 350};
        QTest::newRow("one layer") << QList<int>{0, 0, 1, 0, 0, 0, 0, 0} << QList<int>{110};
        QTest::newRow("eight layers") << QList<int>{1, 1, 1, 1, 1, 1, 1, 1}
                                      << QList<int>{110, 144, 178, 212, 246, 280, 314, 348};
    }
    void layerSymbols()
    {
        QFETCH(QList<int>, present);
        QFETCH(QList<int>, ys);
        // A layer present in the row gets sensor byte 11. An absent layer gets 0.
        for (int i = 0; i < 8; ++i)
            setSensor(4 + i, present[i] ? 11 : 0);
        QList<int> got;
        for (int sensor = 4; sensor < 12; ++sensor) {
            // Symbols share x = 101 and start at y = 110. With five layers they are 60 pixels
            // apart (110..350), with eight layers 34 apart (110..348). A single layer sits at 110
            // whichever layer it is.
            if (BufferSensorPresent(sensor)) {
                const QPoint p = BufferSymbolPosition(sensor);
                QCOMPARE(p.x(), 101);
                got << p.y();
            }
        }
        QCOMPARE(got, ys);
        open();
        // The symbol in the sensor's colour, its label 8 pixels above it.
        const QImage tank = m_form->tank()->picture();
        for (int sensor = 4; sensor < 12; ++sensor) {
            if (!BufferSensorPresent(sensor))
                continue;
            const QPoint p = BufferSymbolPosition(sensor);
            // The pixel 10 above each symbol's point carries that sensor's colour.
            QCOMPARE(tank.pixelColor(p.x(), p.y() - 10), BufferSensorColour(sensor));
            // Layer labels 1 to 5 are Label5 to Label9, and layers 6 to 8 are Label24 to Label26.
            // Each sits 8 pixels above its symbol's y.
            QCOMPARE(m_form->label(QStringLiteral("Label%1").arg(sensor < 9 ? sensor + 1 : sensor + 15))->y(),
                     p.y() - 8);
        }
        // The two connection colours are sampled at fixed points of the tank picture.
        QCOMPARE(tank.pixelColor(68, 38), BufferSensorColour(0));
        QCOMPARE(tank.pixelColor(216, 402), BufferSensorColour(3));
    }

    void graphsReadOutsAndStatistics()
    {
        open();
        // Opening now also loads the graph, so the progress reports the graph load with maximum
        // 289.
        QCOMPARE(m_ui.maximum, 289);
        QCOMPARE(m_ui.text, QStringLiteral("Grafik Pufferspeicher laden..."));
        QVERIFY(BufferCurves().loaded());
        QVERIFY(m_form->layerGraph()->isVisible());
        // The statistics cover curves 4 to 8, the five demo layers. They start at minimum 999 and
        // maximum -999, the values that noLayerStatistics sees unchanged.
        const CurveStats layers = BufferCurves().dayStats({4, 5, 6, 7, 8}, 999, -999);
        QCOMPARE(label("StaticText1"), QStringLiteral("  Minimum %1 °C").arg(FormatReal(layers.minimum, 0)));
        QCOMPARE(label("StaticText2"), QStringLiteral("  Maximum 93 °C"));
        QCOMPARE(label("StaticText3"), QStringLiteral("  Mittel %1 °C").arg(FormatReal(layers.mean(), 0)));

        // x = 0 on the connection graph selects slot 0, shown as 00:00.
        moveOver(*m_form->connectionGraph(), 0);
        QCOMPARE(label("StaticText7"), QStringLiteral("um 00:00 Uhr  "));
        QCOMPARE(label("StaticText8"), DayCurveTexts::BufferValueAt(BufferCurves().value(0, 0)));
        // x = 505 on the layer graph selects slot 287. At five minutes per slot that is 1435
        // minutes, or 23:55.
        moveOver(*m_form->layerGraph(), 505);
        QCOMPARE(label("StaticText12"), QStringLiteral("um 23:55 Uhr  "));
        QCOMPARE(label("StaticText13"), DayCurveTexts::BufferValueAt(BufferCurves().value(4, 287)));
        QCOMPARE(label("StaticText17"), DayCurveTexts::BufferValueAt(BufferCurves().value(8, 287)));
        QCOMPARE(label("StaticText20"), QString()); // layer 6 absent: hidden, and not written


        SavePicture(m_form.get(), QStringLiteral("puffer.png"));
    }

    // Without its curves the graph group keeps its room: the captions stay
    // over the places of their graphs.
    void graphGroupKeepsItsRoomWithoutCurves()
    {
        // The graph is not loaded on open, so its group is laid out without curves.
        AutoLoadCurve = false;
        open();
        QVERIFY(!BufferCurves().loaded());
        QVERIFY(m_form->layerGraph()->isHidden());
        auto *group = m_form->findChild<QWidget *>(QStringLiteral("GroupBox2"));
        QVERIFY(group);
        const QRect empty = group->geometry();
        const QRect caption = m_form->label(QStringLiteral("Label31"))->geometry();
        SavePicture(m_form.get(), QStringLiteral("puffer-ohne-grafik.png"));
        // Loading the graph shows the layer graph. After the pending layout events run, the group
        // and its caption must keep their earlier geometry.
        m_form->Grafik1Click();
        QVERIFY(BufferCurves().loaded());
        QVERIFY(m_form->layerGraph()->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(group->geometry(), empty);
        QCOMPARE(m_form->label(QStringLiteral("Label31"))->geometry(), caption);
        // The graph starts below the caption, so the caption is not covered.
        QVERIFY(m_form->layerGraph()->geometry().top() >= caption.bottom());
    }

    void noLayerStatistics()
    {
        // All eight layer bytes are set to 0, so no curve feeds the layer statistics.
        for (int i = 0; i < 8; ++i)
            setSensor(4 + i, 0);
        open();
        // With no samples the starting values stay: minimum 999, maximum -999, and a mean of 0.
        QCOMPARE(label("StaticText1"), QStringLiteral("  Minimum 999 °C"));
        QCOMPARE(label("StaticText2"), QStringLiteral("  Maximum -999 °C"));
        QCOMPARE(label("StaticText3"), QStringLiteral("  Mittel 0 °C"));
    }

    void refreshCatchesUpOrReloads_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("slotCount");
        QTest::addColumn<bool>("reload");
        // At five minutes per slot, 15 minutes means a catch-up of 3 slots, each a byte for each
        // of the 12 curves (36 reads). After 2 hours no slot is read; the curves are reloaded with
        // 288 block reads.
        QTest::newRow("15 minutes") << 15 << 3 << false;
        QTest::newRow("2 hours") << 120 << 0 << true;
    }
    void refreshCatchesUpOrReloads()
    {
        QFETCH(int, minutes);
        QFETCH(int, slotCount);
        QFETCH(bool, reload);
        setSensor(0, 0); // T1 follows T3, also slot by slot
        open();
        // Slot 166 of curve 2 changes in the controller. Both the reload and the catch-up must
        // bring 44 into curve 2 and into curve 0, which follows it.
        ControllerImage->setByte(GlobalEntry(501, 2 * 288 + 166), 44);
        ControllerImage->setWord(GlobalEntry(500, 8), 812); // layer 1 now 81,2
        SetDemoClock(DemoClock.addSecs(minutes * 60));
        // Moving the page clock past RefreshMinutes lets Timer1Timer refresh instead of skipping.
        m_now = m_now.addSecs(RefreshMinutes * 60 + 1);
        ScopedRecorder recorder;
        m_form->Timer1Timer();
        int curveBytes = 0;
        int blocks = 0;
        for (const RecordingBackend::Access &a : recorder->accesses()) {
            // Curve bytes are the kind 'B' accesses inside the range of entry 501's 12 × 288
            // bytes. Blocks are the kind 'A' accesses other than the clock.
            if (a.kind == 'B' && a.address >= GlobalEntry(501) && a.address < GlobalEntry(501, 12 * 288))
                ++curveBytes;
            if (a.kind == 'A' && a.address != ControllerClockAddress())
                ++blocks;
        }
        QCOMPARE(curveBytes, 12 * slotCount);
        QCOMPARE(blocks, reload ? 288 : 0);
        QCOMPARE(BufferCurves().value(2, 166), 44.0);
        QCOMPARE(BufferCurves().value(0, 166), 44.0);
        QCOMPARE(label("Label5"), QStringLiteral("81,2 °C"));
    }

    void failedRefreshCommitsNoSlot()
    {
        open();
        const double before = BufferCurves().value(4, 166);
        // The controller now holds a new value in slot 166 of curve 4. A successful catch-up would
        // take it.
        ControllerImage->setByte(GlobalEntry(501, 4 * 288 + 166), 11);
        SetDemoClock(DemoClock.addSecs(30 * 60));
        m_now = m_now.addSecs(RefreshMinutes * 60 + 1);
        FailingBackend failing(CurrentControllerBackend());
        // The backend lets this many accesses through and fails after them, so the catch-up stops
        // partway through its slots.
        failing.okAccesses = 4 * 3 + 28 + 1 + 1 + 40; // the status, the clock and some slots
        SetControllerBackend(&failing);
        m_form->Timer1Timer();
        // The regular backend is put back and the link error cleared, so the failure does not
        // carry over into the checks or later tests.
        SetControllerBackend(nullptr);
        LinkError = 0;
        // Neither the slot nor the graph time moved: a refresh that fails partway leaves the
        // curves as they were before it.
        QCOMPARE(BufferCurves().value(4, 166), before);
        QCOMPARE(BufferCurves().graphTime(), DemoClock);
    }

    void onlyScreendump()
    {
        open();
        const QList<QMenu *> menus = m_form->MergedMenus();
        // Two merged menus. The second, the print menu, offers only the screendump, matching the
        // print command being off.
        QCOMPARE(menus.size(), 2);
        QStringList print;
        for (QAction *a : menus[1]->actions())
            print << a->text();
        QCOMPARE(print, QStringList{"&Screendump"});
        QStringList items;
        for (QAction *a : menus[0]->actions())
            items << a->text();
        QCOMPARE(items, (QStringList{"&Laden", "&Übertragen", "&Alles übertragen", "&Grafik laden"}));
        const PageCommands commands = m_form->Commands();
        QVERIFY(!commands.print);
        QVERIFY(!commands.previous);
        QVERIFY(!commands.next);
        QVERIFY(commands.curve);
        QVERIFY(commands.transfer);
    }

    // Without tabs the first control that takes the keyboard is a visible
    // one, so the window keeps the keyboard when it opens in the frame.
    void keyboardGoesToAVisibleControl()
    {
        open();
        QWidget *w = m_form->nextInFocusChain();
        // Walks the focus chain from the form to the first widget that accepts tab focus. Reaching
        // the form again would mean no such widget exists.
        while (w != m_form.get() && !(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        QVERIFY(w != m_form.get());
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    }

    void closeQuery()
    {
        // Automatic transfer is off, so closing with changes must ask the user.
        AutoTransfer = false;
        open();
        edit("Edit4")->setText(QStringLiteral("40"));
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Cancel,
                     QStringLiteral("Einstellungen Pufferspeicher geändert.\nzum Klimacomputer übertragen ?"));
        // Cancel on the question keeps the window open. The pending count of 0 proves that the
        // expected box was shown.
        QVERIFY(!m_form->CloseQuery());
        QCOMPARE(boxes.pending(), 0);
    }
};

QTEST_MAIN(TestPufferForm)
#include "tst_pufferform.moc"
