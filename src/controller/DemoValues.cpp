#include "controller/DemoValues.h"

#include "controller/DemoWriter.h"

#include <memory>

// The picture is written as named values at the addresses of the demo
// address table, one part of the controller after the other; each part
// lives in a file of its own. A window that needs more demo values adds them
// to the part it belongs to.

namespace {

void fillAll(demo::DemoWriter &w)
{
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

} // namespace

void FillDemoDataSet(MemoryImage &image)
{
    image.clear();
    demo::DemoWriter w(image);
    fillAll(w);
}

const std::vector<DemoRing> &DemoRings()
{
    static const std::vector<DemoRing> rings = [] {
        auto scratch = std::make_unique<MemoryImage>();
        demo::DemoWriter w(*scratch);
        fillAll(w);
        return w.rings();
    }();
    return rings;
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
