#include "modules/webview/WebViewPlugin.h"

#include <QResizeEvent>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace korvana::modules {

namespace {

// A page that goes only where its view allows and takes no bad certificate.
class GuardedPage : public QWebEnginePage {
public:
    GuardedPage(std::function<bool(const QUrl&)> allows, QWebEngineProfile* profile,
                QObject* parent)
        : QWebEnginePage(profile, parent)
        , m_allows(std::move(allows)) {
        connect(this, &QWebEnginePage::certificateError, this,
                [](QWebEngineCertificateError error) { error.rejectCertificate(); });
    }

protected:
    bool acceptNavigationRequest(const QUrl& target, NavigationType, bool) override {
        return m_allows && m_allows(target);
    }

private:
    std::function<bool(const QUrl&)> m_allows;
};

class EngineWebView final : public toolkit::WebView {
public:
    EngineWebView(std::function<bool(const QUrl&)> allows, QWidget* parent)
        : toolkit::WebView(parent) {
        // A profile of its own, kept off the disk: nothing of a payment page outlives the view.
        m_profile = new QWebEngineProfile(this);
        m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        m_view = new QWebEngineView(this);
        auto* page = new GuardedPage(std::move(allows), m_profile, m_view);
        QWebEngineSettings* settings = page->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        m_view->setPage(page);
        connect(m_view, &QWebEngineView::loadFinished, m_view, [this](bool ok) {
            if (m_finished)
                m_finished(ok);
        });
    }
    ~EngineWebView() override {
        // The page goes before its profile (the view owns the page): the engine will not release
        // a profile a page still uses.
        m_finished = nullptr;
        delete m_view;
        delete m_profile;
    }

    void load(const QUrl& url) override { m_view->load(url); }
    void reload() override { m_view->reload(); }
    QUrl url() const override { return m_view->url(); }
    QString title() const override { return m_view->title(); }
    void onLoadFinished(std::function<void(bool ok)> finished) override {
        m_finished = std::move(finished);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        toolkit::WebView::resizeEvent(event);
        m_view->setGeometry(rect());
    }

private:
    QWebEngineProfile* m_profile = nullptr;
    QWebEngineView* m_view = nullptr;
    std::function<void(bool)> m_finished;
};

} // namespace

toolkit::WebView* WebViewPlugin::createWebView(std::function<bool(const QUrl&)> allows,
                                               QWidget* parent) {
    return new EngineWebView(std::move(allows), parent);
}

} // namespace korvana::modules
