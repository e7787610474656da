// The serial protocol against the controller emulator, in process: the bytes
// on the wire, the checksums, the open and close exchanges, the line watch,
// and every link error code reached by an injected fault.

#include "support/LinkTestSupport.h"

#include <QTest>

namespace {

// The transfer every fault case runs: open, ReadWord 0x0400, WriteByte 7 to
// 0x0500, ReadByte 0x1234, close. Exchanges 1 to 5.
const QByteArray FullTransfer = bytes({0x4F, 0x01,             // open
                                       0x49, 0x00, 0x04,       // ReadWord 0x0400
                                       0x62, 0x00, 0x05, 0x07, // WriteByte 0x0500 = 7
                                       0x42, 0x34, 0x12,       // ReadByte 0x1234
                                       0x4F, 0x00});           // close

// Runs exactly the exchanges of FullTransfer, so a fault row's sentBytes can be compared with a
// prefix of it; the step count is nonzero, like the lineWatch rows that wait up to 300 tries
// rather than 2.
void runStandardTransfer()
{
    BeginTransfer(ControllerAddress, 3, QStringLiteral("Daten laden..."));
    ReadWord(0x0400);
    WriteByte(0x0500, 7);
    ReadByte(0x1234);
    EndTransfer();
}

} // namespace

// Each test builds a LinkBench around a FakeTransferUi and drives the global transfer functions
// directly; results are read from LinkError and from the bytes the bench's line recorded in both
// directions.
class TestSerialProtocol : public QObject
{
    Q_OBJECT

private slots:
    void wordReadFromController1();
    void requestsAndChecksums_data();
    void requestsAndChecksums();
    void oneWriteAndOneWaitPerExchange_data();
    void oneWriteAndOneWaitPerExchange();
    void openEchoWraps();
    void otherControllerStaysSilent();

    void stringReception_data();
    void stringReception();
    void blockReception_data();
    void blockReception();
    void clockThroughTheLine();

    void faults_data();
    void faults();

    void lineWatch_data();
    void lineWatch();
    void lineTestWatchesItsWholeWindow_data();
    void lineTestWatchesItsWholeWindow();
    void cancelWhileWaitingForTheLine();
    void staleInputIsDiscardedBeforeOpen();
    void portThatCannotOpen_data();
    void portThatCannotOpen();
};

// Traces one whole transfer with its open and close, while the other tests mostly clear the record
// after the open.
void TestSerialProtocol::wordReadFromController1()
{
    FakeTransferUi ui;
    LinkBench bench(&ui, true);
    // 326 is 0x0146, and it comes back low byte first as 0x46, 0x01 in the reply checked below.
    bench.emulator.image().setWord(0x0400, 326);
    BeginTransfer(1, 1, QStringLiteral("Daten laden..."));
    const int value = ReadWord(0x0400);
    EndTransfer();
    QCOMPARE(LinkError, 0);
    QCOMPARE(value, 326);
    QCOMPARE(bench.line->sent(), bytes({0x4F, 0x01, 0x49, 0x00, 0x04, 0x4F, 0x00}));
    // 0x50 is the open echo, 0x4F plus address 1; the word's checksum 0x94 is the sum of 0x49,
    // 0x00, 0x04, 0x46 and 0x01. The close gets no reply, so nothing follows.
    QCOMPARE(bench.line->received(), bytes({0x50, 0x46, 0x01, 0x94}));
    // After EndTransfer the emulator must have left the selected state that the open put it in.
    QVERIFY(!bench.emulator.selected());
}

