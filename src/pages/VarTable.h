#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <span>
#include <unordered_map>

// A window's controller variables as data: one row per variable, walked by
// shared code to read, write and count them. A row names its VarAddressTable
// entry, its width and encoding, and how its address is formed; the field
// that shows it is described beside it (FieldTable.h), so a variable is
// described once, in the table of the function that owns it, and other
// windows refer to that row.

enum class Encoding {
    Whole,         // byte or word as an integer (words signed)
    Unsigned,      // byte or word as an unsigned integer
    Tenths,        // signed word in tenths -> real
    ByteReal,      // byte -> real edited with one decimal, written rounded
    Lux10,         // signed word in lux / 10 -> lux
    QuarterHours,  // byte of quarter hours since 0:00 -> minutes
    Tens,          // byte counting tens of its unit (10 %, 10 kW, 10 kLx*h) -> x 10
    PackedDate,    // long, packed date -> Julian day (0 = no date)
    PackedTime,    // long, packed time of day -> second of the day (-1 = no valid time)
    FlagBit,       // the group's flag byte; the bit number is the value of bitEntry
    QuarterHoursRounded, // byte of quarter hours -> minutes, written to the nearest quarter hour
};

enum RowMark : unsigned {
    Global = 1u << 0,  // the entry is the address itself, no block added
    Status = 1u << 1,  // shown, refreshed, never transferred
    Once = 1u << 2,    // read by the house window only while the copy still holds 0
    // A flag byte whose bits several windows own: a load takes from the
    // controller only the bits its table names and keeps the copy's others
    // (another window's unsent switches); a transfer writes only its own bits
    // into the controller's byte, as for every flag byte.
    SharedByte = 1u << 3,
};

// A house function whose HouseMatrix link byte decides the block a variable
// lives in (a HouseFunction); NoLink for variables of the house's own block
// and for every variable outside the houses.
constexpr int NoLink = -1;

struct VarRow
{
    int entry = -1;
    char width = 'B';          // 'B' byte, 'W' word, 'L' long
    Encoding encoding = Encoding::Whole;
    unsigned marks = 0;
    int plus = 0;              // bytes after the entry's address: "entry + 1", a day of a program
    int bitEntry = -1;         // FlagBit: the entry whose value is the bit number
    int link = NoLink;
    int bias = 0;              // the controller keeps value + bias (an outside limit: °C + 30)

    bool isStatus() const { return marks & Status; }
    bool isOnce() const { return marks & Once; }
    bool isGlobal() const { return marks & Global; }
    int bytes() const { return width == 'B' ? 1 : width == 'W' ? 2 : 4; }
};

// ---- Where a unit's variables live ----------------------------------------
//
// The address of a row is its entry's value (the offset), plus its `plus`,
// plus the start of the unit's place in the controller: a house (or ring
// line) block, a valve's record inside its bank, or an element of an array
// of boilers. Global rows ignore the place.
struct Place
{
    enum Kind {
        Block, // unit x HouseBlockPages x 256 (0 = the controller-wide block)
        Bank,  // valve v: (v mod 32) x block size + (v div 32) x the record size entry's value
        Array, // element k (1-based): (k - 1) x the row's width
    };
    Kind kind = Block;
    int unit = 0;
    int recordSizeEntry = -1; // Bank: the entry that gives a record's size

    constexpr Place() = default;
    constexpr Place(int block) : unit(block) {} // NOLINT: a block number is a place
    static constexpr Place bank(int valve, int recordSizeEntry)
    {
        Place p(valve);
        p.kind = Bank;
        p.recordSizeEntry = recordSizeEntry;
        return p;
    }
    static constexpr Place array(int element)
    {
        Place p(element);
        p.kind = Array;
        return p;
    }
    bool operator==(const Place &) const = default;
};

// The controller address of a row at a place; absent entries stay out of range.
int RowAddress(const VarRow &row, const Place &place);

// The flag bit number of a FlagBit row, or -1 when the flag does not exist.
int RowBit(const VarRow &row);

// ---- Records: the page copies ----------------------------------------------
//
// A record slot holds one value per (entry, plus) key, in display units, so
// every window that shows the same controller variable shares its copy.
// Every key a window can use has a place of its own: entries 0..510 with
// offsets 0..MaxPlus (runs of days, start times, curve slots). A key outside
// that range is a fault of the program and throws std::out_of_range.

constexpr int MaxPlus = 1023;

class UnitRecord
{
public:
    double &operator[](const VarRow &row) { return at(row.entry, row.plus); }
    double operator[](const VarRow &row) const { return at(row.entry, row.plus); }
    double &at(int entry, int plus = 0);
    double at(int entry, int plus = 0) const;
    void clear() { m_values.clear(); }
    // The same values: a place never written counts as 0, as at() reads it.
    bool operator==(const UnitRecord &other) const;

    static int key(int entry, int plus); // throws for an impossible key

private:
    std::unordered_map<int, double> m_values;
};

// ---- Converting, reading and writing --------------------------------------

// Controller value <-> held value.
double DecodeValue(const VarRow &row, quint32 raw);
quint32 EncodeValue(const VarRow &row, double held);
// The held value as the controller will store it: written and read back
// (12,5 in a field of whole degrees is 12, 12:05 in quarter hours 12:00).
double StoredValue(const VarRow &row, double held);

// One primitive for the row: the controller's value as it stands (the byte,
// word or long; 0 where the controller lacks the variable).
quint32 ReadRaw(const VarRow &row, const Place &place);
// One primitive for the row: read it into `record` / write it from `record`.
void ReadRow(const VarRow &row, const Place &place, UnitRecord &record);
void WriteRow(const VarRow &row, const Place &place, const UnitRecord &record);

// Which rows a walk takes.
enum class RowFilter { All, Settings, StatusOnly };
bool RowSelected(const VarRow &row, RowFilter filter);

// Reads every selected row in table order; Once rows only while their copy is 0.
// A flag byte whose bits several rows show is read once, with its first row.
void ReadRows(std::span<const VarRow> rows, const Place &place, UnitRecord &record,
              RowFilter filter = RowFilter::All);
// Writes every settings row in table order; a group's flag bits are written by
// one read-modify-write of each flag byte, at the place of its first row.
void WriteRows(std::span<const VarRow> rows, const Place &place, const UnitRecord &record);

// The number of primitives ReadRows / WriteRows will perform (for the
// progress bar), counted for present addresses only.
int CountReads(std::span<const VarRow> rows, const Place &place, const UnitRecord &record,
               RowFilter filter = RowFilter::All);
int CountWrites(std::span<const VarRow> rows, const Place &place);
