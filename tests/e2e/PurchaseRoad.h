#pragma once

// A purchase as a shopper makes it, from a freshly launched app: a simple product and a variation
// of a variable product into the cart from their pages, quantities changed on the cart tab, the
// checkout with a sign-in by text-message code, an address added and then edited on the shipping
// step, the payment step filled in, the gateway in the browser, back to the app and the new order
// in the order history. Written once for every language: texts on screen are found through the
// screens' members, and screenshots carry the language in their names.

#include "Driver.h"
#include "ListDriver.h"
#include "Shop.h"
#include "base/AppValues.h"
#include "base/Setting.h"
#include "checkout/CartLogic.h"
#include "checkout/ui/AddAddressTVCell.h"
#include "checkout/ui/AddAddressVC.h"
#include "checkout/ui/CartTVCell.h"
#include "checkout/ui/CartVC.h"
#include "checkout/ui/ConfirmShippingCVAddressCell.h"
#include "checkout/ui/ConfirmShippingVC.h"
#include "checkout/ui/PaymentTVDescCell.h"
#include "checkout/ui/PaymentTVHourCell.h"
#include "checkout/ui/PaymentTVWalletCell.h"
#include "checkout/ui/PaymentVC.h"
#include "details/ui/VariationAddVC.h"
#include "home/ui/HomeVC.h"
#include "product/ui/ProductTVAddCell.h"
#include "product/ui/ProductVC.h"
#include "profile/ui/OrderHistoryVC.h"
#include "signin/ui/LoginRegisterVC.h"
#include "signin/ui/LoginVC.h"
#include "signin/ui/VerifyVC.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/DropDownCell.h"
#include "toolkit/NavigationBar.h"
#include "toolkit/Switch.h"
#include "toolkit/TextView.h"
#include "ui/AnimatedTextField.h"
#include "ui/GlobalLoading.h"
#include "ui/Overlays.h"
#include "ui/rows/HomeTVProductBoxCell.h"

#include <QGuiApplication>
#include <QUrlQuery>

