#pragma once

#include "client/IndexItem.h"
#include "home/HomeVCProtocol.h"
#include "toolkit/CollectionView.h"
#include "toolkit/TableViewCell.h"

#include <QList>

#include <optional>

namespace korvana {

// The banner row: one banner across the strip, or two side by side; the strip does not scroll,
// so a third banner lies beyond its far edge. HomeTVScrollAdsCell is the scrolling variant.
class HomeTVAdsCell : public toolkit::TableViewCell,
                      public toolkit::CollectionViewDataSource,
                      public toolkit::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    explicit HomeTVAdsCell(QWidget* parent = nullptr);

    std::optional<QList<IndexItemAds>> item;
    HomeDelegateRef delegate;
    toolkit::CollectionView* collectionView = nullptr;

    // Sets the banners, wires the strip to this row and reloads it.
    void setItem(QList<IndexItemAds> banners);

    int numberOfItems(toolkit::CollectionView*, int section) override;
    toolkit::CollectionViewCell* cellForItem(toolkit::CollectionView*,
                                             const toolkit::IndexPath&) override;
    QSizeF sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;
    QMarginsF insetForSection(toolkit::CollectionView*, int section) override;
    qreal minimumLineSpacing(toolkit::CollectionView*, int section) override;
    qreal minimumInteritemSpacing(toolkit::CollectionView*, int section) override;
    void didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;

protected:
    HomeTVAdsCell(const QString& reuseIdentifier, bool scrolls, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_scrolls = false;
};

} // namespace korvana
