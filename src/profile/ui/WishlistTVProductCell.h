#pragma once

#include "profile/ui/ProductCardCell.h"
#include "records/profile/WhishlistItem.h"

#include <optional>

namespace korvana {

namespace toolkit {
class Button;
}

// One product of the wishlist: picture, Persian and English names, regular price and the
// delete button under a thin line.
class WishlistTVProductCell : public ProductCardCell {
    Q_OBJECT
public:
    explicit WishlistTVProductCell(QWidget* parent = nullptr);

    const std::optional<WishlistItemData>& item() const { return m_item; }
    void setItem(const WishlistItemData& product);

    toolkit::Button* removeButton = nullptr;
    QWidget* removeSeparator = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<WishlistItemData> m_item;
};

} // namespace korvana
