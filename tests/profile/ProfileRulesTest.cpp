/*
 * Checks the profile's input rules without any screen: which top-up amounts are allowed, which
 * contact texts become links and which order states are known. Each rule takes a text and either
 * gives a value or turns it down, with no state between calls.
 */
#include "profile/ContactLinks.h"
#include "profile/OrderStatus.h"
#include "profile/TopUpAmount.h"

#include <gtest/gtest.h>

using namespace korvana;

// Empty text is allowed so that the field can be cleared, yet it has no amount. A leading zero is
// fine while the value is at least one: "05" counts as 5 but "00" is zero. The twenty nines do not
// fit in 64 bits and must be refused, not wrapped around. The Persian five is refused: only ASCII
// digits count.
TEST(TopUpAmountTest, DigitsFromOneToABillion) {
    const struct {
        const char* text;
        bool allowed;
    } cases[] = {
        {"", true},           {"1", true},
        {"10", true},         {"05", true},
        {"1000000000", true}, {"0", false},
        {"00", false},        {"-5000", false},
        {"+5", false},        {"1000000001", false},
        {"12a", false},       {"1,000", false},
        {" 5", false},        {"99999999999999999999", false},
        {"۵", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TopUpAmount::allows(QString::fromUtf8(c.text)), c.allowed) << c.text;
    EXPECT_EQ(TopUpAmount::amount(QStringLiteral("05")), 5);
    EXPECT_EQ(TopUpAmount::amount(QString()), std::nullopt);
    EXPECT_EQ(TopUpAmount::amount(QStringLiteral("20000")), 20000);
}

TEST(ContactLinksTest, OnlyWhatTheTextClaims) {
    EXPECT_EQ(ContactLinks::phone(QStringLiteral("+982188776655"))->toString(),
              QStringLiteral("tel:+982188776655"));
    // A lone plus, a second plus, spaces and anything that could start a parameter or another
    // scheme give no link.
    for (const char* bad : {"", "021 8877", "12;34", "+", "++98", "tel:5", "12?x=1"})
        EXPECT_FALSE(ContactLinks::phone(QString::fromLatin1(bad))) << bad;

    const auto channel = ContactLinks::telegram(QStringLiteral("demo_store"));
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->app.toString(), QStringLiteral("tg://resolve?domain=demo_store"));
    EXPECT_EQ(channel->web.toString(), QStringLiteral("https://t.me/demo_store"));
    // Names that are too short or too long are refused, as are characters that could change the
    // path or the query of the address.
    for (const char* bad :
         {"abc", "demo/../x", "demo&a=1", "a_very_long_channel_name_over_32_chars", "demo store"})
        EXPECT_FALSE(ContactLinks::telegram(QString::fromLatin1(bad))) << bad;

    EXPECT_EQ(ContactLinks::mail(QStringLiteral("support@shop.example"), QString())->toString(),
              QStringLiteral("mailto:support@shop.example"));
    // The subject is percent-encoded, so its space becomes %20.
    const auto bug = ContactLinks::mail(QStringLiteral("a@b.co"), QStringLiteral("iOS Bug"));
    ASSERT_TRUE(bug);
    EXPECT_EQ(bug->toString(QUrl::FullyEncoded), QStringLiteral("mailto:a@b.co?subject=iOS%20Bug"));
    // A recipient that would add a header or a second address is no address.
    for (const char* bad : {"a@b.co?bcc=x@y.z", "a@b.co\r\nBcc: x@y.z", "a@b.co,x@y.z", "nobody"})
        EXPECT_FALSE(ContactLinks::mail(QString::fromLatin1(bad), QString())) << bad;
}

// Matching is exact and case-sensitive. A known state gives its text key, which may differ from
// the state, as "on-hold" becomes "onhold"; others give an empty string.
TEST(OrderStatusTest, KnownStatesOnlyExactly) {
    EXPECT_EQ(orderStatusKey(QStringLiteral("on-hold")), QStringLiteral("onhold"));
    EXPECT_EQ(orderStatusKey(QStringLiteral("pending")), QStringLiteral("pending"));
    EXPECT_EQ(orderStatusKey(QStringLiteral("Pending")), QString());
    EXPECT_EQ(orderStatusKey(QStringLiteral("shipped")), QString());
}
