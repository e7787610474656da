// The program's command line: --port DEVICE [--baud N] [--address N], --help,
// --version, and the history's --export-history and --list-series, which the
// program runs without a display.
#include "common/Options.h"
#include "pages/history/HistoryRing.h"
#include "shell/CommandLine.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Every parse test passes "gc7comm" as the first element, in the place of the program name,
// followed by the arguments under test; historyWithoutDisplay also starts the built program as a
// separate process.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Options are reset before each test, so appliedForThisStart sees the stored defaults (COM1,
    // 2400) and not what an earlier test applied.
    void init() { ResetOptions(); }

    void parse_data()
    {
        // In the columns below, an empty port or a 0 means the option is expected to stay unset.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("port");      // empty: none
        QTest::addColumn<int>("baud");          // 0: none
        QTest::addColumn<int>("address");       // 0: none
        QTest::addColumn<bool>("refused");
        // Without arguments nothing is set, and the stored options stay in charge.
        QTest::newRow("nothing: demo as stored") << QStringList{} << "" << 0 << 0 << false;
        QTest::newRow("a port") << QStringList{"--port", "/dev/ttyUSB0"} << "/dev/ttyUSB0" << 0 << 0 << false;
        QTest::newRow("port, rate and number")
            << QStringList{"--port=COM2", "--baud", "9600", "--address", "12"} << "COM2" << 9600 << 12 << false;
        // --baud and --address are refused when no --port is given.
        QTest::newRow("rate without port") << QStringList{"--baud", "9600"} << "" << 0 << 0 << true;
        QTest::newRow("number without port") << QStringList{"--address", "3"} << "" << 0 << 0 << true;
        // 10400 is the highest rate on the list, and 255 the highest controller number; both are
        // accepted.
        QTest::newRow("rate 10400") << QStringList{"--port", "COM1", "--baud", "10400"} << "COM1" << 10400 << 0 << false;
        QTest::newRow("number 255") << QStringList{"--port", "COM1", "--address", "255"} << "COM1" << 0 << 255 << false;
        // A port of only a space counts as empty and is refused.
        QTest::newRow("empty port") << QStringList{"--port", " "} << "" << 0 << 0 << true;
        QTest::newRow("port without a value") << QStringList{"--port"} << "" << 0 << 0 << true;
        QTest::newRow("unknown option") << QStringList{"--schnell"} << "" << 0 << 0 << true;
        // A bare word is refused; it is not taken as a port.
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
        // A row is refused exactly when an error text is set; the answer text, used for help and
        // version, stays empty in every row.
        QCOMPARE(!line.error.isEmpty(), refused);
        QVERIFY(line.answer.isEmpty());
        if (refused)
            return;
        // value_or turns an unset optional into the row's "none" value; no valid port is empty and
        // neither 0 as a rate nor 0 as a number is accepted, so an expected "" or 0 shows that the
        // option stayed unset.
        QCOMPARE(line.options.port.value_or(QString()), port);
        QCOMPARE(line.options.baudRate.value_or(0), baud);
        QCOMPARE(line.options.controllerAddress.value_or(0), address);
    }

    // --speed lets the demo controller's clock run: a whole factor from 1 on,
    // never with a port of a real controller.
    void demoClockSpeed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("speed"); // 0: refused
        QTest::newRow("an hour a minute") << QStringList{"--speed", "60"} << 60;
        QTest::newRow("real time") << QStringList{"--speed=1"} << 1;
        QTest::newRow("a week a minute") << QStringList{"--speed", "100000"} << 100000;
        // Refused: one above the upper bound, zero, a negative value, a decimal comma, a word and
        // an empty value; addRow puts each value into its own row name.
        for (const char *refused : {"100001", "0", "-5", "1,5", "zwei", ""})
            QTest::addRow("refused '%s'", refused) << QStringList{QStringLiteral("--speed=") + refused} << 0;
        // Even a valid speed is refused once a port is given.
        QTest::newRow("with a port") << QStringList{"--port", "COM1", "--speed", "60"} << 0;
    }
    void demoClockSpeed()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, speed);
        const CommandLine line = ParseCommandLine(QStringList{"gc7comm"} + arguments);
        // A refused row expects no speed (0 from value_or) together with an error; an accepted row
        // expects the speed and no error.
        QCOMPARE(line.options.demoClockSpeed.value_or(0), speed);
        QCOMPARE(line.error.isEmpty(), speed > 0);
        // Without --speed the option stays unset, whatever the row holds.
        QVERIFY(!ParseCommandLine({"gc7comm"}).options.demoClockSpeed);
    }

    // A controller number or rate that does not fit is refused, never moved
    // to a neighbour, with the message the options dialog gives too.
    void refusedNumbers_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        // %1 is filled with the value exactly as typed, so the message echoes "256", "abc" or an
        // empty value.
        const QString id = QStringLiteral("Klimacomputer-ID „%1“ ist ungültig (erlaubt: 1 … 255).");
        const QString rate = QStringLiteral("Baudrate „%1“ ist ungültig (erlaubt: 1200, 2400, 4800, 5200, 9600, 10400).");
        // "300" is refused as a number because it is above 255, and as a rate because it is not on
        // the list; the same text is tried under both options.
        for (const char *number : {"300", "256", "0", "-1", "abc", "1,5", ""})
            QTest::addRow("number '%s'", number) << "--address" << number << id.arg(number);
        // Only the six listed rates pass: 3000, 99999 and 115200 are refused, just like 0, a word
        // or an empty value.
        for (const char *baud : {"300", "3000", "99999", "0", "115200", "schnell", ""})
            QTest::addRow("rate '%s'", baud) << "--baud" << baud << rate.arg(baud);
    }
    void refusedNumbers()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(QString, error);
        // The value comes in the --option=value form, next to a valid port, so the only possible
        // error is the value's.
        const CommandLine line = ParseCommandLine({"gc7comm", "--port", "COM1", option + "=" + value});
        QCOMPARE(line.error, error);
        // After a refusal neither option is set, not even the one that was not under test.
        QVERIFY(!line.options.baudRate);
        QVERIFY(!line.options.controllerAddress);
    }

    void helpNamesTheOfferedRates()
    {
        const CommandLine line = ParseCommandLine({"gc7comm", "--help"});
        // simplified() collapses line breaks and runs of spaces, so the lists may be wrapped
        // anywhere in the help text.
        QVERIFY2(line.answer.simplified().contains(QStringLiteral("(1200, 2400, 4800, 5200, 9600, 10400)")), qPrintable(line.answer));
        QVERIFY2(line.answer.simplified().contains(QStringLiteral("(1 … 255)")), qPrintable(line.answer));
    }

    // --help and --version answer with a text and run nothing, whatever else
    // the line holds.
    void answered_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected"); // a part of the answer
        // GC7_VERSION is pasted into the literal at compile time: the expected answer is
        // "gc7comm", a space, the version and a newline.
        const QString version = QStringLiteral("gc7comm " GC7_VERSION "\n");
        QTest::newRow("help") << QStringList{"--help"} << "--port <DEVICE>";
        QTest::newRow("help, short") << QStringList{"-h"} << "--port <DEVICE>";
        QTest::newRow("help names --version") << QStringList{"--help"} << "--version";
        // Help is still answered when a port comes before it.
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
        // The port stays unset even in the rows that give one.
        QVERIFY(!line.options.port);
    }

    void historyCommands_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // An empty error means the line is taken; from and to are ISO local times and are only
        // checked for export rows.
        QTest::addColumn<QString>("error");   // empty: taken
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("from");    // ISO local times of the export
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("series");
        QTest::addColumn<bool>("point");
        const int none = int(HistoryCommand::Kind::None);
        const int exported = int(HistoryCommand::Kind::Export);
        const int list = int(HistoryCommand::Kind::List);
        const QStringList range{"--from", "2026-03-01", "--to", "2026-03-07", "--csv", "w.csv"};
        // A date alone gives the start of that day for --from and its last second for --to:
        // 2026-03-07 becomes 2026-03-07T23:59:59.
        QTest::newRow("export of whole days") << QStringList{"--export-history"} + range << "" << exported
                                              << "2026-03-01T00:00:00" << "2026-03-07T23:59:59" << QStringList{} << false;
        // Covers the --from= form, a time without seconds (06:30 becomes 06:30:00), a repeated
        // --series kept in order, and --decimal-point changing the separator too.
        QTest::newRow("export of times, two series, decimal point")
            << QStringList{"--export-history", "--from=2026-03-01T06:30", "--to", "2026-03-01T18:00:00", "--csv", "a.csv",
                           "--series", "house1.temperature", "--series", "outside.light", "--decimal-point"}
            << "" << exported << "2026-03-01T06:30:00" << "2026-03-01T18:00:00"
            << QStringList{"house1.temperature", "outside.light"} << true;
        // The same day for --from and --to is accepted and spans that whole day.
        QTest::newRow("one day") << QStringList{"--export-history", "--from", "2026-03-01", "--to", "2026-03-01", "--csv", "t.csv"}
                                 << "" << exported << "2026-03-01T00:00:00" << "2026-03-01T23:59:59" << QStringList{} << false;
        QTest::newRow("list") << QStringList{"--list-series"} << "" << list << "" << "" << QStringList{} << false;
        QTest::newRow("list of a file") << QStringList{"--list-series", "--history", "/tmp/h.sqlite"} << "" << list << ""
                                        << "" << QStringList{} << false;
        // Every refused row expects the kind None and empty export fields.
        const auto refused = [&](const char *name, const QStringList &arguments, const QString &error) {
            QTest::newRow(name) << arguments << error << none << "" << "" << QStringList{} << false;
        };
        refused("export without range", {"--export-history", "--csv", "w.csv"},
                "--export-history braucht --from, --to und --csv.");
        refused("export without file", {"--export-history", "--from", "2026-03-01", "--to", "2026-03-02"},
                "--export-history braucht --from, --to und --csv.");
        // 2026-02-30 has the right shape but is no date; it gets the same message as a wrong
        // shape.
        refused("impossible date", QStringList{"--export-history", "--from", "2026-02-30", "--to", "2026-03-02", "--csv", "w.csv"},
                "Datum „2026-02-30“ ist ungültig (erwartet: JJJJ-MM-TT oder JJJJ-MM-TTThh:mm).");
        refused("time without date", QStringList{"--export-history", "--from", "T06:30", "--to", "2026-03-02", "--csv", "w.csv"},
                "Datum „T06:30“ ist ungültig (erwartet: JJJJ-MM-TT oder JJJJ-MM-TTThh:mm).");
        refused("impossible time", QStringList{"--export-history", "--from", "2026-03-01T25:00", "--to", "2026-03-02", "--csv", "w.csv"},
                "Datum „2026-03-01T25:00“ ist ungültig (erwartet: JJJJ-MM-TT oder JJJJ-MM-TTThh:mm).");
        refused("German date", QStringList{"--export-history", "--from", "01.03.2026", "--to", "2026-03-02", "--csv", "w.csv"},
                "Datum „01.03.2026“ ist ungültig (erwartet: JJJJ-MM-TT oder JJJJ-MM-TTThh:mm).");
        refused("to before from", QStringList{"--export-history", "--from", "2026-03-02", "--to", "2026-03-01", "--csv", "w.csv"},
                "--to liegt vor --from.");
        // A --csv name of only a space counts as no name.
        refused("empty file name", QStringList{"--export-history", "--from", "2026-03-01", "--to", "2026-03-01", "--csv", " "},
                "--csv braucht den Namen einer Datei.");
        refused("both commands", QStringList{"--export-history", "--list-series"} + range,
                "--export-history und --list-series gehen nur einzeln.");
        refused("range without export", {"--from", "2026-03-01"}, "--from gilt nur zusammen mit --export-history.");
        refused("series with list", {"--list-series", "--series", "x"}, "--series gilt nur zusammen mit --export-history.");
        // --history alone is refused, because it only goes with one of the two history commands.
        refused("history file alone", {"--history", "h.sqlite"},
                "--history gilt nur zusammen mit --export-history oder --list-series.");
        refused("with a port", {"--list-series", "--port", "COM1"},
                "--export-history und --list-series brauchen keinen Klimacomputer (--port).");
    }
    void historyCommands()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QFETCH(int, kind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, series);
        QFETCH(bool, point);
        const CommandLine line = ParseCommandLine(QStringList{"gc7comm"} + arguments);
        // The error text must match exactly, and an empty text means the line was taken.
        QCOMPARE(line.error, error);
        // Never a window for the history's commands, also when refused.
        QCOMPARE(line.terminal, arguments.contains("--export-history") || arguments.contains("--list-series"));
        QVERIFY(line.answer.isEmpty());
        // The kind is compared as an int because the data columns store it that way.
        QCOMPARE(int(line.history.kind), kind);
        if (kind != int(HistoryCommand::Kind::Export))
            return;
        const HistoryExportRequest &request = line.history.request;
        // The ISO strings carry no offset, so Qt reads them as local time, the same as the
        // request's times.
        QCOMPARE(request.from, QDateTime::fromString(from, Qt::ISODate));
        QCOMPARE(request.to, QDateTime::fromString(to, Qt::ISODate));
        QCOMPARE(request.series, series);
        // Without --decimal-point, ';' separates the fields and ',' is the decimal mark; with it,
        // they are ',' and '.'.
        QCOMPARE(request.format.separator, point ? u',' : u';');
        QCOMPARE(request.format.decimalPoint, point ? u'.' : u',');
    }

    void helpNamesTheHistoryCommands()
    {
        const QString help = ParseCommandLine({"gc7comm", "--help"}).answer;
        for (const char *option : {"--export-history", "--from <DATE>", "--to <DATE>", "--series <NAME>", "--csv <FILE>",
                                   "--decimal-point", "--list-series", "--history <FILE>"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        // --help answers as text, but only the history commands mark the line as terminal.
        QVERIFY(!ParseCommandLine({"gc7comm", "--help"}).terminal);
    }

    // The program itself, without a display: the listing and the export of a
    // history file, and a refused line, on the terminal.
    void historyWithoutDisplay()
    {
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("verlauf.sqlite"));
        {
            HistoryLocation location;
            location.path = database;
            HistoryStore store(location);
            const QDate day(2026, 3, 1);
            const QList<HistorySeries> weather = HistoryCurves::Weather({"GC7", "ORCHIDEEN"}, 1);
            // One temperature at 12:00 and one light value at 12:05, in two series; merge must
            // report 2.
            QVERIFY(store.merge({{weather[0], {{QDateTime(day, QTime(12, 0)).toSecsSinceEpoch(), 7.5}}},
                                 {weather[1], {{QDateTime(day, QTime(12, 5)).toSecsSinceEpoch(), 20000}}}})
                    == 2);
        }
        // Removes the display variables, so the program must run without a display, and points
        // XDG_DATA_HOME into the temporary directory, where no default history file exists.
        // Returns the exit code, or -1 after a crash or when the 30-second wait runs out.
        const auto run = [&](const QStringList &arguments, QByteArray &out, QByteArray &err) {
            QProcess program;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove(QStringLiteral("DISPLAY"));
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
            environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("daten")));
            program.setProcessEnvironment(environment);
            program.start(QStringLiteral(GC7COMM_PATH), arguments);
            if (!program.waitForFinished(30000))
                return -1;
            out = program.readAllStandardOutput();
            err = program.readAllStandardError();
            return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        };
        QByteArray out, err;
        QCOMPARE(run({"--list-series", "--history", database}, out, err), 0);
        // One tab-separated line per series, keyed by controller, program and number, in the order
        // of the keys as shown: light comes before temperature.
        QCOMPARE(out, QByteArray("GC7/ORCHIDEEN/1/outside.light\tLicht\tLux\t1\t2026-03-01T12:05:00\t2026-03-01T12:05:00\n"
                                 "GC7/ORCHIDEEN/1/outside.temperature\tAußentemperatur\t°C\t1\t2026-03-01T12:00:00\t2026-03-01T12:00:00\n"));
        const QString csv = dir.filePath(QStringLiteral("wetter.csv"));
        QCOMPARE(run({"--export-history", "--from", "2026-03-01", "--to", "2026-03-01", "--history", database,
                      "--series", "outside.temperature", "--series", "outside.light", "--csv", csv}, out, err), 0);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A header made of caption and unit, one row per time with an empty field where a series
        // has no value there, ',' as the decimal mark without --decimal-point, and CRLF line ends.
        QCOMPARE(file.readAll(), QByteArray("Zeit;Außentemperatur (°C);Licht (Lux)\r\n"
                                            "2026-03-01T12:00:00;7,5;\r\n"
                                            "2026-03-01T12:05:00;;20000\r\n"));
        // A refused line ends with exit code 2 and prints the message on stderr, with the
        // program's name in front.
        QCOMPARE(run({"--export-history", "--from", "gestern", "--to", "2026-03-01", "--csv", csv}, out, err), 2);
        QVERIFY2(err.contains("gc7comm: Datum „gestern“ ist ungültig"), err.constData());
        // The default file, in the user's data folder, does not exist here.
        QCOMPARE(run({"--list-series"}, out, err), 1);
        QVERIFY2(err.contains("gc7comm: Die Verlaufsdatenbank „") && err.contains("history.sqlite“ gibt es nicht."), err.constData());
    }

    void appliedForThisStart()
    {
        // Without a port the start runs as a demo and keeps the stored port COM1.
        ApplyStartOptions(ParseCommandLine({"gc7comm"}).options);
        QVERIFY(DemoOperation);
        QCOMPARE(PortName, QStringLiteral("COM1"));

        // A port turns demo operation off and the address is applied; the rate stays as stored,
        // because --baud is absent.
        ApplyStartOptions(ParseCommandLine({"gc7comm", "--port", "/dev/ttyUSB1", "--address", "4"}).options);
        QVERIFY(!DemoOperation);
        QCOMPARE(PortName, QStringLiteral("/dev/ttyUSB1"));
        QCOMPARE(BaudRate, 2400); // as stored
        QCOMPARE(ControllerAddress, 4);
    }
};

// QTEST_GUILESS_MAIN gives these tests a core application only, since parsing needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
