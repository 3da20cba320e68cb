// The shipping step and the address form, driven against the fake store.
#include "CheckoutFixture.h"
#include "Driver.h"
#include "ListDriver.h"
#include "base/TextTable.h"
#include "checkout/ui/AddAddressTVCell.h"
#include "checkout/ui/AddAddressVC.h"
#include "checkout/ui/ConfirmShippingAddressTVCell.h"
#include "checkout/ui/ConfirmShippingCVAddCell.h"
#include "checkout/ui/ConfirmShippingCVAddressCell.h"
#include "checkout/ui/ConfirmShippingTVCell.h"
#include "checkout/ui/ConfirmShippingVC.h"
#include "checkout/ui/PaymentVC.h"
#include "checkout/ui/SelectionRing.h"
#include "toolkit/Button.h"
#include "toolkit/DropDown.h"
#include "toolkit/DropDownCell.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/View.h"
#include "ui/AnimatedTextField.h"
#include "ui/Overlays.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;
using toolkit::IndexPath;

namespace {

// Builds one entry of the form the store describes. A field without options still gets an array,
// just an empty one, so text fields and pick lists take the same shape and differ in their type
// string.
IndexItemAddressFieldsItem formField(const char* id, const char* label, const char* type,
                                     bool required, QStringList options = {}) {
    IndexItemAddressFieldsItem f;
    f.id = QString::fromUtf8(id);
    f.label = QString::fromUtf8(label);
    f.type = QString::fromUtf8(type);
    f.required = required;
    f.options = AddressOptionQuantum::array(std::move(options));
    return f;
}

// The store's billing form: a typed name, a province picked from a list, a typed city.
void installAddressFields() {
    IndexItemDataAppSetting setting;
    IndexItemAddressFields fields;
    fields.billing = {formField("first_name", "نام", "text", true),
                      formField("state", "استان", "select", true,
                                {QStringLiteral("تهران"), QStringLiteral("فارس")}),
                      formField("city", "شهر", "text", false)};
    // Both forms get the same fields, so a test can open either one. AppValues is shared by the
    // whole process, which is why each fixture installs its form again in SetUp().
    fields.shipping = fields.billing;
    setting.addressFields = fields;
    AppValues::shared().appSetting = setting;
    // Maps a province to its English name. Only the first of the two has an entry: "تهران" goes
    // out as "Tehran", while "فارس" has none and AddressFormTest expects it in the request just as
    // it was picked.
    AppValues::shared().states = {{QStringLiteral("تهران"), QStringLiteral("Tehran")}};
}

// The same saved address twice, once per kind, so the two cards carry equal values and the tests
// tell them apart by index: 0 is billing, 1 is shipping.
const std::string kBoth = R"({"billing":)" + kBilling + R"(,"shipping":)" + kBilling + "}";

// A signed-in shop with a plain root controller and, by default, an answer holding both addresses
// and the methods. SetUp() stops short of opening the step, so a test can first swap the answer or
// the form fields; open() then pushes the step and waits for its data.
class ShippingStepTest : public testing::Test {
protected:
    void SetUp() override {
        env.signIn();
        installAddressFields();
        env.store.setAnswer(QStringLiteral("ConfirmShipping"), shippingAnswer(kBoth, kMethods));
        root = new toolkit::ViewController();
        nav = new toolkit::NavigationController(root);
        env.window->setRootViewController(nav);
        Driver::show(env.window.get());
    }

    // Pushes the step and waits until its address list shows, which it does once a usable answer
    // is in. Tests that expect a failed load push the step themselves, as this wait would run out.
    // A failed assertion here leaves open() only; the calling test goes on.
    void open() {
        step = new ConfirmShippingVC();
        // One product key with its count. The step passes this text on unchanged as the
        // product_count field, which the first test reads back from the request.
        step->items = QStringLiteral(R"({"11_":2})");
        nav->pushViewController(step, false);
        ASSERT_TRUE(env.waitFor([this] { return step->addressCv->isVisible(); }));
        processEvents();
    }
    // Ends a running push or pop before reading the stack, so the result is the settled controller
    // and not one on its way out. Because it moves the transition along itself, it can be called
    // from inside a waitFor() condition.
    toolkit::ViewController* top() {
        nav->completeTransition();
        Driver::flush();
        return nav->topViewController();
    }
    // Gives null when the item is of another kind as well as when there is no cell, so the tests
    // also use it to tell an address card from an add tile.
    template <class Cell> Cell* item(int i) {
        return qobject_cast<Cell*>(step->addressCv->cellForItem(IndexPath{0, i}));
    }

