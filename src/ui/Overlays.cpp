/*
 * Builds the spinner, the error box and the message label that cover a view. Each function makes a
 * child of that view, tags it, hands it to a Pin, then raises and shows it. The Pin places the
 * overlay at once and again on each resize of the covered view, by calling a function that turns
 * the view's size into a rectangle.
 */
#include "ui/Overlays.h"

#include "toolkit/Button.h"
#include "toolkit/SpinnerView.h"
#include "toolkit/View.h"
#include "ui/ClosureSleeve.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace korvana {

namespace {

// Keeps an overlay where its constraints would: recomputes its geometry from the covered view's
// size whenever that view is resized.
class Pin : public QObject {
public:
    using Place = std::function<QRect(const QSize& parentSize)>;
    // The overlay is the Pin's QObject parent, so both go together, and Qt drops the event filter
    // when the Pin is destroyed. The first apply gives the overlay its geometry before it is
    // shown.
    Pin(QWidget* overlay, QWidget* parent, Place place)
        : QObject(overlay)
        , m_overlay(overlay)
        , m_place(std::move(place)) {
        parent->installEventFilter(this);
        apply(parent->size());
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The parent is looked up anew each time: an overlay that has been moved to another
        // parent, or has none, ignores resizes of the view it used to cover.
        if (event->type() == QEvent::Resize && watched == m_overlay->parentWidget())
            apply(m_overlay->parentWidget()->size());
        // The event is passed on, so the covered view still handles its own resize.
        return false;
    }

private:
    void apply(const QSize& size) { m_overlay->setGeometry(m_place(size)); }
    QWidget* m_overlay;
    Place m_place;
};

// The offsets move the centre, not the corner. A 320 by 100 box in a 400 by 600 view without
// offsets lands at x = 200 - 160 = 40 and y = 300 - 50 = 250.
QRect centred(const QSize& parent, qreal dx, qreal dy, qreal w, qreal h) {
    const qreal x = parent.width() / 2.0 + dx - w / 2;
    const qreal y = parent.height() / 2.0 + dy - h / 2;
    return QRect(qRound(x), qRound(y), qRound(w), qRound(h));
}

// The error box: white, corner radius 8, its children kept inside the rounded shape.
class ErrorBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(rect(), 8, 8);
    }
};

QString grayCss() {
    return systemGrayColor().name(QColor::HexRgb);
}

} // namespace

toolkit::SpinnerView* showSpinner(QWidget* view, const QColor& color, qreal dx, qreal dy,
                                  qreal radius, qreal lineWidth) {
    if (!view)
        return nullptr;
    auto* spinner = new toolkit::SpinnerView(color, radius, lineWidth, view);
    toolkit::setTag(spinner, loadingViewTag);
    // Read once and captured by value: a spinner resized later goes back to this side at the
    // view's next resize.
    const qreal side = spinner->width();
    new Pin(spinner, view,
            [dx, dy, side](const QSize& s) { return centred(s, dx, dy, side, side); });
    spinner->raise();
    spinner->show();
    return spinner;
}

QWidget* showErrorView(QWidget* view, const QString& message, const QString& buttonTitle, qreal dx,
                       qreal dy, std::function<void()> action) {
    // Without a view there is no button to tap, so action is dropped without being called.
    if (!view)
        return nullptr;
    auto* box = new ErrorBox(view);
    toolkit::setTag(box, messageViewTag);

    const QFont font = Fonts::bold(14);
    auto* button = new toolkit::Button(box);
    button->setTitle(buttonTitle);
    button->setTitleColor(Qt::white);
    button->setFont(font);
    button->setBackgroundColor(systemGrayColor());
    button->setCornerRadius(8);
    button->setClipsToBounds(true);
    // The text's width is rounded up before the 15 points of padding are added, so 80.3 gives 96.
    const int buttonWidth = int(std::ceil(QFontMetricsF(font).horizontalAdvance(buttonTitle))) + 15;

    auto* label = new QLabel(message, box);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(grayCss()));

    QPointer<QWidget> boxGuard(box);
    ClosureSleeve::attach(button, [boxGuard, action = std::move(action)] {
        // Does nothing once the box is destroyed or marked as removed, so action does not run for
        // a box that is already gone. An empty action just closes the box.
        if (!boxGuard || boxGuard->property("korvanaRemoved").toBool())
            return;
        removeFromSuperview(boxGuard);
        if (action)
            action();
    });

    // Also lays out the box's children, in the box's own coordinates. In a view 400 wide the box
    // is 320 wide; a button 96 wide then sits at x = 112, y = 60, and the label gets the top 60
    // points.
    new Pin(box, view, [dx, dy, button, label, buttonWidth](const QSize& s) {
        const QRect r = centred(s, dx, dy, 0.8 * s.width(), 100);
        // Button centred, 10 above the bottom, 30 high; the label fills what is above it.
        button->setGeometry((r.width() - buttonWidth) / 2, r.height() - 10 - 30, buttonWidth, 30);
        label->setGeometry(0, 0, r.width(), button->y());
        return r;
    });
    box->raise();
    box->show();
    return box;
}

QLabel* showMessageView(QWidget* view, const QString& message, qreal dx, qreal dy) {
    if (!view)
        return nullptr;
    auto* label = new QLabel(message, view);
    toolkit::setTag(label, messageViewTag);
    label->setFont(Fonts::bold(14));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: white; border-radius: 4px; }")
            .arg(grayCss()));
    // Pin calls this at once, so font, word wrap and style must be set before it: heightForWidth
    // depends on them. A new text on the returned label does not change its height until the view
    // is resized.
    new Pin(label, view, [dx, dy, label](const QSize& s) {
        const int w = qRound(0.8 * s.width());
        return centred(s, dx, dy, w, label->heightForWidth(w));
    });
    label->raise();
    label->show();
    return label;
}

} // namespace korvana
