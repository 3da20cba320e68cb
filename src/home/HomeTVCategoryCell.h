#pragma once

#include "client/IndexItem.h"
#include "home/HomeVCProtocol.h"
#include "toolkit/CollectionView.h"
#include "toolkit/TableViewCell.h"

#include <QList>

#include <optional>

namespace korvana {

// The row of category chips: a sideways-scrolling strip, one chip per category, each as wide as
// its title plus 20 points and never narrower than tall.
class HomeTVCategoryCell : public toolkit::TableViewCell,
                           public toolkit::CollectionViewDataSource,
                           public toolkit::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    explicit HomeTVCategoryCell(QWidget* parent = nullptr);

    std::optional<QList<IndexItemCategory>> item;
    HomeDelegateRef delegate;
    toolkit::CollectionView* collectionView = nullptr;

    // Sets the categories, wires the strip to this cell and reloads it.
    void setItem(QList<IndexItemCategory> categories);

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
