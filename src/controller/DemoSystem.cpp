// The demo picture of the controller itself: its clock, the alarm ring, the
// recorder's storage regions, the program's identity and the unused rest of
// the last page.
#include "controller/DemoWriter.h"

namespace demo {

// Clock block: 20.06.2008 13:48:25 (a Friday), and the load byte.
void FillClock(DemoWriter &w)
{
    const int clock = DemoWriter::at(ClockAddressEntry) + 2;
    const int bytes[8] = {25, 48, 13, 5, 20, 6, 8, 0}; // s, min, h, weekday, day, month, year-2000
    for (int i = 0; i < 8; ++i)
        w.byte(clock + i, bytes[i]);
    w.byte(DemoWriter::at(LoadAddressEntry), 5); // shown as 33 %
}

// The alarm ring: sixteen over-temperature messages of houses 1 to 4 from
// 20.06.2008, 10:45 to 11:41, the oldest in slot 2, the newest in slot 1;
// all acknowledged (newest and acknowledged index both 50, slot 2).
void FillAlarms(DemoWriter &w)
{
    w.byte(DemoWriter::at(437), 0);
    w.byte(DemoWriter::at(438), 50);
    w.byte(DemoWriter::at(438) + 1, 50);

    const int minutesAfter1045[16] = {0, 4, 7, 11, 15, 19, 22, 26, 30, 34, 37, 41, 45, 49, 52, 56};
    for (int age = 0; age < 16; ++age) {
        const int slot = (2 + age) % 16;
        const int address = DemoWriter::at(439) + 64 * slot;
        const QString source = QStringLiteral("Haus %1").arg(age % 4 + 1);
        const QString text = source.leftJustified(16, u' ') + QChar(13) + QStringLiteral("Übertemperatur");
        w.text(address, text);
        const int stamp = address + int(ToControllerText(text).size()) + 1;
        const int minute = 45 + minutesAfter1045[age];
        const int bytes[8] = {(age * 7) % 60, minute % 60, 10 + minute / 60, 0, 20, 6, 8, 5};
        for (int i = 0; i < 8; ++i)
            w.byte(stamp + i, bytes[i]);
    }
    w.byte(DemoWriter::at(441), 0); // bell on
    w.byte(DemoWriter::at(441) + 1, 0);
}

// The storage regions of the controller's recorder hold only their record
// counters in the demo.
void FillStorageRegions(DemoWriter &w)
{
    for (int entry = 473; entry <= 480; ++entry)
        w.word(DemoWriter::at(entry), entry - 472);
}

// The controller's own names at the addresses of the header entries 2 to 4
// (in the controller-wide block, after the outside sensor faults).
void FillIdentity(DemoWriter &w)
{
    w.text(DemoWriter::at(ComputerNameEntry), QStringLiteral("GC7"));
    w.text(DemoWriter::at(MicrocontrollerNameEntry), QStringLiteral("SAB 80C535 N"));
    w.text(DemoWriter::at(ProgramNameEntry), QStringLiteral("ORCHIDEEN"));
}

// The last page holds nothing any window reads.
void FillUnusedTail(DemoWriter &w)
{
    w.fill(0xFF00, 0xFFFF, 0xFF);
}

} // namespace demo
