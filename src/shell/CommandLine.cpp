/*
 * Turns the program's arguments into a CommandLine: start options for a windowed run, a history
 * command for a windowless run, a text to print, or an error. ParseCommandLine registers the
 * options and first handles parse errors, help, version and stray arguments. It then lets
 * readHistoryOptions decide on the history command, and only when none is chosen are --port,
 * --speed, --baud and --address read. RunHistoryCommand later runs the chosen history command, and
 * ApplyStartOptions copies the port settings into the program's options. Each check stops at its
 * first refusal, so at most one error is reported.
 */
#include "shell/CommandLine.h"

#include "common/OptionValues.h"
#include "common/Options.h"

#include <QCommandLineParser>

namespace {

// The value of option `name` through `check`; nothing when it is not given,
// and the check's message in `error` when it is refused.
std::optional<int> number(const QCommandLineParser &parser, const QString &name,
                          CheckedOption (*check)(const QString &), QString &error)
{
    // An option not given leaves `error` untouched; a given one always overwrites `error` with the
    // check's message, so the caller tests `error`, not the returned value.
    if (!parser.isSet(name))
        return std::nullopt;
    const CheckedOption checked = check(parser.value(name));
    error = checked.error;
    return checked.value;
}

// A date is the whole day: from its start, or to its last second.
std::optional<QDateTime> historyTime(const QString &text, bool end)
{
    // A 'T' marks a full ISO date-time taken as written, e.g. "2026-03-01T06:30"; otherwise the
    // text must be a date, and "2026-03-01" becomes 00:00:00 as a start or 23:59:59 as an end, so
    // --to includes its whole day.
    if (text.contains(u'T')) {
        const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
        return time.isValid() ? std::optional(time) : std::nullopt;
    }
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid())
        return std::nullopt;
    return end ? QDateTime(day, QTime(23, 59, 59)) : QDateTime(day, QTime(0, 0));
}

// The history options after the parser has read them.
void readHistoryOptions(const QCommandLineParser &parser, CommandLine &result)
{
    const bool exporting = parser.isSet(QStringLiteral("export-history"));
    const bool listing = parser.isSet(QStringLiteral("list-series"));
    HistoryCommand &command = result.history;
    // The checks run in this order, so the first refusal names the most basic mistake: both
    // commands together, then export-only options without --export-history (also with
    // --list-series), then --history alone, then --port with either command.
    if (exporting && listing) {
        result.error = QStringLiteral("--export-history und --list-series gehen nur einzeln.");
        return;
    }
    if (!exporting) {
        for (const char *option : {"from", "to", "series", "csv", "decimal-point"}) {
            if (parser.isSet(QString::fromLatin1(option))) {
                result.error = QStringLiteral("--%1 gilt nur zusammen mit --export-history.").arg(QLatin1String(option));
                return;
            }
        }
    }
    if (!exporting && !listing) {
        if (parser.isSet(QStringLiteral("history")))
            result.error = QStringLiteral("--history gilt nur zusammen mit --export-history oder --list-series.");
        // With neither command given and no conflicting option, kind stays None and there is no
        // error, so the caller goes on with the start options.
        return;
    }
    if (parser.isSet(QStringLiteral("port"))) {
        result.error = QStringLiteral("--export-history und --list-series brauchen keinen Klimacomputer (--port).");
        return;
    }
    // An unset --history gives an empty path, which RunHistoryCommand replaces with the default
    // location.
    command.request.location.path = parser.value(QStringLiteral("history"));
    if (listing) {
        command.kind = HistoryCommand::Kind::List;
        return;
    }
    for (const char *option : {"from", "to", "csv"}) {
        if (!parser.isSet(QString::fromLatin1(option))) {
            result.error = QStringLiteral("--export-history braucht --from, --to und --csv.");
            return;
        }
    }
    // The first pass reads --from as a start of day, the second --to as an end of day; an invalid
    // text stops with its own words in the message.
    for (const bool end : {false, true}) {
        const QString text = parser.value(end ? QStringLiteral("to") : QStringLiteral("from"));
        const std::optional<QDateTime> time = historyTime(text, end);
        if (!time) {
            result.error = QStringLiteral("Datum „%1“ ist ungültig (erwartet: JJJJ-MM-TT oder JJJJ-MM-TTThh:mm).").arg(text);
            return;
        }
        (end ? command.request.to : command.request.from) = *time;
    }
    if (command.request.to < command.request.from) {
        result.error = QStringLiteral("--to liegt vor --from.");
        return;
    }
    command.request.csvPath = parser.value(QStringLiteral("csv"));
    if (command.request.csvPath.trimmed().isEmpty()) {
        result.error = QStringLiteral("--csv braucht den Namen einer Datei.");
        return;
    }
    // No --series gives an empty list, which the help text describes as exporting all series.
    command.request.series = parser.values(QStringLiteral("series"));
    command.request.format = parser.isSet(QStringLiteral("decimal-point")) ? PointCsv() : GermanCsv();
    command.kind = HistoryCommand::Kind::Export;
}

} // namespace

