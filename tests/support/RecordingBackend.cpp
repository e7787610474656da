/*
 * Each access goes to the wrapped backend first and is logged after, so a read records the value
 * actually returned and a call that throws leaves no entry; writes() filters the log by lowercase
 * kind letters.
 */
#include "support/RecordingBackend.h"

quint8 RecordingBackend::readByte(int address)
{
    const quint8 v = m_inner->readByte(address);
    m_accesses.append({'B', address, v});
    return v;
}

quint16 RecordingBackend::readWord(int address)
{
    const quint16 v = m_inner->readWord(address);
    m_accesses.append({'I', address, v});
    return v;
}

quint32 RecordingBackend::readLong(int address)
{
    const quint32 v = m_inner->readLong(address);
    m_accesses.append({'L', address, v});
    return v;
}

QByteArray RecordingBackend::readString(int address)
{
    QByteArray s = m_inner->readString(address);
    // For strings and blocks the logged value is the length, not the contents.
    m_accesses.append({'S', address, quint32(s.size())});
    return s;
}

void RecordingBackend::readBlock(int address, int length, BlockBuffer &buffer)
{
    m_inner->readBlock(address, length, buffer);
    m_accesses.append({'A', address, quint32(length)});
}

void RecordingBackend::writeByte(int address, quint8 value)
{
    m_inner->writeByte(address, value);
    m_accesses.append({'b', address, value});
}

void RecordingBackend::writeWord(int address, quint16 value)
{
    m_inner->writeWord(address, value);
    m_accesses.append({'i', address, value});
}

void RecordingBackend::writeLong(int address, quint32 value)
{
    m_inner->writeLong(address, value);
    m_accesses.append({'l', address, value});
}

QList<RecordingBackend::Access> RecordingBackend::writes() const
{
    QList<Access> result;
    for (const Access &a : m_accesses) {
        // Writes carry the lowercase letters b, i and l while reads are uppercase, so this range
        // test keeps writes only.
        if (a.kind >= 'a' && a.kind <= 'z')
            result.append(a);
    }
    return result;
}

QString describe(const RecordingBackend::Access &access)
{
    // A write of 5 to address 100 reads "b@100=5".
    return QStringLiteral("%1@%2=%3").arg(QChar(access.kind)).arg(access.address).arg(access.value);
}
