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
        {u"dAT", value(90, 0) == 0, u"dAT-Programm nicht möglich"},
    };
    for (const auto &check : programChecks) {
        if (t.contains(QString::fromUtf16(check.family)) && check.impossible) {
            ShowMessage(MessageKind::Error, QString::fromUtf16(check.message));
            programs->setCurrentIndex(1);
            HouseRecord(hi).at(63) = 1;
            focusField(QStringLiteral("ComboBox1"));
            InputError = true;
            return false;
        }
    }

    // 5: a dAT program needs 5 °C between the lower limit and the set points.
    if (t.contains(u"dAT") && hi != 0) {
        double m = std::max(value(64, hi), value(65, hi));
        if (ti != 0)
            m = std::max({m, value(99, ti), value(100, ti)});
        const struct
        {
            bool applies;
            double minimum;
            const char *fields[3];
        } spreads[] = {
            {true, value(66, hi), {"Edit1", "Edit2", "Edit3"}},
            {ti != 0, ti != 0 ? value(101, ti) : 0.0, {"Edit10", "Edit11", "Edit12"}},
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
        {u"Eriken", hi, 64, 65, 0.18},
        {u"Azaleen", vi, 147, 148, 0.36},
    };
    for (const auto &check : dehumidifyChecks) {
        const double d = hi != 0 ? value(68, hi) : 0.0;
        if (!t.contains(QString::fromUtf16(check.family)) || hi == 0 || check.slot == 0 || d == 0)
            continue;
        double lowest = value(check.dayEntry, check.slot);
        if (value(check.nightEntry, check.slot) != 0)
            lowest = std::min(lowest, value(check.nightEntry, check.slot));
        const double x = (lowest - value(66, hi)) / check.factor;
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
            HouseRecord(hi).at(68) = corrected;
            edit(QStringLiteral("Edit4"))->setText(QString::number(corrected));
        }
    }

    // 8: lighting and darkening at the same time, walked minute by minute
    // over two days.
    if (li != 0 && di != 0 && value(270, li) != 0) {
        const int lightStart1 = int(value(271, li)), lightEnd1 = int(value(272, li));
        const int lightStart2 = int(value(273, li)), lightEnd2 = int(value(274, li));
        const int darkStart = int(value(288, di)), darkEnd = int(value(289, di));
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
        const double day = value(64, hi), night = value(65, hi), min = value(66, hi);
        pair(day < min, "Edit1", "Edit3");
        pair(night != 0 && night < min, "Edit2", "Edit3");
        pair(min < value(48, h), "Edit3", "Edit77");
    }
    if (ti != 0) {
        const double day = value(99, ti), night = value(100, ti), min = value(101, ti);
        pair(day != 0 && day < min, "Edit10", "Edit12");
        pair(night != 0 && night < min, "Edit11", "Edit12");
    }
    if (vi != 0 && plainProgram) {
        const double ventDay = value(147, vi), ventNight = value(148, vi);
        if (hi != 0) {
            pair(value(64, hi) > ventDay, "Edit1", "Edit21");
            pair(value(65, hi) != 0 && ventNight != 0 && value(65, hi) > ventNight, "Edit2", "Edit22");
        }
        if (ti != 0) {
            pair(value(99, ti) > ventDay, "Edit10", "Edit21");
            pair(value(100, ti) != 0 && ventNight != 0 && value(100, ti) > ventNight, "Edit11", "Edit22");
        }
    }
    if (si != 0 && plainProgram) {
        const double side = value(184, si);
        if (hi != 0) {
            pair(value(64, hi) > side, "Edit1", "Edit33");
            pair(value(65, hi) > side, "Edit2", "Edit33");
        }
        if (ti != 0) {
            pair(value(99, ti) > side, "Edit10", "Edit33");
            pair(value(100, ti) > side, "Edit11", "Edit33");
        }
    }
    if (HouseHas(RoomSensorRow, h)) {
        const double over = value(49, h) - 5;
        pair(over < value(48, h), "Edit78", "Edit77");
        if (HouseHas(TopSensorRow, h))
            pair(over < value(51, h), "Edit78", "Edit79");
        if (HouseHas(FloorSensorRow, h))
            pair(over < value(52, h), "Edit78", "Edit80");
    }
    if (HouseHas(HumidityControlRow, h)) {
        pair(value(261, h) != 0 && value(259, h) > value(261, h) - 10, "Edit86", "Edit92");
        pair(value(262, h) != 0 && value(260, h) > value(262, h) - 10, "Edit87", "Edit93");
    }
    return true;
}
