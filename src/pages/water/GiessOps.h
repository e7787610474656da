#pragma once

#include <QList>

#include <functional>

// The irrigation operations: they read the run states of the valves, start
// valves by hand, interrupt and resume all irrigation, reset one valve. Each
// is one transfer (or two) of its own with its log line and progress text;
// a link failure is reported (ReportLinkError) and gives false. Reads after
// a failure change no page copy. Operations that change run states end by
// writing 1 to the irrigation command byte.

// "Jetzt gießen", before the dialog: for every valve, a changed one's
// program, fill, watering and pause times, repetitions and fertilisers are
// written (only when the valve was loaded from this controller: an edit of
// a valve never loaded is neither written nor overwritten), the others'
// read; then its run state as the status list reads it.
bool RefreshForManualStart(const std::function<bool(int valve)> &changed,
                           const std::function<bool(int valve)> &loaded);

// "Gießen": each valve's run state becomes its repetitions + 1 (repetitions
// taken within 0..9), in the page and the controller. Nothing for an empty list.
bool StartIrrigation(const QList<int> &valves);

// "Unterbrechen", first transfer: program, run state and phase of every
// valve, kept for "Weitermachen" (only when all were read). `watering` tells
// whether a valve waters right now (phase "G" or "L").
bool ReadRestoreData(bool *watering);
// Second transfer: every valve switched off (program, run state and phase
// 0), except, with `finishRunning`, the watering ones, which get one last
// run. IrrigationInterrupted is set as soon as the writing begins, so
// "Weitermachen" can bring the kept programs back even when the link fails
// on the way.
bool InterruptIrrigation(bool finishRunning);
// "Weitermachen": program, run state and phase of every valve as they were
// kept. IrrigationInterrupted is cleared only when all were written.
bool ResumeIrrigation();

// "Zurücksetzen": run state and phase of one valve to 0.
bool ResetIrrigationValve(int valve);

// "Status anzeigen": every valve's program and run state.
bool ReadIrrigationStatus();
// The same reads for one valve inside an open transfer.
void ReadValveState(int valve);
// The refresh of the shown valve inside an open transfer: its program and
// all five status bytes.
void ReadValveStatusBytes(int valve);
