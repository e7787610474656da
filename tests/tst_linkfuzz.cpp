// The reply decoder fed random, truncated and corrupted byte streams. Every
// stream must end in a clean result: the value and code 0, code 6 (stream too
// short) or code 8 (checksum) - exactly as an independent decoding predicts -
// and no byte read after the first failure, every request in one write, no
// write into the caller's buffer beyond the requested length. Run it under AddressSanitizer and
// UndefinedBehaviorSanitizer (the sanitizer build of scripts/run-tests.sh).
// GC7_FUZZ_STREAMS sets the number of streams, GC7_FUZZ_SEED the seed.

#include "controller/ControllerAccess.h"
#include "link/BytePort.h"
#include "link/CommUnit.h"
#include "link/ControllerEmulator.h"
#include "link/SerialBackend.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The port serves the bytes of stream in order. After the first short read it counts every further
// read in readsAfterTimeout. Writes are only counted, never answered.
class StreamPort : public BytePort
{
public:
    QByteArray stream;
    qsizetype position = 0;
    int writes = 0;          // write calls
    qsizetype written = 0;   // bytes in them
    int readsAfterTimeout = 0;
    bool timedOut = false;

    bool isOpen() const override { return true; }
    qint64 write(QByteArrayView bytes) override
    {
        ++writes;
        written += bytes.size();
        return bytes.size();
    }
    ReadResult read(QByteArray &reply, qsizetype count) override
    {
        if (timedOut)
            ++readsAfterTimeout;
        // taken is zero once the stream is used up. The bytes that remain are still appended
        // before TimedOut is reported.
        const qsizetype taken = std::min(count, stream.size() - position);
        reply.append(QByteArrayView(stream).sliced(position, taken));
        position += taken;
        if (taken < count) {
            timedOut = true;
            return ReadResult::TimedOut;
        }
        return ReadResult::Read;
    }
    Carrier carrier() override { return Carrier::Absent; }
    void discardInput() override {}
};

// The order must match the letters in requestSum and the switches below. KindCount bounds the
// random choice.
enum Kind { RByte, RWord, RLong, RString, RBlock, WByte, WWord, WLong, KindCount };

struct Request
{
    Kind kind;
    int address;
    int length;     // ReadBlock
    quint32 value;  // writes
};

struct Expected
{
    int code = 0;
    QByteArray data;  // the reply's data bytes as the decoder must take them
};

// The sum starts with the kind's letter plus the low and high address bytes, then adds the block
// length or the written bytes, all mod 256. Example: RByte at 0x0102 gives 'B' (0x42) + 0x02 +
// 0x01 = 0x45.
quint8 requestSum(const Request &r)
{
    static const char letters[] = "BILSAbil";
    quint8 sum = quint8(letters[r.kind] + quint8(r.address) + quint8(r.address >> 8));
    switch (r.kind) {
    case RBlock: sum = quint8(sum + r.length); break;
    case WByte: sum = quint8(sum + quint8(r.value)); break;
    case WWord: sum = quint8(sum + quint8(r.value) + quint8(r.value >> 8)); break;
    case WLong:
        for (int i = 0; i < 4; ++i)
            sum = quint8(sum + quint8(r.value >> (8 * i)));
        break;
    default: break;
    }
    return sum;
}

// Each request carries the letter and two address bytes, plus one length byte for RBlock or the
// written bytes. The test requires exactly this many bytes, in one write.
int requestBytes(const Request &r)
{
    switch (r.kind) {
    case RBlock: case WByte: return 4;
    case WWord: return 5;
    case WLong: return 7;
    default: return 3;
    }
}

