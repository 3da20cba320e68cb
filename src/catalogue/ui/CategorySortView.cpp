/*
 * Shows the sort orders as radio rows above an availability tick box, and reports the choice
 * through a closure. configure() supplies the starting values and the closure; row taps and the
 * tick then change just selectionIndex and isExist. The screen hears of them when accept is
 * pressed, while close reports no flag, which SortChoice::apply takes as no change. The sheet
 * paints its white box and the tick's frame itself, beneath children with clear backgrounds.
 */
#include "catalogue/ui/CategorySortView.h"

#include "base/Setting.h"
#include "base/TextTable.h"
#include "catalogue/ProductPaging.h"
#include "catalogue/ui/CatalogueViews.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Direction.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QPainter>
#include <QResizeEvent>

namespace korvana {

namespace {

// Built in SortChoice's own order, so a row number in the table is also the sort choice index.
QStringList sortTitleTexts() {
    QStringList out;
    for (int i = 0; i < SortChoice::count; ++i)
        out.append(localizedText(SortChoice::titleKey(i)));
    return out;
}

// A round view: a ring with a border, or a filled dot.
class RoundView : public QWidget {
public:
    RoundView(QWidget* parent, qreal border)
        : QWidget(parent)
        , m_border(border) {
        // A tap on the ring or the dot passes through, so it selects the row like a tap beside
        // them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setFill(const QColor& c) {
        m_fill = c;
        update();
    }
    QColor fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on the outline, so the ellipse shrinks by half the border to stay
        // inside the widget: a border of 2 in a 20 by 20 ring leaves an 18 by 18 ellipse.
        const qreal half = m_border / 2;
        p.setPen(m_border > 0 ? QPen(appGrayColor(), m_border) : Qt::NoPen);
        p.setBrush(m_fill);
        p.drawEllipse(QRectF(rect()).adjusted(half, half, -half, -half));
    }

private:
    qreal m_border;
    QColor m_fill = Qt::transparent;
};

} // namespace

SortTVCell::SortTVCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("SortTVCell"), parent) {
    setSelectionStyle(SelectionStyle::None);
    selectionView = new RoundView(contentView(), 2);
    // A child of the ring, so its position is relative to the ring and it moves along with it.
    dot = new RoundView(selectionView, 0);
    toolkit::setTag(dot, 10);
    titleView = new toolkit::Label(contentView());
    titleView->setTextColor(systemGrayColor());
    titleView->setFont(Fonts::regular(13));
    titleView->setTextAlignment(leadingTextAlignment(this));
}

void SortTVCell::configure(bool isSelected, const QString& title) {
    // The cast holds because the constructor puts a RoundView there. The unselected case must set
    // the fill too, since a reused cell may still carry the red dot of another row.
    static_cast<RoundView*>(dot)->setFill(isSelected ? systemRedColor() : QColor(Qt::transparent));
    titleView->setText(title);
}

void SortTVCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    const Qt::LayoutDirection dir = layoutDirection();
    selectionView->setGeometry(
        toolkit::Layout::directional(QRect(10, (h - 20) / 2, 20, 20), w, dir));
    // Centred in the 20 wide ring, 3 + 14 + 3, so it needs no mirroring.
    dot->setGeometry(3, 3, 14, 14);
    // The title begins 10 after the ring (10 + 20 + 10) and leaves 10 at the far end: a row 300
    // wide gives it 250.
    titleView->setGeometry(
        toolkit::Layout::directional(QRect(40, 0, std::max(0, w - 50), h), w, dir));
}

// The titles are filled before the table gets its data source, so the row count is already right
// when the table asks.
CategorySortView::CategorySortView(QWidget* parent)
    : QWidget(parent)
    , sortTitles(sortTitleTexts()) {
    tableView = new toolkit::TableView(this);
    tableView->setSeparatorsVisible(false);
    tableView->setScrollEnabled(false);
    tableView->setAllowsSelection(true);
    tableView->setBackgroundColor(Qt::transparent);
    tableView->registerCell<SortTVCell>(QStringLiteral("SortTVCell"));
    tableView->setDataSource(this);
    tableView->setDelegate(this);

    acceptButton = new toolkit::Button(localizedText(QStringLiteral("filter")), this);
    acceptButton->setBackgroundColor(appGreenColor());
    acceptButton->setTitleColor(Qt::white);
    acceptButton->setFont(Fonts::bold(13));
    acceptButton->setCornerRadius(4);
    acceptButton->setClipsToBounds(true);

    closeButton = new toolkit::Button(localizedText(QStringLiteral("close")), this);
    closeButton->setBackgroundColor(Qt::transparent);
    closeButton->setTitleColor(appGreenColor());
    closeButton->setFont(Fonts::bold(13));

    existButton = new toolkit::Button(localizedText(QStringLiteral("showavailable")), this);
    existButton->setBackgroundColor(Qt::transparent);
    existButton->setTitleColor(appGrayColor());
    existButton->setFont(Fonts::regular(14));
    const bool rtl = isRightToLeft();
    existButton->setContentHorizontalAlignment(rtl ? toolkit::TextAlignment::Right
                                                   : toolkit::TextAlignment::Left);
    // Leaves 30 on the leading side for the tick box, which is 25 wide.
    existButton->setContentEdgeInsets(rtl ? QMargins(0, 0, 30, 0) : QMargins(30, 0, 0, 0));
    tickView = new toolkit::ImageView(existButton);
    toolkit::setTag(tickView, 90);
    tickView->setCornerRadius(2);
    tickView->setClipsToBounds(true);
    tickView->setContentMode(toolkit::ImageView::ContentMode::ScaleToFill);
    tickView->setAttribute(Qt::WA_TransparentForMouseEvents);
    separatorLine = catalogueviews::makeLine(this, appGrayColor());

    acceptButton->onTap([this] { acceptButtonAction(); });
    closeButton->onTap([this] { closeButtonAction(); });
    existButton->onTap([this] { existButtonTapped(); });
}

