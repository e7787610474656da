// The plausibility checks of the house window: program choices the house
// cannot run, a dAT program without enough temperature spread,
// dehumidification that would heat and ventilate at once, lighting and
// darkening at the same time, and pairs of limits in the wrong order.
#include "pages/houses/HausUnit1.h"

#include "common/EditUnit.h"
#include "common/MessageService.h"
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "pages/Records.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

// The blocks of the shown house's functions (0 where it lacks one) and the
// program chosen, as every check needs them.
struct THausForm1::HouseBlocks
{
    // The zero-based index of the shown unit, which UnitName takes for the lighting warning; house
    // is unit + 1, the number HouseHas and the house's own values take.
    int unit;
    int house;
    QString program; // the chosen program's name ("" without a program list)
    // The combo's current index, or 0 without a program list; markLimitPairs treats 0 as no plain
    // program, so the ventilation comparisons are then skipped.
    int programIndex;
    int hi, ti, vi, si, li, di; // heating, top heating, vents, side vents, lighting, darkening

    // Reads one entry from the record of the given slot. Callers pass a function's block, the
    // house number for the house's own values, or 0 for ExpectedValid, which is read as a global
    // value.
    static double value(int entry, int slot) { return HouseRecord(slot).at(entry); }
};

// Gathers the house's blocks once, then runs the four stopping checks in order. The || chain stops
// at the first one that refuses, so no later check runs after that. The limit pairs are marked
// only when all four pass, and that marking never refuses the transfer.
bool THausForm1::CheckPlausibility(int unit)
{
    const int h = unit + 1;
    QComboBox *programs = combo(QStringLiteral("ComboBox1"));
    // Without a program combo for this house the program stays empty, and no family name is found
    // in an empty string, so the program, dAT and dehumidification checks all pass without effect.
    const bool hasProgram = present(programs);
    const HouseBlocks b{
            .unit = unit,
            .house = h,
            .program = hasProgram ? programs->currentText() : QString(),
            .programIndex = hasProgram ? programs->currentIndex() : 0,
            .hi = FunctionBlock(Heizung, h),
            .ti = FunctionBlock(Oberheizung, h),
            .vi = FunctionBlock(Lueftung, h),
            .si = FunctionBlock(Seitenlueftung, h),
            .li = FunctionBlock(Belichtung, h),
            .di = FunctionBlock(Verdunklung, h),
    };
    if (!checkProgramPossible(b) || !checkDatSpread(b) || !checkDehumidification(b)
        || !checkLightingAndDarkening(b))
        return false;
    markLimitPairs(b);
    return true;
}

// Each family name is matched as a substring of the chosen program, so "dAT" covers both dAT
// programs and "Frostfrei" matches "Heizung Frostfrei". Frostfrei is impossible when a linked
// heating or top heating lacks its return sensor, dAT when the global ExpectedValid value is 0.
bool THausForm1::checkProgramPossible(const HouseBlocks &b)
{
    // 1 to 4: programs the house cannot run.
    const struct
    {
        const char16_t *family;
        bool impossible;
        const char16_t *message;
    } programChecks[] = {
        {u"Eriken", !HouseHas(VentilationLinkRow, b.house), u"Eriken-Programm nicht möglich"},
        {u"Azaleen", !HouseHas(VentilationLinkRow, b.house), u"Azaleen-Programm nicht möglich"},
        {u"Frostfrei",
         (HouseHas(HeatingLinkRow, b.house) && !HouseHas(HeatingReturnSensorRow, b.house))
                 || (HouseHas(TopHeatingLinkRow, b.house) && !HouseHas(TopHeatingReturnSensorRow, b.house)),
         u"Frostfrei-Programm nicht möglich"},
        {u"dAT", b.value(ExpectedValid, 0) == 0, u"dAT-Programm nicht möglich"},
    };
    QComboBox *programs = combo(QStringLiteral("ComboBox1"));
    for (const auto &check : programChecks) {
        if (b.program.contains(QString::fromUtf16(check.family)) && check.impossible) {
            ShowMessage(MessageKind::Error, QString::fromUtf16(check.message));
            // Only the first matching check reports. The combo and the heating record's program
            // byte are both set to index 1, so the shown choice and the record agree before focus
            // returns to the program field.
            programs->setCurrentIndex(1);
            HouseRecord(b.hi).at(HeatingProgram) = 1;
            focusField(QStringLiteral("ComboBox1"));
            InputError = true;
            return false;
        }
    }
    return true;
}

