#pragma once

#include "pages/DayCurve.h"
#include "pages/VarTable.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// The program-wide page copies that several windows share. They outlive the
// windows and are reset only when the program starts (and by tests).

// The house record: slot 0 holds the outside values of the controller-wide
// block, slots 1..4 the houses; any other slot throws std::out_of_range.
UnitRecord &HouseRecord(int slot);
// Slot 0 by its name: the values of the controller-wide block (outside and
// weather station values, the controller-wide settings and switches).
UnitRecord &ControllerWideRecord();

// The day curve of house 1..4 (its temperature); any other house throws
// std::out_of_range.
DayCurveSet &HouseCurve(int house);

// The weather station's status (WeatherStatus), shared by the weather
// window, the temperature overview and the detail information window. Its
// values are those of the controller-wide block and the station's global
// variables, so they are slot 0 of the house record: the outside
// temperature the overview reads, the rain and storm flags the house window
// reads and the weather window's values are one copy. The per-house areas
// and heating energy it sums up stay in the houses' slots.
UnitRecord &WeatherStatus();
// Its two day curves: series 0 the outside temperature, series 1 the light
// (DayCurveLayouts::Weather), with their graph time.
DayCurveSet &WeatherCurves();

// The heat plant. Its values of the whole plant (PlantFlags, the pump
// overrun, the optimisation start, the heating system's values) are one
// record shared by the ring-line and boiler windows; each ring line and
// each boiler has a record of its own (1..4), and so has the buffer storage
// (slot 0) with the heating circuits of the houses it reads (slots 1..4).
// A ring line, boiler or slot that cannot exist throws std::out_of_range.
UnitRecord &PlantRecord();
UnitRecord &RingRecord(int ring);
UnitRecord &BoilerRecord(int boiler);
UnitRecord &BufferRecord(int slot);
// The day curves: a boiler's supply and return, the buffer's twelve.
DayCurveSet &BoilerCurves(int boiler);
DayCurveSet &BufferCurves();

// Forgets every shared record.
void ResetRecords();

// ---- Keeping the copies whole ------------------------------------------------
//
// Every program-wide copy of controller values (the records above, the water
// records, the detail window's settings) is registered here. A transfer reads
// into them, and one that fails at any exchange puts them all back as they
// were when it opened (installed as the link's transfer guard when the
// program's windows are linked in): a failed load, refresh or curve load
// changes nothing that any window shows or will send.

// A copy as it was when saved.
class SavedCopy
{
public:
    virtual ~SavedCopy() = default;
    virtual void restore() = 0;
    virtual bool unchanged() const = 0;
};

template<typename Copy>
class SavedCopyOf final : public SavedCopy
{
public:
    explicit SavedCopyOf(Copy &live) : m_live(live), m_saved(live) {}
    void restore() override { m_live = m_saved; }
    bool unchanged() const override { return m_live == m_saved; }

private:
    Copy &m_live;
    Copy m_saved;
};

void RegisterRecordCopy(std::function<std::unique_ptr<SavedCopy>()> save);

// Registers a program-wide copy that lives as long as the program (static
// storage); its type must be copyable and comparable.
template<typename Copy>
bool RegisterRecords(Copy &copy)
{
    RegisterRecordCopy([&copy] { return std::make_unique<SavedCopyOf<Copy>>(copy); });
    return true;
}

// Every registered copy as it is now.
class RecordsSnapshot
{
public:
    // Puts every copy back as it was saved.
    void restore() const;
    // Whether every copy still holds exactly what it held when saved.
    bool unchanged() const;

private:
    friend RecordsSnapshot SaveRecords();
    std::vector<std::shared_ptr<SavedCopy>> m_copies;
};
RecordsSnapshot SaveRecords();

// ---- Telling the readers ---------------------------------------------------
//
// A window that changes a program-wide copy another window shows (the
// irrigation transfer switching a coupled misting valve's spraying off)
// says so with RecordChanged(copy); the windows showing that copy hear it
// from RecordChanges().changed and show what changed.
class RecordNotifier : public QObject
{
    Q_OBJECT

signals:
    void changed(const void *copy);
};
RecordNotifier &RecordChanges();
void RecordChanged(const void *copy);
