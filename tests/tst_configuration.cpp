// The address table and the controller configuration of the demo controller.
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"

#include <QTest>

// Qt calls init() before each test function, so every test starts from a fresh
// ConfigureController(). Globals that one test changes, such as sensor channels, table slots or
// presence flags, are configured again before the next test runs.
class TestConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void init() { ConfigureController(); }

    // Each row pairs a table entry index with its expected value. 0xFFFF marks an entry that is
    // absent in this configuration, as in the rows for 158, 325, 369 and 472. Entries 0 and 1 hold
    // the controller id 1 and the version 60, the same values that identityAndNames reads from
    // ControllerConfig.
    void tableEntries_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("value");
        QTest::newRow("controller id") << 0 << 1;
        QTest::newRow("controller version") << 1 << 60;
        QTest::newRow("house block pages") << 9 << 4;
        QTest::newRow("clock address") << 10 << 0x8102;
        QTest::newRow("load address") << 11 << 0x810D;
        QTest::newRow("not read 17") << 17 << 0xFA77;
        QTest::newRow("wind speed channel") << 20 << 6;
        QTest::newRow("last sensor channel") << 26 << 0;
        QTest::newRow("first weather entry") << 27 << 33362;
        QTest::newRow("house temperature") << 43 << 0;
        QTest::newRow("temperature curve") << 54 << 255;
        QTest::newRow("heating dash") << 83 << 0xFFFF;
        QTest::newRow("heating last") << 86 << 0xFFFF;
        QTest::newRow("top heating last") << 115 << 105;
        QTest::newRow("ventilation 157") << 157 << 126;
        QTest::newRow("ventilation 158 absent") << 158 << 0xFFFF;
        QTest::newRow("ventilation last") << 181 << 2;
        QTest::newRow("storm first") << 194 << 115;
        QTest::newRow("storm last") << 216 << 149;
        QTest::newRow("energy screen dash") << 222 << 0xFFFF;
        QTest::newRow("humidity 256") << 256 << 880;
        QTest::newRow("humidity 257") << 257 << 887;
        QTest::newRow("not read 325 absent") << 325 << 0xFFFF;
        QTest::newRow("misting stride") << 337 << 7;
        QTest::newRow("irrigation last absent") << 369 << 0xFFFF;
        QTest::newRow("boiler first") << 396 << 34508;
        QTest::newRow("boiler run start") << 403 << 34556;
        QTest::newRow("boiler run end") << 414 << 34600;
        QTest::newRow("boiler after run") << 415 << 34608;
        QTest::newRow("boiler back step") << 416 << 34604;
        QTest::newRow("pump channel 0") << 419 << 0;
        QTest::newRow("pump channel 6") << 425 << 6;
        QTest::newRow("boiler last") << 436 << 64110;
        QTest::newRow("alarm command") << 437 << 62829;
        QTest::newRow("bell") << 441 << 63858;
        QTest::newRow("storage absent") << 472 << 0xFFFF;
        QTest::newRow("storage last region") << 480 << 55600;
        QTest::newRow("storage dashes") << 497 << 0xFFFF;
        QTest::newRow("two values") << 498 << 615;
        QTest::newRow("buffer first") << 500 << 59328;
        QTest::newRow("buffer last") << 510 << 62823;
    }
    void tableEntries()
    {
        QFETCH(int, entry);
        QFETCH(int, value);
        // Both the raw slot in VarAddressTable and the VarAddress lookup must give the row's
        // value, so the two cannot drift apart.
        QCOMPARE(int(VarAddressTable[size_t(entry)]), value);
        QCOMPARE(VarAddress(entry), value);
    }

    // Indexes below the table (-1) and just past its last tested entry (511, one after 510) are
    // not read out of bounds. They come back as the absent marker 0xFFFF.
    void entriesOutsideTheTableAreAbsent()
    {
        QCOMPARE(VarAddress(-1), 0xFFFF);
        QCOMPARE(VarAddress(511), 0xFFFF);
    }

    // A house block is 1024 bytes, and BlockAddress adds house times 1024 to the table address.
    // Entry 43 (address 0) in house 3 gives 3072, and entry 157 (address 126) in house 2 gives
    // 2048+126 = 2174. Entry 194 in house 0 keeps its plain address 115.
    void blockAddresses()
    {
        QCOMPARE(HouseBlockSize(), 1024);
        QCOMPARE(BlockAddress(43, 3), 3072);      // house 3: 3072..4095
        QCOMPARE(BlockAddress(157, 2), 2048 + 126);
        QCOMPARE(BlockAddress(194, 0), 115);      // controller-wide block
        // An absent entry stays out of range in any block.
        for (int house = 0; house <= 4; ++house)
            QVERIFY(!AddressInRange(BlockAddress(158, house)));
    }

    // In demo mode, reads and writes go to the controller image. Filling every byte with 0x5A
    // makes any stray write visible. Reading the absent entry 158 gives 0, and writing it must
    // leave every byte at 0x5A.
    void absentEntryReadsZeroAndIsNotWritten()
    {
        DemoMode = true;
        AllocateControllerImage();
        ControllerImage->bytes().fill(0x5A);
        QCOMPARE(ReadWord(BlockAddress(158, 1)), 0);
        WriteWord(BlockAddress(158, 1), 1234);
        QVERIFY(std::all_of(ControllerImage->bytes().begin(), ControllerImage->bytes().end(),
                            [](quint8 b) { return b == 0x5A; }));
        // The image is released and DemoMode is reset because both are globals that outlive this
        // test.
        ReleaseControllerImage();
        DemoMode = false;
    }

    // HouseMatrixIndex lays out five columns per row, so row 3, column 1 gives 3*5+1 = 16, and row
    // 25, column 4 gives 129. From row 26 on, one byte is skipped (index 130, the roof byte). Row
    // 26, column 0 therefore lands on 131, row 32 on 161, and row 45, column 4 on 45*5+4+1 = 230.
    void houseMatrixLayout_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("index");
        QTest::newRow("first") << 0 << 0 << 0;
        QTest::newRow("heating link house 1") << 3 << 1 << 16;
        QTest::newRow("last row before the roof byte") << 25 << 4 << 129;
        QTest::newRow("row 26 after the roof byte") << 26 << 0 << 131;
        QTest::newRow("humidity control row") << 32 << 0 << 161;
        QTest::newRow("last row") << 45 << 4 << 230;
    }
    void houseMatrixLayout()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, index);
        QCOMPARE(ControllerConfiguration::HouseMatrixIndex(row, column), index);
    }

    // Columns 1 to 4 are the houses, and column 0 reads 0 in every row. Every function link row
    // holds 'N' except the one for Luftfeuchteregelung, which the loop skips. The humidity control
    // row holds 3.
    void houseMatrixValues()
    {
        const ControllerConfiguration &c = ControllerConfig;
        for (int h = 1; h <= 4; ++h) {
            QCOMPARE(c.houseByte(RoomSensorRow, h), quint8(10));
            for (int f = 0; f < HouseFunctionCount; ++f) {
                if (f != Luftfeuchteregelung)
                    QCOMPARE(c.houseByte(FunctionLinkRow(HouseFunction(f)), h), quint8('N'));
            }
            QCOMPARE(c.houseByte(HumidityControlRow, h), quint8(3));
            QCOMPARE(c.houseByte(4, h), quint8(2));
            QCOMPARE(c.houseByte(12, h), quint8(12));
            QCOMPARE(c.houseByte(MistingRow, h), quint8(0));
            QCOMPARE(c.houseByte(VentOrientationRow, h), quint8(0));
        }
        for (int row = 0; row < HouseMatrixRows; ++row)
            QCOMPARE(c.houseByte(row, 0), quint8(0)); // outside column
        QCOMPARE(c.roofSensorChannel(), quint8(0));
        // Index 130 is the roof byte that HouseMatrixIndex steps over. It is read directly here
        // and holds 0, the same value roofSensorChannel() reports.
        QCOMPARE(c.HouseMatrix[130], quint8(0));
    }

    // UnitName(0) is the outside unit and 1 to 4 are the houses. Index 5 lies past HouseCount and
    // gives an empty string. Valve, section and boiler names count from 1 (ValveNames[4] is
    // "Ventil 4"), while RingLineNames starts at 0 ("Ringleitung 1"). BoilerOwnNames uses indexes
    // 1 and 2.
    void identityAndNames()
    {
        const ControllerConfiguration &c = ControllerConfig;
        QCOMPARE(c.ControllerId, 1);
        QCOMPARE(c.ControllerVersion, 60);
        QCOMPARE(c.ComputerName, QStringLiteral("GC7"));
        QCOMPARE(c.MicrocontrollerName, QStringLiteral("SAB 80C535 N"));
        QCOMPARE(c.ProgramName, QStringLiteral("ORCHIDEEN"));
        QCOMPARE(c.ProgramFileName, QStringLiteral("Demo.a51"));
        QCOMPARE(c.VersionDate, QStringLiteral("30.10.2008 12:14"));
        QCOMPARE(c.MemorySize, 64);
        QCOMPARE(c.ClockFrequency, 3);
        QCOMPARE(c.SystemLoad, 0);
        QCOMPARE(c.HouseCount, 4);
        QCOMPARE(c.ValveCount, 4);
        QCOMPARE(c.SectionCount, 4);
        QCOMPARE(c.RingLineCount, 2);
        QCOMPARE(c.BoilerCount, 2);
        // SensorChannels holds nine slots. The third slot is 6, the same value as table entry 20,
        // the wind speed channel.
        const std::array<quint8, 9> channels = {4, 0, 6, 7, 8, 9, 0, 0, 0};
        QCOMPARE(c.SensorChannels, channels);
        QCOMPARE(c.UnitName(0), QStringLiteral("Außen"));
        QCOMPARE(c.UnitName(3), QStringLiteral("Haus 3"));
        QCOMPARE(c.UnitName(5), QString());
        QCOMPARE(c.ValveNames[4], QStringLiteral("Ventil 4"));
        QCOMPARE(c.SectionNames[1], QStringLiteral("Abteilung 1"));
        QCOMPARE(c.RingLineNames[0], QStringLiteral("Ringleitung 1"));
        QCOMPARE(c.RingLineOwnNames[0], QStringLiteral("Förderpumpe Kohlekessel"));
        QCOMPARE(c.RingLineOwnNames[1], QStringLiteral("Hauptringleitung"));
        QCOMPARE(c.BoilerNames[2], QStringLiteral("Heizkessel 2"));
        QCOMPARE(c.BoilerOwnNames[1], QStringLiteral("Kohlekessel"));
        QCOMPARE(c.BoilerOwnNames[2], QStringLiteral("Gaskessel"));
    }

    // valveByte and sectionByte take (row, unit) with units 1 to 4. Every valve and every section
    // has 1 in row 3 and the same marker in row 0.
    void unitMatrices()
    {
        const ControllerConfiguration &c = ControllerConfig;
        for (int v = 1; v <= 4; ++v) {
            QCOMPARE(c.valveByte(0, v), quint8(78));
            QCOMPARE(c.valveByte(3, v), quint8(1)); // every valve in house 1
            QCOMPARE(c.sectionByte(0, v), quint8('D'));
            QCOMPARE(c.sectionByte(3, v), quint8(1));
            QCOMPARE(c.sectionByte(4, v), quint8(0));
        }
        QCOMPARE(c.fertiliserFlushByte(), quint8(0));
        // Ring lines: ring 1 fed by nothing, ring 2 by ring 1.
        QCOMPARE(c.ringLineByte(0, 0), quint8('N'));
        QCOMPARE(c.ringLineByte(1, 0), quint8(0));
        QCOMPARE(c.ringLineByte(1, 1), quint8(1));
        QCOMPARE(c.ringLineByte(2, 1), quint8(13));
        QCOMPARE(c.ringLineByte(3, 1), quint8(12));
        // Boilers: "F" and "O", then the buffer's sensors and type "K".
        QCOMPARE(c.boilerByte(0, 0), quint8('F'));
        QCOMPARE(c.boilerByte(0, 1), quint8('O'));
        QCOMPARE(c.boilerByte(1, 1), quint8(15));
        QCOMPARE(c.boilerByte(8, 0), quint8(1));
        QCOMPARE(c.BoilerMatrix[44], quint8(0));
        QCOMPARE(c.BoilerMatrix[45], quint8(0));
        QCOMPARE(c.BoilerMatrix[46], quint8(15));
        QCOMPARE(c.BoilerMatrix[54], quint8(11));
        QCOMPARE(c.BoilerMatrix[58], quint8('K'));
    }

    // After configuration, every function and optional unit is present, and the configuration is
    // valid and not faulty. StormVentilationPresent depends on the wind speed sensor channel:
    // setting that channel to 0 turns it off. init() restores the channel for the next test.
    void presenceFlags()
    {
        QVERIFY(std::all_of(FunctionPresent.begin(), FunctionPresent.end(), [](bool b) { return b; }));
        QVERIFY(MistingPresent && IrrigationPresent && RingLinesPresent && BoilerPresent && BufferPresent);
        QVERIFY(ConfigValid);
        QVERIFY(!ConfigFaulty);
        QVERIFY(StormVentilationPresent());
        ControllerConfig.SensorChannels[WindSpeedSensor] = 0;
        QVERIFY(!StormVentilationPresent());
    }

    // ConfigureController rebuilds everything instead of patching. A changed table slot, a matrix
    // byte, the system load and a cleared presence flag all return to their configured values:
    // 0xFFFF, 0, 0 and true.
    void routineStartsFromScratch()
    {
        VarAddressTable[158] = 1;
        ControllerConfig.HouseMatrix[231] = 9;
        ControllerConfig.SystemLoad = 33;
        MistingPresent = false;
        ConfigureController();
        QCOMPARE(VarAddressTable[158], quint16(0xFFFF));
        QCOMPARE(ControllerConfig.HouseMatrix[231], quint8(0));
        QCOMPARE(ControllerConfig.SystemLoad, 0);
        QVERIFY(MistingPresent);
    }
};

// QTEST_GUILESS_MAIN runs without widgets, since only data is checked.
QTEST_GUILESS_MAIN(TestConfiguration)
#include "tst_configuration.moc"
