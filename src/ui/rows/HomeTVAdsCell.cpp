/*
 * Fills a strip with banners, sized by one of two layout rules that a flag fixed at construction
 * selects. The strip asks for a size and a cell by path, the record at that path supplies the
 * picture, and a tap leaves as an ads tap with its section and index.
 */
#include "ui/rows/HomeTVAdsCell.h"

#include "base/HomeLayout.h"
#include "ui/rows/HomeAdsCVCell.h"
#include "ui/rows/HomePicture.h"

namespace korvana {

namespace {
const QString kBannerId = QStringLiteral("HomeAdsCVCell");
}

HomeTVAdsCell::HomeTVAdsCell(QWidget* parent)
    : HomeTVAdsCell(QStringLiteral("HomeTVAdsCell"), false, parent) {}

HomeTVAdsCell::HomeTVAdsCell(const QString& reuseIdentifier, bool scrolls, QWidget* parent)
    : HomeStripRow(reuseIdentifier, {HomeLayout::adsInsets(), HomeLayout::adsSpacing}, parent)
    , m_scrolls(scrolls) {
    collectionView->setScrollEnabled(scrolls);
    collectionView->registerCell<HomeAdsCVCell>(kBannerId);
}

toolkit::CollectionViewCell* HomeTVAdsCell::cellForItem(toolkit::CollectionView* view,
                                                        const toolkit::IndexPath& path) {
    // The banner comes at its size, and its shadow with it.
    auto* banner = dequeueCard<HomeAdsCVCell>(view, kBannerId, path);
    if (const IndexItemAds* ads = record(path.item()))
        HomePicture::show(banner->imageView, ads->banner);
    return banner;
}

QSizeF HomeTVAdsCell::sizeForItem(toolkit::CollectionView* view, const toolkit::IndexPath&) {
    if (m_scrolls)
        return HomeLayout::scrollAdsSize(QSizeF(view->size()));
    // Without scrolling, the size depends on the number of banners as well as on the strip; before
    // records are set that number is 0.
    return HomeLayout::adsSize(item ? item->size() : 0, QSizeF(view->size()));
}

void HomeTVAdsCell::reportTap(HomeVCProtocol& receiver, int section, int index) {
    receiver.adsTapped(section, index);
}

} // namespace korvana
