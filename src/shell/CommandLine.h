#pragma once

#include "pages/history/HistoryCsv.h"

#include <QString>
#include <QStringList>

#include <optional>

// The program's command line, for a shortcut or a service start:
//     gc7comm [--port DEVICE [--baud N] [--address N] | --speed N] | --help | --version
// and for scripts, without windows:
//     gc7comm --export-history --from DATE --to DATE [--series NAME …] --csv FILE
//             [--decimal-point] [--history FILE]
//     gc7comm --list-series [--history FILE]
// --port runs this start on the controller at DEVICE ("COM1" … "COM10" or a
// device path) instead of the demo controller; --baud and --address set the
// line's rate and the controller number for this start. They override the
// stored options without changing them (the options dialog stores what it
// shows when it is applied).
// --speed lets the demo controller's clock run, N times as fast as real time
// (RunningDemoClock); without it the demo controller stands at its time.
struct StartOptions
{
    std::optional<QString> port;
    std::optional<int> baudRate;
    std::optional<int> controllerAddress;
    std::optional<int> demoClockSpeed;
};

// A week in a minute.
constexpr int MostDemoClockSpeed = 100000;

// --export-history writes the CSV file of the history's series (all, or the
// ones --series names; see ChooseSeries) from DATE to DATE (both included;
// "2026-03-01" is the whole day, "2026-03-01T06:30" a time), with ';' and the
// decimal comma or, with --decimal-point, ',' and the decimal point.
// --list-series lists the history's series. Both read the history file in the
// user's data folder, or the one --history names.
struct HistoryCommand
{
    enum class Kind { None, Export, List };
    Kind kind = Kind::None;
    HistoryExportRequest request; // request.location.path empty: the default file
};

struct CommandLine
{
    StartOptions options;
    HistoryCommand history;
    QString answer;  // not empty: --help or --version asked for this text, nothing to run
    QString error;   // not empty: the command line was refused, nothing to run
    // --export-history or --list-series: the program works on the terminal
    // and opens no window, also when the line is refused.
    bool terminal = false;
};

// Reads `arguments` (the program name first). A baud rate the controller does
// not offer, a controller number outside 1 … 255 (with the messages of
// CheckBaudRate and CheckControllerAddress) and --baud or --address without
// --port are refused.
CommandLine ParseCommandLine(const QStringList &arguments);

// Runs --export-history or --list-series: the listing goes to `output`;
// returns what went wrong, or an empty text.
QString RunHistoryCommand(const HistoryCommand &command, QString &output);

// Puts the start options into the options: --port switches demo operation off.
void ApplyStartOptions(const StartOptions &options);
