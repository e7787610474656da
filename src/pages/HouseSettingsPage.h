#pragma once

#include "controller/VarUnit.h"
#include "pages/SettingsPage.h"

#include <algorithm>

// A settings page with one tab per house (at most four): tab t shows house
// t + 1 under the name the controller gives it.
class HouseSettingsPage : public SettingsPage
{
public:
    using SettingsPage::SettingsPage;

protected:
    int UnitTotal() const override { return std::min(ControllerConfig.HouseCount, 4); }
    QString UnitName(int unit) const override { return ControllerConfig.UnitName(unit + 1); }
    QString PreviousCaption() const override { return QStringLiteral("&Vorheriges Haus"); }
    QString NextCaption() const override { return QStringLiteral("&Nächstes Haus"); }
};
