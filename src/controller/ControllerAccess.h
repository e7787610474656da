#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

class MemoryImage;

// The caller's buffer for ReadBlock: always 256 bytes, of which at most 255
// are filled by one request.
using BlockBuffer = std::array<quint8, 256>;

// 0xFFFF marks an absent variable (the fill value of the address table).
constexpr int AbsentAddress = 0xFFFF;
constexpr int MaxBlockLength = 255;
constexpr int MaxStringLength = 255;

// Valid controller addresses are 0..0xFFFE; anything else is absent.
constexpr bool AddressInRange(int address) { return address >= 0 && address < AbsentAddress; }

// One way of reaching the controller: the simulated image or the serial line.
// The primitives below check the address range first and hand only valid
// addresses to the backend. A backend calls StepProgress() exactly once per
// access (the serial line after sending the request, the image after the
// access) and never throws; failures are the link layer's business.
class ControllerBackend
{
public:
    virtual ~ControllerBackend() = default;

    virtual quint8 readByte(int address) = 0;
    virtual quint16 readWord(int address) = 0;
    virtual quint32 readLong(int address) = 0;
    // Raw controller bytes up to the terminating 0, at most 255 of them.
    virtual QByteArray readString(int address) = 0;
    // buffer is already cleared when the caller wants it so.
    virtual void readBlock(int address, int length, BlockBuffer &buffer) = 0;
    virtual void writeByte(int address, quint8 value) = 0;
    virtual void writeWord(int address, quint16 value) = 0;
    virtual void writeLong(int address, quint32 value) = 0;
};

// The simulated controller: reads and writes a memory image directly.
class ImageBackend : public ControllerBackend
{
public:
    explicit ImageBackend(MemoryImage &image) : m_image(image) {}

    quint8 readByte(int address) override;
    quint16 readWord(int address) override;
    quint32 readLong(int address) override;
    QByteArray readString(int address) override;
    void readBlock(int address, int length, BlockBuffer &buffer) override;
    void writeByte(int address, quint8 value) override;
    void writeWord(int address, quint16 value) override;
    void writeLong(int address, quint32 value) override;

private:
    MemoryImage &m_image;
};

// The backend the primitives use. Not owned. Without one set, the primitives
// serve ControllerImage when DemoMode is on and do nothing otherwise.
void SetControllerBackend(ControllerBackend *backend);
ControllerBackend *CurrentControllerBackend();
// The backend SetControllerBackend set, nullptr when none was (then
// CurrentControllerBackend names the image in demo mode).
ControllerBackend *InstalledControllerBackend();

// The eight typed access primitives. Values are unsigned as returned; signed
// controller quantities are reinterpreted by the caller.
int ReadByte(int address);
int ReadWord(int address);
quint32 ReadLong(int address);
QString ReadString(int address);
void ReadBlock(int address, int length, BlockBuffer &buffer);
void WriteByte(int address, int value);
void WriteWord(int address, int value);
void WriteLong(int address, quint32 value);

// What the primitives handed to the backend, told after each access with the
// bytes as the controller keeps them (a word or long least significant byte
// first, a string without its closing 0). Whether the access held is the
// link's business (LinkError): the observer is the link's journal of what
// the controller holds and what a transfer wrote.
enum class AccessKind { Read, Write };
using AccessObserver = std::function<void(AccessKind kind, int address, QByteArrayView bytes)>;
void SetAccessObserver(AccessObserver observer);

// The controller clock (8 bytes at ClockAddress + 2). Invalid QDateTime when
// the bytes do not form a valid date and time.
QDateTime ReadControllerClock();

// Called once per valid access. The transfer layer installs what it does
// (advance the progress bar, pace simulated accesses, let events through).
using StepProgressHook = std::function<void()>;
void SetStepProgressHook(StepProgressHook hook);
void StepProgress();

// Controller texts are Windows-1252, one byte per character.
QString FromControllerText(const QByteArray &bytes);
QByteArray ToControllerText(const QString &text);
