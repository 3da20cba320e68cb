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
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(float(alpha));
    return color;
}

void configureFooter(LoadingCVCell* cell, bool loading) {
    cell->isLoading = loading;
    if (loading) {
        cell->showLoading();
        return;
    }
    toolkit::removeViewWithTag(cell->contentView(), loadingViewTag);
    cell->label->show();
}

LoadingCVCell* visibleFooter(toolkit::CollectionView* view) {
    if (view->numberOfSections() < 2 || view->numberOfItems(1) < 1)
        return nullptr;
    return qobject_cast<LoadingCVCell*>(view->cellForItem(toolkit::IndexPath{1, 0}));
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
