#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <array>
#include <span>

// A window's controller variables as data: one row per variable, in the
// window's read order, walked by shared code to read, write, count and bind
// them. A row names its VarAddressTable entry, width, encoding and how its
// address is formed; the field side (binding, range, zero word) is carried
// along for the page that shows it.

enum class Encoding {
    Whole,         // byte or word as an integer (words signed)
    Unsigned,      // byte or word as an unsigned integer
    Tenths,        // signed word in tenths -> real
    ByteReal,      // byte -> real edited with one decimal, written rounded
    Lux10,         // signed word in lux / 10 -> lux
    QuarterHours,  // byte of quarter hours since 0:00 -> minutes
    TensOfPercent, // byte in units of 10 % -> percent
    PackedDate,    // long, packed date -> Julian day (0 = no date)
    FlagBit,       // the group's flag byte; the bit number is the value of bitEntry
};

enum class Binding { None, Byte, Int, Real, Time, Combo, Bit };

enum RowMark : unsigned {
    Global = 1u << 0,  // the entry is the address itself, no block added
    Status = 1u << 1,  // shown, refreshed, never transferred
    Once = 1u << 2,    // read only while the record still holds 0
};

struct VarRow
{
    int entry;
    char width;               // 'B' byte, 'W' word, 'L' long
    Encoding encoding;
    unsigned marks = 0;
    Binding binding = Binding::None;
    const char *field = nullptr;     // component name of the bound control
    double min = 0;
    double max = 0;
    const char16_t *zeroWord = nullptr; // companion caption meaning 0
    int plus = 0;             // "entry + 1": added to the address
    int bitEntry = -1;        // FlagBit: the entry whose value is the bit number
    const char16_t *caption = nullptr; // the field's label
    const char *companion = nullptr;   // component name of the zero-word button

    bool isStatus() const { return marks & Status; }
    bool isOnce() const { return marks & Once; }
    bool isGlobal() const { return marks & Global; }
};

// ---- Records: the page copies ------------------------------------------
//
// A record slot holds one value per (entry, plus) key, in display units, so
// every window that shows the same controller variable shares its copy.

constexpr int MaxPlus = 4;
constexpr int RecordKeys = 511 * MaxPlus;
constexpr int RecordKey(int entry, int plus = 0) { return entry * MaxPlus + plus; }

class UnitRecord
{
public:
    double &operator[](const VarRow &row) { return m_values[size_t(RecordKey(row.entry, row.plus))]; }
    double operator[](const VarRow &row) const { return m_values[size_t(RecordKey(row.entry, row.plus))]; }
    double &at(int entry, int plus = 0) { return m_values[size_t(RecordKey(entry, plus))]; }
    double at(int entry, int plus = 0) const { return m_values[size_t(RecordKey(entry, plus))]; }
    void clear() { m_values.fill(0); }

private:
    std::array<double, RecordKeys> m_values{};
};

// ---- Addresses, reading and writing ---------------------------------------

// The controller address of a row for block `block` (a house or unit number;
// 0 = the controller-wide block). Absent entries stay out of range.
int RowAddress(const VarRow &row, int block);

// The flag bit number of a FlagBit row, or -1 when the flag does not exist.
int RowBit(const VarRow &row);

// Controller value <-> held value.
double DecodeValue(const VarRow &row, quint32 raw);
quint32 EncodeValue(const VarRow &row, double held);
// The held value as the controller will store it: written and read back
// (12,5 in a field of whole degrees is 12, 12:05 in quarter hours 12:00).
double StoredValue(const VarRow &row, double held);

// One primitive for the row: read it into `record` / write it from `record`.
void ReadRow(const VarRow &row, int block, UnitRecord &record);
void WriteRow(const VarRow &row, int block, const UnitRecord &record);

// Which rows a walk takes.
enum class RowFilter { All, Settings, StatusOnly };
bool RowSelected(const VarRow &row, RowFilter filter);

// Reads every selected row in table order; Once rows only while their copy is 0.
void ReadRows(std::span<const VarRow> rows, int block, UnitRecord &record,
              RowFilter filter = RowFilter::All);
// Writes every settings row in table order; a group's flag bits are written by
// one read-modify-write of each flag byte.
void WriteRows(std::span<const VarRow> rows, int block, const UnitRecord &record);

// The number of primitives ReadRows / WriteRows will perform (for the
// progress bar), counted for present addresses only.
int CountReads(std::span<const VarRow> rows, int block, const UnitRecord &record,
               RowFilter filter = RowFilter::All);
int CountWrites(std::span<const VarRow> rows, int block);
