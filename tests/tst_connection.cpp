// Serial operation as the program runs it: the port follows the options and
// comes back after a lost line, the status the main window shows, the switch
// between demo and serial operation, the controller program checked before
// the first write, and the connection check of the options dialog.

#include "link/LinkErrors.h"
#include "link/SerialBytePort.h"
#include "support/LinkTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QTest>

#include <map>

using LineFault = std::function<void(EmulatorPort &, ControllerEmulator &, FakeTransferUi &)>;
// Q_DECLARE_METATYPE lets the LineFault function type serve as a QTest data column, so each row
// can carry the code that breaks the line.
Q_DECLARE_METATYPE(LineFault)

namespace {

// Serial ports by name, each with an emulator at the other end; the link opens
// them through its port opener like real ports.
class EmulatorPorts
{
public:
    // The opener records every request as "name@rate" and serves only names added through add().
    // An unknown name sets error to PortNotReady and returns null, as a missing device would, so
    // tests can check both the failure and the list of opens.
    EmulatorPorts()
    {
        SetPortOpener([this](const QString &name, int baudRate, int &error) -> std::unique_ptr<BytePort> {
            opened.append(QStringLiteral("%1@%2").arg(name).arg(baudRate));
            const auto it = m_emulators.find(name);
            if (it == m_emulators.end()) {
                error = PortNotReady;
                return nullptr;
            }
            // Each open makes a new EmulatorPort over the same emulator. The emulator's image,
            // faults and exchange count survive a reopen, but the port object does not, which is
            // why lastPort is taken again on each open.
            auto port = std::make_unique<EmulatorPort>(*it->second);
            lastPort = port.get();
            return port;
        });
    }
    // The port is closed before the opener is cleared, so no open port outlives the emulators its
    // EmulatorPort refers to.
    ~EmulatorPorts()
    {
        ClosePort();
        SetPortOpener({});
    }

    // operator[] creates the slot or reuses it. Adding a name twice replaces the earlier emulator,
    // and the old emulator is destroyed.
    ControllerEmulator &add(const QString &name, int controllerNumber = 1)
    {
        auto &slot = m_emulators[name];
        slot = std::make_unique<ControllerEmulator>(controllerNumber);
        return *slot;
    }

    QStringList opened;          // "name@rate" of every open
    EmulatorPort *lastPort = nullptr; // valid while the link keeps that port open

private:
    std::map<QString, std::unique_ptr<ControllerEmulator>> m_emulators;
};

// The program and computer names are written into the emulator image, in controller text encoding,
// at the addresses the demo table lists for the two name entries. The identity check reads the
// names from those addresses.
void setIdentity(ControllerEmulator &emulator, const QString &program, const QString &computer = QStringLiteral("GC7"))
{
    emulator.image().setString(DemoVarAddressTable[ProgramNameEntry], ToControllerText(program));
    emulator.image().setString(DemoVarAddressTable[ComputerNameEntry], ToControllerText(computer));
}

// One read inside a one-step transfer to ControllerAddress. If the transfer fails, the value
// returned is 0 and LinkError holds the code, which the tests check.
int readWordTransfer(int address)
{
    BeginTransfer(ControllerAddress, 1, QStringLiteral("Daten laden..."));
    const int value = ReadWord(address);
    EndTransfer();
    return value;
}

// The matching one-step write. Its outcome shows only in LinkError and in the emulator image.
void writeWordTransfer(int address, int value)
{
    BeginTransfer(ControllerAddress, 1, QStringLiteral("Daten übertragen..."));
    WriteWord(address, value);
    EndTransfer();
}

} // namespace

class TestConnection : public QObject
{
    Q_OBJECT

private slots:
    // The bench is prepared without a dialog, and any port a previous test left is dropped, so
    // each test opens its own.
    void init()
    {
        PrepareLinkBench(nullptr);
        SetLinkPort(nullptr);
    }
    // The status observer, the open port and the backend are reset so that none of them leaks into
    // the next test.
    void cleanup()
    {
        SetLinkStatusObserver({});
        ClosePort();
        SetControllerBackend(nullptr);
    }

    void portFollowsTheOptions();
    void lostLineIsOpenedAgain_data();
    void lostLineIsOpenedAgain();
    void closedPortIsOpenedAtOnce();
    void statusFollowsThePortAndTheAnswer();
    void switchingOperation();

