/*
 * Makes the small widgets the catalogue's screens share and translates paging outcomes for the
 * list flow. makeProductList sets up the layout and the loading cell; the data source, the
 * delegate and the product cells are left to the caller.
 */
#include "catalogue/ui/CatalogueViews.h"

#include "toolkit/CollectionView.h"
#include "toolkit/View.h"
#include "ui/LoadingCVCell.h"
#include "ui/Overlays.h"

#include <QLabel>

namespace korvana::catalogueviews {

QWidget* makeLine(QWidget* parent, const QColor& color) {
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    // Lets clicks through to what lies beneath, so a line drawn over a button takes no taps from
    // it.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(float(alpha));
    return color;
}

ListFlow::Page pageOf(ProductPaging::Outcome outcome) {
    switch (outcome) {
    case ProductPaging::Outcome::Stale:
        return ListFlow::Page::Stale;
    case ProductPaging::Outcome::EmptyFirstPage:
        return ListFlow::Page::EmptyFirst;
    case ProductPaging::Outcome::FailedFirstPage:
        return ListFlow::Page::FailedFirst;
    case ProductPaging::Outcome::FailedLaterPage:
        return ListFlow::Page::FailedLater;
    // Both leave the list on show, as an ending page may have added products too; whether more can
    // come is read from ProductPaging::hasMore(). With no default label, a compiler can warn when
    // a new outcome is not handled.
    case ProductPaging::Outcome::Appended:
    case ProductPaging::Outcome::Ended:
        break;
    }
    return ListFlow::Page::Shown;
}

toolkit::CollectionView* makeProductList(QWidget* parent) {
    auto* list = new toolkit::CollectionView(parent);
    toolkit::FlowLayout* layout = list->flowLayout();
    layout->setScrollDirection(toolkit::FlowLayout::ScrollDirection::Vertical);
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    layout->setSectionInset({});
    list->setBackgroundColor(Qt::transparent);
    list->registerCell<LoadingCVCell>(QStringLiteral("LoadingCVCell"));
    return list;
}

} // namespace korvana::catalogueviews
