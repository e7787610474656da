#pragma once

#include "controller/ControllerImage.h"
#include "link/BytePort.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// The controller's side of the serial protocol, without any I/O: fed the bytes
// the program sends, it returns the bytes the controller answers. It serves a
// 64 KiB memory image, answers only while it is selected by an open exchange
// with its own controller number, and can play a faulty controller.
// The gc7emu program puts it on a serial device or pseudo-terminal; tests
// drive it in process through EmulatorPort.
class ControllerEmulator
{
public:
    enum class Fault {
        None,
        NoAnswer,     // from the fault's exchange on, the controller is silent
        BadChecksum,  // the reply of the fault's exchange carries a wrong checksum
        BadEcho,      // the open exchange at the fault's exchange echoes a wrong byte
        CutLine,      // the line is cut before the fault's exchange: nothing gets through
        BrokenReply,  // the reply of the fault's exchange breaks off before its checksum
    };

    explicit ControllerEmulator(int controllerNumber = 1);
    ControllerEmulator(const MemoryImage &image, int controllerNumber);

    // Exchanges are counted from 1 over the emulator's life: every request the
    // controller takes part in (its open exchange, its reads and writes, its
    // close exchange).
    void setFault(Fault fault, int atExchange = 1);

    // The reply to one more byte from the program (usually empty until a
    // request is complete).
    QByteArray feed(quint8 byte);
    QByteArray feed(QByteArrayView bytes);

    bool selected() const { return m_selected; }
    bool lineCut() const { return m_lineCut; }
    int exchanges() const { return m_exchanges; }
    int controllerNumber() const { return m_number; }
    MemoryImage &image() { return *m_image; }
    const MemoryImage &image() const { return *m_image; }

    // Request length (after the command byte) of a command letter, -1 when the
    // letter is no command.
    static int requestLength(quint8 command);

private:
    QByteArray answer();
    QByteArray withChecksum(QByteArray reply, quint8 sum) const;
    bool faultHere(Fault fault) const;

    std::unique_ptr<MemoryImage> m_image;
    int m_number;
    Fault m_fault = Fault::None;
    int m_faultAt = 1;
    QByteArray m_request;   // command byte and what followed so far
    int m_expected = 0;     // bytes still missing from the request
    int m_exchanges = 0;
    bool m_selected = false;
    bool m_lineCut = false;
};

// A serial line with the emulator at the other end, in the same process. It
// records what went over it and can fail the way a real line does: carrier
// present (busy line), the write call failing or not getting all its bytes out.
class EmulatorPort : public BytePort
{
public:
    enum class WriteFault {
        CallFails,   // the write call fails
        ShortCount,  // the write call reports only the bytes before the fault
    };

    explicit EmulatorPort(ControllerEmulator &emulator) : m_emulator(emulator) {}

    // Line faults.
    void setCarrier(Carrier carrier) { m_carrier = carrier; }
    // The byte number `byteIndex` (0-based, counted over all writes) and every
    // later one do not go out; the write call that should carry it ends as
    // `fault` says, the bytes before it on the line.
    void failWritesFrom(int byteIndex, WriteFault fault);
    void setOpen(bool open) { m_open = open; }

    // What the program sent and what it received, in order, and in how many
    // write and read calls.
    const QByteArray &sent() const { return m_sent; }
    const QByteArray &received() const { return m_received; }
    int writeCalls() const { return m_writeCalls; }
    int readCalls() const { return m_readCalls; }
    int carrierQueries() const { return m_carrierQueries; }
    int discards() const { return m_discards; }
    void clearRecord();

    bool isOpen() const override { return m_open; }
    qint64 write(QByteArrayView bytes) override;
    ReadResult read(QByteArray &reply, qsizetype count) override;
    Carrier carrier() override;
    void discardInput() override;

    // Puts bytes in front of the receive queue as if the line had delivered
    // them (stale bytes, noise).
    void injectInput(QByteArrayView bytes) { m_pending.append(bytes); }

private:
    ControllerEmulator &m_emulator;
    QByteArray m_pending;
    QByteArray m_sent;
    QByteArray m_received;
    Carrier m_carrier = Carrier::Absent;
    int m_failFrom = -1;
    WriteFault m_writeFault = WriteFault::CallFails;
    int m_writeCalls = 0;
    int m_readCalls = 0;
    int m_carrierQueries = 0;
    int m_discards = 0;
    bool m_open = true;
};