// An index outside the titles marks no row. Accept would report it unchanged, and
// SortChoice::apply then falls back to the initial order.
void CategorySortView::configure(int index, bool exist, SortReport closure) {
    selectionIndex = index;
    isExist = exist;
    tapClosure = std::move(closure);
    showTick();
    tableView->reloadData();
}

void CategorySortView::showTick() {
    // The empty pixmap removes the tick; the box stays visible because paintEvent draws its frame.
    tickView->setImage(
        isExist ? toolkit::Layout::tinted(Images::named(QStringLiteral("tick")), appGreenColor())
                : QPixmap());
}

void CategorySortView::existButtonTapped() {
    isExist = !isExist;
    showTick();
}

void CategorySortView::acceptButtonAction() {
    // The closure is empty until configure() has supplied one; a tap before that does nothing.
    if (tapClosure)
        tapClosure(isExist, selectionIndex);
}

void CategorySortView::closeButtonAction() {
    // No flag is different from false, which is a real setting of the tick box. A row picked
    // before closing is thereby dropped, as apply() returns before it looks at the index.
    if (tapClosure)
        tapClosure(std::nullopt, selectionIndex);
}

int CategorySortView::numberOfRows(toolkit::TableView*, int) {
    return int(sortTitles.size());
}

toolkit::TableViewCell* CategorySortView::cellForRow(toolkit::TableView* table,
                                                     const toolkit::IndexPath& path) {
    // The cast relies on the constructor having registered SortTVCell under this same name; change
    // the two together.
    auto* cell =
        static_cast<SortTVCell*>(table->dequeueReusableCell(QStringLiteral("SortTVCell"), path));
    cell->configure(path.row == selectionIndex, sortTitles.value(path.row));
    return cell;
}

void CategorySortView::didSelectRow(toolkit::TableView* table, const toolkit::IndexPath& path) {
    selectionIndex = path.row;
    // The whole table is reloaded because two rows change: the old one loses its dot and the new
    // one gains it.
    table->reloadData();
}

void CategorySortView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    toolkit::Layout::paintBox(p, rect(), Qt::white, 4);
    // The tick box's green frame, drawn here so the image view only shows the tick.
    const QRect box(tickView->mapTo(this, QPoint(0, 0)), tickView->size());
    p.setPen(QPen(appGreenColor(), 1));
    p.setBrush(Qt::NoBrush);
    // Moved in by half the pen's width, so the one-wide frame stays inside the box.
    p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

void CategorySortView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    const Qt::LayoutDirection dir = layoutDirection();
    auto place = [&](QWidget* v, const QRect& r) {
        v->setGeometry(toolkit::Layout::directional(r, w, dir));
    };
    // With a width of 320 both buttons get 144: accept covers 8 to 152, and close starts at 168,
    // leaving 8 at the end.
    const int buttonWidth = qRound(0.5 * w - 16);
    place(acceptButton, QRect(8, h - 8 - 35, buttonWidth, 35));
    place(closeButton, QRect(8 + buttonWidth + 16, h - 8 - 35, w - 8 - (8 + buttonWidth + 16), 35));
    // Stacked from the bottom edge up: at a height of 300 the lower buttons start at 257 and the
    // availability row at 219.
    const int existTop = h - 8 - 35 - 8 - 30;
    place(existButton, QRect(8, existTop, w - 16, 30));
    // Mirrored within the button's width, not the sheet's, because the tick view is the button's
    // child.
    tickView->setGeometry(
        toolkit::Layout::directional(QRect(0, 2, 25, 25), existButton->width(), dir));
    separatorLine->setGeometry(8, existTop, w - 16, 1);
    // The table gets the height that remains. Its scrolling is off, so the sheet has to be tall
    // enough for the six rows or the last ones cannot be reached.
    tableView->setGeometry(0, 0, w, existTop);
}

} // namespace korvana
