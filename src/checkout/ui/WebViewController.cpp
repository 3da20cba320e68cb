/*
 * Shows one web address in a view made by a module loaded at run time, and puts the same address
 * check in front of the first load and the view's own navigation.
 */
#include "checkout/ui/WebViewController.h"

#include "base/GatewayAddress.h"
#include "base/TextTable.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Layout.h"
#include "toolkit/ModuleLoader.h"
#include "toolkit/NavigationItem.h"
#include "toolkit/WebView.h"
#include "ui/Overlays.h"

namespace korvana {

WebViewController::WebViewController(QWidget* parent)
    : toolkit::ViewController(parent) {}

bool WebViewController::allows(const QUrl& target) {
    // The view's own blank page, before the first load.
    return isHttpsOrLoopback(target) || target.toString() == QLatin1String("about:blank");
}

void WebViewController::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    QString why;
    toolkit::WebView::prepareEngine();
    if (auto* module =
            toolkit::ModuleLoader::load<toolkit::WebViewModule>(QStringLiteral("webview"), &why)) {
        // The view gets allows as its check, so a change to that function affects links and
        // redirects as well as the start address below.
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
    // The refresh button is added even when the module failed to load, so webView can be null here
    // and the tap then does nothing.
    if (webView)
        webView->reload();
}

} // namespace korvana
