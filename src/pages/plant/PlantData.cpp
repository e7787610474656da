#include "pages/plant/PlantData.h"

#include "common/EditUnit.h"
#include "pages/Records.h"

quint8 PlantFlagMask(std::initializer_list<int> bitEntries)
{
    quint8 mask = 0;
    for (int entry : bitEntries) {
        const int bit = RowBit(PlantFlag(entry));
        if (bit >= 0)
            mask = quint8(mask | 1u << bit);
    }
    return mask;
}

quint8 PlantFlagsCopy()
{
    return quint8(PlantRecord().at(PlantFlagsEntry));
}

void KeepOtherPlantFlags(quint8 before, quint8 ownMask)
{
    const quint8 read = PlantFlagsCopy();
    PlantRecord().at(PlantFlagsEntry) = quint8((read & ownMask) | (before & ~ownMask));
}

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
    return what + u' ' + QString::number(Percent(position, runTime)) + QStringLiteral(" %  ");
}