bool THausForm1::checkDatSpread(const HouseBlocks &b)
{
    // 5: a dAT program needs 5 °C between the lower limit and the set points.
    if (b.program.contains(u"dAT") && b.hi != 0) {
        // m is the highest set point of the heating and, where present, the top heating. Each
        // present minimum must lie at least 5 below it: heating day 18, night 16 and minimum 14
        // give m = 18 and a spread of 4, which fails.
        double m = std::max(b.value(HeatingDay, b.hi), b.value(HeatingNight, b.hi));
        if (b.ti != 0)
            m = std::max({m, b.value(TopHeatingDay, b.ti), b.value(TopHeatingNight, b.ti)});
        const struct
        {
            bool applies;
            double minimum;
            const char *fields[3];
        } spreads[] = {
            {true, b.value(HeatingMinimum, b.hi), {"Edit1", "Edit2", "Edit3"}},
            {b.ti != 0, b.ti != 0 ? b.value(TopHeatingMinimum, b.ti) : 0.0, {"Edit10", "Edit11", "Edit12"}},
        };
        for (const auto &spread : spreads) {
            if (!spread.applies || m - spread.minimum >= 5)
                continue;
            // Ok colours the day, night and minimum fields of that function, focuses the minimum
            // and stops. Ignore accepts this spread and goes on to the next entry.
            if (ShowMessage(MessageKind::Error, QStringLiteral("dAT-Programm nicht korrekt eingestellt"),
                            MessageButtons::OkIgnore)
                == MessageAnswer::Ok) {
                for (const char *name : spread.fields)
                    SetFieldColor(field(QLatin1String(name)), ErrorColor);
                focusField(QLatin1String(spread.fields[2]));
                InputError = true;
                return false;
            }
        }
    }
    return true;
}

bool THausForm1::checkDehumidification(const HouseBlocks &b)
{
    // 6 and 7: dehumidification that would heat and ventilate at once. The
    // Azaleen check compares with the ventilation temperatures, which live
    // in the ventilation's slot.
    const struct
    {
        const char16_t *family;
        int slot;
        int dayEntry;
        int nightEntry;
        double factor;
    } dehumidifyChecks[] = {
        {u"Eriken", b.hi, HeatingDay, HeatingNight, 0.18},
        {u"Azaleen", b.vi, VentDay, VentNight, 0.36},
    };
    for (const auto &check : dehumidifyChecks) {
        // d is the heating's dehumidification value and lowest is the day temperature, or the
        // night one where that is set and lower. x = (lowest - heating minimum) / factor is the
        // largest d allowed: Eriken with day 20, night 18 and minimum 16 gives x = 2 / 0.18 ≈
        // 11.1, so d = 15 asks.
        const double d = b.hi != 0 ? b.value(HeatingDehumidify, b.hi) : 0.0;
        // Skipped unless the program is of this family, both the heating and the compared slot
        // exist, and dehumidification is on; d = 0 is shown as Aus.
        if (!b.program.contains(QString::fromUtf16(check.family)) || b.hi == 0 || check.slot == 0 || d == 0)
            continue;
        double lowest = b.value(check.dayEntry, check.slot);
        if (b.value(check.nightEntry, check.slot) != 0)
            lowest = std::min(lowest, b.value(check.nightEntry, check.slot));
        const double x = (lowest - b.value(HeatingMinimum, b.hi)) / check.factor;
        if (d <= x)
            continue;
        Frame()->BringToFront(this);
        const MessageAnswer answer =
                ShowMessage(MessageKind::Question,
                            QStringLiteral("Heizen und Lüften gleichzeitig möglich\nEntfeuchtung korrigieren ?"),
                            MessageButtons::YesNoCancel);
        // Cancel stops the transfer at the dehumidification field. No keeps the value and the
        // checks go on.
        if (answer == MessageAnswer::Cancel) {
            focusField(QStringLiteral("Edit4"));
            InputError = true;
            return false;
        }
        if (answer == MessageAnswer::Yes) {
            // A correction below zero does not fit the byte: it becomes 0.
            const int corrected = std::max(0, int(std::trunc(x)));
            // Yes writes x, truncated, to both the record and the field (11 in the example above),
            // then the loop continues.
            HouseRecord(b.hi).at(HeatingDehumidify) = corrected;
            edit(QStringLiteral("Edit4"))->setText(QString::number(corrected));
        }
    }
    return true;
}

bool THausForm1::checkLightingAndDarkening(const HouseBlocks &b)
{
    // 8: lighting and darkening at the same time, walked minute by minute
    // over two days.
    if (b.li != 0 && b.di != 0 && b.value(LightingMode, b.li) != 0) {
        // The times are compared with the minute counter c, which runs from 0 to 1439, so they are
        // taken as minutes of the day. A time that c never equals leaves its state unchanged.
        const int lightStart1 = int(b.value(LightingStart1, b.li)), lightEnd1 = int(b.value(LightingEnd1, b.li));
        const int lightStart2 = int(b.value(LightingStart2, b.li)), lightEnd2 = int(b.value(LightingEnd2, b.li));
        const int darkStart = int(b.value(DarkeningStart, b.di)), darkEnd = int(b.value(DarkeningEnd, b.di));
        bool light = false;
        bool dark = false;
        // Two days are walked so that a period over midnight is seen: lighting from 22:00 to 06:00
        // (1320 to 360) turns on in the first evening and is still on the next morning. Within one
        // minute an end is applied after its start, so a start equal to its end leaves the
        // lighting off.
        for (int i = 0; i < 2880; ++i) {
            const int c = i % 1440;
            if (c == lightStart1)
                light = true;
            if (c == lightEnd1)
                light = false;
            if (c == lightStart2)
                light = true;
            if (c == lightEnd2)
                light = false;
            if (c == darkStart)
                dark = true;
            if (c == darkEnd)
                dark = false;
            // At the first minute when both are on, Ok stops the transfer at the darkening start.
            // Ignore ends the walk, so the warning shows at most once.
            if (!(light && dark))
                continue;
            Frame()->BringToFront(this);
            if (ShowMessage(MessageKind::Warning,
                            QStringLiteral("Belichtung und Verdunklung gleichzeitig aktiv!\n") + UnitName(b.unit),
                            MessageButtons::OkIgnore)
                == MessageAnswer::Ok) {
                focusField(QStringLiteral("Edit57"));
                InputError = true;
                return false;
            }
            break;
        }
    }
    return true;
}

