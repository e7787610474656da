// The typed access primitives over the simulated controller image.
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "support/RecordingBackend.h"

#include <QTest>

#include <climits>

// Tests the typed byte, word, long, string, block and clock accessors over the 64 KiB image in
// demo mode with no backend, counting the progress steps each valid access reports through the
// hook.
class TestControllerImage : public QObject
{
    Q_OBJECT

    int m_steps = 0;

private slots:
    // m_steps is zeroed and the hook installed only after ConfigureController, so the count covers
    // just the accesses made by the test body.
    void init()
    {
        DemoMode = true;
        AllocateControllerImage();
        SetControllerBackend(nullptr);
        ConfigureController();
        m_steps = 0;
        SetStepProgressHook([this] { ++m_steps; });
    }
    void cleanup()
    {
        // The hook captures this, so it is cleared before the image is released and the test
        // object goes away.
        SetStepProgressHook({});
        ReleaseControllerImage();
        DemoMode = false;
    }

    void imageIsExactly64KiB()
    {
        QCOMPARE(MemoryImage::Size, 65536);
        QCOMPARE(ControllerImage->bytes().size(), size_t(65536));
    }

    // Each row is an address with no byte behind it: the 0xFFFF marker, one past the end, a
    // negative value, the marker offset by 1024, and both int extremes.
    void absentAddressesReadZeroAndDoNotStep_data()
    {
        QTest::addColumn<int>("address");
        QTest::newRow("absent marker 0xFFFF") << 0xFFFF;
        QTest::newRow("beyond the image") << 0x10000;
        QTest::newRow("negative") << -1;
        QTest::newRow("absent entry used house-relative") << 1024 + 0xFFFF;
        QTest::newRow("int max") << INT_MAX;
        QTest::newRow("int min") << INT_MIN;
    }
    void absentAddressesReadZeroAndDoNotStep()
    {
        QFETCH(int, address);
        // Filling with 0xAB makes any write that slips through visible in the final check.
        ControllerImage->bytes().fill(0xAB);
        QCOMPARE(ReadByte(address), 0);
        QCOMPARE(ReadWord(address), 0);
        QCOMPARE(ReadLong(address), 0u);
        QCOMPARE(ReadString(address), QString());
        BlockBuffer block;
        // The block is preset to 0x55 so the check shows ReadBlock zeroes all of it even when it
        // reads nothing.
        block.fill(0x55);
        ReadBlock(address, 10, block);
        QVERIFY(std::all_of(block.begin(), block.end(), [](quint8 b) { return b == 0; }));
        WriteByte(address, 1);
        WriteWord(address, 2);
        WriteLong(address, 3);
        // An absent address never counts as a step, for reads and writes alike.
        QCOMPARE(m_steps, 0);
        QVERIFY(std::all_of(ControllerImage->bytes().begin(), ControllerImage->bytes().end(),
                            [](quint8 b) { return b == 0xAB; }));
    }

    // Eight calls on valid addresses, including a zero-length block and a word at 0xFFFE, the last
    // whole word; each reports exactly one step.
    void everyValidAccessStepsOnce()
    {
        BlockBuffer block;
        ReadByte(0);
        ReadWord(0xFFFE);
        ReadLong(100);
        ReadString(200);
        ReadBlock(300, 0, block);
        WriteByte(400, 1);
        WriteWord(500, 2);
        WriteLong(600, 3);
        QCOMPARE(m_steps, 8);
    }

    // Low byte first: 0x34 at 0xFFFE and 0x12 at 0xFFFF read as 0x1234, and writing 0x11223344
    // puts 0x44 at 0x2000 and 0x11 at 0x2003.
    void wordsAndLongsAreLittleEndian()
    {
        ControllerImage->setByte(0xFFFE, 0x34);
        ControllerImage->setByte(0xFFFF, 0x12);
        QCOMPARE(ReadWord(0xFFFE), 0x1234);

        WriteLong(0x2000, 0x11223344);
        QCOMPARE(ControllerImage->byte(0x2000), quint8(0x44));
        QCOMPARE(ControllerImage->byte(0x2003), quint8(0x11));
        QCOMPARE(ReadLong(0x2000), 0x11223344u);

        WriteWord(0x2010, 0x0102);
        QCOMPARE(ControllerImage->byte(0x2010), quint8(0x02));
        QCOMPARE(ControllerImage->byte(0x2011), quint8(0x01));
    }

    // Values are kept modulo their width: -125 as a word becomes 65536 - 125 = 65411, which reads
    // back as -125 once cast to qint16, and 0x1FF as a byte keeps only 0xFF.
    void valuesAreUnsigned()
    {
        WriteWord(0x3000, -125);
        QCOMPARE(ReadWord(0x3000), 65411);
        QCOMPARE(qint16(ReadWord(0x3000)), qint16(-125));
        WriteByte(0x3002, 0x1FF);
        QCOMPARE(ReadByte(0x3002), 0xFF);
        WriteLong(0x3004, 0xFFFFFFFFu);
        QCOMPARE(ReadLong(0x3004), 0xFFFFFFFFu);
    }

