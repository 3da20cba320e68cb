#pragma once

#include "client/IndexItem.h"
#include "home/HomeVCProtocol.h"
#include "toolkit/CollectionView.h"
#include "toolkit/TableViewCell.h"

#include <QList>

#include <optional>

namespace korvana {

// The row of category thumbnails: a sideways-scrolling strip, or a fixed grid of three columns
// that is as tall as its row.
class HomeTVCategoryThumbCell : public toolkit::TableViewCell,
                                public toolkit::CollectionViewDataSource,
                                public toolkit::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    explicit HomeTVCategoryThumbCell(QWidget* parent = nullptr);

    std::optional<QList<IndexItemCategory>> item;
    std::optional<bool> hasScroll;
    HomeDelegateRef delegate;
    toolkit::CollectionView* collectionView = nullptr;

    // A strip (hasScroll) or a grid of the categories; wires the collection view and reloads it.
    void configure(bool hasScroll, QList<IndexItemCategory> items);

    int numberOfItems(toolkit::CollectionView*, int section) override;
    toolkit::CollectionViewCell* cellForItem(toolkit::CollectionView*,
                                             const toolkit::IndexPath&) override;
    QSizeF sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;
    QMarginsF insetForSection(toolkit::CollectionView*, int section) override;
    qreal minimumLineSpacing(toolkit::CollectionView*, int section) override;
    qreal minimumInteritemSpacing(toolkit::CollectionView*, int section) override;
    void didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
