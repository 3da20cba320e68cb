/*
 * Shows a message box over the key window and runs the tapped button's action once the box has
 * faded away. show() moves the veil from a hidden keeper widget into the window, fills the box and
 * fades it in. A tap parks its action in m_pending and starts the fade-out, and finishFadeOut()
 * returns the veil to the keeper before running that action. Both fades share m_fade and
 * m_opacity; m_fadingOut is set from the tap until the fade-out ends or a new show() cuts it
 * short.
 */
#include "ui/AlertController.h"

#include "toolkit/BlurView.h"
#include "toolkit/Button.h"
#include "toolkit/Layout.h"
#include "toolkit/ViewController.h"
#include "toolkit/Window.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/TextHeight.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace korvana {

namespace {

// The holder outlives the alert in it, so resetForTesting() can empty it and the next shared()
// makes a new alert with the key window of that moment.
std::unique_ptr<AlertController>& instance() {
    static std::unique_ptr<AlertController> one;
    return one;
}

// The veil: system gray at 60 %, over the whole window. It takes every press, so nothing below
// it reacts while the alert is up.
class Veil : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QColor c = systemGrayColor();
        c.setAlphaF(0.6f);
        p.fillRect(rect(), c);
    }
    // Events arrive accepted, and QWidget's own handlers ignore them, which passes them on to the
    // parent. These empty bodies leave them accepted, so they end here.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void wheelEvent(QWheelEvent*) override {}
};

toolkit::Button* makeButton(QWidget* parent) {
    auto* b = new toolkit::Button(parent);
    b->setBackgroundColor(Qt::transparent);
    b->setTitleColor(Qt::white);
    b->setFont(Fonts::bold(14));
    return b;
}

} // namespace

AlertController& AlertController::shared() {
    if (!instance())
        instance().reset(new AlertController());
    return *instance();
}

void AlertController::resetForTesting() {
    instance().reset();
}

AlertController::AlertController()
    : window(toolkit::Window::key())
    , m_keeper(new QWidget) {
    // The veil starts in the keeper, so isShown() stays false until show() moves it into the
    // window.
    auto* veil = new Veil(m_keeper.get());
    bgView = veil;
    auto* box = new toolkit::BlurView(veil);
    box->setCornerRadius(5);
    inputBg = box;

    auto* text = new QLabel(box->contentView());
    text->setFont(Fonts::bold(messageFontSize));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    text->setPalette(palette);
    label = text;

    leftButton = makeButton(box->contentView());
    rightButton = makeButton(box->contentView());
    rightButton->setCornerRadius(4);
    rightButton->setClipsToBounds(true);
    rightButton->setBorder(2, Qt::white);
    // Wired once, for the life of the alert.
    connect(leftButton, &QAbstractButton::clicked, this, &AlertController::leftButtonTapped);
    connect(rightButton, &QAbstractButton::clicked, this, &AlertController::rightButtonTapped);

    // The veil covers the window and the box stays centred in it, whatever their sizes.
    QPointer<QWidget> veilRef(veil);
    // The window can outlive the alert, so the layout callbacks hold guarded pointers and do
    // nothing once a widget is gone.
    QPointer<QWidget> boxRef(box);
    if (window) {
        QPointer<toolkit::Window> win(window);
        toolkit::Layout::onLayout(window, [veilRef, win] {
            if (veilRef && win)
                veilRef->setGeometry(win->rect());
        });
    }
    toolkit::Layout::onLayout(veil, [veilRef, boxRef] {
        if (veilRef && boxRef)
            boxRef->move((veilRef->width() - boxRef->width()) / 2,
                         (veilRef->height() - boxRef->height()) / 2);
    });
    veil->hide();
}

// The fade's callbacks use this, so it stops first. A veil still in the window belongs to the
// window and is deleted by hand; one in the keeper goes with m_keeper.
AlertController::~AlertController() {
    m_fade.stop();
    if (bgView && bgView->parentWidget() != m_keeper.get())
        delete bgView.data();
}

// The test is the veil's parent, not its visibility.
bool AlertController::isShown() const {
    return bgView && window && bgView->parentWidget() == window.data();
}

