/*
 * Builds a modal sheet from two buttons on a white panel and a separate cancel button, over a
 * dimmed backdrop that the sheet paints itself. The constructor creates the children and wires
 * their taps, while resizeEvent() places them from the bottom edge upwards. Copying, opening,
 * cancelling and a press beside the controls all end in dismiss(true). browserAddress() decides
 * both whether the open button is enabled and what openTapped() passes on.
 */
#include "toolkit/ShareSheet.h"

#include "toolkit/Button.h"
#include "toolkit/Outside.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace korvana::toolkit {

namespace {
constexpr int kButtonHeight = 48;
constexpr int kMargin = 10;
} // namespace

ShareSheet::ShareSheet(QString text, Titles titles, QWidget* parent)
    : ViewController(parent)
    , m_text(std::move(text)) {
    setModalPresentationStyle(PresentationStyle::OverCurrentContext);
    setBackgroundColor(Qt::transparent);
    setFocusPolicy(Qt::StrongFocus);
    panel = new QWidget(this);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::white);
    panel->setPalette(p);

    auto make = [this](const QString& title, QWidget* parentView) {
        auto* b = new Button(parentView);
        b->setTitle(title);
        b->setTitleColor(QColor(0, 122, 255));
        b->setBackgroundColor(Qt::white);
        b->setCornerRadius(10);
        b->setAccessibleName(title);
        return b;
    };
    copyButton = make(titles.copy, panel);
    openButton = make(titles.openInBrowser, panel);
    cancelButton = make(titles.cancel, this);
    // Text such as "example.com" has no scheme, so the button is disabled from the start; m_text
    // isn't changed later in this class.
    openButton->setEnabled(browserAddress(m_text).isValid());

    copyButton->onTap([this] { copyTapped(); });
    openButton->onTap([this] { openTapped(); });
    cancelButton->onTap([this] { dismiss(true); });
}

ShareSheet* ShareSheet::present(ViewController* from, const QString& text, const Titles& titles) {
    if (!from)
        return nullptr;
    auto* sheet = new ShareSheet(text, titles);
    from->present(sheet, true, PresentationStyle::OverCurrentContext);
    return sheet;
}

QUrl ShareSheet::browserAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A host is required as well as the scheme: "https:page" names a scheme but no host, so it
    // gives an empty QUrl, which callers detect with isValid().
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return {};
    return url;
}

void ShareSheet::copyTapped() {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_text);
    dismiss(true);
}

void ShareSheet::openTapped() {
    // This method is public and can run while the button is disabled, so the address is checked
    // again here.
    const QUrl url = browserAddress(m_text);
    if (url.isValid())
        Outside::open(url);
    dismiss(true);
}

void ShareSheet::resizeEvent(QResizeEvent* event) {
    ViewController::resizeEvent(event);
    const int w = width() - 2 * kMargin;
    const int cancelTop = height() - kMargin - kButtonHeight;
    cancelButton->setGeometry(kMargin, cancelTop, w, kButtonHeight);
    // The extra pixel separates the two buttons. In a 400 x 800 sheet, cancelTop is 742, the panel
    // is 97 high and starts at 635, and each button is 380 wide.
    const int panelHeight = 2 * kButtonHeight + 1;
    panel->setGeometry(kMargin, cancelTop - kMargin - panelHeight, w, panelHeight);
    copyButton->setGeometry(0, 0, w, kButtonHeight);
    openButton->setGeometry(0, kButtonHeight + 1, w, kButtonHeight);
}

void ShareSheet::mousePressEvent(QMouseEvent* event) {
    // A tap on the dimmed part outside the buttons closes the sheet.
    if (!panel->geometry().contains(event->position().toPoint()) &&
        !cancelButton->geometry().contains(event->position().toPoint()))
        dismiss(true);
}

void ShareSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 102));
}

} // namespace korvana::toolkit
