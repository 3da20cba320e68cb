/*
 * Checks how a text key turns into the string a screen shows, in the plain lookup and in the two
 * forms that insert a value. A plain lookup draws on a server table held in the shared settings
 * and on built-in texts that depend on the stored language. The tests fill that table with entries
 * naming their own position, so a result reveals which position was read or that a built-in text
 * was used. Table and language are process-wide state, so the fixture resets them around each
 * test, and a test sets up what it needs before looking up.
 */
#include "base/TextTable.h"

#include "base/Setting.h"
#include "platform/UserDefaults.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <string_view>
#include <utility>

using namespace korvana;

namespace {

// A server table whose entry at position i reads "s<i>", so a lookup shows the position it read.
QStringList serverTable(int count) {
    // The last entry sits at count - 1: a count of 3 gives s0, s1 and s2, and a count of 0 gives
    // an empty list.
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QStringLiteral("s%1").arg(i);
    return texts;
}

// Gives each test an empty server table and its own in-memory defaults. GoogleTest builds a new
// fixture object per test, so a language stored by one test doesn't reach the next.
class TextTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UserDefaults::setStandard(&defaults);
        Setting::shared().texts.clear();
    }
    // Runs while the defaults member still exists. Passing null here takes back the pointer given
    // in SetUp, which would otherwise outlive the object it points to.
    void TearDown() override {
        Setting::shared().texts.clear();
        platform::UserDefaults::setStandard(nullptr);
    }
    // Replaces the whole list, so a test may call it again with another size and nothing of the
    // earlier table remains.
    void useServerTable(int count) { Setting::shared().texts = serverTable(count); }
    // Writes only to the fixture's own defaults. A test that doesn't call this runs with no
    // language stored.
    void useLanguage(const char* code) {
        defaults.setValue(QStringLiteral("Language"), QString::fromLatin1(code));
    }
    platform::MemoryUserDefaults defaults;
};

// Decodes the Persian literals as UTF-8. An empty literal compares equal to QString(), since Qt's
// comparison doesn't tell null from empty.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

// The table holds 390 entries because the highest position listed is 389, for "call"; a new key
// placed beyond that needs a larger table here. Positions may repeat: "mostsales" and "mostsale"
// both read 138, and four keys read 161.
TEST_F(TextTableTest, EveryPlacedKeyReadsItsServerPosition) {
    // clang-format off
    const std::pair<const char*, int> placed[] = {
        {"email", 352}, {"mobile", 274}, {"apiError", 353}, {"relogin", 5}, {"reloginsingle", 354},
        {"retry", 157}, {"home", 218}, {"category", 37}, {"cart", 120}, {"profile", 355},
        {"aboutus", 229}, {"emptycategorymessage", 319}, {"mostsales", 138}, {"newest", 142},
        {"notext", 356}, {"addtocart", 198}, {"emptycart", 192}, {"suretodeleteproduct", 357},
        {"noexist", 76}, {"chooseproduct", 336}, {"comments", 211}, {"nocommentmessage", 155},
        {"newestcomment", 40}, {"likedcomment", 41}, {"sortby", 358}, {"from5", 44},
        {"fromtotal", 42}, {"commentscount", 43}, {"shop", 359}, {"constactus", 77},
        {"telegram", 360}, {"reportbug", 79}, {"version", 0}, {"privacypolicy", 82},
        {"termsofuse", 81}, {"about", 1}, {"search", 269}, {"nosearchresult", 101}, {"login", 361},
        {"register", 362}, {"password", 284}, {"forgotpass", 128}, {"error", 363},
        {"confirmphonemessage", 364}, {"nameandfamily", 279}, {"state", 94},
        {"newsletterregister", 365}, {"verifycode", 145}, {"confirm", 167}, {"coderesent", 28},
        {"resend", 146}, {"newpass", 271}, {"repeatpass", 273}, {"changepass", 366},
        {"passesarentsame", 367}, {"userprofile", 368}, {"purchasehistory", 122},
        {"nopurchasehistory", 161}, {"wishlist", 222}, {"nowishlist", 161}, {"announcements", 125},
        {"noannouncement", 161}, {"lastview", 124}, {"nolastview", 161}, {"yourcredit", 10},
        {"wantedprice", 267}, {"creditcharge", 369}, {"paymenttype", 191}, {"totalpurchase", 249},
        {"firstprice", 86}, {"finalizepurchase", 87}, {"back", 370}, {"delete", 199},
        {"confirmandcontinue", 11}, {"addressselection", 371}, {"touchtoaddaddress", 372},
        {"sendtype", 100}, {"savedata", 84}, {"editaddress", 98}, {"choosepaymenttype", 305},
        {"backorder", 373}, {"wantedcount", 275}, {"description", 374}, {"sendrequest", 173},
        {"enternameandfamily", 7}, {"entermobile", 270}, {"entercount", 231},
        {"requestsucceed", 317}, {"pleasewait", 375}, {"sort", 130}, {"filter", 131},
        {"close", 376}, {"showavailable", 377}, {"mostview", 137}, {"mostsale", 138},
        {"specialoffer", 139}, {"pricehightolow", 140}, {"pircelowtohigh", 141}, {"vendor", 31},
        {"address", 54}, {"phone", 66}, {"discountcode", 289}, {"transportprice", 188},
        {"discount", 263}, {"payableprice", 264}, {"usecredit", 378}, {"usecreditvalue", 379},
        {"priceafterusecredit", 380}, {"freeshipping", 381}, {"finalprice", 235}, {"date", 196},
        {"count", 208}, {"failed", 62}, {"onhold", 63}, {"refunded", 71}, {"cancelled", 72},
        {"completed", 73}, {"processing", 74}, {"pending", 75}, {"status", 252}, {"logout", 382},
        {"credit", 383}, {"favorites", 121}, {"voicefile", 384}, {"videofile", 385}, {"view", 52},
        {"info", 212}, {"notfound", 193}, {"openlink", 386}, {"buybyothers", 387},
        {"fulllist", 215}, {"seemore", 388}, {"call", 389},
    };
    // clang-format on
    useServerTable(390);
    for (const auto& [key, position] : placed)
        EXPECT_EQ(localizedText(s(key)), QStringLiteral("s%1").arg(position)) << key;
    // This key stands outside the list because it has no single position: it joins the entries at
    // 352 and 274 with a hyphen.
    EXPECT_EQ(localizedText(QStringLiteral("emailormobile")), QStringLiteral("s352-s274"));
}

