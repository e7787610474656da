/*
 * Implements the table-driven controller access. RowAddress places a row at a unit's block, bank
 * record or array element. decoded and encoded convert between raw controller values and display
 * units, with the row's bias applied around them. ReadRow and WriteRow each do one transfer
 * primitive, and ReadRows and WriteRows walk a whole table into or out of a UnitRecord, the page
 * copy keyed by (entry, plus). Several FlagBit rows share one byte, so the walks read each byte
 * once and write it back by read-modify-write. CountReads and CountWrites repeat the walks' skip
 * rules so the progress total matches the primitives done.
 */
#include "pages/VarTable.h"

#include "common/EditUnit.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

int RowAddress(const VarRow &row, const Place &place)
{
    const int entryValue = VarAddress(row.entry);
    // An entry the controller lacks gives AbsentAddress before any place arithmetic is done.
    if (entryValue == AbsentEntry)
        return AbsentAddress;
    if (row.isGlobal())
        return entryValue + row.plus;
    int start = 0;
    switch (place.kind) {
    case Place::Block:
        start = place.unit * HouseBlockSize();
        break;
    case Place::Bank: {
        const int recordSize = VarAddress(place.recordSizeEntry);
        if (recordSize == AbsentEntry)
            return AbsentAddress;
        // Bank example: valve 37 lies 37 mod 32 = 5 blocks in and 37 div 32 = 1 record on. Valves
        // 0 to 31 are record 0 of successive blocks.
        start = place.unit % 32 * HouseBlockSize() + place.unit / 32 * recordSize;
        break;
    }
    case Place::Array: {
        // Elements are 1-based: element 1 starts at 0, element 3 of a word row at 4.
        start = (place.unit - 1) * row.bytes();
        break;
    }
    }
    // plus comes after the place, so a day or slot offset is the same in every unit.
    return start + entryValue + row.plus;
}

int RowBit(const VarRow &row)
{
    if (row.encoding != Encoding::FlagBit || row.bitEntry < 0)
        return -1;
    const int bit = VarAddress(row.bitEntry);
    // The bit number comes from the controller's table; any value outside 0..7 counts as no flag.
    return bit >= 0 && bit <= 7 ? bit : -1;
}

int UnitRecord::key(int entry, int plus)
{
    if (entry < 0 || entry >= VarTableSize || plus < 0 || plus > MaxPlus)
        throw std::out_of_range("page copy: no place for entry " + std::to_string(entry) + " + "
                                + std::to_string(plus));
    // Each entry owns MaxPlus + 1 consecutive keys, so pairs never collide. Example: entry 2 with
    // plus 5 gives 2 × 1024 + 5 = 2053.
    return entry * (MaxPlus + 1) + plus;
}

double &UnitRecord::at(int entry, int plus)
{
    // The non-const overload creates a 0 slot for a new key; the const overload reads 0 without
    // inserting one.
    return m_values[key(entry, plus)];
}

double UnitRecord::at(int entry, int plus) const
{
    const auto it = m_values.find(key(entry, plus));
    return it == m_values.end() ? 0.0 : it->second;
}

bool UnitRecord::operator==(const UnitRecord &other) const
{
    const auto within = [](const UnitRecord &a, const UnitRecord &b) {
        return std::all_of(a.m_values.begin(), a.m_values.end(), [&b](const auto &value) {
            const auto it = b.m_values.find(value.first);
            return value.second == (it == b.m_values.end() ? 0.0 : it->second);
        });
    };
    // Both directions are checked so that a key stored in only one map still compares equal when
    // its value is 0.
    return within(*this, other) && within(other, *this);
}

namespace {

double signedValue(const VarRow &row, quint32 raw)
{
    // Bytes are unsigned in the controller; words and longs carry a sign.
    switch (row.width) {
    case 'B': return double(raw);
    // Example: the raw word 0xFFF6 becomes -10 through qint16, while a byte 0xF6 stays 246.
    case 'W': return double(qint16(raw));
    default: return double(qint32(raw));
    }
}

quint32 mask(const VarRow &row, qint64 value)
{
    switch (row.width) {
    // A negative value wraps into the width: -10 as a word is 0xFFF6.
    case 'B': return quint32(value) & 0xFF;
    case 'W': return quint32(value) & 0xFFFF;
    default: return quint32(value);
    }
}

} // namespace

