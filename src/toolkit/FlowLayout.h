#pragma once

#include <QMarginsF>
#include <QSizeF>

namespace korvana::toolkit {

// The geometry of a CollectionView: items in lines. Vertical scrolling fills rows from the leading
// side and wraps to a new row; horizontal scrolling fills columns from the top and moves on to a
// new column. Items in a line are placed the minimum interitem spacing apart, the first at the
// section inset; lines are the minimum line spacing apart; items are centred across their line.
// The delegate of the collection view may answer every value per section or item; these are the
// defaults. Sizes stay fractional (a 170.000001-wide item is not 170).
class FlowLayout {
public:
    enum class ScrollDirection { Vertical, Horizontal };

    ScrollDirection scrollDirection() const { return m_direction; }
    void setScrollDirection(ScrollDirection direction) { m_direction = direction; }
    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(QSizeF size) { m_itemSize = size; }
    // left, top, right, bottom
    QMarginsF sectionInset() const { return m_sectionInset; }
    void setSectionInset(const QMarginsF& inset) { m_sectionInset = inset; }
    qreal minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(qreal spacing) { m_lineSpacing = spacing; }
    qreal minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(qreal spacing) { m_interitemSpacing = spacing; }
    // Room for a section header before each section's items; none when empty.
    QSizeF headerReferenceSize() const { return m_headerSize; }
    void setHeaderReferenceSize(QSizeF size) { m_headerSize = size; }

    // One switch for every flow layout of the program: when true, a collection view in right-to-
    // left layout mirrors its items horizontally (item 0 at the right edge, scrolling towards the
    // left).
    static bool flipsHorizontallyInOppositeLayoutDirection();
    static void setFlipsHorizontallyInOppositeLayoutDirection(bool flips);

private:
    ScrollDirection m_direction = ScrollDirection::Vertical;
    QSizeF m_itemSize{50, 50};
    QMarginsF m_sectionInset;
    qreal m_lineSpacing = 10;
    qreal m_interitemSpacing = 10;
    QSizeF m_headerSize;
};

} // namespace korvana::toolkit
