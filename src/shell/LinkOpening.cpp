/*
 * Carries out what LinkTarget::resolve() makes of a link. Outside targets are opened at once and
 * need no screen; category and product targets become a new screen on the caller's navigation
 * stack.
 */
#include "shell/LinkOpening.h"

#include "catalogue/ParentCategoryVC.h"
#include "catalogue/SubCategoryVC.h"
#include "client/Service.h"
#include "product/ProductVC.h"
#include "shell/LinkTarget.h"
#include "toolkit/NavigationController.h"
#include "toolkit/Outside.h"

namespace korvana {

void openLink(toolkit::ViewController* from, const std::optional<LinkItem>& link) {
    const LinkTarget target = LinkTarget::resolve(link, baseURL());
    switch (target.kind) {
    case LinkTarget::Kind::None:
        return;
    case LinkTarget::Kind::Outside:
        // Without `checkFirst` the address is opened directly. With it, an address that cannot be
        // opened gives way to the fallback, and nothing happens when there is none.
        if (!target.checkFirst || toolkit::Outside::canOpen(target.address))
            toolkit::Outside::open(target.address);
        else if (target.fallback)
            toolkit::Outside::open(*target.fallback);
        return;
    case LinkTarget::Kind::SubCategory:
    case LinkTarget::Kind::ParentCategory:
    case LinkTarget::Kind::Product:
        break;
    }

    // Looked up before a screen is created, so a null `from` or one outside a stack leaves nothing
    // behind to delete.
    toolkit::NavigationController* stack = from ? from->navigationController() : nullptr;
    if (!stack)
        return;
    toolkit::ViewController* screen = nullptr;
    if (target.kind == LinkTarget::Kind::SubCategory) {
        auto* vc = new SubCategoryVC();
        // The id is set before the push, so the screen already has it when it joins the stack.
        vc->id = target.id;
        screen = vc;
    } else if (target.kind == LinkTarget::Kind::ParentCategory) {
        auto* vc = new ParentCategoryVC();
        vc->id = target.id;
        screen = vc;
    } else {
        auto* vc = new ProductVC();
        vc->id = target.id;
        screen = vc;
    }
    stack->pushViewController(screen, true);
}

} // namespace korvana
