// End to end: the program's link through QSerialPort on a pseudo-terminal,
// with the gc7emu program playing the controller on the other end.

#include "link/SerialBytePort.h"
#include "support/EmulatorProcess.h"
#include "support/LinkTestSupport.h"

#include <QTest>

#include <chrono>
#include <thread>

#include <pty.h>
#include <unistd.h>

namespace {

// gc7emu on a pseudo-terminal.
class Emulator : public EmulatorProcess
{
public:
    // Starts the program at GC7EMU_PATH with the given arguments; the tests take device() as the
    // port name and read back what it logged about the bytes it saw.
    explicit Emulator(const QStringList &arguments) : EmulatorProcess(QStringLiteral(GC7EMU_PATH), arguments) {}
};

// A pseudo-terminal whose far end the test plays itself: bytes written to
// `master` arrive at the port on `device`.
class PtyLine
{
public:
    // If openpty fails, device stays empty, and each test using PtyLine checks for that before
    // opening a port.
    PtyLine()
    {
        char name[256] = {};
        // openpty writes the slave's device name into the zeroed buffer; the slave descriptor
        // stays open until destruction, and only the master is used for the test's own reads and
        // writes.
        if (::openpty(&master, &m_slave, name, nullptr, nullptr) == 0)
            device = QString::fromLocal8Bit(name);
    }
    // The writer thread is joined before master is closed, because that thread writes to master
    // and holds a pointer to this object.
    ~PtyLine()
    {
        if (m_writer.joinable())
            m_writer.join();
        if (master >= 0)
            ::close(master);
        if (m_slave >= 0)
            ::close(m_slave);
    }
    // Writes the pieces one after the other from another thread, with a
    // pause before each, while the port waits.
    void deliver(const QList<QByteArray> &pieces, std::chrono::milliseconds pause)
    {
        // pieces and pause are captured by value, and this by pointer, so the PtyLine must outlive
        // the thread. The destructor's join ensures that. A second deliver is only allowed once
        // waitForDelivery has joined the first thread, because assigning to a joinable std::thread
        // terminates the program.
        m_writer = std::thread([this, pieces, pause] {
            for (const QByteArray &piece : pieces) {
                // The pause also comes before the first piece, so the port's read is already
                // waiting when any byte arrives.
                std::this_thread::sleep_for(pause);
                // A short or failed write drops the remaining pieces, and the reader then sees
                // silence.
                if (::write(master, piece.constData(), size_t(piece.size())) != piece.size())
                    return;
            }
        });
    }
    void waitForDelivery()
    {
        if (m_writer.joinable())
            m_writer.join();
    }
    // Loops because one read on the master may return fewer bytes than asked. On end of file or
    // error it stops and returns only the bytes received.
    QByteArray readMaster(qsizetype count)
    {
        QByteArray bytes(count, 0);
        qsizetype got = 0;
        while (got < count) {
            const ssize_t n = ::read(master, bytes.data() + got, size_t(count - got));
            if (n <= 0)
                break;
            got += n;
        }
        return bytes.left(got);
    }

    int master = -1;
    QString device;

private:
    int m_slave = -1;
    std::thread m_writer;
};

} // namespace

class TestSerialPty : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wordReadOnTheWire();
    void loadAndStoreThroughQSerialPort();
    void faults_data();
    void faults();
    void lineWatchOnPtyIsFree();
    void requestGoesOutInOneWrite();
    void replyInPieces_data();
    void replyInPieces();
    void runningClock();
    void comNamesMapToSerialDevices_data();
    void comNamesMapToSerialDevices();
};

// Resets the shared link state before each test; 9600 matches the --baud 9600 each emulator here
// is started with.
void TestSerialPty::init()
{
    ResetOptions();
    InstallLink();
    SetTransferUi(nullptr);
    SetControllerBackend(nullptr);
    SetLinkPort(nullptr);
    ConfigureController();
    DemoMode = false;
    LinkError = 0;
    BaudRate = 9600;
}

void TestSerialPty::cleanup()
{
    ClosePort();
    SetControllerBackend(nullptr);
}

