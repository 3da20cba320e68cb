#pragma once

#include <QUrl>
#include <QWidget>
#include <QtPlugin>

#include <functional>

namespace korvana::toolkit {

// A browser view of one page, made by the web view module, so the program links no browser
// engine until a web view opens. It goes only where `allows` lets it (the first address and every
// later navigation) and refuses every certificate that does not check out.
class WebView : public QWidget {
public:
    using QWidget::QWidget;

    // What the browser engine needs of the application before it loads (the program's side; the
    // module never calls it): runs before the web view module is loaded.
    static void prepareEngine();

    virtual void load(const QUrl& url) = 0;
    // The page on show now, after any redirect.
    virtual void reload() = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    // Every load's end: whether the page came.
    virtual void onLoadFinished(std::function<void(bool ok)> finished) = 0;
};

// The web view module's root object.
class WebViewModule {
public:
    virtual ~WebViewModule() = default;
    virtual WebView* createWebView(std::function<bool(const QUrl&)> allows, QWidget* parent) = 0;
};

} // namespace korvana::toolkit

#define KORVANA_WEBVIEW_MODULE_IID "org.korvana.WebViewModule/1"
Q_DECLARE_INTERFACE(korvana::toolkit::WebViewModule, KORVANA_WEBVIEW_MODULE_IID)