void TestSerialProtocol::requestsAndChecksums_data()
{
    QTest::addColumn<std::function<quint32()>>("primitive");
    QTest::addColumn<std::function<void(MemoryImage &)>>("prepare");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<quint32>("result");

    // Every reply ends in the sum, modulo 256, of the request's bytes and the data bytes: 0x42 +
    // 0x34 + 0x12 + 0x05 = 0x8D.
    QTest::newRow("ReadByte 0x1234 = 5")
        << std::function<quint32()>([] { return quint32(ReadByte(0x1234)); })
        << std::function<void(MemoryImage &)>([](MemoryImage &m) { m.setByte(0x1234, 5); })
        << bytes({0x42, 0x34, 0x12}) << bytes({0x05, 0x8D}) << 5u;
    // A write's reply is its checksum alone: 0x69 + 0x10 + 0x02 + 0x01 = 0x7C.
    QTest::newRow("WriteWord 0x0102 to 0x0010")
        << std::function<quint32()>([] { WriteWord(0x0010, 0x0102); return 0u; })
        << std::function<void(MemoryImage &)>([](MemoryImage &) {})
        << bytes({0x69, 0x10, 0x00, 0x02, 0x01}) << bytes({0x7C}) << 0u;
    // Four 0xFF bytes read from the top of memory; the checksum is 0x4C + 0xFE + 0xFF + 4 × 0xFF =
    // 0x645, of which 0x45 remains.
    QTest::newRow("ReadLong of four 0xFF at 0xFFFE")
        << std::function<quint32()>([] { return ReadLong(0xFFFE); })
        << std::function<void(MemoryImage &)>([](MemoryImage &m) {
               m.setWord(0xFFFE, 0xFFFF);
               m.setWord(0x0000, 0xFFFF); // the controller's pointer wraps to 0
           })
        << bytes({0x4C, 0xFE, 0xFF}) << bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x45}) << 0xFFFFFFFFu;
    // Write and read-back run in one record, so the reply holds the write's lone checksum (0x182
    // less 0x100) before the read's four data bytes and their checksum 0x62.
    QTest::newRow("WriteLong 0x12345678 to 0x0200")
        << std::function<quint32()>([] { WriteLong(0x0200, 0x12345678); return ReadLong(0x0200); })
        << std::function<void(MemoryImage &)>([](MemoryImage &) {})
        << bytes({0x6C, 0x00, 0x02, 0x78, 0x56, 0x34, 0x12, 0x4C, 0x00, 0x02})
        << bytes({0x6C + 0x02 + 0x78 + 0x56 + 0x34 + 0x12 - 0x100, 0x78, 0x56, 0x34, 0x12, 0x62})
        << 0x12345678u;
    // The subtractions of 0x100 spell out the wrap of the byte sum: 0x62 + 0x03 + 0xAB = 0x110,
    // which becomes 0x10.
    QTest::newRow("WriteByte 0xAB to 0x0300")
        << std::function<quint32()>([] { WriteByte(0x0300, 0xAB); return quint32(ReadByte(0x0300)); })
        << std::function<void(MemoryImage &)>([](MemoryImage &) {})
        << bytes({0x62, 0x00, 0x03, 0xAB, 0x42, 0x00, 0x03})
        << bytes({0x62 + 0x03 + 0xAB - 0x100, 0xAB, 0x42 + 0x03 + 0xAB - 0x100}) << 0xABu;
}

void TestSerialProtocol::requestsAndChecksums()
{
    QFETCH(std::function<quint32()>, primitive);
    QFETCH(std::function<void(MemoryImage &)>, prepare);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(quint32, result);

    FakeTransferUi ui;
    LinkBench bench(&ui, true);
    prepare(bench.emulator.image());
    // The record is cleared after the open, so received holds no open echo, while sent still ends
    // with the close, which has no reply.
    BeginTransfer(1, 2, QString());
    bench.line->clearRecord();
    const quint32 value = primitive();
    EndTransfer();
    QCOMPARE(LinkError, 0);
    QCOMPARE(value, result);
    QCOMPARE(bench.line->sent(), request + bytes({0x4F, 0x00}));
    QCOMPARE(bench.line->received(), reply);
}

void TestSerialProtocol::oneWriteAndOneWaitPerExchange_data()
{
    QTest::addColumn<std::function<void()>>("primitive");
    using P = std::function<void()>;
    QTest::newRow("ReadByte") << P([] { ReadByte(0x1234); });
    QTest::newRow("ReadWord") << P([] { ReadWord(0x0400); });
    QTest::newRow("ReadLong") << P([] { ReadLong(0x0200); });
    QTest::newRow("ReadBlock of 255") << P([] { BlockBuffer b; ReadBlock(0x3000, 255, b); });
    QTest::newRow("ReadString of an empty text") << P([] { ReadString(0xFFF0); });
    QTest::newRow("WriteByte") << P([] { WriteByte(0x0300, 1); });
    QTest::newRow("WriteWord") << P([] { WriteWord(0x0300, 0x0102); });
    QTest::newRow("WriteLong") << P([] { WriteLong(0x0300, 0x01020304); });
    QTest::newRow("ReadControllerClock") << P([] { ReadControllerClock(); });
}