    CheckoutEnvironment env;
    toolkit::ViewController* root = nullptr;
    toolkit::NavigationController* nav = nullptr;
    // Stays null until open() or the test itself creates the step.
    ConfirmShippingVC* step = nullptr;
};

} // namespace

// Follows one purchase through the step: the first card is chosen at the start, then the second
// card and the second method are tapped, and both choices must show up in the Continue request and
// on the payment screen.
TEST_F(ShippingStepTest, CardsMethodsAndContinue) {
    open();
    EXPECT_EQ(
        env.store.last(QStringLiteral("ConfirmShipping"))->field(QStringLiteral("product_count")),
        QStringLiteral(R"({"11_":2})"));
    // Both kinds are saved, so both items are address cards and neither is an add tile.
    ASSERT_EQ(step->addressCv->numberOfItems(0), 2);
    auto* billing = item<ConfirmShippingCVAddressCell>(0);
    ASSERT_NE(billing, nullptr);
    EXPECT_TRUE(isRingSelected(billing->selectionView));
    EXPECT_EQ(billing->tableView->numberOfRows(0), 5);
    auto* row = qobject_cast<ConfirmShippingAddressTVCell*>(
        billing->tableView->cellForRow(IndexPath{0, 1}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->keyLabel->text(), QStringLiteral("استان"));
    EXPECT_TRUE(row->valueLabel->text().isEmpty()); // a list of options shows no value
    EXPECT_EQ(step->sizeForItem(step->addressCv, IndexPath{0, 0}).height(), 234);

    // The tap must move the ring, not add a second one. Both cards are fetched again afterwards
    // instead of reusing the earlier pointer, so the check holds even if the list rebuilt its
    // cells.
    ASSERT_TRUE(ListDriver::tapItem(step->addressCv, IndexPath{0, 1}));
    EXPECT_EQ(step->addressIndex, 1);
    EXPECT_TRUE(isRingSelected(item<ConfirmShippingCVAddressCell>(1)->selectionView));
    EXPECT_FALSE(isRingSelected(item<ConfirmShippingCVAddressCell>(0)->selectionView));

    auto* method0 =
        qobject_cast<ConfirmShippingTVCell*>(step->tableView->cellForRow(IndexPath{0, 0}));
    auto* method1 =
        qobject_cast<ConfirmShippingTVCell*>(step->tableView->cellForRow(IndexPath{0, 1}));
    ASSERT_TRUE(method0 && method1);
    // A method with a price shows the amount ending in " T"; one that costs nothing shows the
    // localized word for free shipping instead of a zero.
    EXPECT_TRUE(method0->valueLabel->text().endsWith(QStringLiteral(" T")));
    EXPECT_EQ(method1->valueLabel->text(), localizedText(QStringLiteral("freeshipping")));
    ASSERT_TRUE(ListDriver::tapRow(step->tableView, IndexPath{0, 1}));
    EXPECT_EQ(step->shippingIndex, 1);

    // Loading the step and pressing Continue use the same ConfirmShipping action, so the answer
    // has to be swapped before the tap. Continue needs only the status.
    env.store.setAnswer(QStringLiteral("ConfirmShipping"), R"({"status":true})");
    Driver::tap(step->acceptButton);
    ASSERT_TRUE(env.waitFor([this] { return qobject_cast<PaymentVC*>(top()) != nullptr; }));
    // The id belongs to the method in row 1, the one tapped above, which shows that the choice
    // travels on to the payment screen.
    EXPECT_EQ(qobject_cast<PaymentVC*>(top())->shippingId, QStringLiteral("free:2"));
    // The last request is now the one from Continue, and addressIndex 1 is sent as the word
    // "shipping".
    EXPECT_EQ(
        env.store.last(QStringLiteral("ConfirmShipping"))->field(QStringLiteral("addressType")),
        QStringLiteral("shipping"));
}

TEST_F(ShippingStepTest, TheMethodsHeaderLineSpansTheWidthAtAnyWindowSize) {
    open();
    // The widths go up and then down, so the line has to grow and to shrink with the window; a
    // line sized just once would fail at the second width.
    for (const int width : {390, 800, 320}) {
        SCOPED_TRACE(width);
        env.window->resize(width, 844);
        processEvents();
        Driver::flush();
        QWidget* header = Driver::findByText(step->tableView, localizedText("sendtype"));
        ASSERT_NE(header, nullptr);
        // For a window 390 wide the header is 374, and its line runs from 8 for 358, ending at 366
        // and leaving 8 on the right as well.
        EXPECT_EQ(header->width(), width - 16);
        const auto lines = header->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(lines.size(), 1);
        // 8 points off both ends of the header.
        EXPECT_EQ(lines[0]->geometry(), QRect(8, 34, width - 32, 1));
    }
}

// Takes Continue through three refusals on one step: no address, no shipping method, and a store
// that says no. The first two are caught before anything is sent, the third after the answer.
TEST_F(ShippingStepTest, ContinueRefusalsAndMissingChoices) {
    // Replaces the answer from SetUp() before the step loads, so it opens without a saved address
    // and offers a single add tile.
    env.store.setAnswer(QStringLiteral("ConfirmShipping"), shippingAnswer("[]", kMethods));
    open();
    ASSERT_EQ(step->addressCv->numberOfItems(0), 1);
    EXPECT_NE(item<ConfirmShippingCVAddCell>(0), nullptr);
    // Taken after the first load, so whatever is counted later comes from the taps and reloads
    // below.
    const int sent = env.store.count(QStringLiteral("ConfirmShipping"));
    Driver::tap(step->acceptButton);
    EXPECT_EQ(env.alertText(), localizedText(QStringLiteral("touchtoaddaddress")));
    env.tapAlert(false);

    env.store.setAnswer(QStringLiteral("ConfirmShipping"), shippingAnswer(kBoth, ""));
    step->loadData();
    ASSERT_TRUE(env.waitFor([this] { return step->addresses.has_value(); }));
    EXPECT_FALSE(step->tableContainer->isVisible());
    Driver::tap(step->acceptButton); // no method to choose: nothing empty is sent on
    EXPECT_FALSE(env.alertText().isEmpty());
    // The one extra request is the loadData() above. The total also covers the earlier tap without
    // an address, so neither refused tap reached the store.
    EXPECT_EQ(env.store.count(QStringLiteral("ConfirmShipping")), sent + 1);
    env.tapAlert(false);

    env.store.setAnswer(QStringLiteral("ConfirmShipping"), shippingAnswer(kBoth, kMethods));
    step->loadData();
    // Waits on the methods because the addresses were already there after the previous load and
    // would not show that the new answer has come.
    ASSERT_TRUE(env.waitFor([this] { return !step->shippingMethods.isEmpty(); }));
    env.store.setAnswer(QStringLiteral("ConfirmShipping"), R"({"status":false})");
    Driver::tap(step->acceptButton);
    ASSERT_TRUE(env.waitFor([this] { return !env.alertText().isEmpty(); }));
    EXPECT_EQ(env.alertText(), localizedText(QStringLiteral("error")));
    // A refusal by the store leaves the user on the step, where Continue can be pressed again.
    EXPECT_EQ(top(), step);
}

TEST_F(ShippingStepTest, ExpiredTokenSignsOutAndAClosedSignInReturnsToTheCart) {
    env.store.setAnswer(QStringLiteral("ConfirmShipping"), kExpired);
    // Pushed by hand instead of through open(), because with an expired token the address list
    // stays hidden.
    step = new ConfirmShippingVC();
    nav->pushViewController(step, false);
    ASSERT_TRUE(env.waitFor([] { return !Setting::shared().isLoggedIn(); }));
    EXPECT_FALSE(step->addressCv->isVisible());
    // The container closes without a sign-in: back to the root, not a second container.
    const int sent = env.store.count(QStringLiteral("ConfirmShipping"));
    // A plain controller takes the place of the sign-in container. Dismissing it brings the step
    // back while the user is still signed out, and that must lead to the root, with no further
    // ConfirmShipping request.
    step->present(new toolkit::ViewController(), false);
    step->dismiss(false);
    EXPECT_EQ(top(), root);
    EXPECT_EQ(env.store.count(QStringLiteral("ConfirmShipping")), sent);
}

TEST_F(ShippingStepTest, FailedLoadsShowTheErrorBoxWithRetry) {
    env.store.setMode(QStringLiteral("ConfirmShipping"), FakeStore::Mode::Html500);
    step = new ConfirmShippingVC();
    nav->pushViewController(step, false);
    ASSERT_TRUE(env.waitFor([this] { return toolkit::viewWithTag(step, messageViewTag); }));
    EXPECT_NE(Driver::findByText(toolkit::viewWithTag(step, messageViewTag), apiErrorText()),
              nullptr);
    // Only the mode changes; the answer given in SetUp() is still in place, so the retry finds
    // both addresses and the list appears.
    env.store.setMode(QStringLiteral("ConfirmShipping"), FakeStore::Mode::Answer);
    ASSERT_TRUE(Driver::tapText(toolkit::viewWithTag(step, messageViewTag),
                                localizedText(QStringLiteral("retry"))));
    ASSERT_TRUE(env.waitFor([this] { return step->addressCv->isVisible(); }));
}

TEST_F(ShippingStepTest, EditAndAddOpenTheAddressForm) {
    open();
    Driver::tap(item<ConfirmShippingCVAddressCell>(0)->editButton);
    auto* form = qobject_cast<AddAddressVC*>(top());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isEdit);
    EXPECT_TRUE(form->isBilling);
    // Matched by id (the saved address has no postcode-free twin of the form's length).
    EXPECT_EQ(form->selectedItems,
              (QStringList{QStringLiteral("سارا"), QString(), QStringLiteral("تهران")}));
    EXPECT_EQ(form->lat, QStringLiteral("35.7"));
    EXPECT_EQ(form->title(), localizedText(QStringLiteral("editaddress")));
    nav->popViewController(false);
    ASSERT_TRUE(env.waitFor([this] { return step->addressCv->isVisible(); }));

    // With billing alone saved, item 0 remains a card and item 1 turns into the add tile for
    // shipping, so the form it opens is neither for billing nor an edit.
    env.store.setAnswer(QStringLiteral("ConfirmShipping"),
                        shippingAnswer(R"({"billing":)" + kBilling + "}", kMethods));
    step->loadData();
    ASSERT_TRUE(env.waitFor([this] { return step->addresses.has_value(); }));
    ASSERT_TRUE(ListDriver::tapItem(step->addressCv, IndexPath{0, 1})); // the shipping add tile
    form = qobject_cast<AddAddressVC*>(top());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isBilling);
    EXPECT_FALSE(form->isEdit);
}

