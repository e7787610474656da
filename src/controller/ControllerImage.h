#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <array>
#include <memory>

// The controller's 64 KiB byte memory as the program holds it: in simulated
// mode it *is* the controller, and the controller emulator serves one too.
// Multi-byte values are little-endian. Accesses that would reach past the last
// byte (0xFFFF) read the missing bytes as 0 and drop the writes: nothing here
// ever touches memory outside the 65536 bytes.
class MemoryImage
{
public:
    static constexpr int Size = 0x10000;

    quint8 byte(int address) const;
    quint16 word(int address) const;
    quint32 longValue(int address) const;
    // Bytes from address up to the first 0 byte, at most maxLength of them.
    QByteArray string(int address, int maxLength = 255) const;

    void setByte(int address, quint8 value);
    void setWord(int address, quint16 value);
    void setSignedWord(int address, qint16 value) { setWord(address, quint16(value)); }
    void setLong(int address, quint32 value);
    // Stores the bytes followed by a terminating 0.
    void setString(int address, QByteArrayView text);
    void setBytes(int address, QByteArrayView bytes);

    void clear() { m_bytes.fill(0); }
    const std::array<quint8, Size> &bytes() const { return m_bytes; }
    std::array<quint8, Size> &bytes() { return m_bytes; }

    static bool contains(int address) { return address >= 0 && address < Size; }

private:
    std::array<quint8, Size> m_bytes{};
};

// Simulated mode: set once by the startup routine and never cleared.
extern bool DemoMode;

// The image that plays the controller in simulated mode. Allocated once at
// startup, released when the main window closes.
extern std::unique_ptr<MemoryImage> ControllerImage;

void AllocateControllerImage();
void ReleaseControllerImage();
