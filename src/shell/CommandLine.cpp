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
    if (!parser.isSet(name))
        return std::nullopt;
    const CheckedOption checked = check(parser.value(name));
    error = checked.error;
    return checked.value;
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
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Die Versionsnummer anzeigen."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(port);
    parser.addOption(baud);
    parser.addOption(address);

    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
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
    if (parser.isSet(port)) {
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
    result.options.baudRate = number(parser, QStringLiteral("baud"), CheckBaudRate, result.error);
    if (!result.error.isEmpty())
        return result;
    result.options.controllerAddress = number(parser, QStringLiteral("address"), CheckControllerAddress,
                                              result.error);
    return result;
}

void ApplyStartOptions(const StartOptions &options)
{
    if (!options.port)
        return;
    DemoOperation = false;
    PortName = *options.port;
    if (options.baudRate)
        BaudRate = *options.baudRate;
    if (options.controllerAddress)
        ControllerAddress = *options.controllerAddress;
}
