#include "ui/rows/HomeStripCell.h"

#include "toolkit/View.h"
#include "ui/DropShadow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainterPath>
#include <QResizeEvent>

namespace korvana {

HomeStripCell::HomeStripCell(const QString& reuseIdentifier, Metrics metrics, QWidget* parent)
    : toolkit::TableViewCell(reuseIdentifier, parent)
    , m_metrics(metrics) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    auto layout = std::make_unique<toolkit::FlowLayout>();
    layout->setScrollDirection(toolkit::FlowLayout::ScrollDirection::Horizontal);
    collectionView = new toolkit::CollectionView(std::move(layout), contentView());
    collectionView->setBackgroundColor(Qt::transparent);
    collectionView->setShowsHorizontalScrollIndicator(false);
}

int HomeStripCell::numberOfItems(toolkit::CollectionView*, int) {
    return itemCount();
}

QMarginsF HomeStripCell::insetForSection(toolkit::CollectionView*, int) {
    return m_metrics.insets;
}

qreal HomeStripCell::minimumLineSpacing(toolkit::CollectionView*, int) {
    return m_metrics.spacing;
}

qreal HomeStripCell::minimumInteritemSpacing(toolkit::CollectionView*, int) {
    return m_metrics.spacing;
}

void HomeStripCell::didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath& path) {
    if (HomeVCProtocol* receiver = delegate.get())
        reportTap(*receiver, toolkit::tag(this), path.item());
}

void HomeStripCell::reloadStrip() {
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
    collectionView->reloadData();
    scrollToFirstCard();
}

void HomeStripCell::scrollToFirstCard() {
    // A reused row would otherwise show its new block scrolled as far as the block it showed
    // before. The first card sits at the leading edge: the left end, or the right end when the
    // strip is mirrored.
    (void)collectionView->layoutFrameForItem(toolkit::IndexPath{0, 0}); // lays the strip out now
    const QPointF offset = collectionView->contentOffset();
    const qreal x = collectionView->isLayoutMirrored() ? collectionView->maximumContentOffset().x()
                                                       : collectionView->minimumContentOffset().x();
    collectionView->setContentOffset(QPointF(x, offset.y()));
}

void HomeStripCell::layoutRow() {
    collectionView->setGeometry(contentView()->rect());
}

void HomeStripCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    layoutRow();
}

void HomeStripCell::changeEvent(QEvent* event) {
    toolkit::TableViewCell::changeEvent(event);
    // Leading and trailing swap sides.
    if (event->type() == QEvent::LayoutDirectionChange)
        layoutRow();
}

void HomeStripCell::resizeNow(QWidget* view, QSize size) {
    const QSize old = view->size();
    if (old == size)
        return;
    view->resize(size);
    // A shown widget has heard of its new size already.
    if (!view->isVisible()) {
        QResizeEvent resized(size, old);
        QCoreApplication::sendEvent(view, &resized);
    }
}

void HomeStripCell::dropCardShadow(QWidget* card, QSizeF size) {
    QPainterPath shadow;
    shadow.addRect(QRectF(QPointF(0, 0), size));
    dropShadow(card, shadow, QColor::fromRgbF(0.8f, 0.8f, 0.8f), 3, QSizeF(0, 0), 1);
}

} // namespace korvana
