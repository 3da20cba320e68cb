// The catalogue screens that other subsystems open.
#include "catalogue/ui/ParentCategoryVC.h"
#include "catalogue/ui/SearchVC.h"
#include "catalogue/ui/SubCategoryVC.h"
#include "catalogue/ui/VendorVC.h"
#include "catalogue/ui/VendorView.h"
#include "shell/ui/NavigationPush.h"
#include "ui/Navigation.h"

namespace korvana::navigation {

void openCategoryList(toolkit::ViewController* from, std::optional<quint64> id,
                      const QString& name) {
    // Checked before the screen is made, so a caller without a navigation stack costs nothing and
    // leaves no screen to free.
    if (!canPush(from))
        return;
    auto* vc = new SubCategoryVC();
    vc->id = id;
    vc->name = name;
    push(from, vc);
}

void openParentCategory(toolkit::ViewController* from, std::optional<quint64> id,
                        const QString& name) {
    if (!canPush(from))
        return;
    auto* vc = new ParentCategoryVC();
    vc->id = id;
    vc->name = name;
    push(from, vc);
}

void openSearch(toolkit::ViewController* from) {
    if (!canPush(from))
        return;
    auto* vc = new SearchVC();
    // Set before the push, so the screen already carries the setting when the stack receives it.
    vc->setHidesBottomBarWhenPushed(true);
    push(from, vc);
}

void openVendor(toolkit::ViewController* from, const VendorItem& vendor) {
    if (!canPush(from))
        return;
    auto* vc = new VendorVC();
    vc->vendor = vendor;
    // The vendor goes to both the screen and its view; the view's item is filled before
    // configure() is called, and all of it happens before the push.
    vc->vendorView->item = vendor;
    vc->vendorView->configure();
    push(from, vc);
}

} // namespace korvana::navigation
