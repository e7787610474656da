#pragma once

#include <QString>

#include <chrono>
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

void BeginTransfer(int controllerNumber, int steps, const QString &text);
void EndTransfer();
bool TransferActive();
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
// through the serial protocol.
bool PortIsOpen();
// Opens the port named by the options; on failure sets LinkError to 1 (cannot
// open) or 3 (rate or format refused) and returns false.
bool OpenPort();
// Closes and forgets the port.
void ClosePort();
// Uses `port` as the serial line (the controller emulator, a test double).
void SetLinkPort(std::unique_ptr<BytePort> port);
BytePort *LinkPort();
// The protocol engine behind the primitives in serial mode.
SerialBackend &LinkSerialBackend();

// Pace of simulated primitives (5 ms by default).
void SetSimulatedStepTime(std::chrono::microseconds stepTime);
