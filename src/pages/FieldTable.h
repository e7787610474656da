#pragma once

#include "pages/VarTable.h"

#include <QStringList>

#include <span>
#include <vector>

// The field side of a window's table: which control shows a variable, how
// it is bound (byte, integer, real, time, combo box, check box bit), its
// range, its caption, the zero-word button beside it and the unit its
// printout gives. A window's table row pairs a variable (VarTable.h) with
// its field and the group box it stands in; the form builder makes the
// controls from these rows and the page framework binds them.

enum class Binding { None, Byte, Int, Real, Time, Combo, Bit };

// Layout hints of a field in its group's two columns.
enum FieldLayout : unsigned {
    NewRow = 1u << 0, // starts a row of its own (the "von" of a von/bis pair)
    Beside = 1u << 1, // stands right of the field before it, in that field's row, without a label of its own
    Labelled = 1u << 2, // a combo box with its caption as a label before it
};

struct FieldSpec
{
    const char *name = nullptr;         // component name of the control ("Edit12")
    Binding binding = Binding::None;
    double min = 0;
    double max = 0;
    const char16_t *caption = nullptr;  // the label; a combo box's accessible name
    const char16_t *zeroWord = nullptr; // caption of the button that means 0
    const char *companion = nullptr;    // component name of that button
    unsigned layout = 0;
    QStringList (*items)() = nullptr;   // the fixed list of a combo box
    // On a read-back the field keeps what was typed, although the controller
    // stores it more coarsely (a time program's 06:10 is written as 06:00);
    // the next load shows what the controller holds.
    bool keepsTyped = false;
    // What the printout writes after the value ("°C", "Minuten"); none for a
    // plain number, a combo box or a check box.
    const char16_t *unit = nullptr;

    // The zero word and its button ("=Tag" on Button2).
    constexpr FieldSpec zero(const char16_t *word, const char *button) const
    {
        FieldSpec f = *this;
        f.zeroWord = word;
        f.companion = button;
        return f;
    }
    // The unit of the value ("°C"): print templates name just the field.
    constexpr FieldSpec in(const char16_t *printedUnit) const
    {
        FieldSpec f = *this;
        f.unit = printedUnit;
        return f;
    }
    constexpr FieldSpec startsRow() const
    {
        FieldSpec f = *this;
        f.layout |= NewRow;
        return f;
    }
    // The second field of a pair under one label ("Montag": day and night);
    // its caption is only its accessible name.
    constexpr FieldSpec beside() const
    {
        FieldSpec f = *this;
        f.layout |= Beside;
        return f;
    }
    constexpr FieldSpec showsTyped() const
    {
        FieldSpec f = *this;
        f.keepsTyped = true;
        return f;
    }
    constexpr FieldSpec labelled() const
    {
        FieldSpec f = *this;
        f.layout |= Labelled;
        return f;
    }
    constexpr bool isShown() const { return name != nullptr; }
};

// One row of a window's table: a variable, the field that shows it (or
// none: a status value, a value carried through load and transfer), and the
// group box the field stands in.
struct PageRow
{
    VarRow var;
    FieldSpec field;
    int group = -1;
};

// ---- Variables, one maker per kind -------------------------------------

