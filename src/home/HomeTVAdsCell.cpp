/*
 * Shows a block's banners in a horizontal strip that asks this cell for their count, sizes and
 * spacing. setItem() stores the list, then connects the strip and reloads it; a tap goes to the
 * delegate as the row's tag and the banner's position. The same code serves a fixed and a
 * scrolling row: `m_scrolls`, set at construction, picks the size rule, and the same flag turns
 * scrolling on or off.
 */
#include "home/HomeTVAdsCell.h"

#include "home/HomeAdsCVCell.h"
#include "home/HomeLayout.h"
#include "home/HomePicture.h"
#include "toolkit/View.h"
#include "ui/DropShadow.h"

#include <QPainterPath>

namespace korvana {

namespace {
const QString kBannerId = QStringLiteral("HomeAdsCVCell");
}

HomeTVAdsCell::HomeTVAdsCell(QWidget* parent)
    : HomeTVAdsCell(QStringLiteral("HomeTVAdsCell"), false, parent) {}

HomeTVAdsCell::HomeTVAdsCell(const QString& reuseIdentifier, bool scrolls, QWidget* parent)
    : toolkit::TableViewCell(reuseIdentifier, parent)
    , m_scrolls(scrolls) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    auto layout = std::make_unique<toolkit::FlowLayout>();
    layout->setScrollDirection(toolkit::FlowLayout::ScrollDirection::Horizontal);
    collectionView = new toolkit::CollectionView(std::move(layout), contentView());
    collectionView->setBackgroundColor(Qt::transparent);
    collectionView->setScrollEnabled(scrolls);
    collectionView->setShowsHorizontalScrollIndicator(false);
    collectionView->registerCell<HomeAdsCVCell>(kBannerId);
}

void HomeTVAdsCell::setItem(QList<IndexItemAds> banners) {
    // Stored before the reload, because the reload makes the strip ask for the new count. The
    // strip has no data source until the first call.
    item = std::move(banners);
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
    collectionView->reloadData();
}

int HomeTVAdsCell::numberOfItems(toolkit::CollectionView*, int) {
    return item ? int(item->size()) : 0;
}

toolkit::CollectionViewCell* HomeTVAdsCell::cellForItem(toolkit::CollectionView* view,
                                                        const toolkit::IndexPath& path) {
    auto* banner = static_cast<HomeAdsCVCell*>(view->dequeueReusableCell(kBannerId, path));
    // The shadow follows the banner's present size, so it is set at every use.
    const QSizeF size = sizeForItem(view, path);
    // The widget gets the size rounded to whole units before its views are laid out, while the
    // shadow path below keeps the exact size.
    banner->resize(size.toSize());
    banner->layoutViews();
    QPainterPath shadow;
    shadow.addRect(QRectF(QPointF(0, 0), size));
    dropShadow(banner, shadow, QColor::fromRgbF(0.8f, 0.8f, 0.8f), 3, QSizeF(0, 0), 1);
    if (item && path.item() < item->size())
        HomePicture::show(banner->imageView, item->at(path.item()).banner);
    return banner;
}

QSizeF HomeTVAdsCell::sizeForItem(toolkit::CollectionView* view, const toolkit::IndexPath&) {
    if (m_scrolls)
        return HomeLayout::scrollAdsSize(QSizeF(view->size()));
    // The size in a fixed row depends on the number of banners, so the count is passed along; a
    // list not yet set counts as 0.
    return HomeLayout::adsSize(item ? item->size() : 0, QSizeF(view->size()));
}

QMarginsF HomeTVAdsCell::insetForSection(toolkit::CollectionView*, int) {
    return HomeLayout::adsInsets();
}

qreal HomeTVAdsCell::minimumLineSpacing(toolkit::CollectionView*, int) {
    return HomeLayout::adsSpacing;
}

qreal HomeTVAdsCell::minimumInteritemSpacing(toolkit::CollectionView*, int) {
    return HomeLayout::adsSpacing;
}

void HomeTVAdsCell::didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath& path) {
    // Without a delegate the tap is dropped. The tag tells the receiver which row was tapped, so
    // it has to be set on this cell by whoever shows it.
    if (HomeVCProtocol* d = delegate.get())
        d->adsTapped(toolkit::tag(this), path.item());
}

void HomeTVAdsCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    // The strip is placed by hand, after the base class has handled the resize, so that it fills
    // the content view.
    collectionView->setGeometry(contentView()->rect());
}

} // namespace korvana