    void programCheckedBeforeTheFirstWrite_data();
    void programCheckedBeforeTheFirstWrite();
    void controllerSwappedBehindTheOpenPort_data();
    void controllerSwappedBehindTheOpenPort();
    void refusedWriteIsExplained();
    void anotherControllerNumberIsCheckedAgain();
    void connectReadsTheProgram();
    void connectionReports();

    void checkUsesTheGivenLine_data();
    void checkUsesTheGivenLine();
    void checkPutsATestPortBack();
    void portFailureNamesDeviceAndReason_data();
    void portFailureNamesDeviceAndReason();
};

// The port is opened at the first transfer and reused while name and rate stay the same. Changing
// either one reopens it: two reads open emuA@2400 once, then emuB@2400 and emuB@9600 follow. A
// missing name reads 0 with PortNotReady, leaves no port open and leaves the UI unlocked.
void TestConnection::portFollowsTheOptions()
{
    FakeTransferUi ui;
    SetTransferUi(&ui);
    EmulatorPorts ports;
    ports.add(QStringLiteral("emuA")).image().setWord(0x0400, 111);
    ports.add(QStringLiteral("emuB")).image().setWord(0x0400, 222);
    DemoMode = false;
    PortName = QStringLiteral("emuA");
    BaudRate = 2400;

    QCOMPARE(readWordTransfer(0x0400), 111);
    QCOMPARE(readWordTransfer(0x0400), 111);
    QCOMPARE(ports.opened, QStringList{"emuA@2400"}); // the open port serves on

    PortName = QStringLiteral("emuB");
    QCOMPARE(readWordTransfer(0x0400), 222);
    BaudRate = 9600;
    QCOMPARE(readWordTransfer(0x0400), 222);
    QCOMPARE(ports.opened, QStringList({"emuA@2400", "emuB@2400", "emuB@9600"}));
    QCOMPARE(CurrentLinkStatus().portName, QStringLiteral("emuB"));

    PortName = QStringLiteral("missing");
    QCOMPARE(readWordTransfer(0x0400), 0);
    QCOMPARE(LinkError, int(PortNotReady));
    QVERIFY(!PortIsOpen());
    QVERIFY(!ui.locked);
    SetTransferUi(nullptr);
}

// Each row breaks the line in another way. A port that closes under the transfer and a failing
// write call both give code 2, and a silent controller gives code 6.
void TestConnection::lostLineIsOpenedAgain_data()
{
    using Fault = LineFault;
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("code");
    QTest::newRow("port closed under the transfer: 2")
        << Fault([](EmulatorPort &port, ControllerEmulator &, FakeTransferUi &ui) {
               // The UI's event hook closes the port while the transfer runs, as a line lost
               // mid-transfer would.
               ui.onEvents = [&port](int) { port.setOpen(false); };
           })
        << 2;
    QTest::newRow("write call fails (adapter pulled): 2")
        << Fault([](EmulatorPort &port, ControllerEmulator &, FakeTransferUi &) {
               port.failWritesFrom(0, EmulatorPort::WriteFault::CallFails);
           })
        << 2;
    QTest::newRow("controller silent: 6")
        << Fault([](EmulatorPort &, ControllerEmulator &emulator, FakeTransferUi &) {
               // The NoAnswer fault is armed relative to the exchanges done so far, so that it
               // hits the transfer that comes next and not the read already made.
               emulator.setFault(ControllerEmulator::Fault::NoAnswer, emulator.exchanges() + 1);
           })
        << 6;
}

void TestConnection::lostLineIsOpenedAgain()
{
    using Fault = LineFault;
    QFETCH(Fault, fault);
    QFETCH(int, code);
    FakeTransferUi ui;
    SetTransferUi(&ui);
    EmulatorPorts ports;
    ControllerEmulator &emulator = ports.add(QStringLiteral("emu"));
    DemoMode = false;
    PortName = QStringLiteral("emu");
    QCOMPARE(readWordTransfer(0x0400), 326);

    // The fault goes to the port opened by the first read. A later reopen makes a new port without
    // it.
    fault(*ports.lastPort, emulator, ui);
    QCOMPARE(readWordTransfer(0x0400), 0);
    QCOMPARE(LinkError, code);
    // A failed transfer closes the port, clears the answered status and releases the UI lock.
    // Otherwise the program would stay locked or keep a dead port.
    QVERIFY(!PortIsOpen()); // closed after the failure
    QVERIFY(!CurrentLinkStatus().answered);
    QVERIFY(!ui.locked);

    // The line is back: the next transfer opens the port again.
    ui.onEvents = nullptr;
    emulator.setFault(ControllerEmulator::Fault::None);
    // With the fault cleared, the next transfer opens the port again without any explicit call.
    // Two opens in total show that it really was reopened.
    QCOMPARE(readWordTransfer(0x0400), 326);
    QCOMPARE(LinkError, 0);
    QCOMPARE(ports.opened.size(), 2);
    QVERIFY(CurrentLinkStatus().answered);
    SetTransferUi(nullptr);
}

