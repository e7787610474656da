/*
 * Fills the misting manual start from the program-wide misting copies and passes the checked
 * valves to StartMisting.
 */
#include "pages/water/SpruehUnit2.h"

#include "controller/VarUnit.h"
#include "pages/water/SpruehData.h"
#include "pages/water/WaterRecords.h"

TSpruehForm2::TSpruehForm2(QWidget *parent)
    : ValveStartDialog(parent, "SpruehForm2", QStringLiteral("Sprühnebel Handstart"), QStringLiteral("Sprühen"),
                       "Spruehen", QStringLiteral("Markierte Ventile jetzt sprühen"))
{
}

void TSpruehForm2::FormShow()
{
    QList<Line> lines;
    for (int v = 1; v <= ControllerConfig.valveTotal(); ++v) {
        // A line can be checked only when this valve's stored spray duration is not 0; the loop
        // stays within 1..valveTotal(), where MistingRecord does not throw.
        const bool hasDuration = MistingRecord(v)[MistingVariable(MistDuration)] != 0;
        lines.append({ControllerConfig.ValveNames[size_t(v)], hasDuration, QColor()});
    }
    setLines(lines);
}

void TSpruehForm2::Start(const QList<int> &valves)
{
    StartMisting(valves);
}
