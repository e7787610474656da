/*
 * Routes every typed read and write to a backend. That backend is the one installed with
 * SetControllerBackend; otherwise it is an ImageBackend over ControllerImage when DemoMode is on.
 * Otherwise there is none, and then reads give zero or empty and writes are dropped. Each
 * primitive checks the address, calls the backend, and then tells the access observer the bytes,
 * least significant first. ImageBackend runs the step hook after each access, and it turns a 'T'
 * written to the alarm command address into a test alarm. Controller text is converted as
 * Windows-1252, with Latin-1 as the fallback.
 */
#include "controller/ControllerAccess.h"

#include "controller/AlarmRing.h"

#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

ControllerBackend *g_backend = nullptr;
StepProgressHook g_stepHook;
AccessObserver g_accessObserver;

void observe(AccessKind kind, int address, QByteArrayView bytes)
{
    if (g_accessObserver)
        g_accessObserver(kind, address, bytes);
}

// A value's bytes in the controller's order, least significant first.
template<typename T>
QByteArray littleEndian(T value)
{
    QByteArray bytes;
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes.append(char(quint32(value) >> (8 * i) & 0xFF));
    return bytes;
}

ControllerBackend *backend()
{
    if (g_backend)
        return g_backend;
    // The ImageBackend is rebuilt whenever ControllerImage points at a different image from the
    // one served last. While ControllerImage is null, no backend is returned.
    if (DemoMode && ControllerImage) {
        static MemoryImage *servedImage = nullptr;
        static std::unique_ptr<ImageBackend> imageBackend;
        if (servedImage != ControllerImage.get()) {
            servedImage = ControllerImage.get();
            imageBackend = std::make_unique<ImageBackend>(*servedImage);
        }
        return imageBackend.get();
    }
    return nullptr;
}

} // namespace

quint8 ImageBackend::readByte(int address)
{
    const quint8 value = m_image.byte(address);
    StepProgress();
    return value;
}

quint16 ImageBackend::readWord(int address)
{
    const quint16 value = m_image.word(address);
    StepProgress();
    return value;
}

quint32 ImageBackend::readLong(int address)
{
    const quint32 value = m_image.longValue(address);
    StepProgress();
    return value;
}

QByteArray ImageBackend::readString(int address)
{
    // Stops at the first 0, after MaxStringLength bytes, or at the image end.
    QByteArray text = m_image.string(address, MaxStringLength);
    StepProgress();
    return text;
}

void ImageBackend::readBlock(int address, int length, BlockBuffer &buffer)
{
    // Every requested byte is read, including any past the image end; MemoryImage returns 0 for
    // those.
    for (int i = 0; i < length; ++i)
        buffer[size_t(i)] = m_image.byte(address + i);
    StepProgress();
}

void ImageBackend::writeByte(int address, quint8 value)
{
    // The byte is stored first, so the command address keeps the 'T'. RaiseAlarm then writes the
    // record before the step hook runs.
    m_image.setByte(address, value);
    // The alarm dialog's "Test": the controller raises a test alarm.
    if (address == DemoVarAddressTable[alarmring::CommandEntry] && value == 'T')
        RaiseAlarm(m_image, QStringLiteral("Test"), QStringLiteral("Testalarm"), AlarmTimeNow(m_image));
    StepProgress();
}

void ImageBackend::writeWord(int address, quint16 value)
{
    m_image.setWord(address, value);
    StepProgress();
}

void ImageBackend::writeLong(int address, quint32 value)
{
    m_image.setLong(address, value);
    StepProgress();
}

void SetControllerBackend(ControllerBackend *b)
{
    g_backend = b;
}

ControllerBackend *CurrentControllerBackend()
{
    return backend();
}

ControllerBackend *InstalledControllerBackend()
{
    return g_backend;
}

