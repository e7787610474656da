#pragma once

// The link's own state, shared by its two halves: the transfers
// (CommUnit.cpp) and the serial line with the controller on it
// (SerialLine.cpp). Only these two files include this header.

#include "link/BytePort.h"
#include "link/CommUnit.h"
#include "link/SerialBackend.h"
#include "link/TransferUi.h"

#include <QList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace linkstate {

using Clock = std::chrono::steady_clock;

// Serial operation, or a connection check that tries the line in any mode.
bool serialWanted();
// Serial mode routes the primitives through the protocol, simulated mode
// through the image; a backend a test installed is left alone.
void selectBackend();
// The line of the running connection check, otherwise the options'.
LinkSettings activeSettings();
void setAnswered(bool answered);
// Failures that say the line or the device is not what it was: the port is
// closed after them and opened afresh by the next transfer.
bool lostTheLine(int code);
void closeLinkPort();
// Opens the port; false with LinkError set when it does not open.
bool openLinkPort(const QString &portName, int baudRate);
// A port the link opened keeps serving only while it still is what the
// settings name and no transfer lost the line on it.
bool portFollowsSettings(const LinkSettings &settings);
// Asked by the serial protocol before each write request: may this transfer
// write to the selected controller?
bool serialWriteAllowed();

struct LinkState
{
    LinkState() { serial.setWriteGate(serialWriteAllowed); }

    TransferUi *ui = nullptr;
    bool transferActive = false;
    bool windowsLocked = false;
    bool serialTransfer = false;   // this transfer opened the serial line
    bool quietSteps = false;       // the link's own reads inside a transfer: no bar step
    bool quietTransfer = false;    // BeginQuietTransfer: no lock, no progress, no messages let through
    int stepEventDepth = 0;        // > 0 while StepProgress lets messages through
    int transferNumber = 0;        // the controller this transfer selected
    TransferGuard guard;
    std::function<void(bool)> closeGuard; // the open transfer's part of the guard
    // Transfers refused inside that message processing, with the running
    // transfer's error code to give back when each refused one ends.
    QList<int> refusedErrors;
    std::chrono::microseconds simulatedStep{5000};
    Clock::time_point paceDeadline{};

    // The serial line.
    std::unique_ptr<BytePort> port;
    bool portManaged = false;      // opened by the link from a name and rate
    QString openName;              // what a managed port was opened with
    int openBaudRate = 0;
    QString openFailure;           // why the last port did not open
    bool answered = false;         // the controller answered the last open exchange
    PortOpener opener;
    std::function<void()> statusObserver;
    // A connection check's line, used instead of the options while it runs.
    std::optional<LinkSettings> checkSettings;
    SerialBackend serial;

    // The controller program on the open port.
    ControllerCheck check = ControllerCheck::Unknown;
    ControllerIdentity identity;
    int identityNumber = -1;       // the controller number it was read from
    // Given by SetLinkControllerIdentity for the port a test or tool set: the
    // link takes it as it is instead of reading the names again.
    bool identityVouched = false;
    // The names were read inside the running transfer: its writes go to the
    // controller they name.
    bool identityReadInTransfer = false;
};

// The one state of the link.
LinkState &state();

} // namespace linkstate
