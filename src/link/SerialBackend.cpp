#include "link/SerialBackend.h"

#include "link/CommUnit.h"

#include <chrono>
#include <thread>

namespace {

constexpr quint8 OpenCommand = 'O';
constexpr quint8 EchoOffset = 0x4F;

} // namespace

// Guards one exchange: an exchange started while another one waits for its
// reply (a timer firing inside StepProgress) is refused and puts nothing on
// the line. Exceptions never leave a primitive.
class SerialBackend::Exchange
{
public:
    explicit Exchange(SerialBackend &backend) : m_backend(backend), m_owner(!backend.m_busy)
    {
        if (m_owner)
            m_backend.m_busy = true;
    }
    ~Exchange()
    {
        if (m_owner)
            m_backend.m_busy = false;
    }
    explicit operator bool() const { return m_owner; }

private:
    SerialBackend &m_backend;
    bool m_owner;
};

void SerialBackend::send(quint8 byte)
{
    if (LinkError != LinkOk)
        return;
    if (!m_port || !m_port->isOpen()) {
        LinkError = PortClosed;
        return;
    }
    switch (m_port->writeByte(byte)) {
    case BytePort::WriteResult::Written: break;
    case BytePort::WriteResult::Failed: LinkError = PortClosed; break;
    case BytePort::WriteResult::NotWritten: LinkError = WriteTimeout; break;
    }
}

quint8 SerialBackend::receive()
{
    if (LinkError != LinkOk)
        return 0;
    if (!m_port || !m_port->isOpen()) {
        LinkError = PortClosed;
        return 0;
    }
    quint8 byte = 0;
    switch (m_port->readByte(byte)) {
    case BytePort::ReadResult::Read: return byte;
    case BytePort::ReadResult::Failed: LinkError = PortClosed; break;
    case BytePort::ReadResult::TimedOut: LinkError = NoAnswer; break;
    }
    return 0;
}

quint8 SerialBackend::sendAdd(quint8 &sum, quint8 byte)
{
    send(byte);
    sum = quint8(sum + byte);
    return byte;
}

quint8 SerialBackend::receiveAdd(quint8 &sum)
{
    const quint8 byte = receive();
    sum = quint8(sum + byte);
    return byte;
}

quint8 SerialBackend::sendRequest(quint8 command, int address)
{
    quint8 sum = 0;
    sendAdd(sum, command);
    sendAdd(sum, quint8(address));
    sendAdd(sum, quint8(address >> 8));
    return sum;
}

void SerialBackend::checkSum(quint8 sum)
{
    const quint8 received = receive();
    if (LinkError == LinkOk && received != sum)
        LinkError = TransmissionError;
}

void SerialBackend::setLineClock(LineClock clock)
{
    m_lineClock = std::move(clock);
}

bool SerialBackend::lineFree()
{
    if (!m_port)
        return true;
    using namespace std::chrono;
    auto now = [this]() -> qint64 {
        if (m_lineClock.now)
            return m_lineClock.now();
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    };
    // The carrier of another station may come and go: the test watches its
    // whole window and finds the line free only if no sample showed it.
    const qint64 start = now();
    bool carrierSeen = false;
    for (;;) {
        switch (m_port->carrier()) {
        case BytePort::Carrier::Present: carrierSeen = true; break;
        case BytePort::Carrier::Unknown: return !carrierSeen; // no modem lines: nobody to see
        case BytePort::Carrier::Absent: break;
        }
        const qint64 elapsed = now() - start;
        if (elapsed >= m_lineSampleTime.count() || elapsed < 0)
            return !carrierSeen;
        // A sample per millisecond is plenty for a line another station holds.
        if (m_lineClock.pause)
            m_lineClock.pause(milliseconds(1));
        else
            std::this_thread::sleep_for(milliseconds(1));
    }
}

