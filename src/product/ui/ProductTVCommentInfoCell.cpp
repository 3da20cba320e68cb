/*
 * Builds two white buttons with an icon at the leading side and shares the row's width between
 * them. boxButton() gives both the same look, and the cell keeps the icon views because
 * resizeEvent() has to place them inside their buttons. No click handling is attached here; the
 * buttons are public fields for the row's owner to connect.
 */
#include "product/ui/ProductTVCommentInfoCell.h"

#include "base/Setting.h"
#include "base/TextTable.h"
#include "product/ui/ProductIcons.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

namespace korvana {

namespace {

// Hands back two objects: the button as the result and its icon through `iconView`. The icon is a
// child of the button and is destroyed with it.
toolkit::Button* boxButton(QWidget* parent, const QString& title, const QString& icon,
                           toolkit::ImageView*& iconView) {
    auto* b = new toolkit::Button(parent);
    b->setBackgroundColor(Qt::white);
    b->setTitle(title);
    b->setTitleColor(systemGrayColor());
    b->setFont(Fonts::bold(12));
    // The title keeps clear of the icon at the leading side.
    b->setContentEdgeInsets(toolkit::Layout::margins(0, 40, 0, 0, b->layoutDirection()));
    iconView = new toolkit::ImageView(b);
    iconView->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    // The icons are drawn in black, so the gray has to be put into the pixmap before the image
    // view gets it.
    iconView->setImage(toolkit::Layout::tinted(ProductIcons::named(icon), systemGrayColor()));
    // Lets a press on the icon reach the button beneath.
    iconView->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

} // namespace

ProductTVCommentInfoCell::ProductTVCommentInfoCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("ProductTVCommentInfoCell"), parent) {
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    commentButton = boxButton(contentView(), localizedText(QStringLiteral("comments")),
                              QStringLiteral("comment"), m_commentIcon);
    infoButton = boxButton(contentView(), localizedText(QStringLiteral("info")),
                           QStringLiteral("info"), m_infoIcon);
}

void ProductTVCommentInfoCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    QWidget* content = contentView();
    const int w = content->width();
    const int h = content->height();
    // The 45 is three gaps of 15: both edges and the middle. At a width of 360 each half is 315 /
    // 2 = 157, rounded down.
    const int half = std::max(0, (w - 45) / 2);
    commentButton->setGeometry(
        toolkit::Layout::directional(content, QRect(w - 15 - half, 0, half, h)));
    // Takes what is left, so the odd point lands here: 360 - 15 - 157 - 30 = 158.
    const int infoWidth = std::max(0, w - 15 - half - 15 - 15);
    infoButton->setGeometry(toolkit::Layout::directional(content, QRect(15, 0, infoWidth, h)));
    productBoxShadow(commentButton, QSizeF(half, h));
    productBoxShadow(infoButton, QSizeF(infoWidth, h));
    // Runs after the buttons have their geometry, since it reads their height. The icon ends at 15
    // + 25 = 40, the title inset set in boxButton(), so the two numbers must change together.
    for (auto [button, icon] : {std::pair{commentButton, m_commentIcon}, {infoButton, m_infoIcon}})
        icon->setGeometry(
            toolkit::Layout::directional(button, QRect(15, (button->height() - 25) / 2, 25, 25)));
}

} // namespace korvana
