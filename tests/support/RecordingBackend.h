#pragma once

#include "controller/ControllerAccess.h"

#include <QList>
#include <QString>

// Wraps another backend and records every access that reaches it: a test
// asserts the exact sequence of reads and writes a window performed.
class RecordingBackend : public ControllerBackend
{
public:
    struct Access
    {
        char kind;        // 'B','I','L','S','A' reads, 'b','i','l' writes (the wire letters)
        int address;
        quint32 value;    // value read or written; block and string length for 'A', 'S'
        bool operator==(const Access &) const = default;
    };

    explicit RecordingBackend(ControllerBackend *inner) : m_inner(inner) {}


    quint8 readByte(int address) override;
    quint16 readWord(int address) override;
    quint32 readLong(int address) override;
    QByteArray readString(int address) override;
    void readBlock(int address, int length, BlockBuffer &buffer) override;
    void writeByte(int address, quint8 value) override;
    void writeWord(int address, quint16 value) override;
    void writeLong(int address, quint32 value) override;

    const QList<Access> &accesses() const { return m_accesses; }
    QList<Access> writes() const;
    void clear() { m_accesses.clear(); }

private:
    ControllerBackend *m_inner;
    QList<Access> m_accesses;
};

// Restores the previous backend when it goes out of scope.
class ScopedRecorder
{
public:
    ScopedRecorder() : m_previous(CurrentControllerBackend()), m_recorder(m_previous)
    {
        SetControllerBackend(&m_recorder);
    }
    ~ScopedRecorder() { SetControllerBackend(m_previous == &m_recorder ? nullptr : m_previous); }
    RecordingBackend *operator->() { return &m_recorder; }
    RecordingBackend &recorder() { return m_recorder; }

private:
    ControllerBackend *m_previous;
    RecordingBackend m_recorder;
};

QString describe(const RecordingBackend::Access &access);
