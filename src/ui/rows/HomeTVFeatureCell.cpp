/*
 * Puts a section picture above a strip of offer cards. setIcon() sets the picture and the
 * inherited setItem() the offers, independently of each other; the strip then asks for cards by
 * path, and filling a card starts its countdown. layoutRow() replaces the default that gives the
 * strip the whole row, keeping the header height free for the picture.
 */
#include "ui/rows/HomeTVFeatureCell.h"

#include "base/HomeLayout.h"
#include "base/LinkTarget.h"
#include "toolkit/ImageView.h"
#include "toolkit/Layout.h"
#include "ui/Images.h"
#include "ui/rows/HomeFeatureCVCell.h"

#include <algorithm>

namespace korvana {

namespace {
const QString kCardId = QStringLiteral("HomeFeatureCVCell");
QPixmap builtInPicture() {
    return Images::named(QStringLiteral("amazing_pic_png"));
}
} // namespace

HomeTVFeatureCell::HomeTVFeatureCell(QWidget* parent)
    : HomeStripRow(QStringLiteral("HomeTVFeatureCell"),
                   {HomeLayout::cardInsets(), HomeLayout::featuredSpacing}, parent) {
    featureImageView = new toolkit::ImageView(contentView());
    featureImageView->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    featureImageView->setImage(builtInPicture());
    collectionView->registerCell<HomeFeatureCVCell>(kCardId);
}

void HomeTVFeatureCell::setIcon(std::optional<QString> address) {
    icon = std::move(address);
    // An absent or empty address, or one that cannot be encoded, falls through to the built-in
    // picture. One that encodes but forms no address passes an empty URL instead.
    if (icon && !icon->isEmpty() && percentEncodedForQuery(*icon)) {
        // No placeholder: the built-in picture gives way to the store's, or to nothing.
        featureImageView->setImageUrl(pictureAddress(*icon).value_or(QUrl()));
        return;
    }
    // Set again even though the constructor did so, because a reused row may still show another
    // block's picture.
    featureImageView->setImage(builtInPicture());
}

toolkit::CollectionViewCell* HomeTVFeatureCell::cellForItem(toolkit::CollectionView* view,
                                                            const toolkit::IndexPath& path) {
    auto* card = dequeueCard<HomeFeatureCVCell>(view, kCardId, path);
    if (const IndexItemFeatured* offer = record(path.item()))
        card->setItem(*offer);
    return card;
}

QSizeF HomeTVFeatureCell::sizeForItem(toolkit::CollectionView* view,
                                      const toolkit::IndexPath& path) {
    // The size depends on the card's position as well as on the strip's height, so cards need not
    // all be alike.
    return HomeLayout::cardSize(path.item(), view->height());
}

void HomeTVFeatureCell::reportTap(HomeVCProtocol& receiver, int section, int index) {
    receiver.featuredTapped(section, index);
}

void HomeTVFeatureCell::layoutRow() {
    const QWidget* content = contentView();
    // 18 points down, 8 points in from the leading edge.
    featureImageView->setGeometry(toolkit::Layout::directional(content, QRect(8, 18, 160, 30)));
    const int top = int(HomeLayout::featuredHeaderHeight);
    // A row shorter than the header gives the strip height 0, not a negative one.
    collectionView->setGeometry(0, top, content->width(), std::max(0, content->height() - top));
}

} // namespace korvana
