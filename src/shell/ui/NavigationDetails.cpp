// The product-detail screens that the product page opens.
#include "details/ui/BackOrderVC.h"
#include "details/ui/ProductDescVC.h"
#include "details/ui/ProductInfoVC.h"
#include "details/ui/SingleCommentVC.h"
#include "details/ui/VariationAddVC.h"
#include "shell/ui/NavigationPush.h"
#include "ui/Navigation.h"

namespace korvana::navigation {

void openProductDescription(toolkit::ViewController* from, std::optional<quint64> id,
                            const QString& title) {
    if (!canPush(from))
        return;
    // The fields are filled between construction and push, so the screen has its id and title
    // before it reaches the stack; the id may be empty and is passed on as it is.
    auto* vc = new ProductDescVC();
    vc->id = id;
    vc->setTitle(title);
    push(from, vc);
}

void openProductInfo(toolkit::ViewController* from, const QList<ProductItemDataAttribute>& items,
                     const QString& name) {
    if (!canPush(from))
        return;
    auto* vc = new ProductInfoVC();
    vc->items = items;
    vc->name = name;
    push(from, vc);
}

void openComments(toolkit::ViewController* from, std::optional<quint64> id,
                  std::optional<QString> rate, std::optional<QString> name,
                  std::optional<qint64> rateCount) {
    if (!canPush(from))
        return;
    auto* vc = new SingleCommentVC();
    vc->id = id;
    // These two optionals were taken by value, so their text can be moved into the screen instead
    // of being copied again.
    vc->rate = std::move(rate);
    vc->name = std::move(name);
    vc->rateCount = rateCount;
    push(from, vc);
}

void openVariationPicker(toolkit::ViewController* from, std::optional<qint64> id,
                         const QList<ProductItemDataVariation>& items) {
    if (!canPush(from))
        return;
    // The id is signed here, unlike the unsigned one of the description, comments and back-order
    // screens.
    auto* vc = new VariationAddVC();
    vc->id = id;
    vc->items = items;
    push(from, vc);
}

void presentBackOrder(toolkit::ViewController* from, std::optional<quint64> id) {
    // Presenting needs no navigation stack, so a non-null screen is enough here, where the pushed
    // screens ask canPush.
    if (!from)
        return;
    auto* vc = new BackOrderVC();
    vc->id = id;
    // Over the product page, which shows dimmed behind the card; the presentation fades in.
    from->present(vc, true, toolkit::ViewController::PresentationStyle::OverCurrentContext);
}

} // namespace korvana::navigation
