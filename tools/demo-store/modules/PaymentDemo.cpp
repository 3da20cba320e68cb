#include "DemoModules.h"
#include "DemoStore.h"

namespace demo {

void installPaymentDemo(DemoStore&) {}

} // namespace demo
