/*
 * Formats the plant windows' status lines, each ending in two spaces so that lines placed one
 * after another stay apart. A faulty sensor's line shows a fault text instead of its value.
 */
#include "pages/plant/PlantData.h"

#include "common/EditUnit.h"
#include "pages/Records.h"

QString SetTemperatureLine(double value)
{
    return QStringLiteral("Solltemp. ") + FormatReal(value, 1) + QStringLiteral(" °C  ");
}

QString SupplyLine(bool faulty, double value)
{
    if (faulty)
        return QStringLiteral("Vorl.Fühler defekt  ");
    return QStringLiteral("Vorlauf ") + FormatReal(value, 1) + QStringLiteral(" °C  ");
}

QString ReturnLine(bool faulty, double value)
{
    if (faulty)
        return QStringLiteral("Rückl.Fühler defekt  ");
    return QStringLiteral("Rücklauf ") + FormatReal(value, 1) + QStringLiteral(" °C  ");
}

QString PositionLine(const QString &what, int position, int runTime)
{
    // The prefix, then Percent of position and run time as a whole number.
    return what + u' ' + QString::number(Percent(position, runTime)) + QStringLiteral(" %  ");
}