namespace vars {

constexpr VarRow Byte(int entry) { return {.entry = entry, .width = 'B'}; }
constexpr VarRow Word(int entry) { return {.entry = entry, .width = 'W'}; }
constexpr VarRow UnsignedWord(int entry) { return {.entry = entry, .width = 'W', .encoding = Encoding::Unsigned}; }
constexpr VarRow Tenths(int entry) { return {.entry = entry, .width = 'W', .encoding = Encoding::Tenths}; }
constexpr VarRow ByteReal(int entry) { return {.entry = entry, .width = 'B', .encoding = Encoding::ByteReal}; }
constexpr VarRow Lux10(int entry) { return {.entry = entry, .width = 'W', .encoding = Encoding::Lux10}; }
constexpr VarRow QuarterHours(int entry) { return {.entry = entry, .width = 'B', .encoding = Encoding::QuarterHours}; }
// A byte counting tens of its unit (10 %, 10 kW, 10 kLx*h): held x 10,
// written to the nearest ten, halves to even.
constexpr VarRow Tens(int entry) { return {.entry = entry, .width = 'B', .encoding = Encoding::Tens}; }
// Quarter hours written to the nearest quarter hour (23:44 -> 95) rather than truncated.
constexpr VarRow RoundedQuarterHours(int entry)
{
    return {.entry = entry, .width = 'B', .encoding = Encoding::QuarterHoursRounded};
}
constexpr VarRow PackedDate(int entry) { return {.entry = entry, .width = 'L', .encoding = Encoding::PackedDate}; }
constexpr VarRow PackedTime(int entry) { return {.entry = entry, .width = 'L', .encoding = Encoding::PackedTime}; }
constexpr VarRow Flag(int entry, int bitEntry)
{
    return {.entry = entry, .width = 'B', .encoding = Encoding::FlagBit, .bitEntry = bitEntry};
}

// Marks and links, applied to any of the above.
constexpr VarRow Marked(VarRow row, unsigned marks)
{
    row.marks |= marks;
    return row;
}
constexpr VarRow Linked(VarRow row, int function)
{
    row.link = function;
    return row;
}
constexpr VarRow Plus(VarRow row, int plus)
{
    row.plus = plus;
    return row;
}
// The controller keeps value + bias: Biased(ByteReal(399), 30) holds
// -30..30 °C in the bytes 0..60.
constexpr VarRow Biased(VarRow row, int bias)
{
    row.bias = bias;
    return row;
}

} // namespace vars

// ---- Fields, one maker per binding -------------------------------------

namespace fields {

constexpr FieldSpec Byte(const char *name, int min, int max, const char16_t *caption)
{
    return {.name = name, .binding = Binding::Byte, .min = double(min), .max = double(max), .caption = caption};
}
constexpr FieldSpec Int(const char *name, int min, int max, const char16_t *caption)
{
    return {.name = name, .binding = Binding::Int, .min = double(min), .max = double(max), .caption = caption};
}
constexpr FieldSpec Real(const char *name, double min, double max, const char16_t *caption)
{
    return {.name = name, .binding = Binding::Real, .min = min, .max = max, .caption = caption};
}
// A time of day in minutes, 00:00 up to maxMinutes.
constexpr FieldSpec Time(const char *name, int maxMinutes, const char16_t *caption)
{
    return {.name = name, .binding = Binding::Time, .min = 0, .max = double(maxMinutes), .caption = caption};
}
constexpr FieldSpec Combo(const char *name, const char16_t *accessibleName, QStringList (*items)() = nullptr)
{
    return {.name = name, .binding = Binding::Combo, .caption = accessibleName, .items = items};
}
constexpr FieldSpec Check(const char *name, const char16_t *caption)
{
    return {.name = name, .binding = Binding::Bit, .caption = caption};
}

// No field of the form: a setting the window shows with controls of its own
// (a mode's radio buttons, a fertiliser byte's boxes bound bit by bit). The
// caption names it in a backup and the change log.
constexpr FieldSpec Unshown(const char16_t *caption)
{
    return {.caption = caption};
}

constexpr int UpTo2345 = 23 * 60 + 45; // the latest start in quarter hours
constexpr int UpTo2400 = 24 * 60;      // an end may be 24:00

} // namespace fields

// The rows of a table that stand in group `group`, with a field.
template<typename Rows>
auto FieldRowsOf(const Rows &rows, int group)
{
    std::vector<const PageRow *> result;
    for (const PageRow &row : rows) {
        if (row.group == group && row.field.isShown())
            result.push_back(&row);
    }
    return result;
}

// The variables of a table's rows, for the walkers of VarTable.h.
std::vector<VarRow> VarsOf(std::span<const PageRow> rows);
