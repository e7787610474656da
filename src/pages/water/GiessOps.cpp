/*
 * Carries out the irrigation operations over the link. Each public operation logs its line, opens
 * a transfer sized by the valve count, does its reads and writes only while the link holds, and
 * returns EndTransferReported's result. Valves are reached through their page record and place,
 * and those without a place are skipped. IrrigationKept holds the program last loaded and the
 * program, run state and phase saved for resuming. Interrupting is ReadRestoreData and then
 * InterruptIrrigation, and ResumeIrrigation later writes the saved values back, each change ending
 * with writeCommand.
 */
#include "pages/water/GiessOps.h"

#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "link/TransferLog.h"
#include "pages/water/GiessData.h"
#include "pages/water/WaterRecords.h"

#include <vector>

namespace {

int valveTotal()
{
    return ControllerConfig.sectionTotal();
}

// What the program keeps besides the page copies (the transfer guard puts
// those back after a failure) takes a read only while the link holds: after
// a failure the controller's answers are zeros, not values.
int readByteKept(const VarRow &row, const Place &place, int keep)
{
    // The failure check comes after the read, so a read that itself fails keeps the old value too.
    const int value = ReadByte(RowAddress(row, place));
    return LinkFailed() ? keep : value;
}

const VarRow &var(int entry)
{
    return IrrigationVariable(entry);
}

// The command row is marked Global, hence the default place. Callers write it after all valve
// writes, so the controller takes up the run states only once they are complete.
void writeCommand()
{
    WriteByte(RowAddress(IrrigationCommandRow, Place()), 1);
}

// The run state reads of a valve whose program is known.
void readRunState(int valve, const Place &place, int program)
{
    // For a switched-off valve nothing is read and the old status bytes stay. Phase and minutes
    // left are read only while a run state is set, and the light sum only for a ready valve under
    // program 4, exactly what IrrigationStatusText shows.
    UnitRecord &r = IrrigationRecord(valve);
    if (program == 0)
        return;
    ReadRow(var(IrrRunState), place, r);
    ReadRow(var(IrrDaysSinceWatering), place, r);
    if (int(r.at(IrrRunState)) != 0) {
        ReadRow(var(IrrPhase), place, r);
        ReadRow(var(IrrRemainingMinutes), place, r);
    } else if (program == 4) {
        ReadRow(var(IrrLightSumReached), place, r);
    }
}

// Program, run state and phase of a valve into its page copy and the
// controller.
void writeState(int valve, const Place &place, int program, int runState, int phase)
{
    // The kept program is updated too, so the header's status follows the program just written.
    // Program, run state and phase are written in that order.
    UnitRecord &r = IrrigationRecord(valve);
    IrrigationKept(valve).loadedProgram = program;
    r.at(IrrProgram) = program;
    r.at(IrrRunState) = runState;
    r.at(IrrPhase) = phase;
    for (int entry : {IrrProgram, IrrRunState, IrrPhase})
        WriteRow(var(entry), place, r);
}

bool wateringPhase(int phase)
{
    // 'G' and 'L' are the phases IrrigationStatusText shows as "Gießt".
    return phase == 'G' || phase == 'L';
}

} // namespace

void ReadValveState(int valve)
{
    const std::optional<Place> place = IrrigationPlace(valve);
    if (!place)
        return;
    IrrigationKeep &kept = IrrigationKept(valve);
    // The program is read first, because it decides which status bytes readRunState fetches.
    kept.loadedProgram = readByteKept(var(IrrProgram), *place, kept.loadedProgram);
    readRunState(valve, *place, kept.loadedProgram);
}

// Unlike ReadValveState, reads all five status bytes whatever the program is.
void ReadValveStatusBytes(int valve)
{
    const std::optional<Place> place = IrrigationPlace(valve);
    if (!place)
        return;
    IrrigationKeep &kept = IrrigationKept(valve);
    kept.loadedProgram = readByteKept(var(IrrProgram), *place, kept.loadedProgram);
    UnitRecord &r = IrrigationRecord(valve);
    for (int entry : {IrrRunState, IrrPhase, IrrRemainingMinutes, IrrLightSumReached, IrrDaysSinceWatering})
        ReadRow(var(entry), *place, r);
}

