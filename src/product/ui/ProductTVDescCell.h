#pragma once

#include "toolkit/TableViewCell.h"

#include <optional>

namespace korvana {

namespace toolkit {
class Button;
class ImageView;
class Label;
} // namespace toolkit

// The introduction's excerpt in a white box, with a media icon when the introduction holds audio
// or video and a read-more button below a line.
class ProductTVDescCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ProductTVDescCell(QWidget* parent = nullptr);

    std::optional<QString> descriptionText;
    QWidget* bgView = nullptr;
    toolkit::ImageView* mediaImage = nullptr;
    toolkit::Label* descriptionLabel = nullptr;
    QWidget* separatorView = nullptr;
    toolkit::Button* moreButton = nullptr;

    void applyText();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
