#pragma once

#include "controller/ControllerAccess.h"
#include "link/CommUnit.h"

// Fails every access after `okAccesses` with the given link error.
class FailingBackend : public ControllerBackend
{
public:
    explicit FailingBackend(ControllerBackend *inner) : m_inner(inner) {}
    int okAccesses = 0;
    int code = TransferCancelled;
    quint8 readByte(int a) override { return fail() ? 0 : m_inner->readByte(a); }
    quint16 readWord(int a) override { return fail() ? 0 : m_inner->readWord(a); }
    quint32 readLong(int a) override { return fail() ? 0 : m_inner->readLong(a); }
    QByteArray readString(int a) override { return fail() ? QByteArray() : m_inner->readString(a); }
    void readBlock(int a, int n, BlockBuffer &b) override { if (!fail()) m_inner->readBlock(a, n, b); }
    void writeByte(int a, quint8 v) override { if (!fail()) m_inner->writeByte(a, v); }
    void writeWord(int a, quint16 v) override { if (!fail()) m_inner->writeWord(a, v); }
    void writeLong(int a, quint32 v) override { if (!fail()) m_inner->writeLong(a, v); }

private:
    bool fail()
    {
        if (okAccesses-- > 0 && LinkError == 0)
            return false;
        if (LinkError == 0)
            LinkError = code;
        return true;
    }
    ControllerBackend *m_inner;
};

