#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

// What the link knows of a controller's memory and what each transfer wrote
// to it: every access that held (read, or written and answered) is kept per
// controller (the demo controller apart from those on the line), byte by
// byte. A transfer's writes are told when it ends, with each byte as it was
// known before the transfer's first write to it, and as the last write left
// it. A write the controller did not answer is no write: a failed transfer
// tells only what reached the controller before the line failed. The
// controller may also change a setting itself or at its own keys; a byte
// is known as the console last read or wrote it.

struct WrittenByte
{
    int address = 0;
    std::optional<quint8> before; // unknown: never read nor written before
    quint8 after = 0;

    bool operator==(const WrittenByte &) const = default;
};

struct TransferWrites
{
    bool demo = false;         // the built-in demo controller
    int controllerNumber = 0;  // the controller the transfer selected
    int linkError = 0;         // how the transfer ended (0: the line held)
    QString text;              // what the progress dialog said ("Daten Haus 1 übertragen...")
    std::vector<WrittenByte> bytes; // ascending address, each once
};

// Told when a transfer that wrote ends, after the other windows are unlocked
// again; one observer (the change log), none to stop.
using TransferWritesObserver = std::function<void(const TransferWrites &writes)>;
void SetTransferWritesObserver(TransferWritesObserver observer);

// The byte at `address` of the controller the link talks to now (the demo
// controller or the one at the options' number on the line), as last read
// or written; nothing when the console never read it.
std::optional<quint8> KnownControllerByte(int address);
// Forgets what is known of every controller (a test starts afresh).
void ForgetKnownControllerBytes();
