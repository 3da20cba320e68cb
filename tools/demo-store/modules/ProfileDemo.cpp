#include "DemoModules.h"
#include "DemoStore.h"

namespace demo {

void installProfileDemo(DemoStore&) {}

} // namespace demo