// The table is full, so a key wrongly tied to a position would show an "s" marker instead of its
// own wording. No language is stored, which selects the Persian texts.
TEST_F(TextTableTest, UnplacedKeysKeepTheirBuiltInTextWhateverTheServerSends) {
    useServerTable(390);
    const std::pair<const char*, const char*> builtIn[] = {
        {"productIntro", "معرفی محصول"},
        {"productIntroEmpty", "مقاله معرفی محصول موجود نیست"},
        // These four have no server position; none of them may show the e-mail word at 352.
        {"addaddress", "افزودن آدرس"},
        {"payandfinalize", "پرداخت و تکمیل خرید"},
        {"totalprice", "قیمت کل"},
        {"readmore", "ادامه مطلب"},
    };
    for (const auto& [key, text] : builtIn)
        EXPECT_EQ(localizedText(s(key)), s(text)) << key;
}

// "de" stands for a language with no texts of its own here: it gets Persian, just as "fa" does,
// and only "en" switches to English.
TEST_F(TextTableTest, UnplacedKeysSpeakEnglishInEnglishAndPersianOtherwise) {
    const struct {
        const char* key;
        const char* persian;
        const char* english;
    } rows[] = {
        {"productIntro", "معرفی محصول", "Product introduction"},
        {"readmore", "ادامه مطلب", "Read more"},
        {"totalprice", "قیمت کل", "Total price"},
        {"payandfinalize", "پرداخت و تکمیل خرید", "Pay and complete the purchase"},
        {"addaddress", "افزودن آدرس", "Add address"},
        {"couponapply", "ثبت کد", "Apply code"},
        {"couponremove", "حذف کد", "Remove code"},
        {"amazingoffer", "پیشنهاد شگفت\u200cانگیز", "Amazing offer"},
    };
    useServerTable(390);
    // The language changes between passes while the table stays, so the lookup has to follow the
    // stored value as it is at each call.
    for (const char* language : {"en", "fa", "de"}) {
        useLanguage(language);
        // The string_view makes this a comparison of characters; comparing two const char* values
        // would compare addresses.
        const bool english = std::string_view(language) == "en";
        for (const auto& row : rows)
            EXPECT_EQ(localizedText(s(row.key)), s(english ? row.english : row.persian))
                << language << ' ' << row.key;
        // A key the server fills keeps the server's text in every language.
        EXPECT_EQ(localizedText(QStringLiteral("retry")), QStringLiteral("s157")) << language;
    }
}

// No table is set here, so the list is the empty one left by SetUp and even position 0, read by
// "version", is out of reach.
TEST_F(TextTableTest, WithoutAServerTableEveryKeyHasItsPersianText) {
    const std::pair<const char*, QString> builtIn[] = {
        {"home", s("خانه")},
        {"version", s("نسخه")},
        {"emailormobile", s("ایمیل یا تلفن همراه")},
        {"from5", s(" از 5")}, // the leading space is part of the text
        // Zero-width non-joiners where Persian spelling has them.
        {"category", QStringLiteral(u"دسته\u200cبندی")},
        {"firstprice", QStringLiteral(u"هزینه پیش\u200cفرض ارسال")},
        {"nowishlist", QStringLiteral(u"لیست علاقه مندی\u200cها خالی است")},
        {"forgotpass", QStringLiteral(u"کلمه عبور خود را فراموش کرده\u200cاید؟")},
        // Keys sharing server position 161 each keep a wording of their own.
        {"nopurchasehistory", s("سوابق سفارشات شما خالی است")},
        {"nolastview", s("لیست بازدیدهای اخیر شما خالی است")},
    };
    for (const auto& [key, text] : builtIn)
        EXPECT_EQ(localizedText(s(key)), text) << key;
}

