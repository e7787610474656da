#pragma once

// Reporting a failed transfer. Both write LinkErrorText() to the transfer log
// first and show it in an error box through the message service.

// Error box with OK; returns after OK.
void ReportLinkError();

// Error box with OK and Ignore. Returns false after OK: the caller aborts its
// command silently (no further message). Returns true after Ignore: the
// caller continues.
[[nodiscard]] bool ConfirmLinkError();
