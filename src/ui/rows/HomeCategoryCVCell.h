#pragma once

#include "toolkit/CollectionViewCell.h"

namespace korvana {

namespace toolkit {
class Label;
}

// A category chip: a green pill with the category's title in white.
class HomeCategoryCVCell : public toolkit::CollectionViewCell {
    Q_OBJECT
public:
    explicit HomeCategoryCVCell(QWidget* parent = nullptr);

    toolkit::Label* label = nullptr;
    static QColor pillColor();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace korvana
