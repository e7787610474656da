#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

class MemoryImage;

// The controller's alarm messages: a ring of 16 records of 64 bytes, the
// position after the newest message and the acknowledged position (their low
// four bits are the slot; the controller counts the byte on), and the command
// byte the alarm dialog writes.
namespace alarmring {
constexpr int CommandEntry = 437;
constexpr int PositionEntry = 438;   // newest; the acknowledged position follows it
constexpr int RecordsEntry = 439;    // slot s at + 64 x s
constexpr int RecordSize = 64;
constexpr int Slots = 16;
// A record's text with its closing 0 and the 8 bytes of its time fill it.
constexpr int MostTextBytes = RecordSize - 1 - 8;
constexpr int SourceWidth = 16;      // the source name, padded with blanks, then a carriage return
} // namespace alarmring

// One record as the controller keeps it.
struct AlarmRecord
{
    int slot = 0;
    QString text;      // as kept: the source padded to 16 characters, CR, the message
    QString source;    // "Haus 1"
    QString message;   // "Übertemperatur"
    QDateTime time;    // the controller's time of the message; invalid when its bytes are no time

    bool empty() const { return text.isEmpty(); }
};

// A record from its 64 bytes (text, closing 0, second, minute, hour, unused,
// day, month, year - 2000, unused).
AlarmRecord ParseAlarmRecord(int slot, QByteArrayView bytes);

// The slots from `acknowledged` up to `newest` (excluded): the new messages,
// oldest first.
QList<int> NewAlarmSlots(int acknowledged, int newest);

// How many messages came between two readings of the newest position, by
// the controller's count (0 … 255).
int AlarmsBetween(int newestBefore, int newestNow);

// Puts a message into a picture laid out for the demo address table, as the
// controller does: into the slot of the newest position, which then counts on.
// The text is cut to what a record holds. For the demo controller, gc7emu and
// tests.
void RaiseAlarm(MemoryImage &image, const QString &source, const QString &message, const QDateTime &time);
// The time of a message raised now in such a picture: its clock, or the
// computer's time where the picture holds none.
QDateTime AlarmTimeNow(const MemoryImage &image);
