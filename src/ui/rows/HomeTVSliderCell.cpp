/*
 * Shows a list of slides in a pager and keeps the page dots in step with it. setItem stores the
 * slides and calls reload, which makes the cell the pager's data source and delegate before
 * reloading it. Scrolling then moves the dots, and a tap goes to the screen through the weak
 * delegate reference.
 */
#include "ui/rows/HomeTVSliderCell.h"

#include "base/Setting.h"
#include "toolkit/PageControl.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/rows/AnimatingPagerCell.h"
#include "ui/rows/HomePicture.h"

namespace korvana {

namespace {
const QString kPageId = QStringLiteral("AnimatingPagerCell");
}

HomeTVSliderCell::HomeTVSliderCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("HomeTVSliderCell"), parent) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);

    pagerView = new toolkit::PagerView(contentView());
    pagerView->setIsInfinite(true);
    pagerView->setAutomaticSlidingInterval(0);
    pagerView->registerCell(kPageId, [] { return new AnimatingPagerCell(); });

    pageControl = new toolkit::PageControl(contentView());
    pageControl->setHidesForSinglePage(true);
    pageControl->setFillColor(systemGrayColor(), toolkit::PageControl::State::Normal);
    pageControl->setFillColor(systemRedColor(), toolkit::PageControl::State::Selected);
    // The dots overlap the pager's lower edge, so they must be stacked above it.
    pageControl->raise();
}

void HomeTVSliderCell::setItem(QList<IndexItemSlider> slides) {
    item = std::move(slides);
    reload();
}

void HomeTVSliderCell::reload() {
    pagerView->setDataSource(this);
    pagerView->setDelegate(this);
    // One slide never wraps around.
    pagerView->setIsInfinite(!item || item->size() != 1);
    pagerView->reloadData();
    const bool mirrored = isRightToLeft();
    pagerView->setMirrored(mirrored);
    // The dots are set after reloadData, so that they copy the pager's position for the new slides
    // and not the old one.
    pageControl->setNumberOfPages(item ? int(item->size()) : 0);
    pageControl->setCurrentPage(pagerView->currentIndex());
    pageControl->setMirrored(mirrored);
}

int HomeTVSliderCell::numberOfItems(toolkit::PagerView*) {
    return item ? int(item->size()) : 0;
}

toolkit::PagerViewCell* HomeTVSliderCell::cellForItem(toolkit::PagerView* pager, int index) {
    auto* page = static_cast<AnimatingPagerCell*>(pager->dequeueReusableCell(kPageId, index));
    page->setContentMirrored(isRightToLeft());
    page->resize(pager->size());
    page->layoutViews();
    // Without slides, or with an index outside the list, the page is still returned but no picture
    // is requested.
    if (item && index >= 0 && index < item->size())
        HomePicture::show(page->animatedImageView, item->at(index).image);
    return page;
}

void HomeTVSliderCell::didSelectItemAt(toolkit::PagerView*, int index) {
    // The reference is empty once the screen is gone; the tap is then dropped.
    if (HomeVCProtocol* d = delegate.get())
        d->sliderTapped(toolkit::tag(this), index);
}

void HomeTVSliderCell::pagerViewDidScroll(toolkit::PagerView* pager) {
    if (pager->currentIndex() != pageControl->currentPage())
        pageControl->setCurrentPage(pager->currentIndex());
}

void HomeTVSliderCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const QRect r = contentView()->rect();
    pagerView->setGeometry(r);
    // Ten points high and ten above the bottom: in a row 160 high the dots start at y = 140.
    pageControl->setGeometry(0, r.height() - 10 - 10, r.width(), 10);
}

} // namespace korvana