// A request goes out in one write call, its reply - its length known from
// the request - is awaited in one read call.
void TestSerialProtocol::oneWriteAndOneWaitPerExchange()
{
    QFETCH(std::function<void()>, primitive);
    FakeTransferUi ui;
    LinkBench bench(&ui, true);
    // A zero byte at 0xFFF0 makes the ReadString row read an empty text, whose reply length is
    // still known in advance.
    bench.emulator.image().setByte(0xFFF0, 0);
    BeginTransfer(1, 1, QString());
    QCOMPARE(bench.line->writeCalls(), 1); // the open
    QCOMPARE(bench.line->readCalls(), 1);  // its echo
    bench.line->clearRecord();
    primitive();
    QCOMPARE(LinkError, 0);
    QCOMPARE(bench.line->writeCalls(), 1);
    QCOMPARE(bench.line->readCalls(), 1);
    EndTransfer();
    // The close adds a write call but no read call, because it gets no reply.
    QCOMPARE(bench.line->writeCalls(), 2); // the close, nothing read
    QCOMPARE(bench.line->readCalls(), 1);
}

void TestSerialProtocol::openEchoWraps()
{
    FakeTransferUi ui;
    // With address 0xC0 the echo 0x4F + 0xC0 = 0x10F is cut to one byte, 0x0F, and the link must
    // accept it as correct.
    LinkBench bench(&ui, true, 0xC0);
    ControllerAddress = 0xC0;
    BeginTransfer(ControllerAddress, 1, QString());
    QCOMPARE(LinkError, 0);
    QCOMPARE(bench.line->received(), bytes({0x0F}));
    QVERIFY(bench.emulator.selected());
    EndTransfer();
    QVERIFY(!bench.emulator.selected());
}

void TestSerialProtocol::otherControllerStaysSilent()
{
    FakeTransferUi ui;
    // The emulator takes address 2 here; the open from runStandardTransfer goes unanswered, the
    // transfer stops after those two bytes with code 6, and the UI is still unlocked at the end.
    LinkBench bench(&ui, true, 2);
    runStandardTransfer();
    QCOMPARE(LinkError, 6);
    QCOMPARE(bench.line->sent(), bytes({0x4F, 0x01}));
    QVERIFY(bench.line->received().isEmpty());
    QVERIFY(!ui.locked);
}

void TestSerialProtocol::stringReception_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("terminatorOnWire");
    QTest::newRow("empty") << QByteArray() << QByteArray() << true;
    // The stored text uses single-byte characters; ToControllerText turns the received QString
    // back into the exact controller bytes for the comparison.
    QTest::newRow("Außen") << QByteArray("Au\xDF" "en") << QByteArray("Au\xDF" "en") << true;
    QTest::newRow("254") << QByteArray(254, 'x') << QByteArray(254, 'x') << true;
    // At 255 characters the limit is reached, so no terminating zero is sent and the checksum
    // comes right after the text.
    QTest::newRow("255: checksum follows directly") << QByteArray(255, 'y') << QByteArray(255, 'y') << false;
    QTest::newRow("300: cut at 255") << QByteArray(300, 'z') << QByteArray(255, 'z') << false;
}

void TestSerialProtocol::stringReception()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, expected);
    QFETCH(bool, terminatorOnWire);
    FakeTransferUi ui;
    LinkBench bench(&ui, true);
    bench.emulator.image().setString(0x2000, stored);
    BeginTransfer(1, 1, QString());
    bench.line->clearRecord();
    const QString text = ReadString(0x2000);
    EndTransfer();
    QCOMPARE(LinkError, 0);
    QCOMPARE(ToControllerText(text), expected);
    // The checksum starts from the request bytes 0x53, 0x00, 0x20; the terminator adds zero, so
    // only the text's bytes are added to it.
    quint8 sum = 0x53 + 0x00 + 0x20;
    for (char c : expected)
        sum = quint8(sum + quint8(c));
    QCOMPARE(bench.line->received(), expected + (terminatorOnWire ? bytes({0}) : QByteArray()) + bytes({sum}));
}

void TestSerialProtocol::blockReception_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("0") << 0;
    QTest::newRow("10") << 10;
    QTest::newRow("255") << 255;
    QTest::newRow("300 is clipped to 255") << 300;
}

