#include "checkout/ui/WebViewController.h"

#include "base/TextTable.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Layout.h"
#include "toolkit/ModuleLoader.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/WebView.h"
#include "ui/Overlays.h"

#include <QHostAddress>

namespace korvana {

WebViewController::WebViewController(QWidget* parent)
    : toolkit::ViewController(parent) {}

bool WebViewController::allows(const QUrl& target) {
    if (!target.isValid())
        return false;
    const QString scheme = target.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return !target.host().isEmpty();
    if (scheme == QLatin1String("http")) {
        const QString host = target.host();
        return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
    }
    // The view's own blank page, before the first load.
    return target.toString() == QLatin1String("about:blank");
}

void WebViewController::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    QString why;
    toolkit::WebView::prepareEngine();
    if (auto* module =
            toolkit::ModuleLoader::load<toolkit::WebViewModule>(QStringLiteral("webview"), &why)) {
        webView = module->createWebView(&WebViewController::allows, this);
        toolkit::Layout::pinToEdges(webView);
        if (url && allows(*url))
            webView->load(*url);
    } else {
        qWarning("web view: %s", qPrintable(why));
        showMessageView(this, localizedText(QStringLiteral("error")), 0, 0);
    }
    QPointer<WebViewController> self(this);
    navigationItem()->setRightBarButtonItem(
        new toolkit::BarButtonItem(toolkit::BarButtonItem::SystemItem::Refresh, [self] {
            if (self)
                self->reload();
        }));
}

void WebViewController::reload() {
    if (webView)
        webView->reload();
}

} // namespace korvana
