/*
 * Draws a payment row from a ring with a dot, an icon, a title and a separator. The constructor
 * builds the views once; configure fills them and can be called again for another row. Both
 * configure and a resize end in layoutViews, which computes every position from the present size,
 * the layout direction and m_last.
 */
#include "ui/cells/PaymentTVMethodCell.h"

#include "base/LinkTarget.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/View.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QPainter>

namespace korvana {

namespace {

// A round view: a ring of the given colour, or a filled disc.
class RoundView : public QWidget {
public:
    RoundView(QWidget* parent, bool ring)
        : QWidget(parent)
        , m_ring(ring) {
        // Mouse events pass through to the widgets beneath, so a tap on the ring or dot reaches
        // the row.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setColor(const QColor& color) {
        m_color = color;
        update();
    }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_ring) {
            p.setPen(QPen(m_color, 2));
            p.setBrush(Qt::NoBrush);
            // The 2-point pen straddles its path, so the path is inset by 1 on each side to keep
            // the stroke within the widget.
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(m_color);
            p.drawEllipse(QRectF(rect()));
        }
    }

private:
    bool m_ring;
    QColor m_color = Qt::transparent;
};

} // namespace

PaymentTVMethodCell::PaymentTVMethodCell(QWidget* parent)
    : toolkit::TableViewCell(QStringLiteral("PaymentTVMethodCell"), parent) {
    setBackgroundColor(Qt::white);
    setSelectionStyle(SelectionStyle::None);
    QWidget* content = contentView();

    auto* ring = new RoundView(content, true);
    ring->setColor(appGrayColor());
    selectionView = ring;
    // A child of the ring, so it moves with it and is placed in the ring's coordinates.
    auto* inner = new RoundView(ring, false);
    toolkit::setTag(inner, dotTag);
    dot = inner;

    iconView = new toolkit::ImageView(content);
    iconView->setContentMode(toolkit::ImageView::ContentMode::ScaleAspectFit);

    titleLabel = new toolkit::Label(content);
    titleLabel->setFont(Fonts::bold(13));
    titleLabel->setTextColor(appGrayColor());
    titleLabel->setTextAlignment(toolkit::TextAlignment::Right);
    titleLabel->setNumberOfLines(1);

    separator = new QWidget(content);
    // A plain QWidget paints its palette's Window colour only with this set; without it the line
    // would not show.
    separator->setAutoFillBackground(true);
    QPalette p = separator->palette();
    QColor line = appGrayColor();
    line.setAlphaF(0.2);
    p.setColor(QPalette::Window, line);
    separator->setPalette(p);
}

void PaymentTVMethodCell::configure(const QString& title, const std::optional<QString>& icon,
                                    bool chosen, bool last) {
    m_chosen = chosen;
    m_last = last;
    // The cast relies on dot still being the RoundView made in the constructor, although the
    // public field is a plain QWidget pointer. Rows that are not chosen keep the dot but paint it
    // transparent.
    static_cast<RoundView*>(dot)->setColor(chosen ? appRedColor() : QColor(Qt::transparent));
    const QPixmap check = Images::named(QStringLiteral("check"));
    const std::optional<QUrl> address = icon ? pictureAddress(*icon) : std::nullopt;
    if (address)
        iconView->setImageUrl(*address, check);
    else {
        // No icon, or one that gives no address, ends here. The cancel comes first so that a load
        // begun for an earlier row does not replace the check picture.
        iconView->cancelImageLoad();
        iconView->setImage(check);
    }
    titleLabel->setText(title);
    // A change of m_last moves the separator without any resize event, so the layout is run here
    // too.
    layoutViews();
}

void PaymentTVMethodCell::resizeEvent(QResizeEvent* event) {
    toolkit::TableViewCell::resizeEvent(event);
    layoutViews();
}

void PaymentTVMethodCell::layoutViews() {
    const int w = width();
    const int h = height();
    const Qt::LayoutDirection dir = layoutDirection();
    using toolkit::Layout;
    selectionView->setGeometry(Layout::directional(QRect(15, (h - 20) / 2, 20, 20), w, dir));
    // Margins of 3 on every side of the 20-point ring (3 + 14 + 3) make the dot symmetric, so it
    // needs no mirroring. The ring's 2-point stroke leaves a gap of 1.
    dot->setGeometry(3, 3, 14, 14);
    iconView->setGeometry(Layout::directional(QRect(50, (h - 30) / 2, 30, 30), w, dir));
    // The title starts at 90 and keeps 15 free at its end: a row 320 wide gives it 215. The clamp
    // keeps a very narrow row from producing a negative width.
    titleLabel->setGeometry(Layout::directional(QRect(90, 0, std::max(0, w - 90 - 15), h), w, dir));
    const int start = m_last ? 0 : 40;
    separator->setGeometry(
        Layout::directional(QRect(start, h - 1, std::max(0, w - start), 1), w, dir));
}

} // namespace korvana
