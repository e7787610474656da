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

bool THausForm1::CheckPlausibility(int unit)
{
    const int h = unit + 1;
    QComboBox *programs = combo(QStringLiteral("ComboBox1"));
    const bool hasProgram = present(programs);
    const int p = hasProgram ? programs->currentIndex() : 0;
    const QString t = hasProgram ? programs->currentText() : QString();
    const int hi = FunctionBlock(Heizung, h);
    const int ti = FunctionBlock(Oberheizung, h);
    const int vi = FunctionBlock(Lueftung, h);
    const int si = FunctionBlock(Seitenlueftung, h);
    const int li = FunctionBlock(Belichtung, h);
    const int di = FunctionBlock(Verdunklung, h);
    auto value = [](int entry, int slot) { return HouseRecord(slot).at(entry); };

    // 1 to 4: programs the house cannot run.
    const struct
    {
        const char16_t *family;
        bool impossible;
        const char16_t *message;
    } programChecks[] = {
        {u"Eriken", !HouseHas(VentilationLinkRow, h), u"Eriken-Programm nicht möglich"},
        {u"Azaleen", !HouseHas(VentilationLinkRow, h), u"Azaleen-Programm nicht möglich"},
        {u"Frostfrei",
         (HouseHas(HeatingLinkRow, h) && !HouseHas(HeatingReturnSensorRow, h))
                 || (HouseHas(TopHeatingLinkRow, h) && !HouseHas(TopHeatingReturnSensorRow, h)),
         u"Frostfrei-Programm nicht möglich"},
        {u"dAT", value(ExpectedValid, 0) == 0, u"dAT-Programm nicht möglich"},
    };
    for (const auto &check : programChecks) {
        if (t.contains(QString::fromUtf16(check.family)) && check.impossible) {
            ShowMessage(MessageKind::Error, QString::fromUtf16(check.message));
            programs->setCurrentIndex(1);
            HouseRecord(hi).at(HeatingProgram) = 1;
            focusField(QStringLiteral("ComboBox1"));
            InputError = true;
            return false;
        }
    }

    // 5: a dAT program needs 5 °C between the lower limit and the set points.
    if (t.contains(u"dAT") && hi != 0) {
        double m = std::max(value(HeatingDay, hi), value(HeatingNight, hi));
        if (ti != 0)
            m = std::max({m, value(TopHeatingDay, ti), value(TopHeatingNight, ti)});
        const struct
        {
            bool applies;
            double minimum;
            const char *fields[3];
        } spreads[] = {
            {true, value(HeatingMinimum, hi), {"Edit1", "Edit2", "Edit3"}},
            {ti != 0, ti != 0 ? value(TopHeatingMinimum, ti) : 0.0, {"Edit10", "Edit11", "Edit12"}},
        };
        for (const auto &spread : spreads) {
            if (!spread.applies || m - spread.minimum >= 5)
                continue;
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
        {u"Eriken", hi, HeatingDay, HeatingNight, 0.18},
        {u"Azaleen", vi, VentDay, VentNight, 0.36},
    };
    for (const auto &check : dehumidifyChecks) {
        const double d = hi != 0 ? value(HeatingDehumidify, hi) : 0.0;
        if (!t.contains(QString::fromUtf16(check.family)) || hi == 0 || check.slot == 0 || d == 0)
            continue;
        double lowest = value(check.dayEntry, check.slot);
        if (value(check.nightEntry, check.slot) != 0)
            lowest = std::min(lowest, value(check.nightEntry, check.slot));
        const double x = (lowest - value(HeatingMinimum, hi)) / check.factor;
        if (d <= x)
            continue;
        Frame()->BringToFront(this);
        const MessageAnswer answer =
                ShowMessage(MessageKind::Question,
                            QStringLiteral("Heizen und Lüften gleichzeitig möglich\nEntfeuchtung korrigieren ?"),
                            MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Cancel) {
            focusField(QStringLiteral("Edit4"));
            InputError = true;
            return false;
        }
        if (answer == MessageAnswer::Yes) {
            // A correction below zero does not fit the byte: it becomes 0.
            const int corrected = std::max(0, int(std::trunc(x)));
            HouseRecord(hi).at(HeatingDehumidify) = corrected;
            edit(QStringLiteral("Edit4"))->setText(QString::number(corrected));
        }
    }

    // 8: lighting and darkening at the same time, walked minute by minute
    // over two days.
    if (li != 0 && di != 0 && value(LightingMode, li) != 0) {
        const int lightStart1 = int(value(LightingStart1, li)), lightEnd1 = int(value(LightingEnd1, li));
        const int lightStart2 = int(value(LightingStart2, li)), lightEnd2 = int(value(LightingEnd2, li));
        const int darkStart = int(value(DarkeningStart, di)), darkEnd = int(value(DarkeningEnd, di));
        bool light = false;
        bool dark = false;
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
            if (!(light && dark))
                continue;
            Frame()->BringToFront(this);
            if (ShowMessage(MessageKind::Warning,
                            QStringLiteral("Belichtung und Verdunklung gleichzeitig aktiv!\n") + UnitName(unit),
                            MessageButtons::OkIgnore)
                == MessageAnswer::Ok) {
                focusField(QStringLiteral("Edit57"));
                InputError = true;
                return false;
            }
            break;
        }
    }

    // 9: pairs of limits in the wrong order mark both fields; the checks go on.
    auto pair = [this](bool failed, const char *first, const char *second) {
        if (failed)
            MarkPairError(field(QLatin1String(first)), field(QLatin1String(second)));
    };
    const bool plainProgram = p != 0 && !t.contains(u"Vermehrung");
    if (hi != 0) {
        const double day = value(HeatingDay, hi), night = value(HeatingNight, hi), min = value(HeatingMinimum, hi);
        pair(day < min, "Edit1", "Edit3");
        pair(night != 0 && night < min, "Edit2", "Edit3");
        pair(min < value(AlarmUnderTemperature, h), "Edit3", "Edit77");
    }
    if (ti != 0) {
        const double day = value(TopHeatingDay, ti), night = value(TopHeatingNight, ti), min = value(TopHeatingMinimum, ti);
        pair(day != 0 && day < min, "Edit10", "Edit12");
        pair(night != 0 && night < min, "Edit11", "Edit12");
    }
    if (vi != 0 && plainProgram) {
        const double ventDay = value(VentDay, vi), ventNight = value(VentNight, vi);
        if (hi != 0) {
            pair(value(HeatingDay, hi) > ventDay, "Edit1", "Edit21");
            pair(value(HeatingNight, hi) != 0 && ventNight != 0 && value(HeatingNight, hi) > ventNight, "Edit2", "Edit22");
        }
        if (ti != 0) {
            pair(value(TopHeatingDay, ti) > ventDay, "Edit10", "Edit21");
            pair(value(TopHeatingNight, ti) != 0 && ventNight != 0 && value(TopHeatingNight, ti) > ventNight, "Edit11", "Edit22");
        }
    }
    if (si != 0 && plainProgram) {
        const double side = value(SideVentTemperature, si);
        if (hi != 0) {
            pair(value(HeatingDay, hi) > side, "Edit1", "Edit33");
            pair(value(HeatingNight, hi) > side, "Edit2", "Edit33");
        }
        if (ti != 0) {
            pair(value(TopHeatingDay, ti) > side, "Edit10", "Edit33");
            pair(value(TopHeatingNight, ti) > side, "Edit11", "Edit33");
        }
    }
    if (HouseHas(RoomSensorRow, h)) {
        const double over = value(AlarmOverTemperature, h) - 5;
        pair(over < value(AlarmUnderTemperature, h), "Edit78", "Edit77");
        if (HouseHas(TopSensorRow, h))
            pair(over < value(AlarmUnderTop, h), "Edit78", "Edit79");
        if (HouseHas(FloorSensorRow, h))
            pair(over < value(AlarmUnderFloor, h), "Edit78", "Edit80");
    }
    if (HouseHas(HumidityControlRow, h)) {
        pair(value(HumidityMaxDay, h) != 0 && value(HumidityMinDay, h) > value(HumidityMaxDay, h) - 10, "Edit86", "Edit92");
        pair(value(HumidityMaxNight, h) != 0 && value(HumidityMinNight, h) > value(HumidityMaxNight, h) - 10, "Edit87", "Edit93");
    }
    return true;
}
