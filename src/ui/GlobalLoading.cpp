#include "ui/GlobalLoading.h"

#include "toolkit/BlurView.h"
#include "toolkit/Layout.h"
#include "toolkit/View.h"
#include "toolkit/ViewController.h"
#include "toolkit/Window.h"
#include "ui/Fonts.h"
#include "ui/Overlays.h"

#include <QLabel>

namespace korvana {

namespace {

std::unique_ptr<GlobalLoading>& instance() {
    static std::unique_ptr<GlobalLoading> one;
    return one;
}

constexpr int boxWidth = 180;
constexpr int boxHeight = 100;

// The box sits in the middle of the window.
void centreIn(QWidget* box, const QWidget* window) {
    box->setGeometry((window->width() - boxWidth) / 2, (window->height() - boxHeight) / 2, boxWidth,
                     boxHeight);
}

} // namespace

GlobalLoading& GlobalLoading::shared() {
    if (!instance())
        instance().reset(new GlobalLoading());
    return *instance();
}

void GlobalLoading::resetForTesting() {
    if (instance() && instance()->window && !instance()->window->isUserInteractionEnabled())
        instance()->window->setUserInteractionEnabled(true);
    instance().reset();
}

GlobalLoading::GlobalLoading()
    : window(toolkit::Window::key())
    , m_keeper(new QWidget) {
    auto* box = new toolkit::BlurView(m_keeper.get());
    box->setCornerRadius(5);
    toolkit::setTag(box, waitBoxTag);
    box->resize(boxWidth, boxHeight);
    blurBg = box;

    auto* label = new QLabel(box->contentView());
    label->setFont(Fonts::bold(16));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    // Top 8 below the box's top, edge to edge, 40 high; a long text is cut by the label.
    label->setGeometry(0, 8, boxWidth, 40);
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    statusLabel = label;

    // Keeps the box centred while the window changes size. The overlay keeps its window for the
    // whole run, so one watcher serves every show.
    if (window) {
        QPointer<QWidget> boxRef(box);
        QPointer<toolkit::Window> win(window);
        toolkit::Layout::onLayout(window, [boxRef, win] {
            if (boxRef && win && boxRef->parentWidget() == win.data())
                centreIn(boxRef, win);
        });
    }
}

GlobalLoading::~GlobalLoading() {
    // A box still in a living window goes with this instance.
    if (blurBg && blurBg->parentWidget() != m_keeper.get())
        delete blurBg.data();
}

bool GlobalLoading::isShown() const {
    return blurBg && window && blurBg->parentWidget() == window.data();
}

void GlobalLoading::show(const QString& text) {
    if (!window || !blurBg)
        return;
    window->setUserInteractionEnabled(false);
    if (blurBg->parentWidget() != window.data())
        window->addSubview(blurBg);
    centreIn(blurBg, window);
    blurBg->raise();
    blurBg->show();
    statusLabel->setText(text);
    // One spinner in the box, however often show() runs.
    while (toolkit::removeViewWithTag(blurBg->contentView(), loadingViewTag)) {
    }
    showSpinner(blurBg->contentView(), Qt::white, 0, 25, 20, 2);
}

void GlobalLoading::hide() {
    if (window)
        window->setUserInteractionEnabled(true);
    if (blurBg)
        toolkit::removeViewWithTag(blurBg->contentView(), loadingViewTag);
    if (!window)
        return;
    QWidget* found = toolkit::viewWithTag(window, waitBoxTag);
    if (!found)
        return;
    if (found == blurBg.data()) {
        // The box is kept for the next show(): out of the window, not freed.
        blurBg->hide();
        blurBg->setParent(m_keeper.get());
    } else {
        toolkit::removeViewWithTag(window, waitBoxTag);
    }
}

} // namespace korvana
