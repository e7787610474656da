#pragma once

#include "pages/FieldTable.h"

#include <QString>
#include <QStringList>

#include <span>

// The ring lines as data: the heating circuits that carry the boilers' water
// to the houses, each with its circulation pump, maybe a mixing valve, and
// supply and return sensors. A ring line's variables lie in the block of its
// number (ring line r: r x HouseBlockPages x 256 + entry); the pump overrun
// and the two daily exercise switches (bits of PlantFlags) are one for the
// whole plant.

enum RingGroup { RingleitungenGroup, MischerPumpenGroup };

// In load order; the transfer writes the settings rows in the same order.
std::span<const PageRow> RingRows();

// "aus", "bei Start 10 Minuten ein", "bei 100% Mischerstellung ein",
// "bei Heizbetrieb ein": the code is the index.
QStringList PumpModes();

// The configuration of ring line r (1..RingLineCount).
bool RingExists(int ring);
bool RingHasSupplySensor(int ring);
bool RingHasReturnSensor(int ring);
bool RingHasMixer(int ring);
// The ring lines the windows show: the configuration's, at most four.
int RingLineUnits();
QString RingName(int ring);
QString RingOwnName(int ring);
void SetRingOwnName(int ring, const QString &name);

// What ring line r supplies: per house, in house order, one line for each
// of its circuits on this ring ("Haus 1 Heizung", " Oberheizung",
// " Bodenheizung"), then every ring line fed by it.
QStringList RingConsumers(int ring);

// The status lines of a loaded ring line (all empty when it does not exist):
// set temperature, supply, return and mixer.
struct RingStatusLines
{
    QString set, supply, ret, mixer;
};
RingStatusLines RingStatus(int ring);