namespace {

double decoded(const VarRow &row, quint32 raw)
{
    switch (row.encoding) {
    case Encoding::Whole:
        return signedValue(row, raw);
    case Encoding::Unsigned:
    case Encoding::FlagBit:
        return double(raw);
    case Encoding::Tenths:
        return signedValue(row, raw) / 10.0;
    case Encoding::ByteReal:
        return double(raw);
    case Encoding::Lux10:
        return signedValue(row, raw) * 10.0;
    case Encoding::QuarterHours:
    case Encoding::QuarterHoursRounded:
        // Example: raw 34 quarter hours give 510 minutes (8:30).
        return double(raw) * 15.0;
    case Encoding::Tens:
        return double(raw) * 10.0;
    case Encoding::PackedDate: {
        const QDate date = PackedDateToDateTime(raw);
        // An invalid packed date becomes 0, the no-date value.
        return date.isValid() ? double(date.toJulianDay()) : 0.0;
    }
    case Encoding::PackedTime: {
        const QTime time = PackedTimeToDateTime(raw);
        // An invalid time gives -1, which TimeOfDayText shows as 00:00.
        return time.isValid() ? double(time.msecsSinceStartOfDay() / 1000) : -1.0;
    }
    }
    return 0;
}

quint32 encoded(const VarRow &row, double held)
{
    switch (row.encoding) {
    case Encoding::Whole:
    case Encoding::Unsigned:
    case Encoding::FlagBit:
    case Encoding::ByteReal:
        return mask(row, qint64(RoundHalfEven(held)));
    case Encoding::Tenths:
        return mask(row, qint64(RoundHalfEven(held * 10.0)));
    case Encoding::Lux10:
        return mask(row, qint64(RoundHalfEven(held / 10.0)));
    case Encoding::QuarterHours:
        // Example: 524 minutes (8:44) gives 34.93, which truncates to 34 and reads back as 8:30.
        return mask(row, qint64(held) / 15); // whole quarter hours, truncated
    case Encoding::QuarterHoursRounded:
        // Example: 524 minutes gives 34.93, which rounds to 35 and reads back as 8:45.
        return mask(row, qint64(RoundHalfEven(held / 15.0)));
    case Encoding::Tens:
        return mask(row, qint64(RoundHalfEven(held / 10.0)));
    case Encoding::PackedDate:
        // A Julian day of 0 or below writes 0 (no date).
        return held > 0 ? DateTimeToPackedDate(QDate::fromJulianDay(qint64(held))) : 0;
    case Encoding::PackedTime: {
        if (held < 0 || held >= 24 * 3600)
            return 0;
        const int second = int(held);
        // Hours go in bits 16 and up, minutes in 8–15, seconds in 0–7. Example: 45000 s (12:30:00)
        // becomes 0x0C1E00.
        return quint32(second / 3600) << 16 | quint32(second / 60 % 60) << 8 | quint32(second % 60);
    }
    }
    return 0;
}

} // namespace

double DecodeValue(const VarRow &row, quint32 raw)
{
    // The bias is removed after decoding. Example: with bias 30, a Whole byte of 35 reads as 5.
    return decoded(row, raw) - row.bias;
}

quint32 EncodeValue(const VarRow &row, double held)
{
    return encoded(row, held + row.bias);
}

double StoredValue(const VarRow &row, double held)
{
    // A round trip through the encoding shows what the controller would keep, including truncation
    // and rounding.
    return DecodeValue(row, EncodeValue(row, held));
}

quint32 ReadRaw(const VarRow &row, const Place &place)
{
    const int address = RowAddress(row, place);
    switch (row.width) {
    case 'B': return quint32(ReadByte(address));
    case 'W': return quint32(ReadWord(address));
    default: return ReadLong(address);
    }
}

void ReadRow(const VarRow &row, const Place &place, UnitRecord &record)
{
    // A variable this controller does not have reads as 0, like its address.
    record[row] = DecodeValue(row, ReadRaw(row, place));
}

void WriteRow(const VarRow &row, const Place &place, const UnitRecord &record)
{
    const int address = RowAddress(row, place);
    const quint32 raw = EncodeValue(row, record[row]);
    switch (row.width) {
    case 'B': WriteByte(address, int(raw)); break;
    case 'W': WriteWord(address, int(raw)); break;
    default: WriteLong(address, raw); break;
    }
}

bool RowSelected(const VarRow &row, RowFilter filter)
{
    switch (filter) {
    case RowFilter::All: return true;
    case RowFilter::Settings: return !row.isStatus();
    case RowFilter::StatusOnly: return row.isStatus();
    }
    return false;
}

