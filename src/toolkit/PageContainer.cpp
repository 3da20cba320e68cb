/*
 * Shows one page at a time under a strip of title buttons, and wraps that in a navigation stack
 * whose bar can take the strip's colour. Taps on a title and swipes on a page both end in
 * setCurrentIndex(), which marks the button, makes the appearance calls when on screen and slides
 * the pages. Button i stands for page i, so setPages() rebuilds the buttons, and relayout() must
 * follow a change of size, font or direction, as it also moves the selection bar.
 */
#include "toolkit/PageContainer.h"

#include "toolkit/BarButtonItem.h"
#include "toolkit/Button.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/NavigationItem.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

namespace korvana::toolkit {

PageViewController::PageViewController(QWidget* parent)
    : ViewController(parent) {
    setBackgroundColor(Qt::transparent);
    m_pageArea = new QWidget(this);
    m_strip = new QWidget(this);
    m_strip->setAutoFillBackground(true);
    m_selection = new QWidget(m_strip);
    m_selection->setAutoFillBackground(true);
    setSelectionBar(m_selectionSize.width(), m_selectionSize.height(), m_selectionColor);
    // Swipes are seen on their way to whatever page widget they land on.
    qApp->installEventFilter(this);
}

PageViewController::~PageViewController() {
    m_slide.stop();
    qApp->removeEventFilter(this);
}

void PageViewController::setPages(const QList<ViewController*>& pages) {
    // Pages found in both lists are kept; only those left out are released.
    for (const auto& old : m_pages) {
        if (old && !pages.contains(old.data()))
            release(old);
    }
    m_pages.clear();
    for (ViewController* page : pages) {
        if (!page)
            continue;
        page->setParent(m_pageArea);
        page->loadViewIfNeeded();
        page->hide();
        m_pages.append(page);
    }
    // Reset first, or setCurrentIndex(0) could take page 0 for the current one and leave it
    // hidden. With no pages the call gets -1 and just hides the selection bar.
    m_current = -1;
    rebuildButtons();
    setCurrentIndex(m_pages.isEmpty() ? -1 : 0, false);
}

QList<ViewController*> PageViewController::pages() const {
    QList<ViewController*> out;
    for (const auto& p : m_pages) {
        if (p)
            out.append(p);
    }
    return out;
}

ViewController* PageViewController::currentPage() const {
    return m_current >= 0 && m_current < m_pages.size() ? m_pages[m_current].data() : nullptr;
}

QList<Button*> PageViewController::titleButtons() const {
    QList<Button*> out;
    for (const auto& b : m_buttons) {
        if (b)
            out.append(b);
    }
    return out;
}

QList<ViewController*> PageViewController::childrenOnScreen() const {
    if (ViewController* page = currentPage())
        return {page};
    return {};
}

QRect PageViewController::pageRect() const {
    return QRect(0, stripHeight, width(), std::max(0, height() - stripHeight));
}

// An index out of range or already current changes no page, which lets swipe() pass m_current + 1
// or - 1 unchecked; the selection bar is still placed.
void PageViewController::setCurrentIndex(int index, bool animated) {
    if (index < 0 || index >= m_pages.size() || index == m_current) {
        placeSelection();
        return;
    }
    m_slide.stop();
    QPointer<ViewController> out = currentPage();
    QPointer<ViewController> in = m_pages[index].data();
    const bool forward = index > m_current;
    m_current = index;
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i])
            m_buttons[i]->setSelected(i == index);
    }
    const QRect r(0, 0, m_pageArea->width(), m_pageArea->height());
    const bool onScreen = isOnScreen();
    if (onScreen) {
        in->beginAppearanceTransition(true, animated);
        if (out)
            out->beginAppearanceTransition(false, animated);
    }
    in->setGeometry(r);
    in->show();
    in->raise();
    placeSelection();
    auto finish = [this, in, out, onScreen] {
        // The outgoing page can be the current one again by the time this runs, and must then stay
        // visible.
        if (out && out != currentPage())
            out->hide();
        if (in)
            in->move(0, 0);
        if (onScreen) {
            if (in)
                in->endAppearanceTransition();
            if (out)
                out->endAppearanceTransition();
        }
    };
    // The first page after setPages() has no page to push out, so it is put in place at once.
    if (!animated || !out) {
        finish();
        return;
    }
    // The next page comes in from the trailing side, the previous one from the leading side.
    const int sign = (forward ? 1 : -1) * (isRightToLeft() ? -1 : 1);
    const int w = r.width();
    m_slide = platform::Clock::shared().animate(
        transitionMs, this,
        [in, out, sign, w](double p) {
            // With w = 320, sign = 1 and p = 0.25 the shift is 240: the new page is at 240 and the
            // old one at -80. Both use the same rounded value, so they stay exactly a page width
            // apart.
            const int shift = int(w * (1.0 - p)) * sign;
            if (in)
                in->move(shift, 0);
            if (out)
                out->move(shift - sign * w, 0);
        },
        finish);
}

void PageViewController::setEquallySpaced(bool equal) {
    m_equal = equal;
    relayout();
}

void PageViewController::setButtonFont(const QFont& font) {
    m_font = font;
    for (Button* b : titleButtons())
        b->setFont(font);
    relayout();
}

void PageViewController::setButtonColor(const QColor& color) {
    m_buttonColor = color;
    for (Button* b : titleButtons())
        b->setTitleColor(color);
}