void THausForm1::markLimitPairs(const HouseBlocks &b)
{
    // 9: pairs of limits in the wrong order mark both fields; the checks go on.
    auto pair = [this](bool failed, const char *first, const char *second) {
        if (failed)
            MarkPairError(field(QLatin1String(first)), field(QLatin1String(second)));
    };
    // Ventilation and side ventilation temperatures are compared with the heating only for a
    // chosen program other than index 0 that is not a Vermehrung program.
    const bool plainProgram = b.programIndex != 0 && !b.program.contains(u"Vermehrung");
    if (b.hi != 0) {
        const double day = b.value(HeatingDay, b.hi), night = b.value(HeatingNight, b.hi), min = b.value(HeatingMinimum, b.hi);
        pair(day < min, "Edit1", "Edit3");
        // A night value of 0, shown as =Tag, is not compared. The heating minimum must also be at
        // least the house's under-temperature alarm.
        pair(night != 0 && night < min, "Edit2", "Edit3");
        pair(min < b.value(AlarmUnderTemperature, b.house), "Edit3", "Edit77");
    }
    if (b.ti != 0) {
        const double day = b.value(TopHeatingDay, b.ti), night = b.value(TopHeatingNight, b.ti), min = b.value(TopHeatingMinimum, b.ti);
        pair(day != 0 && day < min, "Edit10", "Edit12");
        pair(night != 0 && night < min, "Edit11", "Edit12");
    }
    if (b.vi != 0 && plainProgram) {
        const double ventDay = b.value(VentDay, b.vi), ventNight = b.value(VentNight, b.vi);
        if (b.hi != 0) {
            pair(b.value(HeatingDay, b.hi) > ventDay, "Edit1", "Edit21");
            pair(b.value(HeatingNight, b.hi) != 0 && ventNight != 0 && b.value(HeatingNight, b.hi) > ventNight, "Edit2", "Edit22");
        }
        if (b.ti != 0) {
            pair(b.value(TopHeatingDay, b.ti) > ventDay, "Edit10", "Edit21");
            pair(b.value(TopHeatingNight, b.ti) != 0 && ventNight != 0 && b.value(TopHeatingNight, b.ti) > ventNight, "Edit11", "Edit22");
        }
    }
    if (b.si != 0 && plainProgram) {
        const double side = b.value(SideVentTemperature, b.si);
        if (b.hi != 0) {
            pair(b.value(HeatingDay, b.hi) > side, "Edit1", "Edit33");
            pair(b.value(HeatingNight, b.hi) > side, "Edit2", "Edit33");
        }
        if (b.ti != 0) {
            pair(b.value(TopHeatingDay, b.ti) > side, "Edit10", "Edit33");
            pair(b.value(TopHeatingNight, b.ti) > side, "Edit11", "Edit33");
        }
    }
    if (HouseHas(RoomSensorRow, b.house)) {
        // The over-temperature alarm must stay 5 above each under-temperature alarm: over 30 and
        // under 26 give 25 < 26, so Edit78 and Edit77 are marked.
        const double over = b.value(AlarmOverTemperature, b.house) - 5;
        pair(over < b.value(AlarmUnderTemperature, b.house), "Edit78", "Edit77");
        if (HouseHas(TopSensorRow, b.house))
            pair(over < b.value(AlarmUnderTop, b.house), "Edit78", "Edit79");
        if (HouseHas(FloorSensorRow, b.house))
            pair(over < b.value(AlarmUnderFloor, b.house), "Edit78", "Edit80");
    }
    if (HouseHas(HumidityControlRow, b.house)) {
        // A maximum of 0, shown as Keine, is not compared. Otherwise the minimum must be at least
        // 10 below the maximum: maximum 80 with minimum 75 marks both fields.
        pair(b.value(HumidityMaxDay, b.house) != 0 && b.value(HumidityMinDay, b.house) > b.value(HumidityMaxDay, b.house) - 10, "Edit86", "Edit92");
        pair(b.value(HumidityMaxNight, b.house) != 0 && b.value(HumidityMinNight, b.house) > b.value(HumidityMaxNight, b.house) - 10, "Edit87", "Edit93");
    }
}
