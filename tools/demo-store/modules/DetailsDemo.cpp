#include "DemoModules.h"
#include "DemoStore.h"

namespace demo {

void installDetailsDemo(DemoStore&) {}

} // namespace demo
