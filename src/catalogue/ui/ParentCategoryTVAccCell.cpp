/*
 * Builds the two row kinds of the category accordion: a bold header with an optional arrow, and a
 * grey child row. The header's configure sets the title and arrow together and remembers which way
 * the arrow image points, so a reused row redraws it only when the state differs. Both rows place
 * their parts in resizeEvent.
 */
#include "catalogue/ui/ParentCategoryTVAccCell.h"

#include "base/Setting.h"
#include "catalogue/ui/CatalogueViews.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QResizeEvent>
#include <QTransform>

namespace korvana {

ParentCategoryTVAccHeaderCell::ParentCategoryTVAccHeaderCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("ParentCategoryTVAccHeaderCell"), parent) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::white);
    titleLabel = new toolkit::Label(contentView());
    titleLabel->setTextColor(Qt::black);
    titleLabel->setFont(Fonts::bold(13));
    titleLabel->setTextAlignment(leadingTextAlignment(this));
    dropdown = new toolkit::ImageView(contentView());
    dropdown->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    // The upright arrow matches the initial false of m_flipped; configure relies on the two
    // agreeing.
    dropdown->setImage(
        toolkit::Layout::tinted(Images::named(QStringLiteral("dropdown")), systemGrayColor()));
}

void ParentCategoryTVAccHeaderCell::configure(bool hasChildren, const QString& title,
                                              bool isExpanded) {
    titleLabel->setText(title);
    // Returns before touching m_flipped, which therefore still describes the image held by the
    // hidden arrow. A later category with children can reuse the row correctly.
    if (!hasChildren) {
        dropdown->hide();
        return;
    }
    dropdown->show();
    if (m_flipped == isExpanded)
        return;
    m_flipped = isExpanded;
    // Turned over at once, without an animation of its own.
    const QPixmap arrow =
        toolkit::Layout::tinted(Images::named(QStringLiteral("dropdown")), systemGrayColor());
    // The arrow is made from the named image each time, so turns do not add up. A scale of 1, -1
    // mirrors it top to bottom.
    dropdown->setImage(isExpanded ? arrow.transformed(QTransform().scale(1, -1)) : arrow);
}

void ParentCategoryTVAccHeaderCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    const Qt::LayoutDirection dir = layoutDirection();
    // In a 320 by 44 row the arrow sits at x 285, y 12, before mirroring, and the title runs from
    // 15 to 277. The title keeps this width even when the arrow is hidden.
    dropdown->setGeometry(
        toolkit::Layout::directional(QRect(w - 15 - 20, (h - 20) / 2, 20, 20), w, dir));
    titleLabel->setGeometry(
        toolkit::Layout::directional(QRect(15, 0, std::max(0, w - 15 - 20 - 15 - 8), h), w, dir));
}

ParentCategoryTVAccCell::ParentCategoryTVAccCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("ParentCategoryTVAccCell"), parent) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(QColor::fromRgbF(0.93f, 0.93f, 0.93f));
    titleLabel = new toolkit::Label(contentView());
    titleLabel->setTextColor(systemGrayColor());
    titleLabel->setFont(Fonts::regular(13));
    titleLabel->setTextAlignment(leadingTextAlignment(this));
    separator =
        catalogueviews::makeLine(contentView(), catalogueviews::withAlpha(appGrayColor(), 0.3));
}

void ParentCategoryTVAccCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    const Qt::LayoutDirection dir = layoutDirection();
    titleLabel->setGeometry(
        toolkit::Layout::directional(QRect(20, 0, std::max(0, w - 40), h), w, dir));
    // The line spans the full width, so unlike the title it needs no mirroring.
    separator->setGeometry(0, h - 1, w, 1);
}

} // namespace korvana
