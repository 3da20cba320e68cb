// The product page, which most lists open.
#include "product/ui/ProductVC.h"
#include "shell/ui/NavigationPush.h"
#include "ui/Navigation.h"

namespace korvana::navigation {

void openProduct(toolkit::ViewController* from, std::optional<quint64> id) {
    if (!canPush(from))
        return;
    auto* vc = new ProductVC();
    vc->id = id;
    push(from, vc);
}

} // namespace korvana::navigation
