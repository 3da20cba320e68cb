#pragma once

#include "toolkit/TableViewCell.h"

namespace korvana {

namespace toolkit {
class Label;
class StarRatingView;
} // namespace toolkit

// The average rating as stars and text, and the number of ratings, in a white box.
class ProductTVRateCell : public toolkit::TableViewCell {
    Q_OBJECT
public:
    explicit ProductTVRateCell(QWidget* parent = nullptr);

    QWidget* bgView = nullptr;
    toolkit::StarRatingView* rateView = nullptr;
    toolkit::Label* rateLabel = nullptr;
    toolkit::Label* countLabel = nullptr;

    void configure(const QString& averageRating, qint64 ratingCount);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace korvana
