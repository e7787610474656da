#pragma once

#include "link/BytePort.h"

#include <QSerialPort>
#include <QString>

// Why the device `portName` names could not be opened, for the user: the
// device ("COM1 (/dev/ttyS0)" where a classic name stands for a path) and the
// reason - not there, no permission, not a serial device, in use by another
// program - from the device file itself where the system has one, else from
// `error` (QSerialPort's account of the failed open) and `errorText`.
QString PortFailureText(const QString &portName, QSerialPort::SerialPortError error = QSerialPort::NoError,
                        const QString &errorText = QString());

// Asks the system to run the calling thread as soon as it wakes up, also
// while other programs keep every core busy (on Linux a short scheduler
// slice; elsewhere nothing); false gives it its ordinary share back. An
// open SerialBytePort asks it for the thread that opened it.
void SetPromptWakeUps(bool prompt);

// The real serial line through QSerialPort: 8 data bits, no parity, one stop
// bit, no handshake. Reads and writes block on the port (waitForReadyRead,
// waitForBytesWritten) - no event loop round trip. A request goes out in one
// write; a read waits for its whole count at once (on Linux the terminal
// wakes the wait only when that many bytes are in) and gives up when they
// have not all come within the read time-out plus their time on the wire at
// the port's speed, counted afresh whenever bytes came.
class SerialBytePort : public BytePort
{
public:
    static constexpr int DefaultReadTimeoutMs = 1000;
    static constexpr int DefaultWriteTimeoutMs = 1000;

    SerialBytePort();
    ~SerialBytePort() override;

    // "COM1" … "COM10" name the first ten serial ports of the machine
    // (/dev/ttyS0 … /dev/ttyS9 on Linux); anything else is taken as the
    // device's own name or path.
    static QString systemLocation(const QString &portName);

    // Returns 0, or the link error code of the failure: 1 when the port cannot
    // be opened, 3 for a baud rate the controller does not offer
    // (OfferedBaudRates) or one the port or the character format refuses.
    // After a failure openFailure() says why, for the user.
    int open(const QString &portName, int baudRate);
    QString openFailure() const { return m_openFailure; }
    void close();

    bool isOpen() const override;
    qint64 write(QByteArrayView bytes) override;
    ReadResult read(QByteArray &reply, qsizetype count) override;
    Carrier carrier() override;
    void discardInput() override;

private:
    int readTimeFor(qsizetype count) const;
    void wakeWhenReceived(qsizetype count);

    QSerialPort m_port;
    int m_baudRate = 0;
    int m_wakeCount = 0;      // the terminal's wake-up count as last set, 0 unknown
    bool m_noModemLines = false;
    QString m_openFailure;
};
