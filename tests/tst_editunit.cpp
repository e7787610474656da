// Value formats, enumerations and input parsing.
#include "common/EditUnit.h"
#include "controller/VarUnit.h"

#include <QLocale>
#include <QTest>

namespace {
// Built once. The tests switch the default locale between these two to check comma and point
// decimals.
const QLocale German(QLocale::German, QLocale::Germany);
const QLocale English(QLocale::English, QLocale::UnitedStates);
}

class TestEditUnit : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and data row. Rows without their own locale or unit rely on the
    // German default and on both unit globals being 0. ConfigureController is called each time
    // because houseHasMisting and controllerVariant change ControllerConfig.
    void init()
    {
        QLocale::setDefault(German);
        ConfigureController();
        WindUnit = 0;
        HumidityUnit = 0;
    }

    // LinkIndex maps a link byte and the own block number to a block. 0 means no item, 1 to 64
    // select that block, and larger values fall back to the own block. Each row also gives the
    // resulting ItemPresent.
    void linkIndex_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("block");
        QTest::addColumn<bool>("present");
        QTest::newRow("absent") << 0 << 3 << 0 << false;
        QTest::newRow("own block") << 78 << 3 << 3 << true;
        QTest::newRow("linked with house 2") << 2 << 4 << 2 << true;
        QTest::newRow("highest link") << 64 << 1 << 64 << true;
        QTest::newRow("just above links") << 65 << 1 << 1 << true;
    }
    void linkIndex()
    {
        QFETCH(int, link);
        QFETCH(int, own);
        QFETCH(int, block);
        QFETCH(bool, present);
        // ItemPresent starts as the opposite of the expected value, so the comparison proves that
        // LinkIndex wrote it.
        ItemPresent = !present;
        QCOMPARE(LinkIndex(link, own), block);
        QCOMPARE(ItemPresent, present);
    }

    // CopyBit sets or clears one bit of the destination from the same bit of the source and leaves
    // the other bits alone. Copying bit 2 from 0b100 into 0b1000'0000 gives 0b1000'0100.
    void copyBit()
    {
        quint8 destination = 0b1000'0000;
        CopyBit(0b0000'0100, destination, 2);
        QCOMPARE(destination, quint8(0b1000'0100));
        CopyBit(0b0000'0000, destination, 7);
        QCOMPARE(destination, quint8(0b0000'0100));
        CopyBit(0xFF, destination, 8); // no such bit
        QCOMPARE(destination, quint8(0b0000'0100));
    }

    // Percent truncates a*100/b and returns -1 for a zero divisor. So 1 of 3 gives 33, and 16 of
    // 15 gives 106 (1600/15 is 106.67).
    void percent_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("result");
        QTest::newRow("divide by zero") << 5 << 0 << -1;
        QTest::newRow("one third") << 1 << 3 << 33;
        QTest::newRow("load byte 5 of 15") << 5 << 15 << 33;
        QTest::newRow("above 100") << 16 << 15 << 106;
        // 30000000*100 would exceed the 32-bit int range, so a result of 100 shows the product is
        // not formed in int.
        QTest::newRow("no overflow") << 30000000 << 30000000 << 100;
    }
    void percent()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, result);
        QCOMPARE(Percent(a, b), result);
    }

    void houseHasMisting()
    {
        QVERIFY(HouseHasMisting(1));  // every demo valve stands in house 1
        QVERIFY(!HouseHasMisting(2));
        // Setting the MistingRow byte of house 3 to 1 is enough for house 3 to count. With
        // ValveCount 0, even house 1 has no misting.
        ControllerConfig.setHouseByte(MistingRow, 3, 1);
        QVERIFY(HouseHasMisting(3));
        ControllerConfig.ValveCount = 0;
        QVERIFY(!HouseHasMisting(1));
    }

    // The program name picks the variant. "Orchideen Sonder" yields 5, not the 4 of plain orchids,
    // so the special word takes precedence. Names matching nothing, including the empty one, give
    // 1.
    void controllerVariant_data()
    {
        QTest::addColumn<QString>("programName");
        QTest::addColumn<int>("variant");
        QTest::newRow("demo") << "ORCHIDEEN" << 4;
        QTest::newRow("special wins") << "Orchideen Sonder" << 5;
        QTest::newRow("extra") << "extra" << 5;
        QTest::newRow("garden centre") << "GARTENCENTER" << 3;
        QTest::newRow("azaleas") << "Azaleen" << 2;
        QTest::newRow("other") << "ROSEN" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void controllerVariant()
    {
        QFETCH(QString, programName);
        QFETCH(int, variant);
        ControllerConfig.ProgramName = programName;
        QCOMPARE(ControllerVariant(), variant);
    }

    // Exact ties go to the even neighbour, also for negatives (-2.5 gives -2) and at 0.5 (gives
    // 0). Other values round to the nearest integer, as 7.46 and 2.51 show.
    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("12.5") << 12.5 << 12.0;
        QTest::newRow("13.5") << 13.5 << 14.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("7.46") << 7.46 << 7.0;
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("2.51") << 2.51 << 3.0;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(RoundHalfEven(value), rounded);
    }

    // ParseReal trims blanks and uses the default locale's decimal separator. It rejects the other
    // locale's separator, group separators, a lone separator and any result that is not finite;
    // 1e300 still passes.
    void parseReal_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << German << "12,5" << true << 12.5;
        QTest::newRow("blanks around") << German << "  7,46 " << true << 7.46;
        QTest::newRow("negative") << German << "-12,5" << true << -12.5;
        QTest::newRow("point is no decimal in German") << German << "12.5" << false << 0.0;
        QTest::newRow("group separator rejected") << German << "1.000" << false << 0.0;
        QTest::newRow("point locale") << English << "12.5" << true << 12.5;
        QTest::newRow("comma in point locale") << English << "12,5" << false << 0.0;
        QTest::newRow("empty") << German << "" << false << 0.0;
        QTest::newRow("blanks only") << German << "   " << false << 0.0;
        QTest::newRow("letters") << German << "abc" << false << 0.0;
        QTest::newRow("lone separator") << German << "," << false << 0.0;
        QTest::newRow("huge") << German << "1e999" << false << 0.0;
        QTest::newRow("infinity") << German << "inf" << false << 0.0;
        QTest::newRow("large but finite") << German << "1e300" << true << 1e300;
    }
    void parseReal()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // Each row sets the default locale itself, and init restores German before the next row.
        QLocale::setDefault(locale);
        const std::optional<double> parsed = ParseReal(text);
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(*parsed, value);
    }

    // Whole numbers only: a decimal part or a value beyond qint64 fails, rather than being
    // truncated or wrapped.
    void parseWholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "250" << true << qint64(250);
        QTest::newRow("negative") << "-7" << true << qint64(-7);
        QTest::newRow("fraction") << "12,5" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("letters") << "zwölf" << false << qint64(0);
        QTest::newRow("lone separator") << "," << false << qint64(0);
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << false << qint64(0);
    }
    void parseWholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        const std::optional<qint64> parsed = ParseWholeNumber(text);
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(*parsed, value);
    }

    // Minutes become hh:mm with two-digit fields. Hours do not wrap at 24, so 6000 minutes show as
    // 100:00.
    void minutesToText_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00:00";
        QTest::newRow("65") << 65 << "01:05";
        QTest::newRow("75") << 75 << "01:15";
        QTest::newRow("23:45") << 1425 << "23:45";
        QTest::newRow("100 hours") << 6000 << "100:00";
    }
    void minutesToText()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(MinutesToText(minutes), text);
    }

    // A colon or a slash separates hours from minutes, and in German so does a point. In English
    // the point is the decimal point, so "6.30" is 6.3 hours = 378 minutes. "6/5" is 6*60+5 = 365,
    // a number without a separator is hours, and only the first two minute digits count.
    void textToMinutes_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes"); // -1: error
        QTest::newRow("colon") << German << "6:30" << 390;
        QTest::newRow("slash, one digit") << German << "6/5" << 365;
        QTest::newRow("point in comma locale") << German << "6.30" << 390;
        QTest::newRow("point in point locale") << English << "6.30" << 378;
        QTest::newRow("decimal hours") << German << "6,5" << 390;
        QTest::newRow("plain number is hours") << German << "630" << 630 * 60;
        QTest::newRow("blanks around") << German << " 0:15 " << 15;
        QTest::newRow("only two minute digits count") << German << "6:305" << 390;
        QTest::newRow("half a minute rounds to even") << German << "0,00833333333333333" << 0;
        QTest::newRow("letters") << German << "abc" << -1;
        QTest::newRow("empty") << German << "" << -1;
        QTest::newRow("lone separator") << German << "," << -1;
        QTest::newRow("lone colon") << German << ":" << -1;
        QTest::newRow("no minutes") << German << "6:" << -1;
        QTest::newRow("no hours") << German << ":30" << -1;
        QTest::newRow("letters in minutes") << German << "6:3x" << -1;
        // A negative plain number of hours is accepted (-2 gives -120), but a clock time with a
        // sign is not.
        QTest::newRow("negative hours") << German << "-2" << -120;
        QTest::newRow("negative clock time") << German << "-1:30" << -1;
        // Input whose minutes would not fit in int fails instead of being clamped.
        QTest::newRow("huge number") << German << "1e30" << -1;
        QTest::newRow("huge hours") << German << "99999999999:00" << -1;
    }
    void textToMinutes()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(int, minutes);
        QLocale::setDefault(locale);
        const std::optional<int> parsed = TextToMinutes(text);
        // value_or(-1) turns a failed parse into the sentinel the rows use.
        QCOMPARE(parsed.value_or(-1), minutes);
    }

    // Only hours and minutes are kept, zero-padded, and an invalid date-time gives an empty
    // string.
    void timeToText()
    {
        QCOMPARE(TimeToText(QDateTime(QDate(2008, 6, 20), QTime(13, 48, 25))), QStringLiteral("13:48"));
        QCOMPARE(TimeToText(QTime(4, 5)), QStringLiteral("04:05"));
        QCOMPARE(TimeToText(QDateTime()), QString());
    }

    // A packed time holds hours, minutes and seconds in bytes 2, 1 and 0, so 0x04, 0x35 and 0x14
    // are 4, 53 and 20. A packed date holds weekday, two-digit year, month and day from the top
    // byte down, and fields out of range give an invalid result.
    void packedTimesAndDates()
    {
        QCOMPARE(PackedTimeToDateTime(0x00043514), QTime(4, 53, 20));
        QCOMPARE(PackedTimeToDateTime(0xFF043514), QTime(4, 53, 20)); // byte 3 ignored
        QVERIFY(!PackedTimeToDateTime(0x00183000).isValid());          // 24:48
        QCOMPARE(PackedDateToDateTime(0x05080614), QDate(2008, 6, 20));
        QVERIFY(!PackedDateToDateTime(0x00080D01).isValid());          // month 13
        QVERIFY(!PackedDateToDateTime(0).isValid());
        // 20.06.2008 was a Friday (5).
        QCOMPARE(DateTimeToPackedDate(QDate(2008, 6, 20)), 0x05080614u);
        // Sunday is packed as 7, and the year 26 as 0x1A.
        QCOMPARE(DateTimeToPackedDate(QDate(2026, 12, 13)), 0x071A0C0Du); // a Sunday
        // Packing a date and unpacking it again returns the same date.
        QCOMPARE(PackedDateToDateTime(DateTimeToPackedDate(QDate(2030, 2, 28))), QDate(2030, 2, 28));
    }

    // ModeName maps a code to its display name. 0 is off, and the digits 1 to 4 and some
    // upper-case letters have names. Any other code, including lower case, gives an empty string.
    void modeNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("off") << 0 << "Aus";
        QTest::newRow("1") << int('1') << "Entf1";
        QTest::newRow("4") << int('4') << "Entf4";
        QTest::newRow("A") << int('A') << "Abwärme";
        QTest::newRow("M") << int('M') << "dAT -";
        QTest::newRow("Q") << int('Q') << "T=N";
        QTest::newRow("W") << int('W') << "W.Sum";
        QTest::newRow("X") << int('X') << "Sonder";
        QTest::newRow("unknown letter") << int('Z') << "";
        QTest::newRow("digit 5") << int('5') << "";
        QTest::newRow("lower case") << int('t') << "";
    }
    void modeNames()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(ModeName(code), name);
    }

    // Indexes 0 to 15 walk the 16 compass points clockwise from north. Outside that range both
    // name functions give an empty string.
    void directions()
    {
        QCOMPARE(DirectionShortName(0), QStringLiteral("N"));
        QCOMPARE(DirectionName(5), QStringLiteral("Ost-Süd-Ost"));
        QCOMPARE(DirectionShortName(11), QStringLiteral("WSW"));
        QCOMPARE(DirectionName(15), QStringLiteral("Nord-Nord-West"));
        QCOMPARE(DirectionName(16), QString());
        QCOMPARE(DirectionShortName(-1), QString());
    }

    // Only the low four bits of the orientation count, so 0x36 acts like 6. Values 2–5 give Nord,
    // 6–9 Ost, 10–13 Süd, and 0, 1, 14 and 15 give West. In every row the opposite name is the
    // other end of the same axis.
    void ventSides_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("opposite");
        QTest::newRow("0") << 0 << "West" << "Ost";
        QTest::newRow("1") << 1 << "West" << "Ost";
        QTest::newRow("2") << 2 << "Nord" << "Süd";
        QTest::newRow("5") << 5 << "Nord" << "Süd";
        QTest::newRow("6") << 6 << "Ost" << "West";
        QTest::newRow("9") << 9 << "Ost" << "West";
        QTest::newRow("10") << 10 << "Süd" << "Nord";
        QTest::newRow("13") << 13 << "Süd" << "Nord";
        QTest::newRow("14") << 14 << "West" << "Ost";
        QTest::newRow("15") << 15 << "West" << "Ost";
        QTest::newRow("high bits ignored") << 0x36 << "Ost" << "West";
    }
    void ventSides()
    {
        QFETCH(int, orientation);
        QFETCH(QString, side);
        QFETCH(QString, opposite);
        QCOMPARE(VentSideName(orientation), side);
        QCOMPARE(OppositeVentSideName(orientation), opposite);
    }

    // WindUnit chooses the second part of the text, and m/s alone ends in two blanks. On the
    // Beaufort scale 0,3 m/s is already 1 and 2,5 m/s is still 1. km/h is 3.6 times m/s (10 gives
    // 36), and an unknown unit gives an empty text.
    void windSpeedText_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("text");
        QTest::newRow("m/s") << 0 << 5.0 << "5,0 m/s  ";
        QTest::newRow("Beaufort 0") << 1 << 0.2 << "0,2 m/s = WS 0";
        QTest::newRow("Beaufort 1 from 0.3") << 1 << 0.3 << "0,3 m/s = WS 1";
        QTest::newRow("2.5 m/s is still 1") << 1 << 2.5 << "2,5 m/s = WS 1";
        QTest::newRow("Beaufort 3") << 1 << 5.0 << "5,0 m/s = WS 3";
        QTest::newRow("Beaufort 17") << 1 << 60.0 << "60,0 m/s = WS 17";
        QTest::newRow("km/h") << 2 << 10.0 << "10,0 m/s = 36 km/h";
        QTest::newRow("knots") << 3 << 10.0 << "10,0 m/s = 19 Knoten";
        // A speed of 1000 m/s makes the knots conversion factor show down to the last digit of the
        // result.
        QTest::newRow("knots factor") << 3 << 1000.0 << "1000,0 m/s = 1946 Knoten";
        QTest::newRow("other unit") << 4 << 5.0 << "";
    }
    void windSpeedText()
    {
        QFETCH(int, unit);
        QFETCH(double, speed);
        QFETCH(QString, text);
        WindUnit = unit;
        QCOMPARE(WindSpeedText(speed), text);
    }

    // The same inputs (50, 20) are shown in the form HumidityUnit selects; unit 5 is unknown and
    // gives an empty text.
    void humidityText_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("text");
        QTest::newRow("dew point") << 0 << "Taupunkt 9,3 °C";
        QTest::newRow("deficit g") << 1 << "Sätt.Def. 8,6 g/m³";
        QTest::newRow("absolute") << 2 << "Absolut 8,6 g/m³";
        QTest::newRow("deficit Pa") << 3 << "Sätt.Def. 1166 Pa";
        QTest::newRow("vapour pressure") << 4 << "Dampfdruck 1166 Pa";
        QTest::newRow("other") << 5 << "";
    }
    void humidityText()
    {
        QFETCH(int, unit);
        QFETCH(QString, text);
        HumidityUnit = unit;
        QCOMPARE(HumidityText(50, 20), text);
    }

    // With the English locale both the wind text and FormatReal use a point. 22.25 becomes 22.3,
    // unlike the half-to-even rule of RoundHalfEven.
    void pointLocaleFormatsWithPoint()
    {
        QLocale::setDefault(English);
        QCOMPARE(WindSpeedText(5.0), QStringLiteral("5.0 m/s  "));
        QCOMPARE(FormatReal(22.25, 1), QStringLiteral("22.3")); // QLocale: halves away from zero
    }
};

// QTEST_GUILESS_MAIN runs these tests with a core application only, since nothing here needs
// widgets.
QTEST_GUILESS_MAIN(TestEditUnit)
#include "tst_editunit.moc"
