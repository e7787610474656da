// The house load and transfer as the controller sees them: every access in
// the controller's order, the progress counts the controller's software
// announces, and every settings variable of the house table written once.
#include "controller/VarUnit.h"
#include "pages/Records.h"
#include "pages/houses/HouseData.h"
#include "support/DemoController.h"
#include "support/RecordingBackend.h"

#include <QTest>

#include <initializer_list>
#include <set>
#include <utility>

namespace {

using Access = RecordingBackend::Access;

// An entry of the controller's order; F marks a flag byte that a transfer
// reads, changes and writes back.
struct Step
{
    int entry;
    bool flag = false;
};

bool isGlobal(int entry)
{
    return HouseVariable(entry).isGlobal();
}

int addressOf(int entry, int block)
{
    return isGlobal(entry) ? VarAddress(entry) : BlockAddress(entry, block);
}

// The addresses of the entries in order, absent entries left out: the
// primitives skip them.
QList<int> addresses(std::initializer_list<int> entries, int block)
{
    QList<int> result;
    for (int entry : entries) {
        if (VarAddress(entry) != AbsentEntry)
            result << addressOf(entry, block);
    }
    return result;
}

QList<std::pair<bool, int>> writes(std::initializer_list<Step> steps, int block)
{
    QList<std::pair<bool, int>> result;
    for (const Step &step : steps) {
        if (VarAddress(step.entry) == AbsentEntry)
            continue;
        const int address = addressOf(step.entry, block);
        if (step.flag)
            result << std::pair{false, address};
        result << std::pair{true, address};
    }
    return result;
}

bool isWrite(const Access &a)
{
    return a.kind == 'b' || a.kind == 'i' || a.kind == 'l';
}

} // namespace

