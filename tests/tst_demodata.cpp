// The demo controller's memory picture, read back through the primitives as
// the windows read it.
#include "common/EditUnit.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/DemoClock.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"
#include "support/Addresses.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <numeric>

namespace {

// Reads one day curve of 288 signed 16-bit samples starting at address; 288 slots at 12 per hour
// cover 24 hours in five-minute steps. Each word goes through qint16, so raw values above 0x7FFF
// come back negative. The address must be the first byte of a word-wide curve, because a byte-wide
// curve would be read two samples at a time.
QList<int> curve(int address)
{
    QList<int> values;
    for (int slot = 0; slot < 288; ++slot)
        values.append(qint16(ReadWord(address + 2 * slot)));
    return values;
}

// Sets the clock of a picture (its weekday too).
void setPictureClock(MemoryImage &image, const QDateTime &time)
{
    // The seven clock bytes begin two bytes past the clock entry's address. They hold seconds,
    // minutes, hours, weekday, day, month and year minus 2000, in that order, so the weekday lands
    // at entry + 5, where timePasses checks it. Each value is truncated to quint8, so the year
    // 2008 is stored as 8, and the weekday uses Qt's numbering, 1 for Monday through 7 for Sunday.
    const int address = DemoVarAddressTable[ClockAddressEntry] + 2;
    const int bytes[7] = {time.time().second(), time.time().minute(), time.time().hour(), time.date().dayOfWeek(),
                          time.date().day(), time.date().month(), time.date().year() - 2000};
    for (int i = 0; i < 7; ++i)
        image.setByte(address + i, quint8(bytes[i]));
}

// Builds every data-row time in UTC, so no local offset or daylight-saving gap can move the
// instants the rows compare. The second defaults to 0.
QDateTime at(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

// Slot of the unique extreme, or -1 when it is not unique.
int uniqueSlotOf(const QList<int> &values, int extreme)
{
    // The count comes first, so a tie gives -1 rather than the first index, and a curve whose
    // minimum or maximum appears twice fails the slot checks. For example, with {3, 7, 7} and
    // extreme 7 the count is 2, so the result is -1.
    return values.count(extreme) == 1 ? int(values.indexOf(extreme)) : -1;
}

} // namespace

// QTest runs these private slots in declaration order, between initTestCase and cleanupTestCase.
// Most tests read the one global picture that initTestCase loads, through the same Read*
// primitives the windows use. Any test that writes to it must restore it or run last.
class TestDemoData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected strings in the mean and kilolux checks use a decimal comma ("22,2"), and
        // they rely on this default locale when FormatReal builds its text.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        DemoMode = true;
        // The image is allocated before the demo data set is loaded into it. Every later global
        // read sees this loaded picture, up to the write in the last test.
        AllocateControllerImage();
        LoadDemoDataSet();
        ConfigureController();
    }
    // Frees the global image after the last test. No test may touch the controller memory after
    // this point.
    void cleanupTestCase() { ReleaseControllerImage(); }

    // Gives fixed absolute addresses with their expected raw values. 'W' reads an unsigned word
    // and 'B' reads a byte. The house rows sit at multiples of 1024, one block per house, with
    // field offsets such as 83, 85, 87 and 880 added to the block base.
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
        // Both primitives return the raw unsigned value, so every row must give its expected value
        // in the non-negative form.
        QCOMPARE(width == 'W' ? ReadWord(address) : ReadByte(address), value);
    }

    // Reaches values of tellingValues through the layout functions instead of literal addresses,
    // so a shift in the tables shows up here. Entry 43 of house 1 must resolve to the same word as
    // address 1024, and entry 27 to the current light at 0x8252.
    void tellingValuesLieWhereTheTableSays()
    {
        QCOMPARE(ReadWord(BlockAddress(43, 1)), 326);
        QCOMPARE(ReadWord(BlockAddress(119, 3)), 1000);
        QCOMPARE(ReadByte(BlockAddress(256, 1)), 50);
        QCOMPARE(ReadWord(VarAddress(27)), 2793);
        // The load byte is turned into a percentage the way a window shows it. 5 × 100 / 15 = 500
        // / 15, which integer division cuts to 33.
        QCOMPARE(ReadByte(VarAddress(LoadAddressEntry)) * 100 / 15, 33);
    }

    // House settings and status values, raw as the controller holds them;
    // house 0 marks a controller-wide value at the entry's own address.
    void houseValues_data()
    {
        // Entry is a variable-table index, not an address. A house of 1 to 4 reads from that
        // house's block, and house 0 reads at the entry's own address. 'L' marks a 4-byte value.
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("house");
        QTest::addColumn<char>("width");
        QTest::addColumn<int>("value");

        QTest::newRow("house temperature, house 4") << 43 << 4 << 'W' << 337;
        QTest::newRow("temperature sum of a house") << 44 << 1 << 'W' << 51;
        QTest::newRow("start of the temperature sum") << 45 << 2 << 'L' << 0;
        QTest::newRow("top temperature") << 46 << 3 << 'W' << 326;
        QTest::newRow("floor temperature") << 47 << 4 << 'W' << 327;
        QTest::newRow("temperature sensor fault") << 447 << 1 << 'B' << 0;
        QTest::newRow("floor sensor fault") << 449 << 4 << 'B' << 0;
        QTest::newRow("heat flow") << 122 << 2 << 'W' << 0;

        QTest::newRow("alarm: Untertemperatur") << 48 << 1 << 'W' << 20;
        QTest::newRow("alarm: Übertemperatur") << 49 << 3 << 'W' << 400;
        QTest::newRow("alarm: Untertemperatur Boden") << 52 << 4 << 'W' << 20;

        for (int h = 1; h <= 4; ++h)
            QTest::addRow("heating program, house %d", h) << 63 << h << 'B' << 1;
        QTest::newRow("heating day") << 64 << 2 << 'W' << 50;
        // Values are raw controller units, so a zero here is a stored zero and not a missing
        // field.
        QTest::newRow("heating night") << 65 << 2 << 'W' << 0;
        QTest::newRow("heating lower limit") << 66 << 3 << 'W' << 30;
        QTest::newRow("heating Cool Morning hours") << 69 << 1 << 'B' << 4;
        QTest::newRow("heating flow maximum") << 72 << 4 << 'B' << 90;
        QTest::newRow("heating state T=N") << 75 << 1 << 'B' << 81;
        QTest::newRow("heating flow") << 61 << 1 << 'W' << 611;
        QTest::newRow("heating return") << 62 << 4 << 'W' << 533;
        QTest::newRow("heating return sensor fault") << 457 << 2 << 'B' << 0;
        QTest::newRow("heating mixer run time") << 80 << 3 << 'W' << 96;
        QTest::newRow("heating mixer position") << 81 << 3 << 'W' << 0;

        QTest::newRow("top heating day") << 99 << 1 << 'W' << 30;
        QTest::newRow("top heating lower limit") << 101 << 2 << 'W' << 15;
        QTest::newRow("top heating design") << 105 << 3 << 'B' << 20;
        QTest::newRow("top heating return") << 98 << 4 << 'W' << 533;
        QTest::newRow("top heating mixer run time") << 108 << 1 << 'W' << 96;

        QTest::newRow("floor heating temperature") << 132 << 2 << 'W' << 0;
        QTest::newRow("floor heating look-ahead") << 137 << 1 << 'B' << 120;
        QTest::newRow("floor heating flow maximum") << 135 << 4 << 'B' << 50;
        QTest::newRow("floor heating flow") << 130 << 3 << 'W' << 611;
        QTest::newRow("floor heating return sensor fault") << 461 << 4 << 'B' << 0;

        QTest::newRow("ventilation day") << 147 << 1 << 'W' << 100;
        QTest::newRow("ventilation windward/leeward") << 150 << 2 << 'W' << 20;
        QTest::newRow("ventilation dehumidify position") << 163 << 3 << 'B' << 10;
        for (int h = 1; h <= 4; ++h)
            QTest::addRow("ventilation maximum, house %d", h) << 157 << h << 'B' << 100;
        QTest::newRow("ventilation rain position") << 160 << 4 << 'B' << 40;
        QTest::newRow("ventilation night position") << 161 << 1 << 'B' << 50;
        QTest::newRow("ventilation run time side 2") << 177 << 2 << 'W' << 120;
        QTest::newRow("ventilation position side 2") << 179 << 2 << 'W' << 0;

        QTest::newRow("side ventilation temperature") << 184 << 1 << 'W' << 200;
        QTest::newRow("side ventilation night position") << 189 << 3 << 'B' << 100;
        QTest::newRow("side ventilation position") << 191 << 4 << 'W' << 120;

        QTest::newRow("energy screen shade from lux") << 219 << 1 << 'W' << 5000;
        QTest::newRow("energy screen shade from lux, house 4") << 219 << 4 << 'W' << 5000;
        QTest::newRow("energy screen closing width") << 220 << 2 << 'B' << 90;
        QTest::newRow("energy screen reaction time") << 223 << 3 << 'B' << 30;
        for (int h = 1; h <= 4; ++h)
            QTest::addRow("energy screen mode, house %d", h) << 225 << h << 'B' << 3;
        QTest::newRow("energy screen close from lux") << 226 << 1 << 'W' << 20;
        QTest::newRow("energy screen heat insulation") << 230 << 4 << 'B' << 20;

        QTest::newRow("second screen shade from lux") << 237 << 1 << 'W' << 0;
        QTest::newRow("second screen mode") << 243 << 2 << 'B' << 0;
        QTest::newRow("second screen run time") << 251 << 3 << 'W' << 180;

        QTest::newRow("humidity") << 256 << 2 << 'B' << 50;
        QTest::newRow("second humidity byte") << 258 << 1 << 'B' << 50;
        QTest::newRow("humidity maximum day") << 261 << 3 << 'B' << 0;

        for (int h = 1; h <= 4; ++h)
            QTest::addRow("lighting mode, house %d", h) << 270 << h << 'B' << 4;
        QTest::newRow("lighting period 1 from") << 271 << 1 << 'B' << 8;
        QTest::newRow("lighting period 1 to") << 272 << 1 << 'B' << 88;
        QTest::newRow("lighting period 1 from, house 3") << 271 << 3 << 'B' << 8;
        QTest::newRow("lighting period 1 to, house 3") << 272 << 3 << 'B' << 88;
        QTest::newRow("lighting period 2 from") << 273 << 2 << 'B' << 0;
        QTest::newRow("lighting intensity") << 276 << 4 << 'W' << 300;
        QTest::newRow("lighting day length") << 278 << 2 << 'B' << 56;
        QTest::newRow("lighting installed power") << 283 << 1 << 'W' << 0;
        QTest::newRow("lamp state") << 281 << 1 << 'B' << 204;

        QTest::newRow("darkening from") << 288 << 1 << 'B' << 68;
        QTest::newRow("darkening to") << 289 << 1 << 'B' << 28;
        QTest::newRow("darkening from, house 4") << 288 << 4 << 'B' << 68;
        QTest::newRow("darkening to, house 4") << 289 << 4 << 'B' << 28;
        QTest::newRow("darkening open from") << 290 << 2 << 'B' << 30;
        QTest::newRow("darkening position") << 294 << 3 << 'W' << 180;

        QTest::newRow("fans dehumidify day") << 304 << 1 << 'B' << 2;
        QTest::newRow("fans dehumidify night") << 305 << 4 << 'B' << 2;
        QTest::newRow("fans cool from") << 306 << 2 << 'B' << 35;
        QTest::newRow("fans top/bottom difference") << 307 << 3 << 'B' << 10;

        QTest::newRow("CO2 from lux") << 313 << 1 << 'W' << 500;
        QTest::newRow("CO2 up to vent position") << 314 << 4 << 'B' << 10;

        QTest::newRow("sulphur from") << 320 << 2 << 'B' << 88;
        QTest::newRow("sulphur to") << 321 << 2 << 'B' << 8;

        QTest::newRow("flags: heating, top heating, vents") << 84 << 1 << 'B' << 0;
        QTest::newRow("flags: darkening") << 295 << 2 << 'B' << 0;
        QTest::newRow("flags: fans, CO2, sulphur") << 308 << 3 << 'B' << 0;

        QTest::newRow("global: rain position") << 37 << 0 << 'B' << 0;
        QTest::newRow("global: expected values") << 90 << 0 << 'B' << 0;
        QTest::newRow("global: special-temperature alarm") << 115 << 0 << 'B' << 0;
        QTest::newRow("global: storm, vents") << 206 << 0 << 'B' << 0;
        QTest::newRow("global: storm, side vents") << 212 << 0 << 'B' << 0;
        QTest::newRow("global: frost ventilation") << 215 << 0 << 'B' << 0;
        QTest::newRow("global: manual operation") << 216 << 0 << 'W' << 0;
        QTest::newRow("global: connected load") << 284 << 0 << 'W' << 0;
        // This row stands among the global rows but names house 2, so it goes through BlockAddress
        // like the other house rows.
        QTest::newRow("ventilation set point") << 174 << 2 << 'W' << 100;

        // The weather station: outside alarm limits, sensors without a sensor,
        // a calm day without expected values, no storm and no roof sensor.
        QTest::newRow("station: Untertemperatur") << 48 << 0 << 'W' << 0xFED4; // -30.0 °C
        // The lower limits above are written as 0xFED4, not as a negative number, because ReadWord
        // returns the unsigned word and houseValues compares it unsigned.
        QTest::newRow("station: Übertemperatur") << 49 << 0 << 'W' << 500;
        QTest::newRow("station: frost pre-warning") << 50 << 0 << 'B' << 120;
        QTest::newRow("station: Untertemperatur Oben") << 51 << 0 << 'W' << 0xFED4;
        QTest::newRow("station: Untertemperatur Boden") << 52 << 0 << 'W' << 0xFED4;
        QTest::newRow("station: top temperature") << 46 << 0 << 'W' << 320;
        QTest::newRow("station: floor temperature") << 47 << 0 << 'W' << 320;
        QTest::newRow("station: outside sensor fault") << 447 << 0 << 'B' << 0;
        QTest::newRow("station: humidity") << 256 << 0 << 'B' << 0;
        QTest::newRow("station: start of the sum") << 45 << 0 << 'L' << 0;
        QTest::newRow("station: light sensor fault") << 443 << 0 << 'B' << 0;
        QTest::newRow("station: wind speed") << 32 << 0 << 'W' << 0;
        QTest::newRow("station: wind direction") << 33 << 0 << 'B' << 0;
        QTest::newRow("station: today's maximum, direction") << 34 << 0 << 'B' << 0;
        QTest::newRow("station: yesterday's maximum, time") << 35 << 0 << 'L' << 0;
        QTest::newRow("station: storm level 4") << 209 << 0 << 'B' << 0;
        QTest::newRow("station: roof temperature") << 214 << 0 << 'W' << 320;
        QTest::newRow("station: roof sensor fault") << 462 << 0 << 'B' << 0;
        QTest::newRow("station: deviation") << 87 << 0 << 'W' << 0;
        QTest::newRow("station: expected temperature") << 89 << 0 << 'W' << 0;
    }
    void houseValues()
    {
        QFETCH(int, entry);
        QFETCH(int, house);
        QFETCH(char, width);
        QFETCH(int, value);
        // Byte width of the value: 'L' is 4 bytes, 'W' is 2 bytes, and anything else counts as one
        // byte. This width sets the last byte that the overlap check looks at.
        const int size = width == 'L' ? 4 : width == 'W' ? 2 : 1;
        // Every entry in the rows must exist in the variable table. A missing entry would
        // otherwise resolve to an address and be read as a plain zero.
        QVERIFY(VarAddress(entry) != AbsentEntry);
        if (house > 0) {
            // A house value never lies inside the house's day curve.
            const int first = VarAddress(entry);
            // Both ends of the value are checked against the curve, which spans 288 words (576
            // bytes) from entry 54's offset. A word that starts one byte before the curve still
            // fails, because its last byte falls inside it.
            const int last = first + size - 1;
            QVERIFY2(last < VarAddress(54) || first >= VarAddress(54) + 2 * 288,
                     qPrintable(QStringLiteral("offset %1").arg(first)));
        }
        // House 0 uses the entry's address as it stands, and houses 1 to 4 go through the house
        // block mapping.
        const int address = house == 0 ? VarAddress(entry) : BlockAddress(entry, house);
        // The value is widened to qint64 so that a 4-byte 'L' value compares without sign or
        // overflow trouble against the int in the row.
        const qint64 raw = width == 'L' ? qint64(ReadLong(address))
                         : width == 'W' ? qint64(ReadWord(address))
                                        : qint64(ReadByte(address));
        QCOMPARE(raw, qint64(value));
    }

    // Storm and frost ventilation in the controller-wide block, at the
    // addresses of the demo layout; the vent positions of the storm levels
    // in every house block; the time programs all at 00:00.
    void stormVentilationAndTimePrograms_data()
    {
        // These rows give absolute addresses. Offsets 115 to 134 lie in the controller-wide block,
        // and the vent bytes come from each house block through BlockOffset.
        QTest::addColumn<int>("address");
        QTest::addColumn<char>("width");
        QTest::addColumn<int>("value");
        QTest::newRow("mode normal") << 115 << 'B' << 0;
        QTest::newRow("level 1, 12 m/s") << 116 << 'W' << 120;
        QTest::newRow("level 2, 15 m/s") << 118 << 'W' << 150;
        QTest::newRow("level 3 none") << 120 << 'W' << 0;
        QTest::newRow("level 4 none") << 122 << 'W' << 0;
        QTest::newRow("leeward open no") << 124 << 'W' << 0;
        QTest::newRow("rain side no") << 126 << 'W' << 0;
        QTest::newRow("side vents 15 m/s") << 128 << 'W' << 150;
        QTest::newRow("off above 35 °C") << 130 << 'W' << 350;
        QTest::newRow("hold time 10 min") << 132 << 'B' << 10;
        QTest::newRow("delay automatic") << 133 << 'B' << 0;
        QTest::newRow("frost 0.5 °C") << 134 << 'W' << 5;
        // For each of houses 1 to 4, house-block offsets 132 to 140 are all zero except offset
        // 133, which holds 40. That gives 9 × 4 = 36 rows.
        for (int h = 1; h <= 4; ++h) {
            for (int offset = 132; offset <= 140; ++offset) {
                const QByteArray name = "house " + QByteArray::number(h) + " vent byte " + QByteArray::number(offset);
                QTest::newRow(name.constData()) << BlockOffset(h, offset) << 'B' << (offset == 133 ? 40 : 0);
            }
        }
        // Forty-two bytes from 59 up to 100 hold the time programs. All of them must be zero,
        // which is how the section comment's 00:00 appears in these bytes.
        for (int address = 59; address < 59 + 42; ++address)
            QTest::addRow("time program byte %d", address) << address << 'B' << 0;
    }
    void stormVentilationAndTimePrograms()
    {
        QFETCH(int, address);
        QFETCH(char, width);
        QFETCH(int, value);
        QCOMPARE(width == 'W' ? ReadWord(address) : ReadByte(address), value);
        // These checks tie the rows' literal addresses to the layout. Entry 194 of block 0 is the
        // storm mode byte at 115, entry 166 of house 2 is the byte holding 40 at 2048 + 133, and
        // entry 116 of block 0 is the first time-program byte at 59. They repeat for every row.
        QCOMPARE(BlockAddress(194, 0), 115);
        QCOMPARE(BlockAddress(166, 2), 2048 + 133);
        QCOMPARE(BlockAddress(116, 0), 59);
    }

    // The heat plant, raw as the controller holds it: ring line r in block r,
    // boiler k at element k of each array, the buffer's absolute values.
    void heatPlantValues_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<char>("width");
        QTest::addColumn<int>("value");
        // A ring line's fields sit in block r, the way a house's fields sit in its house block.
        auto ring = [](int entry, int r) { return BlockAddress(entry, r); };
        // A boiler value is element k of an array that starts at the entry's address, so the step
        // is the value's width. For example, boiler 2's valve position is VarAddress(435) + 2.
        auto boiler = [](int entry, int k, int width) { return VarAddress(entry) + (k - 1) * width; };
        QTest::newRow("ring 1 set temperature") << ring(379, 1) << 'W' << 20;
        QTest::newRow("ring 1 supply") << ring(377, 1) << 'W' << 723;
        QTest::newRow("ring 2 return") << ring(378, 2) << 'W' << 610;
        QTest::newRow("ring 1 pump mode") << ring(381, 1) << 'B' << 3;
        QTest::newRow("ring 2 pump mode") << ring(381, 2) << 'B' << 2;
        QTest::newRow("pump overrun") << VarAddress(417) << 'B' << 10;
        QTest::newRow("PlantFlags") << VarAddress(418) << 'B' << 0b00100111;
        QTest::newRow("boiler 1 supply") << boiler(396, 1, 2) << 'W' << 929;
        QTest::newRow("boiler 1 return") << boiler(397, 1, 2) << 'W' << 817;
        QTest::newRow("boiler 2 program") << boiler(398, 2, 1) << 'B' << 9;
        QTest::newRow("boiler 1 outside limit") << boiler(399, 1, 1) << 'B' << 0;
        QTest::newRow("boiler 1 stage 3") << boiler(402, 1, 2) << 'W' << 100;
        QTest::newRow("boiler 1 stage") << boiler(427, 1, 1) << 'B' << 0;
        QTest::newRow("boiler 1 valve run time") << boiler(436, 1, 2) << 'W' << 30;
        QTest::newRow("boiler 2 valve position") << boiler(435, 2, 2) << 'W' << 12;
        QTest::newRow("buffer layer 5") << VarAddress(500) + 16 << 'W' << 524;
        QTest::newRow("buffer layer 8") << VarAddress(500) + 22 << 'W' << 524;
        QTest::newRow("buffer volume") << VarAddress(506) << 'W' << 50;
        QTest::newRow("buffer state") << VarAddress(508) << 'B' << 0;
        QTest::newRow("buffer type's charge start") << VarAddress(502) << 'B' << 60;
    }
    void heatPlantValues()
    {
        QFETCH(int, address);
        QFETCH(char, width);
        QFETCH(int, value);
        // Unlike tellingValues, words go through qint16 here, so a negative plant temperature
        // would compare as a negative int.
        QCOMPARE(width == 'W' ? int(qint16(ReadWord(address))) : ReadByte(address), value);
    }

    // The plant's curves end at the clock's slot (13:45) with the value the
    // sensor shows now.
    void heatPlantCurvesEndNow()
    {
        // Slot 165 is 13 hours × 12 slots plus 45 / 5 = 9, which is the 13:45 slot the section
        // comment names.
        const int now = 13 * 12 + 9;
        QCOMPARE(ReadByte(VarAddress(428) + now), 93);
        QCOMPARE(ReadByte(VarAddress(429) + now), 82);
        // This reads the second 288-byte curve after entry 428's address, at the same slot.
        QCOMPARE(ReadByte(VarAddress(428) + 288 + now), 78);
        // The twelve buffer curves lie 288 bytes apart from entry 501. Each curve's byte at slot
        // 165 must equal the current layer word at VarAddress(500) + 2 × i, read in tenths and
        // rounded to whole units. For example, a word of 524 gives 52.4, which rounds to 52.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(ReadByte(VarAddress(501) + 288 * i + now), qRound(double(qint16(ReadWord(VarAddress(500) + 2 * i))) / 10));
    }

    // Every part of the picture has its own bytes: building it twice into one
    // address with different values (a setting inside a day curve, two
    // variables sharing an address) is reported while the picture is built.
    void noAddressHoldsTwoValues()
    {
        // Any warning whose text matches "Demo data set" now fails the test. This is how a double
        // write reported by FillDemoDataSet becomes a failure instead of a log line.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Demo data set")));
        MemoryImage image;
        // Building into a fresh image must reproduce the cached picture byte for byte. This shows
        // that building twice gives the same result.
        FillDemoDataSet(image);
        QVERIFY(image.bytes() == DemoDataSet().bytes());
    }

    void clockStandsStill()
    {
        const QDateTime expected(QDate(2008, 6, 20), QTime(13, 48, 25));
        // The second read must give the same instant as the first. Reading the clock does not
        // advance it, and nothing else in this test moves time.
        QCOMPARE(ReadControllerClock(), expected);
        QCOMPARE(ReadControllerClock(), expected);
    }

    // The day curves the picture records are the rings the windows read:
    // the weather station's two, four houses', two boilers' supply and
    // return, the buffer's twelve; each model gives the picture's slots.
    void ringsAreTheDayCurves()
    {
        const std::vector<DemoRing> &rings = DemoRings();
        // Twenty-two rings in all: the station's 2, the four houses', the boilers' 4 supply and
        // return curves, and the buffer's 12 layers.
        QCOMPARE(rings.size(), size_t(2 + 4 + 4 + 12));
        QList<int> addresses;
        for (const DemoRing &ring : rings) {
            addresses.append(ring.address);
            for (int slot = 0; slot < 288; ++slot) {
                // The sample width decides how a slot is read: byte rings take one byte per slot,
                // and word rings take a signed word at twice the slot's offset. Each slot must
                // equal the model's value exactly.
                const int value = ring.sampleBytes == 1 ? ReadByte(ring.address + slot)
                                                        : int(qint16(ReadWord(ring.address + 2 * slot)));
                QCOMPARE(ring.value(slot), value);
            }
        }
        // A sample of curve addresses that must appear among the rings: the station's outside
        // curve and light curve, houses 1 and 4, both plant byte curves, and the last buffer layer
        // (11 × 288 past entry 501). On failure the missing address is printed in hex.
        for (const int address : {BlockAddress(54, 0), VarAddress(28), BlockAddress(54, 1), BlockAddress(54, 4),
                                  VarAddress(428), VarAddress(429) + 288, VarAddress(501) + 11 * 288})
            QVERIFY2(addresses.contains(address), qPrintable(QString::number(address, 16)));
    }

    // Time passing in a picture moves the clock with its weekday and writes
    // the slots from the old time's to the new time's, every ring's; no other
    // byte changes.
    void timePasses_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QList<int>>("written_slots");

        // Slot numbers are hour × 12 + minute / 5. 13:48:25 lies in slot 156 + 9 = 165, and
        // 13:58:25 lies in slot 167, so a ten-minute step writes slots 165 to 167.
        const QDateTime demo = at(2008, 6, 20, 13, 48, 25);
        QTest::newRow("ten minutes") << demo << qint64(600) << at(2008, 6, 20, 13, 58, 25) << QList<int>{165, 166, 167};
        // 13:45:00 plus 299 s is 13:49:59, still in slot 165, so exactly that one slot is written.
        QTest::newRow("within the slot") << at(2008, 6, 20, 13, 45) << qint64(299) << at(2008, 6, 20, 13, 49, 59)
                                         << QList<int>{165};
        // Crossing midnight wraps the written range from slot 287 to slot 0. The next two rows
        // also cross into the next day's weekday and a new year.
        QTest::newRow("midnight") << at(2008, 6, 20, 23, 58) << qint64(180) << at(2008, 6, 21, 0, 1)
                                  << QList<int>{287, 0};
        QTest::newRow("to Sunday") << at(2008, 6, 21, 23, 59, 59) << qint64(1) << at(2008, 6, 22, 0, 0)
                                   << QList<int>{287, 0};
        QTest::newRow("new year") << at(2008, 12, 31, 23, 59, 59) << qint64(1) << at(2009, 1, 1, 0, 0)
                                  << QList<int>{287, 0};
        // A step longer than one day writes every slot of every ring.
        QList<int> all;
        for (int slot = 0; slot < 288; ++slot)
            all.append(slot);
        QTest::newRow("two days") << demo << qint64(2 * 86400 + 7) << at(2008, 6, 22, 13, 48, 32) << all;
    }

    void timePasses()
    {
        QFETCH(QDateTime, start);
        QFETCH(qint64, seconds);
        QFETCH(QDateTime, end);
        QFETCH(QList<int>, written_slots);

        // A private copy of the picture, so that changing the clock and the rings never disturbs
        // the global picture other tests read.
        auto image = std::make_unique<MemoryImage>(DemoDataSet());
        setPictureClock(*image, start);
        // Rings cleared, so every slot written shows.
        for (const DemoRing &ring : DemoRings())
            for (int i = 0; i < 288 * ring.sampleBytes; ++i)
                image->setByte(ring.address + i, 0xEE);
        // This snapshot is taken after the clock is set and the rings are marked. The final
        // byte-by-byte comparison therefore sees only what AdvancePictureTime wrote.
        const MemoryImage before = *image;

        // A false return means the picture had no usable clock. Here the clock was just set, so
        // the call must succeed.
        QVERIFY(AdvancePictureTime(*image, seconds));
        QCOMPARE(PictureClock(*image), end);
        // The weekday byte at clock entry + 5 must follow the date, for example across the
        // Saturday-to-Sunday row.
        QCOMPARE(int(image->byte(DemoVarAddressTable[ClockAddressEntry] + 5)), end.date().dayOfWeek());

        // Collects every ring byte that was written. Only these bytes and the seven clock bytes
        // may differ from the snapshot.
        QSet<int> written;
        for (const DemoRing &ring : DemoRings()) {
            for (int slot = 0; slot < 288; ++slot) {
                const int address = ring.address + slot * ring.sampleBytes;
                // For word rings both bytes are checked, because a written word can keep one byte
                // equal to the 0xEE mark.
                const bool changed = image->byte(address) != 0xEE || image->byte(address + ring.sampleBytes - 1) != 0xEE;
                QCOMPARE(changed, written_slots.contains(slot));
                if (!changed)
                    continue;
                written.insert(address);
                if (ring.sampleBytes == 2)
                    written.insert(address + 1);
                // The demo's day, a few per cent warmer or cooler.
                const int value = ring.sampleBytes == 1 ? image->byte(address) : int(qint16(image->word(address)));
                // The written sample may differ from the model by a tenth of its magnitude plus
                // one. A model value of 397 allows ±40, and a model value of 0 still allows ±1.
                QVERIFY2(qAbs(value - ring.value(slot)) <= qAbs(ring.value(slot)) / 10 + 1,
                         qPrintable(QStringLiteral("%1 at slot %2: %3").arg(ring.address).arg(slot).arg(value)));
            }
        }
        // The clock's seven bytes are exempt, since they must change with the time.
        const int clock = DemoVarAddressTable[ClockAddressEntry] + 2;
        for (int address = 0; address < MemoryImage::Size; ++address) {
            if (written.contains(address) || (address >= clock && address < clock + 7))
                continue;
            if (image->byte(address) != before.byte(address))
                QFAIL(qPrintable(QStringLiteral("byte %1 changed").arg(address, 4, 16)));
        }
    }

    // The curves go on from the picture's own values (none steps at the
    // picture's time), and the next day is not the same day again.
    void daysGoOnAndDiffer()
    {
        // A private copy again, because this test compares whole images against the untouched
        // cached picture.
        auto image = std::make_unique<MemoryImage>(DemoDataSet());
        const int outside = BlockAddress(54, 0);
        // One second moves 13:48:25 to 13:48:26, which is still in slot 165. The rewrite of that
        // slot must therefore reproduce the stored samples exactly.
        QVERIFY(AdvancePictureTime(*image, 1));
        // The second moved on; the slot of 13:45 was written again as it stood.
        MemoryImage expected = DemoDataSet();
        // The only byte that may differ is the seconds byte, now 26.
        expected.setByte(DemoVarAddressTable[ClockAddressEntry] + 2, 26);
        QVERIFY(image->bytes() == expected.bytes());
        // A full day later every slot has been rewritten. Slot 130, where the outside maximum
        // lies, must then differ from the picture, so the day is not simply replayed.
        QVERIFY(AdvancePictureTime(*image, 86400));
        QVERIFY(qint16(image->word(outside + 2 * 130)) != qint16(DemoDataSet().word(outside + 2 * 130)));

        // No clock, no time.
        auto blank = std::make_unique<MemoryImage>();
        // An all-zero image must make AdvancePictureTime report failure and leave every byte at
        // zero.
        QVERIFY(!AdvancePictureTime(*blank, 600));
        QVERIFY(std::all_of(blank->bytes().begin(), blank->bytes().end(), [](quint8 b) { return b == 0; }));
    }

    // Real milliseconds to controller seconds: nothing lost to rounding
    // however the ticks fall, nothing given twice.
    void clockPace()
    {
        // The expected counts follow from three controller seconds per real millisecond step of
        // 1000, counted from 1000 ms, with fractions carried over. At 1400 the total is 1.2, so 1
        // is given. At 1700 it is 2.1, so one more is given, and at 2000 it is 3.0, so one more
        // again.
        ClockPace pace(3, 1000);
        QCOMPARE(pace.due(1000), 0);
        QCOMPARE(pace.due(1200), 0);
        QCOMPARE(pace.due(1400), 1);  // 1.2 s
        QCOMPARE(pace.due(1700), 1);  // 2.1 s
        QCOMPARE(pace.due(2000), 1);  // 3.0 s
        // An earlier time gives nothing and does not reset the count.
        QCOMPARE(pace.due(1500), 0);  // a clock that went back gives nothing
        // From 1000 to 101000 the total owed is 300 s. Three were already given, so 297 remain.
        QCOMPARE(pace.due(101000), 297);
    }

    void sunriseAndSunset()
    {
        // Both times are 4-byte packed values at fixed addresses, decoded by the same routine the
        // windows use.
        QCOMPARE(PackedTimeToDateTime(ReadLong(0x8699)), QTime(4, 53, 20));
        QCOMPARE(PackedTimeToDateTime(ReadLong(0x869D)), QTime(22, 8, 50));
    }

    void outsideTemperatureCurve()
    {
        // The outside curve's samples are in tenths, which is why the mean below is divided by 10
        // before formatting.
        const QList<int> v = curve(BlockAddress(54, 0));
        QCOMPARE(BlockAddress(54, 0), 0x00FF);
        QCOMPARE(v[0], 165);
        // The minimum must be unique and fall at slot 51 (04:15), and the maximum at slot 130
        // (10:50).
        QCOMPARE(uniqueSlotOf(v, *std::min_element(v.begin(), v.end())), 51);
        QCOMPARE(v[51], 135);
        QCOMPARE(uniqueSlotOf(v, *std::max_element(v.begin(), v.end())), 130);
        QCOMPARE(v[130], 397);
        // The mean of all 288 samples, converted to whole units and formatted with one decimal.
        const double mean = std::accumulate(v.begin(), v.end(), 0.0) / v.size() / 10.0;
        QCOMPARE(FormatReal(mean, 1), QStringLiteral("22,2"));
    }

    void houseTemperatureCurves()
    {
        for (int h = 1; h <= 4; ++h) {
            const QList<int> v = curve(BlockAddress(54, h));
            // Every house curve starts within ±1 of 192. The minimum and maximum bands allow the
            // same small spread between houses.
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
            // The light is zero through slot 55 and again from slot 268, and positive for every
            // slot from 56 through 267.
            if (slot <= 55 || slot > 267)
                QCOMPARE(v[slot], 0);
            else
                QVERIFY2(v[slot] > 0, qPrintable(QString::number(slot)));
        }
        QCOMPARE(uniqueSlotOf(v, *std::max_element(v.begin(), v.end())), 129);
        QCOMPARE(v[129], 7765);
        // About 308 kilolux-hours: every sample (tens of lux) stands for five minutes.
        const double kiloluxHours = std::accumulate(v.begin(), v.end(), 0.0) * 10 / 288000 * 24;
        QCOMPARE(FormatReal(kiloluxHours, 0), QStringLiteral("308"));
        // Near the current light at the controller's time (13:45).
        QVERIFY(qAbs(v[165] - 2793) < 100);
    }

    void alarmRing()
    {
        // Oldest message in slot 2 (10:45), newest in slot 1 (house 4, 11:41).
        QTime previous;
        // Sixteen 64-byte message slots from entry 439's address are read oldest first. Starting
        // at slot 2, (2 + age) % 16 wraps around, so ages 14 and 15 land in slots 0 and 1.
        for (int age = 0; age < 16; ++age) {
            const int slot = (2 + age) % 16;
            const int address = VarAddress(439) + 64 * slot;
            const QString text = ReadString(address);
            // Houses cycle 1 to 4 with age, so age 15 is house 4, as the newest message requires.
            const QString house = QStringLiteral("Haus %1").arg(age % 4 + 1);
            // Each text is the house name padded with spaces to 16 characters, then a carriage
            // return, then the alarm name.
            QCOMPARE(text, house + QString(16 - house.size(), u' ') + QChar(13) + QStringLiteral("Übertemperatur"));
            BlockBuffer stamp;
            // The offset uses the text's length in controller encoding, not the QString length,
            // because "Übertemperatur" may take a different number of bytes there. The + 1 steps
            // over one byte after the text.
            ReadBlock(address + int(ToControllerText(text).size()) + 1, 8, stamp);
            // Stamp bytes 0 to 6 are seconds, minutes, hours, a zero byte, day, month and year
            // minus 2000. Byte 7 must be 5 in every message.
            QCOMPARE(QDate(2000 + stamp[6], stamp[5], stamp[4]), QDate(2008, 6, 20));
            QCOMPARE(stamp[3], quint8(0));
            QCOMPARE(stamp[7], quint8(5));
            const QTime time(stamp[2], stamp[1], stamp[0]);
            QVERIFY(time.isValid());
            // The first message's time is fixed, and each later message must be strictly later
            // than the one before.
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
        // 0x1400 is 5 × 1024, one block step past house 4's base at 4096. Everything from there up
        // to 0x7FFF must be zero.
        for (int a = 0x1400; a <= 0x7FFF; ++a)
            QCOMPARE(image.byte(a), quint8(0));
        QSet<int> storageStarts;
        // Entries 473 to 480 each own two bytes in the upper region. All of their 16 bytes are
        // exempt from the zero check.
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
        // Changes the global picture on purpose. This test is declared last, so no later test
        // reads the altered word.
        WriteWord(1024, 999);
        // Reloading must overwrite the changed word with the picture's own value, 326.
        LoadDemoDataSet();
        QCOMPARE(ReadWord(1024), 326);
        // A fresh build after the load must still equal the cached picture. This shows that
        // loading into the controller did not change the cached picture.
        MemoryImage fresh;
        FillDemoDataSet(fresh);
        QVERIFY(fresh.bytes() == DemoDataSet().bytes());
    }
};

// Runs the tests without a GUI application object. The moc include that follows is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demodata.moc"
