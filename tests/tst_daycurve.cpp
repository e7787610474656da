// The shared 24-hour day curve: the ring arithmetic, the full load, the
// catch-up by the refresh and its full reload, statistics and the value axis,
// the texts, and the picture with its mouse, on the demo controller.
#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "pages/DayCurve.h"
#include "pages/DayCurveView.h"
#include "support/Addresses.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {

using Access = RecordingBackend::Access;

// The date of the demo controller's clock; clockAt builds times on it unless a later day is passed
// for runs across midnight.
const QDate DemoDay(2008, 6, 20);
// Colours are compared exactly with grabbed pixels: red for the house and boiler supply lines,
// blue for the boiler return, grey for the grid, green where the band's not-xor outline crosses
// the window colour.
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Grey(128, 128, 128);
const QColor Green(0, 128, 0);

QDateTime clockAt(int hour, int minute, int second, QDate day = DemoDay)
{
    return QDateTime(day, QTime(hour, minute, second));
}

// A view of `set` in `style`, at the size its window gives it.
void showCurves(DayCurveView &view, const DayCurveSet *set, const DayCurveStyle &style, QSize size)
{
    view.setCurves(set);
    view.setCurveStyle(style);
    view.resize(size);
}

// For house 1 in the demo configuration this is 1024 + 255, as the full-load rows show.
int houseCurveAddress(int house)
{
    return BlockEntry(house, 54);
}

// One refresh transfer as the windows run it: the clock, the catch-up,
// close, commit. Returns whether the full load must follow.
bool refresh(DayCurveSet &set, const DayCurveLayout &layout, bool cancel = false)
{
    // CancelTransfer comes after the reads and before EndTransfer, so the whole update is read and
    // the tests check that the commit then keeps none of it.
    BeginTransfer(ControllerAddress, 0, QString());
    const QDateTime clock = ReadControllerClock();
    const DayCurveUpdate update = ReadDayCurveUpdate(set, layout, clock);
    if (cancel)
        CancelTransfer();
    EndTransfer();
    return CommitDayCurveUpdate(set, update);
}

// Any name other than the three below selects the buffer layout.
DayCurveLayout layoutNamed(const QString &name)
{
    if (name == u"house")
        return DayCurveLayouts::House(1);
    if (name == u"weather")
        return DayCurveLayouts::Weather();
    if (name == u"boiler 2")
        return DayCurveLayouts::Boiler(2);
    return DayCurveLayouts::Buffer();
}

// Any other name gives the boiler style with both curves.
DayCurveStyle styleNamed(const QString &name)
{
    if (name == u"house")
        return DayCurveStyles::HouseTemperature();
    if (name == u"light")
        return DayCurveStyles::WeatherLight();
    return DayCurveStyles::Boiler(true, true);
}

// A ring of `series` curves with the given values and graph time, as a load
// that held would leave it.
DayCurveSet loadedSet(int series, const std::function<double(int, int)> &value, const QDateTime &time)
{
    DayCurveReading reading;
    reading.series.resize(size_t(series));
    for (int s = 0; s < series; ++s)
        for (int slot = 0; slot < DaySlots; ++slot)
            reading.series[size_t(s)][size_t(slot)] = value(s, slot);
    reading.clock = time;
    DayCurveSet set(series);
    // apply stores each series' 288 values and takes the clock as graph time, leaving the set
    // loaded.
    set.apply(reading);
    return set;
}