// A port that closed between two transfers is noticed at the start of the next one and reopened.
// The read succeeds with LinkError 0.
void TestConnection::closedPortIsOpenedAtOnce()
{
    EmulatorPorts ports;
    ports.add(QStringLiteral("emu"));
    DemoMode = false;
    PortName = QStringLiteral("emu");
    QCOMPARE(readWordTransfer(0x0400), 326);
    ports.lastPort->setOpen(false); // gone between two transfers
    QCOMPARE(readWordTransfer(0x0400), 326);
    QCOMPARE(LinkError, 0);
    QCOMPARE(ports.opened.size(), 2);
}

// The observer is called on status changes, at least once for the open and once for the answer.
// Controller number 9 has no emulator answering, so the read ends with NoAnswer and closes the
// port, which clears both flags. An explicit ClosePort() also notifies.
void TestConnection::statusFollowsThePortAndTheAnswer()
{
    EmulatorPorts ports;
    ports.add(QStringLiteral("/dev/ttyUSB0"));
    DemoMode = false;
    PortName = QStringLiteral("/dev/ttyUSB0");
    int notices = 0;
    SetLinkStatusObserver([&notices] { ++notices; });

    QCOMPARE(CurrentLinkStatus().portOpen, false);
    QCOMPARE(CurrentLinkStatus().portName, QString());
    readWordTransfer(0x0400);
    LinkStatus status = CurrentLinkStatus();
    QVERIFY(status.portOpen);
    QCOMPARE(status.portName, QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(status.answered);
    QVERIFY(notices >= 2); // opened, answered

    // Another controller number nobody answers: open, but no answer.
    ControllerAddress = 9;
    readWordTransfer(0x0400);
    QCOMPARE(LinkError, int(NoAnswer));
    status = CurrentLinkStatus();
    QVERIFY(!status.portOpen);
    QVERIFY(!status.answered);

    ControllerAddress = 1;
    readWordTransfer(0x0400);
    QVERIFY(CurrentLinkStatus().answered);
    const int before = notices;
    ClosePort();
    QVERIFY(notices > before);
    QCOMPARE(CurrentLinkStatus().portOpen, false);
}

// SetDemoOperation(false) does not open the port; the next transfer does. Switching back to demo
// closes the port, and reads come from the demo image (456), with still only one open.
void TestConnection::switchingOperation()
{
    EmulatorPorts ports;
    ports.add(QStringLiteral("emu")).image().setWord(0, 123);
    PortName = QStringLiteral("emu");
    ControllerImage->setWord(0, 456); // the demo picture as this run left it

    QVERIFY(SetDemoOperation(false));
    QVERIFY(!DemoMode);
    QVERIFY(!PortIsOpen()); // the next transfer opens it
    QCOMPARE(readWordTransfer(0), 123);
    QVERIFY(PortIsOpen());

    QVERIFY(SetDemoOperation(true));
    QVERIFY(!PortIsOpen());
    QCOMPARE(readWordTransfer(0), 456);
    QCOMPARE(ports.opened.size(), 1);

    // Not in the middle of a transfer.
    BeginTransfer(1, 0, QString());
    QVERIFY(!SetDemoOperation(false));
    EndTransfer();
    QVERIFY(DemoMode);
}

// A write goes out only when both the computer name and the program name match. Another program,
// another computer or empty names each give code 10 and leave the stored word at 0.
void TestConnection::programCheckedBeforeTheFirstWrite_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("computer");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("stored");
    QTest::newRow("this program's controller: written") << "ORCHIDEEN" << "GC7" << 0 << 0x0102;
    QTest::newRow("another program: refused") << "ROSEN" << "GC7" << 10 << 0;
    QTest::newRow("another computer: refused") << "ORCHIDEEN" << "GC8" << 10 << 0;
    QTest::newRow("nothing where the names belong: refused") << "" << "" << 10 << 0;
}

