/*
 * Shows one of six profile menu rows, picked by rowIndex. The owner sets rowIndex and then calls
 * configure, which looks up the text key and image in a fixed table, tints both and adds the
 * credit to the first row. resizeEvent keeps the name centered and puts the icon and the credit at
 * opposite edges.
 */
#include "profile/ui/ProfileTVCell.h"

#include "base/Setting.h"
#include "base/AppValues.h"
#include "base/MoneyText.h"
#include "base/TextTable.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

namespace korvana {

ProfileTVCell::ProfileTVCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("ProfileTVCell"), parent) {
    setBackgroundColor(Qt::white);
    setSelectionStyle(SelectionStyle::None);
    QWidget* content = contentView();
    separator = new QWidget(content);
    separator->setAutoFillBackground(true);
    QPalette p = separator->palette();
    p.setColor(QPalette::Window, QColor::fromRgbF(0.85f, 0.85f, 0.85f));
    separator->setPalette(p);
    nameLabel = new toolkit::Label(content);
    nameLabel->setTextAlignment(toolkit::TextAlignment::Center);
    nameLabel->setFont(Fonts::bold(14));
    descLabel = new toolkit::Label(content);
    descLabel->setTextAlignment(toolkit::TextAlignment::Left);
    descLabel->setTextColor(appGreenColor());
    descLabel->setFont(Fonts::bold(12));
    icon = new toolkit::ImageView(content);
    icon->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
}

void ProfileTVCell::configure() {
    // Cleared first because just one row writes it: a cell reused from the wallet row would
    // otherwise keep showing the credit.
    descLabel->setText(QString());
    // Row 6, the logout entry, is red; the others are gray. The color serves both the name and the
    // icon.
    const QColor tint = rowIndex && *rowIndex == 6 ? appRedColor() : appGrayColor();
    nameLabel->setTextColor(tint);
    // Without an index from 1 to 6 the table below is not read; the name and icon keep what they
    // had.
    if (!rowIndex || *rowIndex < 1 || *rowIndex > 6)
        return;
    static const struct {
        const char* key;
        const char* image;
    } rows[] = {
        {"credit", "wallet"}, {"purchasehistory", "calendar"}, {"favorites", "heart_fill"},
        {"lastview", "time"}, {"announcements", "bell"},       {"logout", "logout"},
    };
    // Rows count from 1 and the array from 0, so index 2 reads the purchase history entry. A
    // change in the order of the entries also has to follow the special cases for rows 1 and 6.
    const auto& row = rows[*rowIndex - 1];
    nameLabel->setText(localizedText(QString::fromLatin1(row.key)));
    icon->setImage(toolkit::Layout::tinted(Images::named(QString::fromLatin1(row.image)), tint));
    // The credit appears only once the app info is loaded; until then the label stays empty.
    if (*rowIndex == 1 && appInfo())
        descLabel->setText(moneyText(appInfo()->creditBalance, storedCurrency()));
    update();
}

void ProfileTVCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    const Qt::LayoutDirection dir = layoutDirection();
    // Equal margins of 60 on both sides keep the name centered in the row and clear of the icon,
    // which ends 45 from its edge.
    nameLabel->setGeometry(60, 0, std::max(0, w - 120), h);
    // The credit takes its text's width, up to half the row less 40: at most 140 at a width of
    // 360.
    const int descWidth = std::min(descLabel->sizeHint().width(), std::max(0, w / 2 - 40));
    descLabel->setGeometry(
        toolkit::Layout::directional(QRect(w - 8 - descWidth, 0, descWidth, h), w, dir));
    icon->setGeometry(toolkit::Layout::directional(QRect(15, (h - 30) / 2, 30, 30), w, dir));
    separator->setGeometry(0, h - 1, w, 1);
}

} // namespace korvana