namespace {

bool readsNow(const VarRow &row, const UnitRecord &record, RowFilter filter)
{
    // A Once row is skipped as soon as its copy is non-zero, so a controller value of 0 makes it
    // read again on the next walk.
    return RowSelected(row, filter) && !(row.isOnce() && record[row] != 0);
}

// The bits of one flag byte are one value in the controller and in the page
// copy: the first of its rows in a walk reads it for all of them.
bool firstOfFlagByte(const VarRow &row, std::set<int> &flagBytesRead)
{
    // set::insert answers false for an entry already seen, so only the first FlagBit row of each
    // byte passes. Rows of any other encoding always pass.
    return row.encoding != Encoding::FlagBit || flagBytesRead.insert(row.entry).second;
}

// Reads a shared flag byte: the bits `rows` name come from the controller,
// the others stay as the copy holds them.
void readSharedByte(std::span<const VarRow> rows, const VarRow &row, const Place &place, UnitRecord &record)
{
    // The old copy is kept before the read overwrites the slot, so bits this table does not name
    // can be restored.
    const quint8 before = quint8(record[row]);
    ReadRow(row, place, record);
    quint8 read = quint8(record[row]);
    for (int bit = 0; bit < 8; ++bit) {
        // A bit counts as named when any FlagBit row of the whole table points at it, whatever the
        // walk's filter.
        const bool named = std::any_of(rows.begin(), rows.end(), [&](const VarRow &other) {
            return other.encoding == Encoding::FlagBit && other.entry == row.entry && RowBit(other) == bit;
        });
        if (!named)
            CopyBit(before, read, bit);
    }
    record[row] = read;
}

} // namespace

void ReadRows(std::span<const VarRow> rows, const Place &place, UnitRecord &record, RowFilter filter)
{
    std::set<int> flagBytesRead;
    for (const VarRow &row : rows) {
        // These skip rules must stay the same as in CountReads, or the progress count drifts.
        if (!readsNow(row, record, filter) || !firstOfFlagByte(row, flagBytesRead))
            continue;
        if (row.encoding == Encoding::FlagBit && (row.marks & SharedByte))
            readSharedByte(rows, row, place, record);
        else
            ReadRow(row, place, record);
    }
}

void WriteRows(std::span<const VarRow> rows, const Place &place, const UnitRecord &record)
{
    // Flag bytes first seen in this walk: read the controller's byte, copy in
    // the bits the table owns, write it back, at the place of its first row.
    std::set<int> flagBytesDone;
    for (const VarRow &row : rows) {
        // Status rows are never written. A flag byte is handled once, at its first settings row.
        if (row.isStatus())
            continue;
        if (row.encoding != Encoding::FlagBit) {
            WriteRow(row, place, record);
            continue;
        }
        if (!flagBytesDone.insert(row.entry).second)
            continue;
        const int address = RowAddress(row, place);
        quint8 controllerByte = quint8(ReadByte(address));
        for (const VarRow &other : rows) {
            // Status FlagBit rows leave the controller's bit alone.
            if (other.encoding == Encoding::FlagBit && other.entry == row.entry && !other.isStatus())
                CopyBit(quint8(record[other]), controllerByte, RowBit(other));
        }
        // Example: controller byte 1010 0000 with the table owning bit 0, whose copy holds 1,
        // writes 1010 0001. Bits the table does not own keep the controller's values.
        WriteByte(address, controllerByte);
    }
}

int CountReads(std::span<const VarRow> rows, const Place &place, const UnitRecord &record, RowFilter filter)
{
    int count = 0;
    std::set<int> flagBytesRead;
    for (const VarRow &row : rows) {
        // The same walk as ReadRows, plus a range check, so absent variables add nothing to the
        // total.
        if (readsNow(row, record, filter) && firstOfFlagByte(row, flagBytesRead)
            && AddressInRange(RowAddress(row, place)))
            ++count;
    }
    return count;
}

int CountWrites(std::span<const VarRow> rows, const Place &place)
{
    int count = 0;
    std::set<int> flagBytesDone;
    for (const VarRow &row : rows) {
        if (row.isStatus() || !AddressInRange(RowAddress(row, place)))
            continue;
        if (row.encoding == Encoding::FlagBit) {
            // A flag byte counts once per entry, at the first of its rows that has an address in
            // range.
            if (flagBytesDone.insert(row.entry).second)
                count += 2; // read and write of the flag byte
        } else {
            ++count;
        }
    }
    return count;
}

