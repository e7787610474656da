#pragma once

#include "link/ControllerIdentity.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class BytePort;
class SerialBackend;
class TransferUi;

// Transfers and the link error state.
//
// Every load or store of a window is one transfer:
//     TransferLog(...); BeginTransfer(ControllerAddress, steps, text);
//     ... primitives ...; EndTransfer(); if (LinkFailed()) ReportLinkError();
// A transfer locks the other windows, shows the progress dialog when steps > 0,
// selects the controller on the serial line (serial mode) and keeps the first
// failure in LinkError. Nothing here ever throws to the caller.
//
// Re-entrancy: StepProgress lets window messages through while a transfer runs
// (ControllerVersion 53 and higher), so timers may fire in the middle of a
// transfer. A window's refresh timer must skip its work while TransferActive()
// is true. As a second line of defence, a BeginTransfer reached from inside
// that message processing is refused (no lock, no LinkError reset, no open
// exchange), its EndTransfer is ignored, and the serial line refuses an
// exchange started while another one waits for its reply; such nested reads
// return 0 and send nothing. The running transfer is never disturbed.

enum LinkErrorCode {
    LinkOk = 0,
    PortNotReady = 1,        // "Schnittstelle nicht bereit": the port cannot be opened
    PortClosed = 2,          // a read or write call failed
    InvalidParameter = 3,    // the port refused the character format or baud rate
    InvalidTimeout = 4,
    InvalidFunction = 5,
    NoAnswer = 6,            // no reply byte within the read time-out
    WriteTimeout = 7,        // a byte was not written
    TransmissionError = 8,   // checksum or open echo mismatch
    LineBusy = 9,            // line watch saw the carrier on every try
    ConfigurationError = 10,
    TransferCancelled = 11,  // "Abbrechen" in the progress dialog
    TestMode = 12,
    InvalidPointerOperation = 13, // an exception inside BeginTransfer or EndTransfer
    LinkErrorCount = 14
};

// 0 .. 13; 0 at program start and at the start of every transfer.
extern int LinkError;

bool LinkFailed();
QString LinkErrorText();
QString LinkErrorTextOf(int code);
// When the port could not be opened ("Schnittstelle nicht bereit"): which
// device and why, for the user; empty otherwise.
QString LinkPortFailure();

void BeginTransfer(int controllerNumber, int steps, const QString &text);
// A transfer the program runs on its own behind the user's back (the
// history's collection): no other window is locked, no progress is shown and
// no window message is let through while it runs, so a command of the user's
// waits until its exchange is done and then starts its own transfer. Ends
// with EndTransfer. Refused as any transfer while one runs.
void BeginQuietTransfer(int controllerNumber);
void EndTransfer();
bool TransferActive();
// What the program holds of the controller's values (the page copies, which
// live above the link) stays whole across a transfer: `guard` runs when a
// transfer opens and returns what runs when it closes, told whether the line
// held. On a failed line that puts back what was held when the transfer
// opened, so a failure at any exchange changes none of the copies and the
// next transfer sends what the user meant. Runs before the other windows are
// unlocked. Empty: no guard.
using TransferGuard = std::function<std::function<void(bool linkHeld)>()>;
void SetTransferGuard(TransferGuard guard);
// The Cancel button: sets LinkError to 11, nothing else.
void CancelTransfer();

// Installs the transfer's StepProgress behaviour (progress bar, 5 ms pacing in
// simulated mode, message processing from ControllerVersion 53 on). Called
// once at program start; tests call it too.
void InstallLink();
// The screen side of transfers (not owned); nullptr = headless.
void SetTransferUi(TransferUi *ui);
TransferUi *CurrentTransferUi();

// Serial line. In serial mode (DemoMode false) BeginTransfer opens the port
// from PortName and BaudRate when none is open, and routes the primitives
// through the serial protocol. A port the link opened itself follows the
// options: when PortName or BaudRate differ from what it was opened with, the
// next transfer closes it and opens the new one. A transfer that lost the line
// (codes 1, 2, 3, 6, 7, 8) closes it, so the next transfer opens the port
// afresh - a pulled USB adapter plugged in again works without a restart.
bool PortIsOpen();
// Closes and forgets the port.
void ClosePort();
// Uses `port` as the serial line (the controller emulator, a test double). A
// port set here stays until replaced: it does not follow the options.
void SetLinkPort(std::unique_ptr<BytePort> port);
BytePort *LinkPort();
// The protocol engine behind the primitives in serial mode.
SerialBackend &LinkSerialBackend();

// How the link opens a serial port: the port, or nullptr with the link error
// code of the failure in `error`. Without one, SerialBytePort opens the
// system's port; tests hand out emulators by name.
using PortOpener = std::function<std::unique_ptr<BytePort>(const QString &portName, int baudRate, int &error)>;
void SetPortOpener(PortOpener opener);

// What the status panels 0 and 1 show: the name of the open port, and
// whether the controller answered the last open exchange on it (cleared when
// the port closes or a transfer loses the line).
struct LinkStatus
{
    bool portOpen = false;
    QString portName;
    bool answered = false;
};
LinkStatus CurrentLinkStatus();
// Called whenever the port opens or closes or the controller's answer changes.
void SetLinkStatusObserver(std::function<void()> observer);

// Demo operation (the built-in image) or the controller on the serial line.
// Takes effect with the next transfer; leaving serial operation closes the
// port. The image is kept as it is. Refused (false) while a transfer runs.
bool SetDemoOperation(bool demo);

// The controller program on the line (see ControllerIdentity.h). Unknown until
// it was read on the open port. Every transfer that writes reads it again
// inside the transfer, before its first write (two ReadString exchanges): the
// controller behind a port that stays open may have been swapped since the
// last transfer. A transfer that only reads does not ask. The first write to a
// controller that runs another program is refused with code 10
// ("Konfigurationsfehler"), so nothing of that transfer is written; reads are
// not affected. LinkErrorMessage() (LinkErrors.h) says which program answered.
enum class ControllerCheck { Unknown, Fits, Foreign };
ControllerCheck LinkControllerCheck();
ControllerIdentity LinkControllerIdentity();
// The controller `controllerNumber` on the present port runs `identity`, for
// the link's tests and tools that set a port whose other end they know
// (SetLinkPort): the link takes it for every transfer on that port without
// reading the names. Replacing or closing the port forgets it.
void SetLinkControllerIdentity(int controllerNumber, const ControllerIdentity &identity);

struct ConnectionResult
{
    int linkError = LinkOk;
    ControllerIdentity identity; // as read, when linkError is 0
    bool fits = false;           // the identity is this program's controller program
    QString portFailure;         // LinkPortFailure() of a port that did not open
};

// Serial operation: one transfer that selects controller `controllerNumber`
// and reads its computer and program names; the link remembers them for
// the write check. In demo operation nothing happens (the result fits).
ConnectionResult ConnectController(int controllerNumber);

// The line to try in a connection check.
struct LinkSettings
{
    QString portName;
    int baudRate = 0;
    int controllerNumber = 0;
    bool lineWatch = false;
};

// "Verbindung prüfen": opens `settings`' port at its rate (also in demo
// operation), selects the controller, reads its computer and program names
// and closes the port again. The link's own port is closed first (a device
// opens only once) and reopened by the next transfer.
ConnectionResult CheckConnection(const LinkSettings &settings);

// Pace of simulated primitives (5 ms by default).
void SetSimulatedStepTime(std::chrono::microseconds stepTime);
