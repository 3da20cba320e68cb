#include "toolkit/ReusableCell.h"

#include "toolkit/InputEvents.h"
#include "toolkit/ScrollView.h"
#include "toolkit/View.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace korvana::toolkit {

ReusableCell::ReusableCell(const QString& reuseIdentifier, const QColor& background,
                           QWidget* parent)
    : QWidget(parent)
    , m_reuseIdentifier(reuseIdentifier)
    , m_contentView(new QWidget(this))
    , m_background(background) {
    m_contentView->setObjectName(QStringLiteral("contentView"));
    // Tab reaches the rows and items of a list; Enter or Space selects the focused one.
    setFocusPolicy(Qt::TabFocus);
    activateOncePerPress(this);
}

ReusableCell::~ReusableCell() {
    if (m_onDestroy)
        m_onDestroy();
}

void ReusableCell::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void ReusableCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_background.alpha() > 0)
        painter.fillRect(rect(), m_background);
    if (showsKeyboardFocus(this)) {
        // Where the keyboard is; the content view draws over it, so the ring is its frame.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void ReusableCell::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (m_onTap) {
            const auto onTap = m_onTap;
            onTap();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void ReusableCell::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // A row reached by Tab comes into view.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* scroll = qobject_cast<ScrollView*>(w)) {
            scroll->ensureWidgetVisible(this);
            break;
        }
    }
    update();
}

void ReusableCell::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void ReusableCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
}

void ReusableCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    event->accept();
}

void ReusableCell::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped = m_pressed && event->button() == Qt::LeftButton &&
                        rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tapped && m_onTap) {
        // The list may reload (and hand this cell to another row) from its delegate's answer.
        const auto onTap = m_onTap;
        onTap();
    }
}

} // namespace korvana::toolkit