void TestSerialProtocol::blockReception()
{
    QFETCH(int, length);
    FakeTransferUi ui;
    LinkBench bench(&ui, true);
    // A length of 300 goes out as 255 in the request's count byte; 0 goes out as 0 and gets only a
    // checksum back.
    const int sent = std::min(length, 255);
    BeginTransfer(1, 1, QString());
    bench.line->clearRecord();
    BlockBuffer buffer;
    // The buffer is filled with 0xEE first, so the loop below proves that every one of its 256
    // bytes past the received data was set to zero.
    buffer.fill(0xEE);
    ReadBlock(0x3000, length, buffer);
    EndTransfer();
    QCOMPARE(LinkError, 0);
    QCOMPARE(bench.line->sent().left(4), bytes({0x41, 0x00, 0x30, sent}));
    QCOMPARE(bench.line->received().size(), sent + 1);
    for (int i = 0; i < 256; ++i)
        QCOMPARE(buffer[size_t(i)], i < sent ? bench.emulator.image().byte(0x3000 + i) : quint8(0));
}

void TestSerialProtocol::clockThroughTheLine()
{
    FakeTransferUi ui;
    LinkBench bench(&ui, true);
    // The eight bytes are placed two bytes past the address of the clock entry;
    // ReadControllerClock must turn them into the date and time compared below.
    const int clock = VarAddress(ClockAddressEntry) + 2;
    bench.emulator.image().setBytes(clock, bytes({5, 4, 3, 0, 24, 12, 25, 0}));
    BeginTransfer(1, 1, QString());
    const QDateTime time = ReadControllerClock();
    EndTransfer();
    QCOMPARE(LinkError, 0);
    QCOMPARE(time, QDateTime(QDate(2025, 12, 24), QTime(3, 4, 5)));
}

