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
#include <termios.h>
#include <unistd.h>
#endif

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/syscall.h>
#endif

#include <algorithm>
#include <limits>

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

void SetPromptWakeUps(bool prompt)
{
#ifdef Q_OS_LINUX
    // The fair scheduler lets a woken thread with a short slice take the CPU
    // from a running one at once instead of after that one's slice.
    // sched_runtime 0 gives the default slice back. Other policies (a real-
    // time thread) and kernels without the request stay as they are.
    constexpr quint64 PromptSliceNs = 100'000;
    struct Attributes // the kernel's struct sched_attr, first version
    {
        quint32 size;
        quint32 policy;
        quint64 flags;
        qint32 nice;
        quint32 priority;
        quint64 runtime; // a fair thread's slice; 0 the default
        quint64 deadline;
        quint64 period;
        quint32 utilMin;
        quint32 utilMax;
    } attr {};
    if (::syscall(SYS_sched_getattr, 0, &attr, unsigned(sizeof attr), 0u) != 0 || attr.policy != SCHED_OTHER)
        return;
    attr.size = sizeof attr;
    attr.runtime = prompt ? PromptSliceNs : 0;
    ::syscall(SYS_sched_setattr, 0, &attr, 0u);
#else
    Q_UNUSED(prompt);
#endif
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
    m_baudRate = baudRate;
    m_wakeCount = 0;
    // The line waits for nobody: the thread that talks to it must run as
    // soon as a reply is in, also on a busy machine.
    SetPromptWakeUps(true);
    m_port.clear(QSerialPort::AllDirections);
    m_port.clearError();
    return LinkOk;
}

void SerialBytePort::close()
{
    if (m_port.isOpen()) {
        m_port.close();
        SetPromptWakeUps(false);
    }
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

int SerialBytePort::readTimeFor(qsizetype count) const
{
    // 10 bits a byte: start bit, 8 data bits, stop bit.
    const qint64 wire = m_baudRate > 0 ? (qint64(count) * 10000 + m_baudRate - 1) / m_baudRate : 0;
    return int(std::min<qint64>(DefaultReadTimeoutMs + wire, std::numeric_limits<int>::max()));
}

void SerialBytePort::wakeWhenReceived(qsizetype count)
{
#ifdef Q_OS_LINUX
    // The terminal's VMIN: a poll on the port reports input only once that
    // many bytes are there, so the wait ends once per reply, not per byte.
    // Reads stay non-blocking and take what is there.
    const int wanted = int(std::clamp<qsizetype>(count, 1, 255));
    if (wanted == m_wakeCount)
        return;
    const int fd = int(m_port.handle());
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0)
        return;
    tio.c_cc[VMIN] = cc_t(wanted);
    tio.c_cc[VTIME] = 0;
    m_wakeCount = ::tcsetattr(fd, TCSANOW, &tio) == 0 ? wanted : 0;
#else
    Q_UNUSED(count);
#endif
}

BytePort::ReadResult SerialBytePort::read(QByteArray &reply, qsizetype count)
{
    if (!m_port.isOpen())
        return ReadResult::Failed;
    m_port.clearError();
    QDeadlineTimer deadline(readTimeFor(count));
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
            deadline.setRemainingTime(readTimeFor(count));
            continue;
        }
        wakeWhenReceived(count);
        if (!m_port.waitForReadyRead(int(deadline.remainingTime()))) {
            if (!m_port.isOpen())
                return ReadResult::Failed;
            const QSerialPort::SerialPortError error = m_port.error();
            if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError)
                return ReadResult::Failed;
            if (deadline.hasExpired()) {
                // The part of the reply that did come waits in the driver
                // below the wake-up count: fetch it. Bytes there mean the
                // line was not silent; the wait goes on for the rest.
                wakeWhenReceived(1);
                m_port.waitForReadyRead(0);
                m_port.clearError();
                if (m_port.bytesAvailable() == 0)
                    return ReadResult::TimedOut;
            }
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