// In the log, "<-" marks bytes the emulator received and "->" bytes it sent. The read of 0x0400
// goes out as 49 00 04, with the address low byte first. The expected 326 is 0x0146, matching 46
// 01 in the reply read in the same order. The closing 4F 00 follows the transfer.
void TestSerialPty::wordReadOnTheWire()
{
    Emulator emulator({QStringLiteral("--baud"), QStringLiteral("9600")});
    QVERIFY(!emulator.device().isEmpty());
    PortName = emulator.device();
    BeginTransfer(1, 1, QStringLiteral("Daten laden..."));
    QVERIFY(PortIsOpen());
    const int value = ReadWord(0x0400);
    EndTransfer();
    QCOMPARE(LinkError, 0);
    QCOMPARE(value, 326);
    ClosePort();
    QVERIFY(!PortIsOpen());
    // Waits until eleven log lines are there, so the bytes sent after the transfer are included.
    const QStringList log = emulator.waitForLog(11);
    QCOMPARE(log, QStringList({"<- 4F", "<- 01", "-> 50", "<- 49", "<- 00", "<- 04",
                               "-> 46", "-> 01", "-> 94", "<- 4F", "<- 00"}));
}

void TestSerialPty::loadAndStoreThroughQSerialPort()
{
    Emulator emulator({QStringLiteral("--baud"), QStringLiteral("9600")});
    PortName = emulator.device();
    const MemoryImage &demo = DemoDataSet();

    BeginTransfer(1, 6, QStringLiteral("Daten übertragen..."));
    WriteWord(0x0010, 0x0102);
    WriteLong(0x0020, 0xDEADBEEF);
    const int word = ReadWord(0x0010);
    const quint32 longValue = ReadLong(0x0020);
    // Both branches give 0x0100, so the string is read from there whatever VarAddress returns.
    const QString name = ReadString(VarAddress(ControllerIdEntry) == AbsentEntry ? 0x0100 : 0x0100);
    BlockBuffer block;
    ReadBlock(0x4000, 255, block);
    EndTransfer();

    QCOMPARE(LinkError, 0);
    QCOMPARE(word, 0x0102);
    QCOMPARE(longValue, 0xDEADBEEFu);
    QCOMPARE(ToControllerText(name), demo.string(0x0100));
    for (int i = 0; i < 255; ++i)
        QCOMPARE(block[size_t(i)], demo.byte(0x4000 + i));

    // A second transfer on the open port.
    BeginTransfer(1, 1, QString());
    // A second BeginTransfer reuses the port left open by the first, with no new open in between.
    QCOMPARE(ReadWord(0x0400), 326);
    EndTransfer();
    QCOMPARE(LinkError, 0);
}

void TestSerialPty::faults_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<int>>("codes");
    // Counts whole exchanges the emulator received, not bytes. faults maps it to "<-" lines.
    QTest::addColumn<int>("exchangesSeen"); // requests the emulator received completely
    QTest::newRow("silent from the first read: 6") << QStringList{"--no-answer", "2"} << QList<int>{6} << 2;
    QTest::newRow("wrong checksum: 8") << QStringList{"--bad-checksum", "2"} << QList<int>{8} << 2;
    QTest::newRow("wrong echo: 8") << QStringList{"--bad-echo", "1"} << QList<int>{8} << 1;
    QTest::newRow("other controller selected: 6") << QStringList{"--address", "5"} << QList<int>{6} << 1;
    // The emulator closes its end: the read call fails, or nothing arrives.
    QTest::newRow("reply breaks off before its checksum: 6") << QStringList{"--broken-reply", "2"} << QList<int>{6} << 2;
    QTest::newRow("line cut after the open: 2 or 6") << QStringList{"--cut", "1"} << QList<int>{2, 6} << 2;
}