// A position p needs a table of at least p + 1 entries. With 353 entries, "email" at 352 is the
// last one reached, and "apiError" at 353 falls back to its built-in text.
TEST_F(TextTableTest, ServerTextIsUsedOnlyWhenTheTableReachesThePosition) {
    // One lookup against a table of the given size; the expected text is either a marker or the
    // built-in wording.
    struct Case {
        int tableSize;
        const char* key;
        QString expected;
    };
    // The joined key needs both positions. At 352 entries "mobile" still reads s274, but 352 is
    // missing, so "emailormobile" uses its whole built-in text and not a half-filled join.
    const Case cases[] = {
        {353, "email", QStringLiteral("s352")},
        {353, "apiError", s("اتصال اینترنت خود را بررسی و مجددا تلاش نمایید")},
        {353, "emailormobile", QStringLiteral("s352-s274")},
        {352, "email", s("ایمیل")},
        {352, "emailormobile", s("ایمیل یا تلفن همراه")},
        {352, "mobile", QStringLiteral("s274")},
        {1, "version", QStringLiteral("s0")},
        {1, "about", s("درباره")},
    };
    for (const Case& c : cases) {
        useServerTable(c.tableSize);
        EXPECT_EQ(localizedText(s(c.key)), c.expected) << c.key << " with " << c.tableSize;
    }
}

TEST_F(TextTableTest, ServerTextIsTakenUnchangedAndANewTableShowsAtOnce) {
    useServerTable(390);
    // The fallback depends on the table's length, not on what an entry holds: an empty entry
    // within reach is returned as empty.
    Setting::shared().texts[218] = QString();
    EXPECT_EQ(localizedText(QStringLiteral("home")), QString());
    // The new table has to come before the two edits below, since assigning it replaces every
    // entry. It also restores position 218, which the last check reads.
    Setting::shared().texts = serverTable(390);
    Setting::shared().texts[352] = QStringLiteral("E-mail");
    Setting::shared().texts[274] = QStringLiteral("Mobile");
    // Both parts must come from the current entries, so a joined text remembered from an earlier
    // table would fail here.
    EXPECT_EQ(localizedText(QStringLiteral("emailormobile")), QStringLiteral("E-mail-Mobile"));
    EXPECT_EQ(localizedText(QStringLiteral("home")), QStringLiteral("s218"));
}

// Keys are case-sensitive: "home" has a position, while "Home" and "HOME" are unknown.
// "coderesend" and "codesentfornumber" belong to the value forms, so the plain lookup gives
// nothing for them even with a full table.
TEST_F(TextTableTest, UnknownKeysGiveTheEmptyText) {
    useServerTable(390);
    for (const char* key : {"Home", "HOME", "", "coderesend", "codesentfornumber", "nosuchkey"})
        EXPECT_EQ(localizedText(s(key)), QString()) << key;
}

TEST_F(TextTableTest, NumberFormFillsEveryPlaceholderOfCodeResend) {
    useServerTable(390); // the value forms never read the server table
    EXPECT_EQ(localizedTextWithNumber(QStringLiteral("coderesend"), 45),
              s("ارسال مجدد کد بعد از 45 ثانیه"));
    // Zero is an ordinary value and is written out as 0, not treated as missing.
    EXPECT_EQ(localizedTextWithNumber(QStringLiteral("coderesend"), 0),
              s("ارسال مجدد کد بعد از 0 ثانیه"));
    // The number form answers only for its own key. Keys of the string form, plain keys and the
    // empty key all give the empty text.
    for (const char* key : {"codesentfornumber", "entervalue", "valueisntcurrect", "home", ""})
        EXPECT_EQ(localizedTextWithNumber(s(key), 45), QString()) << key;
}

// The value goes in exactly as passed. A null value therefore leaves the two spaces that
// surrounded its place side by side, as the "valueisntcurrect" row expects. "coderesend" takes a
// number, and "home" takes no value, so both give the empty text here.
TEST_F(TextTableTest, StringFormWrapsTheValueWithoutExtraSpaces) {
    useServerTable(390);
    struct Case {
        const char* key;
        QString value;
        QString expected;
    };
    const Case cases[] = {
        {"codesentfornumber", QStringLiteral("09121234567"),
         s("کد تایید ارسال شده برای 09121234567 را وارد نمایید")},
        {"entervalue", s("شهر"), s("مقدار شهر را وارد نمایید")},
        {"valueisntcurrect", s("کد پستی"), s("مقدار کد پستی صحیح نیست")},
        {"valueisntcurrect", QString(), s("مقدار  صحیح نیست")},
        {"coderesend", QStringLiteral("x"), QString()},
        {"home", QStringLiteral("x"), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(localizedTextWithString(s(c.key), c.value), c.expected) << c.key;
}
