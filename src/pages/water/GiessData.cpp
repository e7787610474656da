/*
 * Builds the irrigation window's row table and, over it, the valve queries and the helpers that
 * turn status into text. IrrigationRowArray lists each valve variable with its field and group in
 * load order. IrrigationRows and FertiliserBoxRows hand out spans of the static arrays, and
 * IrrigationVariable looks a variable up in the same array. Presence, group, house and fertiliser
 * channels come from ControllerConfig's section bytes. IrrigationStatusOf gathers a valve's status
 * from its page record and kept program, which the text, colour and list-line helpers render,
 * while PlannedRunOf and EstimatedMinutes give a manual start's end estimate.
 */
#include "pages/water/GiessData.h"

#include "controller/VarUnit.h"
#include "pages/water/WaterRecords.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using namespace vars;

// Item source of the program combo: the item index is the program code stored in the byte.
QStringList programs()
{
    return IrrigationPrograms();
}

// The IrrStartTimes variable offset by `day`, so day 0 is the daily time and days 1 to 7 are
// Monday to Sunday, matching the eight start-time rows below: startTime(3) is Mittwoch.
VarRow startTime(int day)
{
    return Plus(RoundedQuarterHours(IrrStartTimes), day);
}

// Status bytes are the controller's report: they have no field and group -1, so they appear only
// through the header and the status list, and a transfer leaves them out.
constexpr VarRow status(int entry)
{
    return Marked(Byte(entry), Status);
}

// Load order matters: IrrigationVariable searches this array, and showProgram takes the first row
// as the program combo. Rows with group -1 get no field in any group box.
const PageRow IrrigationRowArray[] = {
    {Byte(IrrProgram), fields::Combo("ComboBox1", u"Programm", programs), EinstellungenGroup},
    {status(IrrRunState), {}, -1},
    {status(IrrPhase), {}, -1},
    {status(IrrRemainingMinutes), {}, -1},
    {status(IrrLightSumReached), {}, -1},
    {status(IrrDaysSinceWatering), {}, -1},
    {startTime(0), fields::Time("Edit1", fields::UpTo2345, u"Täglich").in(u"Uhr").zero(u"·····", "Button1"),
     StartzeitenGroup},
    {startTime(1), fields::Time("Edit2", fields::UpTo2345, u"Montag").in(u"Uhr").zero(u"·····", "Button2").startsRow(),
     StartzeitenGroup},
    {startTime(2), fields::Time("Edit3", fields::UpTo2345, u"Dienstag").in(u"Uhr").zero(u"·····", "Button3"),
     StartzeitenGroup},
    {startTime(3), fields::Time("Edit4", fields::UpTo2345, u"Mittwoch").in(u"Uhr").zero(u"·····", "Button4"),
     StartzeitenGroup},
    {startTime(4), fields::Time("Edit5", fields::UpTo2345, u"Donnerstag").in(u"Uhr").zero(u"·····", "Button5"),
     StartzeitenGroup},
    {startTime(5), fields::Time("Edit6", fields::UpTo2345, u"Freitag").in(u"Uhr").zero(u"·····", "Button6"),
     StartzeitenGroup},
    {startTime(6), fields::Time("Edit7", fields::UpTo2345, u"Samstag").in(u"Uhr").zero(u"·····", "Button7"),
     StartzeitenGroup},
    {startTime(7), fields::Time("Edit8", fields::UpTo2345, u"Sonntag").in(u"Uhr").zero(u"·····", "Button8"),
     StartzeitenGroup},
    // The period's start is at most 23:44: it must lie before its end.
    {RoundedQuarterHours(IrrPeriod),
     fields::Time("Edit9", fields::UpTo2345 - 1, u"Zeitraum von").in(u"Uhr").startsRow(),
     EinstellungenGroup},
    {Plus(RoundedQuarterHours(IrrPeriod), 1), fields::Time("Edit10", fields::UpTo2400, u"bis").in(u"Uhr"),
     EinstellungenGroup},
    {Tens(IrrLightSum),
     fields::Int("Edit11", 0, 2500, u"Lichtsumme kLx*h").in(u"kLx*h").zero(u"keine", "Button11").startsRow(),
     EinstellungenGroup},
    {Byte(IrrMaxInterval), fields::Byte("Edit12", 0, 100, u"Maximalabstand Tage").in(u"Tage").zero(u"kein", "Button12"),
     EinstellungenGroup},
    {Byte(IrrFillTime), fields::Byte("Edit13", 0, 240, u"Fülldauer Minuten").in(u"Minuten").zero(u"keine", "Button13"),
     EinstellungenGroup},
    {Byte(IrrWateringTime),
     fields::Byte("Edit14", 0, 240, u"Gießdauer Minuten").in(u"Minuten").zero(u"aus", "Button14"),
     EinstellungenGroup},
    {Byte(IrrPauseTime), fields::Byte("Edit15", 0, 240, u"Pause Minuten").in(u"Minuten").zero(u"keine", "Button15"),
     EinstellungenGroup},
    {Byte(IrrRepetitions), fields::Byte("Edit16", 0, 9, u"Wiederholungen").zero(u"keine", "Button16"),
     EinstellungenGroup},
    {Byte(IrrFertiliser), fields::Unshown(u"Dünger"), -1},
};

