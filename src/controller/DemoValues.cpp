#include "controller/DemoValues.h"

#include "controller/DemoWriter.h"

// The picture is written as named values at the addresses of the demo
// address table, one part of the controller after the other; each part
// lives in a file of its own. A window that needs more demo values adds them
// to the part it belongs to.

void FillDemoDataSet(MemoryImage &image)
{
    image.clear();
    demo::DemoWriter w(image);
    demo::FillOutside(w);
    demo::FillHouses(w);
    demo::FillHouseGlobals(w);
    demo::FillStormVentilation(w);
    demo::FillTimePrograms(w);
    demo::FillWeatherStation(w);
    demo::FillWater(w);
    demo::FillHeatPlant(w);
    demo::FillClock(w);
    demo::FillAlarms(w);
    demo::FillStorageRegions(w);
    demo::FillIdentity(w);
    demo::FillUnusedTail(w);
}

const MemoryImage &DemoDataSet()
{
    static const MemoryImage image = [] {
        MemoryImage built;
        FillDemoDataSet(built);
        return built;
    }();
    return image;
}

void LoadDemoDataSet()
{
    if (ControllerImage)
        *ControllerImage = DemoDataSet();
}
