#pragma once

#include "pages/FieldRules.h"
#include "pages/FieldTable.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

// The boilers as data. The controller keeps each boiler variable as an array
// of up to four boilers (boiler k at entry value + (k - 1) x width,
// Place::array(k)); the optimisation start, the heating system's values and
// the protective switches of PlantFlags are one for the whole plant and
// live in the plant record.

enum BoilerGroup { KesselTemperaturenGroup, KesselEinstellungenGroup, KesselSchutzfunktionenGroup };

// The boiler table in load order; the transfer writes its settings rows in
// the same order. The stage powers are bytes of tens of kW on controllers
// before version 50, words of kW from then on.
std::vector<PageRow> BoilerRows(int controllerVersion);

// Entries the window and its status lines name.
enum BoilerEntry {
    BoilerSupplyTemp = 396,
    BoilerReturnTemp = 397,
    BoilerProgram = 398,
    BoilerOutsideLimit = 399,
    BoilerSetTemp = 426,
    BoilerStage = 427,
    HeatingSystemFault = 431,
    HeatingSystemActual = 432,
    OptimisationStart = 433,
    HeatingSystemSet = 434,
    ShutoffValvePosition = 435,
    ShutoffValveRunTime = 436,
    BoilerSupplyFault = 466,
    BoilerReturnFault = 467,
};

// The outside limit -30 °C means "switch on with the heating".
constexpr double HeatingOutsideLimit = -30;
inline const QString HeatingOutsideWord = QStringLiteral("Heiztemp.");

// ---- Configuration of boiler k (1..BoilerCount) ------------------------------

char BoilerType(int boiler); // 0 none, 'F', 'N', 'O'
bool BoilerHasSupplySensor(int boiler);
bool BoilerHasReturnSensor(int boiler);
bool BoilerHasLimits(int boiler);
bool BoilerHasStage2(int boiler);
bool BoilerHasStage3(int boiler);
bool BoilerHasShutoffValve(int boiler);
bool BoilerHasMixingPump(int boiler);
// The boilers the windows show: the configuration's, at most four.
int BoilerUnits();
QString BoilerName(int boiler);
QString BoilerOwnName(int boiler);
void SetBoilerOwnName(int boiler, const QString &name);

// The programs a boiler of this type offers; the code is the index.
QStringList BoilerPrograms(char boilerType);

// ---- Fields by configuration and program --------------------------------------

// Whether boiler k has a field at all (its sensors, valve, pump, type and
// the controller's version): a field it lacks stays empty and disabled. The
// rules' unit is the boiler.
std::span<const FieldRule> BoilerPresenceRules();

// Whether the shown program (ComboBox1: index, text) lets a present field
// be edited.
std::span<const FieldRule> BoilerProgramRules();

// ---- Status lines ----------------------------------------------------------------

// The lines of a loaded boiler (all empty when it does not exist): set
// temperature, supply, return, stage, valve, heating system.
struct BoilerStatusLines
{
    QString set, supply, ret, stage, valve, heatingSystem;
};
BoilerStatusLines BoilerStatus(int boiler);
