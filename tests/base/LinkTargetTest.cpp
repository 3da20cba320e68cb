/*
 * Checks how LinkTarget::resolve turns a link's type, data and level into what the app should
 * open, and how picture addresses are encoded. Two parameterized tables feed it: OutsideLinks
 * compares the address, its checkFirst flag and its fallback, while ScreenLinks compares the kind
 * of screen and the id. Links that cannot be used must come out as Kind::None. The PictureAddress
 * tests cover percentEncodedForQuery and pictureAddress, which share the same expected text.
 */
#include "base/LinkTarget.h"

#include <gtest/gtest.h>
#include <limits>

using namespace korvana;
using Kind = LinkTarget::Kind;

namespace {

// `level` is left out for the types that do not use it; for DeepLinkArchive a missing level is a
// case of its own.
LinkItem link(const char* type, const QString& data, std::optional<qint64> level = {}) {
    return LinkItem{QString::fromUtf8(type), data, level};
}

// One link and the outside address it must lead to. When `address` is empty only the kind is
// compared, so `checkFirst` and `fallback` then have no effect on the result.
struct OutsideCase {
    const char* name;
    LinkItem link;
    const char* baseURL;
    const char* address; // empty: nothing happens
    bool checkFirst;
    const char* fallback; // empty: none
};

class OutsideLinks : public testing::TestWithParam<OutsideCase> {};

TEST_P(OutsideLinks, LeadToTheAddress) {
    const OutsideCase& c = GetParam();
    const LinkTarget t = LinkTarget::resolve(c.link, QString::fromUtf8(c.baseURL));
    // Looks at the first character: an empty C string begins with its terminating zero.
    if (!*c.address) {
        EXPECT_EQ(t.kind, Kind::None);
        return;
    }
    // Stops here on a wrong kind, as the address fields would only add misleading failures.
    ASSERT_EQ(t.kind, Kind::Outside);
    // Compared fully encoded, because QUrl's default text form decodes most escapes and would hide
    // whether server text was escaped.
    EXPECT_EQ(t.address.toString(QUrl::FullyEncoded), QString::fromUtf8(c.address));
    EXPECT_EQ(t.checkFirst, c.checkFirst);
    if (*c.fallback) {
        // Must stop the test when there is no fallback, since the next line dereferences it.
        ASSERT_TRUE(t.fallback);
        EXPECT_EQ(t.fallback->toString(QUrl::FullyEncoded), QString::fromUtf8(c.fallback));
    } else {
        EXPECT_FALSE(t.fallback);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, OutsideLinks,
    testing::Values(
        OutsideCase{"NoSchemeHttpsBase", link("OpenWebsite", "shop.example.com/a"),
                    "https://store.example", "https://shop.example.com/a", false, ""},
        OutsideCase{"NoSchemeHttpBase", link("OpenWebsite", "shop.example.com/a"),
                    "http://127.0.0.1:8088", "http://shop.example.com/a", false, ""},
        OutsideCase{"WholeAddress", link("OpenWebsite", "https://x.example/p?q=1"), "http://b",
                    "https://x.example/p?q=1", true, ""},
        // Begins with "http" and more letters follow: taken as the whole address, and since it is
        // no web address, nothing opens.
        OutsideCase{"HttpPrefixOtherScheme", link("OpenWebsite", "httpx://evil"), "http://b", "",
                    false, ""},
        OutsideCase{"EmptyWebsite", link("OpenWebsite", ""), "https://b", "", false, ""},
        OutsideCase{"Telegram", link("OpenTelegramChannel", "korvana_shop"), "http://b",
                    "tg://resolve?domain=korvana_shop", true, "https://t.me/korvana_shop"},
        // Server text cannot add parameters or path segments.
        OutsideCase{"TelegramInjection", link("OpenTelegramChannel", "a&b=1/c"), "http://b",
                    "tg://resolve?domain=a%26b%3D1%2Fc", true, "https://t.me/a%26b%3D1%2Fc"},
        OutsideCase{"Instagram", link("OpenInstagram", "shop.ir"), "http://b",
                    "instagram://user?username=shop.ir", true, "https://www.instagram.com/shop.ir"},
        OutsideCase{"Phone", link("CallNumber", "+98 21 1234"), "http://b", "tel:+98%2021%201234",
                    true, ""},
        OutsideCase{"PhoneInjection", link("CallNumber", "123?x=1#y"), "http://b",
                    "tel:123%3Fx%3D1%23y", true, ""},
        OutsideCase{"EmptyPhone", link("CallNumber", ""), "http://b", "", false, ""},
        OutsideCase{"OtherCase", link("openwebsite", "https://x.example"), "http://b", "", false,
                    ""},
        OutsideCase{"UnknownType", link("OpenFacebook", "x"), "http://b", "", false, ""},
        OutsideCase{"EmptyType", link("", "https://x.example"), "http://b", "", false, ""}),
    [](const auto& param) { return std::string(param.param.name); });

// One link and the screen it must push. `id` is compared only when `kind` is not None.
struct ScreenCase {
    const char* name;
    LinkItem link;
    Kind kind;
    quint64 id;
};

class ScreenLinks : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenLinks, PushTheScreen) {
    const ScreenCase& c = GetParam();
    const LinkTarget t = LinkTarget::resolve(c.link, QStringLiteral("http://b"));
    EXPECT_EQ(t.kind, c.kind);
    if (c.kind != Kind::None) {
        EXPECT_EQ(t.id, c.id);
    }
}

// An archive link needs a level: 3 gives SubCategory, 2 gives ParentCategory, and 1 or none gives
// nothing. Ids are decimal and may have one leading plus, but no minus. 18446744073709551615 is
// the largest 64-bit id; one more must be refused, not wrapped round to 0.
INSTANTIATE_TEST_SUITE_P(
    Links, ScreenLinks,
    testing::Values(
        ScreenCase{"ArchiveLevel3", link("DeepLinkArchive", "42", 3), Kind::SubCategory, 42},
        ScreenCase{"ArchiveLevel2", link("DeepLinkArchive", "42", 2), Kind::ParentCategory, 42},
        ScreenCase{"ArchiveLevel1", link("DeepLinkArchive", "42", 1), Kind::None, 0},
        ScreenCase{"ArchiveNoLevel", link("DeepLinkArchive", "42"), Kind::None, 0},
        ScreenCase{"ArchiveNotDecimal", link("DeepLinkArchive", "4x2", 3), Kind::None, 0},
        ScreenCase{"ArchiveNegative", link("DeepLinkArchive", "-42", 3), Kind::None, 0},
        ScreenCase{"ArchivePlusSign", link("DeepLinkArchive", "+42", 3), Kind::SubCategory, 42},
        ScreenCase{"SinglePlusSign", link("DeepLinkSingle", "+7"), Kind::Product, 7},
        ScreenCase{"SinglePlusOnly", link("DeepLinkSingle", "+"), Kind::None, 0},
        ScreenCase{"SingleTwoPlusSigns", link("DeepLinkSingle", "++7"), Kind::None, 0},
        ScreenCase{"SingleMaxId", link("DeepLinkSingle", "18446744073709551615"), Kind::Product,
                   std::numeric_limits<quint64>::max()},
        ScreenCase{"SingleOverflow", link("DeepLinkSingle", "18446744073709551616"), Kind::None, 0},
        ScreenCase{"SingleEmpty", link("DeepLinkSingle", ""), Kind::None, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LinkTarget, NoLinkDoesNothing) {
    EXPECT_EQ(LinkTarget::resolve(std::nullopt, QStringLiteral("https://b")).kind, Kind::None);
}

// Each text is checked twice, as encoded text and as the finished address, so that QUrl neither
// encodes it again nor undoes an escape. "#" has to become %23, or the rest of the path would be
// taken for a fragment.
TEST(PictureAddress, EncodesWhatAQueryCannotHoldAndKeepsValidEscapes) {
    const struct {
        QString text;
        QString encoded;
    } cases[] = {
        {QStringLiteral("https://x.example/a b.png"),
         QStringLiteral("https://x.example/a%20b.png")},
        {QStringLiteral("https://x.example/گل.jpg"),
         QStringLiteral("https://x.example/%DA%AF%D9%84.jpg")},
        // Already encoded by the server: kept, not encoded again.
        {QStringLiteral("https://x.example/a%20b.png"),
         QStringLiteral("https://x.example/a%20b.png")},
        // A "%" that starts no escape is encoded.
        {QStringLiteral("https://x.example/100%.png"),
         QStringLiteral("https://x.example/100%25.png")},
        {QStringLiteral("https://x.example/p.png?w=1&h=2"),
         QStringLiteral("https://x.example/p.png?w=1&h=2")},
        {QStringLiteral("https://x.example/a#b[c]"),
         QStringLiteral("https://x.example/a%23b%5Bc%5D")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentEncodedForQuery(c.text), c.encoded) << c.text.toStdString();
        const auto url = pictureAddress(c.text);
        // `url` is dereferenced below, so a missing address must end the test here.
        ASSERT_TRUE(url) << c.text.toStdString();
        EXPECT_EQ(url->toString(QUrl::FullyEncoded), c.encoded);
    }
}

TEST(PictureAddress, FailsForBrokenTextAndFormsNoAddressFromNothing) {
    // A QString can hold half of a UTF-16 pair, which has no UTF-8 form and therefore no bytes to
    // escape.
    QString broken = QStringLiteral("https://x.example/");
    broken.append(QChar(0xD800)); // a lone surrogate
    EXPECT_FALSE(percentEncodedForQuery(broken));
    EXPECT_FALSE(pictureAddress(broken));
    // Empty text is no encoding failure: the result holds an empty string, unlike the missing
    // value for broken text. Only forming an address from it fails.
    EXPECT_EQ(percentEncodedForQuery(QString()), QString());
    EXPECT_FALSE(pictureAddress(QString()));
}

} // namespace
