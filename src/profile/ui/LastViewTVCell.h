#pragma once

#include "profile/ui/ProductCardCell.h"
#include "records/profile/LastViewItem.h"

#include <optional>

namespace korvana {

// One recently viewed product: picture, name and price; it takes no taps.
class LastViewTVCell : public ProductCardCell {
    Q_OBJECT
public:
    explicit LastViewTVCell(QWidget* parent = nullptr);

    const std::optional<LastViewItemProduct>& item() const { return m_item; }
    void setItem(const LastViewItemProduct& product);

private:
    std::optional<LastViewItemProduct> m_item;
};

} // namespace korvana
