/*
 * Shows an excerpt of text in a white box above a separator line and a read-more button. The
 * constructor sets all the fixed content; the text arrives through `descriptionText`, and
 * applyText() must be called after it is assigned. Nothing here hides the media icon, so whoever
 * fills the row decides whether it shows.
 */
#include "product/ui/ProductTVDescCell.h"

#include "base/Setting.h"
#include "base/TextTable.h"
#include "product/ui/ProductIcons.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"

namespace korvana {

ProductTVDescCell::ProductTVDescCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("ProductTVDescCell"), parent) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    bgView = new QWidget(contentView());
    bgView->setAutoFillBackground(true);
    QPalette p = bgView->palette();
    p.setColor(QPalette::Window, Qt::white);
    bgView->setPalette(p);
    mediaImage = new toolkit::ImageView(bgView);
    mediaImage->setClipsToBounds(true);
    mediaImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    mediaImage->setImage(ProductIcons::named(QStringLiteral("media_icon")));
    descriptionLabel = new toolkit::Label(bgView);
    descriptionLabel->setFont(Fonts::bold(12));
    descriptionLabel->setTextColor(systemGrayColor());
    descriptionLabel->setNumberOfLines(0);
    // The alignment is read once, when the row is made; a later change of direction does not reach
    // this label.
    descriptionLabel->setTextAlignment(leadingTextAlignment(this));
    separatorView = new QWidget(bgView);
    separatorView->setAutoFillBackground(true);
    QPalette sp = separatorView->palette();
    sp.setColor(QPalette::Window, appGrayColor());
    separatorView->setPalette(sp);
    moreButton = new toolkit::Button(bgView);
    moreButton->setBackgroundColor(Qt::transparent);
    moreButton->setFont(Fonts::bold(14));
    moreButton->setTitleColor(systemGrayColor());
    moreButton->setTitle(localizedText(QStringLiteral("readmore")));
    // The label, line and button were created later and would otherwise stack above the icon.
    mediaImage->raise();
}

void ProductTVDescCell::applyText() {
    // A missing text becomes an empty one, so a reused row does not keep the previous excerpt.
    descriptionLabel->setText(descriptionText.value_or(QString()));
    productBoxShadow(bgView, QSizeF(bgView->size()));
}

void ProductTVDescCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    QWidget* content = contentView();
    const int w = std::max(0, content->width() - 30);
    const int h = content->height();
    bgView->setGeometry(toolkit::Layout::directional(content, QRect(15, 0, w, h)));
    productBoxShadow(bgView, QSizeF(w, h));
    // In the box's top leading corner, inside the text's 20-point margin, so it covers no text.
    mediaImage->setGeometry(toolkit::Layout::directional(bgView, QRect(1, 1, 18, 18)));
    // The box is divided from the bottom up. At a height of 150 the button starts at 110, the line
    // lies at 109, and the text runs from 20 for 150 - 41 - 5 - 20 = 84 points, ending 5 above the
    // line. A box of 66 or less leaves the text no height. These three are symmetric and need no
    // mirroring.
    moreButton->setGeometry(0, h - 40, w, 40);
    separatorView->setGeometry(15, h - 41, std::max(0, w - 30), 1);
    descriptionLabel->setGeometry(20, 20, std::max(0, w - 40), std::max(0, h - 41 - 5 - 20));
}

} // namespace korvana