// Loads never check the identity: no 'S' byte is sent and the check stays Unknown. Every writing
// transfer reads both names first. The write and the closing bytes follow only when the names fit,
// and the check result and the identity read are kept.
void TestConnection::programCheckedBeforeTheFirstWrite()
{
    QFETCH(QString, program);
    QFETCH(QString, computer);
    QFETCH(int, code);
    QFETCH(int, stored);
    EmulatorPorts ports;
    ControllerEmulator &emulator = ports.add(QStringLiteral("emu"));
    setIdentity(emulator, program, computer);
    emulator.image().setWord(0x0010, 0);
    DemoMode = false;
    PortName = QStringLiteral("emu");

    // A load does not ask.
    QCOMPARE(readWordTransfer(0x0400), 326);
    QCOMPARE(LinkControllerCheck(), ControllerCheck::Unknown);
    QVERIFY(!ports.lastPort->sent().contains('S'));

    ports.lastPort->clearRecord();
    writeWordTransfer(0x0010, 0x0102);
    QCOMPARE(LinkError, code);
    QCOMPARE(int(emulator.image().word(0x0010)), stored);
    // Open, the two names (computer at 963, program at 980), then the write
    // only when they fit.
    const QByteArray open = bytes({0x4F, 0x01});
    const QByteArray texts = bytes({0x53, 0xC3, 0x03, 0x53, 0xD4, 0x03});
    const QByteArray write = bytes({0x69, 0x10, 0x00, 0x02, 0x01});
    // When the names do not fit, the record ends right after the two name reads, so nothing
    // reaches the controller image.
    QCOMPARE(ports.lastPort->sent(), code == 0 ? open + texts + write + bytes({0x4F, 0x00}) : open + texts);
    QCOMPARE(LinkControllerCheck(), code == 0 ? ControllerCheck::Fits : ControllerCheck::Foreign);
    QCOMPARE(LinkControllerIdentity().programName, program);

    // The next transfer that writes asks again, the same way; loads go on
    // without asking.
    ports.lastPort->clearRecord();
    writeWordTransfer(0x0010, 0x0304);
    QCOMPARE(LinkError, code);
    const QByteArray secondWrite = bytes({0x69, 0x10, 0x00, 0x04, 0x03});
    QCOMPARE(ports.lastPort->sent(), code == 0 ? open + texts + secondWrite + bytes({0x4F, 0x00}) : open + texts);
    ports.lastPort->clearRecord();
    QCOMPARE(readWordTransfer(0x0400), 326);
    QCOMPARE(LinkError, 0);
    QVERIFY(!ports.lastPort->sent().contains('S'));
    QCOMPARE(ports.opened.size(), 1);
}

void TestConnection::controllerSwappedBehindTheOpenPort_data()
{
    QTest::addColumn<QString>("before"); // the program the controller ran when the port opened
    QTest::addColumn<QString>("after");  // the program answering at the transfer
    QTest::addColumn<int>("code");
    QTest::newRow("now another program: nothing written") << "ORCHIDEEN" << "ROSEN" << 10;
    QTest::newRow("now this program: written") << "ROSEN" << "ORCHIDEEN" << 0;
}

// The identity is read again at each writing transfer, not trusted from ConnectController. A
// controller that changes behind a port that stays open is therefore caught, either way round. The
// port object and the open count stay the same.
void TestConnection::controllerSwappedBehindTheOpenPort()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, code);
    EmulatorPorts ports;
    ControllerEmulator &emulator = ports.add(QStringLiteral("emu"));
    setIdentity(emulator, before);
    DemoMode = false;
    PortName = QStringLiteral("emu");

    // The program knows the controller: connected, loaded, one transfer.
    QCOMPARE(ConnectController(1).fits, before == QLatin1String("ORCHIDEEN"));
    QCOMPARE(readWordTransfer(0x0400), 326);
    writeWordTransfer(0x0010, 0x0102);
    QCOMPARE(LinkError, before == QLatin1String("ORCHIDEEN") ? 0 : 10);

    // Another controller behind the port, which stays open.
    setIdentity(emulator, after);
    emulator.image().setWord(0x0010, 0);
    EmulatorPort *line = ports.lastPort;
    line->clearRecord();
    writeWordTransfer(0x0010, 0x0304);
    QCOMPARE(ports.opened.size(), 1);
    QCOMPARE(ports.lastPort, line);
    QCOMPARE(LinkError, code);
    // Selected, both names read; the write only when they fit.
    const QByteArray asked = bytes({0x4F, 0x01, 0x53, 0xC3, 0x03, 0x53, 0xD4, 0x03});
    QCOMPARE(line->sent(), code == 0 ? asked + bytes({0x69, 0x10, 0x00, 0x04, 0x03, 0x4F, 0x00}) : asked);
    QCOMPARE(int(emulator.image().word(0x0010)), code == 0 ? 0x0304 : 0);
    QCOMPARE(LinkControllerIdentity().programName, after);
    if (code != 0) {
        // ScriptedMessages expects exactly this box text. pending() at 0 shows that
        // ReportLinkError showed it.
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Konfigurationsfehler\n\n")
                                            + ForeignControllerText(1, {QStringLiteral("GC7"), after}));
        ReportLinkError();
        QCOMPARE(boxes.pending(), 0);
    }
}