void TestSerialProtocol::faults_data()
{
    // Each row injects one fault and gives the code it yields, how many bytes of FullTransfer
    // reached the line, and the byte left at 0x0500.
    QTest::addColumn<std::function<void(LinkBench &)>>("inject");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("sentBytes");    // how much of FullTransfer went out
    QTest::addColumn<int>("writtenValue"); // the controller's byte at 0x0500 afterwards

    using Fault = ControllerEmulator::Fault;
    using WriteFault = EmulatorPort::WriteFault;
    using Inject = std::function<void(LinkBench &)>;
    // The controller's starting byte at 0x0500; rows where the WriteByte never took effect expect
    // it unchanged, and rows where it did expect 7.
    const int before = DemoDataSet().byte(0x0500);

    QTest::newRow("no answer to the open: 6")
        << Inject([](LinkBench &b) { b.emulator.setFault(Fault::NoAnswer, 1); }) << 6 << 2 << before;
    // The fault's second argument counts exchanges, as in FullTransfer: 3 is the WriteByte, whose
    // 4 bytes end at offset 9.
    QTest::newRow("no answer from the write on: 6")
        << Inject([](LinkBench &b) { b.emulator.setFault(Fault::NoAnswer, 3); }) << 6 << 9 << before;
    QTest::newRow("wrong open echo: 8")
        << Inject([](LinkBench &b) { b.emulator.setFault(Fault::BadEcho, 1); }) << 8 << 2 << before;
    QTest::newRow("wrong checksum of a read: 8")
        << Inject([](LinkBench &b) { b.emulator.setFault(Fault::BadChecksum, 2); }) << 8 << 5 << before;
    // The controller stored the byte before it replied, so a bad checksum on the reply still
    // leaves 7 in memory.
    QTest::newRow("wrong checksum of a write: 8, the write took effect")
        << Inject([](LinkBench &b) { b.emulator.setFault(Fault::BadChecksum, 3); }) << 8 << 9 << 7;
    QTest::newRow("wrong checksum of the last read: 8")
        << Inject([](LinkBench &b) { b.emulator.setFault(Fault::BadChecksum, 4); }) << 8 << 12 << 7;
    QTest::newRow("line cut after two exchanges: 2")
        << Inject([](LinkBench &b) { b.emulator.setFault(Fault::CutLine, 3); }) << 2 << 9 << before;
    // Here the argument is a byte count: the line takes the first 5 bytes and fails from the
    // WriteByte request on, as the sentBytes column shows.
    QTest::newRow("write call fails: 2")
        << Inject([](LinkBench &b) { b.line->failWritesFrom(5, WriteFault::CallFails); }) << 2 << 5 << before;
    QTest::newRow("write call fails after part of the request: 2")
        << Inject([](LinkBench &b) { b.line->failWritesFrom(7, WriteFault::CallFails); }) << 2 << 7 << before;
    // A short count is reported as code 7, while a failing call in the rows above is code 2.
    QTest::newRow("short write, one byte of four: 7")
        << Inject([](LinkBench &b) { b.line->failWritesFrom(6, WriteFault::ShortCount); }) << 7 << 6 << before;
    QTest::newRow("short write, all but the last byte: 7")
        << Inject([](LinkBench &b) { b.line->failWritesFrom(8, WriteFault::ShortCount); }) << 7 << 8 << before;
    QTest::newRow("short write of the open: 7")
        << Inject([](LinkBench &b) { b.line->failWritesFrom(1, WriteFault::ShortCount); }) << 7 << 1 << before;
    QTest::newRow("nothing of the request written: 7")
        << Inject([](LinkBench &b) { b.line->failWritesFrom(2, WriteFault::ShortCount); }) << 7 << 2 << before;
    QTest::newRow("read reply breaks off before its checksum: 6")
        << Inject([](LinkBench &b) { b.emulator.setFault(Fault::BrokenReply, 2); }) << 6 << 5 << before;
    QTest::newRow("write reply breaks off (no checksum): 6, the write took effect")
        << Inject([](LinkBench &b) { b.emulator.setFault(Fault::BrokenReply, 3); }) << 6 << 9 << 7;
    QTest::newRow("open echo stays away: 6")
        << Inject([](LinkBench &b) { b.emulator.setFault(Fault::BrokenReply, 1); }) << 6 << 2 << before;
    QTest::newRow("port closed under the transfer: 2")
        << Inject([](LinkBench &b) {
               // The lambda captures the bench by reference; it stays alive because faults() keeps
               // the bench until the transfer has ended.
               CurrentTransferUi(); // the port goes away while the first read waits
               static_cast<FakeTransferUi *>(CurrentTransferUi())->onEvents = [&b](int round) {
                   if (round == 1)
                       b.line->setOpen(false);
               };
           })
        << 2 << 5 << before;
    QTest::newRow("carrier present with line watch: 9")
        << Inject([](LinkBench &b) {
               // With line watch on and a carrier present, the transfer ends with code 9 before
               // the open is sent, so sentBytes is 0.
               LineWatch = true;
               b.line->setCarrier(BytePort::Carrier::Present);
           })
        << 9 << 0 << before;
    QTest::newRow("Cancel during the write: 11")
        << Inject([](LinkBench &) {
               // Cancel comes on the second event round, after the WriteByte request went out
               // whole, so the write took effect and code 11 is reported.
               static_cast<FakeTransferUi *>(CurrentTransferUi())->onEvents = [](int round) {
                   if (round == 2)
                       CancelTransfer();
               };
           })
        << 11 << 9 << 7; // the write's request was complete when Cancel came
    // Without a fault all 14 bytes go out, the close included.
    QTest::newRow("no fault") << Inject([](LinkBench &) {}) << 0 << 14 << 7;
}

void TestSerialProtocol::faults()
{
    QFETCH(std::function<void(LinkBench &)>, inject);
    QFETCH(int, code);
    QFETCH(int, sentBytes);
    QFETCH(int, writtenValue);

    FakeTransferUi ui;
    LinkBench bench(&ui, true);
    inject(bench);
    runStandardTransfer();

    QCOMPARE(LinkError, code);
    // Nothing after the first fault went on the line, and a failed transfer
    // sends no close exchange.
    QCOMPARE(bench.line->sent(), FullTransfer.left(sentBytes));
    // Shows whether the write reached the controller before the fault.
    QCOMPARE(int(bench.emulator.image().byte(0x0500)), writtenValue);
    QVERIFY(!ui.locked);
    // Whatever the fault, the UI is locked exactly once and unlocked exactly once, and it ends
    // hidden and unlocked with no transfer active.
    QCOMPARE(ui.locks, 1);
    QCOMPARE(ui.unlocks, 1);
    QVERIFY(!ui.visible);
    QVERIFY(!TransferActive());
}