void AlertController::setVeilOpacity(qreal opacity) {
    m_opacity = opacity;
    if (!bgView)
        return;
    // Full opacity needs no effect, so it is removed and the veil paints directly. Lower values
    // create one effect and reuse it for the rest of the fade.
    if (opacity >= 1) {
        bgView->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(bgView->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(bgView);
        bgView->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

void AlertController::layoutBox(int width, int height) {
    inputBg->resize(width, height);
    inputBg->move((bgView->width() - width) / 2, (bgView->height() - height) / 2);
    // Physical sides: the left button stays at the box's left in right-to-left layout too.
    const int buttonTop = height - 15 - 30;
    // With a box 351 wide and 86 high, buttonTop is 41, the left button spans 15 to 90, the right
    // one 95 to 185, and the label gets 321 by 18.
    leftButton->setGeometry(15, buttonTop, 75, 30);
    rightButton->setGeometry(15 + 75 + 5, buttonTop, 90, 30);
    label->setGeometry(15, 15, width - 30, std::max(0, buttonTop - 8 - 15));
}

void AlertController::show(const QString& message, const QString& leftTitle,
                           std::function<void()> leftAction,
                           const std::optional<QString>& rightTitle,
                           std::function<void()> rightAction) {
    // A fade-out still running was a tap: its action runs once this alert is up, and the veil
    // stays for the new alert.
    std::function<void()> interrupted;
    if (m_fadingOut) {
        m_fade.stop();
        m_fadingOut = false;
        interrupted = std::move(m_pending);
        m_pending = {};
    }
    if (!window || !bgView)
        return;

    const int screenWidth = window->width();
    const qreal boxWidth = 0.9 * screenWidth;
    const qreal h = textHeight(message, Fonts::bold(messageFontSize), boxWidth - 30);
    // The 68 is what layoutBox() puts around the label: 15 above it, 8 below it, 30 for the
    // buttons and 15 under them. Change both together, or the text no longer fits.
    const int boxHeight = int(std::ceil(h + 68));
    alertViewWidth = boxHeight;

    const bool arriving = bgView->parentWidget() != window.data();
    if (arriving)
        window->addSubview(bgView);
    bgView->setGeometry(window->rect());
    bgView->raise();
    // finishFadeOut() leaves the veil fully opaque, so it is made clear before it shows; otherwise
    // it would flash.
    setVeilOpacity(0);
    bgView->show();
    // An alert replaced in place keeps the m_focusBack taken when the veil arrived;
    // finishFadeOut() uses it and clears it.
    if (arriving)
        m_focusBack = toolkit::takeFocus(bgView);
    toolkit::Window::setEscapeAction(bgView, [this] { leftButtonTapped(); });

    layoutBox(qRound(boxWidth), boxHeight);
    label->setText(message);
    leftButton->setTitle(leftTitle);
    rightButton->setTitle(rightTitle.value_or(QString()));
    rightButton->setVisible(rightTitle.has_value());
    leftButton->setEnabled(true);
    rightButton->setEnabled(true);

    m_fade = platform::Clock::shared().animate(
        fadeMs, bgView, [this](double p) { setVeilOpacity(p); }, [this] { setVeilOpacity(1); });

    rightButtonAction = std::move(rightAction);
    leftButtonAction = std::move(leftAction);

    // Runs last, so an interrupted action that calls show() itself replaces this finished alert
    // instead of being overwritten by it.
    if (interrupted)
        interrupted();
}

void AlertController::leftButtonTapped() {
    tapped(leftButtonAction);
}

void AlertController::rightButtonTapped() {
    tapped(rightButtonAction);
}

void AlertController::tapped(std::function<void()> action) {
    // Escape gets here without going through the buttons, so disabling them is not enough to stop
    // a second tap; m_fadingOut does that.
    if (!isShown() || m_fadingOut)
        return;
    leftButton->setEnabled(false);
    rightButton->setEnabled(false);
    m_pending = std::move(action);
    m_fadingOut = true;
    // A tap during the fade-in fades out from the opacity reached so far: from 0.4, the halfway
    // point is 0.2, with no jump to full.
    const qreal from = m_opacity;
    m_fade = platform::Clock::shared().animate(
        fadeMs, bgView, [this, from](double p) { setVeilOpacity(from * (1 - p)); },
        [this] { finishFadeOut(); });
}

void AlertController::finishFadeOut() {
    m_fadingOut = false;
    if (bgView) {
        toolkit::giveFocusBack(bgView, m_focusBack);
        m_focusBack = {};
        bgView->hide();
        bgView->setParent(m_keeper.get());
        setVeilOpacity(1);
    }
    // The action runs from a local after the veil is put away and the state is cleared, so it may
    // call show() for a follow-up alert, which then arrives as a fresh one.
    std::function<void()> run = std::move(m_pending);
    m_pending = {};
    if (run)
        run();
}

} // namespace korvana
