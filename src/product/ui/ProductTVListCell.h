#pragma once

#include "records/product/ProductItem.h"
#include "toolkit/CollectionView.h"
#include "toolkit/TableViewCell.h"

#include <QList>

#include <optional>

namespace korvana {

class ProductVCDelegate;

namespace toolkit {
class Label;
}

// A strip of other products under a title: the related products (tag 0) or the most sold
// (tag 1). A tap on a card tells the delegate the strip's tag and the card's position.
class ProductTVListCell : public toolkit::TableViewCell,
                          public toolkit::CollectionViewDataSource,
                          public toolkit::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    explicit ProductTVListCell(QWidget* parent = nullptr);

    std::optional<QList<ProductItemDataRelated>> items;
    ProductVCDelegate* delegate = nullptr;
    toolkit::Label* titleLabel = nullptr;
    toolkit::CollectionView* collectionView = nullptr;

    void reload();

    int numberOfItems(toolkit::CollectionView*, int section) override;
    toolkit::CollectionViewCell* cellForItem(toolkit::CollectionView*,
                                             const toolkit::IndexPath&) override;
    QSizeF sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;
    QMarginsF insetForSection(toolkit::CollectionView*, int section) override;
    qreal minimumLineSpacing(toolkit::CollectionView*, int section) override;
    qreal minimumInteritemSpacing(toolkit::CollectionView*, int section) override;
    void didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath& path) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
