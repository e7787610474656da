/*
 * Holds the one table of the program's views and the functions that read it in table order. Each
 * entry carries its names, texts, picture, transfer-all place, a test for the configuration and
 * one way to open its window. A view with createChild gets a child window; otherwise runDialog
 * runs a modal dialog. RegisterAllViews hands every entry to the view registry and also registers
 * the information dialog, which has no entry.
 */
#include "shell/AllViews.h"

#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/widgets/ViewPictures.h"
#include "controller/VarUnit.h"
#include "pages/alarms/AlarmUnit.h"
#include "pages/history/widgets/VerlaufUnit.h"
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
#include "shell/AlarmWatch.h"

#include <stdexcept>

namespace {

// The configuration test of views that every configuration offers.
bool always()
{
    return true;
}

// Each form type gets its own instantiation, a plain function that fits the entry's createChild
// pointer; the new form has no parent.
template<typename Form>
ChildForm *create()
{
    return new Form;
}

// Every view of the program, one entry each, in menu, tool-bar and
// transfer-all order.
// A new window adds its entry here.
constexpr ViewEntry Entries[] = {
    {View::Temperaturen, "Temperaturen1", "Temperaturen2", u"Temperaturen", u"Temperaturen aller Häuser",
     viewpictures::Temperaturen, TransferAllPlace::Never, // the overview has nothing to transfer
     always, nullptr, create<TTemperaturForm>, nullptr},
    {View::Wetterstation, "Wetterstation1", "Wetterstation2", u"Wetterstation", u"Wetterstation",
     viewpictures::Wetterstation, TransferAllPlace::InTurn,
     always, nullptr, create<TWetterForm>, nullptr},
    {View::Haeuser, "Haeuser1", "Haeuser2", u"Häuser", u"Häuser",
     viewpictures::Haeuser, TransferAllPlace::InTurn,
     always, nullptr, create<THausForm1>, nullptr},
    {View::Sturmablueftung, "Sturmablueftung1", "Sturmablueftung2", u"Sturmablüftung", u"Sturmablüftung",
     viewpictures::Sturmablueftung, TransferAllPlace::InTurn,
     StormVentilationPresent, nullptr, create<TSturmForm>, nullptr},
    {View::Zeitprogramme, "Zeitprogramme1", "Zeitprogramme2", u"Zeitprogramme", u"Zeitprogramme",
     viewpictures::Zeitprogramme, TransferAllPlace::InTurn,
     [] { return ControllerVariant() != 3; }, // not in the garden centre program
     nullptr, create<TZeitForm>, nullptr},
    {View::Spruehnebel, "Spruehnebel1", "Spruehnebel2", u"Sprühnebel", u"Sprühnebel",
     viewpictures::Spruehnebel, TransferAllPlace::InTurn,
     [] { return MistingPresent; }, nullptr, create<TSpruehForm>, nullptr},
    {View::Bewaesserung, "Bewaesserung1", "Bewaesserung2", u"Bewässerung", u"Bewässerung",
     viewpictures::Bewaesserung, TransferAllPlace::InTurn,
     [] { return IrrigationPresent; }, nullptr, create<TGiessForm>, nullptr},
    {View::Ringleitungen, "Ringleitungen1", "Ringleitungen2", u"Ringleitungen", u"Ringleitungen",
     viewpictures::Ringleitungen, TransferAllPlace::InTurn,
     always, nullptr, create<TRingForm>, nullptr},
    {View::Heizkessel, "Heizkessel1", "Heizkessel2", u"Heizkessel", u"Heizkessel",
     viewpictures::Heizkessel, TransferAllPlace::InTurn,
     [] { return BoilerPresent; }, nullptr, create<TKesselForm>, nullptr},
    {View::Pufferspeicher, "Pufferspeicher1", "Pufferspeicher2", u"Pufferspeicher", u"Pufferspeicher",
     viewpictures::Pufferspeicher, TransferAllPlace::InTurn,
     [] { return BufferPresent; }, nullptr, create<TPufferForm>, nullptr},
    {View::Flaechen, "Flaechen1", "Flaechen2", u"Flächen + Laufzeiten", u"Flächen + Laufzeiten",
     viewpictures::Flaechen, TransferAllPlace::InTurn,
     always, u"ACHTUNG ! Eine falsche Eingabe der Laufzeiten kann die Regelfunktion beeinträchtigen.",
     create<TFlaechenForm>, nullptr},
    {View::Verlauf, "Verlauf1", "Verlauf2", u"Verlauf", u"Verlauf: die gesammelten Kurven über Tage, Wochen und Jahre",
     viewpictures::Verlauf, TransferAllPlace::Never, // reads the history, nothing to transfer
     always, nullptr, create<TVerlaufForm>, nullptr},
    {View::Alarm, "Alarm1", "Alarm2", u"Alarm", u"Alarm",
     viewpictures::Alarm, TransferAllPlace::Never, // a dialog, nothing kept to transfer
     always, nullptr, nullptr, [](QWidget *parent) {
         // Capture-less, so the lambda converts to the runDialog pointer; the dialog lives on the
         // stack and is destroyed once exec returns after the user closes it.
         TAlarmForm form(parent);
         // The existing watch is restarted only when it exists and the option's interval is above
         // zero.
         form.exec();
         // What the dialog acknowledged goes into the alarm log and the tray now.
         if (AlarmWatch *watch = ProgramAlarmWatch(); watch && AlarmWatchMinutes > 0)
             watch->start();
     }},
};

} // namespace

// A view over the constexpr array; it and references into it stay valid for the whole program.
std::span<const ViewEntry> AllViews()
{
    return Entries;
}

const ViewEntry &ViewEntryOf(View view)
{
    // A linear scan of the thirteen entries that returns the first match.
    for (const ViewEntry &entry : Entries) {
        if (entry.view == view)
            return entry;
    }
    // Every view has its entry (the table's test sees to it).
    throw std::out_of_range("view without an entry");
}

void RegisterAllViews()
{
    for (const ViewEntry &entry : Entries) {
        // Each entry has exactly one of createChild and runDialog set, so each view is registered
        // once, as a child view or as a dialog view.
        if (entry.createChild)
            RegisterChildView(entry.view, entry.createChild);
        else
            RegisterDialogView(entry.view, entry.runDialog);
    }
    // The information window has no view entry; FormShow fills it before exec shows it modally.
    RegisterInfoDialog([](QWidget *parent) {
        TInfoForm form(parent);
        form.FormShow();
        form.exec();
    });
}
