#pragma once

#include "controller/ControllerAccess.h"
#include "link/BytePort.h"

#include <QString>

#include <chrono>
#include <functional>

// The controller's serial protocol. Every primitive is one exchange: the
// command letter, the address (low byte first), the request data; then
// StepProgress(); then the reply bytes and a one-byte additive checksum over
// request and reply data. Failures go to LinkError; once it is set, no byte is
// sent or received any more, so a failed transfer leaves the line at the
// failing exchange and ends without a close exchange.
class SerialBackend : public ControllerBackend
{
public:
    using TextSink = std::function<void(const QString &)>;

    void setPort(BytePort *port) { m_port = port; }
    BytePort *port() const { return m_port; }

    // How long one line free test samples the carrier line (100 ms).
    void setLineSampleTime(std::chrono::milliseconds time) { m_lineSampleTime = time; }

    // Opens a transfer: line watch (when `lineWatch`, up to `lineWatchTries`
    // tests, code 9 if none was free), the transfer's text, purge of the
    // receive buffer, "O" + controller number, echo check (code 8).
    // `showText` puts a text into the progress dialog when it is visible.
    void openExchange(int controllerNumber, bool lineWatch, int lineWatchTries,
                      const QString &text, const TextSink &showText);
    // "O", 0: deselects the controller. Nothing is read back.
    void closeExchange();

    // Samples the carrier line for the line sample time; busy when any sample
    // showed the carrier. A port without modem lines counts as free.
    bool lineFree();

    quint8 readByte(int address) override;
    quint16 readWord(int address) override;
    quint32 readLong(int address) override;
    QByteArray readString(int address) override;
    void readBlock(int address, int length, BlockBuffer &buffer) override;
    void writeByte(int address, quint8 value) override;
    void writeWord(int address, quint16 value) override;
    void writeLong(int address, quint32 value) override;

    // True while an exchange waits between its request and its reply.
    bool exchangeRunning() const { return m_busy; }

private:
    class Exchange;

    void send(quint8 byte);
    quint8 receive();
    // Sends command and address, returns their sum.
    quint8 sendRequest(quint8 command, int address);
    quint8 sendAdd(quint8 &sum, quint8 byte);
    quint8 receiveAdd(quint8 &sum);
    void checkSum(quint8 sum);

    BytePort *m_port = nullptr;
    std::chrono::milliseconds m_lineSampleTime{100};
    bool m_busy = false;
};
