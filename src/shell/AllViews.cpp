#include "shell/AllViews.h"

#include "pages/Views.h"
#include "pages/alarms/AlarmUnit.h"
#include "pages/houses/HausUnit1.h"
#include "pages/overview/FlaechenUnit.h"
#include "pages/overview/InfoUnit.h"
#include "pages/overview/TemperaturUnit.h"
#include "pages/water/GiessUnit.h"
#include "pages/water/SpruehUnit.h"

void RegisterAllViews()
{
    // Each window unit adds its registration here.
    RegisterChildView(View::Temperaturen, [] { return new TTemperaturForm; });
    RegisterChildView(View::Haeuser, [] { return new THausForm1; });
    RegisterChildView(View::Flaechen, [] { return new TFlaechenForm; });
    RegisterChildView(View::Spruehnebel, [] { return new TSpruehForm; });
    RegisterChildView(View::Bewaesserung, [] { return new TGiessForm; });
    RegisterDialogView(View::Alarm, [](QWidget *parent) {
        TAlarmForm form(parent);
        form.exec();
    });
    RegisterInfoDialog([](QWidget *parent) {
        TInfoForm form(parent);
        form.FormShow();
        form.exec();
    });
}
