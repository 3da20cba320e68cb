#include "DemoModules.h"
#include "DemoStore.h"

namespace demo {

void installProductDemo(DemoStore&) {}

} // namespace demo
