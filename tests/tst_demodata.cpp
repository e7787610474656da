// The demo controller's memory picture, read back through the primitives as
// the windows read it.
#include "ControllerAccess.h"
#include "ControllerImage.h"
#include "DemoValues.h"
#include "EditUnit.h"
#include "VarUnit.h"

#include <QLocale>
#include <QTest>

#include <numeric>

namespace {

QList<int> curve(int address)
{
    QList<int> values;
    for (int slot = 0; slot < 288; ++slot)
        values.append(qint16(ReadWord(address + 2 * slot)));
    return values;
}

// Slot of the unique extreme, or -1 when it is not unique.
int uniqueSlotOf(const QList<int> &values, int extreme)
{
    return values.count(extreme) == 1 ? int(values.indexOf(extreme)) : -1;
}

} // namespace

class TestDemoData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        DemoMode = true;
        AllocateControllerImage();
        LoadDemoDataSet();
        ConfigureController();
    }
    void cleanupTestCase() { ReleaseControllerImage(); }

    void tellingValues_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<char>("width");
        QTest::addColumn<int>("value");
        QTest::newRow("outside temperature") << 0 << 'W' << 320;
        QTest::newRow("temperature sum") << 2 << 'W' << 47;
        QTest::newRow("house 1 temperature") << 1024 << 'W' << 326;
        QTest::newRow("house 2 temperature") << 2048 << 'W' << 327;
        QTest::newRow("house 3 temperature") << 3072 << 'W' << 327;
        QTest::newRow("house 4 temperature") << 4096 << 'W' << 337;
        QTest::newRow("floor area house 1") << 1024 + 83 << 'W' << 1000;
        QTest::newRow("surface area house 4") << 4096 + 85 << 'W' << 1200;
        QTest::newRow("K value house 2") << 2048 + 87 << 'W' << 75;
        QTest::newRow("humidity house 1") << 1024 + 880 << 'B' << 50;
        QTest::newRow("current light") << 0x8252 << 'W' << 2793;
        QTest::newRow("load byte") << 0x810D << 'B' << 5;
        QTest::newRow("alarm command") << 0xF56D << 'B' << 0;
        QTest::newRow("newest alarm slot") << 0xF56E << 'B' << 50;
        QTest::newRow("acknowledged slot") << 0xF56F << 'B' << 50;
        QTest::newRow("bell hours") << 0xF972 << 'B' << 0;
        QTest::newRow("bell minutes") << 0xF973 << 'B' << 0;
    }
    void tellingValues()
    {
        QFETCH(int, address);
        QFETCH(char, width);
        QFETCH(int, value);
        QCOMPARE(width == 'W' ? ReadWord(address) : ReadByte(address), value);
    }

    void tellingValuesLieWhereTheTableSays()
    {
        QCOMPARE(ReadWord(BlockAddress(43, 1)), 326);
        QCOMPARE(ReadWord(BlockAddress(119, 3)), 1000);
        QCOMPARE(ReadByte(BlockAddress(256, 1)), 50);
        QCOMPARE(ReadWord(VarAddress(27)), 2793);
        QCOMPARE(ReadByte(VarAddress(LoadAddressEntry)) * 100 / 15, 33);
    }

    void clockStandsStill()
    {
        const QDateTime expected(QDate(2008, 6, 20), QTime(13, 48, 25));
        QCOMPARE(ReadControllerClock(), expected);
        QCOMPARE(ReadControllerClock(), expected);
    }

    void sunriseAndSunset()
    {
        QCOMPARE(PackedTimeToDateTime(ReadLong(0x8699)), QTime(4, 53, 20));
        QCOMPARE(PackedTimeToDateTime(ReadLong(0x869D)), QTime(22, 8, 50));
    }

    void outsideTemperatureCurve()
    {
        const QList<int> v = curve(BlockAddress(54, 0));
        QCOMPARE(BlockAddress(54, 0), 0x00FF);
        QCOMPARE(v[0], 165);
        QCOMPARE(uniqueSlotOf(v, *std::min_element(v.begin(), v.end())), 51);
        QCOMPARE(v[51], 135);
        QCOMPARE(uniqueSlotOf(v, *std::max_element(v.begin(), v.end())), 130);
        QCOMPARE(v[130], 397);
        const double mean = std::accumulate(v.begin(), v.end(), 0.0) / v.size() / 10.0;
        QCOMPARE(FormatReal(mean, 1), QStringLiteral("22,2"));
    }

    void houseTemperatureCurves()
    {
        for (int h = 1; h <= 4; ++h) {
            const QList<int> v = curve(BlockAddress(54, h));
            QVERIFY(qAbs(v[0] - 192) <= 1);
            const int minimum = *std::min_element(v.begin(), v.end());
            const int maximum = *std::max_element(v.begin(), v.end());
            QVERIFY2(minimum >= 153 && minimum <= 155, qPrintable(QString::number(minimum)));
            QVERIFY(qAbs(uniqueSlotOf(v, minimum) - 50) <= 1); // near 04:10
            QVERIFY2(maximum >= 436 && maximum <= 440, qPrintable(QString::number(maximum)));
            QCOMPARE(uniqueSlotOf(v, maximum), 129);           // 10:45
        }
    }

    void lightCurve()
    {
        const QList<int> v = curve(0x8459);
        QCOMPARE(VarAddress(28), 0x8459);
        for (int slot = 0; slot < 288; ++slot) {
            if (slot <= 55 || slot > 267)
                QCOMPARE(v[slot], 0);
            else
                QVERIFY2(v[slot] > 0, qPrintable(QString::number(slot)));
        }
        QCOMPARE(uniqueSlotOf(v, *std::max_element(v.begin(), v.end())), 129);
        QCOMPARE(v[129], 7765);
    }

    void alarmRing()
    {
        // Oldest message in slot 2 (10:45), newest in slot 1 (house 4, 11:41).
        QTime previous;
        for (int age = 0; age < 16; ++age) {
            const int slot = (2 + age) % 16;
            const int address = VarAddress(439) + 64 * slot;
            const QString text = ReadString(address);
            const QString house = QStringLiteral("Haus %1").arg(age % 4 + 1);
            QCOMPARE(text, house + QString(16 - house.size(), u' ') + QChar(13) + QStringLiteral("Übertemperatur"));
            BlockBuffer stamp;
            ReadBlock(address + int(ToControllerText(text).size()) + 1, 8, stamp);
            QCOMPARE(QDate(2000 + stamp[6], stamp[5], stamp[4]), QDate(2008, 6, 20));
            QCOMPARE(stamp[3], quint8(0));
            QCOMPARE(stamp[7], quint8(5));
            const QTime time(stamp[2], stamp[1], stamp[0]);
            QVERIFY(time.isValid());
            if (age == 0)
                QCOMPARE(time.toString(u"hh:mm"), QStringLiteral("10:45"));
            else
                QVERIFY(previous < time);
            if (age == 15) {
                QCOMPARE(slot, 1);
                QCOMPARE(time.toString(u"hh:mm"), QStringLiteral("11:41"));
                QVERIFY(text.startsWith(u"Haus 4"));
            }
            previous = time;
        }
    }

    void regionsThatHoldNothing()
    {
        const MemoryImage &image = DemoDataSet();
        for (int a = 0x1400; a <= 0x7FFF; ++a)
            QCOMPARE(image.byte(a), quint8(0));
        QSet<int> storageStarts;
        for (int entry = 473; entry <= 480; ++entry) {
            storageStarts << VarAddress(entry) << VarAddress(entry) + 1;
        }
        for (int a = 0x9000; a <= 0xDFFF; ++a) {
            if (!storageStarts.contains(a))
                QCOMPARE(image.byte(a), quint8(0));
        }
    }

    void loadingStartsAgainFromThePicture()
    {
        WriteWord(1024, 999);
        LoadDemoDataSet();
        QCOMPARE(ReadWord(1024), 326);
        MemoryImage fresh;
        FillDemoDataSet(fresh);
        QVERIFY(fresh.bytes() == DemoDataSet().bytes());
    }
};

QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demodata.moc"
