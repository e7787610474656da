#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's command line, for a shortcut or a service start:
//     gc7comm [--port DEVICE [--baud N] [--address N]] | --help | --version
// --port runs this start on the controller at DEVICE ("COM1" … "COM10" or a
// device path) instead of the demo controller; --baud and --address set the
// line's rate and the controller number for this start. They override the
// stored options without changing them (the options dialog stores what it
// shows when it is applied).
struct StartOptions
{
    std::optional<QString> port;
    std::optional<int> baudRate;
    std::optional<int> controllerAddress;
};

struct CommandLine
{
    StartOptions options;
    QString answer;  // not empty: --help or --version asked for this text, nothing to run
    QString error;   // not empty: the command line was refused, nothing to run
};

// Reads `arguments` (the program name first). A baud rate the controller does
// not offer, a controller number outside 1 … 255 (with the messages of
// CheckBaudRate and CheckControllerAddress) and --baud or --address without
// --port are refused.
CommandLine ParseCommandLine(const QStringList &arguments);

// Puts the start options into the options: --port switches demo operation off.
void ApplyStartOptions(const StartOptions &options);
