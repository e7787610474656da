#include "link/SerialBackend.h"

#include "link/CommUnit.h"

#include <chrono>
#include <thread>

namespace {

constexpr quint8 OpenCommand = 'O';
constexpr quint8 EchoOffset = 0x4F;

quint8 sumOf(QByteArrayView bytes)
{
    quint8 sum = 0;
    for (char c : bytes)
        sum = quint8(sum + quint8(c));
    return sum;
}

// A request: the command letter, the address low byte first, then the data
// bytes, least significant first.
QByteArray request(quint8 command, int address, quint32 data = 0, int dataLength = 0)
{
    QByteArray bytes;
    bytes.reserve(3 + dataLength);
    bytes.append(char(command));
    bytes.append(char(quint8(address)));
    bytes.append(char(quint8(address >> 8)));
    for (int i = 0; i < dataLength; ++i)
        bytes.append(char(quint8(data >> (8 * i))));
    return bytes;
}

// "O" and a controller number: selects that controller, 0 deselects.
QByteArray openRequest(quint8 number)
{
    QByteArray bytes;
    bytes.append(char(OpenCommand));
    bytes.append(char(number));
    return bytes;
}

// Little-endian value of the data bytes.
quint32 valueOf(const QByteArray &data)
{
    quint32 value = 0;
    for (qsizetype i = 0; i < data.size(); ++i)
        value |= quint32(quint8(data[i])) << (8 * i);
    return value;
}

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

void SerialBackend::send(QByteArrayView request)
{
    if (LinkError != LinkOk)
        return;
    if (!m_port || !m_port->isOpen()) {
        LinkError = PortClosed;
        return;
    }
    const qint64 written = m_port->write(request);
    if (written < 0)
        LinkError = PortClosed;
    else if (written != request.size())
        LinkError = WriteTimeout;
}

bool SerialBackend::receive(QByteArray &reply, qsizetype count)
{
    if (LinkError != LinkOk)
        return false;
    if (!m_port || !m_port->isOpen()) {
        LinkError = PortClosed;
        return false;
    }
    switch (m_port->read(reply, count)) {
    case BytePort::ReadResult::Read: return true;
    case BytePort::ReadResult::Failed: LinkError = PortClosed; break;
    case BytePort::ReadResult::TimedOut: LinkError = NoAnswer; break;
    }
    return false;
}

void SerialBackend::checkSum(QByteArrayView request, QByteArrayView data, quint8 received)
{
    if (LinkError == LinkOk && quint8(sumOf(request) + sumOf(data)) != received)
        LinkError = TransmissionError;
}

QByteArray SerialBackend::receiveReply(QByteArrayView request, qsizetype dataLength)
{
    QByteArray reply;
    if (!receive(reply, dataLength + 1))
        return reply.left(dataLength);
    checkSum(request, QByteArrayView(reply).first(dataLength), quint8(reply.back()));
    reply.chop(1);
    return reply;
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
    send(openRequest(number));
    QByteArray echo;
    if (receive(echo, 1) && quint8(echo[0]) != quint8(number + EchoOffset))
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
    send(openRequest(0)); // deselects: "O", 0
}

quint8 SerialBackend::readByte(int address)
{
    Exchange exchange(*this);
    if (!exchange)
        return 0;
    const QByteArray sent = request('B', address);
    send(sent);
    StepProgress();
    const QByteArray data = receiveReply(sent, 1);
    return LinkError == LinkOk ? quint8(valueOf(data)) : 0;
}

quint16 SerialBackend::readWord(int address)
{
    Exchange exchange(*this);
    if (!exchange)
        return 0;
    const QByteArray sent = request('I', address);
    send(sent);
    StepProgress();
    const QByteArray data = receiveReply(sent, 2);
    return LinkError == LinkOk ? quint16(valueOf(data)) : 0;
}

quint32 SerialBackend::readLong(int address)
{
    Exchange exchange(*this);
    if (!exchange)
        return 0;
    const QByteArray sent = request('L', address);
    send(sent);
    StepProgress();
    const QByteArray data = receiveReply(sent, 4);
    return LinkError == LinkOk ? valueOf(data) : 0;
}

QByteArray SerialBackend::readString(int address)
{
    Exchange exchange(*this);
    if (!exchange)
        return {};
    const QByteArray sent = request('S', address);
    send(sent);
    StepProgress();
    // Characters up to a 0 byte, then the checksum; after 255 characters the
    // checksum follows directly, without the 0. The reply's length shows only
    // as it arrives: every wait is for the fewest bytes the reply still has
    // to bring.
    QByteArray reply;
    qsizetype textLength = -1;
    qsizetype scanned = 0;
    for (;;) {
        for (; textLength < 0 && scanned < reply.size() && scanned < MaxStringLength; ++scanned) {
            if (reply[scanned] == 0)
                textLength = scanned;
        }
        if (textLength < 0 && scanned == MaxStringLength)
            textLength = MaxStringLength;
        const qsizetype whole = textLength < 0 ? reply.size() + 2
                                : textLength + (textLength < MaxStringLength ? 2 : 1);
        if (reply.size() >= whole || !receive(reply, whole - reply.size()))
            break;
    }
    if (LinkError != LinkOk)
        return {};
    const QByteArray text = reply.left(textLength);
    checkSum(sent, text, quint8(reply.back()));
    return LinkError == LinkOk ? text : QByteArray();
}

void SerialBackend::readBlock(int address, int length, BlockBuffer &buffer)
{
    Exchange exchange(*this);
    if (!exchange)
        return;
    length = std::clamp(length, 0, MaxBlockLength);
    const QByteArray sent = request('A', address, quint32(length), 1);
    send(sent);
    StepProgress();
    // What arrived is stored even when the reply stops short.
    const QByteArray data = receiveReply(sent, length);
    std::copy(data.cbegin(), data.cend(), buffer.begin());
}

void SerialBackend::writeByte(int address, quint8 value)
{
    if (!writeAllowed())
        return;
    Exchange exchange(*this);
    if (!exchange)
        return;
    const QByteArray sent = request('b', address, value, 1);
    send(sent);
    StepProgress();
    receiveReply(sent, 0);
}

void SerialBackend::writeWord(int address, quint16 value)
{
    if (!writeAllowed())
        return;
    Exchange exchange(*this);
    if (!exchange)
        return;
    const QByteArray sent = request('i', address, value, 2);
    send(sent);
    StepProgress();
    receiveReply(sent, 0);
}

void SerialBackend::writeLong(int address, quint32 value)
{
    if (!writeAllowed())
        return;
    Exchange exchange(*this);
    if (!exchange)
        return;
    const QByteArray sent = request('l', address, value, 4);
    send(sent);
    StepProgress();
    receiveReply(sent, 0);
}
