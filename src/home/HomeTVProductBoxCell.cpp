/*
 * Draws a product box: a title and a button in a header, over a sideways strip of product cards.
 * The screen fills it in two steps, setItem for the cards and setCategory for the header, and a
 * block without a category gets the first step alone. prepareForReuse therefore has to clear the
 * header, or the title of an earlier block would stay. The strip pulls its cards from item, while
 * layoutHeader places the title and button after a resize or a change of direction.
 */
#include "home/HomeTVProductBoxCell.h"

#include "home/HomeLayout.h"
#include "home/HomeProductBoxCVCell.h"
#include "shell/TextTable.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

#include <QEvent>

#include <algorithm>

namespace korvana {

namespace {
// The id under which HomeProductBoxCVCell is registered. The static_cast in cellForItem relies on
// this pairing.
const QString kCardId = QStringLiteral("HomeProductBoxCVCell");
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 35;
// The button and the title share this top and the button height, so the header's content spans 15
// to 50 points.
constexpr int kButtonTop = 15;
} // namespace

HomeTVProductBoxCell::HomeTVProductBoxCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("HomeTVProductBoxCell"), parent) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    QWidget* content = contentView();

    moreButton = new toolkit::Button(content);
    moreButton->setTitle(localizedText(QStringLiteral("fulllist")));
    moreButton->setFont(Fonts::regular(15));
    moreButton->setTitleColor(appGreenColor());

    titleLabel = new toolkit::Label(content);
    titleLabel->setTextAlignment(toolkit::TextAlignment::Right);
    titleLabel->setTextColor(QColor(85, 85, 85)); // the system dark gray
    titleLabel->setFont(Fonts::bold(13));

    auto layout = std::make_unique<toolkit::FlowLayout>();
    layout->setScrollDirection(toolkit::FlowLayout::ScrollDirection::Horizontal);
    collectionView = new toolkit::CollectionView(std::move(layout), content);
    collectionView->setBackgroundColor(Qt::transparent);
    collectionView->setShowsHorizontalScrollIndicator(false);
    collectionView->registerCell<HomeProductBoxCVCell>(kCardId);
}

void HomeTVProductBoxCell::setItem(QList<IndexItemProductBox> products) {
    item = std::move(products);
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
    collectionView->reloadData();
}

void HomeTVProductBoxCell::setCategory(const IndexItemProductBoxCategory& boxCategory) {
    category = boxCategory;
    titleLabel->setText(boxCategory.title.value_or(QString()));
    // Only a text id names a category to open; a boolean (the server writes false) names none.
    moreButton->setHidden(!boxCategory.id.isString());
}

// The products are left alone, since setItem replaces them on the next fill. The button is shown
// again because setCategory may have hidden it for the earlier block and is not called for a block
// without a category.
void HomeTVProductBoxCell::prepareForReuse() {
    category.reset();
    titleLabel->setText(QString());
    moreButton->setHidden(false);
}

int HomeTVProductBoxCell::numberOfItems(toolkit::CollectionView*, int) {
    return item ? int(item->size()) : 0;
}

toolkit::CollectionViewCell* HomeTVProductBoxCell::cellForItem(toolkit::CollectionView* view,
                                                               const toolkit::IndexPath& path) {
    auto* card = static_cast<HomeProductBoxCVCell*>(view->dequeueReusableCell(kCardId, path));
    // The size comes first, so that layoutViews places the card's parts for the current strip
    // height and not for the one it was last used with.
    card->resize(sizeForItem(view, path).toSize());
    card->layoutViews();
    if (item && path.item() < item->size())
        card->setItem(item->at(path.item()));
    return card;
}

QSizeF HomeTVProductBoxCell::sizeForItem(toolkit::CollectionView* view,
                                         const toolkit::IndexPath& path) {
    return HomeLayout::cardSize(path.item(), view->height());
}

QMarginsF HomeTVProductBoxCell::insetForSection(toolkit::CollectionView*, int) {
    return HomeLayout::cardInsets();
}

qreal HomeTVProductBoxCell::minimumLineSpacing(toolkit::CollectionView*, int) {
    return HomeLayout::productBoxSpacing;
}

qreal HomeTVProductBoxCell::minimumInteritemSpacing(toolkit::CollectionView*, int) {
    return HomeLayout::productBoxSpacing;
}

void HomeTVProductBoxCell::didSelectItem(toolkit::CollectionView*, const toolkit::IndexPath& path) {
    // Without a delegate the tap is dropped. Otherwise the tag tells the screen which block the
    // row shows.
    if (HomeVCProtocol* d = delegate.get())
        d->productTapped(toolkit::tag(this), path.item());
}

void HomeTVProductBoxCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    layoutHeader();
    const int top = int(HomeLayout::productBoxHeaderHeight);
    collectionView->setGeometry(0, top, contentView()->width(),
                                std::max(0, contentView()->height() - top));
}

void HomeTVProductBoxCell::changeEvent(QEvent* event) {
    toolkit::TableViewCell::changeEvent(event);
    // A change of direction need not come with a resize, so the header is placed again here.
    if (event->type() == QEvent::LayoutDirectionChange)
        layoutHeader();
}

void HomeTVProductBoxCell::layoutHeader() {
    const QWidget* content = contentView();
    const int width = content->width();
    // The button at the trailing edge, the title from 8 points inside the leading edge to it.
    moreButton->setGeometry(toolkit::Layout::directional(
        content, QRect(width - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight)));
    // At a width of 375 the button covers 275 to 375 and the title is 267 wide, from 8 to 275.
    // Below a width of 108 the title shrinks to 0 and never goes negative.
    titleLabel->setGeometry(toolkit::Layout::directional(
        content, QRect(8, kButtonTop, std::max(0, width - kButtonWidth - 8), kButtonHeight)));
}

} // namespace korvana