    void accessesAtTheEndStayInsideTheImage()
    {
        // A long at 0xFFFE has only two bytes in the image: the rest reads 0.
        ControllerImage->setByte(0xFFFE, 0xFF);
        ControllerImage->setByte(0xFFFF, 0xFF);
        // Bytes past 0xFFFF read as 0, so the two 0xFF bytes give 0x0000FFFF.
        QCOMPARE(ReadLong(0xFFFE), 0x0000FFFFu);
        // 0x04, 0x03 and 0x02 land at 0xFFFD to 0xFFFF; the top byte 0x01 would fall past the end
        // and is dropped.
        WriteLong(0xFFFD, 0x01020304);
        QCOMPARE(ControllerImage->byte(0xFFFD), quint8(0x04));
        QCOMPARE(ControllerImage->byte(0xFFFF), quint8(0x02));

        BlockBuffer block;
        block.fill(0x77);
        // From 0xFFF0 only 16 bytes lie in the image: block[15] is the 0x02 written at 0xFFFF, and
        // every index from 16 on is 0, including 255, one past the requested length.
        ReadBlock(0xFFF0, 255, block);
        QCOMPARE(block[15], quint8(0x02));
        QCOMPARE(block[16], quint8(0));
        QCOMPARE(block[255], quint8(0));

        for (int a = 0xFF00; a <= 0xFFFF; ++a)
            ControllerImage->setByte(a, 'x');
        // Sixteen 'x' bytes with no terminating zero before the end give a 16-character string.
        QCOMPARE(ReadString(0xFFF0).size(), 16); // stops at the image's end
    }

    void strings()
    {
        QCOMPARE(ReadString(0x4000), QString()); // first byte 0
        for (int i = 0; i < 300; ++i)
            ControllerImage->setByte(0x4100 + i, 'A');
        // 300 nonzero bytes yield at most 255 characters.
        QCOMPARE(ReadString(0x4100), QString(255, u'A'));

        // Controller text is one byte per character: 0xDF reads as ß and 0x80 as €, and
        // ToControllerText maps Ü back to 0xDC.
        ControllerImage->setString(0x4400, QByteArray("Au\xDF" "en \x80"));
        QCOMPARE(ReadString(0x4400), QStringLiteral("Außen €"));
        QCOMPARE(ToControllerText(QStringLiteral("Übertemperatur")).at(0), char(0xDC));
    }

    void blocks()
    {
        for (int i = 0; i < 20; ++i)
            ControllerImage->setByte(0x5000 + i, quint8(i + 1));
        BlockBuffer block;
        block.fill(0x99);
        // A zero length still clears the whole buffer.
        ReadBlock(0x5000, 0, block);
        QVERIFY(std::all_of(block.begin(), block.end(), [](quint8 b) { return b == 0; }));

        block.fill(0x99);
        // Ten bytes are copied, values 1 to 10, and the rest of the buffer is zeroed.
        ReadBlock(0x5000, 10, block);
        QCOMPARE(block[0], quint8(1));
        QCOMPARE(block[9], quint8(10));
        QVERIFY(std::all_of(block.begin() + 10, block.end(), [](quint8 b) { return b == 0; }));

        ReadBlock(0x5000, 1000, block); // longer than one request can carry
        // The oversized request stays inside the buffer, and index 255 still holds 0.
        QCOMPARE(block[255], quint8(0));
    }

    void writesAreSeenByLaterReads()
    {
        WriteByte(0x6000, 42);
        QCOMPARE(ReadByte(0x6000), 42);
        WriteWord(0x6000, 4242);
        QCOMPARE(ReadWord(0x6000), 4242);
    }

    void controllerClock_data()
    {
        // In the valid row each byte is plain binary: 0x19 = 25 s, 0x30 = 48 min, 0x0D = 13 h,
        // 0x14 = day 20, 0x06 = June, 0x08 = 2008; a month of 13, an hour of 24 or all zeros give
        // an invalid QDateTime.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QDateTime>("expected");
        // second, minute, hour, weekday, day, month, year - 2000, unused
        QTest::newRow("valid") << QByteArray("\x19\x30\x0D\x05\x14\x06\x08\x00", 8)
                               << QDateTime(QDate(2008, 6, 20), QTime(13, 48, 25));
        QTest::newRow("month 13") << QByteArray("\x00\x00\x00\x00\x01\x0D\x08\x00", 8) << QDateTime();
        QTest::newRow("hour 24") << QByteArray("\x00\x00\x18\x00\x01\x01\x08\x00", 8) << QDateTime();
        QTest::newRow("all zero") << QByteArray(8, '\0') << QDateTime();
    }
    void controllerClock()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QDateTime, expected);
        // The clock's eight bytes start two bytes after the address held in the clock entry, and
        // reading them counts as a single step.
        ControllerImage->setBytes(VarAddress(ClockAddressEntry) + 2, bytes);
        QCOMPARE(ReadControllerClock(), expected);
        QCOMPARE(m_steps, 1);
    }

    void recorderSeesTheSequence()
    {
        ScopedRecorder recorder;
        ReadWord(0x0400);
        WriteByte(0x0500, 7);
        ReadByte(0xFFFF); // absent: never reaches the backend
        // Each record holds kind, address and value: 'I' for the word read, 'b' for the byte write
        // of 7; writes() lists only the write.
        const QList<RecordingBackend::Access> expected = {{'I', 0x0400, 0}, {'b', 0x0500, 7}};
        QCOMPARE(recorder->accesses(), expected);
        QCOMPARE(recorder->writes().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestControllerImage)
#include "tst_controllerimage.moc"