void TestSerialProtocol::lineWatch_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<BytePort::Carrier>("carrier");
    QTest::addColumn<int>("queries");
    QTest::addColumn<int>("code");
    // With a dialog (steps 5) a busy line is asked 300 times before giving up with 9; without one
    // (steps 0) only twice.
    QTest::newRow("busy, with dialog: 300 tries") << 5 << BytePort::Carrier::Present << 300 << 9;
    QTest::newRow("busy, without dialog: 2 tries") << 0 << BytePort::Carrier::Present << 2 << 9;
    QTest::newRow("free") << 5 << BytePort::Carrier::Absent << 1 << 0;
    // A port that reports no modem lines counts as a free line and is asked only once.
    QTest::newRow("no modem lines counts as free") << 5 << BytePort::Carrier::Unknown << 1 << 0;
}

void TestSerialProtocol::lineWatch()
{
    QFETCH(int, steps);
    QFETCH(BytePort::Carrier, carrier);
    QFETCH(int, queries);
    QFETCH(int, code);
    FakeTransferUi ui;
    LinkBench bench(&ui, true);
    LineWatch = true;
    bench.line->setCarrier(carrier);
    QStringList texts;
    BeginTransfer(1, steps, QStringLiteral("Daten laden..."));
    EndTransfer();
    QCOMPARE(LinkError, code);
    QCOMPARE(bench.line->carrierQueries(), queries);
    if (code == 9) {
        // A busy line stops the transfer before any byte is written, and no stale input is
        // discarded either.
        QVERIFY(bench.line->sent().isEmpty()); // no "O"
        QCOMPARE(bench.line->discards(), 0);
        if (steps > 0)
            QCOMPARE(ui.text, QStringLiteral("Leitung überwachen..."));
    } else {
        // On a free line the transfer is only an open and a close.
        QCOMPARE(bench.line->sent(), bytes({0x4F, 0x01, 0x4F, 0x00}));
        QCOMPARE(ui.text, QStringLiteral("Daten laden..."));
    }
    QVERIFY(!ui.locked);
}

void TestSerialProtocol::lineTestWatchesItsWholeWindow_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QList<BytePort::Carrier>>("carrier"); // per sample, the last one repeats
    QTest::addColumn<int>("tries");
    QTest::addColumn<int>("code");
    using C = BytePort::Carrier;
    QTest::newRow("busy, with dialog: 300 windows") << 5 << QList<C>{C::Present} << 300 << 9;
    QTest::newRow("busy, without dialog: 2 windows") << 0 << QList<C>{C::Present} << 2 << 9;
    QTest::newRow("free: one window") << 5 << QList<C>{C::Absent} << 1 << 0;
    // A carrier seen once makes the try busy, even when it drops at once:
    // the try still watches to its end.
    QTest::newRow("carrier in the first sample only: 2 windows") << 5 << QList<C>{C::Present, C::Absent} << 2 << 0;
}

void TestSerialProtocol::lineTestWatchesItsWholeWindow()
{
    QFETCH(int, steps);
    QFETCH(QList<BytePort::Carrier>, carrier);
    QFETCH(int, tries);
    QFETCH(int, code);

    // A line whose carrier follows the script, sample by sample, on a clock
    // that only moves when the line test pauses.
    struct ScriptedCarrier : EmulatorPort
    {
        using EmulatorPort::EmulatorPort;
        QList<BytePort::Carrier> script;
        qint64 *clock = nullptr;
        QList<qint64> sampleTimes;
        Carrier carrier() override
        {
            sampleTimes.append(*clock);
            // Once the samples outnumber the script, its last entry is returned again and again.
            const qsizetype i = std::min(sampleTimes.size() - 1, script.size() - 1);
            return script[i];
        }
    };

    FakeTransferUi ui;
    LinkBench bench(&ui, true);
    qint64 now = 5000;
    auto port = std::make_unique<ScriptedCarrier>(bench.emulator);
    port->script = carrier;
    port->clock = &now;
    ScriptedCarrier *line = port.get();
    SetLinkPort(std::move(port));
    LineWatch = true;
    // A sample time of 100 ms and a clock that only moves in pauses make every try's window
    // reproducible, with 101 samples from its start to its end.
    LinkSerialBackend().setLineSampleTime(std::chrono::milliseconds(100));
    LinkSerialBackend().setLineClock({[&now] { return now; },
                                      [&now](std::chrono::milliseconds pause) { now += pause.count(); }});

    BeginTransfer(1, steps, QStringLiteral("Daten laden..."));
    EndTransfer();
    // The default line clock is put back before the comparisons, so a failing QCOMPARE cannot
    // leave the fake clock in place for later tests.
    LinkSerialBackend().setLineClock({});
    QCOMPARE(LinkError, code);

    // Every try samples from its start to 100 ms later, one sample a
    // millisecond: 101 samples, the next try starting where the last ended.
    QCOMPARE(line->sampleTimes.size(), tries * 101);
    for (int t = 0; t < tries; ++t) {
        QCOMPARE(line->sampleTimes[t * 101], 5000 + t * 100);
        QCOMPARE(line->sampleTimes[t * 101 + 100], 5000 + t * 100 + 100);
    }
    // The clock moved by exactly 100 ms per try, so the tries neither overlap nor leave gaps.
    QCOMPARE(now, 5000 + tries * 100);
    // Only a busy result (9) keeps the open off the line; the row whose carrier drops after one
    // sample still opens once its second window is over.
    QCOMPARE(line->sent().isEmpty(), code == 9);
}

