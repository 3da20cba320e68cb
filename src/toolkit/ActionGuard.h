#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace korvana::toolkit {

// How a screen keeps a control that sends a state-changing action (an add to cart, a wishlist
// change, a charge, an order, an address, a sign-in step) from sending it twice. The wait overlay
// is no guard on a desktop: the store answers within milliseconds, so the overlay is gone long
// before a double click or an Enter and a click have ended. The screen holds the control from its
// tap and releases it once the answer has been handled:
//
//     const auto guard = toolkit::ActionGuard::hold(acceptButton);
//     Service::shared().walletCharge(..., [self, guard](Result<WalletChargeItem> answer) {
//         ... the answer ...
//         guard.release();
//     });
//
// While held, the control takes no mouse presses and no Enter, Space or Select (it looks as it did
// and keeps the focus). After release() it takes them again as soon as no push, pop, presentation
// or dismissal runs in its window, so a screen the answer opened has finished arriving first. A
// guard whose last copy goes unreleased (a tap that sent nothing, a request given up) releases
// then. Several guards on one control hold it until the last is released. Main thread only.
class ActionGuard {
public:
    ActionGuard() = default;

    // Holds control (nothing when it is null) until release().
    [[nodiscard]] static ActionGuard hold(QWidget* control);

    // The answer has been handled; every copy of this guard lets go.
    void release() const;

    static bool isHeld(const QWidget* control);

private:
    struct Hold;
    std::shared_ptr<Hold> m_hold;
};

} // namespace korvana::toolkit
