/*
 * Shows categories as a horizontal strip of chips, each sized from the width of its title.
 * setItem() stores the list and reloads the strip, which then asks for sizes and chips by
 * position; both answers read the same title, so text and width belong together. A tap is reported
 * as the row's tag and the chip's position, not as a category id, so the receiver's list must be
 * in the same order.
 */
#include "home/HomeTVCategoryCell.h"

#include "home/HomeCategoryCVCell.h"
#include "home/HomeLayout.h"
#include "toolkit/Label.h"
#include "toolkit/View.h"
#include "ui/Fonts.h"

#include <QFontMetricsF>

namespace korvana {

namespace {
const QString kChipId = QStringLiteral("HomeCategoryCVCell");
}

HomeTVCategoryCell::HomeTVCategoryCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("HomeTVCategoryCell"), parent) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    auto layout = std::make_unique<toolkit::FlowLayout>();
    layout->setScrollDirection(toolkit::FlowLayout::ScrollDirection::Horizontal);
    collectionView = new toolkit::CollectionView(std::move(layout), contentView());
    collectionView->setBackgroundColor(Qt::transparent);
    collectionView->setShowsHorizontalScrollIndicator(false);
    collectionView->registerCell<HomeCategoryCVCell>(kChipId);
}

void HomeTVCategoryCell::setItem(QList<IndexItemCategory> categories) {
    // The list has to be in place before reloadData(), which leads to numberOfItems() and the
    // title lookups.
    item = std::move(categories);
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
    collectionView->reloadData();
}

int HomeTVCategoryCell::numberOfItems(toolkit::CollectionView*, int) {
    return item ? int(item->size()) : 0;
}

toolkit::CollectionViewCell* HomeTVCategoryCell::cellForItem(toolkit::CollectionView* view,
                                                             const toolkit::IndexPath& path) {
    auto* chip = static_cast<HomeCategoryCVCell*>(view->dequeueReusableCell(kChipId, path));
    // Text is set even for a position past the list, so a reused chip does not keep an earlier
    // title.
    chip->label->setText(item && path.item() < item->size() ? item->at(path.item()).title
                                                            : QString());
    return chip;
}

QSizeF HomeTVCategoryCell::sizeForItem(toolkit::CollectionView* view,
                                       const toolkit::IndexPath& path) {
    const QString title =
        item && path.item() < item->size() ? item->at(path.item()).title : QString();
    // Measured in bold at `chipFontSize`. The chip's label has to use the same font, or its title
    // may not fit the width worked out here. An empty title measures 0 and leaves the size to
    // chipSize().
    const qreal width =
        QFontMetricsF(Fonts::bold(HomeLayout::chipFontSize)).horizontalAdvance(title);
    return HomeLayout::chipSize(width, view->height());
}

QMarginsF HomeTVCategoryCell::insetForSection(toolkit::CollectionView*, int) {
    return HomeLayout::chipInsets();
}

qreal HomeTVCategoryCell::minimumLineSpacing(toolkit::CollectionView*, int) {
    return HomeLayout::chipSpacing;
}

qreal HomeTVCategoryCell::minimumInteritemSpacing(toolkit::CollectionView*, int) {
    return HomeLayout::chipSpacing;
}

void HomeTVCategoryCell::didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath& path) {
    // The delegate may be gone or never set; the tap then does nothing.
    if (HomeVCProtocol* d = delegate.get())
        d->categoryTapped(toolkit::tag(this), path.item());
}

void HomeTVCategoryCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    // Follows the base class call, so the strip takes the content view's bounds after the cell has
    // handled its own resize.
    collectionView->setGeometry(contentView()->rect());
}

} // namespace korvana