// A refused write leaves the short text "Konfigurationsfehler" as the error. ConfirmLinkError
// shows it in one error box, followed by the longer explanation that names both programs, and
// returns false.
void TestConnection::refusedWriteIsExplained()
{
    EmulatorPorts ports;
    setIdentity(ports.add(QStringLiteral("emu")), QStringLiteral("ROSEN"));
    DemoMode = false;
    PortName = QStringLiteral("emu");
    writeWordTransfer(0x0010, 1);
    QCOMPARE(LinkErrorText(), QStringLiteral("Konfigurationsfehler"));

    const QString why = QStringLiteral(
        "Klimacomputer 1 meldet das Programm „ROSEN“.\n"
        "Dieses Bedienprogramm ist nur für das Programm „ORCHIDEEN“ eingerichtet.\n"
        "Einstellungen werden deshalb nicht zum Klimacomputer übertragen; Laden ist weiterhin möglich.");
    ScriptedMessages boxes;
    boxes.expect(MessageAnswer::Ok, QStringLiteral("Konfigurationsfehler\n\n") + why);
    QVERIFY(!ConfirmLinkError());
    QCOMPARE(boxes.pending(), 0);
    QCOMPARE(boxes.shown().first().kind, MessageKind::Error);
}

// The identity check is kept per controller number. Controller 1's fit does not carry over when
// ControllerAddress becomes 2 on a new port, where the other program refuses the write. The word
// keeps the value from DemoDataSet.
void TestConnection::anotherControllerNumberIsCheckedAgain()
{
    EmulatorPorts ports;
    ports.add(QStringLiteral("emu"));
    DemoMode = false;
    PortName = QStringLiteral("emu");
    writeWordTransfer(0x0010, 1);
    QCOMPARE(LinkControllerCheck(), ControllerCheck::Fits);

    // Controller 2 on the same line runs another program.
    ControllerEmulator second(2);
    setIdentity(second, QStringLiteral("ROSEN"));
    FakeTransferUi ui;
    SetTransferUi(&ui);
    ControllerAddress = 2;
    SetLinkPort(std::make_unique<EmulatorPort>(second));
    writeWordTransfer(0x0010, 7);
    QCOMPARE(LinkError, int(ConfigurationError));
    QCOMPARE(int(second.image().word(0x0010)), int(DemoDataSet().word(0x0010)));
    SetTransferUi(nullptr);
}

// In demo mode ConnectController reports a fit and opens no port. In serial mode it reads the
// names and sets the check to Foreign. The next write asks again and sends nothing after the name
// reads. A missing port gives PortNotReady and resets the check to Unknown.
void TestConnection::connectReadsTheProgram()
{
    EmulatorPorts ports;
    setIdentity(ports.add(QStringLiteral("emu")), QStringLiteral("ROSEN"));
    PortName = QStringLiteral("emu");

    // Demo operation: nothing to connect to.
    ConnectionResult result = ConnectController(1);
    QVERIFY(result.fits);
    QVERIFY(ports.opened.isEmpty());

    SetDemoOperation(false);
    result = ConnectController(1);
    QCOMPARE(result.linkError, 0);
    QCOMPARE(result.identity, (ControllerIdentity{QStringLiteral("GC7"), QStringLiteral("ROSEN")}));
    QVERIFY(!result.fits);
    QCOMPARE(LinkControllerCheck(), ControllerCheck::Foreign);
    QVERIFY(CurrentLinkStatus().answered);

    // A write asks again before it would go out, and is refused.
    ports.lastPort->clearRecord();
    writeWordTransfer(0x0010, 1);
    QCOMPARE(LinkError, int(ConfigurationError));
    QCOMPARE(ports.lastPort->sent(), bytes({0x4F, 0x01, 0x53, 0xC3, 0x03, 0x53, 0xD4, 0x03}));

    PortName = QStringLiteral("missing");
    result = ConnectController(1);
    QCOMPARE(result.linkError, int(PortNotReady));
    QCOMPARE(LinkControllerCheck(), ControllerCheck::Unknown);
}

