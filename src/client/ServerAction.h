#pragma once

#include <QStringView>

#include <optional>

namespace korvana {

// How the retrier may treat a failed request of an action.
enum class RetryMode {
    // Sent again whenever the failure came before any answer.
    ReadOnly,
    // Changes something on the server (cart, payment, wallet, sign-in, addresses, wishlist,
    // pre-order): sent again only when the failure shows the request never reached the server,
    // since sending again one the server may have carried out could add a second cart line,
    // order or charge.
    ChangesState,
};

struct ServerAction {
    const char* name; // the form's "action"
    RetryMode mode;
};

// Every action the store client sends, each with its retry mode, declared in one place. An
// action missing here is treated as state-changing, so a new or misspelt one can never become
// retryable by accident; the client's tests check that every action sent has its line.
inline constexpr ServerAction serverActions[] = {
    {"forgetPass", RetryMode::ChangesState},
    {"verify", RetryMode::ChangesState},
    {"index", RetryMode::ReadOnly},
    {"korvanaApiText", RetryMode::ReadOnly},
    {"Wishlist", RetryMode::ReadOnly},
    {"retrive_cart", RetryMode::ReadOnly},
    {"removeFromCart", RetryMode::ChangesState},
    {"ConfirmShipping", RetryMode::ReadOnly},
    {"Announcements", RetryMode::ReadOnly},
    {"archive", RetryMode::ReadOnly},
    {"edit_address", RetryMode::ChangesState},
    {"lastViewed", RetryMode::ReadOnly},
    {"vendorStore", RetryMode::ReadOnly},
    {"getContent", RetryMode::ReadOnly},
    {"setPassword", RetryMode::ChangesState},
    {"about", RetryMode::ReadOnly},
    {"single", RetryMode::ReadOnly},
    {"removeFromWishlist", RetryMode::ChangesState},
    {"addToWishlist", RetryMode::ChangesState},
    {"add_to_cart", RetryMode::ChangesState},
    {"search", RetryMode::ReadOnly},
    {"layeredCategories", RetryMode::ReadOnly},
    {"singleComment", RetryMode::ReadOnly},
    {"Register", RetryMode::ChangesState},
    {"doLogin", RetryMode::ChangesState},
    {"getProfile", RetryMode::ReadOnly},
    {"orderHistory", RetryMode::ReadOnly},
    {"paymentMethod", RetryMode::ReadOnly},
    {"goPayment", RetryMode::ChangesState},
    {"backorderForm", RetryMode::ChangesState},
    {"applyCoupon", RetryMode::ChangesState},
    {"removeCoupon", RetryMode::ChangesState},
    {"walletCharge", RetryMode::ChangesState},
    {"spyWallet", RetryMode::ChangesState},
    {"applyWallet", RetryMode::ChangesState},
};

// The declared mode of an action; none for an action that is not in the table.
std::optional<RetryMode> declaredRetryMode(QStringView action);

// The mode a request of the action is sent with: state-changing unless declared read-only.
inline RetryMode retryMode(QStringView action) {
    return declaredRetryMode(action).value_or(RetryMode::ChangesState);
}

} // namespace korvana
