/*
 * Builds the bar of filter, sort and list/grid buttons and keeps it laid out. The constructor
 * connects the taps to the action members, which are looked up at the moment of the tap, so a
 * screen may set or replace them after construction. A resize leads to layoutViews, which computes
 * positions for left-to-right and leaves the mirroring to Layout::directional.
 */
#include "catalogue/ui/CategoryHeaderView.h"

#include "base/Setting.h"
#include "base/TextTable.h"
#include "catalogue/ui/CatalogueViews.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Layout.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/rows/HomeScreen.h"

#include <QResizeEvent>

namespace korvana {

namespace {

constexpr int kTypeWidth = 60;
// Names the dynamic property that ties a button to its icon: makeButton writes it and iconOf reads
// it.
const char* const kIconProperty = "korvanaHeaderIcon";

} // namespace

CategoryHeaderView::CategoryHeaderView(QWidget* parent)
    : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    sortButton = makeButton(QStringLiteral("sort"));
    filterButton = makeButton(QStringLiteral("filter"));
    typeButton = makeTypeButton();
    const QColor line = catalogueviews::withAlpha(appGrayColor(), 0.5);
    topSeparator = catalogueviews::makeLine(this, line);
    bottomSeparator = catalogueviews::makeLine(this, line);
    // Each runs its screen's action when there is one.
    sortButton->onTap([this] {
        if (sortButtonAction)
            sortButtonAction();
    });
    filterButton->onTap([this] {
        if (filterButtonAction)
            filterButtonAction();
    });
    typeButton->onTap([this] {
        if (typeButtonAction)
            typeButtonAction();
    });
}

// The key serves both as the message key of the title and as the name of the icon image, so a new
// button needs an entry under the same name in both places.
toolkit::Button* CategoryHeaderView::makeButton(const QString& key) {
    auto* button = new toolkit::Button(this);
    button->setTitle(localizedText(key));
    button->setTitleColor(systemGrayColor());
    button->setFont(Fonts::regular(14));
    button->setBackgroundColor(Qt::transparent);
    // Read once, at construction, whereas layoutViews reads the direction afresh each time it
    // runs.
    const bool rtl = isRightToLeft();
    button->setContentHorizontalAlignment(rtl ? toolkit::TextAlignment::Right
                                              : toolkit::TextAlignment::Left);
    // Room for the icon on the leading side.
    button->setContentEdgeInsets(rtl ? QMargins(0, 0, 40, 0) : QMargins(40, 0, 0, 0));
    auto* icon = new toolkit::ImageView(button);
    icon->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);
    icon->setImage(toolkit::Layout::tinted(Images::named(key), systemGrayColor()));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stored as a QObject pointer, the type iconOf asks the variant for; storing it as an
    // ImageView pointer would need both places changed.
    button->setProperty(kIconProperty, QVariant::fromValue(static_cast<QObject*>(icon)));
    return button;
}

toolkit::Button* CategoryHeaderView::makeTypeButton() {
    auto* button = new toolkit::Button(this);
    button->setTintColor(systemGrayColor());
    button->setImage(Images::named(QStringLiteral("listIcon")), toolkit::Button::State::Normal,
                     true);
    button->setContentEdgeInsets(QMargins(0, 10, 0, 10));
    return button;
}

// Gives null for the type button, which has no such property, so check the result before using it
// for other buttons.
toolkit::ImageView* CategoryHeaderView::iconOf(toolkit::Button* button) const {
    return qobject_cast<toolkit::ImageView*>(button->property(kIconProperty).value<QObject*>());
}

void CategoryHeaderView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutViews();
}

void CategoryHeaderView::layoutViews() {
    const int w = width();
    const int h = height();
    const Qt::LayoutDirection dir = layoutDirection();
    topSeparator->setGeometry(0, 0, w, 1);
    // The line is one unit high, so it starts at h - 1 to stay inside the bar.
    bottomSeparator->setGeometry(0, h - 1, w, 1);
    // Measured on the screen's width, as the lists' bars are always as wide as the screen.
    const int sortWidth = qRound((HomeScreen::width() - kTypeWidth) * 0.5);
    auto place = [&](QWidget* v, int leading, int width) {
        v->setGeometry(toolkit::Layout::directional(QRect(leading, 0, width, h), w, dir));
    };
    // With a bar and screen 400 wide, sortWidth is 170: the type button starts at 340, sort at
    // 170, and filter fills 0 to 170.
    place(typeButton, w - kTypeWidth, kTypeWidth);
    place(sortButton, w - kTypeWidth - sortWidth, sortWidth);
    // The filter takes what is left, which absorbs rounding: at 375 sort gets 158 and filter 157.
    // The lower bound of 0 matters when the bar is narrower than the screen.
    place(filterButton, 0, std::max(0, w - kTypeWidth - sortWidth));
    for (toolkit::Button* b : {sortButton, filterButton}) {
        toolkit::ImageView* icon = iconOf(b);
        // Placed relative to the button, not the bar. The icon ends at 8 + 30 = 38, inside the 40
        // that makeButton keeps free of the title.
        icon->setGeometry(
            toolkit::Layout::directional(QRect(8, (h - 30) / 2, 30, 30), b->width(), dir));
    }
    // The buttons span the full height and overlap both lines, so the lines have to stay on top.
    topSeparator->raise();
    bottomSeparator->raise();
}

} // namespace korvana
