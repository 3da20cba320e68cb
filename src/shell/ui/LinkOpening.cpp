/*
 * Turns a link item into a screen or an outside address: the link is resolved against the base
 * address once, and its kind then picks the opener.
 */
#include "base/LinkTarget.h"
#include "client/Service.h"
#include "toolkit/Outside.h"
#include "ui/Navigation.h"

namespace korvana {

namespace navigation {

void openLink(toolkit::ViewController* from, const std::optional<LinkItem>& link) {
    const LinkTarget target = LinkTarget::resolve(link, baseURL());
    switch (target.kind) {
    case LinkTarget::Kind::None:
        return;
    case LinkTarget::Kind::Outside:
        // An address marked checkFirst opens only if canOpen agrees; otherwise its fallback opens,
        // or nothing when there is none.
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

    if (target.kind == LinkTarget::Kind::SubCategory)
        openCategoryList(from, target.id);
    else if (target.kind == LinkTarget::Kind::ParentCategory)
        openParentCategory(from, target.id);
    else
        openProduct(from, target.id);
}

} // namespace navigation

} // namespace korvana