// ConnectionCheckText builds the report from the controller number and the result. A foreign
// result adds ForeignControllerText after a blank line. ReportConnection returns true and shows
// nothing on a fit. For a foreign controller it shows a warning and for a silent one an error, and
// in both cases it returns false.
void TestConnection::connectionReports()
{
    const ControllerIdentity rosen{QStringLiteral("GC7"), QStringLiteral("ROSEN")};
    ConnectionResult ok{0, EditionIdentity(), true, {}};
    ConnectionResult foreign{0, rosen, false, {}};
    ConnectionResult silent{int(NoAnswer), {}, false, {}};

    QCOMPARE(ConnectionCheckText(3, ok), QStringLiteral("Klimacomputer 3 hat geantwortet.\n"
                                                         "Programmname: ORCHIDEEN\n"
                                                         "Bedienprogramm eingerichtet für die Version vom 30.10.2008 12:14"));
    QCOMPARE(ConnectionCheckText(1, silent), QStringLiteral("Klimacomputer antwortet nicht"));
    const QString foreignText = ConnectionCheckText(1, foreign);
    QVERIFY(foreignText.startsWith(QStringLiteral("Klimacomputer 1 hat geantwortet.\nProgrammname: ROSEN\n"
                                                  "Bedienprogramm eingerichtet für die Version vom 30.10.2008 12:14\n\n")));
    QVERIFY(foreignText.endsWith(ForeignControllerText(1, rosen)));

    ScriptedMessages boxes;
    QVERIFY(ReportConnection(1, ok));
    QVERIFY(boxes.shown().isEmpty());
    boxes.expect(MessageAnswer::Ok, ForeignControllerText(1, rosen));
    QVERIFY(!ReportConnection(1, foreign));
    QCOMPARE(boxes.shown().last().kind, MessageKind::Warning);
    LinkError = NoAnswer;
    boxes.expect(MessageAnswer::Ok, QStringLiteral("Klimacomputer antwortet nicht"));
    QVERIFY(!ReportConnection(1, silent));
    QCOMPARE(boxes.shown().last().kind, MessageKind::Error);
    QCOMPARE(boxes.pending(), 0);
}

// CheckConnection must use the settings it is given, whether the program runs in demo or in serial
// operation.
void TestConnection::checkUsesTheGivenLine_data()
{
    QTest::addColumn<bool>("demo");
    QTest::newRow("in demo operation") << true;
    QTest::newRow("in serial operation") << false;
}

