#include "link/SerialBytePort.h"

#include "common/OptionValues.h"
#include "link/CommUnit.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

QString PortFailureText(const QString &portName, QSerialPort::SerialPortError error, const QString &errorText)
{
    const QString location = SerialBytePort::systemLocation(portName);
    const QString device = location == portName.trimmed() || location.isEmpty()
                                   ? QStringLiteral("„%1“").arg(portName.trimmed())
                                   : QStringLiteral("„%1“ (%2)").arg(portName.trimmed(), location);
    const QString missing = QStringLiteral("Gerät %1 ist nicht vorhanden").arg(device);
    const QString denied = QStringLiteral("Keine Berechtigung für das Gerät %1").arg(device);
    const QString busy = QStringLiteral("Gerät %1 ist belegt (von einem anderen Programm geöffnet)").arg(device);
    const QString notSerial = QStringLiteral("%1 ist keine serielle Schnittstelle").arg(device);
    if (location.isEmpty())
        return QStringLiteral("Keine Schnittstelle angegeben");
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(location);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return errno == EACCES ? denied : missing;
    if (!S_ISCHR(info.st_mode))
        return notSerial;
    if (::access(path.constData(), R_OK | W_OK) != 0)
        return denied;
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        const bool terminal = ::isatty(fd);
        ::close(fd);
        if (!terminal)
            return notSerial;
    } else if (errno == EBUSY) {
        return busy;
    } else if (errno == ENXIO || errno == ENODEV || errno == EIO) {
        return QStringLiteral("Gerät %1 antwortet nicht (keine Schnittstelle dahinter)").arg(device);
    }
#endif
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return missing;
    case QSerialPort::PermissionError:
        // The device file lets this user in: another program holds it.
        return busy;
    default:
        break;
    }
    if (!errorText.isEmpty())
        return QStringLiteral("Gerät %1: %2").arg(device, errorText);
    return QStringLiteral("Gerät %1 lässt sich nicht öffnen").arg(device);
}

SerialBytePort::SerialBytePort() = default;

SerialBytePort::~SerialBytePort()
{
    close();
}

QString SerialBytePort::systemLocation(const QString &portName)
{
    static const QRegularExpression comPort(QStringLiteral("^COM([1-9]|10)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = comPort.match(portName.trimmed());
#ifdef Q_OS_WIN
    if (match.hasMatch())
        return portName.trimmed().toUpper();
#else
    if (match.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
#endif
    return portName.trimmed();
}

int SerialBytePort::open(const QString &portName, int baudRate)
{
    close();
    m_openFailure.clear();
    if (!IsOfferedBaudRate(baudRate))
        return InvalidParameter;
    const QString location = systemLocation(portName);
    if (location.isEmpty()) {
        m_openFailure = PortFailureText(portName);
        return PortNotReady;
    }
    m_port.setPortName(location);
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_openFailure = PortFailureText(portName, m_port.error(), m_port.errorString());
        m_port.clearError();
        return PortNotReady;
    }
    // A rate the driver does not take is refused, never silently replaced.
    const bool formatTaken = m_port.setBaudRate(baudRate)
                             && m_port.setDataBits(QSerialPort::Data8)
                             && m_port.setParity(QSerialPort::NoParity)
                             && m_port.setStopBits(QSerialPort::OneStop)
                             && m_port.setFlowControl(QSerialPort::NoFlowControl)
                             && m_port.baudRate() == baudRate;
    if (!formatTaken) {
        m_port.close();
        return InvalidParameter;
    }
    m_noModemLines = false;
    m_port.clear(QSerialPort::AllDirections);
    m_port.clearError();
    return LinkOk;
}

void SerialBytePort::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
}

bool SerialBytePort::isOpen() const
{
    return m_port.isOpen();
}

qint64 SerialBytePort::write(QByteArrayView bytes)
{
    if (!m_port.isOpen())
        return -1;
    m_port.clearError();
    if (m_port.write(bytes.data(), bytes.size()) != bytes.size()) {
        m_port.clear(QSerialPort::Output);
        return -1;
    }
    QDeadlineTimer deadline(DefaultWriteTimeoutMs);
    while (m_port.bytesToWrite() > 0) {
        if (!m_port.waitForBytesWritten(int(deadline.remainingTime()))) {
            if (!m_port.isOpen())
                return -1;
            // Bytes that could not go out must not leave later, ahead of the
            // next transfer's open command.
            const QSerialPort::SerialPortError error = m_port.error();
            if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError) {
                m_port.clear(QSerialPort::Output);
                return -1;
            }
            if (deadline.hasExpired()) {
                const qint64 written = bytes.size() - m_port.bytesToWrite();
                m_port.clear(QSerialPort::Output);
                return written;
            }
        }
    }
    return bytes.size();
}

BytePort::ReadResult SerialBytePort::read(QByteArray &reply, qsizetype count)
{
    if (!m_port.isOpen())
        return ReadResult::Failed;
    m_port.clearError();
    QDeadlineTimer deadline(DefaultReadTimeoutMs);
    while (count > 0) {
        const qint64 available = m_port.bytesAvailable();
        if (available > 0) {
            // Only the reply's own bytes: whatever follows stays for the next read.
            const qsizetype at = reply.size();
            reply.resize(at + qsizetype(std::min<qint64>(available, count)));
            const qint64 taken = m_port.read(reply.data() + at, reply.size() - at);
            reply.resize(at + std::max<qint64>(taken, 0));
            if (taken <= 0)
                return ReadResult::Failed;
            count -= taken;
            deadline.setRemainingTime(DefaultReadTimeoutMs);
            continue;
        }
        if (!m_port.waitForReadyRead(int(deadline.remainingTime()))) {
            if (!m_port.isOpen())
                return ReadResult::Failed;
            const QSerialPort::SerialPortError error = m_port.error();
            if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError)
                return ReadResult::Failed;
            if (deadline.hasExpired())
                return ReadResult::TimedOut;
        }
    }
    return ReadResult::Read;
}

BytePort::Carrier SerialBytePort::carrier()
{
    if (!m_port.isOpen() || m_noModemLines)
        return Carrier::Unknown;
    m_port.clearError();
    const QSerialPort::PinoutSignals pins = m_port.pinoutSignals();
    if (m_port.error() != QSerialPort::NoError) {
        // Pseudo-terminals and some adapters have no modem lines: the query
        // fails, which says nothing about another station on the line.
        m_port.clearError();
        m_noModemLines = true;
        return Carrier::Unknown;
    }
    return pins.testFlag(QSerialPort::DataCarrierDetectSignal) ? Carrier::Present : Carrier::Absent;
}

void SerialBytePort::discardInput()
{
    if (!m_port.isOpen())
        return;
    m_port.clear(QSerialPort::Input);
    // clear() drops the driver's queue; what the port object buffered already
    // goes too.
    m_port.readAll();
    m_port.clearError();
}
