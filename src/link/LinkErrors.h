#pragma once

#include <QString>

struct ConnectionResult;

// Reporting a failed transfer. Both write LinkErrorText() to the transfer log
// first and show it in an error box through the message service. A write
// refused because the controller runs another program (code 10) says so
// below the code's text.

// Error box with OK; returns after OK.
void ReportLinkError();

// Error box with OK and Ignore. Returns false after OK: the caller aborts its
// command silently (no further message). Returns true after Ignore: the
// caller continues.
[[nodiscard]] bool ConfirmLinkError();

// Ends the transfer (EndTransfer) and reports a failed link with
// ReportLinkError. True when the link held.
bool EndTransferReported();

// The text of the error boxes for the current LinkError.
QString LinkErrorMessage();

// Connecting to controller `controllerNumber`: a failure goes to the error
// box of ReportLinkError, another controller program to a warning box.
// Returns true when the controller answered and runs this program's
// controller program.
bool ReportConnection(int controllerNumber, const ConnectionResult &result);

// The outcome of "Verbindung prüfen" for the options dialog's text area: the
// link error text (with the device and the reason when the port did not
// open), or that the controller answered, with its program name and the
// version date this program is made for - the controller reports no date -
// (and the warning when the program is not this program's).
QString ConnectionCheckText(int controllerNumber, const ConnectionResult &result);
