/*
 * Reads and writes the controller's ring of alarm records. ParseAlarmRecord splits one record's
 * bytes into source, message and time. NewAlarmSlots and AlarmsBetween work from the position
 * bytes: the low four bits pick the slot, and the whole byte counts the messages. RaiseAlarm and
 * AlarmTimeNow play the controller's part on a simulated picture. RaiseAlarm writes into the slot
 * the newest position points at, then counts that position on.
 */
#include "controller/AlarmRing.h"

#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/DemoClock.h"
#include "controller/VarUnit.h"

using namespace alarmring;

AlarmRecord ParseAlarmRecord(int slot, QByteArrayView bytes)
{
    AlarmRecord record;
    record.slot = slot;
    // With no closing 0 (indexOf gives -1), or a 0 at offset 0, the record keeps only its slot and
    // counts as empty.
    const qsizetype end = bytes.indexOf('\0');
    if (end <= 0)
        return record;
    record.text = FromControllerText(bytes.first(end).toByteArray());
    const qsizetype cr = record.text.indexOf(QChar(13));
    if (cr >= 0) {
        record.source = record.text.first(cr).trimmed();
        record.message = record.text.mid(cr + 1).trimmed();
    } else {
        record.message = record.text.trimmed();
    }
    // The 8 time bytes follow the closing 0, and this test needs all of them to be present. The
    // year byte is taken as years since 2000.
    if (end + 8 < bytes.size()) {
        const auto at = [&bytes, end](int i) { return int(quint8(bytes[end + 1 + i])); };
        const QDate date(2000 + at(6), at(5), at(4));
        const QTime time(at(2), at(1), at(0));
        if (date.isValid() && time.isValid())
            record.time = QDateTime(date, time);
    }
    return record;
}

QList<int> NewAlarmSlots(int acknowledged, int newest)
{
    QList<int> fresh;
    // Example: acknowledged 0x1E and newest 0x21 give slots 14, 15 and 0. Equal low nibbles give
    // an empty list, even when the bytes differ.
    for (int s = acknowledged & 0x0F; s != (newest & 0x0F); s = (s + 1) & 0x0F)
        fresh.append(s);
    return fresh;
}

int AlarmsBetween(int newestBefore, int newestNow)
{
    // The mask absorbs the byte counter's wrap. A reading of 250 before and 3 now gives (3 − 250)
    // & 0xFF = 9.
    return (newestNow - newestBefore) & 0xFF;
}

void RaiseAlarm(MemoryImage &image, const QString &source, const QString &message, const QDateTime &time)
{
    const int position = DemoVarAddressTable[PositionEntry];
    const int newest = image.byte(position);
    const int address = DemoVarAddressTable[RecordsEntry] + RecordSize * (newest & 0x0F);
    // The source is padded or cut to 16 characters before the carriage return, which is where
    // ParseAlarmRecord splits the text. The encoded text is then cut so that the closing 0 and the
    // 8 time bytes still fit in 64 bytes.
    QByteArray text = ToControllerText(source.leftJustified(SourceWidth, u' ', true) + QChar(13) + message);
    text.truncate(MostTextBytes);
    QByteArray record(RecordSize, '\0');
    record.replace(0, text.size(), text);
    const int bytes[8] = {time.time().second(), time.time().minute(), time.time().hour(), 0,
                          time.date().day(), time.date().month(), time.date().year() - 2000, 0};
    for (int i = 0; i < 8; ++i)
        record[text.size() + 1 + i] = char(bytes[i]);
    image.setBytes(address, record);
    // This runs after the record is written, and quint8 turns 255 into 0.
    image.setByte(position, quint8(newest + 1));
}

QDateTime AlarmTimeNow(const MemoryImage &image)
{
    const QDateTime clock = PictureClock(image);
    if (!clock.isValid())
        return QDateTime::currentDateTime();
    // The picture's clock knows no zone; the message's bytes neither.
    return QDateTime(clock.date(), clock.time());
}
