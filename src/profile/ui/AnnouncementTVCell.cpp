/*
 * Lays out an announcement card by hand. The constructor makes the views, setItem fills them, and
 * resizeEvent places them from the cell's current size, mirrored for right-to-left. Table cells
 * are reused, so prepareForReuse takes the old picture away before the next setItem.
 */
#include "profile/ui/AnnouncementTVCell.h"

#include "base/Setting.h"
#include "base/TextTable.h"
#include "profile/ui/ProductCardCell.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/rows/HomePicture.h"

namespace korvana {

AnnouncementTVCell::AnnouncementTVCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("AnnouncementTVCell"), parent) {
    setBackgroundColor(Qt::white);
    setSelectionStyle(SelectionStyle::None);
    QWidget* c = contentView();
    const toolkit::TextAlignment alignment = leadingTextAlignment(this);
    titleLabel = new toolkit::Label(c);
    titleLabel->setFont(Fonts::bold(11));
    titleLabel->setNumberOfLines(2);
    titleLabel->setTextAlignment(alignment);
    productImage = new toolkit::ImageView(c);
    productImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    descriptionLabel = new toolkit::Label(c);
    descriptionLabel->setFont(Fonts::regular(14));
    descriptionLabel->setTextColor(appGrayColor());
    descriptionLabel->setNumberOfLines(0);
    descriptionLabel->setTextAlignment(alignment);
    dateLabel = new toolkit::Label(c);
    dateLabel->setFont(Fonts::bold(11));
    dateLabel->setTextColor(appGreenColor());
    dateLabel->setTextAlignment(alignment);
    separator = ProductCardCell::makeLine(c);
}

// Overwrites the picture and each text, so nothing of the announcement a reused cell showed before
// remains.
void AnnouncementTVCell::setItem(const AnnouncementItem& announcement) {
    m_item = announcement;
    HomePicture::show(productImage, announcement.image);
    titleLabel->setText(announcement.title);
    descriptionLabel->setText(announcement.content);
    dateLabel->setText(localizedText(QStringLiteral("date")) + QStringLiteral(": ") +
                       announcement.date);
    update();
}

// Only the picture needs clearing; the texts stay until setItem replaces them.
void AnnouncementTVCell::prepareForReuse() {
    HomePicture::reset(productImage);
}

void AnnouncementTVCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    const Qt::LayoutDirection dir = layoutDirection();
    using toolkit::Layout;
    titleLabel->setGeometry(Layout::directional(QRect(8, 8, std::max(0, w - 16), 20), w, dir));
    // What is left under the title: 8 above, 20 for the title, a gap of 5 and 8 below. At the
    // list's card height of 150 that is 109, so the picture is 79 wide and runs from 33 to 142.
    const int imageHeight = std::max(0, h - 8 - 20 - 5 - 8);
    const int imageWidth = std::max(0, imageHeight - 30);
    productImage->setGeometry(Layout::directional(QRect(8, 33, imageWidth, imageHeight), w, dir));
    // As wide as its text, at most the card less its margins, which keeps it at the trailing edge.
    const int dateWidth = std::min(dateLabel->sizeHint().width(), std::max(0, w - 16));
    dateLabel->setGeometry(
        Layout::directional(QRect(w - 8 - dateWidth, h - 8 - 20, dateWidth, 20), w, dir));
    // With a 79-point picture the text starts at 8 + 79 + 8 = 95 and, in a 150-point card, runs
    // from 28 to the date line at 122.
    const int textLeading = 8 + imageWidth + 8;
    // The text fills what lies between the title and the date line; the card cuts off the rest.
    descriptionLabel->setGeometry(Layout::directional(
        QRect(textLeading, 28, std::max(0, w - textLeading - 8), std::max(0, h - 8 - 20 - 28)), w,
        dir));
    separator->setGeometry(0, h - 1, w, 1);
}

} // namespace korvana
