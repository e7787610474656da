#pragma once

#include "controller/ControllerAccess.h"
#include "link/CommUnit.h"

#include <functional>

// Fails every access after `okAccesses` with the given link error, or, with
// `failNow` set, whenever that says so for an access while the link holds
// (the error code, 0 for none). Once failed, the rest of the transfer fails
// as on a broken link.
class FailingBackend : public ControllerBackend
{
public:
    explicit FailingBackend(ControllerBackend *inner) : m_inner(inner) {}
    int okAccesses = 0;
    int code = TransferCancelled;
    std::function<int()> failNow;
    int failures = 0; // the link errors it caused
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
        int error = 0;
        if (failNow)
            error = LinkError == 0 ? failNow() : 0;
        else if (okAccesses-- <= 0)
            error = code;
        if (LinkError == 0 && error != 0) {
            LinkError = error;
            ++failures;
        }
        return LinkError != 0;
    }
    ControllerBackend *m_inner;
};

