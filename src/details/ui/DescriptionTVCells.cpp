/*
 * Builds the rows that show a product introduction: text, picture and two kinds of media. The
 * screen fills a text or picture row through its setter, which keeps the raw string and updates
 * the view at once. The media rows share a base class that places title and button by hand, and
 * differ in the title key they pass to it. What a tap on the button does is left to the owner of
 * the row.
 */
#include "details/ui/DescriptionTVCells.h"

#include "base/Setting.h"
#include "base/TextTable.h"
#include "details/DescriptionBlocks.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

namespace korvana {

namespace {

QPixmap placeholder() {
    return Images::named(QStringLiteral("no_pic_korvana"));
}

} // namespace

DescriptionTVTextCell::DescriptionTVTextCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("DescriptionTVTextCell"), parent) {
    setSelectionStyle(SelectionStyle::None);
    descLabel = new toolkit::Label(QString(), contentView());
    descLabel->setTextColor(systemGrayColor());
    descLabel->setFont(Fonts::bold(13));
    descLabel->setNumberOfLines(0);
    descLabel->setTextAlignment(leadingTextAlignment(this));
    toolkit::Layout::pinToEdges(descLabel, QMargins(15, 15, 15, 15));
}

void DescriptionTVTextCell::setDescriptionString(const std::optional<QString>& text) {
    descriptionString = text;
    descLabel->setText(text.value_or(QString()));
}

DescriptionTVImgCell::DescriptionTVImgCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("DescriptionTVImgCell"), parent) {
    setSelectionStyle(SelectionStyle::None);
    descImage = new toolkit::ImageView(contentView());
    descImage->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    descImage->setClipsToBounds(true);
    descImage->setBackgroundColor(appBackgroundColor());
    toolkit::Layout::pinToEdges(descImage);
}

// An absent string and one that pictureAddress cannot turn into an address end the same way, on
// the placeholder.
void DescriptionTVImgCell::setImageString(const std::optional<QString>& text) {
    imageString = text;
    const std::optional<QUrl> url =
        text ? DescriptionBlocks::pictureAddress(*text) : std::optional<QUrl>();
    if (!url) {
        // A load begun for the row's earlier picture has to stop first, or it could finish later
        // and cover the placeholder.
        descImage->cancelImageLoad();
        descImage->setImage(placeholder());
        return;
    }
    descImage->setImageUrl(*url, placeholder());
}

// Drops the old picture and its load before the row serves another block; imageString keeps its
// last value until the next setImageString.
void DescriptionTVImgCell::prepareForReuse() {
    descImage->cancelImageLoad();
    descImage->setImage(placeholder());
}

DescriptionTVMediaCell::DescriptionTVMediaCell(const QString& titleKey, QWidget* parent)
    : toolkit::TableViewCell(QString(), parent) {
    setSelectionStyle(SelectionStyle::None);
    titleLabel = new toolkit::Label(localizedText(titleKey), contentView());
    titleLabel->setTextColor(systemGrayColor());
    titleLabel->setFont(Fonts::bold(12));
    titleLabel->setNumberOfLines(1);
    titleLabel->setTextAlignment(leadingTextAlignment(this));
    playButton = new toolkit::Button(contentView());
    playButton->setImage(Images::named(QStringLiteral("play")), toolkit::Button::State::Normal,
                         true);
    playButton->setTintColor(systemGrayColor());
    playButton->setAccessibleName(localizedText(titleKey));
    toolkit::Layout::onLayout(contentView(), [this] {
        QWidget* view = contentView();
        const Qt::LayoutDirection dir = view->layoutDirection();
        const int h = view->height();
        // A row 50 high gets a button 40 square with 5 above and below; under 10 high the side
        // stops at 0 instead of going negative.
        const int side = qMax(0, h - 10);
        const QRect button(0, (h - side) / 2, side, side);
        playButton->setGeometry(toolkit::Layout::directional(
            button.translated(view->width() - 15 - side, 0), view->width(), dir));
        // At width 320 and height 50 the button starts at 265 and the label runs from 15 to 250,
        // which leaves 15 between them.
        const int labelWidth = qMax(0, view->width() - 15 - side - 30);
        titleLabel->setGeometry(
            toolkit::Layout::directional(QRect(15, 0, labelWidth, h), view->width(), dir));
    });
}

DescriptionTVMp3Cell::DescriptionTVMp3Cell(QWidget* parent)
    : DescriptionTVMediaCell(QStringLiteral("voicefile"), parent) {}

DescriptionTVMp4Cell::DescriptionTVMp4Cell(QWidget* parent)
    : DescriptionTVMediaCell(QStringLiteral("videofile"), parent) {}

} // namespace korvana
