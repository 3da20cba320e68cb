#pragma once

#include "toolkit/WebView.h"

#include <QObject>

namespace korvana::modules {

// The web view module: pages over Qt WebEngine.
class WebViewPlugin : public QObject, public toolkit::WebViewModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KORVANA_WEBVIEW_MODULE_IID)
    Q_INTERFACES(korvana::toolkit::WebViewModule)
public:
    toolkit::WebView* createWebView(std::function<bool(const QUrl&)> allows,
                                    QWidget* parent) override;
};

} // namespace korvana::modules
