/*
 * Copies each table row's variable into a list, keeping row order.
 */
#include "pages/FieldTable.h"

std::vector<VarRow> VarsOf(std::span<const PageRow> rows)
{
    std::vector<VarRow> vars;
    vars.reserve(rows.size());
    for (const PageRow &row : rows)
        vars.push_back(row.var);
    return vars;
}
