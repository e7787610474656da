#pragma once

#include "pages/VarTable.h"

#include <QHash>
#include <QString>
#include <QStringList>

// What a house is doing, as the house window's status lines say it:
// temperatures with their sensor faults, the temperature sum and heating
// energy, set point, state, flow, return and mixer of each heating circuit,
// vent and screen positions with the reason for special vent states,
// humidity, and the lamps. Every text comes from the house record and ends
// with two blanks where the window shows another beside it.

// The status lines of house h by component name ("StaticText1" …), each
// empty where its condition does not hold or the house is not loaded. The
// curve's texts (StaticText4 … 6, 9, 28 … 31) are the day curve's business.
// The heating energy and the humidity follow HeatUnit and HumidityUnit.
QHash<QString, QString> HouseStatusTexts(int house, bool loaded);

// The status lines of each group of the house window, in their order:
// component name and what a screen reader calls the line.
struct HouseStatusLine
{
    const char *name;
    const char16_t *caption;
};
struct HouseStatusGroup
{
    int group; // a HouseGroup
    QList<HouseStatusLine> lines;
};
const QList<HouseStatusGroup> &HouseStatusLayout();