void sendMouse(QWidget &widget, QEvent::Type type, int x, Qt::MouseButtons buttons = Qt::LeftButton)
{
    // Every event is at y = 10; only x matters to the view's slot arithmetic.
    const QPointF position(x, 10);
    // A move carries no button of its own, a press or release the left one; `buttons` is the state
    // held after the event, so a release passes NoButton.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, widget.mapToGlobal(position), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void drag(QWidget &widget, int from, int to)
{
    // Exactly one move lies between press and release, so a drag emits one pointed signal, which
    // the selection test counts on.
    sendMouse(widget, QEvent::MouseButtonPress, from);
    sendMouse(widget, QEvent::MouseMove, to);
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

int countColour(const QImage &image, const QColor &colour, QRect area = QRect())
{
    // A null rect stands for the whole image; colours must match exactly, with no tolerance.
    if (area.isNull())
        area = image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

int redInColumn(const QImage &image, int x)
{
    return countColour(image, Red, QRect(x, 0, 1, image.height()));
}

} // namespace

// Tests the 288-slot day curves: ring and pixel arithmetic, full loads and refresh catch-ups
// against the demo controller through recording or failing backends, statistics, axis and texts,
// and the view's picture and mouse.
class TestDayCurve : public QObject
{
    Q_OBJECT

    DayCurveSet m_house{1};

    // House 1 of the demo, loaded at the demo clock 20.06.2008 13:48:25.
    void loadHouse1()
    {
        // A fresh one-series set, so no graph time or loaded state from earlier in the test
        // carries over.
        m_house = DayCurveSet(1);
        QVERIFY(LoadDayCurves(m_house, DayCurveLayouts::House(1), QStringLiteral("Grafik Haus 1 laden")));
    }

private slots:
    void initTestCase()
    {
        // Registered so QSignalSpy can store selectionFinished's argument and value<Selection>()
        // can read it back.
        qRegisterMetaType<DayCurveView::Selection>();
        PrepareQuickLink();
    }
    void init()
    {
        StartDemoController();
        // LinkError is zeroed so a failed transfer in one test does not show up in the next.
        LinkError = 0;
    }
    void cleanup()
    {
        // The observer test installs a lambda that captures a local list by reference, and the
        // load tests point the transfer UI at a stack object; both are cleared so neither is used
        // after its test returns.
        SetDayCurveObserver({});
        SetTransferUi(nullptr);
        StopDemoController();
    }

    // ---- The ring ------------------------------------------------------------

    void slotOfTime_data()
    {
        // A slot is 300 s, 288 per day. slot truncates: 13:48:25 is 49705 s, and 49705 / 300 =
        // 165.68 gives 165. nearest rounds halves to even and wraps: 165.68 gives 166, 0:12:30
        // (2.5) gives 2, and 23:57:30 (287.5) rounds to 288, which is slot 0.
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("slot");    // truncating: the catch-up
        QTest::addColumn<int>("nearest"); // rounding: the drawing's break
        QTest::newRow("midnight") << QTime(0, 0) << 0 << 0;
        QTest::newRow("half a slot rounds to even 0") << QTime(0, 2, 30) << 0 << 0;
        QTest::newRow("one and a half slots round to 2") << QTime(0, 7, 30) << 1 << 2;
        QTest::newRow("two and a half slots round to 2") << QTime(0, 12, 30) << 2 << 2;
        QTest::newRow("demo clock") << QTime(13, 48, 25) << 165 << 166;
        QTest::newRow("14:02") << QTime(14, 2) << 168 << 168;
        QTest::newRow("23:55") << QTime(23, 55) << 287 << 287;
        QTest::newRow("just before the half") << QTime(23, 57, 29) << 287 << 287;
        QTest::newRow("the last half wraps") << QTime(23, 57, 30) << 287 << 0;
        QTest::newRow("23:59:59") << QTime(23, 59, 59) << 287 << 0;
    }
    void slotOfTime()
    {
        QFETCH(QTime, time);
        QFETCH(int, slot);
        QFETCH(int, nearest);
        const int second = SecondOfDay(QDateTime(DemoDay, time));
        QCOMPARE(SlotOfSecond(second), slot);
        QCOMPARE(NearestSlotOfSecond(second), nearest);
        const DayCurveSet set = loadedSet(1, [](int, int) { return 0.0; }, QDateTime(DemoDay, time));
        // The drawing's break lies at the nearest slot of the graph time.
        QCOMPARE(set.breakSlot(), nearest);
    }

    void invalidTimesHaveNoSlot()
    {
        // An invalid clock has no second, slot or break: each gives -1, as does a set that was
        // never loaded.
        QCOMPARE(SecondOfDay(QDateTime()), -1);
        QCOMPARE(SlotOfSecond(-1), -1);
        QCOMPARE(NearestSlotOfSecond(-1), -1);
        QCOMPARE(DayCurveSet(1).breakSlot(), -1);
    }

    // RoundedQuotient rounds halves to even on both sides of zero: 5/2 gives 2, 7/2 gives 4, -1/2
    // gives 0, -3/2 gives -2, and -4/3 gives -1.
    void roundedQuotient_data()
    {
        QTest::addColumn<qint64>("numerator");
        QTest::addColumn<qint64>("denominator");
        QTest::addColumn<qint64>("result");
        QTest::newRow("below the half") << qint64(4) << qint64(3) << qint64(1);
        QTest::newRow("above the half") << qint64(5) << qint64(3) << qint64(2);
        QTest::newRow("half to even down") << qint64(5) << qint64(2) << qint64(2);
        QTest::newRow("half to even up") << qint64(7) << qint64(2) << qint64(4);
        QTest::newRow("negative half to even 0") << qint64(-1) << qint64(2) << qint64(0);
        QTest::newRow("negative half to even -2") << qint64(-3) << qint64(2) << qint64(-2);
        QTest::newRow("negative below the half") << qint64(-4) << qint64(3) << qint64(-1);
    }
    void roundedQuotient()
    {
        QFETCH(qint64, numerator);
        QFETCH(qint64, denominator);
        QFETCH(qint64, result);
        QCOMPARE(RoundedQuotient(numerator, denominator), result);
    }

    // SlotX is slot * W / 288 and TimeX is second * W / 86400 modulo W, both rounded: 166 * 504 /
    // 288 = 290.5 goes to the even 290, and 23:59:59 gives 503.99, which rounds to 504 and wraps
    // to 0.
    void pixelPositions()
    {
        // A picture 505 pixels wide: W = 504.
        QCOMPARE(SlotX(0, 504), 0);
        QCOMPARE(SlotX(165, 504), 289);   // 288.75
        QCOMPARE(SlotX(166, 504), 290);   // 290.5, halves to even
        QCOMPARE(SlotX(287, 504), 502);   // 502.25
        QCOMPARE(HourX(0, 504), 0);
        QCOMPARE(HourX(12, 504), 252);
        QCOMPARE(HourX(24, 504), 504);
        QCOMPARE(TimeX(0, 504), 0);
        QCOMPARE(TimeX(SecondOfDay(clockAt(13, 48, 25)), 504), 290); // 289.95
        QCOMPARE(TimeX(SecondOfDay(clockAt(23, 59, 59)), 504), 0);   // 504 mod 504
        QCOMPARE(TimeX(100, 0), 0);                              // no picture, no division
    }

    // SlotAtX divides by the full width, not W: x * 288 / 505 is 0.57 for x = 1, rounded to 1, and
    // 287.43 for x = 504; values below 0 or above 287, from a mouse captured outside the picture,
    // are clamped, and width 0 yields 0.
    void slotUnderMouseStaysOnTheRing_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("slot");
        QTest::newRow("left edge") << 0 << 505 << 0;
        QTest::newRow("one column in") << 1 << 505 << 1;       // 0.57
        QTest::newRow("middle") << 250 << 505 << 143;          // 142.57
        QTest::newRow("last column") << 504 << 505 << 287;     // 287.43
        QTest::newRow("just right of the picture") << 505 << 505 << 287; // 288
        QTest::newRow("far right, captured") << 2000 << 505 << 287;
        QTest::newRow("left of the picture, captured") << -50 << 505 << 0;
        QTest::newRow("no picture") << 10 << 0 << 0;
    }
    void slotUnderMouseStaysOnTheRing()
    {
        QFETCH(int, x);
        QFETCH(int, width);
        QFETCH(int, slot);
        QCOMPARE(SlotAtX(x, width), slot);
    }

    void wrongIndexesFailLoudly()
    {
        // Every bad series or slot index throws rather than being clamped, and a set of zero
        // series is refused outright.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DayCurveSet(0));
        DayCurveSet set(2);
        // DaySlots, 288, is one past the last slot.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, set.value(0, DaySlots));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, set.value(2, 0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, set.setValue(0, -1, 1.0));
        // Slot 288 as the end of a statistics range is out of range as well.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, set.stats(0, 280, 288, 1000, -1000));
        // A two-series set cannot take the one-curve house layout.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 LoadDayCurves(set, DayCurveLayouts::House(1), QStringLiteral("Grafik Haus 1 laden")));
    }

    // ---- Full load -------------------------------------------------------------

    void fullLoadReadsHourByHour()
    {
        // The fake UI records the progress maximum, the steps taken and the caption the load
        // shows.
        FakeTransferUi ui;
        SetTransferUi(&ui);
        ScopedRecorder recorder;
        loadHouse1();

        QList<Access> expected;
        // A house curve is 288 words, 576 bytes, read in 24 blocks of 24 bytes: 12 slots of five
        // minutes, one hour per block.
        for (int i = 0; i < 24; ++i)
            expected.append({'A', houseCurveAddress(1) + 24 * i, 24});
        // The clock is read last; it becomes the graph time of the loaded curves.
        expected.append({'A', ControllerClockAddress(), 8});
        QCOMPARE(recorder->accesses(), expected);
        // 24 blocks plus the clock make 25 steps, and "..." is appended to the caption.
        QCOMPARE(ui.maximum, 25);
        QCOMPARE(ui.steps, 25);
        QCOMPARE(ui.text, QStringLiteral("Grafik Haus 1 laden..."));

        QVERIFY(m_house.loaded());
        QCOMPARE(m_house.graphTime(), clockAt(13, 48, 25));
        // About 19 °C at midnight, the minimum at 04:10, the maximum at 10:45.
        QCOMPARE(m_house.value(0, 0), 19.2);
        // 200 and -200 are the starting minimum and maximum, so any real value replaces them.
        const CurveStats day = m_house.dayStats({0}, 200, -200);
        QCOMPARE(day.minimum, 15.3);
        QCOMPARE(day.maximum, 43.6);
        QCOMPARE(m_house.value(0, 50), 15.3);
        QCOMPARE(m_house.value(0, 129), 43.6);
        QCOMPARE(DayCurveTexts::SlotTime(50), QStringLiteral("04:10"));
        QCOMPARE(DayCurveTexts::SlotTime(129), QStringLiteral("10:45"));
    }

    void fullLoadOfEveryGraph_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("steps");
        // Word curves take 24 blocks of 24 bytes, byte curves 24 blocks of 12; each graph adds one
        // clock read, so two curves make 49 steps and the buffer's twelve make 12 × 24 + 1 = 289.
        QTest::addColumn<int>("blockLength");
        QTest::addColumn<QList<int>>("firstBlocks"); // block 0 of every curve
        QTest::newRow("house") << "house" << 25 << 24 << QList<int>{1024 + 255};
        QTest::newRow("weather: temperature, then light") << "weather" << 49 << 24 << QList<int>{255, 33881};
        // Boiler 2's curves start 288 bytes after boiler 1's, one byte per slot.
        QTest::newRow("boiler 2: supply, then return") << "boiler 2" << 49 << 12
                                                       << QList<int>{34655 + 288, 35807 + 288};
        QList<int> buffer;
        // The buffer's twelve byte curves lie back to back, 288 bytes apart from 59352.
        for (int i = 0; i < 12; ++i)
            buffer.append(59352 + 288 * i);
        QTest::newRow("buffer: connections, then layers") << "buffer" << 289 << 12 << buffer;
    }
    void fullLoadOfEveryGraph()
    {
        QFETCH(QString, layout);
        QFETCH(int, steps);
        QFETCH(int, blockLength);
        QFETCH(QList<int>, firstBlocks);
        const DayCurveLayout curves = layoutNamed(layout);
        QCOMPARE(FullLoadSteps(curves), steps);

        ScopedRecorder recorder;
        DayCurveSet set(int(curves.size()));
        QVERIFY(LoadDayCurves(set, curves, QStringLiteral("Grafik laden")));
        const QList<Access> &reads = recorder->accesses();
        QCOMPARE(reads.size(), steps);
        // Curves are read one after another: all 24 blocks of curve c come before those of curve c
        // + 1.
        for (int c = 0; c < firstBlocks.size(); ++c)
            for (int i = 0; i < 24; ++i)
                QCOMPARE(reads[24 * c + i], (Access{'A', firstBlocks[c] + blockLength * i, quint32(blockLength)}));
        QCOMPARE(reads.last(), (Access{'A', ControllerClockAddress(), 8}));
    }

    void absentCurveIsNeitherReadNorCounted()
    {
        // Clearing this entry makes the boiler layout's second curve absent, as the next checks
        // confirm.
        VarAddressTable[429] = AbsentEntry; // a controller without return curves
        const DayCurveLayout boiler = DayCurveLayouts::Boiler(1);
        QVERIFY(boiler[0].present());
        QVERIFY(!boiler[1].present());
        // Only the present supply curve's 24 blocks and the clock are counted, 25 in all.
        QCOMPARE(FullLoadSteps(boiler), 25);

        FakeTransferUi ui;
        SetTransferUi(&ui);
        ScopedRecorder recorder;
        DayCurveSet set(2);
        QVERIFY(LoadDayCurves(set, boiler, QStringLiteral("Grafik Heizkessel 1 laden")));
        QCOMPARE(recorder->accesses().size(), 25);
        QCOMPARE(ui.maximum, 25);
        QCOMPARE(ui.steps, 25);
        // The absent curve keeps 0 in every slot.
        QCOMPARE(set.value(DayCurveLayouts::BoilerReturn, 0), 0.0);

        // Its slots are not read by the refresh either.
        SetDemoClock(clockAt(13, 53, 0));
        recorder->clear();
        QVERIFY(!refresh(set, boiler));
        // 13:53:00 is 275 s after the graph time, so one slot, 165, is caught up, for the supply
        // only, between the two clock reads.
        QCOMPARE(recorder->accesses().size(), 1 + 1 + 1); // one slot, the supply only
        QCOMPARE(recorder->accesses()[1].address, 34655 + 165);
    }

    void samplesAreScaledPerGraph()
    {
        MemoryImage &m = *ControllerImage;
        // Boiler curves are plain unsigned bytes: 200 stays 200.0 with no scaling.
        m.setByte(34655 + 5, 200);     // boiler 1 supply, slot 5: a byte, unsigned
        m.setByte(35807 + 287, 7);     // boiler 1 return, the last slot
        // Weather temperature words are signed tenths, so -35 gives -3.5 °C at slot 7.
        m.setSignedWord(255 + 2 * 7, -35); // outside temperature -3.5 °C
        DayCurveSet boiler(2);
        QVERIFY(LoadDayCurves(boiler, DayCurveLayouts::Boiler(1), QStringLiteral("Grafik Heizkessel 1 laden")));
        QCOMPARE(boiler.value(DayCurveLayouts::BoilerSupply, 5), 200.0);
        QCOMPARE(boiler.value(DayCurveLayouts::BoilerReturn, 287), 7.0);

        DayCurveSet weather(2);
        QVERIFY(LoadDayCurves(weather, DayCurveLayouts::Weather(), QStringLiteral("Grafik Wetterstation laden")));
        QCOMPARE(weather.value(DayCurveLayouts::WeatherTemperature, 7), -3.5);
        // The light in tens of lux: 77 650 lux at 10:45.
        QCOMPARE(weather.value(DayCurveLayouts::WeatherLight, 129), 77650.0);
    }

    void weatherDemoTexts()
    {
        m_house = DayCurveSet(2);
        QVERIFY(LoadDayCurves(m_house, DayCurveLayouts::Weather(), QStringLiteral("Grafik Wetterstation laden")));
        const DayCurveStyle temperature = DayCurveStyles::WeatherTemperature();
        // Temperatures print with a decimal comma, one decimal and two trailing spaces.
        const DayCurveTexts::DayTexts day =
                DayCurveTexts::TemperatureDay(m_house.dayStats(temperature.series(), 200, -200));
        QCOMPARE(day.minimum, QStringLiteral("Minimum 13,5 °C  "));
        QCOMPARE(day.maximum, QStringLiteral("Maximum 39,7 °C  "));
        QCOMPARE(day.mean, QStringLiteral("Tagesmittel 22,2 °C  "));
        // The axis keeps 0 as its low end while the minimum stays above 0, and rises to the
        // maximum, 39.7, once that exceeds 20.
        const ValueAxis axis = temperature.axis(m_house);
        QCOMPARE(axis.low, 0.0);
        QCOMPARE(axis.high, 39.7);

        const DayCurveStyle light = DayCurveStyles::WeatherLight();
        const CurveStats lightDay = m_house.dayStats(light.series(), 0, 0);
        QCOMPARE(light.axis(m_house).high, 77650.0);
        QCOMPARE(DayCurveTexts::LightDay(lightDay).maximum, QStringLiteral("24h-Maximum 77650 Lux  "));
        // Every sample stands for five minutes: the sum in kilolux-hours.
        QCOMPARE(DayCurveTexts::LightDay(lightDay).sum,
                 DayCurveTexts::Number(u"24h-Lichtsumme ", lightDay.sum / 12000, 0, u" KLx  "));
    }

    void failedFullLoadKeepsTheValuesButIsNotLoaded()
    {
        loadHouse1();
        // 999 goes into slot 0's word before the failing load, so slot 0 still reading 19.2 shows
        // that no value read before the failure was applied.
        ControllerImage->setSignedWord(houseCurveAddress(1), 999);
        FailingBackend failing(CurrentControllerBackend());
        // The first five accesses succeed and the sixth, the sixth hour block, fails.
        failing.okAccesses = 5;
        SetControllerBackend(&failing);
        QVERIFY(!LoadDayCurves(m_house, DayCurveLayouts::House(1), QStringLiteral("Grafik Haus 1 laden")));
        SetControllerBackend(nullptr);
        QCOMPARE(LinkError, int(TransferCancelled));
        // The failed load clears loaded() but leaves the values and the graph time of the earlier
        // load.
        QVERIFY(!m_house.loaded());
        QCOMPARE(m_house.value(0, 0), 19.2);
        QCOMPARE(m_house.graphTime(), clockAt(13, 48, 25));
    }

    // ---- Catch-up by the refresh ------------------------------------------------

    void catchUpPlan_data()
    {
        // In every row the slots start at the graph time's slot and run for the elapsed seconds /
        // 300, rounded up, wrapping after 287: 1 s gives one slot, 600 s two, 605 s three, 7199 s
        // the 24 slots 144 to 167; from 7200 s on, even a whole day, a full reload is planned; no
        // elapsed time, a clock that went back or an invalid clock plan nothing.
        QTest::addColumn<QDateTime>("graphTime");
        QTest::addColumn<QDateTime>("clock");
        QTest::addColumn<bool>("fullReload");
        QTest::addColumn<QList<int>>("ringSlots");
        QList<int> twoHours;
        for (int slot = 144; slot < 168; ++slot)
            twoHours.append(slot);
        QTest::newRow("no time passed") << clockAt(13, 48, 25) << clockAt(13, 48, 25) << false << QList<int>{};
        QTest::newRow("one second") << clockAt(13, 48, 25) << clockAt(13, 48, 26) << false << QList<int>{165};
        QTest::newRow("ten minutes") << clockAt(13, 48, 25) << clockAt(13, 58, 25) << false << QList<int>{165, 166};
        QTest::newRow("ten minutes and five seconds")
                << clockAt(13, 48, 25) << clockAt(13, 58, 30) << false << QList<int>{165, 166, 167};
        QTest::newRow("just under two hours") << clockAt(12, 0, 0) << clockAt(13, 59, 59) << false << twoHours;
        QTest::newRow("two hours") << clockAt(12, 0, 0) << clockAt(14, 0, 0) << true << QList<int>{};
        QTest::newRow("three hours") << clockAt(12, 0, 0) << clockAt(15, 0, 0) << true << QList<int>{};
        QTest::newRow("across midnight")
                << clockAt(23, 50, 0) << clockAt(0, 10, 0, DemoDay.addDays(1)) << false << QList<int>{286, 287, 0, 1};
        QTest::newRow("same time a day later") << clockAt(13, 0, 0) << clockAt(13, 0, 0, DemoDay.addDays(1)) << true
                                               << QList<int>{};
        QTest::newRow("clock went back") << clockAt(13, 48, 25) << clockAt(13, 0, 0) << false << QList<int>{};
        QTest::newRow("clock unreadable") << clockAt(13, 48, 25) << QDateTime() << false << QList<int>{};
    }
    void catchUpPlan()
    {
        QFETCH(QDateTime, graphTime);
        QFETCH(QDateTime, clock);
        QFETCH(bool, fullReload);
        QFETCH(QList<int>, ringSlots);
        const CatchUpPlan plan = PlanCatchUp(graphTime, clock);
        QCOMPARE(plan.fullReload, fullReload);
        QCOMPARE(plan.ringSlots, ringSlots);
    }

    void refreshReadsTheMissingSlots()
    {
        loadHouse1();
        const int base = houseCurveAddress(1);
        // Words 465 to 467 go into the three slots the refresh must read, so they show up as 46.5
        // to 46.7.
        for (int slot = 165; slot <= 167; ++slot)
            ControllerImage->setSignedWord(base + 2 * slot, qint16(300 + slot));
        SetDemoClock(clockAt(13, 58, 30));

        ScopedRecorder recorder;
        QVERIFY(!refresh(m_house, DayCurveLayouts::House(1)));
        // The refresh reads the clock, then each missing slot as a word, recorded with its value,
        // then the clock again.
        const QList<Access> expected{
                {'A', ControllerClockAddress(), 8},
                {'I', base + 2 * 165, 465},
                {'I', base + 2 * 166, 466},
                {'I', base + 2 * 167, 467},
                {'A', ControllerClockAddress(), 8},
        };
        QCOMPARE(recorder->accesses(), expected);
        QCOMPARE(m_house.value(0, 165), 46.5);
        QCOMPARE(m_house.value(0, 167), 46.7);
        // Slot 168, outside the plan, still holds what the full load read.
        QCOMPARE(m_house.value(0, 168), ControllerImage->word(base + 2 * 168) / 10.0);
        QCOMPARE(m_house.graphTime(), clockAt(13, 58, 30));
        QVERIFY(m_house.loaded());
    }

    void refreshAcrossMidnightReadsEveryCurveSlotBySlot()
    {
        SetDemoClock(clockAt(23, 50, 0));
        DayCurveSet weather(2);
        QVERIFY(LoadDayCurves(weather, DayCurveLayouts::Weather(), QStringLiteral("Grafik Wetterstation laden")));
        // These changes come after the load, so only the catch-up can bring them into the set.
        ControllerImage->setSignedWord(255 + 2 * 0, -12);      // -1.2 °C at 00:00
        ControllerImage->setWord(33881 + 2 * 1, 5);            // 50 lux at 00:05
        SetDemoClock(clockAt(0, 10, 0, DemoDay.addDays(1)));

        ScopedRecorder recorder;
        QVERIFY(!refresh(weather, DayCurveLayouts::Weather()));
        QList<Access> reads = recorder->accesses();
        // Four slots for each of the two curves, plus the two clock reads.
        QCOMPARE(reads.size(), 1 + 4 * 2 + 1);
        QCOMPARE(reads.takeFirst().kind, 'A');
        QCOMPARE(reads.takeLast().kind, 'A');
        QList<int> addresses;
        for (const Access &a : reads) {
            QCOMPARE(a.kind, 'I');
            addresses.append(a.address);
        }
        // The reads go slot by slot, temperature then light at each, wrapping from 287 to 0.
        const QList<int> expected{255 + 2 * 286, 33881 + 2 * 286, 255 + 2 * 287, 33881 + 2 * 287,
                                  255 + 2 * 0,   33881 + 2 * 0,   255 + 2 * 1,   33881 + 2 * 1};
        QCOMPARE(addresses, expected);
        QCOMPARE(weather.value(DayCurveLayouts::WeatherTemperature, 0), -1.2);
        QCOMPARE(weather.value(DayCurveLayouts::WeatherLight, 1), 50.0);
        QCOMPARE(weather.graphTime(), clockAt(0, 10, 0, DemoDay.addDays(1)));
    }

    void refreshOfBytesReadsOneBytePerCurve()
    {
        DayCurveSet boiler(2);
        QVERIFY(LoadDayCurves(boiler, DayCurveLayouts::Boiler(2), QStringLiteral("Grafik Heizkessel 2 laden")));
        SetDemoClock(clockAt(13, 53, 0));
        ScopedRecorder recorder;
        QVERIFY(!refresh(boiler, DayCurveLayouts::Boiler(2)));
        const QList<Access> &reads = recorder->accesses();
        // The refresh's clock, one byte read per curve at slot 165, and the second clock.
        QCOMPARE(reads.size(), 4);
        QCOMPARE(reads[1].kind, 'B');
        QCOMPARE(reads[1].address, 34655 + 288 + 165);
        QCOMPARE(reads[2].kind, 'B');
        QCOMPARE(reads[2].address, 35807 + 288 + 165);
    }

    void gapOfTwoHoursAsksForTheFullLoad_data()
    {
        QTest::addColumn<QDateTime>("clock");
        QTest::addColumn<bool>("fullReload");
        // From 13:48:25 these clocks are 7199 and 7200 seconds later.
        QTest::newRow("just under two hours") << clockAt(15, 48, 24) << false;
        QTest::newRow("two hours") << clockAt(15, 48, 25) << true;
    }
    void gapOfTwoHoursAsksForTheFullLoad()
    {
        QFETCH(QDateTime, clock);
        QFETCH(bool, fullReload);
        loadHouse1();
        SetDemoClock(clock);
        ScopedRecorder recorder;
        QCOMPARE(refresh(m_house, DayCurveLayouts::House(1)), fullReload);
        if (fullReload) {
            // Only the refresh's own clock: no slot, no second clock.
            QCOMPARE(recorder->accesses().size(), 1);
            // The graph time stays put until the full load runs.
            QCOMPARE(m_house.graphTime(), clockAt(13, 48, 25));
        } else {
            // The clock, 24 word reads from slot 165 on, and the second clock.
            QCOMPARE(recorder->accesses().size(), 1 + 24 + 1);
            QCOMPARE(m_house.graphTime(), clock);
        }
    }

    void failedRefreshCommitsNoSlot_data()
    {
        QTest::addColumn<int>("okAccesses");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QDateTime>("clock");
        // okAccesses counts the accesses that succeed before the first failure: 0 fails the first
        // clock, 2 lets the clock and slot 165 through, 4 fails only the second clock; with 100
        // nothing fails and the cancel alone stops the refresh.
        QTest::newRow("the refresh's clock fails") << 0 << false << clockAt(13, 58, 30);
        QTest::newRow("the second slot fails") << 2 << false << clockAt(13, 58, 30);
        QTest::newRow("the second clock fails") << 4 << false << clockAt(13, 58, 30);
        QTest::newRow("cancelled after every read") << 100 << true << clockAt(13, 58, 30);
        // Cancelled with a three-hour gap, the refresh does not ask for the full load either.
        QTest::newRow("cancelled with a gap of three hours") << 100 << true << clockAt(16, 48, 25);
    }
    void failedRefreshCommitsNoSlot()
    {
        QFETCH(int, okAccesses);
        QFETCH(bool, cancel);
        QFETCH(QDateTime, clock);
        loadHouse1();
        // A copy taken before the refresh, compared slot by slot afterwards.
        const DayCurveSet before = m_house;
        const int base = houseCurveAddress(1);
        for (int slot = 165; slot <= 167; ++slot)
            ControllerImage->setSignedWord(base + 2 * slot, 555);
        SetDemoClock(clock);

        FailingBackend failing(CurrentControllerBackend());
        failing.okAccesses = okAccesses;
        SetControllerBackend(&failing);
        const bool reload = refresh(m_house, DayCurveLayouts::House(1), cancel);
        SetControllerBackend(nullptr);

        // In every row the link ends up failed, no full load is asked for, and graph time, loaded
        // state and all 288 values stay as they were.
        QVERIFY(LinkFailed());
        QVERIFY(!reload);
        QCOMPARE(m_house.graphTime(), before.graphTime());
        QVERIFY(m_house.loaded());
        for (int slot = 0; slot < DaySlots; ++slot)
            QCOMPARE(m_house.value(0, slot), before.value(0, slot));
    }

    void notLoadedCurvesAreNotCaughtUp()
    {
        DayCurveSet set(1);
        ScopedRecorder recorder;
        QVERIFY(!refresh(set, DayCurveLayouts::House(1)));
        // A set that was never loaded reads only the refresh's clock and catches up nothing.
        QCOMPARE(recorder->accesses().size(), 1); // the refresh's own clock only

        loadHouse1();
        // forget drops loaded() and the graph time but keeps the values.
        m_house.forget(); // a new window
        QVERIFY(!m_house.loaded());
        QVERIFY(!m_house.graphTime().isValid());
        QCOMPARE(m_house.value(0, 0), 19.2);
        recorder->clear();
        QVERIFY(!refresh(m_house, DayCurveLayouts::House(1)));
        QCOMPARE(recorder->accesses().size(), 1);
    }

    // The observer (the program's history) hears of every commit that held,
    // with the layout and the set at its new graph time, and of nothing else.
    void observerHearsOfEveryCommit()
    {
        QList<QDateTime> heard;
        SetDayCurveObserver([&heard](const DayCurveLayout &layout, const DayCurveSet &set) {
            // Only commits of house 1's loaded set are noted, so other layouts cannot disturb the
            // list.
            if (layout.size() == 1 && layout[0].address == houseCurveAddress(1) && set.loaded())
                heard.append(set.graphTime());
        });
        loadHouse1();
        // The full load that held is heard once, with its graph time.
        QCOMPARE(heard, QList<QDateTime>{clockAt(13, 48, 25)});

        SetDemoClock(clockAt(13, 58, 30));
        QVERIFY(!refresh(m_house, DayCurveLayouts::House(1)));
        QCOMPARE(heard.size(), 2);
        QCOMPARE(heard.last(), clockAt(13, 58, 30));

        SetDemoClock(clockAt(14, 0, 0));
        // A cancelled refresh is not heard and leaves the graph time at 13:58:30.
        QVERIFY(!refresh(m_house, DayCurveLayouts::House(1), true)); // cancelled
        SetDemoClock(clockAt(17, 0, 0));
        // 17:00 is over two hours after 13:58:30, so the refresh asks for the full load and
        // commits nothing.
        QVERIFY(refresh(m_house, DayCurveLayouts::House(1))); // two hours behind: the full load follows
        FailingBackend failing(CurrentControllerBackend());
        failing.okAccesses = 5;
        SetControllerBackend(&failing);
        // A failed full load is not heard either.
        QVERIFY(!LoadDayCurves(m_house, DayCurveLayouts::House(1), QStringLiteral("Grafik Haus 1 laden")));
        SetControllerBackend(nullptr);
        DayCurveSet notLoaded(1);
        LinkError = 0;
        // Nor is the refresh of a set that was never loaded.
        QVERIFY(!refresh(notLoaded, DayCurveLayouts::House(1)));
        // Only the full load and the first refresh were heard.
        QCOMPARE(heard.size(), 2);
    }

    // ---- Statistics, axis, texts -------------------------------------------------

    void valueAxis_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        // The house axis spans at least 0 to 20 °C and stretches to a lower minimum or a higher
        // maximum; light spans at least 0 to 20000 lux; the boiler axis stays 0 to 100 whatever
        // the values.
        QTest::newRow("inside 0..20 °C") << "house" << 4.0 << 18.0 << 0.0 << 20.0;
        QTest::newRow("frost") << "house" << -3.5 << 18.0 << -3.5 << 20.0;
        QTest::newRow("frost and heat") << "house" << -3.5 << 26.0 << -3.5 << 26.0;
        QTest::newRow("minimum -5.3 °C") << "house" << -5.3 << 12.0 << -5.3 << 20.0;
        QTest::newRow("dim light") << "light" << 0.0 << 15000.0 << 0.0 << 20000.0;
        QTest::newRow("bright light") << "light" << 0.0 << 77650.0 << 0.0 << 77650.0;
        QTest::newRow("boiler, fixed") << "boiler" << -10.0 << 120.0 << 0.0 << 100.0;
    }
    void valueAxis()
    {
        QFETCH(QString, style);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, low);
        QFETCH(double, high);
        const DayCurveSet set = loadedSet(
                2,
                [&](int, int slot) { return slot == 20 ? minimum : slot == 200 ? maximum : (minimum + maximum) / 2; },
                clockAt(13, 48, 25));
        const ValueAxis axis = styleNamed(style).axis(set);
        QCOMPARE(axis.low, low);
        QCOMPARE(axis.high, high);
    }

    void valueToRow()
    {
        // y is (high - value) × H / (high - low) with H the picture height less one, rounded half
        // to even: 0 °C on -3.5..20 gives 20 × 136 / 23.5 = 115.74, row 116; values off the axis
        // are not clamped.
        const ValueAxis house{-3.5, 20};
        QCOMPARE(house.y(-3.5, 136), 136);
        QCOMPARE(house.y(20, 136), 0);
        QCOMPARE(house.y(0, 136), 116); // 115.74
        QCOMPARE(house.y(30, 136), -58); // a grid line above the picture
        const ValueAxis boiler{0, 100};
        QCOMPARE(boiler.y(50, 112), 56);
        QCOMPARE(boiler.y(25, 112), 84);
        QCOMPARE(boiler.y(12.5, 112), 98);   // 98.0
        QCOMPARE(boiler.y(62.5, 113), 42);   // 42.375
        QCOMPARE((ValueAxis{0, 4}).y(1, 2), 2); // 1.5 rounds to even
        QCOMPARE((ValueAxis{0, 4}).y(3, 2), 0); // 0.5 rounds to even
    }

    void statistics()
    {
        // Series s holds s × 100 + slot % 10, so series 0 repeats 0 to 9 around the day.
        const DayCurveSet set = loadedSet(3, [](int s, int slot) { return s * 100.0 + slot % 10; }, clockAt(12, 0, 0));
        const CurveStats day = set.dayStats({0}, 200, -200);
        QCOMPARE(day.minimum, 0.0);
        QCOMPARE(day.maximum, 9.0);
        QCOMPARE(day.count, 288);
        // 280 slots form 28 runs of 0 to 9 summing 45 each, and slots 280 to 287 add 0 to 7.
        QCOMPARE(day.mean(), (28 * 45.0 + 0 + 1 + 2 + 3 + 4 + 5 + 6 + 7) / 288);
        // The mean is 20 / 5 = 4 and the spread, maximum less minimum, is 9 - 0.
        const CurveStats range = set.stats(0, 8, 12, 1000, -1000); // 8, 9, 0, 1, 2
        QCOMPARE(range.count, 5);
        QCOMPARE(range.minimum, 0.0);
        QCOMPARE(range.maximum, 9.0);
        QCOMPARE(range.mean(), 4.0);
        QCOMPARE(range.spread(), 9.0);
        // Several series pool their samples: slot 0 of series 1 and 2 gives 100 and 200, count 2,
        // mean 150.
        const CurveStats two = set.stats({1, 2}, 0, 0, 999, -999);
        QCOMPARE(two.count, 2);
        QCOMPARE(two.mean(), 150.0);
        // Nothing to count: the start values, and the mean of nothing is 0.
        const CurveStats none = set.stats(QList<int>{}, 0, 287, 999, -999);
        QCOMPARE(none.minimum, 999.0);
        QCOMPARE(none.maximum, -999.0);
        QCOMPARE(none.mean(), 0.0);
        const DayCurveTexts::DayTexts buffer = DayCurveTexts::BufferDay(none);
        // Buffer texts lead with two spaces and print whole degrees.
        QCOMPARE(buffer.minimum, QStringLiteral("  Minimum 999 °C"));
        QCOMPARE(buffer.maximum, QStringLiteral("  Maximum -999 °C"));
        QCOMPARE(buffer.mean, QStringLiteral("  Mittel 0 °C"));
    }

    void copySeriesForAMissingSensor()
    {
        DayCurveSet set = loadedSet(12, [](int s, int) { return double(s); }, clockAt(12, 0, 0));
        // The first argument is the source series, the second the one overwritten.
        set.copySeries(2, 0); // T1 absent: T1 shows T3
        QCOMPARE(set.value(0, 100), 2.0);
        QCOMPARE(set.value(2, 100), 2.0);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        using namespace DayCurveTexts;
        // Slot s is s × 5 minutes after midnight, so 165 reads 13:45 and 287 reads 23:55.
        QTest::newRow("first slot") << SlotTime(0) << "00:00";
        QTest::newRow("last slot") << SlotTime(287) << "23:55";
        QTest::newRow("temperature read-out") << TemperatureAt(19.2, 165) << "19,2 °C  um  13:45  ";
        QTest::newRow("light read-out") << LightAt(77650, 129) << "77650 Lux  um  10:45  ";
        // Buffer slots are five minutes too: 12 is 01:00.
        QTest::newRow("buffer time") << BufferTimeAt(12) << "um 01:00 Uhr  ";
        // Buffer values drop the decimals: 71.3 prints as 71.
        QTest::newRow("buffer value") << BufferValueAt(71.3) << "71 °C  ";
        // 22.25 is exact in binary, so these rows test true halves, which Number rounds away from
        // zero.
        QTest::newRow("half rounds away from zero") << Number(u"Mittel ", 22.25, 1, u" °C  ") << "Mittel 22,3 °C  ";
        QTest::newRow("negative half too") << Number(u"Mittel ", -22.25, 1, u" °C  ") << "Mittel -22,3 °C  ";
        // CurveStats holds minimum, maximum, sum and count: 43.5 / 3 gives the mean 14.5, and the
        // spread is 18.0 - (-3.5) = 21.5.
        const CurveStats range{-3.5, 18.0, 14.5 * 3, 3};
        QTest::newRow("range minimum") << TemperatureRange(range).minimum << "Minimum -3,5 °C  ";
        QTest::newRow("range maximum") << TemperatureRange(range).maximum << "Maximum 18,0 °C  ";
        QTest::newRow("range mean") << TemperatureRange(range).mean << "Mittel 14,5 °C  ";
        QTest::newRow("range spread") << TemperatureRange(range).last << "Schwankung 21,5 °C  ";
        // The light sum prints as sum / 12000 kilolux: 288000 / 12000 = 24; the mean is 288000 /
        // 12 = 24000.
        const CurveStats light{1000, 60000, 288000, 12};
        QTest::newRow("light minimum") << LightRange(light).minimum << "Minimum 1000 Lux  ";
        QTest::newRow("light mean") << LightRange(light).mean << "Mittel 24000 Lux  ";
        QTest::newRow("light sum") << LightRange(light).last << "Summe 24 kLx  ";
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // ---- The picture -------------------------------------------------------------

    void lineBreaksAtTheCurrentSlot_data()
    {
        QTest::addColumn<QDateTime>("graphTime");
        QTest::addColumn<QList<int>>("missing"); // segments i-1 -> i not drawn
        // No segment leads into or out of the slot nearest the graph time: at 13:48:25 that is
        // 166, so segments to 166 and 167 are missing; at 23:59:59 it is slot 0, whose only
        // segment leads to 1; at 23:55 it is 287, whose only segment comes from 286.
        QTest::newRow("demo clock") << clockAt(13, 48, 25) << QList<int>{166, 167};
        QTest::newRow("14:02") << clockAt(14, 2, 0) << QList<int>{168, 169};
        QTest::newRow("23:59:59 wraps to slot 0") << clockAt(23, 59, 59) << QList<int>{1};
        QTest::newRow("23:55") << clockAt(23, 55, 0) << QList<int>{287};
    }
    void lineBreaksAtTheCurrentSlot()
    {
        QFETCH(QDateTime, graphTime);
        QFETCH(QList<int>, missing);
        // A steady slope, three columns per slot (W = 864).
        const DayCurveSet set = loadedSet(1, [](int, int slot) { return 2.0 + slot / 20.0; }, graphTime);
        // GraphGrid is a global option, set here so the picture does not depend on an earlier
        // test.
        GraphGrid = false;
        DayCurveView view;
        showCurves(view, &set, DayCurveStyles::HouseTemperature(), {865, 137});
        view.redraw();
        const QImage picture = view.grab().toImage();
        QCOMPARE(picture.size(), QSize(865, 137));

        for (int i = 1; i < DaySlots; ++i) {
            // With three columns per slot, SlotX(i) is 3i, so column 3i - 1 lies strictly inside
            // the segment from 3i - 3.
            const int x = SlotX(i, 864) - 1; // a column inside segment i-1 -> i
            QCOMPARE(SlotX(i - 1, 864), x - 2);
            if (missing.contains(i))
                QVERIFY2(redInColumn(picture, x) == 0, qPrintable(QStringLiteral("segment to %1 drawn").arg(i)));
            else
                QVERIFY2(redInColumn(picture, x) > 0, qPrintable(QStringLiteral("segment to %1 missing").arg(i)));
        }
        // The black line at the graph time.
        const int marker = TimeX(SecondOfDay(graphTime), 864);
        // The marker fills every one of the 137 rows of its column.
        QCOMPARE(countColour(picture, Qt::black, QRect(marker, 0, 1, 137)), 137);
    }

    // A screen reader hears what a graph shows: its day's minimum, maximum
    // and mean, and the values under the pointer, each curve by its name.
    void graphDescription_data()
    {
        QTest::addColumn<int>("graph");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("pointed");
        // The text gives the graph time's hour and minute and the day's minimum, maximum and mean
        // over all drawn curves; the pointer read-out is appended after it.
        QTest::newRow("house") << 0 << "24 Stunden bis 13:48. Minimum 10,0 °C, Maximum 20,0 °C, Mittel 15,0 °C."
                               << " Unter dem Zeiger um 08:20: 10,0 °C.";
        QTest::newRow("boiler") << 1 << "24 Stunden bis 13:48. Minimum 10,0 °C, Maximum 30,0 °C, Mittel 20,0 °C."
                                << " Unter dem Zeiger um 08:20: Vorlauf 10,0 °C, Rücklauf 20,0 °C.";
        QTest::newRow("light") << 2 << "24 Stunden bis 13:48. Minimum 10 Lux, Maximum 20 Lux, Mittel 15 Lux."
                               << " Unter dem Zeiger um 08:20: 10 Lux.";
    }
    void graphDescription()
    {
        QFETCH(int, graph);
        QFETCH(QString, day);
        QFETCH(QString, pointed);
        const DayCurveStyle styles[] = {DayCurveStyles::HouseTemperature(), DayCurveStyles::Boiler(true, true),
                                        DayCurveStyles::WeatherLight()};
        const DayCurveStyle &style = styles[graph];
        // The first half of the day low, the second high; the second drawn curve 10 higher.
        const QList<int> series = style.series();
        // The set needs the highest series index the style draws, plus one.
        const int count = *std::max_element(series.cbegin(), series.cend()) + 1;
        // The first drawn curve holds 10 before slot 144 and 20 after, the second 10 more, so the
        // boiler's day spans 10 to 30 with mean 20.
        const DayCurveSet set = loadedSet(
                count,
                [&series](int s, int slot) { return 10.0 * (series.indexOf(s) + 1) + (slot < 144 ? 0.0 : 10.0); },
                clockAt(13, 48, 25));
        DayCurveView view;
        showCurves(view, &set, style, {865, 137});
        view.redraw();
        QCOMPARE(view.accessibleDescription(), day);
        // x = 300 gives 300 × 288 / 865 = 99.88, slot 100, which is 08:20 in the low half.
        sendMouse(view, QEvent::MouseMove, 300, Qt::NoButton); // slot 100
        QCOMPARE(view.accessibleDescription(), day + pointed);
        // A redraw drops the pointer read-out again.
        view.redraw();
        QCOMPARE(view.accessibleDescription(), day);

        const DayCurveSet unloaded(count);
        view.setCurves(&unloaded);
        view.redraw();
        // A set that was never loaded is described only as not loaded.
        QCOMPARE(view.accessibleDescription(), QStringLiteral("Nicht geladen."));
    }

    void gridFollowsTheOption_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("grid on") << true;
        QTest::newRow("grid off") << false;
    }
    void gridFollowsTheOption()
    {
        QFETCH(bool, grid);
        loadHouse1();
        GraphGrid = grid;
        DayCurveView view;
        showCurves(view, &m_house, DayCurveStyles::HouseTemperature(), {505, 137});
        view.redraw();
        const QImage picture = view.grab().toImage();
        const QColor background = SystemWindowColor();

        // Hour lines are dotted: grey and background alternate down a column.
        const int noon = HourX(12, 504);
        // The noon line is column HourX(12, 504) = 252.
        const int greyAtNoon = countColour(picture, Grey, QRect(noon, 0, 1, 137));
        const ValueAxis axis = DayCurveStyles::HouseTemperature().axis(m_house);
        QCOMPARE(axis.high, 43.6);
        // On the axis 0 to 43.6 the 10 °C line falls at (43.6 - 10) × 136 / 43.6 = 104.8, row 105.
        const int row10 = axis.y(10, 136);
        const int greyAlong10 = countColour(picture, Grey, QRect(0, row10, 505, 1));
        // The label "10°C" stands two pixels above its line, from x = 2.
        const int textHeight = QFontMetrics(view.font()).height();
        // The label box is 40 pixels wide and one text line high, ending two rows above the line.
        const int greyInLabel = countColour(picture, Grey, QRect(2, row10 - textHeight - 2, 40, textHeight));
        if (grid) {
            // Dotted lines mix grey and background, so each is checked for more than 20 pixels of
            // both.
            QVERIFY(greyAtNoon > 20);
            QVERIFY(countColour(picture, background, QRect(noon, 0, 1, 137)) > 20);
            QVERIFY(greyAlong10 > 100);
            QVERIFY(greyInLabel > 5);
        } else {
            // Without the grid not one grey pixel is painted, labels included.
            QCOMPARE(countColour(picture, Grey), 0);
        }
    }

    void demoHouseCurvePicture()
    {
        loadHouse1();
        DayCurveView view;
        showCurves(view, &m_house, DayCurveStyles::HouseTemperature(), {505, 137});
        view.redraw();
        const QImage picture = view.grab().toImage();

        // The red line touches its lowest row at 04:10 and the top row at 10:45.
        const ValueAxis axis = DayCurveStyles::HouseTemperature().axis(m_house);
        QCOMPARE(axis.low, 0.0);
        QCOMPARE(axis.high, 43.6);
        // 15.3 lies at (43.6 - 15.3) × 136 / 43.6 = 88.28, row 88, reached at SlotX(50, 504) =
        // 87.5, rounded to 88; the maximum reaches row 0 at SlotX(129, 504) = 226.
        const int lowest = axis.y(15.3, 136);
        QCOMPARE(picture.pixelColor(SlotX(50, 504), lowest), Red);
        QCOMPARE(countColour(picture, Red, QRect(0, lowest + 1, 505, 137 - lowest - 1)), 0);
        QCOMPARE(picture.pixelColor(SlotX(129, 504), 0), Red);
        // Left of slot 120, column 210, the curve stays below the top row.
        QCOMPARE(countColour(picture, Red, QRect(0, 0, SlotX(120, 504), 1)), 0);
        // The break at slot 166: nothing red between slots 166 and 167.
        QCOMPARE(redInColumn(picture, SlotX(166, 504) + 1), 0);

        // Pictures are saved only when a picture folder is set: once plain and once with a band
        // dragged from 120 to 260.
        if (const QString dir = PictureFolder(); !dir.isEmpty()) {
            QVERIFY(picture.save(dir + "/tageskurve-haus1.png"));
            drag(view, 120, 260);
            QVERIFY(view.grab().save(dir + "/tageskurve-haus1-auswahl.png"));
        }
    }

    // ---- The mouse -------------------------------------------------------------------

    void bandInNotXorRestoresThePicture()
    {
        loadHouse1();
        DayCurveView view;
        showCurves(view, &m_house, DayCurveStyles::HouseTemperature(), {505, 137});
        view.redraw();
        // The picture before any band, compared against after each pair of toggles.
        const QImage clean = view.grab().toImage();
        const QColor background = SystemWindowColor();

        sendMouse(view, QEvent::MouseButtonPress, 100);
        sendMouse(view, QEvent::MouseMove, 200);
        // While the button is held, the band runs from the press column to the latest move.
        QVERIFY(view.selecting());
        QCOMPARE(view.bandStart(), 100);
        QCOMPARE(view.bandEnd(), 200);
        QImage banded = view.grab().toImage();
        QVERIFY(banded != clean);
        // On the window colour the outline shows green (white not-xor green).
        for (const QPoint p : {QPoint(150, 0), QPoint(150, 136)}) {
            // Only points on the window colour are checked, since elsewhere the not-xor result
            // depends on the pixel beneath.
            if (clean.pixelColor(p) == background)
                QCOMPARE(banded.pixelColor(p), Green);
        }
        // Inside the band the picture is untouched.
        QCOMPARE(banded.copy(101, 1, 99, 135), clean.copy(101, 1, 99, 135));

        // Dragging back narrows the band; drawing it once more removes it.
        sendMouse(view, QEvent::MouseMove, 150);
        // Toggling the band the view holds after the move, 100 to 150, restores the clean picture;
        // the second toggle puts it back.
        view.toggleBand(100, 150);
        QCOMPARE(view.grab().toImage(), clean);
        view.toggleBand(100, 150);

        // Releasing keeps the band; the next press erases it and starts a new one.
        sendMouse(view, QEvent::MouseButtonRelease, 150, Qt::NoButton);
        QVERIFY(!view.selecting());
        QVERIFY(view.grab().toImage() != clean);
        // The new press erases the old band and draws a one-column band at 300, which one toggle
        // removes again.
        sendMouse(view, QEvent::MouseButtonPress, 300);
        view.toggleBand(300, 300);
        QCOMPARE(view.grab().toImage(), clean);
        view.toggleBand(300, 300);

        // A redraw forgets the band.
        view.redraw();
        // A redraw resets both band ends to -1.
        QCOMPARE(view.bandStart(), -1);
        QCOMPARE(view.bandEnd(), -1);
        QCOMPARE(view.grab().toImage(), clean);
    }

    void selection_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("first"); // -1: no statistics
        QTest::addColumn<int>("last");
        // SlotAtX at width 505 gives x × 288 / 505: 100, 102 and 104 map to 57, 58 and 59, and a
        // selection needs three slots to finish with statistics; 400 maps to 228, 30 to 17, drags
        // past either edge clamp to 0 or 287, and a drag to the left still gives first before
        // last.
        QTest::newRow("click") << "house" << 100 << 100 << -1 << -1;
        QTest::newRow("two slots") << "house" << 100 << 102 << -1 << -1;      // 57..58
        QTest::newRow("three slots") << "house" << 100 << 104 << 57 << 59;
        QTest::newRow("dragged to the left") << "house" << 104 << 100 << 57 << 59;
        QTest::newRow("whole picture") << "house" << 0 << 504 << 0 << 287;
        QTest::newRow("beyond the right edge") << "house" << 400 << 900 << 228 << 287;
        QTest::newRow("beyond the left edge") << "house" << 100 << -300 << 0 << 57;
        QTest::newRow("boiler cursor beyond the right edge") << "boiler" << 400 << 2000 << 228 << 287;
        QTest::newRow("boiler cursor beyond the left edge") << "boiler" << 30 << -2000 << 0 << 17;
    }
    void selection()
    {
        QFETCH(QString, style);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, first);
        QFETCH(int, last);
        // Two series 10 apart, cycling in steps of 0.5 every 7 slots, so minimum, maximum and mean
        // change with the range.
        const DayCurveSet set = loadedSet(2, [](int s, int slot) { return 10.0 * s + (slot % 7) * 0.5; }, clockAt(13, 48, 25));
        const DayCurveStyle curveStyle = styleNamed(style);
        DayCurveView view;
        showCurves(view, &set, curveStyle, {505, 113});
        view.redraw();
        QSignalSpy started(&view, &DayCurveView::selectionStarted);
        QSignalSpy finished(&view, &DayCurveView::selectionFinished);
        QSignalSpy pointed(&view, &DayCurveView::pointed);

        // The drag starts one selection and reports the slot under the release point once.
        drag(view, from, to);
        QCOMPARE(started.size(), 1);
        QCOMPARE(pointed.size(), 1);
        QCOMPARE(pointed.first().first().toInt(), SlotAtX(to, 505));
        if (first < 0) {
            QCOMPARE(finished.size(), 0);
            return;
        }
        QCOMPARE(finished.size(), 1);
        const auto selection = finished.first().first().value<DayCurveView::Selection>();
        QCOMPARE(selection.first, first);
        QCOMPARE(selection.last, last);
        // Statistics come one per drawn line, in the style's series order.
        QCOMPARE(selection.series, curveStyle.series());
        QCOMPARE(selection.stats.size(), curveStyle.lines.size());
        for (qsizetype i = 0; i < selection.stats.size(); ++i) {
            const int s = selection.series[i];
            // Expected values computed directly, with 1000 and -1000 as starting minimum and
            // maximum.
            double minimum = 1000, maximum = -1000, sum = 0;
            for (int slot = first; slot <= last; ++slot) {
                minimum = std::min(minimum, set.value(s, slot));
                maximum = std::max(maximum, set.value(s, slot));
                sum += set.value(s, slot);
            }
            QCOMPARE(selection.stats[i].minimum, minimum);
            QCOMPARE(selection.stats[i].maximum, maximum);
            QCOMPARE(selection.stats[i].count, last - first + 1);
            QCOMPARE(selection.stats[i].mean(), sum / (last - first + 1));
        }
    }

    void readOutWhileMovingOutsideThePicture()
    {
        const DayCurveSet set = loadedSet(12, [](int, int slot) { return double(slot); }, clockAt(13, 48, 25));
        DayCurveView view;
        // Five of eight layers are shown; the set holds twelve series, as many as the buffer
        // layout reads.
        showCurves(view, &set, DayCurveStyles::BufferLayers({true, true, true, true, true, false, false, false}), {505, 217});
        view.redraw();
        const QImage clean = view.grab().toImage();
        QSignalSpy pointed(&view, &DayCurveView::pointed);
        QSignalSpy started(&view, &DayCurveView::selectionStarted);
        QSignalSpy finished(&view, &DayCurveView::selectionFinished);

        // Moves without a button still report the slot, clamped at both edges: 250 gives 142.57,
        // slot 143; -40 gives 0; 900 gives 287.
        sendMouse(view, QEvent::MouseMove, 250, Qt::NoButton);
        sendMouse(view, QEvent::MouseMove, -40, Qt::NoButton);
        sendMouse(view, QEvent::MouseMove, 900, Qt::NoButton);
        QCOMPARE(pointed.size(), 3);
        QCOMPARE(pointed[0].first().toInt(), 143);
        QCOMPARE(pointed[1].first().toInt(), 0);
        QCOMPARE(pointed[2].first().toInt(), 287);

        // The buffer's graphs only read out: no band, no statistics.
        drag(view, 100, 300);
        QCOMPARE(started.size(), 0);
        QCOMPARE(finished.size(), 0);
        // No band is drawn either: the picture stays identical.
        QCOMPARE(view.grab().toImage(), clean);
    }

    void mouseDoesNothingBeforeTheLoad()
    {
        DayCurveSet set(1);
        DayCurveView view;
        showCurves(view, &set, DayCurveStyles::HouseTemperature(), {505, 137});
        view.redraw();
        QSignalSpy pointed(&view, &DayCurveView::pointed);
        QSignalSpy started(&view, &DayCurveView::selectionStarted);
        // Before a load the view emits nothing and starts no band.
        drag(view, 100, 300);
        QCOMPARE(pointed.size(), 0);
        QCOMPARE(started.size(), 0);
        QCOMPARE(view.bandStart(), -1);
    }

    void boilerDrawsSupplyAndReturn()
    {
        // Flat supply 80 and return 60: rows (100 - 80) × 112 / 100 = 22.4, row 22, and 44.8, row
        // 45.
        const DayCurveSet set = loadedSet(2, [](int s, int) { return s == 0 ? 80.0 : 60.0; }, clockAt(13, 48, 25));
        GraphGrid = true;
        DayCurveView view;
        showCurves(view, &set, DayCurveStyles::Boiler(true, true), {505, 113});
        view.redraw();
        const QImage picture = view.grab().toImage();
        const ValueAxis axis{0, 100};
        // Over 400 of the 505 columns in each row, so the check holds with the grid on.
        QVERIFY(countColour(picture, Red, QRect(0, axis.y(80, 112), 505, 1)) > 400);
        QVERIFY(countColour(picture, Blue, QRect(0, axis.y(60, 112), 505, 1)) > 400);

        // With the first flag false the red supply line is gone.
        view.setCurveStyle(DayCurveStyles::Boiler(false, true));
        view.redraw();
        QCOMPARE(countColour(view.grab().toImage(), Red), 0);
    }
};

QTEST_MAIN(TestDayCurve)
#include "tst_daycurve.moc"
