/*
 * Draws the picker's rows from labels and small painted boxes, which serve as ring, dot and
 * separator lines. Each cell creates its views once, in setupViews() from its constructor, and
 * configure() then rewrites what differs between rows. The table reuses cells, so configure() has
 * to set every changing value both ways; a value it left alone would carry over from the row shown
 * before. Positions are worked out from the content view's size in layout callbacks.
 */
#include "details/ui/VariationTVCells.h"

#include "base/Setting.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/PriceLabel.h"

#include <QPainter>

namespace korvana {

namespace {

QColor separatorColor() {
    QColor c = appGrayColor();
    // One fifth opaque, so the line takes on some of the background behind it.
    c.setAlphaF(0.2f);
    return c;
}

// A plain view filled with one colour, with rounded corners and a border when asked.
class BoxView : public QWidget {
public:
    BoxView(QWidget* parent, QColor fill, qreal radius = 0, qreal border = 0, QColor line = {})
        : QWidget(parent)
        , m_fill(fill)
        , m_radius(radius)
        , m_border(border)
        , m_line(line) {
        // Presses on a box pass through to the row beneath it; otherwise the ring would swallow
        // taps meant to select.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setFill(const QColor& fill) {
        m_fill = fill;
        // Qt does not notice a changed member, so the repaint has to be requested.
        update();
    }
    QColor fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        toolkit::Layout::paintBox(painter, QRectF(rect()), m_fill, m_radius, m_border, m_line);
    }

private:
    QColor m_fill;
    qreal m_radius;
    qreal m_border;
    QColor m_line;
};

} // namespace

VariationTVProductCell::VariationTVProductCell(QWidget* parent)
    : toolkit::TableViewCell(QString(), parent) {
    setupViews();
}

void VariationTVProductCell::setupViews() {
    setSelectionStyle(SelectionStyle::None);
    selectionView = new BoxView(contentView(), Qt::transparent, 10, 2, appGrayColor());
    // The ring is 20 wide and the dot 14, so an offset of 3 centres it: 3 + 14 + 3 = 20. The radii
    // 10 and 7 are half the sides, which makes both boxes circles.
    auto* dot = new BoxView(selectionView, Qt::transparent, 7);
    // No member keeps the dot; configure() finds it again by this tag inside `selectionView`.
    toolkit::setTag(dot, dotTag);
    dot->setGeometry(3, 3, 14, 14);
    priceLabel = new PriceLabel(contentView());
    priceLabel->setAlignment(Qt::AlignCenter);
    // A rich-text label would take the press for its links; the whole row is the control.
    priceLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    topSep = new BoxView(contentView(), separatorColor());
    botSep = new BoxView(contentView(), separatorColor());
    toolkit::Layout::onLayout(contentView(), [this] {
        QWidget* view = contentView();
        const int w = view->width();
        const int h = view->height();
        // In a row 40 high the ring's top is at (40 - 20) / 2 = 10. It is placed by the layout
        // direction, while the label below has margins of 50 on both sides and needs no mirroring.
        selectionView->setGeometry(toolkit::Layout::directional(QRect(15, (h - 20) / 2, 20, 20), w,
                                                                view->layoutDirection()));
        priceLabel->setGeometry(50, 0, qMax(0, w - 100), h);
        topSep->setGeometry(0, 0, w, 1);
        botSep->setGeometry(0, h - 1, w, 1);
    });
}

void VariationTVProductCell::configure(const std::optional<ISQuantum>& regularPrice,
                                       const std::optional<ISQuantum>& salePrice, bool isSelected) {
    // The cast relies on setupViews() giving this tag to a BoxView. Both colours are written, so a
    // reused cell loses the dot of an earlier chosen row.
    if (auto* dot = static_cast<BoxView*>(toolkit::viewWithTag(selectionView, dotTag)))
        dot->setFill(isSelected ? appRedColor() : QColor(Qt::transparent));
    // Told in stock: the picker only lists variations that are, so the price row never reads
    // "not available".
    priceLabel->setPrice(Setting::shared().attributedPrice(regularPrice, salePrice, std::nullopt,
                                                           true, PriceText::Alignment::Left, 1));
    // The price text above is built with Left alignment, so the label's centring is set again
    // after it.
    priceLabel->setAlignment(Qt::AlignCenter);
}

VariationTVVarietyCell::VariationTVVarietyCell(QWidget* parent)
    : toolkit::TableViewCell(QString(), parent) {
    setupViews();
}

void VariationTVVarietyCell::setupViews() {
    setSelectionStyle(SelectionStyle::None);
    descriptionLabel = new toolkit::Label(QString(), contentView());
    descriptionLabel->setFont(Fonts::bold(12));
    descriptionLabel->setTextColor(appGrayColor());
    descriptionLabel->setTextAlignment(toolkit::TextAlignment::Natural);
    botSep = new BoxView(contentView(), separatorColor());
    toolkit::Layout::onLayout(contentView(), [this] { layoutViews(); });
}

void VariationTVVarietyCell::layoutViews() {
    QWidget* view = contentView();
    const Qt::LayoutDirection dir = view->layoutDirection();
    const int w = view->width();
    const int h = view->height();
    descriptionLabel->setGeometry(
        toolkit::Layout::directional(QRect(15, 0, qMax(0, w - 30), h), w, dir));
    const int inset = int(botSepRight);
    botSep->setGeometry(toolkit::Layout::directional(QRect(inset, h - 1, w - inset, 1), w, dir));
}

void VariationTVVarietyCell::configure(const QString& text, bool isLast) {
    descriptionLabel->setText(text);
    botSepRight = isLast ? 0 : 15;
    // A new inset does not resize the content view, so no layout callback can be counted on to
    // move the line; it is placed here directly.
    layoutViews();
}

} // namespace korvana
