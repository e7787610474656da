/*
 * Keeps the controller's value records in file-scope storage: five house slots, four house curve
 * sets, the weather curves and the plant's records. During static initialisation every group is
 * registered and a transfer guard factory is installed. Each guard it makes saves all registered
 * copies at once and puts them back if the link did not hold. The accessors map one-based or
 * zero-based numbers onto array elements and throw std::out_of_range outside them.
 */
#include "pages/Records.h"

#include "link/CommUnit.h"
#include "pages/DayCurve.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace {
// HouseRecord takes slots 0 to 4. Slot 0 is also the record that both ControllerWideRecord and
// WeatherStatus return.
std::array<UnitRecord, 5> g_houses;
std::array<DayCurveSet, 4> g_houseCurves;
DayCurveSet g_weatherCurves(2);

struct PlantRecords
{
    UnitRecord plant;
    std::array<UnitRecord, 4> rings;
    std::array<UnitRecord, 4> boilers;
    std::array<UnitRecord, 5> buffer;
    std::array<DayCurveSet, 4> boilerCurves{DayCurveSet(2), DayCurveSet(2), DayCurveSet(2), DayCurveSet(2)};
    DayCurveSet bufferCurves{DayCurveLayouts::BufferCurveCount};

    bool operator==(const PlantRecords &) const = default;
};
PlantRecords g_plant;

std::vector<std::function<std::unique_ptr<SavedCopy>()>> &recordCopies()
{
    // A function-local static, so it is built on first use whatever the order of static
    // initialisation.
    static std::vector<std::function<std::unique_ptr<SavedCopy>()>> copies;
    return copies;
}

// Keeps the values read when the line held; puts every copy back otherwise.
std::function<void(bool)> guardTransfer()
{
    // The snapshot is taken when the guard is made. The shared pointer lets copies of the returned
    // function restore the same snapshot.
    auto snapshot = std::make_shared<RecordsSnapshot>(SaveRecords());
    return [snapshot](bool linkHeld) {
        if (!linkHeld)
            snapshot->restore();
    };
}

bool installGuard()
{
    RegisterRecords(g_houses);
    RegisterRecords(g_houseCurves);
    RegisterRecords(g_weatherCurves);
    RegisterRecords(g_plant);
    SetTransferGuard(guardTransfer);
    return true;
}
[[maybe_unused]] const bool g_guardInstalled = installGuard();

// Element `number` of an array whose first element is number `first`.
template<typename Array>
auto &slotOf(Array &array, int number, int first, const char *what)
{
    // RingRecord(1) gives index 0. RingRecord(5) gives index 4, which is past the four rings, so
    // it throws "ring-line record: no 5".
    const int index = number - first;
    if (index < 0 || index >= int(array.size()))
        throw std::out_of_range(std::string(what) + ": no " + std::to_string(number));
    return array[size_t(index)];
}

} // namespace

UnitRecord &HouseRecord(int slot)
{
    return slotOf(g_houses, slot, 0, "house record slot");
}

UnitRecord &ControllerWideRecord()
{
    return g_houses[0];
}

UnitRecord &PlantRecord()
{
    return g_plant.plant;
}

UnitRecord &RingRecord(int ring)
{
    return slotOf(g_plant.rings, ring, 1, "ring-line record");
}

UnitRecord &BoilerRecord(int boiler)
{
    return slotOf(g_plant.boilers, boiler, 1, "boiler record");
}

UnitRecord &BufferRecord(int slot)
{
    return slotOf(g_plant.buffer, slot, 0, "buffer record slot");
}

DayCurveSet &BoilerCurves(int boiler)
{
    return slotOf(g_plant.boilerCurves, boiler, 1, "boiler curves");
}

DayCurveSet &BufferCurves()
{
    return g_plant.bufferCurves;
}

DayCurveSet &HouseCurve(int house)
{
    return slotOf(g_houseCurves, house, 1, "house curve");
}

UnitRecord &WeatherStatus()
{
    return g_houses[0];
}

DayCurveSet &WeatherCurves()
{
    return g_weatherCurves;
}

void ResetRecords()
{
    for (UnitRecord &r : g_houses)
        r.clear();
    for (DayCurveSet &curve : g_houseCurves)
        curve = DayCurveSet();
    // House curves return to their default, while the weather and boiler curve sets return to two
    // curves each. The registered copy list stays.
    g_weatherCurves = DayCurveSet(2);
    g_plant = PlantRecords();
}

void RegisterRecordCopy(std::function<std::unique_ptr<SavedCopy>()> save)
{
    recordCopies().push_back(std::move(save));
}

RecordNotifier &RecordChanges()
{
    static RecordNotifier notifier;
    return notifier;
}

void RecordChanged(const void *copy)
{
    emit RecordChanges().changed(copy);
}

RecordsSnapshot SaveRecords()
{
    RecordsSnapshot snapshot;
    // One saved copy per registered function, in the order of registration.
    for (const auto &save : recordCopies())
        snapshot.m_copies.push_back(save());
    return snapshot;
}

void RecordsSnapshot::restore() const
{
    for (const std::shared_ptr<SavedCopy> &copy : m_copies)
        copy->restore();
}

bool RecordsSnapshot::unchanged() const
{
    // With no registered copies this is true.
    return std::all_of(m_copies.begin(), m_copies.end(),
                       [](const std::shared_ptr<SavedCopy> &copy) { return copy->unchanged(); });
}
