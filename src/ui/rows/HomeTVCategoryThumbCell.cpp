/*
 * Shows categories as thumbnails in a sideways strip or a vertical grid, with one row class
 * serving both. configure() settles the mode first and sets the records last, because setting them
 * reloads the collection view, which must then find the insets and sizes of the chosen mode.
 */
#include "ui/rows/HomeTVCategoryThumbCell.h"

#include "base/HomeLayout.h"
#include "ui/rows/HomeCategoryThumbCVCell.h"
#include "ui/rows/HomeScreen.h"

namespace korvana {

namespace {
const QString kThumbId = QStringLiteral("HomeCategoryThumbCVCell");
}

// A strip until configure() says otherwise.
HomeTVCategoryThumbCell::HomeTVCategoryThumbCell(QWidget* parent)
    : HomeStripRow(QStringLiteral("HomeTVCategoryThumbCell"),
                   {HomeLayout::thumbInsets(true), HomeLayout::thumbSpacing}, parent) {
    collectionView->registerCell<HomeCategoryThumbCVCell>(kThumbId);
}

void HomeTVCategoryThumbCell::configure(bool scroll, QList<IndexItemCategory> items) {
    collectionView->layout()->setScrollDirection(
        scroll ? toolkit::FlowLayout::ScrollDirection::Horizontal
               : toolkit::FlowLayout::ScrollDirection::Vertical);
    collectionView->setScrollEnabled(scroll);
    // The constructor gave the insets of a strip and a reused row may hold those of either mode,
    // so they are set each time; the spacing is the same in both.
    setMetrics({HomeLayout::thumbInsets(scroll), HomeLayout::thumbSpacing});
    hasScroll = scroll;
    setItem(std::move(items));
}

toolkit::CollectionViewCell* HomeTVCategoryThumbCell::cellForItem(toolkit::CollectionView* view,
                                                                  const toolkit::IndexPath& path) {
    auto* thumb = dequeueCard<HomeCategoryThumbCVCell>(view, kThumbId, path);
    if (const IndexItemCategory* category = record(path.item()))
        thumb->setItem(*category);
    return thumb;
}

QSizeF HomeTVCategoryThumbCell::sizeForItem(toolkit::CollectionView*, const toolkit::IndexPath&) {
    // The size follows the screen's width, not the collection view's. A mode not yet set counts as
    // a strip, matching the constructor's insets.
    return HomeLayout::thumbSize(hasScroll.value_or(true), HomeScreen::width());
}

void HomeTVCategoryThumbCell::reportTap(HomeVCProtocol& receiver, int section, int index) {
    receiver.categoryTapped(section, index);
}

} // namespace korvana
