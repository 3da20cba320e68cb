// The product-detail screens that the product page opens.
#include "shell/ui/NavigationPush.h"
#include "ui/Navigation.h"

namespace korvana::navigation {

// These screens come with the product-detail subsystem; until then the product page's buttons
// open nothing.
void openProductDescription(toolkit::ViewController*, std::optional<quint64>, const QString&) {}
void openProductInfo(toolkit::ViewController*, const QList<ProductItemDataAttribute>&,
                     const QString&) {}
void openComments(toolkit::ViewController*, std::optional<quint64>, std::optional<QString>,
                  std::optional<QString>, std::optional<qint64>) {}
void openVariationPicker(toolkit::ViewController*, std::optional<qint64>,
                         const QList<ProductItemDataVariation>&) {}
void presentBackOrder(toolkit::ViewController*, std::optional<quint64>) {}

} // namespace korvana::navigation
