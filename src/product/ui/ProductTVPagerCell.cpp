/*
 * Shows the product's pictures as slides with page dots on top, acting as data source and delegate
 * of the pager. The owner sets `items` and calls reload(); the pager then asks back for the count
 * and the slides. Scrolling moves the dots through pagerViewDidScroll(), and nothing here lets the
 * dots move the pager.
 */
#include "product/ui/ProductTVPagerCell.h"

#include "base/Setting.h"
#include "product/ProductPage.h"
#include "toolkit/ImageView.h"
#include "toolkit/PageControl.h"
#include "toolkit/PagerViewCell.h"
#include "ui/Colors.h"
#include "ui/Images.h"

namespace korvana {

namespace {

// An address that gives no URL gets the placeholder itself, which also replaces the picture a
// reused slide had before.
void showPicture(toolkit::ImageView* view, const QString& address) {
    const QPixmap placeholder = Images::named(QStringLiteral("no_pic_korvana"));
    if (const auto url = ProductPage::pictureURL(address))
        view->setImageUrl(*url, placeholder);
    else
        view->setImage(placeholder);
}

} // namespace

ProductTVPagerCell::ProductTVPagerCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("ProductTVPagerCell"), parent) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    pagerView = new toolkit::PagerView(contentView());
    pagerView->setIsInfinite(true);
    pagerView->setAutomaticSlidingInterval(0);
    pagerView->setMirrored(isRightToLeft());
    pagerView->registerCell(toolkit::PagerView::kStandardCell,
                            [] { return new toolkit::PagerViewCell(); });
    pageControl = new toolkit::PageControl(contentView());
    pageControl->setHidesForSinglePage(true);
    pageControl->setMirrored(isRightToLeft());
    pageControl->setFillColor(systemGrayColor(), toolkit::PageControl::State::Normal);
    pageControl->setFillColor(systemRedColor(), toolkit::PageControl::State::Selected);
    // The dots overlap the pager's lower edge, so they must stay above it.
    pageControl->raise();
}

void ProductTVPagerCell::reload() {
    pagerView->setDataSource(this);
    pagerView->setDelegate(this);
    // A single picture has no neighbour to wrap round to. This is decided before reloadData(), so
    // the pager loads with the right mode.
    pagerView->setIsInfinite(!items || items->size() != 1);
    pagerView->reloadData();
    pageControl->setNumberOfPages(items ? int(items->size()) : 0);
    // Read after the pager has reloaded and the page count is set, so the marked dot matches the
    // slide the pager stands on.
    pageControl->setCurrentPage(pagerView->currentIndex());
}

int ProductTVPagerCell::numberOfItems(toolkit::PagerView*) {
    return items ? int(items->size()) : 0;
}

toolkit::PagerViewCell* ProductTVPagerCell::cellForItem(toolkit::PagerView* pager, int index) {
    toolkit::PagerViewCell* slide =
        pager->dequeueReusableCell(toolkit::PagerView::kStandardCell, index);
    // These settings are repeated at each request because the slide may be new or reused.
    slide->setContentMirrored(isRightToLeft());
    toolkit::ImageView* image = slide->imageView();
    image->setClipsToBounds(true);
    // Filling can scale a picture past the view's edges; the clipping set above cuts off the
    // excess.
    image->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFill);
    if (items && index >= 0 && index < items->size())
        showPicture(image, items->at(index).source);
    return slide;
}

void ProductTVPagerCell::pagerViewDidScroll(toolkit::PagerView* pager) {
    // Scrolling can report the same index many times; the dots are updated just when it changes.
    if (pager->currentIndex() != pageControl->currentPage())
        pageControl->setCurrentPage(pager->currentIndex());
}

void ProductTVPagerCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const QRect r = contentView()->rect();
    pagerView->setGeometry(r);
    // The dots are 10 high and end 10 above the lower edge: in a row of 250 they cover 230 to 240.
    pageControl->setGeometry(0, r.height() - 10 - 10, r.width(), 10);
}

} // namespace korvana
