// The demo picture of the heat plant: ring lines, boilers and the buffer
// storage. Their values arrive with their windows.
#include "controller/DemoWriter.h"

namespace demo {

void FillHeatPlant(DemoWriter &)
{
}

} // namespace demo
