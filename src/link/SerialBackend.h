#pragma once

#include "controller/ControllerAccess.h"
#include "link/BytePort.h"

#include <QString>

#include <chrono>
#include <functional>

// The controller's serial protocol. Every primitive is one exchange: the
// command letter, the address (low byte first) and the request data, all in
// one write; then StepProgress(); then the reply - its data bytes and a
// one-byte additive checksum over request and reply data - awaited as a whole. Failures go to LinkError; once it is set, no byte is
// sent or received any more, so a failed transfer leaves the line at the
// failing exchange and ends without a close exchange.
class SerialBackend : public ControllerBackend
{
public:
    using TextSink = std::function<void(const QString &)>;

    // The clock the line watch samples by: a steady count of milliseconds and
    // a pause between two samples. Tests put a fake clock here.
    struct LineClock
    {
        std::function<qint64()> now;
        std::function<void(std::chrono::milliseconds)> pause;
    };

    // Asked before every write request; false refuses the write (the gate
    // sets LinkError itself, so nothing further goes out in the transfer).
    // Not asked once LinkError is set or while another exchange runs.
    using WriteGate = std::function<bool()>;

    void setPort(BytePort *port) { m_port = port; }
    BytePort *port() const { return m_port; }

    // How long one line free test samples the carrier line (100 ms).
    void setLineSampleTime(std::chrono::milliseconds time) { m_lineSampleTime = time; }
    // A clock without `now` and `pause` is the steady clock with real pauses.
    void setLineClock(LineClock clock);
    void setWriteGate(WriteGate gate) { m_writeGate = std::move(gate); }

    // Opens a transfer: line watch (when `lineWatch`, up to `lineWatchTries`
    // tests, code 9 if none was free), the transfer's text, purge of the
    // receive buffer, "O" + controller number, echo check (code 8).
    // `showText` puts a text into the progress dialog when it is visible;
    // `betweenTests` runs between two line free tests (it lets the Cancel
    // button through: a LinkError it sets ends the watch, nothing is sent).
    void openExchange(int controllerNumber, bool lineWatch, int lineWatchTries,
                      const QString &text, const TextSink &showText,
                      const std::function<void()> &betweenTests = {});
    // "O", 0: deselects the controller. Nothing is read back.
    void closeExchange();

    // Samples the carrier line for the whole line sample time; busy when any
    // sample showed the carrier. A port without modem lines counts as free.
    bool lineFree();

    quint8 readByte(int address) override;
    quint16 readWord(int address) override;
    quint32 readLong(int address) override;
    QByteArray readString(int address) override;
    void readBlock(int address, int length, BlockBuffer &buffer) override;
    void writeByte(int address, quint8 value) override;
    void writeWord(int address, quint16 value) override;
    void writeLong(int address, quint32 value) override;

private:
    class Exchange;

    // Puts one whole request on the line with one write: code 2 when the
    // write call fails, 7 when it reports another count than the request's.
    void send(QByteArrayView request);
    // Appends `count` more reply bytes, waited for at once: code 2 when the
    // read call fails, 6 when the reply stops short. False after a failure.
    bool receive(QByteArray &reply, qsizetype count);
    // Receives `dataLength` data bytes and the checksum; code 8 when the
    // checksum is not the sum of the request and the data. Returns what
    // arrived of the data.
    QByteArray receiveReply(QByteArrayView request, qsizetype dataLength);
    void checkSum(QByteArrayView request, QByteArrayView data, quint8 received);
    bool writeAllowed();

    BytePort *m_port = nullptr;
    std::chrono::milliseconds m_lineSampleTime{100};
    LineClock m_lineClock;
    WriteGate m_writeGate;
    bool m_busy = false;
};
