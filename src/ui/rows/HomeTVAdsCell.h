#pragma once

#include "records/home/IndexItem.h"
#include "ui/rows/HomeStripRow.h"

namespace korvana {

// The banner row: one banner across the strip, or two side by side; the strip does not scroll,
// so a third banner lies beyond its far edge. HomeTVScrollAdsCell is the scrolling variant.
class HomeTVAdsCell : public HomeStripRow<IndexItemAds> {
    Q_OBJECT
public:
    explicit HomeTVAdsCell(QWidget* parent = nullptr);

    toolkit::CollectionViewCell* cellForItem(toolkit::CollectionView*,
                                             const toolkit::IndexPath&) override;
    QSizeF sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;

protected:
    HomeTVAdsCell(const QString& reuseIdentifier, bool scrolls, QWidget* parent);
    void reportTap(HomeVCProtocol& receiver, int section, int index) override;

private:
    bool m_scrolls = false;
};

} // namespace korvana
