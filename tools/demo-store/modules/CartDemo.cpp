#include "DemoModules.h"
#include "DemoStore.h"

namespace demo {

void installCartDemo(DemoStore&) {}

} // namespace demo