CommandLine ParseCommandLine(const QStringList &arguments)
{
    CommandLine result;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("GC7comm – Klimacomputer Bedienungsprogramm"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Diese Hilfe anzeigen."));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Den Klimacomputer an dieser Schnittstelle verwenden "
                                                 "(COM1 … COM10 oder ein Gerätepfad) statt des Demo-Betriebs."),
                                  QStringLiteral("DEVICE"));
    const QCommandLineOption baud(QStringLiteral("baud"),
                                  QStringLiteral("Baudrate der Schnittstelle (%1).")
                                          .arg(StandardBaudRates().join(QStringLiteral(", "))),
                                  QStringLiteral("N"));
    const QCommandLineOption address(QStringLiteral("address"),
                                     QStringLiteral("Klimacomputer-ID (%1 … %2).")
                                             .arg(OptionLimits::ControllerAddress.minimum)
                                             .arg(OptionLimits::ControllerAddress.maximum),
                                     QStringLiteral("N"));
    const QCommandLineOption speed(QStringLiteral("speed"),
                                   QStringLiteral("Die Uhr des Demo-Klimacomputers laufen lassen, N-mal so schnell "
                                                  "wie die Zeit (1: in Echtzeit); die Tageskurven füllen sich "
                                                  "dabei aus einem Tagesmodell."),
                                   QStringLiteral("N"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Die Versionsnummer anzeigen."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(port);
    parser.addOption(baud);
    parser.addOption(address);
    parser.addOption(speed);
    const QString date = QStringLiteral("DATE");
    parser.addOptions({
        {QStringLiteral("export-history"),
         QStringLiteral("Den Verlauf der Kurven als CSV-Datei schreiben, ohne Fenster (mit --from, --to, --csv).")},
        {QStringLiteral("from"), QStringLiteral("Beginn des Exports: JJJJ-MM-TT oder JJJJ-MM-TTThh:mm."), date},
        {QStringLiteral("to"), QStringLiteral("Ende des Exports (einschließlich): JJJJ-MM-TT oder JJJJ-MM-TTThh:mm."), date},
        {QStringLiteral("series"),
         QStringLiteral("Nur diese Reihe exportieren (mehrfach möglich; Namen zeigt --list-series). Ohne: alle."),
         QStringLiteral("NAME")},
        {QStringLiteral("csv"), QStringLiteral("Die CSV-Datei des Exports."), QStringLiteral("FILE")},
        {QStringLiteral("decimal-point"),
         QStringLiteral("Komma als Trennzeichen und Dezimalpunkt statt Semikolon und Dezimalkomma.")},
        {QStringLiteral("list-series"), QStringLiteral("Die Reihen des Verlaufs auflisten, ohne Fenster.")},
        {QStringLiteral("history"),
         QStringLiteral("Die Verlaufsdatei (Vorgabe: history.sqlite im Datenordner des Benutzers)."),
         QStringLiteral("FILE")},
    });

    const bool parsed = parser.parse(arguments);
    // Set before the parse result is checked, so a refused line of a history command is still
    // answered on the terminal.
    result.terminal = parser.isSet(QStringLiteral("export-history")) || parser.isSet(QStringLiteral("list-series"));
    if (!parsed) {
        result.error = parser.errorText();
        return result;
    }
    // Help wins over version, and both answer even when other options conflict, as long as the
    // parser accepted the line.
    if (parser.isSet(help)) {
        result.answer = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.answer = QStringLiteral("gc7comm " GC7_VERSION "\n");
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.error = QStringLiteral("Unbekanntes Argument „%1“.").arg(parser.positionalArguments().first());
        return result;
    }
    readHistoryOptions(parser, result);
    // A history command returns here, so --baud, --address and --speed are not examined for it;
    // the history checks already refuse --port.
    if (!result.error.isEmpty() || result.history.kind != HistoryCommand::Kind::None)
        return result;
    if (parser.isSet(port)) {
        // A port given as only blanks is refused; otherwise the trimmed name is kept.
        const QString device = parser.value(port).trimmed();
        if (device.isEmpty()) {
            result.error = QStringLiteral("--port braucht den Namen einer Schnittstelle.");
            return result;
        }
        result.options.port = device;
    } else if (parser.isSet(baud) || parser.isSet(address)) {
        result.error = QStringLiteral("--baud und --address gelten nur zusammen mit --port.");
        return result;
    }
    if (parser.isSet(speed)) {
        if (parser.isSet(port)) {
            result.error = QStringLiteral("--speed gilt nur für den Demo-Klimacomputer, nicht zusammen mit --port.");
            return result;
        }
        bool ok = false;
        const int factor = parser.value(speed).toInt(&ok);
        // toInt fails on non-numbers such as "x" or "1.5"; the accepted range is 1 through
        // MostDemoClockSpeed.
        if (!ok || factor < 1 || factor > MostDemoClockSpeed) {
            result.error = QStringLiteral("--speed braucht eine ganze Zahl von 1 bis %1.").arg(MostDemoClockSpeed);
            return result;
        }
        result.options.demoClockSpeed = factor;
    }
    // The baud rate is checked before the address, so a wrong baud rate hides a wrong address; the
    // address check's message is returned as it stands.
    result.options.baudRate = number(parser, QStringLiteral("baud"), CheckBaudRate, result.error);
    if (!result.error.isEmpty())
        return result;
    result.options.controllerAddress = number(parser, QStringLiteral("address"), CheckControllerAddress,
                                              result.error);
    return result;
}

QString RunHistoryCommand(const HistoryCommand &command, QString &output)
{
    // Works on a copy, so the command itself keeps its empty path.
    HistoryExportRequest request = command.request;
    if (request.location.path.isEmpty())
        request.location = DefaultHistoryLocation();
    // Kind None runs nothing and reports no error; List fills `output`.
    switch (command.kind) {
    case HistoryCommand::Kind::None:
        break;
    case HistoryCommand::Kind::Export:
        return ExportHistory(request);
    case HistoryCommand::Kind::List:
        return ListHistorySeries(request.location, output);
    }
    return QString();
}

void ApplyStartOptions(const StartOptions &options)
{
    // Without a port nothing is changed; the demo clock speed is not applied here at all.
    if (!options.port)
        return;
    DemoOperation = false;
    PortName = *options.port;
    // Baud rate and address keep their stored values when not given.
    if (options.baudRate)
        BaudRate = *options.baudRate;
    if (options.controllerAddress)
        ControllerAddress = *options.controllerAddress;
}
