#pragma once

#include "pages/FieldTable.h"

class QAbstractButton;
class QWidget;

// Binds one table row to its control in the current pass (EditMode): the
// field's binding picks ByteEdit, IntEdit, RealEdit, TimeEdit, ComboEdit or
// BitCheck, with the field's range, and the value lives in `record`.
// ItemPresent must be set by the caller. On a read-back the value takes the
// form the controller will store it in, and the field shows that (unless the
// field keeps what was typed: FieldSpec::keepsTyped).
void BindField(const PageRow &row, UnitRecord &record, QWidget *field, QAbstractButton *companion);
