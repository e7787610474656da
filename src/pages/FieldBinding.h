#pragma once

#include "pages/VarTable.h"

class QAbstractButton;
class QWidget;

// Binds one table row to its control in the current pass (EditMode): the
// row's binding picks ByteEdit, IntEdit, RealEdit, TimeEdit, ComboEdit or
// BitCheck, with the row's range, and the value lives in `record`.
// ItemPresent must be set by the caller.
void BindRow(const VarRow &row, UnitRecord &record, QWidget *field, QAbstractButton *companion);
