/*
 * Shows a home block's categories as thumbnails, either in a strip that scrolls sideways or in a
 * vertical grid with scrolling turned off. configure stores the mode and the list and then
 * reloads, and the collection view comes back to this row for counts, sizes, insets and thumbs.
 * Those answers rest on hasScroll and item, so both must be in place before the reload. A tap
 * leaves through the delegate as the row's tag and the thumbnail's index.
 */
#include "home/HomeTVCategoryThumbCell.h"

#include "home/HomeCategoryThumbCVCell.h"
#include "home/HomeLayout.h"
#include "home/HomeScreen.h"
#include "toolkit/View.h"

namespace korvana {

namespace {
const QString kThumbId = QStringLiteral("HomeCategoryThumbCVCell");
}

HomeTVCategoryThumbCell::HomeTVCategoryThumbCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("HomeTVCategoryThumbCell"), parent) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    auto layout = std::make_unique<toolkit::FlowLayout>();
    layout->setScrollDirection(toolkit::FlowLayout::ScrollDirection::Horizontal);
    collectionView = new toolkit::CollectionView(std::move(layout), contentView());
    collectionView->setBackgroundColor(Qt::transparent);
    collectionView->setShowsHorizontalScrollIndicator(false);
    collectionView->registerCell<HomeCategoryThumbCVCell>(kThumbId);
}

void HomeTVCategoryThumbCell::configure(bool scroll, QList<IndexItemCategory> items) {
    // A reused row can change between strip and grid, so the direction set in the constructor is
    // not final and is set again on every call.
    collectionView->layout()->setScrollDirection(
        scroll ? toolkit::FlowLayout::ScrollDirection::Horizontal
               : toolkit::FlowLayout::ScrollDirection::Vertical);
    collectionView->setScrollEnabled(scroll);
    hasScroll = scroll;
    item = std::move(items);
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
    collectionView->reloadData();
}

int HomeTVCategoryThumbCell::numberOfItems(toolkit::CollectionView*, int) {
    return item ? int(item->size()) : 0;
}

toolkit::CollectionViewCell* HomeTVCategoryThumbCell::cellForItem(toolkit::CollectionView* view,
                                                                  const toolkit::IndexPath& path) {
    auto* thumb = static_cast<HomeCategoryThumbCVCell*>(view->dequeueReusableCell(kThumbId, path));
    // A dequeued thumb can still have the size it had in the other mode, so it is sized and laid
    // out before it is filled.
    thumb->resize(sizeForItem(view, path).toSize());
    thumb->layoutViews();
    if (item && path.item() < item->size())
        thumb->setItem(item->at(path.item()));
    return thumb;
}

QSizeF HomeTVCategoryThumbCell::sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath&) {
    // Before configure has run, hasScroll is empty and the strip's size is used, in line with the
    // horizontal layout the constructor makes.
    return HomeLayout::thumbSize(hasScroll.value_or(true), HomeScreen::width());
}

QMarginsF HomeTVCategoryThumbCell::insetForSection(toolkit::CollectionView*, int) {
    return HomeLayout::thumbInsets(hasScroll.value_or(true));
}

qreal HomeTVCategoryThumbCell::minimumLineSpacing(toolkit::CollectionView*, int) {
    return HomeLayout::thumbSpacing;
}

qreal HomeTVCategoryThumbCell::minimumInteritemSpacing(toolkit::CollectionView*, int) {
    return HomeLayout::thumbSpacing;
}

void HomeTVCategoryThumbCell::didSelectItem(toolkit::CollectionView*,
                                            const toolkit::IndexPath& path) {
    if (HomeVCProtocol* d = delegate.get())
        d->categoryTapped(toolkit::tag(this), path.item());
}

void HomeTVCategoryThumbCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    collectionView->setGeometry(contentView()->rect());
}

} // namespace korvana
