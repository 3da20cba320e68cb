/*
 * Drives a presented BackOrderVC through typed keys, pastes and taps, then checks the field texts,
 * the messages and the request that reaches the fake store. SetUp builds a new form for each test
 * over a root screen. A test then arranges the store's answer, fills the inputs, taps acceptButton
 * and waits on the virtual clock. The answer has to be arranged before the tap, because the tap
 * starts the sending.
 */
#include "DetailsFixture.h"
#include "details/ui/BackOrderVC.h"
#include "toolkit/Button.h"
#include "ui/AnimatedTextField.h"

#include <gtest/gtest.h>

using namespace korvana;
using namespace korvana::test;

namespace {

// Answers are set and requests counted under this same key. With a wrong key, the tests that
// expect a count of 0 would pass without proving anything.
const QString kAction = QStringLiteral("backorderForm");

// The DetailsScreen base is constructed before SetUp runs, so the shared alert and wait overlay
// are already reset when the form is made.
class BackOrderVCTest : public testing::Test, public DetailsScreen {
protected:
    void SetUp() override {
        vc = new BackOrderVC();
        // Set before the form is shown; it comes back as the text "77" in the request's id field.
        vc->id = 77;
        guard = vc;
        present(vc);
    }
    // With three arguments the mail and description inputs end up empty, which is the case
    // EmptyOptionalFieldsAreNotSent needs.
    void fill(const QString& name, const QString& mobile, const QString& count,
              const QString& mail = {}, const QString& description = {}) {
        vc->nameTextField->setText(name);
        vc->mobileTextField->setText(mobile);
        vc->countTextField->setText(count);
        vc->mailTextField->setText(mail);
        vc->descTextField->setText(description);
    }
    BackOrderVC* vc = nullptr;
    // Turns null when the form is deleted, whereas `vc` would dangle. Tests ask this pointer
    // whether the form is still alive.
    QPointer<BackOrderVC> guard;
};

// A refused change leaves the old text in place. Typing "0a9b" goes "0", "0a" refused, "09", "09b"
// refused, so "09" remains. A paste is refused whole: 60 letters in the name give "", not the
// first 49.
TEST_F(BackOrderVCTest, FieldsTakeOnlyWhatTheirRulesAllow) {
    const struct {
        const char* name;
        int field; // the input's tag
        QString typed;
        bool paste;
        QString result;
    } cases[] = {
        {"mobile refuses a leading 1", 1, "1", false, ""},
        {"mobile 0, 9 and nine more, then no twelfth", 1, "091234567890", false, "09123456789"},
        {"mobile paste 0912", 1, "0912", true, "0912"},
        {"mobile paste 12", 1, "12", true, ""},
        {"mobile paste letters", 1, "09abcdefghi", true, ""},
        {"mobile typed letters", 1, "0a9b", false, "09"},
        {"count refuses a leading 0", 2, "0", false, ""},
        {"count 5 then 0", 2, "50", false, "50"},
        {"count stops at six digits", 2, "1234567", false, "123456"},
        {"count paste 05", 2, "05", true, "05"},
        {"count 0 alone pasted", 2, "0", true, ""},
        {"name stops at 49", 0, QString(60, u'n'), true, ""},
        {"description stops at 199", 4, QString(199, u'd') + "dd", false, QString(199, u'd')},
        {"e-mail", 3, "me@example.com", false, "me@example.com"},
    };
    // In tag order, because `field` in each case indexes this array.
    AnimatedTextField* fields[] = {vc->nameTextField, vc->mobileTextField, vc->countTextField,
                                   vc->mailTextField, vc->descTextField};
    for (const auto& c : cases) {
        AnimatedTextField* field = fields[c.field];
        // Cases share the inputs, so text left by the case before would be judged together with
        // the new text.
        field->setText(QString());
        if (c.paste) {
            field->setFocus();
            // Puts the whole text in as one change, so "0912" is judged once and not digit by
            // digit.
            field->insert(c.typed);
        } else {
            Driver::type(field, c.typed);
        }
        EXPECT_EQ(field->text(), c.result) << c.name;
    }
    // Deleting the first digit of "105" leaves the count "05".
    vc->countTextField->setText("105");
    vc->countTextField->setFocus();
    // Places the cursor just after the "1", so Backspace removes the first digit and not the last.
    vc->countTextField->setCursorPosition(1);
    Driver::key(vc->countTextField, Qt::Key_Backspace);
    EXPECT_EQ(vc->countTextField->text(), "05");
    // Deleting down to nothing is always allowed.
    vc->mobileTextField->setText("0912");
    vc->mobileTextField->setFocus();
    // Passes through "091", "09" and "0"; a rule that demanded a complete number would block the
    // first Backspace.
    for (int i = 0; i < 4; ++i)
        Driver::key(vc->mobileTextField, Qt::Key_Backspace);
    EXPECT_EQ(vc->mobileTextField->text(), "");
}

// Checking stops at the first bad input. "0912345678" has ten digits, one too few, yet mobile
// shows no message while the name is empty.
TEST_F(BackOrderVCTest, SendChecksNameThenMobileThenCount) {
    fill("", "0912345678", "");
    Driver::tap(vc->acceptButton);
    EXPECT_EQ(vc->nameTextField->errorMessage(), localizedText("enternameandfamily"));
    EXPECT_FALSE(vc->mobileTextField->hasErrorMessage());

    vc->nameTextField->setText("Ali");
    Driver::tap(vc->acceptButton);
    EXPECT_EQ(vc->mobileTextField->errorMessage(), localizedText("entermobile"));

    vc->mobileTextField->setText("09123456789");
    Driver::tap(vc->acceptButton);
    EXPECT_EQ(vc->countTextField->errorMessage(), localizedText("entercount"));
    // Gives queued work a chance to run, so that a request wrongly started by one of the taps
    // would be counted.
    processEvents();
    EXPECT_EQ(env.store.count(kAction), 0);

    // Editing the input again clears its message.
    Driver::tap(vc->countTextField);
    EXPECT_FALSE(vc->countTextField->hasErrorMessage());
}

TEST_F(BackOrderVCTest, ASuccessSendsTheFormAndClosesAfterTheAlert) {
    env.store.setAnswer(kAction, R"({"status":true})");
    fill("Ali", "09123456789", "3", "me@example.com", "Blue please");
    Driver::tap(vc->acceptButton);
    // Read before events are processed again: the tap itself must bring up the overlay.
    EXPECT_TRUE(GlobalLoading::shared().isShown());
    ASSERT_TRUE(waitFor([&] { return !alertText().isEmpty(); }));
    EXPECT_FALSE(GlobalLoading::shared().isShown());
    const auto request = env.store.last(kAction);
    ASSERT_TRUE(request);
    // The comparison covers order as well as presence; the two optional fields come last.
    EXPECT_EQ(request->fieldNames(),
              QStringList({"action", "id", "name", "phone", "quantity", "userToken", "googleID",
                           "kva_lang", "email", "description"}));
    EXPECT_EQ(request->field("id"), QString("77"));
    EXPECT_EQ(request->field("phone"), QString("09123456789"));
    EXPECT_EQ(request->field("description"), QString("Blue please"));
    EXPECT_EQ(alertText(), localizedText("requestsucceed"));
    // The form has to stay alive under the alert, since it closes only after the confirmation.
    EXPECT_TRUE(guard);
    confirmAlert();
    EXPECT_TRUE(waitFor([&] { return !root->presentedViewController(); }));
}

TEST_F(BackOrderVCTest, EmptyOptionalFieldsAreNotSent) {
    env.store.setAnswer(kAction, R"({"status":true})");
    fill("Ali", "09123456789", "3");
    Driver::tap(vc->acceptButton);
    ASSERT_TRUE(waitFor([&] { return env.store.count(kAction) == 1; }));
    EXPECT_EQ(env.store.last(kAction)->fieldNames(),
              QStringList({"action", "id", "name", "phone", "quantity", "userToken", "googleID",
                           "kva_lang"}));
}

// One form goes through all the cases in turn, so its input must survive each failure. A status of
// the wrong type counts as a failed request, while a proper false gets the refusal text.
TEST_F(BackOrderVCTest, RefusalsAndFailuresKeepTheForm) {
    std::vector<std::tuple<const char*, std::function<void()>, QString>> cases;
    for (const auto& [name, mode] : wireFaults())
        cases.emplace_back(
            name, [this, m = mode] { env.store.setMode(kAction, m); }, apiErrorText());
    cases.emplace_back(
        "status as text", [this] { env.store.setAnswer(kAction, R"({"status":"true"})"); },
        apiErrorText());
    cases.emplace_back(
        "refused", [this] { env.store.setAnswer(kAction, R"({"status":false})"); },
        localizedText("error"));
    fill("Ali", "09123456789", "3", "me@example.com");
    for (const auto& [name, arrange, message] : cases) {
        // The last two cases set an answer but no mode, so the mode left by an earlier wire fault
        // is put back first.
        env.store.setMode(kAction, FakeStore::Mode::Answer);
        arrange();
        Driver::tap(vc->acceptButton);
        ASSERT_TRUE(waitFor([&] { return !alertText().isEmpty(); })) << name;
        EXPECT_EQ(alertText(), message) << name;
        // An alert left open would satisfy the next case's wait at once, with the old message.
        confirmAlert();
        env.store.releaseStalls();
        ASSERT_TRUE(guard) << name;
        EXPECT_EQ(root->presentedViewController(), vc) << name;
        EXPECT_EQ(vc->nameTextField->text(), "Ali") << name;
        EXPECT_EQ(vc->mailTextField->text(), "me@example.com") << name;
    }
}

TEST_F(BackOrderVCTest, CloseSendsNothing) {
    Driver::tap(vc->closeButton);
    EXPECT_TRUE(waitFor([&] { return !root->presentedViewController(); }));
    EXPECT_EQ(env.store.count(kAction), 0);
}

} // namespace
