/*
 * Works out which settings a transfer's byte writes actually changed, for the change log, and
 * keeps the reason given for those writes. ChangedSettings walks every setting place and builds
 * each setting's value before and after from the written bytes. Bytes of a setting that were not
 * written come from the known-byte callback. Values are compared as SettingRawBytes, so other bits
 * of a shared flag byte do not count. ChangeCause sets a global cause for its lifetime and puts
 * back the one it replaced, so nested causes unwind in order; CurrentChangeCause reads it.
 */
#include "pages/backup/ChangeLog.h"

#include "pages/FieldBinding.h"

#include <algorithm>

namespace {

// Empty until a ChangeCause lives; shared by every ChangeCause and CurrentChangeCause.
QString g_cause;

// A setting's text with the unit its field stands beside; a word in place of
// a number ("Aus") and a choice stand alone, a check box says "ein" or "aus".
QString ShownText(const PageRow &row, quint32 raw)
{
    const FieldSpec &spec = row.field;
    if (spec.binding == Binding::Bit) {
        const int bit = RowBit(row.var);
        // A row without a bit (RowBit negative) always reads "aus".
        return bit >= 0 && (raw >> bit & 1) ? QStringLiteral("ein") : QStringLiteral("aus");
    }
    const QString text = FieldValueText(row, DecodeValue(row.var, raw));
    const bool number = spec.binding == Binding::Byte || spec.binding == Binding::Int
                        || spec.binding == Binding::Real || spec.binding == Binding::Time;
    // A number that shows as its zero word, such as "Aus", gets no unit: it reads "Aus", not "Aus
    // °C".
    if (!number || !spec.unit || (spec.zeroWord && text == QString::fromUtf16(spec.zeroWord)))
        return text;
    return text + u' ' + QString::fromUtf16(spec.unit);
}

} // namespace

std::vector<SettingChange> ChangedSettings(const std::vector<SettingsTable> &tables,
                                           const std::vector<WrittenByte> &written, const KnownByte &known)
{
    std::vector<SettingChange> changes;
    if (written.empty())
        return changes;
    // The binary search needs `written` sorted by ascending address, and so do the front/back
    // bounds below.
    const auto writeAt = [&written](int address) -> const WrittenByte * {
        const auto it = std::lower_bound(written.begin(), written.end(), address,
                                         [](const WrittenByte &w, int a) { return w.address < a; });
        return it != written.end() && it->address == address ? &*it : nullptr;
    };
    const int lowest = written.front().address;
    const int highest = written.back().address;
    for (const SettingPlace &p : SettingPlaces(tables)) {
        const VarRow &var = p.row->var;
        const int width = var.bytes();
        // Skips settings lying wholly outside the written range: with writes at 100..103, a 2-byte
        // setting at 98 covers 98..99, and 98 + 2 <= 100.
        if (p.address > highest || p.address + width <= lowest)
            continue;
        bool touched = false;
        bool beforeKnown = true;
        bool afterKnown = true;
        quint32 before = 0;
        quint32 after = 0;
        for (int i = 0; i < width; ++i) {
            std::optional<quint8> old;
            std::optional<quint8> now;
            if (const WrittenByte *w = writeAt(p.address + i)) {
                touched = true;
                old = w->before;
                now = w->after;
            } else {
                old = now = known ? known(p.address + i) : std::nullopt;
            }
            beforeKnown = beforeKnown && old.has_value();
            afterKnown = afterKnown && now.has_value();
            // Byte i of the setting lands 8*i bits up: bytes 0x7D, 0x00 at address and address+1
            // give 0x007D.
            before |= quint32(old.value_or(0)) << (8 * i);
            after |= quint32(now.value_or(0)) << (8 * i);
        }
        // A setting none of whose bytes were written is no change, and one with an unknown value
        // after the transfer has nothing to show.
        if (!touched || !afterKnown)
            continue;
        // Raw bytes are compared with a flag's other bits masked, so a write to a neighbouring
        // check box in the same byte does not list this one.
        if (beforeKnown && SettingRawBytes(var, before) == SettingRawBytes(var, after))
            continue;
        changes.push_back({p.table->window, p.unit, SettingCaption(*p.table, *p.row),
                           beforeKnown ? ShownText(*p.row, before) : QStringLiteral("(unbekannt)"),
                           ShownText(*p.row, after)});
    }
    return changes;
}

// Saves the cause in force, so the destructor can restore it when scopes nest.
ChangeCause::ChangeCause(const QString &cause) : m_previous(g_cause)
{
    g_cause = cause;
}

ChangeCause::~ChangeCause()
{
    g_cause = m_previous;
}

QString CurrentChangeCause()
{
    return g_cause;
}
