// The demo picture of misting, irrigation and fertiliser. The demo controller
// has four misting valves and four irrigation sections (see the
// configuration); every one of their programs is at 0, so nothing needs to be
// written here yet.
#include "controller/DemoWriter.h"

namespace demo {

void FillWater(DemoWriter &)
{
}

} // namespace demo