// Decodes the stream the way the protocol defines it, independently of the
// link's code.
Expected decode(const Request &r, const QByteArray &s)
{
    Expected e;
    qsizetype n = 0;
    quint8 sum = requestSum(r);
    // n only advances on success, so running out of bytes stops decoding without reading past s.
    auto take = [&](quint8 &b) {
        if (n >= s.size())
            return false;
        b = quint8(s[n++]);
        return true;
    };
    int fixed = 0;
    switch (r.kind) {
    case RByte: fixed = 1; break;
    case RWord: fixed = 2; break;
    case RLong: fixed = 4; break;
    case RBlock: fixed = r.length; break;
    default: fixed = 0; break;
    }
    quint8 b = 0;
    if (r.kind == RString) {
        // The 255-byte cap matches validReply, which leaves out the terminator when a string
        // reaches that length.
        while (e.data.size() < 255) {
            if (!take(b)) {
                e.code = 6;
                return e;
            }
            if (b == 0)
                break;
            e.data.append(char(b));
            sum = quint8(sum + b);
        }
    } else {
        for (int i = 0; i < fixed; ++i) {
            if (!take(b)) {
                e.code = 6;
                return e;
            }
            e.data.append(char(b));
            sum = quint8(sum + b);
        }
    }
    if (!take(b)) {
        e.code = 6;
        return e;
    }
    e.code = b == sum ? 0 : 8;
    return e;
}

// A well-formed reply for the request with random data.
QByteArray validReply(const Request &r, QRandomGenerator &rng)
{
    QByteArray data;
    int fixed = 0;
    switch (r.kind) {
    case RByte: fixed = 1; break;
    case RWord: fixed = 2; break;
    case RLong: fixed = 4; break;
    case RBlock: fixed = r.length; break;
    default: break;
    }
    for (int i = 0; i < fixed; ++i)
        data.append(char(rng.bounded(256)));
    if (r.kind == RString) {
        // Half the strings are short, and the others reach up to 255 bytes, so the case without a
        // terminator comes up.
        const int length = rng.bounded(2) ? rng.bounded(256) : rng.bounded(8);
        for (int i = 0; i < length; ++i)
            data.append(char(1 + rng.bounded(255)));
    }
    quint8 sum = requestSum(r);
    for (char c : data)
        sum = quint8(sum + quint8(c));
    if (r.kind == RString && data.size() < 255)
        data.append('\0');
    data.append(char(sum));
    return data;
}

} // namespace

class TestLinkFuzz : public QObject
{
    Q_OBJECT

private slots:
    void randomAndTruncatedStreams();
    void emulatorTakesAnyRequestStream();
};

