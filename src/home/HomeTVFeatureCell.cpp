/*
 * Draws a block of timed offers: a header picture with a sideways strip of cards under it. setItem
 * stores the offers and reloads the strip, which then asks this row for the count, the card sizes
 * and the cards, all answered from item. setIcon is independent of that path and changes the
 * header picture alone. Card sizes follow the strip's height, so the row should have its final
 * size before setItem is called.
 */
#include "home/HomeTVFeatureCell.h"

#include "home/HomeFeatureCVCell.h"
#include "home/HomeLayout.h"
#include "shell/LinkTarget.h"
#include "toolkit/ImageView.h"
#include "toolkit/Layout.h"
#include "toolkit/View.h"
#include "ui/Images.h"

#include <algorithm>

namespace korvana {

namespace {
const QString kCardId = QStringLiteral("HomeFeatureCVCell");
QPixmap builtInPicture() {
    return Images::named(QStringLiteral("amazing_pic_png"));
}
} // namespace

HomeTVFeatureCell::HomeTVFeatureCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("HomeTVFeatureCell"), parent) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);

    featureImageView = new toolkit::ImageView(contentView());
    featureImageView->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    featureImageView->setImage(builtInPicture());

    auto layout = std::make_unique<toolkit::FlowLayout>();
    layout->setScrollDirection(toolkit::FlowLayout::ScrollDirection::Horizontal);
    collectionView = new toolkit::CollectionView(std::move(layout), contentView());
    collectionView->setBackgroundColor(Qt::transparent);
    collectionView->setShowsHorizontalScrollIndicator(false);
    collectionView->registerCell<HomeFeatureCVCell>(kCardId);
}

void HomeTVFeatureCell::setItem(QList<IndexItemFeatured> offers) {
    item = std::move(offers);
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
    collectionView->reloadData();
}

// An address that is absent, empty or cannot be percent-encoded selects the built-in picture. One
// that encodes but gives no picture address loads an empty URL instead, which leaves the header
// without the built-in picture.
void HomeTVFeatureCell::setIcon(std::optional<QString> address) {
    icon = std::move(address);
    if (icon && !icon->isEmpty() && percentEncodedForQuery(*icon)) {
        // No placeholder: the built-in picture gives way to the store's, or to nothing.
        featureImageView->setImageUrl(pictureAddress(*icon).value_or(QUrl()));
        return;
    }
    // Set again although the constructor already did, because a reused row can still hold the
    // picture of another block.
    featureImageView->setImage(builtInPicture());
}

int HomeTVFeatureCell::numberOfItems(toolkit::CollectionView*, int) {
    return item ? int(item->size()) : 0;
}

toolkit::CollectionViewCell* HomeTVFeatureCell::cellForItem(toolkit::CollectionView* view,
                                                            const toolkit::IndexPath& path) {
    auto* card = static_cast<HomeFeatureCVCell*>(view->dequeueReusableCell(kCardId, path));
    card->resize(sizeForItem(view, path).toSize());
    card->layoutViews();
    // An index past the end of the list, or a list not yet set, leaves the card as it was
    // dequeued.
    if (item && path.item() < item->size())
        card->setItem(item->at(path.item()));
    return card;
}

QSizeF HomeTVFeatureCell::sizeForItem(toolkit::CollectionView* view,
                                      const toolkit::IndexPath& path) {
    return HomeLayout::cardSize(path.item(), view->height());
}

QMarginsF HomeTVFeatureCell::insetForSection(toolkit::CollectionView*, int) {
    return HomeLayout::cardInsets();
}

qreal HomeTVFeatureCell::minimumLineSpacing(toolkit::CollectionView*, int) {
    return HomeLayout::featuredSpacing;
}

qreal HomeTVFeatureCell::minimumInteritemSpacing(toolkit::CollectionView*, int) {
    return HomeLayout::featuredSpacing;
}

void HomeTVFeatureCell::didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath& path) {
    if (HomeVCProtocol* d = delegate.get())
        d->featuredTapped(toolkit::tag(this), path.item());
}

void HomeTVFeatureCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const QWidget* content = contentView();
    // The rectangle is written for left-to-right: 8 points in from the leading edge, from 18 down
    // to 48. directional adapts it to the direction of the content view.
    featureImageView->setGeometry(toolkit::Layout::directional(content, QRect(8, 18, 160, 30)));
    const int top = int(HomeLayout::featuredHeaderHeight);
    // A row shorter than the header gives the strip a height of 0, not a negative one.
    collectionView->setGeometry(0, top, content->width(), std::max(0, content->height() - top));
}

} // namespace korvana