void PageViewController::setSelectionBar(int width, int height, const QColor& color) {
    m_selectionSize = QSize(width, height);
    m_selectionColor = color;
    QPalette pal = m_selection->palette();
    pal.setColor(QPalette::Window, color);
    m_selection->setPalette(pal);
    placeSelection();
}

void PageViewController::setStripColor(const QColor& color) {
    QPalette pal = m_strip->palette();
    pal.setColor(QPalette::Window, color);
    m_strip->setPalette(pal);
}

void PageViewController::rebuildButtons() {
    for (const auto& b : m_buttons) {
        if (b)
            b->deleteLater();
    }
    m_buttons.clear();
    for (int i = 0; i < m_pages.size(); ++i) {
        auto* button = new Button(m_pages[i]->title(), m_strip);
        button->setFont(m_font);
        button->setTitleColor(m_buttonColor);
        button->setAccessibleName(m_pages[i]->title());
        // The captured index stays right because setPages(), which refills m_pages, also makes new
        // buttons.
        button->onTap([this, i] { setCurrentIndex(i, true); });
        button->show();
        m_buttons.append(button);
    }
    relayout();
}

void PageViewController::relayout() {
    m_strip->setGeometry(0, 0, width(), stripHeight);
    m_pageArea->setGeometry(pageRect());
    const int n = int(m_buttons.size());
    if (n > 0) {
        // Laid out from the leading edge: the first title is on the right in right-to-left.
        QList<int> widths;
        int total = 0;
        for (const auto& b : m_buttons) {
            // Equal widths drop the remainder: 320 / 3 gives 106 each and leaves 2 pixels at the
            // trailing end. Otherwise each title takes its own width plus 24, and a row of 200 in
            // 320 starts at 60; a row wider than the strip starts at 0.
            const int w = m_equal ? width() / n : (b ? b->sizeHint().width() + 24 : 0);
            widths.append(w);
            total += w;
        }
        int x = m_equal ? 0 : std::max(0, (width() - total) / 2);
        const Qt::LayoutDirection dir = layoutDirection();
        for (int i = 0; i < n; ++i) {
            if (m_buttons[i]) {
                m_buttons[i]->setGeometry(
                    Layout::directional(QRect(x, 0, widths[i], stripHeight), width(), dir));
            }
            x += widths[i];
        }
    }
    for (const auto& p : m_pages) {
        // The current page may be in the middle of a slide and keeps its x; the others go back to
        // 0.
        if (p)
            p->setGeometry(p == currentPage() ? p->x() : 0, 0, m_pageArea->width(),
                           m_pageArea->height());
    }
    placeSelection();
}

void PageViewController::placeSelection() {
    Button* chosen =
        m_current >= 0 && m_current < m_buttons.size() ? m_buttons[m_current].data() : nullptr;
    m_selection->setVisible(chosen != nullptr);
    if (!chosen)
        return;
    const QRect b = chosen->geometry();
    // QRect::center() rounds down here, hence the + 1: a button at 0 with width 100 has its centre
    // at 49, so a bar 40 wide starts at 30 and has 30 pixels on either side.
    m_selection->setGeometry(b.center().x() - m_selectionSize.width() / 2 + 1,
                             stripHeight - m_selectionSize.height(), m_selectionSize.width(),
                             m_selectionSize.height());
    m_selection->raise();
}

void PageViewController::resizeEvent(QResizeEvent* event) {
    ViewController::resizeEvent(event);
    relayout();
}

void PageViewController::changeEvent(QEvent* event) {
    ViewController::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        relayout();
}

// Installed on the application, so it sees events for widgets everywhere and acts only on presses
// and releases over descendants of the page area. It returns false throughout, so the page's own
// widgets still get them.
bool PageViewController::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !isVisible() || !m_pageArea->isAncestorOf(widget))
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) {
        m_pressAt = mouse->globalPosition().toPoint();
        m_pressed = true;
    } else if (m_pressed) {
        // Cleared on the first release, since one that a widget ignores comes by again for its
        // parent and would swipe twice.
        m_pressed = false;
        const QPoint d = mouse->globalPosition().toPoint() - m_pressAt;
        // The drag must be clearly sideways: 120 across and 60 down fails, as 120 is not more than
        // 2 * 60.
        if (std::abs(d.x()) >= swipeDistance && std::abs(d.x()) > 2 * std::abs(d.y()))
            swipe(d.x());
    }
    return false;
}

void PageViewController::swipe(int dx) {
    // Dragging the page towards the leading edge brings the next one in from the trailing side.
    const bool towardsLeading = isRightToLeft() ? dx > 0 : dx < 0;
    setCurrentIndex(m_current + (towardsLeading ? 1 : -1), true);
}

PageContainer::PageContainer(PageViewController* root, QWidget* parent)
    : NavigationController(root, parent)
    , m_root(root) {}

// The buttons go on the root's item, so they show only while the root is on top; passing null
// empties that side.
void PageContainer::setBarColor(const QColor& color, BarButtonItem* left, BarButtonItem* right) {
    navigationBar()->setBarTintColor(color);
    navigationBar()->setTranslucent(false);
    m_root->setStripColor(color);
    m_root->navigationItem()->setLeftBarButtonItem(left);
    m_root->navigationItem()->setRightBarButtonItem(right);
}

} // namespace korvana::toolkit
