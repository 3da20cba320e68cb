#include "DemoModules.h"
#include "DemoStore.h"

namespace demo {

void installCatalogueDemo(DemoStore&) {}

} // namespace demo