void TestConnection::checkUsesTheGivenLine()
{
    QFETCH(bool, demo);
    FakeTransferUi ui;
    SetTransferUi(&ui);
    EmulatorPorts ports;
    ports.add(QStringLiteral("options"));
    ControllerEmulator &tried = ports.add(QStringLiteral("tried"), 7);
    setIdentity(tried, QStringLiteral("ROSEN"));
    SetDemoOperation(demo);
    PortName = QStringLiteral("options");
    if (!demo)
        readWordTransfer(0x0400); // the program's own port is open

    // The check opens the tried line at its own rate and controller number and reads the two names
    // in four exchanges. It deselects the controller and closes the line again, leaving DemoMode
    // and the UI lock as they were.
    const ConnectionResult result = CheckConnection({QStringLiteral("tried"), 4800, 7, false});
    QCOMPARE(result.linkError, 0);
    QCOMPARE(result.identity.programName, QStringLiteral("ROSEN")); // read over the tried line
    QVERIFY(!result.fits);
    QCOMPARE(ports.opened.last(), QStringLiteral("tried@4800"));
    QCOMPARE(tried.exchanges(), 4); // controller 7 selected, two texts read, deselected
    QVERIFY(!tried.selected());
    QVERIFY(!PortIsOpen()); // the tried port is closed again
    QCOMPARE(DemoMode, demo);
    QVERIFY(!ui.locked);

    // The program goes on with its own source.
    QCOMPARE(readWordTransfer(0x0400), 326);
    QCOMPARE(LinkError, 0);
    QCOMPARE(PortIsOpen(), !demo);
    if (!demo)
        QCOMPARE(ports.opened.last(), QStringLiteral("options@2400"));

    // Controller 8 has no emulator on the tried line and gives NoAnswer. "nowhere" is not
    // registered and gives PortNotReady with a device-named failure text, which
    // ConnectionCheckText puts under the error line.
    const ConnectionResult nobody = CheckConnection({QStringLiteral("tried"), 4800, 8, false});
    QCOMPARE(nobody.linkError, int(NoAnswer));
    const ConnectionResult missing = CheckConnection({QStringLiteral("nowhere"), 4800, 7, false});
    QCOMPARE(missing.linkError, int(PortNotReady));
    QCOMPARE(missing.portFailure, QStringLiteral("Gerät „nowhere“ ist nicht vorhanden"));
    QCOMPARE(ConnectionCheckText(7, missing),
             QStringLiteral("Schnittstelle nicht bereit\nGerät „nowhere“ ist nicht vorhanden"));
    SetTransferUi(nullptr);
}

// A port installed directly with SetLinkPort, not through the opener, is put back after the check
// together with its Fits identity. The next read goes over that same port and begins with the same
// opening bytes as other transfers.
void TestConnection::checkPutsATestPortBack()
{
    EmulatorPorts ports;
    ports.add(QStringLiteral("tried"));
    ControllerEmulator own;
    auto port = std::make_unique<EmulatorPort>(own);
    EmulatorPort *line = port.get();
    SetLinkPort(std::move(port));
    SetLinkControllerIdentity(1, EditionIdentity());
    DemoMode = false;

    QCOMPARE(CheckConnection({QStringLiteral("tried"), 2400, 1, false}).linkError, 0);
    QCOMPARE(LinkPort(), static_cast<BytePort *>(line));
    QCOMPARE(LinkControllerCheck(), ControllerCheck::Fits);
    line->clearRecord();
    QCOMPARE(readWordTransfer(0x0400), 326);
    QCOMPARE(line->sent().left(2), bytes({0x4F, 0x01}));
}

// QTEST_GUILESS_MAIN needs no GUI. It may come before the last two definitions because the class
// already declares them.
QTEST_GUILESS_MAIN(TestConnection)
// A port that does not open is named with the reason, also a typed path;
// the reason comes from the device file, or from the serial port's own
// account where the file says nothing.
void TestConnection::portFailureNamesDeviceAndReason_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing path") << "/dev/gc7-nothing" << int(QSerialPort::DeviceNotFoundError)
                                  << "Gerät „/dev/gc7-nothing“ ist nicht vorhanden";
    QTest::newRow("missing, qt says nothing") << "/dev/gc7-nothing" << int(QSerialPort::NoError)
                                              << "Gerät „/dev/gc7-nothing“ ist nicht vorhanden";
#ifdef Q_OS_UNIX
    // The directory and the non-terminal device rows exist only on Unix, where such paths are
    // available. Both are reported as not being a serial interface.
    QTest::newRow("a directory") << "/tmp" << int(QSerialPort::UnknownError)
                                 << "„/tmp“ ist keine serielle Schnittstelle";
    QTest::newRow("a device, no terminal") << "/dev/null" << int(QSerialPort::UnknownError)
                                           << "„/dev/null“ ist keine serielle Schnittstelle";
#endif
    // A name made only of spaces counts as nothing typed and gets its own text.
    QTest::newRow("nothing typed") << "  " << int(QSerialPort::NoError) << "Keine Schnittstelle angegeben";
}

// Each row checks PortFailureText alone and also a real SerialBytePort open. The open must fail
// with PortNotReady and report the same text through openFailure().
void TestConnection::portFailureNamesDeviceAndReason()
{
    QFETCH(QString, port);
    QFETCH(int, error);
    QFETCH(QString, expected);
    QCOMPARE(PortFailureText(port, QSerialPort::SerialPortError(error)), expected);
    SerialBytePort serial;
    QCOMPARE(serial.open(port, 2400), int(PortNotReady));
    QCOMPARE(serial.openFailure(), expected);
}

#include "tst_connection.moc"
