#pragma once

#include "client/IndexItem.h"
#include "home/HomeVCProtocol.h"
#include "toolkit/CollectionView.h"
#include "toolkit/TableViewCell.h"

#include <QList>

#include <optional>

namespace korvana {

namespace toolkit {
class Button;
class Label;
} // namespace toolkit

// A product box: a title and a "full list" button over a sideways-scrolling strip of product
// cards. The row only decides whether the button shows; the screen gives it its action.
class HomeTVProductBoxCell : public toolkit::TableViewCell,
                             public toolkit::CollectionViewDataSource,
                             public toolkit::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    explicit HomeTVProductBoxCell(QWidget* parent = nullptr);

    std::optional<QList<IndexItemProductBox>> item;
    std::optional<IndexItemProductBoxCategory> category;
    HomeDelegateRef delegate;
    toolkit::Label* titleLabel = nullptr;
    toolkit::Button* moreButton = nullptr;
    toolkit::CollectionView* collectionView = nullptr;

    // Sets the products, wires the strip to this row and reloads it.
    void setItem(QList<IndexItemProductBox> products);
    // The box's title, and the more button shown only for a category whose id is a text.
    void setCategory(const IndexItemProductBoxCategory& boxCategory);

    // A reused row shows no title of the block it showed before; the screen shows the button
    // again and sets the category, if any, after this.
    void prepareForReuse() override;

    int numberOfItems(toolkit::CollectionView*, int section) override;
    toolkit::CollectionViewCell* cellForItem(toolkit::CollectionView*,
                                             const toolkit::IndexPath&) override;
    QSizeF sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;
    QMarginsF insetForSection(toolkit::CollectionView*, int section) override;
    qreal minimumLineSpacing(toolkit::CollectionView*, int section) override;
    qreal minimumInteritemSpacing(toolkit::CollectionView*, int section) override;
    void didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath&) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutHeader();
};

} // namespace korvana
