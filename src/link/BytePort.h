#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// The serial line as the link sees it: a request goes out with one write, a
// reply is awaited as a whole, plus the carrier-detect line and a way to drop
// unread input. The real port (SerialBytePort) and the in-process controller
// emulator (EmulatorPort) implement it; the protocol (SerialBackend) knows
// nothing else.
class BytePort
{
public:
    enum class ReadResult {
        Read,       // every byte asked for arrived
        Failed,     // the read call failed
        TimedOut,   // the line stayed silent for the port's read time-out before all arrived
    };
    enum class Carrier {
        Absent,
        Present,
        Unknown,    // the port has no modem lines (pseudo-terminal) or the query failed
    };

    virtual ~BytePort() = default;

    virtual bool isOpen() const = 0;
    // Puts `bytes` on the line with one write call. Returns the count the call
    // reported written (less than bytes.size() when not all of them went out
    // in time), or -1 when the call failed.
    virtual qint64 write(QByteArrayView bytes) = 0;
    // Waits for `count` more bytes and appends them to `reply`, however many
    // pieces they arrive in; nothing beyond them is taken from the line. The
    // time-out counts from the last byte that arrived. When the wait fails or
    // times out, the bytes that did arrive are appended all the same.
    virtual ReadResult read(QByteArray &reply, qsizetype count) = 0;
    virtual Carrier carrier() = 0;
    virtual void discardInput() = 0;
};