void TestSerialProtocol::cancelWhileWaitingForTheLine()
{
    FakeTransferUi ui;
    LinkBench bench(&ui, true);
    LineWatch = true;
    bench.line->setCarrier(BytePort::Carrier::Present);
    // Cancel on the tenth event round ends the wait after ten carrier queries, with no byte sent.
    ui.onEvents = [](int round) {
        if (round == 10)
            CancelTransfer(); // "Abbrechen" while the line is busy
    };
    BeginTransfer(1, 5, QStringLiteral("Daten laden..."));
    EndTransfer();
    QCOMPARE(LinkError, int(TransferCancelled));
    QCOMPARE(bench.line->carrierQueries(), 10);
    QVERIFY(bench.line->sent().isEmpty());
    QVERIFY(!ui.locked);
}

void TestSerialProtocol::staleInputIsDiscardedBeforeOpen()
{
    FakeTransferUi ui;
    LinkBench bench(&ui, true);
    // Bytes left in the input before the open; the first of them looks like the open echo for
    // address 1, so if they were kept the open and the read would go wrong.
    bench.line->injectInput(bytes({0x50, 0x12, 0x99}));
    BeginTransfer(1, 1, QString());
    QCOMPARE(ReadWord(0x0400), 326);
    EndTransfer();
    QCOMPARE(LinkError, 0);
    // One discard happens before the open is sent.
    QCOMPARE(bench.line->discards(), 1);
}

void TestSerialProtocol::portThatCannotOpen_data()
{
    QTest::addColumn<QString>("portName");
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<int>("code");
    QTest::newRow("missing device: 1") << QStringLiteral("/nonexistent/gc7-port") << 2400 << 1;
    QTest::newRow("empty name: 1") << QString() << 2400 << 1;
    QTest::newRow("rate below the range: 3") << QStringLiteral("/nonexistent/gc7-port") << 300 << 3;
    QTest::newRow("rate above the range: 3") << QStringLiteral("/nonexistent/gc7-port") << 115200 << 3;
}

void TestSerialProtocol::portThatCannotOpen()
{
    QFETCH(QString, portName);
    QFETCH(int, baudRate);
    QFETCH(int, code);
    FakeTransferUi ui;
    LinkBench bench(&ui, true);
    // Removing the emulator port makes the transfer open a real device by PortName and BaudRate.
    SetLinkPort(nullptr);
    PortName = portName;
    BaudRate = baudRate;
    BeginTransfer(1, 2, QStringLiteral("Daten laden..."));
    // After the open fails, reads return 0 and send nothing.
    QCOMPARE(ReadWord(0x0400), 0);
    EndTransfer();
    QCOMPARE(LinkError, code);
    // A failed open leaves no port open and no transfer active, and the UI ends unlocked.
    QVERIFY(!PortIsOpen());
    QVERIFY(!ui.locked);
    QVERIFY(!TransferActive());
}

QTEST_GUILESS_MAIN(TestSerialProtocol)
#include "tst_serialprotocol.moc"
