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

// The real serial line through QSerialPort: 8 data bits, no parity, one stop
// bit, no handshake. Reads and writes block on the port (waitForReadyRead,
// waitForBytesWritten) - no event loop round trip; a request goes out in one
// write, a reply is taken from the port's buffer as it fills.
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
    QSerialPort m_port;
    bool m_noModemLines = false;
    QString m_openFailure;
};