// A saved optional province that came as a list fills the form empty: saving asks for a pick
// instead of sending an empty state, which would clear the one the store keeps.
TEST_F(ShippingStepTest, ASavedProvinceThatCameAsAListIsNeverSentEmpty) {
    // Swaps the form fields before the step opens. Only appSetting is replaced; the province names
    // set by installAddressFields() stay and are needed for the pick further down.
    IndexItemDataAppSetting setting;
    IndexItemAddressFields fields;
    fields.billing = {formField("first_name", "نام", "text", true),
                      formField("billing_state", "استان", "select", false)};
    setting.addressFields = fields;
    AppValues::shared().appSetting = setting;
    const std::string saved =
        R"([{"id":"first_name","label":"نام","value":"سارا"},)"
        R"({"id":"billing_state","label":"استان","value":[{"fa":"تهران","EN":"Tehran"}]},)"
        R"({"id":"billing_lat","label":"lat","value":""},)"
        R"({"id":"billing_lng","label":"lng","value":""}])";
    env.store.setAnswer(QStringLiteral("ConfirmShipping"),
                        shippingAnswer(R"({"billing":)" + saved + "}", kMethods));
    // Ready from the start, though the first save must not use it: the count of 0 below shows that
    // the form itself refused.
    env.store.setAnswer(QStringLiteral("edit_address"), R"({"status":true})");
    open();
    Driver::tap(item<ConfirmShippingCVAddressCell>(0)->editButton);
    auto* form = qobject_cast<AddAddressVC*>(top());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->selectedItems, (QStringList{QStringLiteral("سارا"), QString()}));

    Driver::tap(form->acceptButton);
    // The alert names the field by its label and uses another text than the one for an empty
    // required field, which AddressFormTest checks.
    EXPECT_EQ(env.alertText(),
              localizedTextWithString(QStringLiteral("valueisntcurrect"), QStringLiteral("استان")));
    env.tapAlert(false);
    processEvents();
    EXPECT_EQ(env.store.count(QStringLiteral("edit_address")), 0);

    // Picked, the state goes out by its English name.
    auto* state = qobject_cast<AddAddressTVCell*>(form->tableView->cellForRow(IndexPath{0, 1}));
    ASSERT_NE(state, nullptr);
    Driver::tap(state->textField);
    ASSERT_TRUE(form->dropDown && form->dropDown->isShowing());
    // The field has no options of its own, yet its list has a first entry, and picking it sends
    // "Tehran", the English name held in AppValues.
    Driver::tap(form->dropDown->cells().at(0));
    processEvents();
    Driver::tap(form->acceptButton);
    ASSERT_TRUE(
        env.waitFor([this] { return env.store.count(QStringLiteral("edit_address")) == 1; }));
    // Compared as text, so the order of the keys counts too: the form's fields first, then
    // latitude and longitude, which are sent even when empty.
    EXPECT_EQ(env.store.last(QStringLiteral("edit_address"))->field(QStringLiteral("fields")),
              QStringLiteral(R"({"first_name":"سارا","billing_state":"Tehran",)"
                             R"("billing_lat":"","billing_lng":""})"));
}

