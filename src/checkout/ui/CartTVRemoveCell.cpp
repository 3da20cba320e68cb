/*
 * Lays out a remove button at the trailing edge and, when the line has a vendor, a rounded label
 * at the leading edge. The button's tap handler and tag come from outside; this code only creates
 * and places it. The vendor label starts hidden and is shown or hidden again for each line by
 * `setVendor`, which also repeats the layout because the label's width follows its text.
 */
#include "checkout/ui/CartTVRemoveCell.h"

#include "base/TextTable.h"
#include "records/product/VendorItem.h"
#include "toolkit/Button.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/InsetLabel.h"

namespace korvana {

namespace {

QWidget* lineView(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    QColor c = appGrayColor();
    c.setAlphaF(0.3f);
    p.setColor(QPalette::Window, c);
    line->setPalette(p);
    return line;
}

} // namespace

CartTVRemoveCell::CartTVRemoveCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("CartTVRemoveCell"), parent) {
    QWidget* content = contentView();
    removeButton = new toolkit::Button(content);
    removeButton->setTitle(localizedText(QStringLiteral("delete")));
    removeButton->setTitleColor(appRedColor());
    removeButton->setFont(Fonts::bold(13));

    topSeparator = lineView(content);

    vendorLabel = new InsetLabel(content);
    vendorLabel->setAlignment(Qt::AlignCenter);
    vendorLabel->setFont(Fonts::regular(13));
    vendorLabel->setLeftInset(8);
    vendorLabel->setRightInset(8);
    vendorLabel->setAutoFillBackground(true);
    QPalette pill = vendorLabel->palette();
    pill.setColor(QPalette::Window, appGrayColor());
    pill.setColor(QPalette::WindowText, Qt::white);
    vendorLabel->setPalette(pill);
    vendorLabel->hide();

    botSeparator = lineView(content);

    setSelectionStyle(SelectionStyle::None);
    toolkit::Layout::onLayout(content, [this] { layoutRow(); });
}

// The label may grow until 8 points before the button. At a width of 320 the button covers 242 to
// 312, so the label gets at most 320 - 15 - 8 - 70 - 8 = 219 points and ends at 234. A shorter
// text takes its own size plus 4.
void CartTVRemoveCell::layoutRow() {
    QWidget* content = contentView();
    const int w = content->width();
    const int h = content->height();
    removeButton->setGeometry(
        toolkit::Layout::directional(content, QRect(w - 8 - 70, 6, 70, std::max(0, h - 12))));
    topSeparator->setGeometry(0, 0, w, 1);
    const int labelWidth =
        std::min(vendorLabel->intrinsicContentSize().width() + 4, std::max(0, w - 15 - 8 - 70 - 8));
    vendorLabel->setGeometry(
        toolkit::Layout::directional(content, QRect(15, 6, labelWidth, std::max(0, h - 12))));
    botSeparator->setGeometry(0, h - 1, w, 1);
}

// A missing vendor and a vendor entry without a store record are treated alike: the label is
// hidden. That step matters on reuse, as the cell may still hold the previous line's vendor.
void CartTVRemoveCell::setVendor(const std::optional<SubCategoryVendorQuantum>& vendor) {
    const VendorItem* store = vendor ? vendor->vendorIfAny() : nullptr;
    if (!store) {
        vendorLabel->hide();
        return;
    }
    // A pill: half the label's height, which is the row less its 6-point insets.
    const int rowHeight = height() > 0 ? height() : 45;
    // For a 45-point row this is (45 - 12) / 2 = 16, rounded down. The height of 45 also stands in
    // when the cell has no height yet, so the clip isn't built with a radius of 0.
    const int radius = std::max(0, (rowHeight - 12) / 2);
    toolkit::Layout::setRoundedClip(vendorLabel, radius);
    vendorLabel->setText(localizedText(QStringLiteral("vendor")) + QStringLiteral(": ") +
                         store->storeName);
    vendorLabel->show();
    layoutRow();
}

} // namespace korvana