namespace korvana::test::purchase {

// The demo shop's products the road buys: a simple one that no cart starts with, and a variable
// one whose first offered variation (the small size) goes into the cart.
inline constexpr quint64 simpleProduct = 2007;
inline constexpr quint64 variableProduct = 2003;
inline constexpr quint64 chosenVariation = variableProduct * 10 + 1;
// The demo store's account for sign-in by code.
inline const QString mobile = QStringLiteral("09120000000");

// The quantities the road leaves on the lines it adds: the simple product twice, the variation
// once (raised and lowered again).
inline constexpr qint64 simpleQuantity = 2;
inline constexpr qint64 variationQuantity = 1;

// What the road typed, so a test can find it in the store's records.
inline QString orderNote(const QString& language) {
    return language == QLatin1String("fa") ? QStringLiteral("لطفا زنگ بزنید")
                                           : QStringLiteral("Please ring");
}
inline QString editedStreet(const QString& language) {
    return language == QLatin1String("fa") ? QStringLiteral("خیابان بهار، پلاک ۷")
                                           : QStringLiteral("7 Bahar St.");
}

// The value a person types into an address field, by the field's id.
inline QString addressValue(const QString& id, const QString& language) {
    const bool fa = language == QLatin1String("fa");
    if (id == QLatin1String("first_name"))
        return fa ? QStringLiteral("مریم") : QStringLiteral("Maryam");
    if (id == QLatin1String("last_name"))
        return fa ? QStringLiteral("احمدی") : QStringLiteral("Ahmadi");
    if (id == QLatin1String("city"))
        return fa ? QStringLiteral("شیراز") : QStringLiteral("Shiraz");
    if (id == QLatin1String("address_1"))
        return fa ? QStringLiteral("خیابان زند، پلاک ۴") : QStringLiteral("4 Zand St.");
    if (id == QLatin1String("postcode"))
        return QStringLiteral("7134567890");
    if (id == QLatin1String("phone"))
        return mobile;
    return fa ? QStringLiteral("نمونه") : QStringLiteral("Sample");
}

// The visible cell of a row, scrolled into view; nullptr when it has none.
template <class Cell> Cell* rowAt(toolkit::TableView* table, const toolkit::IndexPath& path) {
    return table->rectForRow(path).isNull() ? nullptr : rowOnScreen<Cell>(table, path);
}

// The drop-down list a screen has open, or nullptr.
inline toolkit::DropDown* openList(QObject* screen) {
    for (auto* list : screen->findChildren<toolkit::DropDown*>())
        if (list->isShowing() && !list->cells().isEmpty())
            return list;
    return nullptr;
}

// Opens a tab at its root screen, as it shows after a launch: a stack left deeper by an earlier
// walk is walked back first.
template <class Root> bool openTabAtRoot(Shop& shop, int index) {
    if (!shop.openTab(index))
        return false;
    while (!shop.topAs<Root>() && shop.tapBack()) {
    }
    return shop.topAs<Root>() != nullptr;
}

inline bool openHome(Shop& shop) {
    return openTabAtRoot<HomeVC>(shop, 0) &&
           shop.step("the home page", [&] { return shop.homeShown() != nullptr; });
}

// The home tab's product box that shows `id`: taps its card, and waits for the product page
// with its price row.
inline ProductTVAddCell* openProductFromHome(Shop& shop, quint64 id) {
    if (!openHome(shop))
        return nullptr;
    HomeVC* home = shop.homeShown();
    int index = -1;
    auto* box = findRow<HomeTVProductBoxCell>(home->tableView, [&](HomeTVProductBoxCell* row) {
        for (int i = 0; row->item && i < row->item->size(); ++i)
            if (row->item->at(i).id == id)
                index = i;
        return index >= 0;
    });
    EXPECT_TRUE(box) << "no product box shows product " << id;
    if (!box || !ListDriver::tapItem(box->collectionView, {0, index}))
        return nullptr;
    ProductTVAddCell* addRow = nullptr;
    shop.step("the product page with its price row", [&] {
        auto* page = shop.topAs<ProductVC>();
        if (!page || !page->item || page->item->id != qint64(id))
            return false;
        addRow = findRow<ProductTVAddCell>(page->tableView);
        return addRow && addRow->addButton->isEnabled();
    });
    return addRow;
}

// Fills the address form the person sees: every typed field typed, every list field picked from
// its drop-down list.
inline bool fillAddressForm(Shop& shop, const QString& language) {
    auto* form = shop.topAs<AddAddressVC>();
    if (!form)
        return false;
    for (int row = 0; row < form->items.size(); ++row) {
        auto* cell = rowAt<AddAddressTVCell>(form->tableView, {0, row});
        if (!cell || !cell->item())
            return false;
        if (cell->item()->type == QLatin1String("text")) {
            Driver::type(cell->textField, addressValue(cell->item()->id, language));
            continue;
        }
        Driver::tap(cell->textField);
        toolkit::DropDown* list = openList(form);
        if (!list)
            return false;
        Driver::tap(list->cells().first());
        processEvents();
    }
    return true;
}

// Saves the address form and waits for the shipping step with the saved address.
inline bool saveAddressForm(Shop& shop, ConfirmShippingVC* step, const char* what) {
    auto* form = shop.topAs<AddAddressVC>();
    if (!form)
        return false;
    shop.activate(form->acceptButton, QStringLiteral("edit_address"));
    return shop.step(what, [&] {
        return Shop::idle() && shop.top() == step && step->addressCv->isVisible() &&
               step->addresses.has_value();
    });
}

// The walk. False when it ended early at a message (or failed a check); the screens it passed
// are saved as purchase_<language>_<screen>.
inline bool walkPurchase(Shop& shop, const QString& language) {
    auto shoot = [&](const char* screen) { shop.shoot("purchase", language, screen); };
    if (!openHome(shop))
        return false;
    shoot("home");

    // A simple product from its page.
    ProductTVAddCell* addRow = openProductFromHome(shop, simpleProduct);
    if (!addRow)
        return false;
    shoot("product_simple");
    qint64 count = cartCount();
    shop.activate(addRow->addButton, QStringLiteral("add_to_cart"),
                  {{QStringLiteral("product_id"), QString::number(simpleProduct)},
                   {QStringLiteral("quantity"), QStringLiteral("1")}});
    if (!shop.step("the simple product in the cart badge",
                   [&] { return Shop::idle() && cartCount() != count; }))
        return false;
    shop.tapBack();

    // A variable product: its price row opens the variation choice.
    addRow = openProductFromHome(shop, variableProduct);
    if (!addRow)
        return false;
    shoot("product_variable");
    Driver::tap(addRow->addButton);
    if (!shop.step("the variation choice", [&] {
            auto* choice = shop.topAs<VariationAddVC>();
            return choice && choice->tableView->numberOfSections() > 0;
        }))
        return false;
    auto* choice = shop.topAs<VariationAddVC>();
    EXPECT_EQ(choice->items.first().id, chosenVariation);
    if (!ListDriver::tapRow(choice->tableView, {0, 0}))
        return false;
    EXPECT_EQ(choice->selectionIndex, 0);
    shoot("variations");
    count = cartCount();
    shop.activate(choice->acceptButton, QStringLiteral("add_to_cart"),
                  {{QStringLiteral("product_id"), QString::number(variableProduct)},
                   {QStringLiteral("variation_id"), QString::number(chosenVariation)},
                   {QStringLiteral("quantity"), QStringLiteral("1")}});
    if (!shop.step("the variation in the cart badge",
                   [&] { return Shop::idle() && cartCount() != count; }))
        return false;

    // The cart tab holds both new lines.
    if (!openTabAtRoot<CartVC>(shop, 2))
        return false;
    CartVC* cart = nullptr;
    auto sectionOf = [&](quint64 id) {
        for (int s = 0; cart && cart->item && s < cart->item->data->items.size(); ++s)
            if (cart->item->data->items.at(s).id == id)
                return s;
        return -1;
    };
    if (!shop.step("the cart with the two new lines", [&] {
            cart = shop.topAs<CartVC>();
            return cart && cart->item && sectionOf(simpleProduct) >= 0 &&
                   sectionOf(chosenVariation) >= 0;
        }))
        return false;
    shoot("cart");

    // The quantity controls: the simple product up by one, the variation up and down again. The
    // totals bar follows each change by the line's unit price.
    auto lineCell = [&](quint64 id) {
        return rowAt<CartTVCell>(cart->tableView, {sectionOf(id), 0});
    };
    auto unitPrice = [&](quint64 id) {
        const CartItemDataItem& line = cart->item->data->items.at(sectionOf(id));
        return cart::hasValidSalePrice(line) ? cart::numericPrice(line.sale_price).value_or(0)
                                             : cart::numericPrice(line.regular_price).value_or(0);
    };
    const qint64 loadedTotal = cart->item->data->total.total;
    const QString currency = cart::storedCurrency();
    auto tapControl = [&](quint64 id, bool plus, qint64 quantity, qint64 total) {
        CartTVCell* cell = lineCell(id);
        if (!cell)
            return false;
        Driver::tap(plus ? cell->plusButton : cell->minusButton);
        processEvents();
        cell = lineCell(id);
        EXPECT_EQ(cell ? cell->countTextField->text() : QString(), QString::number(quantity));
        EXPECT_EQ(cart->totalLabel()->text(), cart::amountText(total, currency));
        return cell != nullptr;
    };
    const qint64 simplePrice = unitPrice(simpleProduct);
    const qint64 variationPrice = unitPrice(chosenVariation);
    if (!tapControl(simpleProduct, true, simpleQuantity, loadedTotal + simplePrice) ||
        !tapControl(chosenVariation, true, 2, loadedTotal + simplePrice + variationPrice) ||
        !tapControl(chosenVariation, false, variationQuantity, loadedTotal + simplePrice))
        return false;
    shoot("cart_changed");

    // The checkout asks for a sign-in when there is none: the code goes to the mobile number.
    Driver::tap(cart->acceptButton);
    if (!Setting::shared().isLoggedIn()) {
        LoginVC* login = nullptr;
        if (!shop.step("the sign-in page", [&] {
                // The sign-in container opens on its sign-in page.
                toolkit::ViewController* shown = shop.top();
                login = shown ? shown->findChild<LoginVC*>() : nullptr;
                return login && Driver::isShown(login->mailTextField);
            }))
            return false;
        Driver::type(login->mailTextField, mobile);
        shoot("signin");
        // In code mode the sign-in goes on by asking for a code to the number.
        shop.activate(login->loginButton, QStringLiteral("doLogin"),
                      {{QStringLiteral("email"), mobile}});
        shop.alsoSends(QStringLiteral("forgetPass"), {{QStringLiteral("email"), mobile}});
        if (!shop.step("the verification page",
                       [&] { return Shop::idle() && shop.topAs<VerifyVC>() != nullptr; }))
            return false;
        if (!shop.step("the code in the store's log",
                       [&] { return !shop.store.lastCode().isEmpty(); }))
            return false;
        auto* verify = shop.topAs<VerifyVC>();
        Driver::type(verify->codeTextField, shop.store.lastCode());
        shoot("verify");
        shop.activate(verify->acceptButton, QStringLiteral("verify"),
                      {{QStringLiteral("code"), shop.store.lastCode()}});
        if (!shop.step("the cart again, signed in", [&] {
                return Shop::idle() && shop.top() == cart && Setting::shared().isLoggedIn();
            }))
            return false;
        // The cart kept the quantities chosen before the sign-in.
        CartTVCell* simpleLine = lineCell(simpleProduct);
        EXPECT_EQ(simpleLine ? simpleLine->countTextField->text() : QString(),
                  QString::number(simpleQuantity));
        shoot("cart_signed_in");
        Driver::tap(cart->acceptButton);
    }

    // The shipping step.
    ConfirmShippingVC* shipping = nullptr;
    if (!shop.step("the shipping step", [&] {
            shipping = shop.topAs<ConfirmShippingVC>();
            return Shop::idle() && shipping && shipping->addressCv->isVisible();
        }))
        return false;
    shoot("shipping");
    // An add tile stands where an address is missing: the first one opens the empty form.
    int added = -1;
    if (!shipping->addresses)
        added = 0;
    else if (!shipping->addresses->shipping)
        added = 1;
    if (added >= 0) {
        if (!ListDriver::tapItem(shipping->addressCv, {0, added}) ||
            !shop.step("the new address form", [&] {
                auto* form = shop.topAs<AddAddressVC>();
                return form && !form->isEdit;
            }))
            return false;
        if (!fillAddressForm(shop, language))
            return false;
        shoot("address_new");
        if (!saveAddressForm(shop, shipping, "the shipping step with the new address"))
            return false;
        shoot("shipping_added");
    }

    // The address is edited: its street typed anew.
    const int edited = std::max(added, 0);
    shipping->addressCv->scrollToItem({0, edited}, false);
    processEvents();
    auto* card =
        qobject_cast<ConfirmShippingCVAddressCell*>(shipping->addressCv->cellForItem({0, edited}));
    if (!card)
        return false;
    Driver::tap(card->editButton);
    if (!shop.step("the address form of the saved address", [&] {
            auto* form = shop.topAs<AddAddressVC>();
            return form && form->isEdit;
        }))
        return false;
    auto* form = shop.topAs<AddAddressVC>();
    const int street = int(std::find_if(form->items.begin(), form->items.end(),
                                        [](const IndexItemAddressFieldsItem& f) {
                                            return f.id == QLatin1String("address_1");
                                        }) -
                           form->items.begin());
    auto* streetRow = rowAt<AddAddressTVCell>(form->tableView, {0, street});
    if (!streetRow)
        return false;
    Driver::tap(streetRow->textField);
    Driver::key(streetRow->textField, Qt::Key_A, Qt::ControlModifier);
    Driver::key(streetRow->textField, Qt::Key_Backspace);
    Driver::type(streetRow->textField, editedStreet(language));
    shoot("address_edit");
    if (!saveAddressForm(shop, shipping, "the shipping step with the edited address"))
        return false;
    const QList<ConfirmShippingItemAddress>& saved =
        edited == 0 ? shipping->addresses->billing : *shipping->addresses->shipping;
    EXPECT_TRUE(std::any_of(saved.begin(), saved.end(), [&](const ConfirmShippingItemAddress& f) {
        return f.value.isString() && f.value.stringValue() == editedStreet(language);
    })) << "the edited street is not on the card";

    // The edited address is the one to ship to, by the first method.
    if (!ListDriver::tapItem(shipping->addressCv, {0, edited}))
        return false;
    EXPECT_EQ(shipping->addressIndex, edited);
    ListDriver::tapRow(shipping->tableView, {0, 0});
    shoot("shipping_chosen");
    Driver::tap(shipping->acceptButton);

    // The payment step: wallet on, a delivery slot, a note, a gateway.
    PaymentVC* payment = nullptr;
    if (!shop.step("the payment step", [&] {
            payment = shop.topAs<PaymentVC>();
            return Shop::idle() && payment && payment->item.has_value();
        }))
        return false;
    shoot("payment");
    auto* wallet = rowAt<PaymentTVWalletCell>(payment->tableView, {PaymentVC::Prices, 1});
    EXPECT_TRUE(wallet) << "no wallet row";
    if (wallet) {
        shop.activate(wallet->toggleSwitch, QStringLiteral("applyWallet"));
        if (!shop.step("the wallet's part of the price", [&] {
                return Shop::idle() && payment->tableView->numberOfRows(PaymentVC::Prices) == 4;
            }))
            return false;
    }
    auto* delivery = rowAt<PaymentTVHourCell>(payment->tableView, {PaymentVC::Delivery, 0});
    if (!delivery)
        return false;
    auto pick = [&](QWidget* field, int index) {
        Driver::tap(field);
        toolkit::DropDown* list = openList(payment);
        if (!list || index >= list->cells().size())
            return QString();
        const QString text = Driver::visibleTexts(list->cells().at(index)).value(0);
        Driver::tap(list->cells().at(index));
        processEvents();
        return text;
    };
    const QString day = pick(delivery->dayView, 1);
    delivery = rowAt<PaymentTVHourCell>(payment->tableView, {PaymentVC::Delivery, 0});
    EXPECT_FALSE(day.isEmpty());
    EXPECT_EQ(delivery->dayView->text(), day);
    const QString hour = pick(delivery->hourView, 1);
    delivery = rowAt<PaymentTVHourCell>(payment->tableView, {PaymentVC::Delivery, 0});
    EXPECT_FALSE(hour.isEmpty());
    EXPECT_EQ(delivery->hourView->text(), hour);
    auto* note = rowAt<PaymentTVDescCell>(payment->tableView, {PaymentVC::Note, 0});
    if (!note)
        return false;
    Driver::type(note->textView, orderNote(language));
    EXPECT_EQ(payment->orderNote, orderNote(language));
    if (!ListDriver::tapRow(payment->tableView, {PaymentVC::Gateways, 0}))
        return false;
    EXPECT_EQ(payment->methodIndex, 0);
    shoot("payment_filled");

    // Paying hands the gateway page to the browser and goes back to the cart.
    const qsizetype opened = shop.browser.opened.size();
    shop.activate(payment->acceptButton, QStringLiteral("goPayment"),
                  {{QStringLiteral("orderNote"), orderNote(language)}});
    if (!shop.step("the gateway in the browser, the cart in the app", [&] {
            return Shop::idle() && shop.browser.opened.size() > opened && shop.top() == cart;
        }))
        return false;
    const QUrl gateway = shop.browser.opened.last();
    EXPECT_TRUE(gateway.path().startsWith(QStringLiteral("/demo/pay/")))
        << gateway.toString().toStdString();
    const quint64 orderId =
        QUrlQuery(gateway).queryItemValue(QStringLiteral("order")).toULongLong();
    // The cart the order emptied shows its message; that is where the person stands.
    shop.step("the cart loaded again",
              [&] { return shop.top() == cart && !toolkit::viewWithTag(cart, loadingViewTag); });
    shoot("cart_after_payment");

    // The person pays in the browser and comes back to the app.
    EXPECT_EQ(shop.store.fetch(gateway), 200);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    if (!shop.step("the order history with the new order", [&] {
            auto* orders = shop.topAs<OrderHistoryVC>();
            return orders && !orders->items.isEmpty() && orders->items.first().order_id == orderId;
        }))
        return false;
    shoot("order_history");
    return true;
}

} // namespace korvana::test::purchase

namespace korvana::test {
using purchase::walkPurchase;
}
