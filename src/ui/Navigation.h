#pragma once

#include "records/home/IndexItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvana {

namespace toolkit {
class ViewController;
}

struct VendorItem;
struct ProductItemDataAttribute;
struct ProductItemDataVariation;

// How a screen opens a screen of another subsystem. Screen folders never include each other (the
// catalogue opens products and the product page opens vendors, so they would include each other
// in a circle); they call these instead, and the composition root, which alone knows every screen,
// makes the screen, sets its inputs and shows it. Each call pushes (animated) on `from`'s
// navigation stack or presents over `from`; a null `from`, or one outside any stack where a push is
// needed, opens nothing.
namespace navigation {

// The product page of `id`.
void openProduct(toolkit::ViewController* from, std::optional<quint64> id);
// A category's paged product list; `name` is its title when the caller knows it.
void openCategoryList(toolkit::ViewController* from, std::optional<quint64> id,
                      const QString& name = {});
// A parent category's page.
void openParentCategory(toolkit::ViewController* from, std::optional<quint64> id,
                        const QString& name = {});
// Product search, with the bottom bar hidden.
void openSearch(toolkit::ViewController* from);
// A vendor's store page, its header filled from `vendor` before it shows.
void openVendor(toolkit::ViewController* from, const VendorItem& vendor);
// Acts on a link record of the store: outside addresses, categories and products.
void openLink(toolkit::ViewController* from, const std::optional<LinkItem>& link);

// The sign-in container, full screen. The presenter learns the outcome by testing
// Setting::isLoggedIn() when it comes on screen again.
void presentSignIn(toolkit::ViewController* from);

// The screens a product page opens.
void openProductDescription(toolkit::ViewController* from, std::optional<quint64> id,
                            const QString& title);
void openProductInfo(toolkit::ViewController* from, const QList<ProductItemDataAttribute>& items,
                     const QString& name);
void openComments(toolkit::ViewController* from, std::optional<quint64> id,
                  std::optional<QString> rate, std::optional<QString> name,
                  std::optional<qint64> rateCount);
void openVariationPicker(toolkit::ViewController* from, std::optional<qint64> id,
                         const QList<ProductItemDataVariation>& items);
// The pre-order form, presented over the full screen with a cross-dissolve.
void presentBackOrder(toolkit::ViewController* from, std::optional<quint64> id);

// The signed-in user's order history.
void openOrderHistory(toolkit::ViewController* from);

// Runs the start-up again in the window that shows `from` (after a language switch), with a
// 0.3-second cross-dissolve.
void restartStartup(toolkit::ViewController* from);

} // namespace navigation

} // namespace korvana
