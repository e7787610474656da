#pragma once

#include <QtGlobal>

// The serial line as the link sees it: single bytes with a time-out, the
// carrier-detect line and a way to drop unread input. The real port
// (SerialBytePort) and the in-process controller emulator (EmulatorPort)
// implement it; the protocol (SerialBackend) knows nothing else.
class BytePort
{
public:
    enum class WriteResult {
        Written,    // exactly one byte went out
        Failed,     // the write call failed (port gone, closed, I/O error)
        NotWritten, // the call returned but the byte did not go out in time
    };
    enum class ReadResult {
        Read,       // one byte arrived
        Failed,     // the read call failed
        TimedOut,   // nothing arrived within the port's read time-out
    };
    enum class Carrier {
        Absent,
        Present,
        Unknown,    // the port has no modem lines (pseudo-terminal) or the query failed
    };

    virtual ~BytePort() = default;

    virtual bool isOpen() const = 0;
    virtual WriteResult writeByte(quint8 byte) = 0;
    virtual ReadResult readByte(quint8 &byte) = 0;
    virtual Carrier carrier() = 0;
    virtual void discardInput() = 0;
};
