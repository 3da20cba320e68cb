#pragma once

#include <QColor>
#include <QWidget>

namespace korvana::toolkit {

// A read-only row of stars filled up to a rating, fractions included (3.5 fills three and a half
// stars). Stars are drawn as shapes in the filled and empty colours; in a right-to-left layout
// they fill from the right. It takes no input.
class StarRatingView : public QWidget {
    Q_OBJECT
public:
    explicit StarRatingView(QWidget* parent = nullptr);

    double rating() const { return m_rating; }
    // Clamped into 0 .. starCount; anything not a finite number shows no stars.
    void setRating(double rating);

    int starCount() const { return m_stars; }
    void setStarCount(int stars);
    qreal starSize() const { return m_starSize; }
    void setStarSize(qreal size);
    qreal starMargin() const { return m_margin; }
    void setStarMargin(qreal margin);

    QColor filledColor() const { return m_filled; }
    void setFilledColor(const QColor& color);
    QColor emptyColor() const { return m_empty; }
    void setEmptyColor(const QColor& color);

    // How much of star `index` (0 = the first in reading order) is filled, 0 .. 1.
    double fillOf(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_rating = 0;
    int m_stars = 5;
    qreal m_starSize = 22;
    qreal m_margin = 1;
    QColor m_filled = Qt::red;
    QColor m_empty = Qt::gray;
};

} // namespace korvana::toolkit
