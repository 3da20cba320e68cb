#pragma once

#include "toolkit/TableViewCell.h"

namespace korvana {

namespace toolkit {
class Button;
class ImageView;
} // namespace toolkit

// Two boxed buttons side by side: the comments and the attribute table.
class ProductTVCommentInfoCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ProductTVCommentInfoCell(QWidget* parent = nullptr);

    toolkit::Button* commentButton = nullptr;
    toolkit::Button* infoButton = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    toolkit::ImageView* m_commentIcon = nullptr;
    toolkit::ImageView* m_infoIcon = nullptr;
};

} // namespace korvana
