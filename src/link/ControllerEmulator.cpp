/*
 * Plays the controller's side of the serial protocol in memory. ControllerEmulator collects each
 * request byte by byte in feed. When the request is complete, answer decides whether this
 * controller is selected, counts the exchange, applies any armed fault, and serves a read or write
 * against its own copy of a memory image, adding a checksum of request plus reply. EmulatorPort
 * wraps one emulator as a BytePort: write feeds each byte in and queues whatever comes back, read
 * takes from that queue, and both record the traffic and the call counts. A fault must be armed
 * before the exchange or byte it targets.
 */
#include "link/ControllerEmulator.h"

#include "controller/AlarmRing.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"

#include <algorithm>

namespace {

// The open exchange is answered with the controller number plus this offset, so controller 1
// echoes 0x50.
constexpr quint8 EchoOffset = 0x4F;
// An 'S' read stops after this many bytes, and a string that fills all of them gets no terminating
// zero.
constexpr int MaxStringLength = 255;

// Sum modulo 256, so bytes 0x80 and 0x90 give 0x10.
quint8 sumOf(QByteArrayView bytes)
{
    quint8 sum = 0;
    for (char c : bytes)
        sum = quint8(sum + quint8(c));
    return sum;
}

// Little-endian address from the two bytes after the command letter: 0x34, 0x12 gives 0x1234. It
// is only reached for commands whose length is at least 2.
int addressOf(const QByteArray &request)
{
    return quint8(request[1]) | quint8(request[2]) << 8;
}

} // namespace

ControllerEmulator::ControllerEmulator(int controllerNumber)
    : ControllerEmulator(DemoDataSet(), controllerNumber)
{
}

ControllerEmulator::ControllerEmulator(const MemoryImage &image, int controllerNumber)
    : m_image(std::make_unique<MemoryImage>(image))
    , m_number(controllerNumber & 0xFF)
{
}

void ControllerEmulator::setFault(Fault fault, int atExchange)
{
    // Only one fault is armed at a time; a new call replaces the earlier one.
    m_fault = fault;
    m_faultAt = atExchange;
}

// The length counts the two address bytes plus the data or count: 'A' adds a count byte, 'b' one
// data byte, 'i' two and 'l' four.
int ControllerEmulator::requestLength(quint8 command)
{
    switch (command) {
    case 'O': return 1;
    case 'B': case 'I': case 'L': case 'S': return 2;
    case 'A': case 'b': return 3;
    case 'i': return 4;
    case 'l': return 6;
    default: return -1;
    }
}

bool ControllerEmulator::faultHere(Fault fault) const
{
    if (m_fault != fault)
        return false;
    // NoAnswer lasts from its exchange onward, while the other faults hit only the exchange
    // numbered m_faultAt.
    if (fault == Fault::NoAnswer)
        return m_exchanges >= m_faultAt;
    return m_exchanges == m_faultAt;
}

QByteArray ControllerEmulator::feed(QByteArrayView bytes)
{
    QByteArray reply;
    for (char c : bytes)
        reply.append(feed(quint8(c)));
    return reply;
}

QByteArray ControllerEmulator::feed(quint8 byte)
{
    // Once the line is cut, every later byte is swallowed for the rest of the emulator's life.
    if (m_lineCut)
        return {};
    if (m_expected == 0) {
        const int length = requestLength(byte);
        if (length < 0)
            return {}; // noise between requests: wait for a command letter
        m_request = QByteArray(1, char(byte));
        m_expected = length;
        return {};
    }
    m_request.append(char(byte));
    // For 'B' (length 2), the letter sets 2, the first address byte leaves 1 and the second
    // reaches 0, so answer runs.
    if (--m_expected > 0)
        return {};
    return answer();
}

QByteArray ControllerEmulator::withChecksum(QByteArray reply, quint8 sum) const
{
    // BadChecksum shifts the sum by one, and BrokenReply drops the checksum byte so the reply ends
    // short.
    if (faultHere(Fault::BadChecksum))
        sum = quint8(sum + 1);
    if (!faultHere(Fault::BrokenReply))
        reply.append(char(sum));
    return reply;
}