void SerialBackend::openExchange(int controllerNumber, bool lineWatch, int lineWatchTries,
                                 const QString &text, const TextSink &showText,
                                 const std::function<void()> &betweenTests)
{
    Exchange exchange(*this);
    if (!exchange || LinkError != LinkOk)
        return;
    if (lineWatch) {
        if (showText)
            showText(QStringLiteral("Leitung überwachen..."));
        bool free = false;
        for (int i = 0; i < lineWatchTries && !free; ++i) {
            if (i > 0 && betweenTests) {
                betweenTests();
                if (LinkError != LinkOk)
                    return; // cancelled while waiting for the line
            }
            free = lineFree();
        }
        if (!free) {
            LinkError = LineBusy;
            return;
        }
    }
    if (showText)
        showText(text);
    if (!m_port || !m_port->isOpen()) {
        LinkError = PortClosed;
        return;
    }
    m_port->discardInput();
    const quint8 number = quint8(controllerNumber);
    send(OpenCommand);
    send(number);
    const quint8 echo = receive();
    if (LinkError == LinkOk && echo != quint8(number + EchoOffset))
        LinkError = TransmissionError;
}

bool SerialBackend::writeAllowed()
{
    if (LinkError != LinkOk || m_busy || !m_writeGate)
        return true; // nothing goes out anyway, or the exchange is refused
    return m_writeGate();
}

void SerialBackend::closeExchange()
{
    Exchange exchange(*this);
    if (!exchange)
        return;
    send(OpenCommand);
    send(0);
}

quint8 SerialBackend::readByte(int address)
{
    Exchange exchange(*this);
    if (!exchange)
        return 0;
    quint8 sum = sendRequest('B', address);
    StepProgress();
    const quint8 value = receiveAdd(sum);
    checkSum(sum);
    return LinkError == LinkOk ? value : 0;
}

quint16 SerialBackend::readWord(int address)
{
    Exchange exchange(*this);
    if (!exchange)
        return 0;
    quint8 sum = sendRequest('I', address);
    StepProgress();
    const quint8 lo = receiveAdd(sum);
    const quint8 hi = receiveAdd(sum);
    checkSum(sum);
    return LinkError == LinkOk ? quint16(lo | hi << 8) : 0;
}

quint32 SerialBackend::readLong(int address)
{
    Exchange exchange(*this);
    if (!exchange)
        return 0;
    quint8 sum = sendRequest('L', address);
    StepProgress();
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= quint32(receiveAdd(sum)) << (8 * i);
    checkSum(sum);
    return LinkError == LinkOk ? value : 0;
}

QByteArray SerialBackend::readString(int address)
{
    Exchange exchange(*this);
    if (!exchange)
        return {};
    quint8 sum = sendRequest('S', address);
    StepProgress();
    QByteArray text;
    // Characters up to a 0 byte; after 255 characters the checksum follows
    // directly, without the 0.
    while (text.size() < MaxStringLength) {
        const quint8 byte = receive();
        if (LinkError != LinkOk || byte == 0)
            break;
        text.append(char(byte));
        sum = quint8(sum + byte);
    }
    checkSum(sum);
    return LinkError == LinkOk ? text : QByteArray();
}

void SerialBackend::readBlock(int address, int length, BlockBuffer &buffer)
{
    Exchange exchange(*this);
    if (!exchange)
        return;
    length = std::clamp(length, 0, MaxBlockLength);
    quint8 sum = sendRequest('A', address);
    sendAdd(sum, quint8(length));
    StepProgress();
    for (int i = 0; i < length; ++i) {
        const quint8 byte = receiveAdd(sum);
        if (LinkError != LinkOk)
            break;
        buffer[size_t(i)] = byte;
    }
    checkSum(sum);
}

void SerialBackend::writeByte(int address, quint8 value)
{
    if (!writeAllowed())
        return;
    Exchange exchange(*this);
    if (!exchange)
        return;
    quint8 sum = sendRequest('b', address);
    sendAdd(sum, value);
    StepProgress();
    checkSum(sum);
}

void SerialBackend::writeWord(int address, quint16 value)
{
    if (!writeAllowed())
        return;
    Exchange exchange(*this);
    if (!exchange)
        return;
    quint8 sum = sendRequest('i', address);
    sendAdd(sum, quint8(value));
    sendAdd(sum, quint8(value >> 8));
    StepProgress();
    checkSum(sum);
}

void SerialBackend::writeLong(int address, quint32 value)
{
    if (!writeAllowed())
        return;
    Exchange exchange(*this);
    if (!exchange)
        return;
    quint8 sum = sendRequest('l', address);
    for (int i = 0; i < 4; ++i)
        sendAdd(sum, quint8(value >> (8 * i)));
    StepProgress();
    checkSum(sum);
}
