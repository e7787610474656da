#pragma once

#include "pages/FieldTable.h"

#include <QString>

class QAbstractButton;
class QWidget;

// Binds one table row to its control in the current pass (EditMode): the
// field's binding picks ByteEdit, IntEdit, RealEdit, TimeEdit, ComboEdit or
// BitCheck, with the field's range, and the value lives in `record`.
// ItemPresent must be set by the caller. On a read-back the value takes the
// form the controller will store it in, and the field shows that (unless the
// field keeps what was typed: FieldSpec::keepsTyped).
void BindField(const PageRow &row, UnitRecord &record, QWidget *field, QAbstractButton *companion);

// What the row's field shows for `value`, a value as the page copy holds it
// (display units; a flag row the whole byte), without a control: the same
// conversion and text as the binding (a zero word for 0, a combo box's item,
// a check box as its printout marks it). Rows without a field show the number.
QString FieldValueText(const PageRow &row, double value);
