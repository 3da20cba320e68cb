#pragma once

#include "records/profile/OrderHistoryItem.h"
#include "toolkit/TableViewCell.h"

#include <optional>

namespace korvana {

namespace toolkit {
class Button;
class ImageView;
class Label;
} // namespace toolkit

// One ordered product of an open order: picture, name, count and the seller's name.
class OrderHistoryTVProductCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit OrderHistoryTVProductCell(QWidget* parent = nullptr);

    const std::optional<OrderHistoryItemLine>& item() const { return m_item; }
    void setItem(const OrderHistoryItemLine& line);

    toolkit::ImageView* productImage = nullptr;
    toolkit::Label* faName = nullptr;
    toolkit::Label* enName = nullptr; // keeps its place; never filled
    toolkit::Label* countLabel = nullptr;
    toolkit::Button* sellerButton = nullptr;
    QWidget* separator = nullptr;
    int sellerWidth = 70;

protected:
    void prepareForReuse() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutViews();
    std::optional<OrderHistoryItemLine> m_item;
};

} // namespace korvana
