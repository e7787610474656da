/*
 * Defines the simulated-mode flag and the global image, and implements MemoryImage's wider and
 * string accesses on top of byte and setByte. Those two, and string's own read, check each address
 * before indexing the array, so accesses near 0xFFFF read 0 and drop writes byte by byte.
 */
#include "controller/ControllerImage.h"

bool DemoMode = false;
std::unique_ptr<MemoryImage> ControllerImage;

quint8 MemoryImage::byte(int address) const
{
    return contains(address) ? m_bytes[size_t(address)] : 0;
}

quint16 MemoryImage::word(int address) const
{
    // This is little-endian: the bytes 0x34, 0x12 give 0x1234. At 0xFFFF the high byte reads 0.
    return quint16(byte(address) | byte(address + 1) << 8);
}

quint32 MemoryImage::longValue(int address) const
{
    return quint32(word(address)) | quint32(word(address + 2)) << 16;
}

QByteArray MemoryImage::string(int address, int maxLength) const
{
    QByteArray text;
    // Stops at a 0 byte, at maxLength, or at the image end, whichever comes first; the 0 itself is
    // not included.
    for (int i = 0; i < maxLength && contains(address + i); ++i) {
        const quint8 b = m_bytes[size_t(address + i)];
        if (b == 0)
            break;
        text.append(char(b));
    }
    return text;
}

void MemoryImage::setByte(int address, quint8 value)
{
    if (contains(address))
        m_bytes[size_t(address)] = value;
}

void MemoryImage::setWord(int address, quint16 value)
{
    setByte(address, quint8(value));
    setByte(address + 1, quint8(value >> 8));
}

void MemoryImage::setLong(int address, quint32 value)
{
    setWord(address, quint16(value));
    setWord(address + 2, quint16(value >> 16));
}

void MemoryImage::setString(int address, QByteArrayView text)
{
    setBytes(address, text);
    // The terminator goes at address + size and is dropped if that falls past the image.
    setByte(address + int(text.size()), 0);
}

void MemoryImage::setBytes(int address, QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        setByte(address + int(i), quint8(bytes[i]));
}

void AllocateControllerImage()
{
    // Replaces any earlier image. backend() in ControllerAccess then builds a new ImageBackend for
    // it.
    ControllerImage = std::make_unique<MemoryImage>();
}

void ReleaseControllerImage()
{
    ControllerImage.reset();
}
