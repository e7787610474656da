#pragma once

// The transfers' side of the link's journal (TransferWrites.h): only the
// link's own files include this header.

#include <QString>

namespace linkjournal {

// Hears every access of the primitives (InstallLink).
void install();
// A transfer opens: its writes are gathered from now on.
void open(int controllerNumber, const QString &text);
// The transfer has ended (the other windows unlocked): its writes go to the
// observer. LinkError stays as the transfer left it.
void close();

} // namespace linkjournal