// Four check boxes over one fertiliser byte, box i for bit i (A to D). The byte itself is loaded
// and written once, through the Unshown last row of IrrigationRowArray.
const PageRow BoxRows[] = {
    {Byte(IrrFertiliser), fields::Check("CheckBox1", u"A"), DuengerGroup},
    {Byte(IrrFertiliser), fields::Check("CheckBox2", u"B"), DuengerGroup},
    {Byte(IrrFertiliser), fields::Check("CheckBox3", u"C"), DuengerGroup},
    {Byte(IrrFertiliser), fields::Check("CheckBox4", u"D"), DuengerGroup},
};

// A record entry as int, so the status fields and the planned run take whole numbers.
int held(const UnitRecord &record, int entry)
{
    return int(record.at(entry));
}

} // namespace

std::span<const PageRow> IrrigationRows()
{
    return IrrigationRowArray;
}

std::span<const PageRow> FertiliserBoxRows()
{
    return BoxRows;
}

// A linear search by entry and offset in which the first match wins. Only variables of
// IrrigationRowArray are found, and an unknown pair throws std::out_of_range naming both numbers.
const VarRow &IrrigationVariable(int entry, int plus)
{
    for (const PageRow &row : IrrigationRowArray) {
        if (row.var.entry == entry && row.var.plus == plus)
            return row.var;
    }
    throw std::out_of_range("irrigation: no variable " + std::to_string(entry) + " + " + std::to_string(plus));
}

QStringList IrrigationPrograms()
{
    return {QStringLiteral("Bewässerung aus"), QStringLiteral("Bewässerung Handstart"),
            QStringLiteral("Bewässerung Uhr 1x"), QStringLiteral("Bewässerung Uhr immer"),
            QStringLiteral("Bewässerung Sol-Integrator")};
}

// Valve numbers start at 1. Out-of-range numbers are rejected before the section byte is read, and
// a zero present byte counts as absent.
bool IrrigationValvePresent(int valve)
{
    return valve >= 1 && valve <= ControllerConfig.sectionTotal()
            && ControllerConfig.sectionByte(ValvePresentRow, valve) != 0;
}

// Only present valves get a place, so every reader and writer skips absent valves by testing the
// optional.
std::optional<Place> IrrigationPlace(int valve)
{
    if (!IrrigationValvePresent(valve))
        return std::nullopt;
    return Place::bank(valve, IrrigationRecordSize);
}

int IrrigationValveGroup(int valve)
{
    return ControllerConfig.sectionByte(ValveGroupRow, valve);
}

int IrrigationValveHouse(int valve)
{
    return ControllerConfig.sectionByte(ValveLocationRow, valve);
}

int FertiliserChannels(int valve)
{
    return ControllerConfig.sectionByte(FertiliserChannelsRow, valve);
}

// Scans every configured valve. The result is 0 when there are none or none doses, which makes the
// window hide its fertiliser group.
int MaxFertiliserChannels()
{
    int most = 0;
    for (int v = 1; v <= ControllerConfig.sectionTotal(); ++v)
        most = std::max(most, FertiliserChannels(v));
    return most;
}

// loadedProgram comes from the kept data, which is set after a successful load or transfer, not
// from the record's program byte, which may hold an unsent edit.
IrrigationStatus IrrigationStatusOf(int valve)
{
    const UnitRecord &r = IrrigationRecord(valve);
    IrrigationStatus s;
    s.loadedProgram = IrrigationKept(valve).loadedProgram;
    s.runState = held(r, IrrRunState);
    s.phase = held(r, IrrPhase);
    s.remainingMinutes = held(r, IrrRemainingMinutes);
    s.lightSumReached = held(r, IrrLightSumReached);
    s.daysSinceWatering = held(r, IrrDaysSinceWatering);
    return s;
}

QString RemainingMinutesText(int minutes)
{
    if (minutes == 0)
        return {};
    if (minutes == 1)
        return QStringLiteral(" noch 1 Minute");
    return QStringLiteral(" noch %1 Minuten").arg(minutes);
}

