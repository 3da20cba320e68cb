#pragma once

#include "client/IndexItem.h"
#include "home/HomeVCProtocol.h"
#include "toolkit/CollectionView.h"
#include "toolkit/TableViewCell.h"

#include <QList>

#include <optional>

namespace korvana {

namespace toolkit {
class ImageView;
}

// The timed-offer row: the section picture (the block's icon, or the built-in one) above a
// sideways-scrolling strip of offer cards with live countdowns.
class HomeTVFeatureCell : public toolkit::TableViewCell,
                          public toolkit::CollectionViewDataSource,
                          public toolkit::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    explicit HomeTVFeatureCell(QWidget* parent = nullptr);

    std::optional<QString> icon;
    std::optional<QList<IndexItemFeatured>> item;
    HomeDelegateRef delegate;
    toolkit::ImageView* featureImageView = nullptr;
    toolkit::CollectionView* collectionView = nullptr;

    // The offers, each with its end date set; wires the strip to this row and reloads it.
    void setItem(QList<IndexItemFeatured> offers);
    // Loads the section picture (no placeholder), or shows the built-in one.
    void setIcon(std::optional<QString> address);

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
