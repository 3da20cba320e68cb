#include "toolkit/Switch.h"

#include "toolkit/InputEvents.h"
#include "toolkit/SystemColors.h"

#include <QKeyEvent>
#include <QPainter>

namespace korvana::toolkit {

Switch::Switch(QWidget* parent)
    : QAbstractButton(parent) {
    setCheckable(true);
    // Tab reaches it and Enter or Space flips it, as with every control; a click leaves the focus
    // alone.
    setFocusPolicy(Qt::TabFocus);
    activateOncePerPress(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(Switch::sizeHint());
}

void Switch::setOnTintColor(const QColor& color) {
    m_onTint = color;
    update();
}

void Switch::setThumbTintColor(const QColor& color) {
    m_thumb = color;
    update();
}

void Switch::setUserInteractionEnabled(bool enabled) {
    m_interaction = enabled;
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

QMetaObject::Connection Switch::onValueChanged(std::function<void(bool)> fn) {
    // clicked() comes from the user only; toggled() would also report setOn().
    return connect(this, &QAbstractButton::clicked, this, [fn = std::move(fn)](bool on) {
        if (fn)
            fn(on);
    });
}

void Switch::keyPressEvent(QKeyEvent* event) {
    if (isEnterPress(event)) {
        if (isEnabled() && m_interaction)
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

bool Switch::hitButton(const QPoint& pos) const {
    return m_interaction && rect().contains(pos);
}

void Switch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0.5, 0.5, 50, 30);
    p.setPen(isOn() ? Qt::NoPen : QPen(controlBorder(), 1.5));
    p.setBrush(isOn() ? m_onTint : QColor(Qt::white));
    p.drawRoundedRect(track, 15, 15);
    // The knob sits at the trailing side when on (the right in left-to-right layout).
    const bool right = isOn() != isRightToLeft();
    const qreal x = right ? track.right() - 28.5 : track.left() + 1.5;
    p.setPen(QPen(hairline(), 0.5));
    p.setBrush(m_thumb);
    p.drawEllipse(QRectF(x, track.top() + 1.5, 27, 27));
}

} // namespace korvana::toolkit