void TestSerialPty::faults()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<int>, codes);
    QFETCH(int, exchangesSeen);
    Emulator emulator(arguments + QStringList{QStringLiteral("--baud"), QStringLiteral("9600")});
    PortName = emulator.device();
    BeginTransfer(1, 3, QString());
    // In every row the failure comes at the latest in this read, so it yields 0, and the later
    // WriteByte and ReadByte must not reach the line.
    QCOMPARE(ReadWord(0x0400), 0);
    WriteByte(0x0500, 7);
    ReadByte(0x1234);
    EndTransfer();
    // A list of codes allows either outcome for the cut line, where the read may fail or simply
    // see nothing.
    QVERIFY2(codes.contains(LinkError), qPrintable(QString::number(LinkError)));
    qInfo("link error %d: %s", LinkError, qPrintable(LinkErrorText()));
    QVERIFY(!TransferActive());
    ClosePort();
    // Nothing after the failing exchange reached the controller.
    const QStringList log = emulator.stop();
    const int requestBytes = int(log.filter(QStringLiteral("<- ")).size());
    // Indexed by exchangesSeen. For example, 2 means the select's two bytes plus the word read's
    // three, so five "<-" lines are expected; 1 means only the select's two bytes arrived.
    const int expected[] = {0, 2, 5};
    QCOMPARE(requestBytes, expected[exchangesSeen]);
}

// On a pseudo-terminal the carrier comes out Unknown. With LineWatch on, a transfer must still go
// through.
void TestSerialPty::lineWatchOnPtyIsFree()
{
    Emulator emulator({QStringLiteral("--baud"), QStringLiteral("9600")});
    PortName = emulator.device();
    LineWatch = true;
    SerialBytePort port;
    QCOMPARE(port.open(PortName, BaudRate), 0);
    QCOMPARE(port.carrier(), BytePort::Carrier::Unknown);
    port.close();

    BeginTransfer(1, 1, QString());
    QCOMPARE(ReadWord(0x0400), 326);
    EndTransfer();
    QCOMPARE(LinkError, 0);
}

// gc7emu --speed: the controller's clock runs (here an hour a second), taken
// in the pause before a transfer, so what one transfer reads sees one time.
void TestSerialPty::runningClock()
{
    Emulator emulator({QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("--speed"),
                       QStringLiteral("3600")});
    PortName = emulator.device();
    BeginTransfer(1, 1, QString());
    // The two clock reads surround four 24-byte block reads within one transfer. They must still
    // be equal, because the time is fixed before the transfer starts.
    const QDateTime first = ReadControllerClock();
    BlockBuffer block;
    for (int hour = 0; hour < 4; ++hour)
        ReadBlock(VarAddress(28) + 24 * hour, 24, block);
    const QDateTime again = ReadControllerClock();
    EndTransfer();
    QCOMPARE(LinkError, 0);
    QVERIFY(first.isValid());
    QCOMPARE(again, first);

    QTest::qSleep(1000);
    BeginTransfer(1, 1, QString());
    const QDateTime later = ReadControllerClock();
    EndTransfer();
    QCOMPARE(LinkError, 0);
    // One second at 3600 times speed is 3600 controller seconds; checking against 3590 leaves ten
    // seconds of margin for timing.
    QVERIFY2(first.secsTo(later) >= 3590, qPrintable(later.toString(Qt::ISODate)));
    QVERIFY(emulator.log().filter(QStringLiteral("clock ")).size() >= 1);
}

void TestSerialPty::requestGoesOutInOneWrite()
{
    PtyLine line;
    QVERIFY(!line.device.isEmpty());
    SerialBytePort port;
    QCOMPARE(port.open(line.device, 9600), 0);
    const QByteArray request = bytes({0x6C, 0x00, 0x02, 0x78, 0x56, 0x34, 0x12});
    // write returns the number of bytes written. The master must then hold all seven bytes in
    // order.
    QCOMPARE(port.write(request), request.size());
    QCOMPARE(line.readMaster(request.size()), request);
}

