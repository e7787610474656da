#pragma once

#include "controller/VarUnit.h"
#include "pages/HouseLinks.h"
#include "pages/Records.h"
#include "pages/SettingsPage.h"

#include <algorithm>

// A settings page with one tab per house (at most four): tab t shows house
// t + 1 under the name the controller gives it.
class HouseSettingsPage : public SettingsPage
{
public:
    using SettingsPage::SettingsPage;

protected:
    int UnitTotal() const override { return HouseUnits(); }
    QString UnitName(int unit) const override { return ControllerConfig.UnitName(unit + 1); }
    QString PreviousCaption() const override { return QStringLiteral("&Vorheriges Haus"); }
    QString NextCaption() const override { return QStringLiteral("&Nächstes Haus"); }

    // A table of house variables: each row lives in the block of its
    // function's link (the house's own block without one) and is held in
    // that house's record slot; a function the house lacks has no place.
    static UnitTable HouseTable(std::span<const PageRow> rows)
    {
        UnitTable table;
        table.rows = rows;
        table.place = [](const VarRow &row, int unit) { return HouseVarPlace(row, unit + 1); };
        table.record = [](const VarRow &row, int unit) -> UnitRecord & {
            return HouseRecord(HouseVarSlot(row, unit + 1));
        };
        return table;
    }
};
