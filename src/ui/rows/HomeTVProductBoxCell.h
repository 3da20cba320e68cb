#pragma once

#include "records/home/IndexItem.h"
#include "ui/rows/HomeStripRow.h"

#include <optional>

namespace korvana {

namespace toolkit {
class Button;
class Label;
} // namespace toolkit

// A product box: a title and a "full list" button over a sideways-scrolling strip of product
// cards. The row only decides whether the button shows; the screen gives it its action.
class HomeTVProductBoxCell : public HomeStripRow<IndexItemProductBox> {
    Q_OBJECT
public:
    explicit HomeTVProductBoxCell(QWidget* parent = nullptr);

    std::optional<IndexItemProductBoxCategory> category;
    toolkit::Label* titleLabel = nullptr;
    toolkit::Button* moreButton = nullptr;

    // The box's title, and the more button shown only for a category whose id is a text.
    void setCategory(const IndexItemProductBoxCategory& boxCategory);

    // A reused row shows no title of the block it showed before; the screen shows the button
    // again and sets the category, if any, after this.
    void prepareForReuse() override;

    toolkit::CollectionViewCell* cellForItem(toolkit::CollectionView*,
                                             const toolkit::IndexPath&) override;
    QSizeF sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;

protected:
    void reportTap(HomeVCProtocol& receiver, int section, int index) override;
    void layoutRow() override;
};

} // namespace korvana