void TestLinkFuzz::randomAndTruncatedStreams()
{
    const qint64 streams = qEnvironmentVariableIsSet("GC7_FUZZ_STREAMS")
                               ? qEnvironmentVariable("GC7_FUZZ_STREAMS").toLongLong()
                               : 1000000;
    const quint32 seed = qEnvironmentVariableIsSet("GC7_FUZZ_SEED")
                             ? qEnvironmentVariable("GC7_FUZZ_SEED").toUInt()
                             : 20241212u;
    QRandomGenerator rng(seed);
    SetStepProgressHook(nullptr);

    StreamPort port;
    SerialBackend backend;
    backend.setPort(&port);
    // Indexed by e.code, which decode only sets to 0, 6 or 8.
    qint64 byCode[9] = {};

    for (qint64 i = 0; i < streams; ++i) {
        Request r;
        r.kind = Kind(rng.bounded(int(KindCount)));
        r.address = rng.bounded(0xFFFF);
        // The length is drawn for every kind but only used by RBlock. The short branch makes small
        // blocks, including zero, common.
        r.length = rng.bounded(2) ? rng.bounded(256) : rng.bounded(12);
        r.value = rng.generate();

        QByteArray stream;
        switch (rng.bounded(4)) {
        case 0: { // noise
            const int length = rng.bounded(4) == 0 ? rng.bounded(300) : rng.bounded(8);
            for (int k = 0; k < length; ++k)
                stream.append(char(rng.bounded(256)));
            break;
        }
        case 1: // a good reply cut short
            stream = validReply(r, rng);
            // Truncating to between 0 and the full size sometimes keeps the whole reply.
            stream.truncate(rng.bounded(int(stream.size()) + 1));
            break;
        case 2: { // a good reply with one byte damaged
            stream = validReply(r, rng);
            const int at = rng.bounded(int(stream.size()));
            // XOR with 1..255 always changes the byte. The expected code still comes from decode,
            // not from the shape of the stream.
            stream[at] = char(quint8(stream[at]) ^ quint8(1 + rng.bounded(255)));
            break;
        }
        default: // a good reply, maybe followed by garbage
            stream = validReply(r, rng);
            // decode ignores a byte after the checksum, so this stream still expects code 0.
            if (rng.bounded(2))
                stream.append(char(rng.bounded(256)));
            break;
        }

        // Port counters and the LinkError global carry over between streams, so they are reset
        // before each one.
        port.stream = stream;
        port.position = 0;
        port.writes = 0;
        port.written = 0;
        port.timedOut = false;
        port.readsAfterTimeout = 0;
        LinkError = 0;

        const Expected e = decode(r, stream);
        BlockBuffer buffer;
        // Bytes from r.length up to index 255 must still hold this fill afterwards, which shows
        // that nothing was written past the requested length.
        buffer.fill(0xA5);
        quint32 value = 0;
        QByteArray text;
        switch (r.kind) {
        case RByte: value = backend.readByte(r.address); break;
        case RWord: value = backend.readWord(r.address); break;
        case RLong: value = backend.readLong(r.address); break;
        case RString: text = backend.readString(r.address); break;
        case RBlock: backend.readBlock(r.address, r.length, buffer); break;
        case WByte: backend.writeByte(r.address, quint8(r.value)); break;
        case WWord: backend.writeWord(r.address, quint16(r.value)); break;
        case WLong: backend.writeLong(r.address, r.value); break;
        default: break;
        }

        if (LinkError != e.code || port.readsAfterTimeout != 0 || port.writes != 1
            || port.written != requestBytes(r)) {
            QFAIL(qPrintable(QStringLiteral("stream %1 (kind %2, address %3, length %4, bytes %5): "
                                            "code %6, expected %7; reads after time-out %8; writes %9 of %10 bytes")
                                 .arg(i).arg(int(r.kind)).arg(r.address).arg(r.length)
                                 .arg(QString::fromLatin1(stream.toHex(' ')))
                                 .arg(LinkError).arg(e.code).arg(port.readsAfterTimeout).arg(port.writes)
                                 .arg(port.written)));
        }
        ++byCode[e.code];

        quint32 expectedValue = 0;
        // Value bytes are little-endian: RWord data 34 12 gives 0x1234. On any failure the
        // expected value is 0.
        if (e.code == 0 && (r.kind == RByte || r.kind == RWord || r.kind == RLong)) {
            for (int k = 0; k < e.data.size(); ++k)
                expectedValue |= quint32(quint8(e.data[k])) << (8 * k);
        }
        QCOMPARE(value, expectedValue);
        QCOMPARE(text, r.kind == RString && e.code == 0 ? e.data : QByteArray());
        if (r.kind == RBlock) {
            for (int k = r.length; k < 256; ++k)
                QCOMPARE(buffer[size_t(k)], quint8(0xA5));
            if (e.code == 0)
                QCOMPARE(QByteArray(reinterpret_cast<const char *>(buffer.data()), r.length), e.data);
        }
    }
    // LinkError is shared, so it is cleared once the loop ends.
    LinkError = 0;
    qInfo("%lld streams (seed %u): %lld clean, %lld with code 6, %lld with code 8", streams, seed,
          byCode[0], byCode[6], byCode[8]);
}

// The emulator's side: any byte stream from the line, no crash, and never a
// reply longer than the longest the protocol has (a block of 255 + checksum).
void TestLinkFuzz::emulatorTakesAnyRequestStream()
{
    // A fixed seed keeps runs reproducible.
    QRandomGenerator rng(4711);
    ControllerEmulator emulator(MemoryImage(), 1);
    qint64 replies = 0;
    const char commands[] = "OBILSAbil";
    for (int i = 0; i < 200000; ++i) {
        // Mostly well-formed commands with random operands, some noise.
        const quint8 byte = rng.bounded(3) == 0 ? quint8(commands[rng.bounded(9)]) : quint8(rng.bounded(256));
        const QByteArray reply = emulator.feed(byte);
        QVERIFY(reply.size() <= 256);
        replies += reply.isEmpty() ? 0 : 1;
        if (i % 64 == 0)
            emulator.feed(QByteArrayView("O\x01", 2)); // select it again now and then
    }
    // At least one reply shows that the emulator answered and did more than swallow bytes.
    QVERIFY(replies > 0);
}

QTEST_GUILESS_MAIN(TestLinkFuzz)
#include "tst_linkfuzz.moc"
