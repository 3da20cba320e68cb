#pragma once

#include "toolkit/ViewController.h"

#include <QUrl>

#include <optional>

namespace korvana {

namespace toolkit {
class WebView;
} // namespace toolkit

// One web page in a view of its own, with a reload button in the bar. It shows https pages only
// (and http ones of this machine, where a store under test serves), never leaves the web for a
// local file or another program, and refuses pages whose certificate does not check out. The
// browser engine comes from the web view module, loaded when the first such screen loads; without
// it the screen shows the failure text.
class WebViewController : public toolkit::ViewController {
    Q_OBJECT
public:
    explicit WebViewController(QWidget* parent = nullptr);

    // Set by the opener before the view loads.
    std::optional<QUrl> url;
    // Null when the web view module could not be loaded.
    toolkit::WebView* webView = nullptr;

    // The reload button's action: the page on show now, after any redirect.
    void reload();
    // Whether the view may go to `target` (the start address and every later navigation).
    static bool allows(const QUrl& target);

protected:
    void viewDidLoad() override;
};

} // namespace korvana
