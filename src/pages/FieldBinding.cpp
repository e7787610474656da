/*
 * Ties a table row's value in a unit record to its control, converting the record's double to the
 * type each binding's edit routine takes. It also turns a row's value into the text its field
 * would show. BindField runs the binding once and, on a read-back, runs it again in show mode when
 * the controller would store the value differently.
 */
#include "pages/FieldBinding.h"

#include "common/EditUnit.h"
#include "common/PrintLayout.h"
#include "common/widgets/EditBindings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

template<typename T>
T held(double value)
{
    return T(std::clamp<double>(std::round(value), double(std::numeric_limits<T>::min()),
                                double(std::numeric_limits<T>::max())));
}

} // namespace

namespace {

void bindOnce(const PageRow &row, double &value, QWidget *field, QAbstractButton *companion)
{
    const FieldSpec &spec = row.field;
    switch (spec.binding) {
    case Binding::None:
        break;
    case Binding::Byte: {
        quint8 v = held<quint8>(value);
        ByteEdit(qobject_cast<QLineEdit *>(field), companion, v, int(spec.max), int(spec.min));
        // The record is written only when the edit changed the converted value, so a pass that
        // leaves it alone keeps a fraction such as 2.4 instead of rounding it to 2.
        if (v != held<quint8>(value))
            value = v;
        break;
    }
    case Binding::Int: {
        qint32 v = held<qint32>(value);
        IntEdit(qobject_cast<QLineEdit *>(field), companion, v, qint32(spec.max), qint32(spec.min));
        if (v != held<qint32>(value))
            value = v;
        break;
    }
    case Binding::Real: {
        float v = float(value);
        RealEdit(qobject_cast<QLineEdit *>(field), companion, v, spec.max, spec.min);
        if (v != float(value))
            value = v;
        break;
    }
    case Binding::Time: {
        qint32 v = held<qint32>(value);
        TimeEdit(qobject_cast<QLineEdit *>(field), companion, v, qint32(spec.max), qint32(spec.min));
        if (v != held<qint32>(value))
            value = v;
        break;
    }
    case Binding::Combo: {
        quint8 v = held<quint8>(value);
        ComboEdit(qobject_cast<QComboBox *>(field), v);
        if (v != held<quint8>(value))
            value = v;
        break;
    }
    case Binding::Bit: {
        // Unlike the other cases the value is always replaced, here by the whole flag byte already
        // rounded and clamped.
        quint8 flags = held<quint8>(value);
        BitCheck(qobject_cast<QCheckBox *>(field), flags, RowBit(row.var));
        value = flags;
        break;
    }
    }
}

} // namespace

void BindField(const PageRow &row, UnitRecord &record, QWidget *field, QAbstractButton *companion)
{
    double &value = record[row.var];
    // Only an error raised by this field stops the read-back; one left over from an earlier field
    // does not.
    const bool hadError = InputError;
    bindOnce(row, value, field, companion);
    if (EditMode != EditReadBack || !ItemPresent || (InputError && !hadError) || row.field.keepsTyped)
        return;
    // The controller keeps many settings more coarsely than they are typed
    // (whole degrees, quarter hours, tens of lux): the page copy takes the
    // value as it will be stored, and the field shows it.
    const double stored = StoredValue(row.var, value);
    if (stored == value)
        return;
    value = stored;
    // Rebinding in show mode puts the stored value into the field; the mode is restored afterwards
    // so later fields are still read back.
    EditMode = EditShow;
    bindOnce(row, value, field, companion);
    EditMode = EditReadBack;
}

QString FieldValueText(const PageRow &row, double value)
{
    const FieldSpec &spec = row.field;
    // Only numeric bindings use the zero word; a combo box or a check box never does.
    const bool zero = spec.binding != Binding::Bit && spec.binding != Binding::Combo && spec.zeroWord;
    switch (spec.binding) {
    case Binding::None:
        break;
    case Binding::Byte: {
        const quint8 v = held<quint8>(value);
        return zero && v == 0 ? QString::fromUtf16(spec.zeroWord) : ByteFieldText(v);
    }
    case Binding::Int: {
        const qint32 v = held<qint32>(value);
        return zero && v == 0 ? QString::fromUtf16(spec.zeroWord) : IntFieldText(v);
    }
    case Binding::Real: {
        const float v = float(value);
        return zero && v == 0 ? QString::fromUtf16(spec.zeroWord) : RealFieldText(v);
    }
    case Binding::Time: {
        const qint32 v = held<qint32>(value);
        return zero && v == 0 ? QString::fromUtf16(spec.zeroWord) : TimeFieldText(v);
    }
    case Binding::Combo: {
        const quint8 v = held<quint8>(value);
        const QStringList items = spec.items ? spec.items() : QStringList();
        // An index past the list, or a combo box without items, shows the number instead.
        return v < items.size() ? items[v] : ByteFieldText(v);
    }
    case Binding::Bit: {
        const int bit = RowBit(row.var);
        // The bit >= 0 test guards the shift, so a row without a bit never shifts by a negative
        // amount.
        return CheckTextOf(bit >= 0, bit >= 0 && (held<quint8>(value) >> bit & 1));
    }
    }
    // Rows without a binding print 21 with no decimal and 21.5 with one.
    return FormatReal(value, value == std::floor(value) ? 0 : 1);
}
