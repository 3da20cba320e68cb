/*
 * Builds a grey tile with a tinted plus in its middle and a caption resting on top of the plus.
 * Images, fonts and text are set once in the constructor; afterwards the layout callback just
 * places the two views again from the tile's current size.
 */
#include "checkout/ui/ConfirmShippingCVAddCell.h"

#include "base/TextTable.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

namespace korvana {

ConfirmShippingCVAddCell::ConfirmShippingCVAddCell(QWidget* parent)
    : toolkit::CollectionViewCell(QStringLiteral("ConfirmShippingCVAddCell"), parent) {
    setBackgroundColor(QColor::fromRgbF(0.8f, 0.8f, 0.8f));
    QWidget* content = contentView();
    plusImage = new toolkit::ImageView(content);
    plusImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    plusImage->setImage(
        toolkit::Layout::tinted(Images::named(QStringLiteral("plus")), appGrayColor()));
    titleLabel = new toolkit::Label(content);
    titleLabel->setText(localizedText(QStringLiteral("addaddress")));
    titleLabel->setFont(Fonts::bold(12));
    titleLabel->setTextColor(appGrayColor());
    titleLabel->setTextAlignment(toolkit::TextAlignment::Center);
    toolkit::Layout::onLayout(content, [this, content] {
        const int w = content->width();
        const int h = content->height();
        // The plus is centred and the caption is hung from its top edge, so the pair as a whole
        // sits a little above the middle. In a tile 234 by 234 the plus starts at (234 - 40) / 2 =
        // 97, and a caption 15 high starts at 82.
        const QRect plus((w - 40) / 2, (h - 40) / 2, 40, 40);
        plusImage->setGeometry(plus);
        const int labelHeight = titleLabel->sizeHint().height();
        titleLabel->setGeometry(0, plus.top() - labelHeight, w, labelHeight);
    });
}

} // namespace korvana
