#pragma once

#include "records/home/IndexItem.h"
#include "ui/rows/HomeStripRow.h"

#include <optional>

namespace korvana {

// The row of category thumbnails: a sideways-scrolling strip, or a fixed grid of three columns
// that is as tall as its row.
class HomeTVCategoryThumbCell : public HomeStripRow<IndexItemCategory> {
    Q_OBJECT
public:
    explicit HomeTVCategoryThumbCell(QWidget* parent = nullptr);

    std::optional<bool> hasScroll;

    // A strip (hasScroll) or a grid of the categories; wires the collection view and reloads it.
    void configure(bool hasScroll, QList<IndexItemCategory> items);

    toolkit::CollectionViewCell* cellForItem(toolkit::CollectionView*,
                                             const toolkit::IndexPath&) override;
    QSizeF sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;

protected:
    void reportTap(HomeVCProtocol& receiver, int section, int index) override;
};

} // namespace korvana