// A first address saved from the add tile: back on the step, its new card shows the values at
// once, measured against the card's own height, and a tap on them chooses the card.
TEST_F(ShippingStepTest, TheFirstSavedAddressShowsOnItsNewCard) {
    env.store.setAnswer(QStringLiteral("ConfirmShipping"), shippingAnswer("[]", kMethods));
    open();
    ASSERT_NE(item<ConfirmShippingCVAddCell>(0), nullptr);
    ASSERT_TRUE(ListDriver::tapItem(step->addressCv, IndexPath{0, 0}));
    ASSERT_NE(qobject_cast<AddAddressVC*>(top()), nullptr);

    // Nothing is typed into the form. The store's new answer stands for the saved address, and
    // going back is what makes the step load it.
    env.store.setAnswer(QStringLiteral("ConfirmShipping"),
                        shippingAnswer(R"({"billing":)" + kBilling + "}", kMethods));
    nav->popViewController(false);
    ASSERT_TRUE(env.waitFor([this] { return step->addresses.has_value(); }));
    processEvents();
    auto* card = item<ConfirmShippingCVAddressCell>(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->tableView->visibleCells().size(), 5);
    auto* row = qobject_cast<ConfirmShippingAddressTVCell*>(card->tableView->cellForRow({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->valueLabel->text(), QStringLiteral("سارا"));
    // The five rows share what is left of the card's 234 after 40: 194 / 5 = 38.8, rounded to 39.
    // Dividing by 5.0 matters, as whole numbers would give 38.
    EXPECT_EQ(row->height(), qRound((234 - 40) / 5.0));
    // Moves the choice off the card first, so the 0 checked afterwards can only come from the tap
    // on the row.
    step->addressIndex = 1;
    Driver::tap(row);
    EXPECT_EQ(step->addressIndex, 0);
}

namespace {

// The address form alone, pushed over a plain root without the shipping step: a new billing
// address with nothing saved to fill it. Leaving the form therefore shows as the root being on top
// again.
class AddressFormTest : public testing::Test {
protected:
    void SetUp() override {
        env.signIn();
        installAddressFields();
        root = new toolkit::ViewController();
        nav = new toolkit::NavigationController(root);
        env.window->setRootViewController(nav);
        Driver::show(env.window.get());
        form = new AddAddressVC(false, true, std::nullopt);
        nav->pushViewController(form, false);
        // Ends the push and lets the events run, so the table has its rows before a test asks for
        // them.
        nav->completeTransition();
        processEvents();
    }
    AddAddressTVCell* row(int r) {
        return qobject_cast<AddAddressTVCell*>(form->tableView->cellForRow(IndexPath{0, r}));
    }

    CheckoutEnvironment env;
    toolkit::ViewController* root = nullptr;
    toolkit::NavigationController* nav = nullptr;
    AddAddressVC* form = nullptr;
};

} // namespace

// Runs one form from empty to saved: a missing required value, typing, picking, then three answers
// of the store. Each answer is set just before the tap that fetches it.
TEST_F(AddressFormTest, FieldsPickedValuesRequiredRulesAndTheSentText) {
    EXPECT_EQ(form->tableView->numberOfRows(0), 4);
    ASSERT_NE(row(0), nullptr);
    EXPECT_TRUE(row(0)->requiredIcon->isVisibleTo(form));
    EXPECT_FALSE(row(2)->requiredIcon->isVisibleTo(form));
    EXPECT_EQ(row(1)->textField->placeholder(), QStringLiteral("استان"));

    // Name and province are both required and both empty; the alert names the first of them in
    // form order, and nothing is sent.
    Driver::tap(form->acceptButton);
    EXPECT_EQ(env.alertText(),
              localizedTextWithString(QStringLiteral("entervalue"), QStringLiteral("نام")));
    env.tapAlert(false);
    EXPECT_EQ(env.store.count(QStringLiteral("edit_address")), 0);

    // The quotation mark is there for the request below, where it has to arrive escaped inside the
    // JSON text.
    Driver::type(row(0)->textField, QStringLiteral("Sa\"ra"));
    EXPECT_EQ(form->selectedItems[0], QStringLiteral("Sa\"ra"));

    // A picked field opens its list instead of the keyboard.
    Driver::tap(row(1)->textField);
    ASSERT_TRUE(form->dropDown && form->dropDown->isShowing());
    EXPECT_FALSE(row(1)->textField->hasFocus());
    const auto cells = form->dropDown->cells();
    // Here the two choices come from the field's own options, so the second cell is "فارس".
    ASSERT_EQ(cells.size(), 2);
    Driver::tap(cells[1]);
    processEvents();
    EXPECT_EQ(form->selectedItems[1], QStringLiteral("فارس"));
    EXPECT_EQ(row(1)->textField->text(), QStringLiteral("فارس"));

    env.store.setAnswer(QStringLiteral("edit_address"), R"({"status":false})");
    Driver::tap(form->acceptButton);
    ASSERT_TRUE(env.waitFor([this] { return !env.alertText().isEmpty(); }));
    EXPECT_EQ(env.alertText(), localizedText(QStringLiteral("error")));
    env.tapAlert(false);
    // Copied out of the store, so the checks keep looking at this request.
    const auto sent = *env.store.last(QStringLiteral("edit_address"));
    // The optional city is sent as an empty string instead of being left out, and the province
    // goes out as picked, having no English name in AppValues.
    EXPECT_EQ(sent.field(QStringLiteral("fields")),
              QStringLiteral(R"({"first_name":"Sa\"ra","state":"فارس","city":"",)"
                             R"("billing_lat":"","billing_lng":""})"));
    EXPECT_EQ(sent.field(QStringLiteral("addressType")), QStringLiteral("billing"));
    EXPECT_EQ(sent.field(QStringLiteral("billing_status")), QStringLiteral("active"));

    // An answer without a status is not taken as a plain refusal: it gives the general API error
    // text, where status false gave "error".
    env.store.setAnswer(QStringLiteral("edit_address"), R"({"ok":1})");
    Driver::tap(form->acceptButton);
    ASSERT_TRUE(env.waitFor([this] { return !env.alertText().isEmpty(); }));
    EXPECT_EQ(env.alertText(), apiErrorText());
    env.tapAlert(false);

    env.store.setAnswer(QStringLiteral("edit_address"), R"({"status":true})");
    Driver::tap(form->acceptButton);
    // Each poll finishes the running transition before comparing, so the wait ends once the form
    // has really left the stack.
    ASSERT_TRUE(env.waitFor([this] {
        nav->completeTransition();
        return nav->topViewController() == root;
    }));
}
