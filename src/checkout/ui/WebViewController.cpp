#include "checkout/ui/WebViewController.h"

#include "base/GatewayAddress.h"
#include "toolkit/BarButtonItem.h"
#include "toolkit/Layout.h"
#include "toolkit/NavigationItem.h"

#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace korvana {

namespace {

// A page that goes only where the screen allows and takes no bad certificate.
class GuardedPage : public QWebEnginePage {
public:
    explicit GuardedPage(QWebEngineProfile* profile, QObject* parent)
        : QWebEnginePage(profile, parent) {
        connect(this, &QWebEnginePage::certificateError, this,
                [](QWebEngineCertificateError error) { error.rejectCertificate(); });
    }

protected:
    bool acceptNavigationRequest(const QUrl& target, NavigationType, bool) override {
        return WebViewController::allows(target);
    }
};

} // namespace

WebViewController::WebViewController(QWidget* parent)
    : toolkit::ViewController(parent) {}

bool WebViewController::allows(const QUrl& target) {
    // The view's own blank page, before the first load.
    return isHttpsOrLoopback(target) || target.toString() == QLatin1String("about:blank");
}

void WebViewController::viewDidLoad() {
    toolkit::ViewController::viewDidLoad();
    // A profile of its own, kept off the disk: nothing of a payment page outlives the screen.
    auto* profile = new QWebEngineProfile(this);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    webView = new QWebEngineView(this);
    auto* page = new GuardedPage(profile, webView);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    webView->setPage(page);
    toolkit::Layout::pinToEdges(webView);
    if (url && allows(*url))
        webView->load(*url);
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