namespace {

// The low four bits hold the runs left. A manual start writes repetitions + 1, at most 10, so a
// run state of 0x20 or 0x40 alone does not count as running.
bool running(const IrrigationStatus &s)
{
    return (s.runState & 0x0F) != 0;
}

} // namespace

// The order of tests decides: switched off wins over everything, then the two stop codes, then a
// running valve's phase, where an unknown phase gives an empty text. Only the light-sum program
// (code 4) adds the light sum reached when ready.
QString IrrigationStatusText(const IrrigationStatus &s)
{
    if (s.loadedProgram == 0)
        return QStringLiteral("Ausgeschaltet");
    if (s.runState == 0x20)
        return QStringLiteral("Übersprungen");
    if (s.runState == 0x40)
        return QStringLiteral("Manuell gestoppt");
    if (running(s)) {
        switch (s.phase) {
        case 0: return QStringLiteral("Wartet");
        case 'F': return QStringLiteral("Füllt") + RemainingMinutesText(s.remainingMinutes);
        case 'G':
        case 'L': return QStringLiteral("Gießt") + RemainingMinutesText(s.remainingMinutes);
        case 'P': return QStringLiteral("Pause") + RemainingMinutesText(s.remainingMinutes);
        case 'W': return QStringLiteral("Wassermangel");
        default: return {};
        }
    }
    if (s.loadedProgram == 4)
        return QStringLiteral("Bereit (%1 kLx*h)").arg(s.lightSumReached);
    return QStringLiteral("Bereit");
}

// The tests run in the same order as IrrigationStatusText, so colour and text always describe the
// same case.
QColor IrrigationStatusColor(const IrrigationStatus &s)
{
    // A valve without a program in the classic grey of grey text: readable
    // and set apart, never the pale grey of a disabled control.
    if (s.loadedProgram == 0)
        return QColor(128, 128, 128);
    if (s.runState == 0x20 || s.runState == 0x40)
        return QColor(255, 0, 0);
    if (running(s))
        return s.phase != 0 ? QColor(128, 0, 128) : QColor(0, 128, 0);
    // Zero days since watering means watered today, which is shown in blue.
    return s.daysSinceWatering != 0 ? QColor(0, 0, 0) : QColor(0, 0, 255);
}

QString LastWateringText(int days)
{
    if (days == 0)
        return QStringLiteral("  Zuletzt bewässert heute");
    if (days == 1)
        return QStringLiteral("  Zuletzt bewässert vor 1 Tag");
    return QStringLiteral("  Zuletzt bewässert vor %1 Tagen").arg(days);
}

// leftJustified with truncate set cuts longer names to 18 characters, so in the list's fixed-width
// font the status texts start in one column.
QString StatusListLine(const QString &name, const IrrigationStatus &status)
{
    return name.leftJustified(18, u' ', true) + IrrigationStatusText(status);
}

PlannedRun PlannedRunOf(int valve)
{
    const UnitRecord &r = IrrigationRecord(valve);
    return {IrrigationValveGroup(valve), held(r, IrrProgram), held(r, IrrWateringTime), held(r, IrrPauseTime),
            ClampedRepetitions(r.at(IrrRepetitions))};
}

// Example: in group 1, a valve with 20 min watering, 10 pause and 1 repetition runs (20+10)×2 =
// 60, and a second with 25+5 and 0 repetitions runs 30, so the group sum is 90. An ungrouped valve
// with 35+0 and 1 repetition runs 70, so the result is 90.
qint64 EstimatedMinutes(std::span<const PlannedRun> runs)
{
    std::map<int, qint64> groups;
    qint64 longest = 0;
    for (const PlannedRun &run : runs) {
        if (run.program == 0 || run.wateringMinutes == 0)
            continue;
        // The product is taken in qint64, so large minutes times ten runs cannot overflow int.
        const qint64 minutes = qint64(run.wateringMinutes + run.pauseMinutes) * (run.repetitions + 1);
        if (run.group >= 1)
            longest = std::max(longest, groups[run.group] += minutes);
        else
            longest = std::max(longest, minutes);
    }
    return longest;
}

// Zero or negative minutes give no text. addSecs may pass midnight, and only hh:mm is shown.
QString EstimateText(qint64 minutes, const QDateTime &now)
{
    if (minutes <= 0)
        return {};
    return QStringLiteral("  Voraussichtliches Ende ") + now.addSecs(minutes * 60).toString(QStringLiteral("hh:mm"));
}

// int() truncates toward zero before clamping: 2.7 gives 2, 12 gives 9, and -1.5 gives -1 and then
// 0.
int ClampedRepetitions(double repetitions)
{
    return std::clamp(int(repetitions), 0, 9);
}