// The port waits for the whole reply however it is split up on the line,
// takes nothing beyond it, and when the line falls silent partway keeps what
// did arrive.
void TestSerialPty::replyInPieces_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<int>("count");
    QTest::addColumn<BytePort::ReadResult>("result");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("left"); // what the next read finds
    QTest::addColumn<int>("pause");       // ms before each piece

    using R = BytePort::ReadResult;
    QTest::newRow("in one piece") << QList<QByteArray>{bytes({0x46, 0x01, 0x94})} << 3 << R::Read
                                  << bytes({0x46, 0x01, 0x94}) << QByteArray() << 30;
    QTest::newRow("byte by byte") << QList<QByteArray>{bytes({0x46}), bytes({0x01}), bytes({0x94})} << 3 << R::Read
                                  << bytes({0x46, 0x01, 0x94}) << QByteArray() << 30;
    QTest::newRow("a block in three pieces")
        << QList<QByteArray>{QByteArray(100, 'a'), QByteArray(100, 'b'), QByteArray(56, 'c')} << 256 << R::Read
        << QByteArray(100, 'a') + QByteArray(100, 'b') + QByteArray(56, 'c') << QByteArray() << 30;
    // Asking for 2 bytes takes 05 8D. The extra 50 51 stay buffered for the next read.
    QTest::newRow("more than the reply: the rest stays")
        << QList<QByteArray>{bytes({0x05}), bytes({0x8D, 0x50, 0x51})} << 2 << R::Read
        << bytes({0x05, 0x8D}) << bytes({0x50, 0x51}) << 30;
    // The time-out counts from the last byte that came, not from the start.
    QTest::newRow("pieces 700 ms apart, longer than the time-out in all")
        << QList<QByteArray>{bytes({0x46}), bytes({0x01}), bytes({0x94})} << 3 << R::Read
        << bytes({0x46, 0x01, 0x94}) << QByteArray() << 700;
    // A time-out keeps the partial reply: received ends as "x" followed by the two bytes that
    // came.
    QTest::newRow("silent after two of three bytes")
        << QList<QByteArray>{bytes({0x46}), bytes({0x01})} << 3 << R::TimedOut
        << bytes({0x46, 0x01}) << QByteArray() << 30;
    // With no pieces the writer only sleeps once, and the one-byte read times out with nothing
    // appended.
    QTest::newRow("silent from the start") << QList<QByteArray>{} << 1 << R::TimedOut << QByteArray() << QByteArray() << 30;
}

void TestSerialPty::replyInPieces()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(int, count);
    QFETCH(BytePort::ReadResult, result);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, left);
    QFETCH(int, pause);

    PtyLine line;
    QVERIFY(!line.device.isEmpty());
    SerialBytePort port;
    QCOMPARE(port.open(line.device, 9600), 0);
    line.deliver(pieces, std::chrono::milliseconds(pause));
    // received starts as "x" to show that read appends to the buffer instead of replacing it.
    QByteArray received = "x"; // the reply is appended to what the caller has
    QCOMPARE(port.read(received, count), result);
    QCOMPARE(received, "x" + reply);
    // Joining first puts every piece on the line before the leftover is checked.
    line.waitForDelivery();
    QByteArray rest;
    // Asking for one byte more than left forces a time-out. This proves nothing beyond left was
    // buffered.
    QCOMPARE(port.read(rest, left.size() + 1), BytePort::ReadResult::TimedOut);
    QCOMPARE(rest, left);
}

// The rows show COM1 and com10 mapped, regardless of case, to /dev/ttyS0 and /dev/ttyS9. COM11 and
// a device path are returned unchanged.
void TestSerialPty::comNamesMapToSerialDevices_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("location");
    QTest::newRow("COM1") << "COM1" << "/dev/ttyS0";
    QTest::newRow("com10") << "com10" << "/dev/ttyS9";
    QTest::newRow("COM11 is a name of its own") << "COM11" << "COM11";
    QTest::newRow("device path") << "/dev/ttyUSB0" << "/dev/ttyUSB0";
}

void TestSerialPty::comNamesMapToSerialDevices()
{
    QFETCH(QString, name);
    QFETCH(QString, location);
    QCOMPARE(SerialBytePort::systemLocation(name), location);
}

// The GUI-less main uses a QCoreApplication, since none of these tests opens a window.
QTEST_GUILESS_MAIN(TestSerialPty)
#include "tst_serialpty.moc"
