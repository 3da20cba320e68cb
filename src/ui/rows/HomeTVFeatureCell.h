#pragma once

#include "records/home/IndexItem.h"
#include "ui/rows/HomeStripRow.h"

#include <optional>

namespace korvana {

namespace toolkit {
class ImageView;
}

// The timed-offer row: the section picture (the block's icon, or the built-in one) above a
// sideways-scrolling strip of offer cards with live countdowns.
class HomeTVFeatureCell : public HomeStripRow<IndexItemFeatured> {
    Q_OBJECT
public:
    explicit HomeTVFeatureCell(QWidget* parent = nullptr);

    std::optional<QString> icon;
    toolkit::ImageView* featureImageView = nullptr;

    // Loads the section picture (no placeholder), or shows the built-in one.
    void setIcon(std::optional<QString> address);

    toolkit::CollectionViewCell* cellForItem(toolkit::CollectionView*,
                                             const toolkit::IndexPath&) override;
    QSizeF sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;

protected:
    void reportTap(HomeVCProtocol& receiver, int section, int index) override;
    void layoutRow() override;
};

} // namespace korvana
