#include "DemoModules.h"
#include "DemoStore.h"

namespace demo {

void installSignInDemo(DemoStore&) {}

} // namespace demo
