/*
 * Shows a strip of product cards that scrolls sideways, with the row itself as data source and
 * delegate of its collection view. The owner sets the tag, `items` and `delegate`, then calls
 * reload(), which picks the title and makes the collection view ask back for count, sizes and
 * cards. These callbacks read `items` when they run, so a changed list needs another reload(). A
 * tap leaves through `delegate`.
 */
#include "product/ui/ProductTVListCell.h"

#include "base/Setting.h"
#include "base/TextTable.h"
#include "product/ui/ProductCVCell.h"
#include "product/ui/ProductVCDelegate.h"
#include "toolkit/FlowLayout.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"

namespace korvana {

namespace {
// Registration and dequeuing must use this same identifier.
const QString kCardId = QStringLiteral("ProductCVCell");
}

ProductTVListCell::ProductTVListCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("ProductTVListCell"), parent) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    titleLabel = new toolkit::Label(contentView());
    titleLabel->setFont(Fonts::bold(13));
    titleLabel->setTextColor(systemGrayColor());
    titleLabel->setTextAlignment(leadingTextAlignment(this));
    auto layout = std::make_unique<toolkit::FlowLayout>();
    layout->setScrollDirection(toolkit::FlowLayout::ScrollDirection::Horizontal);
    // The collection view takes ownership of the layout; the local pointer is empty from here on.
    collectionView = new toolkit::CollectionView(std::move(layout), contentView());
    collectionView->setBackgroundColor(Qt::transparent);
    collectionView->setShowsHorizontalScrollIndicator(false);
    collectionView->registerCell<ProductCVCell>(kCardId);
}

void ProductTVListCell::reload() {
    // The tag is read here, so it must be set before the call. A tag other than 0 gives the
    // most-sales title.
    titleLabel->setText(localizedText(toolkit::tag(this) != 0 ? QStringLiteral("mostsales")
                                                              : QStringLiteral("buybyothers")));
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
    collectionView->reloadData();
}

int ProductTVListCell::numberOfItems(toolkit::CollectionView*, int) {
    // A missing list and an empty one both give an empty strip.
    return items ? int(items->size()) : 0;
}

toolkit::CollectionViewCell* ProductTVListCell::cellForItem(toolkit::CollectionView* view,
                                                            const toolkit::IndexPath& path) {
    // The cast holds because this identifier is registered for ProductCVCell.
    auto* card = static_cast<ProductCVCell*>(view->dequeueReusableCell(kCardId, path));
    // at() needs a valid index; for a path outside the list the card is returned without being
    // configured.
    if (items && path.item() >= 0 && path.item() < items->size()) {
        card->item = items->at(path.item());
        card->configure();
    }
    return card;
}

QSizeF ProductTVListCell::sizeForItem(toolkit::CollectionView* view, const toolkit::IndexPath&) {
    // The 10 is the top and bottom inset of 5 each from insetForSection(), so one line of cards
    // fills the height: a strip 207 high gets cards of 197.
    return QSizeF(170, std::max(0, view->height() - 10));
}

QMarginsF ProductTVListCell::insetForSection(toolkit::CollectionView*, int) {
    return QMarginsF(15, 5, 15, 5);
}

qreal ProductTVListCell::minimumLineSpacing(toolkit::CollectionView*, int) {
    return 10;
}

qreal ProductTVListCell::minimumInteritemSpacing(toolkit::CollectionView*, int) {
    return 10;
}

void ProductTVListCell::didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath& path) {
    // Without a delegate the tap is ignored.
    if (delegate)
        delegate->productTapped(toolkit::tag(this), path.item());
}

void ProductTVListCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    QWidget* content = contentView();
    const int w = content->width();
    titleLabel->setGeometry(
        toolkit::Layout::directional(content, QRect(15, 8, std::max(0, w - 30), 25)));
    // The title's offset, its height and a gap make 38; a row of 250 leaves the strip 250 - 38 - 5
    // = 207.
    const int top = 8 + 25 + 5;
    collectionView->setGeometry(0, top, w, std::max(0, content->height() - top - 5));
}

} // namespace korvana