QByteArray ControllerEmulator::answer()
{
    const quint8 command = quint8(m_request[0]);
    const bool openExchange = command == 'O';
    // Another controller's traffic: stay silent, only watch for our number.
    if (openExchange) {
        const quint8 number = quint8(m_request[1]);
        // An open for another number deselects this controller if it was selected and counts as
        // one of its exchanges, but it gets no reply.
        if (number != m_number) {
            if (!m_selected)
                return {};
            m_selected = false;  // deselected ("O", 0) or another controller selected
            ++m_exchanges;
            return {};
        }
    } else if (!m_selected) {
        return {};
    }

    // The exchange is counted before the fault checks, so m_faultAt names this exchange's number.
    ++m_exchanges;
    if (m_fault == Fault::CutLine && m_exchanges >= m_faultAt) {
        m_lineCut = true;
        m_selected = false;
        return {};
    }
    if (faultHere(Fault::NoAnswer))
        return {};

    // Unlike data requests, the reply to an open is a single echo byte with no checksum.
    if (openExchange) {
        m_selected = true;
        if (faultHere(Fault::BrokenReply))
            return {}; // the echo is the open's checksum
        quint8 echo = quint8(m_number + EchoOffset);
        if (faultHere(Fault::BadEcho))
            echo = quint8(echo + 1);
        return QByteArray(1, char(echo));
    }

    // The controller's data pointer is 16 bits wide: a request running past
    // 0xFFFF continues at 0.
    const int address = addressOf(m_request);
    const quint8 requestSum = sumOf(m_request);
    MemoryImage &image = *m_image;
    // With address 0xFFFE, an 'L' reads 0xFFFE, 0xFFFF, 0x0000 and 0x0001.
    auto at = [address](int offset) { return (address + offset) & 0xFFFF; };
    auto readBytes = [&](int count) {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes.append(char(image.byte(at(i))));
        return bytes;
    };
    auto writeBytes = [&](int count) {
        for (int i = 0; i < count; ++i)
            image.setByte(at(i), quint8(m_request[3 + i]));
    };
    QByteArray reply;
    switch (command) {
    case 'B': reply = readBytes(1); break;
    case 'I': reply = readBytes(2); break;
    case 'L': reply = readBytes(4); break;
    // The count is one byte, so 0 to 255 bytes are read; with a count of 0 the reply is the
    // checksum alone.
    case 'A': reply = readBytes(quint8(m_request[3])); break;
    case 'S': {
        for (int i = 0; i < MaxStringLength && image.byte(at(i)) != 0; ++i)
            reply.append(char(image.byte(at(i))));
        const quint8 sum = quint8(requestSum + sumOf(reply));
        if (reply.size() < MaxStringLength)
            reply.append('\0');
        return withChecksum(reply, sum);
    }
    case 'b':
        writeBytes(1);
        // The alarm dialog's "Test": the controller raises a test alarm.
        if (address == DemoVarAddressTable[alarmring::CommandEntry] && quint8(m_request[3]) == 'T')
            RaiseAlarm(image, QStringLiteral("Test"), QStringLiteral("Testalarm"), AlarmTimeNow(image));
        break;
    case 'i': writeBytes(2); break;
    case 'l': writeBytes(4); break;
    default:
        return {};
    }
    // Reads answer with the data followed by the sum of request and data, while writes answer with
    // only the request's sum.
    return withChecksum(reply, quint8(requestSum + sumOf(reply)));
}

void EmulatorPort::failWritesFrom(int byteIndex, WriteFault fault)
{
    // A negative index, as at construction, lets every byte through.
    m_failFrom = byteIndex;
    m_writeFault = fault;
}

void EmulatorPort::clearRecord()
{
    m_sent.clear();
    m_received.clear();
    m_writeCalls = 0;
    m_readCalls = 0;
    m_carrierQueries = 0;
    m_discards = 0;
}

qint64 EmulatorPort::write(QByteArrayView bytes)
{
    ++m_writeCalls;
    // The call is counted even when it is refused, and a closed port or cut line sends nothing.
    if (!m_open || m_emulator.lineCut())
        return -1;
    qsizetype count = bytes.size();
    if (m_failFrom >= 0)
        count = std::clamp(qsizetype(m_failFrom) - m_sent.size(), qsizetype(0), count);
    for (qsizetype i = 0; i < count; ++i) {
        m_sent.append(bytes[i]);
        // Replies are queued at once, so the next read finds them.
        m_pending.append(m_emulator.feed(quint8(bytes[i])));
    }
    if (count < bytes.size() && m_writeFault == WriteFault::CallFails)
        return -1;
    return count;
}

BytePort::ReadResult EmulatorPort::read(QByteArray &reply, qsizetype count)
{
    ++m_readCalls;
    if (!m_open)
        return ReadResult::Failed;
    const qsizetype taken = std::min(count, m_pending.size());
    const QByteArrayView bytes = QByteArrayView(m_pending).first(taken);
    reply.append(bytes);
    m_received.append(bytes);
    m_pending.remove(0, taken);
    // A short read keeps the bytes it took. It returns TimedOut, or Failed once the line is cut.
    if (taken == count)
        return ReadResult::Read;
    return m_emulator.lineCut() ? ReadResult::Failed : ReadResult::TimedOut;
}

BytePort::Carrier EmulatorPort::carrier()
{
    ++m_carrierQueries;
    return m_carrier;
}

void EmulatorPort::discardInput()
{
    ++m_discards;
    // This clears bytes added by injectInput as well as queued replies.
    m_pending.clear();
}