bool RefreshForManualStart(const std::function<bool(int)> &changed, const std::function<bool(int)> &loaded)
{
    const int n = valveTotal();
    TransferLog(QStringLiteral("Bewässerungszeiten laden"), true);
    // Ten steps per valve, covering six settings rows plus up to four status reads.
    BeginTransfer(ControllerAddress, 10 * n, QStringLiteral("Bewässerungszeiten laden..."));
    if (!LinkFailed()) {
        static constexpr int Settings[] = {IrrProgram,   IrrFillTime,    IrrWateringTime,
                                           IrrPauseTime, IrrRepetitions, IrrFertiliser};
        for (int v = 1; v <= n; ++v) {
            const std::optional<Place> place = IrrigationPlace(v);
            if (!place)
                continue;
            UnitRecord &r = IrrigationRecord(v);
            // Three cases: an unchanged valve is read, a changed and loaded valve is written, and
            // a changed valve never loaded is neither written nor read, so its edit stays in the
            // page.
            if (!changed(v)) {
                for (int entry : Settings)
                    ReadRow(var(entry), *place, r);
            } else if (loaded(v)) {
                for (int entry : Settings)
                    WriteRow(var(entry), *place, r);
            }
            IrrigationKeep &kept = IrrigationKept(v);
            // Kept besides the page copy, so taken only while the link holds.
            if ((!changed(v) || loaded(v)) && !LinkFailed())
                kept.loadedProgram = int(r.at(IrrProgram));
            // The run state is read using the kept program, so a never-loaded valve's unsent
            // program edit does not choose the reads.
            readRunState(v, *place, kept.loadedProgram);
        }
    }
    return EndTransferReported();
}

bool StartIrrigation(const QList<int> &valves)
{
    // An empty list opens no transfer and counts as success.
    if (valves.isEmpty())
        return true;
    TransferLog(QStringLiteral("Bewässerung einschalten"), true);
    // One run-state write per valve plus the command byte.
    BeginTransfer(ControllerAddress, int(valves.size()) + 1, QStringLiteral("Bewässerung einschalten..."));
    if (!LinkFailed()) {
        for (int v : valves) {
            const std::optional<Place> place = IrrigationPlace(v);
            if (!place)
                continue;
            UnitRecord &r = IrrigationRecord(v);
            // For example, 3 repetitions give run state 4, the same repetitions + 1 runs that
            // EstimatedMinutes counts.
            r.at(IrrRunState) = ClampedRepetitions(r.at(IrrRepetitions)) + 1;
            WriteRow(var(IrrRunState), *place, r);
        }
        writeCommand();
    }
    return EndTransferReported();
}

bool ReadRestoreData(bool *watering)
{
    *watering = false;
    const int n = valveTotal();
    TransferLog(QStringLiteral("Daten für Wiederherstellung laden"), true);
    BeginTransfer(ControllerAddress, 3 * n, QStringLiteral("Daten für Wiederherstellung laden..."));
    // A 1-based buffer with index 0 unused. It is copied into the kept data only after the
    // transfer succeeded, so a failure leaves the previously saved values.
    std::vector<IrrigationKeep> read(size_t(n) + 1);
    if (!LinkFailed()) {
        for (int v = 1; v <= n; ++v) {
            const std::optional<Place> place = IrrigationPlace(v);
            if (!place)
                continue;
            read[size_t(v)].savedProgram = quint8(ReadByte(RowAddress(var(IrrProgram), *place)));
            read[size_t(v)].savedRunState = quint8(ReadByte(RowAddress(var(IrrRunState), *place)));
            read[size_t(v)].savedPhase = quint8(ReadByte(RowAddress(var(IrrPhase), *place)));
        }
    }
    if (!EndTransferReported())
        return false;
    // Absent valves get zeros from the buffer, which ResumeIrrigation never writes because it
    // skips them.
    for (int v = 1; v <= n; ++v) {
        IrrigationKeep &kept = IrrigationKept(v);
        kept.savedProgram = read[size_t(v)].savedProgram;
        kept.savedRunState = read[size_t(v)].savedRunState;
        kept.savedPhase = read[size_t(v)].savedPhase;
        if (IrrigationPlace(v) && wateringPhase(kept.savedPhase))
            *watering = true;
    }
    return true;
}

