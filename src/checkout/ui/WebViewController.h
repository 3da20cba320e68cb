#pragma once

#include "toolkit/ViewController.h"

#include <QUrl>

#include <optional>

class QWebEngineView;

namespace korvana {

// One web page in a view of its own, with a reload button in the bar. It shows https pages only
// (and http ones of this machine, where a store under test serves), never leaves the web for a
// local file or another program, and refuses pages whose certificate does not check out.
class WebViewController : public toolkit::ViewController {
    Q_OBJECT
public:
    explicit WebViewController(QWidget* parent = nullptr);

    // Set by the opener before the view loads.
    std::optional<QUrl> url;
    QWebEngineView* webView = nullptr;

    // The reload button's action: the page on show now, after any redirect.
    void reload();
    // Whether the view may go to `target` (the start address and every later navigation).
    static bool allows(const QUrl& target);

protected:
    void viewDidLoad() override;
};

} // namespace korvana
