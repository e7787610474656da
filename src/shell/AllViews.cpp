#include "shell/AllViews.h"

#include "pages/Views.h"
#include "pages/alarms/AlarmUnit.h"
#include "pages/houses/HausUnit1.h"
#include "pages/overview/FlaechenUnit.h"
#include "pages/overview/InfoUnit.h"
#include "pages/overview/TemperaturUnit.h"
#include "pages/plant/KesselUnit.h"
#include "pages/plant/PufferUnit.h"
#include "pages/plant/RingUnit.h"
#include "pages/water/GiessUnit.h"
#include "pages/water/SpruehUnit.h"
#include "pages/weather/SturmUnit.h"
#include "pages/weather/WetterUnit.h"
#include "pages/weather/ZeitUnit.h"

void RegisterAllViews()
{
    // Each window unit adds its registration here.
    RegisterChildView(View::Temperaturen, [] { return new TTemperaturForm; });
    RegisterChildView(View::Wetterstation, [] { return new TWetterForm; });
    RegisterChildView(View::Haeuser, [] { return new THausForm1; });
    RegisterChildView(View::Sturmablueftung, [] { return new TSturmForm; });
    RegisterChildView(View::Zeitprogramme, [] { return new TZeitForm; });
    RegisterChildView(View::Spruehnebel, [] { return new TSpruehForm; });
    RegisterChildView(View::Bewaesserung, [] { return new TGiessForm; });
    RegisterChildView(View::Ringleitungen, [] { return new TRingForm; });
    RegisterChildView(View::Heizkessel, [] { return new TKesselForm; });
    RegisterChildView(View::Pufferspeicher, [] { return new TPufferForm; });
    RegisterChildView(View::Flaechen, [] { return new TFlaechenForm; });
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
