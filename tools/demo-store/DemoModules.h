#pragma once

#include <QString>

namespace demo {

class DemoStore;

// Each subsystem of the shop installs the actions (and pages) its screens use, from its own file.
void installHomeDemo(DemoStore& store);      // index, language texts
void installSignInDemo(DemoStore& store);    // doLogin, Register, forgetPass, verify, setPassword
void installCatalogueDemo(DemoStore& store); // archive, layeredCategories, search, vendorStore
void installProductDemo(DemoStore& store);   // single, wishlist toggles
void installDetailsDemo(DemoStore& store);   // getContent, singleComment, backorderForm, media
void installCartDemo(DemoStore& store);      // retrive_cart, add_to_cart, removeFromCart, shipping
void installPaymentDemo(DemoStore& store);   // paymentMethod, wallet, coupons, goPayment, gateway
void installProfileDemo(DemoStore& store);   // profile, orders, wishlist, lastViewed, about...

// A sign-in takes over the cart its device filled as a guest (under `guestKey`, the device's
// "googleID"), as the store does when a shopper signs in at checkout.
void adoptGuestCart(DemoStore& store, const QString& guestKey, const QString& user);

} // namespace demo
