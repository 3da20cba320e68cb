/*
 * Puts a header of title and button above a strip of product cards. setCategory() fills the header
 * and the inherited setItem() the strip, independently of each other; the strip then asks for
 * cards by path and reports taps on them as product taps. Both parts hang on the header height:
 * layoutRow() takes it off the strip, and the cards are sized from what is left.
 */
#include "ui/rows/HomeTVProductBoxCell.h"

#include "base/HomeLayout.h"
#include "base/TextTable.h"
#include "toolkit/Button.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/rows/HomeProductBoxCVCell.h"

#include <algorithm>

namespace korvana {

namespace {
const QString kCardId = QStringLiteral("HomeProductBoxCVCell");
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 35;
// Title and button share this top and the button's height, so both run from 15 to 50 and stay on
// one line.
constexpr int kButtonTop = 15;
} // namespace

HomeTVProductBoxCell::HomeTVProductBoxCell(QWidget* parent)
    : HomeStripRow(QStringLiteral("HomeTVProductBoxCell"),
                   {HomeLayout::cardInsets(), HomeLayout::productBoxSpacing}, parent) {
    QWidget* content = contentView();

    moreButton = new toolkit::Button(content);
    moreButton->setTitle(localizedText(QStringLiteral("fulllist")));
    moreButton->setFont(Fonts::regular(15));
    moreButton->setTitleColor(appGreenColor());

    titleLabel = new toolkit::Label(content);
    titleLabel->setTextAlignment(toolkit::TextAlignment::Right);
    titleLabel->setTextColor(QColor(85, 85, 85)); // the system dark gray
    titleLabel->setFont(Fonts::bold(13));

    collectionView->registerCell<HomeProductBoxCVCell>(kCardId);
}

void HomeTVProductBoxCell::setCategory(const IndexItemProductBoxCategory& boxCategory) {
    category = boxCategory;
    // A category without a title empties the label, so no earlier title stays behind.
    titleLabel->setText(boxCategory.title.value_or(QString()));
    // Only a text id names a category to open; a boolean (the server writes false) names none.
    moreButton->setHidden(!boxCategory.id.isString());
}

// Only the header is cleared; the records and the strip's cards stay until the next setItem().
void HomeTVProductBoxCell::prepareForReuse() {
    category.reset();
    titleLabel->setText(QString());
    // setCategory() may have hidden the button for the former category, so it goes back to its
    // initial state.
    moreButton->setHidden(false);
}

toolkit::CollectionViewCell* HomeTVProductBoxCell::cellForItem(toolkit::CollectionView* view,
                                                               const toolkit::IndexPath& path) {
    auto* card = dequeueCard<HomeProductBoxCVCell>(view, kCardId, path);
    if (const IndexItemProductBox* product = record(path.item()))
        card->setItem(*product);
    return card;
}

QSizeF HomeTVProductBoxCell::sizeForItem(toolkit::CollectionView* view,
                                         const toolkit::IndexPath& path) {
    // This is the height of the strip, with the header already taken off by layoutRow(), not that
    // of the row.
    return HomeLayout::cardSize(path.item(), view->height());
}

void HomeTVProductBoxCell::reportTap(HomeVCProtocol& receiver, int section, int index) {
    receiver.productTapped(section, index);
}

void HomeTVProductBoxCell::layoutRow() {
    const QWidget* content = contentView();
    const int width = content->width();
    // The button at the trailing edge, the title from 8 points inside the leading edge to it.
    moreButton->setGeometry(toolkit::Layout::directional(
        content, QRect(width - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight)));
    // In left-to-right terms, a row 390 wide has the button from 290 to 390 and the title from 8
    // to 290, which is 282 wide. On a row narrower than 108 the title's width stops at 0.
    titleLabel->setGeometry(toolkit::Layout::directional(
        content, QRect(8, kButtonTop, std::max(0, width - kButtonWidth - 8), kButtonHeight)));
    const int top = int(HomeLayout::productBoxHeaderHeight);
    // The strip takes the full width and the height below the header, or none when the row is
    // shorter than that.
    collectionView->setGeometry(0, top, width, std::max(0, content->height() - top));
}

} // namespace korvana