class TestHouseOrders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PrepareQuickLink(); }
    void init()
    {
        ResetRecords();
        StartDemoController();
    }
    void cleanup() { StopDemoController(); }

    // The first load of house 1 reads each group in the controller's order,
    // then the lighting of every house.
    void loadReadsInTheControllersOrder()
    {
        ScopedRecorder recorder;
        ReadHouse(1, false);
        QList<int> expected;
        expected << addresses({43, 447, 46, 448, 47, 449, 44, 45, 119, 120, 122, 123}, 1)
                 << addresses({74, 75, 61, 456, 62, 457, 63, 64, 65, 67, 66, 68, 69, 70, 71, 72, 73, 84, 81, 90, 80}, 1)
                 << addresses({106, 75, 97, 458, 98, 459, 99, 100, 102, 101, 103, 104, 105, 111, 109, 108}, 1)
                 << addresses({130, 460, 131, 461, 132, 133, 137, 134, 135, 136, 140, 139}, 1)
                 << addresses({147, 148, 149, 150, 151, 163, 152, 157, 160, 161, 162, 164, 180, 178, 179, 176, 177}, 1)
                 << addresses({184, 185, 186, 187, 188, 189, 192, 191, 190}, 1)
                 << addresses({206, 212, 215, 216, 37}, 1)
                 << addresses({219, 220, 221, 223, 224, 225, 226, 227, 228, 229, 230, 234, 233}, 1)
                 << addresses({237, 238, 242, 243, 244, 245, 246, 247, 248, 252, 251}, 1)
                 << addresses({256, 257, 258, 259, 260, 261, 262, 263, 265}, 1)
                 << addresses({270, 271, 272, 273, 274, 276, 277, 278, 279, 280, 281, 283}, 1)
                 << addresses({288, 289, 290, 291, 295, 294, 293}, 1)
                 << addresses({302, 303, 304, 305, 306, 307, 308}, 1)
                 << addresses({313, 314, 315}, 1)
                 << addresses({320, 321, 322}, 1)
                 << addresses({48, 49, 50, 51, 52, 53}, 1)
                 << addresses({115, 284}, 0);
        for (int house = 1; house <= 4; ++house)
            expected << addresses({270, 271, 272, 273, 274, 283}, house);
        QList<int> read;
        for (const Access &a : recorder->accesses()) {
            QVERIFY(!isWrite(a));
            read << a.address;
        }
        QCOMPARE(read, expected);

        // The refresh reads the status values of the same order; the once
        // values, now known, are not read again by the next load.
        recorder->clear();
        ReadHouseStatus(1);
        read.clear();
        for (const Access &a : recorder->accesses())
            read << a.address;
        QList<int> status;
        status << addresses({43, 447, 46, 448, 47, 449, 44, 45, 122, 123}, 1)
               << addresses({74, 75, 61, 456, 62, 457, 81, 90}, 1) << addresses({106, 75, 97, 458, 98, 459, 109}, 1)
               << addresses({130, 460, 131, 461, 140}, 1) << addresses({178, 179}, 1) << addresses({191}, 1)
               << addresses({206, 212, 215, 216, 37}, 1) << addresses({234}, 1) << addresses({252}, 1)
               << addresses({256, 258}, 1) << addresses({281}, 1) << addresses({294}, 1);
        QCOMPARE(read, status);
    }

    // A transfer writes every settings variable of every function in the
    // controller's order, flag bytes by read-modify-write.
    void transferWritesInTheControllersOrder()
    {
        ReadHouse(1, false);
        ScopedRecorder recorder;
        WriteHouse(1);
        QList<std::pair<bool, int>> expected;
        expected << writes({{63}, {64}, {65}, {67}, {66}, {68}, {69}, {70}, {71}, {72}, {73}, {84, true}}, 1)
                 << writes({{99}, {100}, {102}, {101}, {103}, {104}, {105}, {111, true}}, 1)
                 << writes({{132}, {133}, {137}, {134}, {135}, {136}}, 1)
                 << writes({{147}, {148}, {149}, {150}, {151}, {163}, {152}, {157}, {160}, {161}, {162}, {164},
                            {180, true}},
                           1)
                 << writes({{184}, {185}, {186}, {187}, {188}, {189}, {192, true}}, 1)
                 << writes({{219}, {220}, {221}, {223}, {224}, {225}, {226}, {227}, {228}, {229}, {230}}, 1)
                 << writes({{237}, {238}, {242}, {243}, {244}, {245}, {246}, {247}, {248}}, 1)
                 << writes({{259}, {260}, {261}, {262}, {263}, {265, true}}, 1)
                 << writes({{270}, {271}, {272}, {273}, {274}, {276}, {277}, {278}, {279}, {280}, {283}, {284}}, 1)
                 << writes({{288}, {289}, {290}, {291}, {295, true}}, 1)
                 << writes({{302}, {303}, {304}, {305}, {306}, {307}, {308, true}}, 1)
                 << writes({{313}, {314}, {315, true}}, 1) << writes({{320}, {321}, {322, true}}, 1)
                 << writes({{48}, {49}, {50}, {51}, {52}, {53}, {115}}, 1);
        QList<std::pair<bool, int>> written;
        for (const Access &a : recorder->accesses())
            written << std::pair{isWrite(a), a.address};
        QCOMPARE(written, expected);
    }

    // Every variable of the house table that the house window edits is
    // written exactly once; every other one that lives in a house's block is
    // read by the load (the areas window's heat transfer value aside).
    void everyTableRowIsLoadedAndWritten()
    {
        std::multiset<std::pair<int, int>> written;
        for (const HouseWriteStep &step : HouseWriteOrder()) {
            for (const VarRow &row : step.rows)
                written.insert({row.entry, row.bitEntry});
        }
        std::set<int> loaded;
        for (const HouseLoadStep &step : HouseLoadOrder()) {
            for (const VarRow &row : step.rows)
                loaded.insert(row.entry);
        }
        for (const PageRow &row : HouseRows()) {
            const std::pair key{row.var.entry, row.var.bitEntry};
            const bool edited = row.field.name != nullptr || row.var.encoding == Encoding::FlagBit;
            if (edited) {
                QVERIFY2(written.count(key) == 1, qPrintable(QStringLiteral("entry %1").arg(row.var.entry)));
                written.erase(key);
            }
            if (!row.var.isGlobal() && row.var.entry != HeatTransferValue)
                QVERIFY2(loaded.count(row.var.entry) == 1, qPrintable(QStringLiteral("entry %1").arg(row.var.entry)));
        }
        // Besides the fields: the connected load, edited in the lighting dialog.
        QCOMPARE(written, (std::multiset<std::pair<int, int>>{{284, -1}}));
    }

    // The counts the controller's software announces: per function on load
    // and on transfer, and the whole of a demo house.
    void announcedCounts()
    {
        QCOMPARE(HouseLoadSteps(1, false), 189);
        QCOMPARE(HouseLoadSteps(2, true), 164);
        QCOMPARE(HouseTransferSteps(1), 115);
        const std::pair<int, int> perFunction[HouseFunctionCount] = {
            {21, 13}, {16, 9}, {13, 6}, {17, 13}, {9, 8}, {13, 11}, {11, 9},
            {9, 7},   {11, 10}, {7, 6}, {7, 8},  {3, 4},  {3, 4},
        };
        for (const HouseLoadStep &step : HouseLoadOrder()) {
            if (step.function != NoLink)
                QCOMPARE(step.steps, perFunction[step.function].first);
        }
        for (const HouseWriteStep &step : HouseWriteOrder()) {
            if (step.function != NoLink)
                QCOMPARE(step.steps, perFunction[step.function].second);
        }
    }
};

QTEST_MAIN(TestHouseOrders)
#include "tst_houseorders.moc"
