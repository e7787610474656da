// The program's command line: --port DEVICE [--baud N] [--address N], --help, --version.
#include "common/Options.h"
#include "shell/CommandLine.h"

#include <QTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void init() { ResetOptions(); }

    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("port");      // empty: none
        QTest::addColumn<int>("baud");          // 0: none
        QTest::addColumn<int>("address");       // 0: none
        QTest::addColumn<bool>("refused");
        QTest::newRow("nothing: demo as stored") << QStringList{} << "" << 0 << 0 << false;
        QTest::newRow("a port") << QStringList{"--port", "/dev/ttyUSB0"} << "/dev/ttyUSB0" << 0 << 0 << false;
        QTest::newRow("port, rate and number")
            << QStringList{"--port=COM2", "--baud", "9600", "--address", "12"} << "COM2" << 9600 << 12 << false;
        QTest::newRow("rate without port") << QStringList{"--baud", "9600"} << "" << 0 << 0 << true;
        QTest::newRow("number without port") << QStringList{"--address", "3"} << "" << 0 << 0 << true;
        QTest::newRow("rate 10400") << QStringList{"--port", "COM1", "--baud", "10400"} << "COM1" << 10400 << 0 << false;
        QTest::newRow("number 255") << QStringList{"--port", "COM1", "--address", "255"} << "COM1" << 0 << 255 << false;
        QTest::newRow("empty port") << QStringList{"--port", " "} << "" << 0 << 0 << true;
        QTest::newRow("port without a value") << QStringList{"--port"} << "" << 0 << 0 << true;
        QTest::newRow("unknown option") << QStringList{"--schnell"} << "" << 0 << 0 << true;
        QTest::newRow("stray argument") << QStringList{"COM1"} << "" << 0 << 0 << true;
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, port);
        QFETCH(int, baud);
        QFETCH(int, address);
        QFETCH(bool, refused);
        const CommandLine line = ParseCommandLine(QStringList{"gc7comm"} + arguments);
        QCOMPARE(!line.error.isEmpty(), refused);
        QVERIFY(line.answer.isEmpty());
        if (refused)
            return;
        QCOMPARE(line.options.port.value_or(QString()), port);
        QCOMPARE(line.options.baudRate.value_or(0), baud);
        QCOMPARE(line.options.controllerAddress.value_or(0), address);
    }

    // A controller number or rate that does not fit is refused, never moved
    // to a neighbour, with the message the options dialog gives too.
    void refusedNumbers_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        const QString id = QStringLiteral("Klimacomputer-ID „%1“ ist ungültig (erlaubt: 1 … 255).");
        const QString rate = QStringLiteral("Baudrate „%1“ ist ungültig (erlaubt: 1200, 2400, 4800, 5200, 9600, 10400).");
        for (const char *number : {"300", "256", "0", "-1", "abc", "1,5", ""})
            QTest::addRow("number '%s'", number) << "--address" << number << id.arg(number);
        for (const char *baud : {"300", "3000", "99999", "0", "115200", "schnell", ""})
            QTest::addRow("rate '%s'", baud) << "--baud" << baud << rate.arg(baud);
    }
    void refusedNumbers()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(QString, error);
        const CommandLine line = ParseCommandLine({"gc7comm", "--port", "COM1", option + "=" + value});
        QCOMPARE(line.error, error);
        QVERIFY(!line.options.baudRate);
        QVERIFY(!line.options.controllerAddress);
    }

    void helpNamesTheOfferedRates()
    {
        const CommandLine line = ParseCommandLine({"gc7comm", "--help"});
        QVERIFY2(line.answer.simplified().contains(QStringLiteral("(1200, 2400, 4800, 5200, 9600, 10400)")), qPrintable(line.answer));
        QVERIFY2(line.answer.simplified().contains(QStringLiteral("(1 … 255)")), qPrintable(line.answer));
    }

    // --help and --version answer with a text and run nothing, whatever else
    // the line holds.
    void answered_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected"); // a part of the answer
        const QString version = QStringLiteral("gc7comm " GC7_VERSION "\n");
        QTest::newRow("help") << QStringList{"--help"} << "--port <DEVICE>";
        QTest::newRow("help, short") << QStringList{"-h"} << "--port <DEVICE>";
        QTest::newRow("help names --version") << QStringList{"--help"} << "--version";
        QTest::newRow("help with a port") << QStringList{"--port", "COM1", "--help"} << "--baud <N>";
        QTest::newRow("version") << QStringList{"--version"} << version;
        QTest::newRow("version, short") << QStringList{"-v"} << version;
        QTest::newRow("version with a port") << QStringList{"--port", "COM1", "--version"} << version;
    }
    void answered()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        const CommandLine line = ParseCommandLine(QStringList{"gc7comm"} + arguments);
        QVERIFY(line.error.isEmpty());
        QVERIFY2(line.answer.contains(expected), qPrintable(line.answer));
        QVERIFY(!line.options.port);
    }

    void appliedForThisStart()
    {
        ApplyStartOptions(ParseCommandLine({"gc7comm"}).options);
        QVERIFY(DemoOperation);
        QCOMPARE(PortName, QStringLiteral("COM1"));

        ApplyStartOptions(ParseCommandLine({"gc7comm", "--port", "/dev/ttyUSB1", "--address", "4"}).options);
        QVERIFY(!DemoOperation);
        QCOMPARE(PortName, QStringLiteral("/dev/ttyUSB1"));
        QCOMPARE(BaudRate, 2400); // as stored
        QCOMPARE(ControllerAddress, 4);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
