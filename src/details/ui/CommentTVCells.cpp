/*
 * Builds the pieces of the comments table: the rating row, the sort row, the comment text and the
 * header above a comment. Widgets are created once at construction, and geometry is worked out
 * again whenever the size changes. The rating row gets its values through configure(), and the
 * header takes its comment in the constructor. The sort button, the like and dislike buttons and
 * the comment label get no tap handler or text update here; whoever owns the cells supplies them.
 */
#include "details/ui/CommentTVCells.h"

#include "base/Setting.h"
#include "base/TextTable.h"
#include "details/CommentRules.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/StarRatingView.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QTransform>

namespace korvana {

namespace {

// Creates a grey icon as a child of the given widget; the caller places it, except where a layout
// step does so later.
toolkit::ImageView* templateIcon(const QString& name, QWidget* parent, bool flipped = false) {
    auto* icon = new toolkit::ImageView(parent);
    QPixmap image = toolkit::Layout::tinted(Images::named(name), systemGrayColor());
    // A vertical scale of -1 mirrors the picture top to bottom, which makes the dislike icon out
    // of the same "thumb" image.
    if (flipped)
        image = image.transformed(QTransform::fromScale(1, -1));
    icon->setImage(image);
    icon->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    // Lets a tap on the icon reach the button beneath it; otherwise that part of the button would
    // not react.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return icon;
}

} // namespace

CommentTVRateCell::CommentTVRateCell(QWidget* parent)
    : toolkit::TableViewCell(QString(), parent) {
    setupViews();
}

void CommentTVRateCell::setupViews() {
    setSelectionStyle(SelectionStyle::None);
    rateView = new toolkit::StarRatingView(contentView());
    // The stars only display a rating, so mouse events pass through them and cannot change it.
    rateView->setAttribute(Qt::WA_TransparentForMouseEvents);
    rateView->setStarSize(22);
    rateView->setStarMargin(1);
    rateView->setFilledColor(systemRedColor());
    rateView->setEmptyColor(systemGrayColor());
    rateLabel = new toolkit::Label(contentView());
    rateLabel->setFont(Fonts::bold(12));
    rateLabel->setTextColor(Qt::black);
    rateLabel->setTextAlignment(leadingTextAlignment(this));
    countLabel = new toolkit::Label(contentView());
    countLabel->setFont(Fonts::regular(12));
    countLabel->setTextColor(systemGrayColor());
    countLabel->setTextAlignment(toolkit::TextAlignment::Center);
    toolkit::Layout::onLayout(contentView(), [this] {
        const int w = contentView()->width();
        // The stars sit 30 left of the centre to leave room for the text. For a width of 320 they
        // start at 160 - 30 - 56 = 74 and cover 113.
        const QRect stars(w / 2 - 30 - 113 / 2, 10, 113, 22);
        rateView->setGeometry(stars);
        // QRect::right() is the last column inside the rectangle, hence the + 1 here and on
        // bottom() below. At width 320 right() is 186, so the label starts at 192 and is 120 wide,
        // ending 8 short of the edge.
        rateLabel->setGeometry(stars.right() + 1 + 5, stars.top(),
                               qMax(0, w - stars.right() - 1 - 5 - 8), 22);
        countLabel->setGeometry(8, stars.bottom() + 1 + 10, qMax(0, w - 16), 25);
    });
}

// The text and the stars come from the same rating but can differ: a rating such as "4,5" is shown
// as written, while ratingValue() cannot read it and gives no stars.
void CommentTVRateCell::configure(const std::optional<QString>& rate,
                                  const std::optional<qint64>& rateCount) {
    rateLabel->setText(CommentRules::rateText(rate));
    countLabel->setText(CommentRules::countText(rateCount));
    rateView->setRating(CommentRules::ratingValue(rate));
}

CommentTVSortCell::CommentTVSortCell(QWidget* parent)
    : toolkit::TableViewCell(QString(), parent) {
    setupViews();
}

void CommentTVSortCell::setupViews() {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(appBackgroundColor());
    sortLabel = new toolkit::Label(localizedText(QStringLiteral("sortby")), contentView());
    sortLabel->setFont(Fonts::regular(13));
    sortLabel->setTextColor(systemGrayColor());
    sortLabel->setTextAlignment(leadingTextAlignment(this));
    sortButton = new toolkit::Button(contentView());
    sortButton->setBackgroundColor(Qt::transparent);
    sortButton->setBorder(0.5, systemGrayColor());
    sortButton->setCornerRadius(4);
    sortButton->setClipsToBounds(true);
    sortButton->setFont(Fonts::regular(13));
    sortButton->setTitleColor(systemGrayColor());
    // Keeps the title out of the icon's part of the button: of the 150 set in the layout step, 120
    // remain, and the icon begins exactly there. The three numbers have to change together.
    sortButton->setContentEdgeInsets(QMargins(0, 0, 30, 0));
    templateIcon(QStringLiteral("sort"), sortButton)->setGeometry(120, 5, 25, 25);
    toolkit::Layout::onLayout(contentView(), [this] {
        QWidget* view = contentView();
        const Qt::LayoutDirection dir = view->layoutDirection();
        const int w = view->width();
        const int h = view->height();
        const int buttonH = qMax(0, h - 16);
        // The rectangles are worked out with the button at the right and then handed to
        // directional() with the reading direction. At width 320 the button starts at 162 and the
        // label runs from 8 to 154, which leaves a gap of 8 between them.
        sortButton->setGeometry(toolkit::Layout::directional(
            QRect(w - 8 - 150, (h - buttonH) / 2, 150, buttonH), w, dir));
        sortLabel->setGeometry(toolkit::Layout::directional(
            QRect(8, (h - 25) / 2, qMax(0, w - 8 - 150 - 16), 25), w, dir));
    });
}

CommentTVCell::CommentTVCell(QWidget* parent)
    : toolkit::TableViewCell(QString(), parent) {
    setupViews();
}

void CommentTVCell::setupViews() {
    setSelectionStyle(SelectionStyle::None);
    commentLabel = new toolkit::Label(contentView());
    commentLabel->setFont(Fonts::regular(14));
    commentLabel->setTextColor(systemGrayColor());
    commentLabel->setNumberOfLines(0);
    commentLabel->setTextAlignment(leadingTextAlignment(this));
    // The pins keep the label 8 inside the cell on all sides, so this cell needs no layout step of
    // its own.
    toolkit::Layout::pinToEdges(commentLabel, QMargins(8, 8, 8, 8));
}

// Copies the comment's texts and counts into its widgets once. Nothing here refreshes them, so a
// changed count needs a new header or a new title on the button.
CommentHeaderView::CommentHeaderView(const SingleCommentItemComment& comment, QWidget* parent)
    : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgbF(0.9f, 0.9f, 0.9f));
    setPalette(p);
    // Shared by both counters so that they differ only in number and icon direction. The right
    // inset of 25 leaves 45 of the 70 wide button for the number, and the icon starts at 45.
    auto countButton = [this](qint64 count, bool flipped) {
        auto* button = new toolkit::Button(QString::number(count), this);
        button->setBackgroundColor(Qt::transparent);
        button->setClipsToBounds(true);
        button->setCornerRadius(4);
        button->setBorder(0.5, systemGrayColor());
        button->setTitleColor(systemGrayColor());
        button->setFont(Fonts::regular(12));
        button->setContentEdgeInsets(QMargins(0, 0, 25, 0));
        templateIcon(QStringLiteral("thumb"), button, flipped)->setGeometry(45, 4, 22, 22);
        return button;
    };
    dislikeButton = countButton(comment.cld_dislike_count, true);
    likeButton = countButton(comment.cld_like_count, false);
    commentIcon = templateIcon(QStringLiteral("comment"), this);
    authorLabel = new toolkit::Label(comment.comment_author, this);
    authorLabel->setFont(Fonts::regular(13));
    authorLabel->setTextColor(systemGrayColor());
    // Right alignment puts the author and the date next to the comment icon, which stands at the
    // right edge.
    authorLabel->setTextAlignment(toolkit::TextAlignment::Right);
    dateLabel = new toolkit::Label(comment.comment_date, this);
    dateLabel->setFont(Fonts::regular(12));
    dateLabel->setTextColor(systemGrayColor());
    dateLabel->setTextAlignment(toolkit::TextAlignment::Right);
}

// Places everything from the current size, with the buttons at the left and the icon at the right
// whatever the reading direction.
void CommentHeaderView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    dislikeButton->setGeometry(15, (h - 30) / 2, 70, 30);
    likeButton->setGeometry(15 + 70 + 5, (h - 30) / 2, 70, 30);
    commentIcon->setGeometry(w - 15 - 30, (h - 30) / 2, 30, 30);
    // The text fills the space between the like button and the icon, so both must already have
    // their new geometry. At width 320 the text starts at 165, the icon at 275, and 105 remain for
    // the text.
    const int textLeft = likeButton->geometry().right() + 1 + 5;
    const int textWidth = qMax(0, commentIcon->x() - 5 - textLeft);
    // The author ends at the middle and the date takes the rest down to 5 above the bottom: a
    // height of 60 gives the author 8 to 30 and the date 30 to 55.
    const int authorHeight = h / 2 - 8;
    authorLabel->setGeometry(textLeft, 8, textWidth, authorHeight);
    const int dateTop = 8 + authorHeight;
    dateLabel->setGeometry(textLeft, dateTop, textWidth, qMax(0, h - 5 - dateTop));
}

} // namespace korvana