bool InterruptIrrigation(bool finishRunning)
{
    const int n = valveTotal();
    TransferLog(QStringLiteral("Bewässerung unterbrechen"), true);
    // Three writes per valve plus the command byte.
    BeginTransfer(ControllerAddress, 3 * n + 1, QStringLiteral("Bewässerung unterbrechen..."));
    if (!LinkFailed()) {
        // From the first write on, the kept programs are the only way back.
        IrrigationInterrupted = true;
        for (int v = 1; v <= n; ++v) {
            const std::optional<Place> place = IrrigationPlace(v);
            if (!place)
                continue;
            UnitRecord &r = IrrigationRecord(v);
            IrrigationKeep &kept = IrrigationKept(v);
            // With finishRunning, a watering valve keeps its program and phase and gets only run
            // state 1. Its saved values stay available for resuming.
            if (finishRunning && kept.savedRunState != 0 && wateringPhase(kept.savedPhase)) {
                r.at(IrrRunState) = 1; // one run left; the program stays
                WriteRow(var(IrrRunState), *place, r);
                continue;
            }
            writeState(v, *place, 0, 0, 0);
        }
        writeCommand();
    }
    return EndTransferReported();
}

bool ResumeIrrigation()
{
    const int n = valveTotal();
    TransferLog(QStringLiteral("Bewässerung wieder aufnehmen"), true);
    BeginTransfer(ControllerAddress, 3 * n + 1, QStringLiteral("Bewässerung wieder aufnehmen..."));
    if (!LinkFailed()) {
        for (int v = 1; v <= n; ++v) {
            const std::optional<Place> place = IrrigationPlace(v);
            if (!place)
                continue;
            // The page shows what the controller gets back.
            const IrrigationKeep &kept = IrrigationKept(v);
            // Writes back exactly what ReadRestoreData saved, including run state and phase.
            writeState(v, *place, kept.savedProgram, kept.savedRunState, kept.savedPhase);
        }
        writeCommand();
    }
    if (!EndTransferReported())
        return false;
    // Cleared only after every write succeeded, so after a failure the window still offers
    // "Weitermachen".
    IrrigationInterrupted = false;
    return true;
}

bool ResetIrrigationValve(int valve)
{
    TransferLog(QStringLiteral("Bewässerung zurücksetzen"), true);
    BeginTransfer(ControllerAddress, 3, QStringLiteral("Bewässerung zurücksetzen"));
    if (!LinkFailed()) {
        // An absent valve gets no writes, yet the command byte is still written.
        if (const std::optional<Place> place = IrrigationPlace(valve)) {
            UnitRecord &r = IrrigationRecord(valve);
            r.at(IrrRunState) = 0;
            r.at(IrrPhase) = 0;
            WriteRow(var(IrrRunState), *place, r);
            WriteRow(var(IrrPhase), *place, r);
        }
        writeCommand();
    }
    return EndTransferReported();
}

bool ReadIrrigationStatus()
{
    const int n = valveTotal();
    TransferLog(QStringLiteral("Informationen Bewässerung laden"), true);
    // Five reads per valve plus one, the most ReadValveState can do.
    BeginTransfer(ControllerAddress, 5 * n + 1, QStringLiteral("Informationen Bewässerung laden..."));
    if (!LinkFailed()) {
        for (int v = 1; v <= n; ++v)
            ReadValveState(v);
    }
    return EndTransferReported();
}
