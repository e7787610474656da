#pragma once

#include <QString>

// The transfer log: a text file of the commands the windows run and the link
// errors they met. Off at program start; nothing is written until a caller
// starts it with a file the user chose. At most 1000 lines are written, then
// a closing line, and logging stops by itself.

// One line: with `withTime` the current time, two blanks and the text;
// otherwise "....." and the text. Does nothing while logging is off.
void TransferLog(const QString &text, bool withTime);

// Starts logging into `path` (created or truncated). False, and logging stays
// off, when the file cannot be opened.
bool StartTransferLog(const QString &path);
void StopTransferLog();
bool TransferLogActive();

// Lines a log holds before it ends itself.
constexpr int TransferLogMaxLines = 1000;
