#pragma once

// Five settings changed straight in the demo controller's memory, "by other
// means" than the program: one each in the house, storm ventilation, time
// program, ring line (a bit of the plant's switch byte) and areas windows,
// in the menu's order. Header only: it needs the plant's tables.

#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "pages/plant/PlantData.h"
#include "support/Addresses.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <vector>

// Where, and what the comparison must name.
struct SettingsChange
{
    const char *window;
    QString unit;
    int entry;
    int plus;
    int address; // worked out from the address table alone
    char width;  // 'B', 'W'; 'F' toggles bit `bit` of a flag byte
    int bit;     // -1 but for 'F'
};

inline std::vector<SettingsChange> FiveSettingsChanges()
{
    return {
            {"Häuser", ControllerConfig.UnitName(1), 64, 0, BlockEntry(1, 64), 'W', -1},
            {"Sturmablüftung", QStringLiteral("Alle Abteilungen"), 195, 0, BlockEntry(0, 195), 'W', -1},
            {"Zeitprogramme", QStringLiteral("Zeitprogramme"), 116, 3, BlockEntry(0, 116) + 3, 'B', -1},
            {"Ringleitungen", QStringLiteral("Alle Ringleitungen"), PlantFlagsEntry, 0, GlobalEntry(PlantFlagsEntry),
             'F', VarAddress(MixerDailyBit)},
            {"Flächen + Laufzeiten", ControllerConfig.UnitName(2), 80, 0, BlockEntry(2, 80), 'W', -1},
    };
}

// What a change makes of the value the controller holds (a word or a byte).
inline int ChangedValue(const SettingsChange &c, int held)
{
    switch (c.width) {
    case 'W': return quint16(held + 7);
    case 'B': return (held + 1) % 96;
    default: return held ^ (1 << c.bit);
    }
}

// The change made in the demo controller's memory.
inline void ApplySettingsChange(const SettingsChange &c)
{
    MemoryImage &image = *ControllerImage;
    if (c.width == 'W')
        image.setWord(c.address, quint16(ChangedValue(c, image.word(c.address))));
    else
        image.setByte(c.address, quint8(ChangedValue(c, image.byte(c.address))));
}

// A backup's JSON with one value beyond its field's range: the floor area of
// the first house in "Flächen + Laufzeiten" (entry 119) made 7F FF, 32767 m².
inline void PutAreaOutOfRange(QJsonObject &root)
{
    QJsonArray entries = root[QStringLiteral("entries")].toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QJsonObject e = entries[i].toObject();
        if (e[QStringLiteral("window")] == QStringLiteral("Flächen + Laufzeiten") && e[QStringLiteral("entry")] == 119
            && e[QStringLiteral("unit")] == ControllerConfig.UnitName(1)) {
            e[QStringLiteral("raw")] = QStringLiteral("7F FF");
            entries[i] = e;
        }
    }
    root[QStringLiteral("entries")] = entries;
}