int ReadByte(int address)
{
    ControllerBackend *b = backend();
    // An address out of range, or no backend, gives 0 without calling the backend, the step hook
    // or the observer.
    if (!AddressInRange(address) || !b)
        return 0;
    const quint8 value = b->readByte(address);
    observe(AccessKind::Read, address, littleEndian(value));
    return value;
}

int ReadWord(int address)
{
    ControllerBackend *b = backend();
    if (!AddressInRange(address) || !b)
        return 0;
    const quint16 value = b->readWord(address);
    observe(AccessKind::Read, address, littleEndian(value));
    return value;
}

quint32 ReadLong(int address)
{
    ControllerBackend *b = backend();
    if (!AddressInRange(address) || !b)
        return 0;
    const quint32 value = b->readLong(address);
    observe(AccessKind::Read, address, littleEndian(value));
    return value;
}

QString ReadString(int address)
{
    ControllerBackend *b = backend();
    if (!AddressInRange(address) || !b)
        return {};
    const QByteArray text = b->readString(address);
    observe(AccessKind::Read, address, text);
    return FromControllerText(text);
}

void ReadBlock(int address, int length, BlockBuffer &buffer)
{
    // The buffer is cleared first, so a refused request still leaves all zeros. The backend fills
    // only the first length bytes.
    buffer.fill(0);
    ControllerBackend *b = backend();
    if (!AddressInRange(address) || !b)
        return;
    // A negative length becomes 0 and anything above 255 becomes 255, which keeps the read inside
    // the 256-byte buffer.
    length = std::clamp(length, 0, MaxBlockLength);
    b->readBlock(address, length, buffer);
    // The observer sees only the bytes below 0xFFFF. For example, 32 bytes from 0xFFF0 report 15.
    observe(AccessKind::Read, address,
            QByteArrayView(reinterpret_cast<const char *>(buffer.data()), std::min(length, AbsentAddress - address)));
}

void WriteByte(int address, int value)
{
    // This uses the same check as the reads. The value is cut to the access width, so
    // WriteByte(0x1FF) stores 0xFF.
    if (ControllerBackend *b = backend(); AddressInRange(address) && b) {
        b->writeByte(address, quint8(value));
        observe(AccessKind::Write, address, littleEndian(quint8(value)));
    }
}

void WriteWord(int address, int value)
{
    if (ControllerBackend *b = backend(); AddressInRange(address) && b) {
        b->writeWord(address, quint16(value));
        observe(AccessKind::Write, address, littleEndian(quint16(value)));
    }
}

void WriteLong(int address, quint32 value)
{
    if (ControllerBackend *b = backend(); AddressInRange(address) && b) {
        b->writeLong(address, value);
        observe(AccessKind::Write, address, littleEndian(value));
    }
}

QDateTime ReadControllerClock()
{
    BlockBuffer clock;
    // The clock starts 2 bytes past the address in the clock entry. Bytes 0 to 2 are second,
    // minute and hour; 4 to 6 are day, month and year since 2000; byte 3 is not used here.
    ReadBlock(VarAddress(ClockAddressEntry) + 2, 8, clock);
    const QDate date(2000 + clock[6], clock[5], clock[4]);
    const QTime time(clock[2], clock[1], clock[0]);
    // A refused read leaves zeros, and month 0 makes the date invalid, so no date is invented.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

void SetStepProgressHook(StepProgressHook hook)
{
    g_stepHook = std::move(hook);
}

void SetAccessObserver(AccessObserver observer)
{
    g_accessObserver = std::move(observer);
}

void StepProgress()
{
    if (g_stepHook)
        g_stepHook();
}

QString FromControllerText(const QByteArray &bytes)
{
    // The decoder is built on each call. Where the codec is unavailable, Latin-1 is used instead,
    // which differs from Windows-1252 only in bytes 0x80 to 0x9F.
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QByteArray ToControllerText(const QString &text)
{
    QStringEncoder encoder("windows-1252");
    // toLatin1 writes '?' for characters that have no Latin-1 byte.
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}
